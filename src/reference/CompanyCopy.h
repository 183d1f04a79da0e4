#pragma once
// The copy of a table set from another company over the open company's (scenarios, items). The
// source is named by a typed tax number, never by a path made from typed text.
#include <QString>
#include <QStringList>
#include <functional>

namespace vlt {
class Database;
}

namespace vlt::reference {

// The database file of the company whose nine-digit tax number is typed, when it is a company of
// Comps other than the open one and its folder holds a database with the table; else empty.
QString companyCopySource(Database& db, const QString& typed, const QString& table);
// Replaces the tables of the open company with those of the source file (read through an
// attached database), in one transaction; `beforeCopy` and `afterCopy` run inside it (counters).
// Serves every copy of a table set from another company (scenarios, items).
void copyCompanyTables(Database& db, const QString& sourceFile, const QStringList& tables,
                       const std::function<void()>& beforeCopy = {}, const std::function<void()>& afterCopy = {});
}  // namespace vlt::reference
