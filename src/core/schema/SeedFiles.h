#pragma once
// The shipped tab-separated files that the seed steps load, built in as ":/data/<name>". A file
// may open with comment lines ("#"), then a header line that must name its columns exactly, then
// one row a line; blank lines are passed over. A damaged file stops its seed step with DbError.
#include <QList>
#include <QString>
#include <QStringList>

namespace vlt::schema {

struct TsvRow {
    int line = 0;  // 1-based line number in the file
    QStringList fields;
};

[[noreturn]] void badFile(const QString& file, const QString& detail);
[[noreturn]] void badLine(const QString& file, int line, const QString& what);

// The rows of a shipped file whose header equals `columns`; every row has that many fields.
QList<TsvRow> readTsv(const QString& file, const QStringList& columns);

// A field that holds a whole number from lo to hi.
int number(const QString& file, const TsvRow& r, int field, int lo, int hi);

}  // namespace vlt::schema
