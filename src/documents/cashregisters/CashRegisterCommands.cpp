// The main window's command on the cash registers.
#include "documents/DocumentHooks.h"

namespace vlt::documents {

void registerCashRegisterCommands(TfiMain&) {}

}  // namespace vlt::documents
