#include "assets/Depreciation.h"

#include <cmath>
#include <vector>

#include "platform/Storage.h"

namespace vlt::assets {

namespace {

// Year, month and day of a date "yyyy/mm/dd" (0 when they are not digits).
int yearOf(const QString& date) { return date.left(4).toInt(); }
int monthOf(const QString& date) { return date.mid(5, 2).toInt(); }
int dayOf(const QString& date) { return date.mid(8, 2).toInt(); }

bool isDay(const QString& date) {
    return date.size() == 10 && date[4] == u'/' && date[7] == u'/' && yearOf(date) > 0 && monthOf(date) >= 1 &&
           monthOf(date) <= 12 && dayOf(date) >= 1 && dayOf(date) <= 31;
}

// The first day of the asset's use within the year: its purchase date, or the year's first day
// when it was bought before. A year whose first day is not a date counts from 1 January of its
// end date's year.
QString startOfUse(const QString& buyDate, const DepreciationYear& y) {
    const QString first = isDay(y.startDate) ? y.startDate : y.endDate.left(4) + QStringLiteral("/01/01");
    return buyDate > first ? buyDate : first;
}

// The months from the start's month to the end's, both counted, one less from a start on the
// 15th or later.
int monthsOfUse(const QString& start, const QString& end) {
    int months = (yearOf(end) - yearOf(start)) * 12 + monthOf(end) - monthOf(start) + 1;
    if (dayOf(start) >= 15) months -= 1;
    return months;
}

constexpr double kFloor = 0.01;

}  // namespace

double roundHalfEven(double x) {
    const double whole = std::floor(x);
    const double diff = x - whole;
    if (diff < 0.5) return whole;
    if (diff > 0.5) return whole + 1;
    return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

DepreciationStep depreciate(const AssetFigures& a, const DepreciationYear& y) {
    DepreciationStep s;
    const QString& end = y.endDate;
    if (a.BuyDate > end) return s;
    if (a.lastXrisiCode >= y.code) return s;
    // Sold before the year began: nothing left to depreciate in it.
    if (!a.SoldDate.isEmpty() && a.SoldDate < y.startDate) return s;
    if (!(a.RestAxia > 1)) return s;
    s.depreciated = true;
    if (a.Synt >= 100) {
        s.amount = a.RestAxia - kFloor;
        s.newResidual = kFloor;
        return s;
    }
    s.months = monthsOfUse(startOfUse(a.BuyDate, y), end);
    // In this order, as a double, before it is rounded.
    double raw = a.Synt * a.AxiaAgoras;
    raw = raw / 100;
    raw = raw * s.months;
    raw = raw / 12;
    s.amount = roundHalfEven(raw);
    if (s.amount >= a.RestAxia) {
        s.amount = a.RestAxia - kFloor;
        s.newResidual = kFloor;
    } else {
        s.newResidual = a.RestAxia - s.amount;
    }
    return s;
}

// acCalcAposvExecute's run, after the fiscal year is chosen.
int runDepreciation(Database& db, const DepreciationYear& year) {
    const QString pag = db.qualified(Scope::Company, QStringLiteral("Pag"));
    const QString aposv = db.qualified(Scope::Company, QStringLiteral("PagAposv"));
    struct Due {
        qint64 aa;
        DepreciationStep step;
    };
    Transaction t(db);
    // Every asset with its last depreciation row, read once; the writes follow the read.
    std::vector<Due> due;
    db.forEach(QStringLiteral("SELECT p.AA, p.BuyDate, p.SoldDate, p.Synt, p.AxiaAgoras, p.RestAxia, "
                              "COALESCE((SELECT MAX(a.XrisiCode) FROM %2 a WHERE a.PagioAA = p.AA), -1) FROM %1 p "
                              "WHERE p.BuyDate <= ? ORDER BY p.AA")
                   .arg(pag, aposv),
               {year.endDate}, [&](const Row& r) {
                   AssetFigures f;
                   f.BuyDate = r.text(1);
                   f.SoldDate = r.text(2);
                   f.Synt = r.number(3);
                   f.AxiaAgoras = r.number(4);
                   f.RestAxia = r.number(5);
                   f.lastXrisiCode = int(r.integer(6));
                   const DepreciationStep s = depreciate(f, year);
                   if (s.depreciated) due.push_back({r.integer(0), s});
                   return true;
               });
    const QString insert = QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, ?, ?)").arg(aposv);
    const QString update = QStringLiteral("UPDATE %1 SET RestAxia = ? WHERE AA = ?").arg(pag);
    for (const Due& d : due) {
        db.exec(insert, {d.aa, year.code, d.step.amount});
        db.exec(update, {d.step.newResidual, d.aa});
    }
    t.commit();
    return int(due.size());
}

}  // namespace vlt::assets
