// The main window's commands on the special taxes.
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "reference/ReferenceHooks.h"
#include "reference/eforoi/TfiEForoi.h"

namespace vlt::reference {

void registerSpecialTaxCommands(TfiMain& fiMain) {
    // The editor checks the level itself when it saves; opening it needs none.
    fiMain.setCommandHandler(QStringLiteral("acEForoi"), [&fiMain] {
        eforoi::TfiEForoi window(&fiMain);
        Dialogs::execModal(window);
    });
}

}  // namespace vlt::reference
