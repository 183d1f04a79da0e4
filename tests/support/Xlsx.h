#pragma once
// A written .xlsx workbook read back for the tests: its parts, sheet names, cell values and the
// font colour of a cell's style.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace vlt::test {

using XlsxParts = QHash<QString, QByteArray>;

// The entries of a zip file, by name (stored or deflated), through its central directory; empty
// when the file cannot be read.
XlsxParts unzip(const QString& path);
QStringList sheetNames(const XlsxParts& book);
// The XML of sheet n (from 1).
QString sheetXml(const XlsxParts& book, int sheet = 1);
// The value of a cell ("E6") of sheet n as written: a number's text, or the shared string with
// its XML entities undone; "<none>" when the cell holds no value.
QString cell(const XlsxParts& book, int sheet, const QString& ref);
// The font colour of a cell's style ("FFFF0000" for red); empty when it has none.
QString fontColour(const XlsxParts& book, int sheet, const QString& ref);

}  // namespace vlt::test
