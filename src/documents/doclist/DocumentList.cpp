#include "documents/doclist/DocumentList.h"

namespace vlt::documents {

bool runDocumentList(QWidget*, const std::function<void()>&) { return false; }

}  // namespace vlt::documents
