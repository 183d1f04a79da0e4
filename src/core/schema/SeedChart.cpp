// Shipped starter chart of accounts.
#include "platform/Storage.h"

namespace vlt::schema {

void seedChart(Database&, const QString&) {}

}  // namespace vlt::schema
