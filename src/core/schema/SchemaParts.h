#pragma once
// Declarations of the tables, one function per group; registerCoreSchema() calls them all.
#include "platform/Schema.h"

namespace vlt::schema {
void declareRecordTables(Schema& s);   // Edra, Parastat, Kiniseis
void declareSharedTables(Schema& s);   // "Tables/"
void declareCompanyTables(Schema& s);  // "Data/<AFM>/"
void declareWorkTables(Schema& s);     // station work folder (book work tables)
void declareTempTables(Schema& s);     // print buffers
void declareSeeds(Schema& s);          // shipped rows
}  // namespace vlt::schema
