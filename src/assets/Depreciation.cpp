#include "assets/Depreciation.h"

#include <cmath>
#include <vector>

#include "core/AssetBounds.h"
#include "core/Common.h"
#include "core/StoredAmount.h"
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

QString assetName(const AssetLeftOut& a) {
    QString name = QStringLiteral("Πάγιο Α/Α %1").arg(a.AA);
    if (!a.Code.isEmpty()) name += QStringLiteral(", κωδικός «") + a.Code + QStringLiteral("»");
    if (!a.Descr.isEmpty()) name += QStringLiteral(", «") + a.Descr + QStringLiteral("»");
    if (!a.BuyDateForShow.isEmpty()) name += QStringLiteral(", αγορά ") + a.BuyDateForShow;
    return name;
}

namespace msg {
QString assetsLeftOut(const QList<AssetLeftOut>& assets) {
    QString text = QStringLiteral("Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί τα ποσά τους είναι "
                                  "εκτός ορίων ή δεν διαβάζονται. Διορθώστε τα στη Διαχείριση Παγίων:");
    for (const AssetLeftOut& a : assets) text += u'\n' + assetName(a) + QStringLiteral(": ") + a.fault;
    return text;
}
}  // namespace msg

double roundHalfEven(double x) {
    const double whole = std::floor(x);
    const double diff = x - whole;
    if (diff < 0.5) return whole;
    if (diff > 0.5) return whole + 1;
    return std::fmod(whole, 2.0) == 0 ? whole : whole + 1;
}

namespace {

// What the year's row would store, through the one check of the bounds: a step out of them is
// no step, only its fault.
DepreciationStep checkedStep(const DepreciationStep& s, const AssetFigures& a) {
    AssetFiguresWritten written;
    written.AxiaAgoras = a.AxiaAgoras;
    written.RestAxia = s.newResidual;
    written.AposvAxia = {s.amount};
    const std::optional<AssetBoundsFault> fault = assetBoundsFault(written);
    if (!fault) return s;
    DepreciationStep none;
    none.fault = fault->message;
    return none;
}

}  // namespace

DepreciationStep depreciate(const AssetFigures& a, const DepreciationYear& y) {
    DepreciationStep s;
    const QString& end = y.endDate;
    if (a.BuyDate > end) return s;
    if (a.lastXrisiCode >= y.code) return s;
    // Sold before the year began: nothing left to depreciate in it.
    if (!a.SoldDate.isEmpty() && a.SoldDate < y.startDate) return s;
    // Figures an older version stored as no amount, or out of their bounds, are not carried further.
    if (!a.unread.isEmpty()) {
        s.fault = a.unread;
        return s;
    }
    AssetFiguresWritten stored;
    stored.Synt = a.Synt;
    stored.AxiaAgoras = a.AxiaAgoras;
    stored.RestAxia = a.RestAxia;
    if (const std::optional<AssetBoundsFault> fault = assetBoundsFault(stored)) {
        s.fault = fault->message;
        return s;
    }
    if (!(a.RestAxia > 1)) return s;
    s.depreciated = true;
    if (a.Synt >= 100) {
        s.amount = a.RestAxia - kFloor;
        s.newResidual = kFloor;
        return checkedStep(s, a);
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
    return checkedStep(s, a);
}

// acCalcAposvExecute's run, after the fiscal year is chosen.
int runDepreciation(Database& db, const DepreciationYear& year, QList<AssetLeftOut>* leftOut) {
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
                              "COALESCE((SELECT MAX(a.XrisiCode) FROM %2 a WHERE a.PagioAA = p.AA), -1), p.Code, "
                              "p.Descr, p.BuyDateForShow FROM %1 p WHERE p.BuyDate <= ? ORDER BY p.AA")
                   .arg(pag, aposv),
               {year.endDate}, [&](const Row& r) {
                   AssetFigures f;
                   f.BuyDate = r.text(1);
                   f.SoldDate = r.text(2);
                   const std::pair<AssetFigure, double*> figures[] = {
                       {AssetFigure::Synt, &f.Synt}, {AssetFigure::AxiaAgoras, &f.AxiaAgoras}, {AssetFigure::RestAxia, &f.RestAxia}};
                   for (int i = 0; i < 3; ++i) {
                       const StoredAmount stored = storedAmount(r, 3 + i);
                       *figures[i].second = stored.value;
                       if (!stored.sound() && f.unread.isEmpty())
                           f.unread = unreadAmount(assetFigureName(figures[i].first), stored);
                   }
                   f.lastXrisiCode = int(r.integer(6));
                   const DepreciationStep s = depreciate(f, year);
                   if (s.depreciated) due.push_back({r.integer(0), s});
                   else if (!s.fault.isEmpty() && leftOut)
                       leftOut->append({r.integer(0), r.text(7), r.text(8), f.BuyDate, r.text(9), s.fault});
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
