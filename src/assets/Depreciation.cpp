#include "assets/Depreciation.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/AssetBounds.h"
#include "core/Common.h"
#include "core/DateReading.h"
#include "core/StoredAmount.h"
#include "platform/ShortText.h"
#include "platform/Storage.h"

namespace vlt::assets {

namespace {

// Year, month and day of a day "yyyy/mm/dd" (readStoredDate's).
int yearOf(const QString& date) { return date.left(4).toInt(); }
int monthOf(const QString& date) { return date.mid(5, 2).toInt(); }
int dayOf(const QString& date) { return date.mid(8, 2).toInt(); }

// The year as read: its end, and its first day (a year whose first day is no date counts from
// 1 January of its end's year); an empty end when it is no date.
struct ReadYear {
    int code = 0;
    QString first, end;
    explicit ReadYear(const DepreciationYear& y) : code(y.code), end(readStoredDate(y.endDate)) {
        first = readStoredDate(y.startDate);
        if (first.isEmpty() && !end.isEmpty()) first = end.left(4) + QStringLiteral("/01/01");
    }
};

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

namespace {

// The assets of one kind of fault under their heading; empty when there is none.
QString leftOutPart(const QList<AssetLeftOut>& assets, bool ofDate, const QString& heading) {
    QString text;
    for (const AssetLeftOut& a : assets)
        if (a.ofDate == ofDate) text += u'\n' + assetName(a) + QStringLiteral(": ") + a.fault;
    return text.isEmpty() ? text : heading + text;
}

}  // namespace

namespace msg {
QString assetsLeftOut(const QList<AssetLeftOut>& assets) {
    const QString figures =
        leftOutPart(assets, false,
                    QStringLiteral("Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί τα ποσά τους "
                                   "είναι εκτός ορίων ή δεν διαβάζονται. Διορθώστε τα στη Διαχείριση Παγίων:"));
    const QString dates = leftOutPart(
        assets, true,
        QStringLiteral("Τα παρακάτω πάγια δεν αποσβέστηκαν και έμειναν όπως ήταν, γιατί η ημερομηνία αγοράς ή πώλησής "
                       "τους δεν διαβάζεται ως ημερομηνία. Διορθώστε τη στη Διαχείριση Παγίων:"));
    return figures.isEmpty() || dates.isEmpty() ? figures + dates : figures + QStringLiteral("\n\n") + dates;
}

QString unreadDate(const QString& which, const QString& stored) {
    const QString shown = storedDateShown(stored).trimmed();
    if (shown.isEmpty()) return QStringLiteral("Η ημερομηνία %1 του παγίου είναι κενή.").arg(which);
    if (!isShownDateForm(shown))
        return QStringLiteral("Η ημερομηνία %1 του παγίου («%2») δεν είναι γραμμένη ως ηη/μμ/εεεε.")
            .arg(which, shortenedText(shown, 40));
    if (QDate::isValid(shown.mid(6, 4).toInt(), shown.mid(3, 2).toInt(), shown.left(2).toInt()))
        return QStringLiteral("Η ημερομηνία %1 του παγίου (%2) είναι εκτός των ετών %3 έως %4.")
            .arg(which, shown, QString::number(kFirstFullYear), QString::number(kLastFullYear));
    return QStringLiteral("Η ημερομηνία %1 του παγίου (%2) δεν υπάρχει.").arg(which, shown);
}

QString yearEndUnread(const QString& stored) {
    const QString shown = storedDateShown(stored).trimmed();
    return QStringLiteral("Δεν έγινε υπολογισμός αποσβέσεων γιατί η ημερομηνία λήξης της χρήσης %1. Διορθώστε τη "
                          "στη Μεταβολή Χρήσης και προσπαθήστε ξανά")
        .arg(shown.isEmpty() ? QStringLiteral("είναι κενή")
                             : QStringLiteral("(«%1») δεν διαβάζεται ως ημερομηνία").arg(shortenedText(shown, 40)));
}
}  // namespace msg

QString depreciationYearRefusal(const DepreciationYear& year) {
    return readStoredDate(year.endDate).isEmpty() ? msg::yearEndUnread(year.endDate) : QString();
}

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

namespace {

// A step that depreciates nothing for a date the run cannot read.
DepreciationStep unreadDateStep(const QString& which, const QString& stored) {
    DepreciationStep s;
    s.fault = msg::unreadDate(which, stored);
    s.ofDate = true;
    return s;
}

// The rule for one asset, over the year as read.
DepreciationStep depreciateIn(const AssetFigures& a, const ReadYear& y) {
    DepreciationStep s;
    // Every date as a date field reads it, never by the places of its characters.
    const QString& end = y.end;
    const QString& first = y.first;
    if (end.isEmpty()) return s;  // no year to reckon with (depreciationYearRefusal)
    if (a.lastXrisiCode >= y.code) return s;
    const QString bought = readStoredDate(a.BuyDate);
    if (bought.isEmpty()) return unreadDateStep(QStringLiteral("αγοράς"), a.BuyDate);
    if (bought > end) return s;
    // Sold before the year began: nothing left to depreciate in it.
    if (!a.SoldDate.trimmed().isEmpty()) {
        const QString sold = readStoredDate(a.SoldDate);
        if (sold.isEmpty()) return unreadDateStep(QStringLiteral("πώλησης"), a.SoldDate);
        if (sold < first) return s;
    }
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
    s.months = monthsOfUse(std::max(bought, first), end);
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

}  // namespace

DepreciationStep depreciate(const AssetFigures& a, const DepreciationYear& y) { return depreciateIn(a, ReadYear(y)); }

// acCalcAposvExecute's run, after the fiscal year is chosen.
int runDepreciation(Database& db, const DepreciationYear& year, QList<AssetLeftOut>* leftOut) {
    const QString pag = db.qualified(Scope::Company, QStringLiteral("Pag"));
    const QString aposv = db.qualified(Scope::Company, QStringLiteral("PagAposv"));
    struct Due {
        qint64 aa;
        DepreciationStep step;
    };
    const ReadYear read(year);
    if (read.end.isEmpty()) return 0;  // depreciationYearRefusal
    Transaction t(db);
    // Every asset with its last depreciation row, read once; the writes follow the read. Which are
    // due is the rule's to say: a stored date is read as a date field reads it, not compared as text.
    std::vector<Due> due;
    db.forEach(QStringLiteral("SELECT p.AA, p.BuyDate, p.SoldDate, p.Synt, p.AxiaAgoras, p.RestAxia, "
                              "COALESCE((SELECT MAX(a.XrisiCode) FROM %2 a WHERE a.PagioAA = p.AA), -1), p.Code, "
                              "p.Descr, p.BuyDateForShow FROM %1 p ORDER BY p.AA")
                   .arg(pag, aposv),
               {}, [&](const Row& r) {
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
                   const DepreciationStep s = depreciateIn(f, read);
                   if (s.depreciated) due.push_back({r.integer(0), s});
                   else if (!s.fault.isEmpty() && leftOut)
                       leftOut->append({r.integer(0), r.text(7), r.text(8), f.BuyDate, r.text(9), s.fault, s.ofDate});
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
