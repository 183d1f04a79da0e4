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

namespace {

// The project's documents up to the end of the period, each with its "05" lines, in one query:
// the documents in the table's own order (by AA, as they lie on disk), each one's lines through
// the lines' key (so in KinisiNbr order), and so the lines too visited in the order they lie;
// through the date index they would be visited at random. The documents are put in date order
// afterwards. Only the documents shown read their number and counterparty: those carried
// forward need their type alone. With period ends in ASCII (as every typed date is), the byte
// order SQLite compares in is the order of the texts compared here; otherwise every document is
// read and the texts decide.
struct ErgoQuery {
    QString sql;
    QVariantList binds;
};

ErgoQuery ergoQuery(Database& db, const ErgoBookRequest& rq) {
    const bool asciiEnds = !rq.startDate.isNull() && !rq.endDate.isNull() && isAscii(rq.startDate) && isAscii(rq.endDate);
    const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const QString own = asciiEnds ? QStringLiteral("CASE WHEN p.ParDate >= ?2 THEN %1 END") : QStringLiteral("%1");
    ErgoQuery q;
    q.sql = QStringLiteral("SELECT p.AA, p.ParDate, p.ParCatType, k.KinisiNbr, k.LogCode, k.KathariAxia, k.AxiaFPA, k.EidosKinisis, "
                           "%1, %2, %3 FROM %4 p NOT INDEXED CROSS JOIN %5 k ON k.ParAA = p.AA "
                           "WHERE +p.CompYpokCode = ?1%6 AND k.LogCode >= '05' AND k.LogCode < '06'")
                .arg(own.arg(QStringLiteral("p.ParNbr")) + QStringLiteral(", ") + own.arg(QStringLiteral("p.ParNbrPart2")),
                     own.arg(QStringLiteral("p.CustAFM")), own.arg(QStringLiteral("p.Aitia")), par, kin,
                     asciiEnds ? QStringLiteral(" AND +p.ParDate <= ?3") : QString());
    q.binds = {rq.project};
    if (asciiEnds) q.binds << rq.startDate << rq.endDate;
    return q;
}

// The columns of the query's rows.
enum ErgoColumn { cAa, cDate, cType, cNbr, cAccount, cNet, cVat, cItem, cNbr1, cNbr2, cAfm, cReason };

// Type signs, counterparty surnames and item descriptions: each looked up once per code.
class ErgoLookups {
public:
    explicit ErgoLookups(Database& db)
        : m_db(db),
          m_synSql(QStringLiteral("SELECT LastName FROM %1 WHERE Afm = ?").arg(db.qualified(Scope::Shared, QStringLiteral("Syn")))),
          m_parCatSql(QStringLiteral("SELECT Prosimo FROM %1 WHERE Code = ?").arg(db.qualified(Scope::Shared, QStringLiteral("ParCat")))),
          m_eidhSql(QStringLiteral("SELECT Descr FROM %1 WHERE Code = ?").arg(db.qualified(Scope::Company, QStringLiteral("Eidh")))) {}

    // -1 for a type whose documents lower the costs ("-"), else 1.
    int signOf(QByteArrayView type) {
        // A document without a type matches no type: its sign is 1.
        if (type.isNull()) return 1;
        // Documents of a date mostly share their type: the type before is the usual hit.
        if (!m_lastType.isNull() && m_lastType == type) return m_lastSign;
        const QByteArray key = type.toByteArray();
        m_lastType = key;
        auto it = m_signOfType.constFind(key);
        if (it != m_signOfType.constEnd()) return m_lastSign = *it;
        int sign = 1;
        m_db.forEach(m_parCatSql, {QString::fromUtf8(type)}, [&](const Row& c) {
            if (c.utf8(0) == QByteArrayView("-")) sign = -1;
            return false;
        });
        m_signOfType.insert(key, sign);
        return m_lastSign = sign;
    }
    // The counterparty's surname ("" when not on file).
    QString nameOf(QByteArrayView afm) {
        const QByteArray key = afm.toByteArray();
        auto it = m_nameOfAfm.constFind(key);
        if (it != m_nameOfAfm.constEnd()) return *it;
        QString name = QString::fromLatin1("");
        m_db.forEach(m_synSql, {QString::fromUtf8(afm)}, [&](const Row& s) {
            name = s.text(0);
            return false;
        });
        m_nameOfAfm.insert(key, name);
        return name;
    }
    // The item's description, or null when the code is not on file.
    const QString* itemOf(QByteArrayView code) {
        const QByteArray key = code.toByteArray();
        auto it = m_itemOfCode.constFind(key);
        if (it == m_itemOfCode.constEnd()) {
            int place = -1;
            m_db.forEach(m_eidhSql, {QString::fromUtf8(code)}, [&](const Row& e) {
                place = int(m_itemTexts.size());
                m_itemTexts << e.text(0);
                return false;
            });
            it = m_itemOfCode.insert(key, place);
        }
        return *it < 0 ? nullptr : &m_itemTexts[*it];
    }

private:
    Database& m_db;
    const QString m_synSql, m_parCatSql, m_eidhSql;
    QHash<QByteArray, int> m_signOfType;
    QHash<QByteArray, QString> m_nameOfAfm;
    QHash<QByteArray, int> m_itemOfCode;
    QStringList m_itemTexts;
    QByteArray m_lastType;
    int m_lastSign = 1;
};

// The project's documents as read: each with its costs added up from its lines, the texts of
// those shown, and the distinct dates; then their order by date.
class ErgoReader {
public:
    ErgoReader(Database& db, const ErgoBookRequest& rq) : m_db(db), m_rq(rq), m_lookups(db) {}

    // Reads the documents again from nothing. Each document's lines come together and in
    // KinisiNbr order, as the lines' key gives them, and are added up as they come: false when the
    // engine gave them otherwise (a document's lines apart, or out of order).
    bool read(const QString& sql, const QVariantList& binds) {
        docs.clear();
        texts.clear();
        bool haveDoc = false, skipDoc = false, inOrder = true;
        qint64 lastAa = 0;
        int lastNbr = 0;
        m_lastDate = 0;
        m_db.forEach(sql, binds, [&](const Row& r) {
            const qint64 aa = r.integer(cAa);
            const int nbr = int(r.integer(cNbr));
            if (!haveDoc || aa != lastAa) {
                haveDoc = true;
                lastAa = aa;
                skipDoc = !beginDocument(r, aa);
                if (skipDoc) return true;
            } else if (skipDoc) {
                return true;
            } else if (nbr <= lastNbr) {
                inOrder = false;
                return false;
            }
            lastNbr = nbr;
            addLine(r);
            return true;
        });
        return inOrder;
    }

    // The documents in date order (the stored texts' bytes), then AA; false when a document was
    // met twice (its lines apart).
    bool sortDocuments() {
        std::vector<quint32> rankOfDate(dates.size(), 0);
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
    }

    std::vector<ErgoDocument> docs;
    std::vector<ErgoTexts> texts;
    std::vector<ErgoDate> dates;
    std::vector<quint32> order;  // of docs, by date

private:
    // The place of a stored date among those read, the one before being the usual hit.
    quint32 dateOf(QByteArrayView date) {
        if (!dates.empty() && dates[m_lastDate].bytes == date) return m_lastDate;
        const QByteArray key = date.toByteArray();
        auto it = m_dateIds.constFind(key);
        if (it == m_dateIds.constEnd()) {
            ErgoDate d;
            d.bytes = key;
            const QString dateText = QString::fromUtf8(date);
            d.before = dateText < m_rq.startDate;
            d.after = !d.before && !(dateText <= m_rq.endDate);
            d.shown = FlipDateOrder(dateText);
            it = m_dateIds.insert(key, quint32(dates.size()));
            dates.push_back(std::move(d));
        }
        return m_lastDate = *it;
    }

    // A document met on its first line: kept, with its texts when dated within the period; false
    // for one dated after the period.
    bool beginDocument(const Row& r, qint64 aa) {
        const quint32 date = dateOf(r.utf8(cDate));
        const ErgoDate& when = dates[date];
        if (when.after) return false;
        ErgoDocument& d = docs.emplace_back();
        d.aa = aa;
        d.date = date;
        d.sign = m_lookups.signOf(r.utf8(cType));
        if (!when.before) {
            d.shown = int(texts.size());
            texts.push_back(textsOf(r));
        }
        return true;
    }

    ErgoTexts textsOf(const Row& r) {
        ErgoTexts t;
        // "type number": the bytes joined, then read (empty when one is missing).
        const QByteArrayView type = r.utf8(cType), nbr1 = r.utf8(cNbr1), nbr2 = r.utf8(cNbr2);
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
        const QByteArrayView afm = r.utf8(cAfm);
        if (afm.isNull()) {
            t.cust = QString::fromLatin1("");
        } else if (afm.isEmpty()) {
            const QByteArrayView reason = r.utf8(cReason);
            t.cust = reason.isNull() ? QString::fromLatin1("") : QString::fromUtf8(reason);
        } else {
            t.cust = m_lookups.nameOf(afm);
        }
        return t;
    }

    // A "05" line into its document's costs; its item's description among a shown one's texts.
    void addLine(const Row& r) {
        ErgoDocument& d = docs.back();
        const double net = r.number(cNet) * d.sign;
        if (zeroRateCode(r.utf8(cAccount))) d.b += net;
        else d.a += net;
        d.v += r.number(cVat) * d.sign;
        if (d.shown < 0) return;
        const QByteArrayView item = r.utf8(cItem);
        if (item.isEmpty()) return;
        if (const QString* text = m_lookups.itemOf(item)) texts[size_t(d.shown)].items << *text;
    }

    Database& m_db;
    const ErgoBookRequest& m_rq;
    ErgoLookups m_lookups;
    QHash<QByteArray, quint32> m_dateIds;
    quint32 m_lastDate = 0;
};

// The book's rows from the documents in date order: those before the period into the carried-
// forward row, printed first when its total is not 0; the others numbered, with the running cost.
std::vector<ErgoRow> ergoRows(const ErgoReader& in) {
    std::vector<ErgoRow> rows;
    double cfA = 0, cfV = 0, cfB = 0, cfTotal = 0, running = 0;
    int counter = 0;
    for (const quint32 i : in.order) {
        const ErgoDocument& d = in.docs[i];
        if (d.shown < 0) {
            cfA += d.a;
            cfV += d.v;
            cfB += d.b;
            cfTotal += d.a + d.v + d.b;
            running += d.a + d.b + d.v;
            continue;
        }
        running += d.a + d.b + d.v;
        ErgoRow row;
        row.number = ++counter;
        row.col1 = entryNumber(counter);
        row.col2 = in.dates[d.date].shown;
        const ErgoTexts& t = in.texts[size_t(d.shown)];
        row.col3 = t.reference;
        row.col4 = t.cust;
        row.col5 = ergoAmount(d.a);
        row.col6 = ergoAmount(d.v);
        row.col7 = ergoAmount(d.b);
        row.col8 = ergoAmount(running);
        if (!t.items.isEmpty()) row.col9 = QLatin1Char('(') + t.items.join(QStringLiteral(", ")) + QLatin1Char(')');
        rows.push_back(std::move(row));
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

}  // namespace

std::vector<ErgoRow> ComputeErgoBook(Database& db, const ErgoBookRequest& rq) {
    const ErgoQuery q = ergoQuery(db, rq);
    ErgoReader reader(db, rq);
    // Should the engine give a document's lines apart or out of order, they are read again in the
    // key's order.
    if (!reader.read(q.sql, q.binds) || !reader.sortDocuments()) {
        reader.read(q.sql + QStringLiteral(" ORDER BY p.AA, k.KinisiNbr"), q.binds);
        reader.sortDocuments();
    }
    if (reader.docs.empty()) return {};
    return ergoRows(reader);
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
