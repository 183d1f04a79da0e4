#include "books/ErgoBook.h"

#include <QVarLengthArray>
#include <algorithm>

#include "books/BookGrid.h"
#include "books/TextPrintout.h"
#include "core/BatchedLookup.h"
#include "core/Common.h"
#include "core/DateRanking.h"
#include "core/DocumentDates.h"
#include "core/DocumentTypeFacts.h"
#include "core/PeriodReader.h"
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
    int lines = 0;     // its "05" lines added
    qint64 lastNbr = 0;  // the number of the last one
};

// The texts of a shown document: its counterparty named from its tax number once all are read.
struct ErgoTexts {
    QString reference, cust;
    QStringList items;
    quint32 afm = OpenTable<QByteArrayView, BytesHash>::kAbsent;  // the number of its tax number
};

// A distinct stored date: where it falls against the period, and its text as shown.
struct ErgoDate {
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

// The project's documents up to the end of the period, in the table's own order (by AA, as they
// lie on disk), then their "05" lines; the documents are put in date order afterwards. With
// period ends in ASCII (as every typed date is), the byte order SQLite compares in is the order
// of the texts compared here, and the documents after the period are left out by SQLite;
// otherwise every document of the project is read and the texts decide.
PeriodChoice ergoChoice(const ErgoBookRequest& rq) {
    PeriodChoice c;
    if (!rq.startDate.isNull() && !rq.endDate.isNull() && isAscii(rq.startDate) && isAscii(rq.endDate)) c.to = rq.endDate;
    c.branch = rq.project;
    return c;
}

const QString kErgoDocumentColumns = QStringLiteral("p.ParCatType, p.ParNbr, p.ParNbrPart2, p.CustAFM, p.Aitia");
enum ErgoDocumentColumn { cType = 2, cNbr1, cNbr2, cAfm, cReason };
const QString kErgoLineColumns = QStringLiteral("k.LogCode, k.KathariAxia, k.AxiaFPA, k.EidosKinisis");
enum ErgoLineColumn { cAccount = 2, cNet, cVat, cItem };

// Type signs and item descriptions: the types read at once, each item looked up once per code;
// the counterparties' surnames read together once the documents shown are known.
class ErgoLookups {
public:
    explicit ErgoLookups(Database& db)
        : m_db(db),
          m_eidhSql(QStringLiteral("SELECT Descr FROM %1 WHERE Code = ?").arg(db.qualified(Scope::Company, QStringLiteral("Eidh")))),
          m_types(db) {}

    // -1 for a type whose documents lower the costs ("-"), else 1.
    int signOf(QByteArrayView type) {
        // A document without a type matches no type: its sign is 1.
        if (type.isNull()) return 1;
        return m_types.of(type).sign;
    }
    // The place of the item's description, or -1 when the code is not on file.
    int itemOf(QByteArrayView code) {
        const auto [n, fresh] = m_itemCodes.insert(code);
        if (fresh) {
            int place = -1;
            m_db.forEach(m_eidhSql, {QString::fromUtf8(code)}, [&](const Row& e) {
                place = int(m_itemTexts.size());
                m_itemTexts << e.text(0);
                return false;
            });
            m_itemOfCode.push_back(place);
        }
        return m_itemOfCode[n];
    }
    const QString& itemText(int place) const { return m_itemTexts[place]; }

private:
    Database& m_db;
    const QString m_eidhSql;
    const DocumentTypeTable m_types;
    InternedBytes m_itemCodes;
    std::vector<int> m_itemOfCode;  // by code number
    QStringList m_itemTexts;
};

// A "05" line kept to be added in key order.
struct ErgoLine {
    quint32 doc = 0;
    qint64 nbr = 0;
    double net = 0, vat = 0;
    bool zeroRate = false;
    int item = -1;
};

// The project's documents as read: each with its costs added up from its lines, the texts of
// those shown, and the distinct dates; then the order by date of those with lines.
class ErgoReader {
public:
    ErgoReader(Database& db, const ErgoBookRequest& rq) : m_db(db), m_rq(rq), m_lookups(db), m_period(db, ergoChoice(rq)) {}

    void read() {
        readDocuments();
        // Each document's lines are added in number order: where a document's came otherwise
        // (lines saved again one by one), they are read again, kept and sorted.
        if (!readLines(false)) {
            for (ErgoDocument& d : docs) d = ErgoDocument{d.aa, d.date, d.sign, d.shown};
            for (ErgoTexts& t : texts) t.items.clear();
            readLines(true);
        }
        nameDocuments();
        sortDocuments();
    }

    // The damaged documents and lines left out, in one message (empty: none).
    QString damage() { return m_period.damage().message(m_db); }

    std::vector<ErgoDocument> docs;  // by key, as the reader took them
    std::vector<ErgoTexts> texts;
    std::vector<ErgoDate> dates;
    std::vector<quint32> order;  // of the docs with lines, by date

private:
    // The place of a stored date among those read, the one before being the usual hit.
    quint32 dateOf(QByteArrayView date) {
        const quint32 n = m_dates.numberOf(date);
        if (n == dates.size()) {
            ErgoDate d;
            const QString dateText = QString::fromUtf8(date);
            d.before = dateText < m_rq.startDate;
            d.after = !d.before && !(dateText <= m_rq.endDate);
            d.shown = FlipDateOrder(dateText);
            dates.push_back(std::move(d));
        }
        return n;
    }

    // The documents up to the period's end, with the texts of those dated within it (shown when
    // they have cost lines).
    void readDocuments() {
        m_period.readDocuments(kErgoDocumentColumns, [&](const Row& r) {
            const quint32 date = dateOf(r.utf8(1));
            const ErgoDate& when = dates[date];
            if (when.after) return false;
            ErgoDocument& d = docs.emplace_back();
            d.aa = r.integer(0);
            d.date = date;
            d.sign = m_lookups.signOf(r.utf8(cType));
            if (!when.before) {
                d.shown = int(texts.size());
                texts.push_back(textsOf(r));
            }
            return true;
        });
    }

    // The documents' "05" lines, added up as they come (keep false: false when a document's
    // came out of number order) or kept, sorted and added.
    bool readLines(bool keep) {
        std::vector<ErgoLine> kept;
        bool inOrder = true;
        m_period.readLines(
            kErgoLineColumns,
            [&](const Row& r, size_t doc) {
                ErgoDocument& d = docs[doc];
                ErgoLine l{quint32(doc), r.integer(1), r.number(cNet), r.number(cVat), zeroRateCode(r.utf8(cAccount)), -1};
                if (d.shown >= 0) {
                    const QByteArrayView item = r.utf8(cItem);
                    if (!item.isEmpty()) l.item = m_lookups.itemOf(item);
                }
                if (keep) {
                    kept.push_back(l);
                    return true;
                }
                if (d.lines > 0 && l.nbr <= d.lastNbr) {
                    inOrder = false;
                    return false;
                }
                addLine(l);
                return true;
            },
            QStringLiteral("k.LogCode >= '05' AND k.LogCode < '06'"), {cNet, cVat});
        std::sort(kept.begin(), kept.end(), [](const ErgoLine& x, const ErgoLine& y) { return x.doc != y.doc ? x.doc < y.doc : x.nbr < y.nbr; });
        for (const ErgoLine& l : kept) addLine(l);
        return inOrder;
    }

    // A "05" line into its document's costs; its item's description among a shown one's texts.
    void addLine(const ErgoLine& l) {
        ErgoDocument& d = docs[l.doc];
        ++d.lines;
        d.lastNbr = l.nbr;
        const double net = l.net * d.sign;
        if (l.zeroRate) d.b += net;
        else d.a += net;
        d.v += l.vat * d.sign;
        if (l.item >= 0) texts[size_t(d.shown)].items << m_lookups.itemText(l.item);
    }

    ErgoTexts textsOf(const Row& r) {
        ErgoTexts t;
        t.reference = referenceOf(r.utf8(cType), r.utf8(cNbr1), r.utf8(cNbr2));
        // The reason of a document without tax number, else its counterparty's surname.
        const QByteArrayView afm = r.utf8(cAfm);
        if (afm.isNull()) {
            t.cust = QString::fromLatin1("");
        } else if (afm.isEmpty()) {
            const QByteArrayView reason = r.utf8(cReason);
            t.cust = reason.isNull() ? QString::fromLatin1("") : QString::fromUtf8(reason);
        } else {
            t.afm = m_afms.insert(afm).first;
        }
        return t;
    }

    // The surnames of the tax numbers, read together ("" for those not on file).
    void nameDocuments() {
        std::vector<QString> names(m_afms.size(), QString::fromLatin1(""));
        forEachByCodes(m_db, QStringLiteral("SELECT Afm, LastName FROM %1 WHERE Afm IN (%2)").arg(m_db.qualified(Scope::Shared, QStringLiteral("Syn")), QStringLiteral("%1")),
                       m_afms, [&](const Row& s) {
                           const quint32 n = m_afms.find(s.utf8(0));
                           if (n != OpenTable<QByteArrayView, BytesHash>::kAbsent) names[n] = s.text(1);
                           return true;
                       });
        for (ErgoTexts& t : texts)
            if (t.afm != OpenTable<QByteArrayView, BytesHash>::kAbsent) t.cust = names[t.afm];
    }

    // "type number": the bytes joined, then read (empty when one is missing).
    static QString referenceOf(QByteArrayView type, QByteArrayView nbr1, QByteArrayView nbr2) {
        if (type.isNull() || nbr1.isNull() || nbr2.isNull()) return QString::fromLatin1("");
        QVarLengthArray<char, 64> joined;
        joined.append(type.data(), type.size());
        joined.append(' ');
        joined.append(nbr1.data(), nbr1.size());
        joined.append(nbr2.data(), nbr2.size());
        return QString::fromUtf8(QByteArrayView(joined.data(), joined.size()));
    }

    // The documents with lines in date order (the stored texts' bytes), then AA.
    void sortDocuments() {
        const std::vector<quint32> byDate = m_dates.inDateOrder(docs.size(), [&](size_t i) { return docs[i].date; });
        order.clear();
        for (const quint32 i : byDate)
            if (docs[i].lines > 0) order.push_back(i);
    }

    Database& m_db;
    const ErgoBookRequest& m_rq;
    ErgoLookups m_lookups;
    PeriodReader m_period;
    DateRanking m_dates;  // the distinct dates read, numbered as met
    InternedBytes m_afms;  // the shown documents' tax numbers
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

bool ergoPeriodReversed(const ErgoBookRequest& rq) {
    return !rq.startDate.isEmpty() && !rq.endDate.isEmpty() && rq.startDate > rq.endDate;
}

QString ergoPeriodReversedMessage() {
    return QStringLiteral("Η ημερομηνία «Από» είναι μεταγενέστερη της ημερομηνίας «Έως». Διορθώστε την περίοδο.");
}

std::vector<ErgoRow> ComputeErgoBook(Database& db, const ErgoBookRequest& rq, QString* damage) {
    if (ergoPeriodReversed(rq)) return {};
    ErgoReader reader(db, rq);
    reader.read();
    if (damage) *damage = reader.damage();
    if (reader.order.empty()) return {};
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
    const DocumentDates dates = documentDates(db, xrisiCode, project);
    ErgoRange range;
    range.first = dates.first;
    range.last = dates.last;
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
    r.zeroSumsEmpty = true;  // a total of 0 prints nothing, as the rows' amounts do
    r.orientation = QPageLayout::Portrait;
    for (const ErgoRow& row : rows) {
        QStringList cells = row.cells();
        cells << (row.col9.isEmpty() ? row.col4 : row.col4 + QLatin1Char(' ') + row.col9);
        r.rows << cells;
    }
    return r;
}

}  // namespace vlt::books
