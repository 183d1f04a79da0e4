#include "reference/ReferenceHooks.h"

namespace vlt::reference {

void registerDocumentTypeCommands(TfiMain&) {}

}  // namespace vlt::reference
