/*
 * Adds the budget's and the B6 command installers to the startup hooks, in that order.
 */
#include "budget/BudgetHooks.h"

namespace vlt::budget {

void installStartupHooks(StartupHooks& hooks) {
    hooks.commandInstallers.push_back(registerBudgetCommands);
    hooks.commandInstallers.push_back(registerB6Commands);
}

}  // namespace vlt::budget
