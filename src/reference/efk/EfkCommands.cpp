// The main window's commands on the heating-oil excise rates.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "reference/ReferenceHooks.h"
#include "reference/efk/TfiEFKSyntsList.h"

namespace vlt::reference {

void registerEfkCommands(TfiMain& fiMain) {
    // No level is checked: the list is open to every user.
    fiMain.setCommandHandler(QStringLiteral("acSyntsEFK"), [&fiMain] {
        Table& t = dmTables().tbl(QStringLiteral("tblSyntsEFK"));
        guarded(&fiMain, [&] {
            t.open();
            efk::TfiEFKSyntsList window(&fiMain);
            Dialogs::execModal(window);
        });
        guarded(&fiMain, [&] { t.close(); });
    });
}

}  // namespace vlt::reference
