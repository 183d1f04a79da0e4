// The rows of the fixed-asset statements: read with one query per table, grouped in memory,
// written to the print buffer in one transaction.
#include <QCollator>
#include <QHash>
#include <QPair>
#include <QLocale>
#include <algorithm>

#include "assets/AssetStatements.h"
#include "assets/Depreciation.h"
#include "assets/FixedAssets.h"
#include "core/AssetBounds.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/StoredAmount.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "statements/Statements.h"

namespace vlt::assets {

namespace {

// Col1..Col9, the purchase date as shown (Col10), and the figures of Col5, Col6 and Col8 as stored
// where the reading refuses them (Col11..Col13).
constexpr int kBufferColumns = 13;

// An amount as printed: grouped, two decimals (a negative one with its sign).
QString amount(double x) { return greek::formatFixed(x, 2, true); }
// The same, empty when the amount is not above 0.
QString positiveAmount(double x) { return greek::roundShown(x, 2) > 0 ? amount(x) : QString(); }
// The same, empty when the amount is 0.
QString nonZeroAmount(double x) { return greek::roundShown(x, 2) != 0 ? amount(x) : QString(); }

// The rate as a plain number, Greek decimals ("20", "12,5").
QString plainNumber(double x) {
    return QString::number(x, 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString withoutSeparators(QString code) {
    code.remove(QLatin1Char('.'));
    code.remove(QLatin1Char('-'));
    return code;
}

QString pagTable(Database& db, const char* name) { return db.qualified(Scope::Company, QString::fromLatin1(name)); }

// A figure's cell: grouped with two decimals, empty where the reading refuses it; its stored cell
// holds it then, as it stands.
QString figureCell(const StoredAmount& x) { return x.sound() ? amount(x.value) : QString(); }
QString storedCell(const StoredAmount& x) { return x.sound() ? QString() : x.asStored; }

// The rate of Col4: a plain number, or as it stands where the reading refuses it.
QString rateCell(const StoredAmount& x) { return x.sound() ? plainNumber(x.value) : x.asStored; }

// The figures the reading refuses as stored that a statement prints as they stand, named one a
// line for the notice before it prints (unreadAmountsNotice).
struct UnreadFigures {
    QStringList* lines = nullptr;
    void note(const AssetRow& a, AssetFigure figure, const StoredAmount& x) const {
        if (!lines || x.sound()) return;
        AssetLeftOut who;
        who.AA = a.AA;
        who.Code = a.Code;
        who.Descr = a.Descr;
        who.BuyDateForShow = a.BuyDateForShow;
        *lines << assetName(who) + QStringLiteral(": ") + unreadAmount(assetFigureName(figure), x);
    }
};

// Whether the asset is sold: a sale value above 0, or one the reading refuses that shows something
// or stands beside a sale date (a sale whose value cannot be read).
bool isSold(const AssetRow& a) {
    const StoredAmount& sold = a.asStored.AxiaSold;
    if (sold.sound()) return sold.value > 0;
    return !sold.asStored.isEmpty() || !a.SoldDate.isEmpty();
}

// Adds an asset's five figures to its group: each 0 where it is one the reading refuses as stored
// or one worked out of such a figure.
void addTo(OnePagioRec& g, double axia, double aposv, double rest, double sold, double restMinusSold) {
    g.AxiaAgoras += axia;
    g.AposvXrisis += aposv;
    g.Rest += rest;
    g.AxiaSold += sold;
    g.RestMinusSold += restMinusSold;
}

QStringList groupRow(const OnePagioRec& g) {
    return {g.GroupCode,
            QString(),
            AssetGroupTitle(g.GroupCode),
            QString(),
            amount(g.AxiaAgoras),
            positiveAmount(g.AposvXrisis),
            positiveAmount(g.Rest),
            positiveAmount(g.AxiaSold),
            nonZeroAmount(g.RestMinusSold),
            QString(),
            QString(),
            QString(),
            QString()};
}

}  // namespace

QString AssetGroupTitle(const QString& groupCode) {
    // AssetGroupTitles: the five-character groups by their digits, then the two-character ones.
    static const QHash<QString, QString> titles = {
        {QStringLiteral("1200"), QStringLiteral("ΜΗΧΑΝΗΜΑΤΑ")},
        {QStringLiteral("1201"), QStringLiteral("ΤΕΧΝΙΚΕΣ ΕΓΚΑΣΤΑΣΤΑΣΕΙΣ")},
        {QStringLiteral("1203"), QStringLiteral("ΕΡΓΑΛΕΙΑ")},
        {QStringLiteral("1204"), QStringLiteral("ΚΑΛΟΥΠΙΑ - ΙΔΙΟΣΥΣΚΕΥΕΣ")},
        {QStringLiteral("1205"), QStringLiteral("ΜΗΧΑΝΟΛΟΓΙΚΑ ΟΡΓΑΝΑ")},
        {QStringLiteral("1300"), QStringLiteral("ΑΥΤΟΚΙΝΗΤΑ ΛΕΩΦΟΤΕΙΑ")},
        {QStringLiteral("1301"), QStringLiteral("ΛΟΙΠΑ ΕΠΙΒΑΤΙΚΑ ΑΥΤΟΚΙΝΗΤΑ")},
        {QStringLiteral("1302"), QStringLiteral("ΑΥΤΟΚΙΝΗΤΑ ΦΟΡΤΗΓΑ")},
        {QStringLiteral("1400"), QStringLiteral("ΕΠΙΠΛΑ")},
        {QStringLiteral("1401"), QStringLiteral("ΣΚΕΥΗ")},
        {QStringLiteral("1402"), QStringLiteral("ΜΗΧΑΝΕΣ ΓΡΑΦΕΙΩΝ")},
        {QStringLiteral("1403"), QStringLiteral("ΗΛΕΚΤΡΟΝΙΚΟΙ ΥΠΟΛΟΓΙΣΤΕΣ")},
        {QStringLiteral("1404"), QStringLiteral("ΜΕΣΑ ΑΠΟΘΗΚΕΥΣΗΣ & ΜΕΤΑΦΟΡΑΣ")},
        {QStringLiteral("1408"), QStringLiteral("ΕΞΟΠΛΙΣΜΟΣ ΤΗΛΕΠΙΚΟΙΝΩΝΙΩΝ")},
        {QStringLiteral("1617"), QStringLiteral("ΕΞΟΔΑ ΑΝΑΔΙΟΡΓΑΝΩΣΕΩΣ")},
        {QStringLiteral("12"), QStringLiteral("ΜΗΧΑΝΗΜΑΤΑ - ΛΟΙΠΟΣ ΤΕΧΝΟΛ. ΕΞΟΠΛΙΣΜΟΣ")},
        {QStringLiteral("13"), QStringLiteral("ΜΕΤΑΦΟΡΙΚΑ ΜΕΣΑ")},
        {QStringLiteral("14"), QStringLiteral("ΕΠΙΠΛΑ & ΛΟΙΠΟΣ ΕΞΟΠΛΙΣΜΟΣ")},
        {QStringLiteral("16"), QStringLiteral("ΑΣΩΜΑΤΕΣ ΑΚΙΝΗΤΟΠΟΙΗΣΕΙΣ")},
    };
    if (groupCode.size() == 2) return titles.value(groupCode);
    // Five characters with a "." or "-" as the third, in either form ("12.01", "12-01").
    if (groupCode.size() == 5 && (groupCode[2] == u'.' || groupCode[2] == u'-'))
        return titles.value(groupCode.left(2) + groupCode.mid(3));
    return {};
}

bool IsGroupedAssetCode(const QString& code) {
    auto separator = [](QChar c) { return c == u'.' || c == u'-'; };
    return code.size() == 9 && separator(code[2]) && separator(code[5]);
}

namespace {

// Per asset: its depreciation up to the year (in key order, the opening row first) and that of the
// year itself, when it has a row for it; a row the reading refuses adds nothing, and the first such
// up to the year is kept to be named.
struct Depreciation {
    double upToYear = 0;
    StoredAmount ofYear;
    bool hasYear = false;
    std::optional<StoredAmount> unread;
};

QHash<int, Depreciation> depreciationUpTo(Database& db, int xrisiCode) {
    QHash<int, Depreciation> out;
    db.forEach(QStringLiteral("SELECT PagioAA, XrisiCode, AposvAxia FROM %1 WHERE XrisiCode <= ? "
                              "ORDER BY PagioAA, XrisiCode")
                   .arg(pagTable(db, "PagAposv")),
               {xrisiCode}, [&](const Row& r) {
                   Depreciation& d = out[int(r.integer(0))];
                   const StoredAmount v = storedAmount(r, 2);
                   if (v.sound()) d.upToYear += v.value;
                   else if (!d.unread) d.unread = v;
                   if (r.integer(1) == xrisiCode) {
                       d.ofYear = v;
                       d.hasYear = true;
                   }
                   return true;
               });
    return out;
}

// One group's running sums, kept in the order first met.
struct Groups {
    QList<OnePagioRec> list;
    QHash<QString, qsizetype> at;
    OnePagioRec& of(const QString& key, const QString& code) {
        qsizetype i = at.value(key, -1);
        if (i < 0) {
            i = list.size();
            at.insert(key, i);
            list.append(OnePagioRec{code});
        }
        return list[i];
    }
};

}  // namespace

QList<QStringList> BuildAssetRegisterRows(TdmTables& dm, const QVector<int>& assets, bool groupByCode, int xrisiCode,
                                          QStringList* unread) {
    Database& db = dm.db();
    QHash<int, AssetRow> register_;
    register_.reserve(assets.size());
    forEachAsset(db, QString(), {}, [&](const AssetRow& a) {
        register_.insert(a.AA, a);
        return true;
    });
    const QHash<int, Depreciation> depreciation = depreciationUpTo(db, xrisiCode);
    const UnreadFigures named{unread};

    QList<QStringList> rows;
    rows.reserve(assets.size());
    Groups fives, twos;
    for (int aa : assets) {
        const auto it = register_.constFind(aa);
        if (it == register_.cend()) continue;
        const AssetRow& a = *it;
        const Depreciation d = depreciation.value(aa);
        const StoredAmount& purchase = a.asStored.AxiaAgoras;
        const StoredAmount& sale = a.asStored.AxiaSold;
        const StoredAmount ofYear = d.hasYear ? d.ofYear : StoredAmount();
        // The residual is worked out of figures the reading takes only; none otherwise.
        const bool hasRest = purchase.sound() && !d.unread;
        const double rest = hasRest ? qMax(0.0, purchase.value - d.upToYear) : 0.0;
        const bool sold = isSold(a);
        const double soldValue = sold && sale.sound() ? sale.value : 0.0;
        const bool hasRestMinusSold = hasRest && (!sold || sale.sound());
        named.note(a, AssetFigure::Synt, a.asStored.Synt);
        named.note(a, AssetFigure::AxiaAgoras, purchase);
        if (d.unread) named.note(a, AssetFigure::AposvAxia, *d.unread);
        if (sold) named.note(a, AssetFigure::AxiaSold, sale);
        if (groupByCode && IsGroupedAssetCode(a.Code)) {
            const QString five = a.Code.left(5);
            OnePagioRec& g5 = fives.of(withoutSeparators(five), five);
            g5.GroupCode = five;  // the last asset met decides the separators
            const double restMinusSold = hasRestMinusSold ? rest - soldValue : 0.0;
            for (OnePagioRec* g : {&g5, &twos.of(a.Code.left(2), a.Code.left(2))})
                addTo(*g, purchase.sound() ? purchase.value : 0.0, ofYear.sound() ? ofYear.value : 0.0, rest, soldValue,
                      restMinusSold);
        }
        rows << QStringList{a.Code,
                            a.BuyDate,
                            a.Descr,
                            rateCell(a.asStored.Synt),
                            figureCell(purchase),
                            d.hasYear ? figureCell(ofYear) : QString(),
                            hasRest ? amount(rest) : QString(),
                            sold ? figureCell(sale) : QString(),
                            hasRestMinusSold ? amount(rest - soldValue) : QString(),
                            a.BuyDateForShow,
                            storedCell(purchase),
                            d.hasYear ? storedCell(ofYear) : QString(),
                            sold ? storedCell(sale) : QString()};
    }
    for (const OnePagioRec& g : fives.list) rows << groupRow(g);
    for (const OnePagioRec& g : twos.list) rows << groupRow(g);
    return rows;
}

QList<QStringList> BuildSoldAssetRows(TdmTables& dm, QStringList* unread) {
    Database& db = dm.db();
    const UnreadFigures named{unread};
    QList<QStringList> rows;
    forEachAsset(db, QStringLiteral("ORDER BY AA"), {}, [&](const AssetRow& a) {
        if (!isSold(a)) return true;
        const StoredAmount& purchase = a.asStored.AxiaAgoras;
        const StoredAmount& sale = a.asStored.AxiaSold;
        named.note(a, AssetFigure::Synt, a.asStored.Synt);
        named.note(a, AssetFigure::AxiaAgoras, purchase);
        named.note(a, AssetFigure::AxiaSold, sale);
        rows << QStringList{a.Code,          a.BuyDate,         a.Descr,          rateCell(a.asStored.Synt),
                            figureCell(purchase), QString(),     a.SoldDateForShow, figureCell(sale),
                            QString(),       a.BuyDateForShow,  storedCell(purchase), QString(),
                            storedCell(sale)};
        return true;
    });
    return rows;
}

QList<QStringList> AssetPrintOrder(QList<QStringList> rows) {
    // The buffer's own order (the Greek collation, ties by code point) on the codes with "-"
    // read as "."; rows whose codes differ only in their separators keep the buffer's order.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Greek, QLocale::Greece));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    QList<QPair<QString, QStringList>> keyed;
    keyed.reserve(rows.size());
    for (QStringList& r : rows) keyed.append({r.value(0).replace(QLatin1Char('-'), QLatin1Char('.')), std::move(r)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first == b.first) return false;
        const int r = collator.compare(a.first, b.first);
        return r != 0 ? r < 0 : a.first < b.first;
    });
    QList<QStringList> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.append(std::move(k.second));
    return out;
}

QList<QStringList> FillAssetBuffer(TdmTables& dm, const QList<QStringList>& rows) {
    return AssetPrintOrder(
        statements::fillBuffer(dm, QStringLiteral("tblTempPrint"), rows, QStringLiteral("Col1Idx"), kBufferColumns));
}

}  // namespace vlt::assets
