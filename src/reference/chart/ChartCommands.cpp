#include "reference/ReferenceHooks.h"

namespace vlt::reference {

void registerChartCommands(TfiMain&) {}

}  // namespace vlt::reference
