#include "documents/DocumentHooks.h"

namespace vlt::documents {

void registerDocumentListCommands(TfiMain&) {}

}  // namespace vlt::documents
