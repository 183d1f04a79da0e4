// The main window's commands on the items, units and inventory.
#include "reference/ReferenceHooks.h"

namespace vlt::reference {

void registerItemCommands(TfiMain&) {}

}  // namespace vlt::reference
