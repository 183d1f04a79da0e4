#pragma once
// The periods the list windows offer (a quarter, a half-year) within the active fiscal year. Lists
// are filed by calendar quarter, so a quarter is always a calendar one: in a fiscal year from
// July 2024 to June 2025 the 1st quarter is January-March 2025, the 3rd July-September 2024.
// A quarter that the fiscal year holds only in part (a year from May, a short first year) is cut
// to the year's days; one that it holds twice in part (a year from May to April: April-June) is
// its first part.
#include <QPair>
#include <QString>

namespace vlt::kepyo {

// The months firstMonth..lastMonth (1..12, within one calendar year) that lie within the fiscal
// year yearStart..yearEnd ("yyyy/mm/dd"), as their first and last day ("yyyy/mm/dd"): those of
// the first calendar year of the fiscal year in which any of their days lies, cut to the fiscal
// year. Both null when none lies within it or the year's dates are not days.
QPair<QString, QString> monthsWithinYear(int firstMonth, int lastMonth, const QString& yearStart, const QString& yearEnd);

// The calendar quarter (1..4) within the fiscal year.
inline QPair<QString, QString> quarterWithinYear(int quarter, const QString& yearStart, const QString& yearEnd) {
    return monthsWithinYear(3 * quarter - 2, 3 * quarter, yearStart, yearEnd);
}

}  // namespace vlt::kepyo
