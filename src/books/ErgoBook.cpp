#include "books/ErgoBook.h"

#include <QHash>
#include <algorithm>

#include "books/BookGrid.h"
#include "books/TextPrintout.h"
#include "core/Common.h"
#include "platform/Schema.h"
#include "platform/Storage.h"
#include "platform/report/Report.h"

namespace vlt::books {

namespace {

struct ErgoDocument {
    QString date;  // "yyyy/mm/dd"
    QString reference;
    QString cust;
    int sign = 1;
    bool hasLines = false;
    double a = 0, b = 0, v = 0;  // with VAT, without VAT, VAT
    QStringList items;
};

QString entryNumber(int n) { return QString::number(n).rightJustified(3, QLatin1Char('0')); }

}  // namespace

QString ergoAmount(double x) { return shownAmount(x) == 0.0 ? QString() : formatAmount(x); }

std::vector<ErgoRow> ComputeErgoBook(Database& db, const ErgoBookRequest& rq) {
    // The project's documents in date order (then by AA).
    std::vector<ErgoDocument> docs;
    QHash<qint64, int> byAa;
    db.forEach(QStringLiteral("SELECT p.AA, p.ParDate, p.ParCatType || ' ' || p.ParNbr || p.ParNbrPart2, "
                              "CASE WHEN p.CustAFM = '' THEN p.Aitia ELSE COALESCE(s.LastName, '') END, "
                              "CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END "
                              "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM LEFT JOIN %3 c ON c.Code = p.ParCatType "
                              "WHERE p.CompYpokCode = ? ORDER BY p.ParDate, p.AA")
                   .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                        db.qualified(Scope::Shared, QStringLiteral("Syn")),
                        db.qualified(Scope::Shared, QStringLiteral("ParCat"))),
               {rq.project}, [&](const Row& r) {
                   ErgoDocument d;
                   d.date = r.text(1);
                   d.reference = r.text(2);
                   d.cust = r.text(3);
                   d.sign = int(r.integer(4));
                   byAa.insert(r.integer(0), int(docs.size()));
                   docs.push_back(std::move(d));
                   return true;
               });
    if (docs.empty()) return {};

    // The item descriptions, read once.
    QHash<QString, QString> items;
    db.forEach(QStringLiteral("SELECT Code, Descr FROM %1").arg(db.qualified(Scope::Company, QStringLiteral("Eidh"))), {},
               [&](const Row& r) {
                   items.insert(r.text(0), r.text(1));
                   return true;
               });

    // Their lines on accounts of group "05", in each document's line order.
    db.forEach(QStringLiteral("SELECT k.ParAA, k.LogCode, k.KathariAxia, k.AxiaFPA, k.EidosKinisis FROM %1 k "
                              "WHERE substr(k.LogCode, 1, 2) = '05' AND k.ParAA IN (SELECT AA FROM %2 WHERE CompYpokCode = ?) "
                              "ORDER BY k.ParAA, k.KinisiNbr")
                   .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")),
                        db.qualified(Scope::Year, QStringLiteral("Parastat"))),
               {rq.project}, [&](const Row& r) {
                   const auto it = byAa.constFind(r.integer(0));
                   if (it == byAa.constEnd()) return true;
                   ErgoDocument& d = docs[size_t(*it)];
                   d.hasLines = true;
                   const QString code = r.text(1);
                   const double net = r.number(2) * d.sign;
                   // The zero-rate code "000" at the rate's place: costs without VAT.
                   if (code.indexOf(QStringLiteral("000")) == 6) d.b += net;
                   else d.a += net;
                   d.v += r.number(3) * d.sign;
                   const QString item = r.text(4);
                   if (!item.isEmpty()) {
                       const auto found = items.constFind(item);
                       if (found != items.constEnd()) d.items << *found;
                   }
                   return true;
               });

    std::vector<ErgoRow> rows;
    double cfA = 0, cfV = 0, cfB = 0, cfTotal = 0, running = 0;
    int counter = 0;
    for (const ErgoDocument& d : docs) {
        if (!d.hasLines) continue;
        if (d.date < rq.startDate) {
            cfA += d.a;
            cfV += d.v;
            cfB += d.b;
            cfTotal += d.a + d.v + d.b;
            running += d.a + d.b + d.v;
        } else if (d.date <= rq.endDate) {
            running += d.a + d.b + d.v;
            ErgoRow row;
            row.number = ++counter;
            row.col1 = entryNumber(counter);
            row.col2 = FlipDateOrder(d.date);
            row.col3 = d.reference;
            row.col4 = d.cust;
            row.col5 = ergoAmount(d.a);
            row.col6 = ergoAmount(d.v);
            row.col7 = ergoAmount(d.b);
            row.col8 = ergoAmount(running);
            if (!d.items.isEmpty()) row.col9 = QLatin1Char('(') + d.items.join(QStringLiteral(", ")) + QLatin1Char(')');
            rows.push_back(std::move(row));
        }
    }
    // The carried-forward row prints first: the entries follow by number (1000 after 999).
    if (shownAmount(cfTotal) != 0.0) {
        ErgoRow cf;
        cf.col4 = QStringLiteral("Εκ Μεταφοράς ...");
        cf.col5 = ergoAmount(cfA);
        cf.col6 = ergoAmount(cfV);
        cf.col7 = ergoAmount(cfB);
        cf.col8 = ergoAmount(cfTotal);
        rows.insert(rows.begin(), std::move(cf));
    }
    return rows;
}

ErgoTotals ergoTotals(const std::vector<ErgoRow>& rows) {
    ErgoTotals t;
    for (const ErgoRow& r : rows) {
        if (!r.col5.isEmpty()) t.withVat += ParseAmount(r.col5);
        if (!r.col6.isEmpty()) t.vat += ParseAmount(r.col6);
        if (!r.col7.isEmpty()) t.withoutVat += ParseAmount(r.col7);
        if (!r.col8.isEmpty()) t.cost = ParseAmount(r.col8);
    }
    return t;
}

ErgoRange projectDocumentRange(Database& db, int xrisiCode, int project) {
    ErgoRange range;
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT MIN(ParDate), MAX(ParDate) FROM %1 WHERE XrisiCode = ? AND CompYpokCode = ?")
                      .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {xrisiCode, project});
    if (!rows.isEmpty()) {
        range.first = rows.first().value(0).toString();
        range.last = rows.first().value(1).toString();
    }
    return range;
}

// `TfiErgoBook.PrintTextBook`.
void PrintErgoBookText(TextPrintout& out, const std::vector<ErgoRow>& rows, const QString& startText, const QString& endText) {
    const QString margin(103, QLatin1Char(' '));
    out.condensed();
    int onPage = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (onPage == 24) {
            out.formFeed();
            onPage = 0;
        }
        if (onPage == 0) {
            for (int k = 0; k < 5; ++k) out.emptyLine();
            out.line(margin + QStringLiteral("Περίοδος από : ") + startText);
            out.line(margin + QStringLiteral("         έως : ") + endText);
            out.emptyLine();
            out.line(QStringLiteral("   Α/Α    Ημερομηνία    Παραστατικό               Σχόλια                 Δαπάνες με       "
                                    "Φ.Π.Α.      Δαπάνες       Κόστος Έργου"));
            out.line(QStringLiteral("                                                                            Φ.Π.Α.      "
                                    "            χωρίς Φ.Π.Α."));
            out.emptyLine();
        }
        const ErgoRow& r = rows[i];
        out.line(PadLeft(r.col1, 6) + QStringLiteral("    ") + PadRight(r.col2, 14) + PadRight(r.col3.left(14), 14) +
                 PadRight(r.col4.left(33), 33) + PadLeft(r.col5, 12) + PadLeft(r.col6, 13) + PadLeft(r.col7, 16) +
                 PadLeft(r.col8, 16));
        out.line(QString(38, QLatin1Char(' ')) + r.col9);
        ++onPage;
    }
    const ErgoTotals t = ergoTotals(rows);
    out.emptyLine();
    out.line(QString(50, QLatin1Char(' ')) + PadRight(QStringLiteral("Σύνολα : "), 21) + PadLeft(ergoAmount(t.withVat), 12) +
             PadLeft(ergoAmount(t.vat), 13) + PadLeft(ergoAmount(t.withoutVat), 16) + PadLeft(ergoAmount(t.cost), 16));
    out.formFeed();
}

report::Report ergoBookReport(const std::vector<ErgoRow>& rows, const ErgoReportHeading& h) {
    report::Report r;
    const QString period = QStringLiteral("Περίοδος από : ") + h.startText + QStringLiteral("  έως : ") + h.endText;
    if (h.certified) {
        r.title = {QString(), QString(), period};
    } else {
        r.title = {QStringLiteral("Επωνυμία : ") + h.bigName, QStringLiteral("ΒΙΒΛΙΟ ΚΟΣΤΟΛΟΓΙΟΥ ΟΙΚΟΔΟΜΩΝ"), period,
                   QStringLiteral("Α.Φ.Μ. : ") + h.afm + QStringLiteral("    Δ.Ο.Υ. : ") + h.doy,
                   QStringLiteral("Έργο : ") + h.project};
    }
    r.titleOnEveryPage = true;
    using report::mm;
    r.columns = {report::text(QStringLiteral("Α/Α"), mm(11)),
                 report::text(QStringLiteral("Ημερομηνία"), mm(20)),
                 report::text(QStringLiteral("Παραστατικό"), mm(26)),
                 report::text(QStringLiteral("Σχόλια"), report::share(), report::Align::Left, 9),
                 report::amount(QStringLiteral("Δαπάνες με Φ.Π.Α."), mm(25)),
                 report::amount(QStringLiteral("Φ.Π.Α."), mm(22)),
                 report::amount(QStringLiteral("Δαπάνες χωρίς Φ.Π.Α."), mm(25)),
                 report::amount(QStringLiteral("Κόστος Έργου"), mm(25))};
    r.columns[7].lastValue = true;
    r.totalsCaption = QStringLiteral("Σύνολα :");
    r.orientation = QPageLayout::Portrait;
    for (const ErgoRow& row : rows) {
        QStringList cells = row.cells();
        cells << (row.col9.isEmpty() ? row.col4 : row.col4 + QLatin1Char(' ') + row.col9);
        r.rows << cells;
    }
    return r;
}

}  // namespace vlt::books
