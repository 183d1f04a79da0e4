// The rows of the fixed-asset statements: read with one query per table, grouped in memory,
// written to the print buffer in one transaction.
#include <QCollator>
#include <QHash>
#include <QPair>
#include <QLocale>
#include <algorithm>

#include "assets/AssetStatements.h"
#include "assets/FixedAssets.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "statements/Statements.h"

namespace vlt::assets {

namespace {

constexpr int kBufferColumns = 10;  // Col1..Col9 and the purchase date as shown (Col10)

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

void addTo(OnePagioRec& g, double axia, double aposv, double rest, double sold) {
    g.AxiaAgoras += axia;
    g.AposvXrisis += aposv;
    g.Rest += rest;
    g.AxiaSold += sold;
    g.RestMinusSold += rest - sold;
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

QList<QStringList> BuildAssetRegisterRows(TdmTables& dm, const QVector<int>& assets, bool groupByCode, int xrisiCode) {
    Database& db = dm.db();
    QHash<int, AssetRow> register_;
    register_.reserve(assets.size());
    forEachAsset(db, QString(), {}, [&](const AssetRow& a) {
        register_.insert(a.AA, a);
        return true;
    });
    // Per asset: its depreciation up to the year (in key order, the opening row first) and
    // that of the year itself, when it has a row for it.
    struct Depreciation {
        double upToYear = 0;
        double ofYear = 0;
        bool hasYear = false;
    };
    QHash<int, Depreciation> depreciation;
    db.forEach(QStringLiteral("SELECT PagioAA, XrisiCode, AposvAxia FROM %1 WHERE XrisiCode <= ? "
                              "ORDER BY PagioAA, XrisiCode")
                   .arg(pagTable(db, "PagAposv")),
               {xrisiCode}, [&](const Row& r) {
                   Depreciation& d = depreciation[int(r.integer(0))];
                   const double v = r.number(2);
                   d.upToYear += v;
                   if (r.integer(1) == xrisiCode) {
                       d.ofYear = v;
                       d.hasYear = true;
                   }
                   return true;
               });

    QList<QStringList> rows;
    rows.reserve(assets.size());
    QList<OnePagioRec> fives, twos;  // in the order first met; as many as the codes make
    QHash<QString, qsizetype> fiveAt, twoAt;
    for (int aa : assets) {
        const auto it = register_.constFind(aa);
        if (it == register_.cend()) continue;
        const AssetRow& a = *it;
        const Depreciation d = depreciation.value(aa);
        const double rest = qMax(0.0, a.AxiaAgoras - d.upToYear);
        const double sold = a.AxiaSold > 0 ? a.AxiaSold : 0.0;
        if (groupByCode && IsGroupedAssetCode(a.Code)) {
            const QString five = a.Code.left(5);
            const QString key = withoutSeparators(five);
            qsizetype i = fiveAt.value(key, -1);
            if (i < 0) {
                i = fives.size();
                fiveAt.insert(key, i);
                fives.append(OnePagioRec{});
            }
            fives[i].GroupCode = five;  // the last asset met decides the separators
            addTo(fives[i], a.AxiaAgoras, d.ofYear, rest, sold);
            const QString two = a.Code.left(2);
            qsizetype j = twoAt.value(two, -1);
            if (j < 0) {
                j = twos.size();
                twoAt.insert(two, j);
                twos.append(OnePagioRec{two});
            }
            addTo(twos[j], a.AxiaAgoras, d.ofYear, rest, sold);
        }
        rows << QStringList{a.Code,
                            a.BuyDate,
                            a.Descr,
                            plainNumber(a.Synt),
                            amount(a.AxiaAgoras),
                            d.hasYear ? amount(d.ofYear) : QString(),
                            amount(rest),
                            sold > 0 ? amount(sold) : QString(),
                            amount(rest - sold),
                            a.BuyDateForShow};
    }
    for (const OnePagioRec& g : fives) rows << groupRow(g);
    for (const OnePagioRec& g : twos) rows << groupRow(g);
    return rows;
}

QList<QStringList> BuildSoldAssetRows(TdmTables& dm) {
    Database& db = dm.db();
    QList<QStringList> rows;
    forEachAsset(db, QStringLiteral("WHERE AxiaSold > 0 ORDER BY AA"), {}, [&](const AssetRow& a) {
        rows << QStringList{a.Code,      a.BuyDate,         a.Descr,           plainNumber(a.Synt), amount(a.AxiaAgoras),
                            QString(),   a.SoldDateForShow, amount(a.AxiaSold), QString(),          a.BuyDateForShow};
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
