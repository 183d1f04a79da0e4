#pragma once
// A declared table created in a database attached under an alias of the caller's
// (Database::attach), for a file that lies outside the four scopes (a fiscal year's E3
// auxiliary tables): the same columns, key and indexes as the layer gives a scope's tables.
#include <QString>

namespace vlt {

class Database;
struct TableDef;

// Creates the table and its indexes in the attached database when missing, and makes again an
// index stored with another definition than the declared one; rows are kept.
// Throws DbError (also for an alias that is not a plain name).
void createTableIn(Database& db, const QString& alias, const TableDef& table);

}  // namespace vlt
