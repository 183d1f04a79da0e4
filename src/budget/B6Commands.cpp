/*
 * Binds the main window's acEntypoB6 command to the B6 handler, with the window as parent.
 */
#include "budget/B6Figures.h"
#include "budget/BudgetHooks.h"
#include "core/startup/TfiMain.h"

namespace vlt::budget {

void registerB6Commands(TfiMain& fiMain) {
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acEntypoB6"), [m] { acEntypoB6Execute(m); });
}

}  // namespace vlt::budget
