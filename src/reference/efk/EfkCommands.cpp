// The main window's commands on the heating-oil excise rates.
#include "reference/ReferenceHooks.h"

namespace vlt::reference {

void registerEfkCommands(TfiMain&) {}

}  // namespace vlt::reference
