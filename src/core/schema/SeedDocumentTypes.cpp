// Shipped document types.
#include "platform/Storage.h"

namespace vlt::schema {

void seedDocumentTypes(Database&, const QString&) {}

}  // namespace vlt::schema
