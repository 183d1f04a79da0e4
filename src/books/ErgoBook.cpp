#include "books/ErgoBook.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>

#include "books/BookGrid.h"
#include "books/TextPrintout.h"
#include "core/Common.h"
#include "platform/Schema.h"
#include "platform/Storage.h"
#include "platform/report/Report.h"

namespace vlt::books {

namespace {

// A document of the project with cost lines, up to the end of the period.
struct ErgoDocument {
    qint64 aa = 0;
    quint32 date = 0;  // the place of its date among the distinct dates read
    int sign = 1;
    int shown = -1;    // dated within the period: the place of its texts (else carried forward)
    double a = 0, b = 0, v = 0;  // with VAT, without VAT, VAT
};

// The texts of a shown document.
struct ErgoTexts {
    QString reference, cust;
    QStringList items;
};

// A distinct stored date: its text, where it falls against the period, and its text as shown.
struct ErgoDate {
    QByteArray bytes;
    QString shown;
    bool before = false, after = false;
};

QString entryNumber(int n) { return QString::number(n).rightJustified(3, QLatin1Char('0')); }

bool isAscii(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Whether the code has "000" first at character 6 (counted in UTF-16 units, as the code's text).
// Over ASCII bytes the places are the same: the first nine bytes decide.
bool zeroRateCode(QByteArrayView code) {
    const qsizetype head = std::min<qsizetype>(code.size(), 9);
    for (qsizetype i = 0; i < head; ++i)
        if (uchar(code[i]) >= 0x80) return QString::fromUtf8(code).indexOf(QStringLiteral("000")) == 6;
    if (code.size() < 9 || code[6] != '0' || code[7] != '0' || code[8] != '0') return false;
    for (qsizetype i = 0; i < 6; ++i)
        if (code[i] == '0' && code[i + 1] == '0' && code[i + 2] == '0') return false;
    return true;
}

}  // namespace

QString ergoAmount(double x) { return shownAmount(x) == 0.0 ? QString() : formatAmount(x); }

std::vector<ErgoRow> ComputeErgoBook(Database& db, const ErgoBookRequest& rq) {
    // The project's documents up to the end of the period, each with its "05" lines, in one
    // query: the documents in the table's own order (by AA, as they lie on disk), each one's lines
    // through the lines' key (so in KinisiNbr order), and so the lines too visited in the order
    // they lie; through the date index they would be visited at random. The documents are put in
    // date order here. Only the documents shown read their number and counterparty: those carried
    // forward need their type alone. With period ends in ASCII (as every typed date is), the byte
    // order SQLite compares in is the order of the texts compared here; otherwise every document
    // is read and the texts decide.
    const bool asciiEnds = !rq.startDate.isNull() && !rq.endDate.isNull() && isAscii(rq.startDate) && isAscii(rq.endDate);
    const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const QString own = asciiEnds ? QStringLiteral("CASE WHEN p.ParDate >= ?2 THEN %1 END") : QStringLiteral("%1");
    const QString sql =
        QStringLiteral("SELECT p.AA, p.ParDate, p.ParCatType, k.KinisiNbr, k.LogCode, k.KathariAxia, k.AxiaFPA, k.EidosKinisis, "
                       "%1, %2, %3 FROM %4 p NOT INDEXED CROSS JOIN %5 k ON k.ParAA = p.AA "
                       "WHERE +p.CompYpokCode = ?1%6 AND k.LogCode >= '05' AND k.LogCode < '06'")
            .arg(own.arg(QStringLiteral("p.ParNbr")) + QStringLiteral(", ") + own.arg(QStringLiteral("p.ParNbrPart2")),
                 own.arg(QStringLiteral("p.CustAFM")), own.arg(QStringLiteral("p.Aitia")), par, kin,
                 asciiEnds ? QStringLiteral(" AND +p.ParDate <= ?3") : QString());
    QVariantList binds{rq.project};
    if (asciiEnds) binds << rq.startDate << rq.endDate;

    std::vector<ErgoDocument> docs;
    std::vector<ErgoTexts> texts;
    std::vector<ErgoDate> dates;
    QHash<QByteArray, quint32> dateIds;
    // Type signs, counterparty surnames and item descriptions: each looked up once per code.
    QHash<QByteArray, int> signOfType;
    QHash<QByteArray, QString> nameOfAfm;
    QHash<QByteArray, int> itemOfCode;
    QStringList itemTexts;
    const QString synSql = QStringLiteral("SELECT LastName FROM %1 WHERE Afm = ?").arg(db.qualified(Scope::Shared, QStringLiteral("Syn")));
    const QString parCatSql =
        QStringLiteral("SELECT Prosimo FROM %1 WHERE Code = ?").arg(db.qualified(Scope::Shared, QStringLiteral("ParCat")));
    const QString eidhSql = QStringLiteral("SELECT Descr FROM %1 WHERE Code = ?").arg(db.qualified(Scope::Company, QStringLiteral("Eidh")));
    QByteArray lastType;
    int lastSign = 1;
    const auto signOf = [&](QByteArrayView type) {
        // A document without a type matches no type: its sign is 1.
        if (type.isNull()) return 1;
        // Documents of a date mostly share their type: the type before is the usual hit.
        if (!lastType.isNull() && lastType == type) return lastSign;
        const QByteArray key = type.toByteArray();
        lastType = key;
        auto it = signOfType.constFind(key);
        if (it != signOfType.constEnd()) return lastSign = *it;
        int sign = 1;
        db.forEach(parCatSql, {QString::fromUtf8(type)}, [&](const Row& c) {
            if (c.utf8(0) == QByteArrayView("-")) sign = -1;
            return false;
        });
        signOfType.insert(key, sign);
        return lastSign = sign;
    };
    const auto nameOf = [&](QByteArrayView afm) {
        const QByteArray key = afm.toByteArray();
        auto it = nameOfAfm.constFind(key);
        if (it != nameOfAfm.constEnd()) return *it;
        QString name = QString::fromLatin1("");
        db.forEach(synSql, {QString::fromUtf8(afm)}, [&](const Row& s) {
            name = s.text(0);
            return false;
        });
        nameOfAfm.insert(key, name);
        return name;
    };
    const auto itemOf = [&](QByteArrayView code) {
        const QByteArray key = code.toByteArray();
        auto it = itemOfCode.constFind(key);
        if (it != itemOfCode.constEnd()) return *it;
        int place = -1;
        db.forEach(eidhSql, {QString::fromUtf8(code)}, [&](const Row& e) {
            place = int(itemTexts.size());
            itemTexts << e.text(0);
            return false;
        });
        itemOfCode.insert(key, place);
        return place;
    };
    const auto textOf = [](const Row& r, int i) {
        const QByteArrayView b = r.utf8(i);
        return b.isNull() ? QString::fromLatin1("") : QString::fromUtf8(b);
    };

    // Each document's lines come together and in KinisiNbr order, as the lines' key gives them,
    // and are added up as they come. Should the engine give them otherwise (a document's lines
    // apart, or out of order), they are read again in the key's order.
    const auto read = [&](const QString& text) {
        docs.clear();
        texts.clear();
        bool haveDoc = false, skipDoc = false, inOrder = true;
        qint64 lastAa = 0;
        quint32 lastDate = 0;
        int lastNbr = 0;
        db.forEach(text, binds, [&](const Row& r) {
            const qint64 aa = r.integer(0);
            const int nbr = int(r.integer(3));
            if (!haveDoc || aa != lastAa) {
                haveDoc = true;
                lastAa = aa;
                const QByteArrayView date = r.utf8(1);
                if (dates.empty() || dates[lastDate].bytes != date) {
                    const QByteArray key = date.toByteArray();
                    auto it = dateIds.constFind(key);
                    if (it == dateIds.constEnd()) {
                        ErgoDate d;
                        d.bytes = key;
                        const QString dateText = QString::fromUtf8(date);
                        d.before = dateText < rq.startDate;
                        d.after = !d.before && !(dateText <= rq.endDate);
                        d.shown = FlipDateOrder(dateText);
                        it = dateIds.insert(key, quint32(dates.size()));
                        dates.push_back(std::move(d));
                    }
                    lastDate = *it;
                }
                const ErgoDate& when = dates[lastDate];
                skipDoc = when.after;
                if (skipDoc) return true;
                ErgoDocument& d = docs.emplace_back();
                d.aa = aa;
                d.date = lastDate;
                d.sign = signOf(r.utf8(2));
                if (!when.before) {
                    d.shown = int(texts.size());
                    ErgoTexts& t = texts.emplace_back();
                    // "type number": the bytes joined, then read (empty when one is missing).
                    const QByteArrayView type = r.utf8(2), nbr1 = r.utf8(8), nbr2 = r.utf8(9);
                    if (type.isNull() || nbr1.isNull() || nbr2.isNull()) {
                        t.reference = QString::fromLatin1("");
                    } else {
                        QVarLengthArray<char, 64> joined;
                        joined.append(type.data(), type.size());
                        joined.append(' ');
                        joined.append(nbr1.data(), nbr1.size());
                        joined.append(nbr2.data(), nbr2.size());
                        t.reference = QString::fromUtf8(QByteArrayView(joined.data(), joined.size()));
                    }
                    // The reason of a document without tax number, else its counterparty's surname.
                    const QByteArrayView afm = r.utf8(10);
                    if (afm.isNull()) t.cust = QString::fromLatin1("");
                    else if (afm.isEmpty()) t.cust = textOf(r, 11);
                    else t.cust = nameOf(afm);
                }
            } else if (skipDoc) {
                return true;
            } else if (nbr <= lastNbr) {
                inOrder = false;
                return false;
            }
            lastNbr = nbr;
            ErgoDocument& d = docs.back();
            const double net = r.number(5) * d.sign;
            if (zeroRateCode(r.utf8(4))) d.b += net;
            else d.a += net;
            d.v += r.number(6) * d.sign;
            if (d.shown >= 0) {
                const QByteArrayView item = r.utf8(7);
                if (!item.isEmpty()) {
                    const int place = itemOf(item);
                    if (place >= 0) texts[size_t(d.shown)].items << itemTexts[place];
                }
            }
            return true;
        });
        return inOrder;
    };
    bool together = read(sql);
    // Date order (the stored texts' bytes), then AA; a document met twice has its lines apart.
    std::vector<quint32> rankOfDate;
    std::vector<quint32> order;
    const auto sortDocuments = [&] {
        rankOfDate.assign(dates.size(), 0);
        std::vector<quint32> byText(dates.size());
        for (size_t i = 0; i < byText.size(); ++i) byText[i] = quint32(i);
        std::sort(byText.begin(), byText.end(), [&](quint32 x, quint32 y) { return dates[x].bytes < dates[y].bytes; });
        for (size_t k = 0; k < byText.size(); ++k) rankOfDate[byText[k]] = quint32(k);
        order.resize(docs.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = quint32(i);
        std::sort(order.begin(), order.end(), [&](quint32 x, quint32 y) {
            const quint32 rx = rankOfDate[docs[x].date], ry = rankOfDate[docs[y].date];
            return rx != ry ? rx < ry : docs[x].aa < docs[y].aa;
        });
        for (size_t k = 1; k < order.size(); ++k)
            if (docs[order[k - 1]].aa == docs[order[k]].aa) return false;
        return true;
    };
    if (together) together = sortDocuments();
    if (!together) {
        read(sql + QStringLiteral(" ORDER BY p.AA, k.KinisiNbr"));
        sortDocuments();
    }
    if (docs.empty()) return {};

    std::vector<ErgoRow> rows;
    double cfA = 0, cfV = 0, cfB = 0, cfTotal = 0, running = 0;
    int counter = 0;
    for (const quint32 i : order) {
        const ErgoDocument& d = docs[i];
        if (d.shown < 0) {
            cfA += d.a;
            cfV += d.v;
            cfB += d.b;
            cfTotal += d.a + d.v + d.b;
            running += d.a + d.b + d.v;
        } else {
            running += d.a + d.b + d.v;
            ErgoRow row;
            row.number = ++counter;
            row.col1 = entryNumber(counter);
            row.col2 = dates[d.date].shown;
            const ErgoTexts& t = texts[size_t(d.shown)];
            row.col3 = t.reference;
            row.col4 = t.cust;
            row.col5 = ergoAmount(d.a);
            row.col6 = ergoAmount(d.v);
            row.col7 = ergoAmount(d.b);
            row.col8 = ergoAmount(running);
            if (!t.items.isEmpty()) row.col9 = QLatin1Char('(') + t.items.join(QStringLiteral(", ")) + QLatin1Char(')');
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
