// The station's book work tables.
#include "core/schema/SchemaParts.h"

namespace vlt::schema {

void declareWorkTables(Schema& s) { Q_UNUSED(s); }

}  // namespace vlt::schema
