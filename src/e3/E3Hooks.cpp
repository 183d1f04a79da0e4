#include "e3/E3Hooks.h"

#include <QMdiSubWindow>

#include "core/RoutingCodes.h"
#include "core/startup/TfiMain.h"
#include "e3/E3Computation.h"
#include "e3/TfiE3.h"
#include "e3/TfiEisoPrnParams.h"
#include "platform/Dialogs.h"
#include "platform/report/FormWindow.h"

namespace vlt::e3 {

void registerE3Commands(TfiMain& fiMain) {
    fiMain.setCommandHandler(QStringLiteral("acEntypoE3"), [&fiMain] {
        auto* window = new TfiE3;
        QMdiSubWindow* sub = fiMain.addMdiChild(window);
        // Maximised; restored, at its pages' size within the workspace.
        report::showMaximizedAtPageSize(*sub);
        // A stored declaration that cannot be opened leaves no window behind.
        if (!window->FormCreate()) sub->close();
    });
}

void installRoutingCodes() {
    routingCodeLists().e3Cell = [](int code, int line) { return isRoutedCell(code, line); };
}

void installStartupHooks(StartupHooks& hooks) {
    installRoutingCodes();
    // The E3 window's print command: the print options, modal, freed when they close.
    e3PrintOptions() = [](TfiE3& window) {
        TfiEisoPrnParams options(&window);
        options.SetPrintKind(3);
        Dialogs::execModal(options);
    };
    hooks.commandInstallers.push_back([](TfiMain& fiMain) { registerE3Commands(fiMain); });
    hooks.formFonts.push_back([] { return TfiE3::screenFonts(); });
}

}  // namespace vlt::e3
