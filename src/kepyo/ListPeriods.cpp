/*
 * Returns the part of a month range that falls within a fiscal year, trying each calendar year of
 * the fiscal year from the first.
 */
#include "kepyo/ListPeriods.h"

#include <QDate>

namespace vlt::kepyo {

QPair<QString, QString> monthsWithinYear(int firstMonth, int lastMonth, const QString& yearStart, const QString& yearEnd) {
    const QString format = QStringLiteral("yyyy/MM/dd");
    const QDate from = QDate::fromString(yearStart, format), to = QDate::fromString(yearEnd, format);
    if (!from.isValid() || !to.isValid() || from > to || firstMonth < 1 || lastMonth > 12 || firstMonth > lastMonth)
        return {};
    for (int y = from.year(); y <= to.year(); ++y) {
        const QDate first(y, firstMonth, 1);
        const QDate last = QDate(y, lastMonth, 1).addMonths(1).addDays(-1);
        // Take months 1–3 in a year running 2024/07/01–2025/06/30: the 2024 span ends before the
        // start, so 2025/01/01–2025/03/31 is returned.
        if (last < from || first > to) continue;
        return {std::max(first, from).toString(format), std::min(last, to).toString(format)};
    }
    return {};
}

}  // namespace vlt::kepyo
