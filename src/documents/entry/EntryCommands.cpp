#include "documents/DocumentHooks.h"

namespace vlt::documents {

void registerEntryCommands(TfiMain&) {}

}  // namespace vlt::documents
