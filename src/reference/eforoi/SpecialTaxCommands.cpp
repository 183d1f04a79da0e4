// The main window's commands on the special taxes.
#include "reference/ReferenceHooks.h"

namespace vlt::reference {

void registerSpecialTaxCommands(TfiMain&) {}

}  // namespace vlt::reference
