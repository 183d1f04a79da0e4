#include "budget/BudgetHooks.h"

namespace vlt::budget {

void registerBudgetCommands(TfiMain&) {}

}  // namespace vlt::budget
