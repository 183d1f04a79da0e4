#include "budget/BudgetHooks.h"

namespace vlt::budget {

void registerB6Commands(TfiMain&) {}

}  // namespace vlt::budget
