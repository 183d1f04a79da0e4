#pragma once
// The tables that every version of the program has kept in a database of a scope, each with its
// declared key: what a database must hold to be one of the program's whatever version wrote it
// (a later version adds tables and columns to it as it opens; these it never lacked).
#include <QList>

#include "platform/Schema.h"

namespace vlt::schema {

// The company's Edra and Xrisi; a fiscal year's documents and lines; none for the other scopes.
QList<const TableDef*> tablesEveryVersionHad(Scope scope);

}  // namespace vlt::schema
