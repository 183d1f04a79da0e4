#include "documents/entry/DocumentStore.h"

namespace vlt::documents {

DeleteStatus deleteDocument(int) { return DeleteStatus::Missing; }

}  // namespace vlt::documents
