#include "vat/VatHooks.h"

#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "vat/TfiLogistis.h"

namespace vlt::vat {

void registerVatCommands(TfiMain& fiMain) {
    // "Στοιχεία Λογιστή": the accountants' editor, modal.
    fiMain.setCommandHandler(QStringLiteral("acLogistis"), [&fiMain] {
        TfiLogistis window(&fiMain);
        Dialogs::execModal(window);
    });
}

void installStartupHooks(StartupHooks& hooks) {
    hooks.commandInstallers.push_back([](TfiMain& fiMain) { registerVatCommands(fiMain); });
}

}  // namespace vlt::vat
