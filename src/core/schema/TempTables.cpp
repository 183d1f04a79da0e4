// Print buffers, in the connection's temporary schema.
#include "core/schema/SchemaParts.h"

namespace vlt::schema {

void declareTempTables(Schema& s) { Q_UNUSED(s); }

}  // namespace vlt::schema
