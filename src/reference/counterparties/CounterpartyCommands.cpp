// The main window's commands on the counterparties.
#include "reference/ReferenceHooks.h"

namespace vlt::reference {

void registerCounterpartyCommands(TfiMain&) {}

}  // namespace vlt::reference
