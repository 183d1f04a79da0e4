#include "core/DataModule.h"
#include "core/schema/SchemaParts.h"

namespace vlt {

void registerCoreSchema() {
    static bool done = false;
    if (done) return;
    done = true;
    Schema& s = Schema::instance();
    schema::declareRecordTables(s);
    schema::declareSharedTables(s);
    schema::declareCompanyTables(s);
    schema::declareWorkTables(s);
    schema::declareTempTables(s);
    schema::declareSeeds(s);
}

}  // namespace vlt
