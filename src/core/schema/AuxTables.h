#pragma once
// Tables that live in files of their own outside the four database scopes: the file is attached
// under an alias of the caller's and the table created in it from its definition
// (createTableIn, platform/AttachedTable.h).
#include "platform/Schema.h"

namespace vlt::schema {

// E3Plus (data-module component tblE3Plus): the auxiliary tables of one fiscal year's E3
// declaration, "Data/<AFM>/TablesPlus/E3/<year code>.sqlite". One row per row of one table
// (PinaxNum 37, 38, 39, 40, 41, 42, 45 or 60), kept by table number and then in entry order.
const TableDef& e3PlusTable();

}  // namespace vlt::schema
