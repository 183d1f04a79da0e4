#include "core/schema/AuxTables.h"

#include "core/schema/SchemaParts.h"

namespace vlt::schema {

const TableDef& e3PlusTable() {
    static const TableDef def = [] {
        TableDef t;
        t.name = nm("E3Plus");
        t.scope = Scope::Company;  // beside the company's tables, in a file of its own
        t.columns << num("PinaxNum") << numberedText("ColStr", 8, 40) << dbl("ColNum1") << num("ColInt1");
        t.indexes << idx("PinaxIdx", {"PinaxNum"});
        return t;
    }();
    return def;
}

}  // namespace vlt::schema
