#pragma once
// The first and last dates of the documents of a fiscal year or a branch, and how many they are:
// what a window offers as the period of a printout before anything is chosen.
#include <optional>

#include <QList>
#include <QString>
#include <QVariantList>

#include "platform/Storage.h"

namespace vlt {

struct DocumentDates {
    QString first, last;  // as stored; null when there are none
    qint64 count = 0;
};

// Of every document of the year's tables, or of the fiscal year and branch (CompYpokCode) given.
inline DocumentDates documentDates(Database& db, std::optional<qint64> xrisiCode, std::optional<qint64> branch) {
    QString where;
    QVariantList binds;
    const auto add = [&](const char* test, qint64 value) {
        where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        where += QLatin1StringView(test);
        binds << value;
    };
    if (xrisiCode) add("XrisiCode = ?", *xrisiCode);
    if (branch) add("CompYpokCode = ?", *branch);
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT MIN(ParDate), MAX(ParDate), COUNT(*) FROM %1%2")
                      .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), where),
                  binds);
    if (rows.isEmpty()) return {};
    return {rows[0].value(0).toString(), rows[0].value(1).toString(), rows[0].value(2).toLongLong()};
}

}  // namespace vlt
