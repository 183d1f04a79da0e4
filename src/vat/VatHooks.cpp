#include "vat/VatHooks.h"

#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "vat/ReturnCommands.h"
#include "vat/TfiLogistis.h"

namespace vlt::vat {

void registerVatCommands(TfiMain& fiMain) {
    // "Στοιχεία Λογιστή": the accountants' editor, modal.
    fiMain.setCommandHandler(QStringLiteral("acLogistis"), [&fiMain] {
        TfiLogistis window(&fiMain);
        Dialogs::execModal(window);
    });
    // The returns of the menu "Φ.Π.Α.": the six F1 commands, the F2 (also the tile imP13) and the F3.
    for (F1Command c : {F1Command::Y2010, F1Command::Y2011, F1Command::Y2012, F1Command::Y2013, F1Command::Y2014,
                        F1Command::Y2016})
        fiMain.setCommandHandler(f1CommandName(c), [&fiMain, c] { acF1Execute(fiMain, c); });
    fiMain.setCommandHandler(QStringLiteral("acF2"), [&fiMain] { acF2Execute(fiMain); });
    fiMain.setCommandHandler(QStringLiteral("acF3"), [&fiMain] { acF3Execute(fiMain); });
}

void installStartupHooks(StartupHooks& hooks) {
    hooks.commandInstallers.push_back([](TfiMain& fiMain) { registerVatCommands(fiMain); });
}

}  // namespace vlt::vat
