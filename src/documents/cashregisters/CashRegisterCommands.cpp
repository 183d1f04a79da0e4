// The main window's command on the cash registers.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "documents/DocumentHooks.h"
#include "documents/cashregisters/TfiTamiakes.h"
#include "platform/Dialogs.h"

namespace vlt::documents {

// The inner block destroys the window before the table is closed. The close has its own guarded
// call, so it is tried even when opening, loading or showing failed.
void registerCashRegisterCommands(TfiMain& fiMain) {
    fiMain.setCommandHandler(QStringLiteral("acTamiakes"), [&fiMain] {
        Table& t = dmTables().tbl(QStringLiteral("tblTamiakes"));
        {
            cashregisters::TfiTamiakes window(&fiMain);
            guarded(&fiMain, [&] {
                t.open();
                window.LoadRows();
                Dialogs::execModal(window);
            });
        }
        guarded(&fiMain, [&] { t.close(); });
    });
}

}  // namespace vlt::documents
