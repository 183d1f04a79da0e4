#pragma once
// The first and last sound dates of the documents of a fiscal year or a branch: what a window
// offers as the period of a printout before anything is chosen. A date that is missing, not a
// day "yyyy/mm/dd" or outside the fiscal year (the test of core/DamagedRows, as the period reader
// makes it) is never offered: the walk through the date index passes over it to the next one.
#include <optional>

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include "core/DamagedRows.h"
#include "platform/Storage.h"

namespace vlt {

struct DocumentDates {
    QString first, last;  // "yyyy/mm/dd"; null when no document has a sound date
};

// Of the documents of the fiscal year given, or of the one the database is bound to when none is
// given (as the period reader takes them: a document of another fiscal year kept in the same
// tables is not offered), and of the branch (CompYpokCode) given; within the dates of that fiscal
// year, when they are known. Without a fiscal year given or bound, of every document.
inline DocumentDates documentDates(Database& db, std::optional<qint64> xrisiCode, std::optional<qint64> branch) {
    if (!xrisiCode && db.boundYear() > 0 && db.scopeAvailable(Scope::Company)) xrisiCode = db.boundYear();
    const FiscalYearDates year = fiscalYearDates(db, xrisiCode ? *xrisiCode : qint64(db.boundYear()));
    const QByteArray& from = year.from;
    const QByteArray& to = year.to;
    QString where;
    QVariantList binds;
    const auto add = [&](const char* test, const QVariant& value) {
        where += where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        where += QLatin1StringView(test);
        binds << value;
    };
    if (!from.isEmpty()) {
        add("ParDate >= ?", QString::fromLatin1(from));
        add("ParDate <= ?", QString::fromLatin1(to));
    }
    // The fiscal year tested off the indexes: the walk stays on the dates (of the branch, through
    // the unique index that leads with it), never a sort of the year's documents.
    if (xrisiCode) add("+XrisiCode = ?", *xrisiCode);
    if (branch) add("CompYpokCode = ?", *branch);
    const QString select =
        QStringLiteral("SELECT ParDate FROM %1%2 ORDER BY ParDate").arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), where);
    // The first sound date met from either end of the date order.
    const auto firstSound = [&](const QString& sql) {
        QString found;
        db.forEach(sql, binds, [&](const Row& r) {
            RowFault fault;
            if (dateFault(r.utf8(0), from, to, fault)) return true;
            found = r.text(0);
            return false;
        });
        return found;
    };
    DocumentDates dates;
    dates.first = firstSound(select);
    if (!dates.first.isNull()) dates.last = firstSound(select + QStringLiteral(" DESC"));
    return dates;
}

}  // namespace vlt
