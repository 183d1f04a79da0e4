#pragma once
// Declarations of the tables, one function per group; registerCoreSchema() calls them all.
#include <initializer_list>

#include "platform/AmountLimit.h"
#include "platform/Schema.h"

namespace vlt::schema {
void declareRecordTables(Schema& s);   // Edra, Parastat, Kiniseis
void declareSharedTables(Schema& s);   // "Tables/"
void declareCompanyTables(Schema& s);  // "Data/<AFM>/"
void declareWorkTables(Schema& s);     // station work folder (book work tables)
void declareTempTables(Schema& s);     // print buffers
void declareSeeds(Schema& s);          // shipped rows

// Columns of a scenario's account rows (SenLogs), shared and per company alike.
QList<Column> scenarioAccountColumns();

// Short forms for the declarations: names are plain ASCII.
inline QString nm(const char* n) { return QString::fromLatin1(n); }
inline Column txt(const char* n, int w) { return Schema::text(nm(n), w); }
inline Column num(const char* n) { return Schema::integer(nm(n)); }
inline Column shortInt(const char* n) { return Schema::smallint(nm(n)); }
inline Column flag(const char* n) { return Schema::logical(nm(n)); }
inline Column dbl(const char* n) { return Schema::dbl(nm(n)); }
inline Column blob(const char* n) { return Schema::blob(nm(n)); }
inline Column counter(const char* n) { return Schema::autoinc(nm(n)); }

inline QStringList names(std::initializer_list<const char*> list) {
    QStringList r;
    for (const char* n : list) r << nm(n);
    return r;
}

inline Index idx(const char* name, std::initializer_list<const char*> fields) { return {nm(name), names(fields), false, false, {}}; }
// An index of only the rows where the condition holds (fixed SQL text of the schema).
inline Index partialIdx(const char* name, std::initializer_list<const char*> fields, const char* where) {
    return {nm(name), names(fields), false, false, QString::fromLatin1(where)};
}
// An index of only the rows where one of `columns` holds what is not a sound amount as stored (a
// text, a blob, nothing, an infinity, a number beyond the largest amount the store accepts; a
// text that reads as a number too, and a number a little beyond the limit's digits that shows
// within it, which a reader then finds sound): the rows of damaged amounts, few or none, found
// without reading every row. Its fields are those columns; the columns named in `wholes` (not
// fields) are held where they are not integers. (No abs(): it fails on the least integer, and so
// would the write.)
inline Index unsoundNumbersIdx(const char* name, std::initializer_list<const char*> columns, std::initializer_list<const char*> wholes = {}) {
    QStringList terms;
    for (const char* w : wholes) terms << QStringLiteral("typeof(%1) != 'integer'").arg(QLatin1String(w));
    const QString largest = QString::number(kLargestAmount, 'f', 2);
    for (const char* c : columns)
        terms << QStringLiteral("typeof(%1) NOT IN ('integer','real') OR %1 > %2 OR %1 < -%2").arg(QLatin1String(c), largest);
    return {nm(name), names(columns), false, false, terms.join(QStringLiteral(" OR "))};
}
// An index whose text fields hold names and order in the Greek alphabet.
inline Index greekIdx(const char* name, std::initializer_list<const char*> fields) {
    return {nm(name), names(fields), false, true, {}};
}

// Adds one table of the scope with its columns, key (empty: insertion order) and named indexes.
inline void table(Schema& s, Scope scope, const char* name, QList<Column> columns,
                  std::initializer_list<const char*> key = {}, QList<Index> indexes = {}) {
    TableDef t;
    t.name = nm(name);
    t.scope = scope;
    t.columns = std::move(columns);
    t.key = names(key);
    t.indexes = std::move(indexes);
    s.add(std::move(t));
}

// Text columns prefix1 .. prefixN of one width (print buffers, activity lists).
inline QList<Column> numberedText(const char* prefix, int count, int width) {
    QList<Column> r;
    for (int i = 1; i <= count; ++i) r << Schema::text(nm(prefix) + QString::number(i), width);
    return r;
}
}  // namespace vlt::schema
