#include "statements/Statements.h"

#include <QHash>
#include <QMap>
#include <QPair>
#include <QSet>
#include <algorithm>
#include <numeric>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/DateRanking.h"
#include "core/DocumentDates.h"
#include "core/DocumentTypeFacts.h"
#include "core/KeyOrderedLines.h"
#include "core/OpenTable.h"
#include "core/PeriodReader.h"
#include "core/ReaderColumns.h"
#include "core/PrintBuffer.h"
#include "core/Session.h"
#include "platform/Table.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"

namespace vlt::statements {

namespace {

constexpr int kCellWidth = 255;  // the buffers' column width

QString tbl(Database& db, Scope scope, const char* name) { return db.qualified(scope, QString::fromLatin1(name)); }

// The period's documents (of the branch when one is chosen, and of the filter) and their lines,
// read through the period reader in key order and walked in the document selection's order:
// date as stored, then AA, each document's lines by number. A document's sign is -1 when its
// type has Prosimo "-", else +1 (also for a missing type).
struct StatementRun {
    quint32 firstLine = 0, lineCount = 0;
};

template <class Doc, class Line>
struct DatedPeriod {
    std::vector<Doc> docs;  // in key order
    std::vector<int> signs;
    std::vector<StatementRun> runs;
    std::vector<Line> lines;     // by document, each one's by number
    std::vector<quint32> order;  // the documents in date order

    // f(document index, sign, line) for every line, in the selection's order.
    template <class F>
    void forEachLine(F&& f) const {
        for (const quint32 d : order)
            for (quint32 i = runs[d].firstLine; i < runs[d].firstLine + runs[d].lineCount; ++i) f(d, signs[d], lines[i]);
    }
};

// parseDoc over the reader's document rows of docColumns (which name p.ParCatType), parseLine
// over its line rows of lineColumns (no lines read when it names none), the places amounts names
// tested as amounts. The damaged rows left out are named in period.damage.
template <class Doc, class Line, class ParseDoc, class ParseLine>
DatedPeriod<Doc, Line> readDatedPeriod(Database& db, const Period& period, const DocumentFilter& filter,
                                       const ReaderColumns& docColumns, ParseDoc&& parseDoc,
                                       const ReaderColumns& lineColumns, ParseLine&& parseLine, LineAmounts amounts = {}) {
    DatedPeriod<Doc, Line> p;
    // A null date is compared as the empty text (as a null text is bound), not as an open end.
    const auto bound = [](const QString& d) { return d.isNull() ? QStringLiteral("") : d; };
    PeriodReader reader(db, PeriodChoice{bound(period.start), bound(period.end), std::nullopt,
                                         period.branch != -1 ? std::optional<qint64>(period.branch) : std::nullopt});
    DateRanking dates;
    std::vector<quint32> dateOf, typeOf;
    InternedBytes types;
    const int type = docColumns("p.ParCatType");
    reader.readDocuments(
        docColumns.sql(),
        [&](const Row& r) {
            dateOf.push_back(dates.numberOf(r.utf8(ReaderColumns::kDateOrNumber)));
            typeOf.push_back(r.utf8(type).isNull() ? ~quint32(0) : types.insert(r.utf8(type)).first);
            p.docs.push_back(parseDoc(r));
            return true;
        },
        filter);
    const std::vector<DocumentTypeFacts> facts = documentTypeFacts(db, types);
    p.signs.reserve(typeOf.size());
    for (const quint32 t : typeOf) p.signs.push_back(t == ~quint32(0) ? 1 : facts[t].sign);
    p.runs.resize(p.docs.size());
    if (!lineColumns.sql().isEmpty() && !p.docs.empty()) {
        std::vector<qint64> nbrs;
        KeyOrderedLines keyOrder;
        reader.readLines(lineColumns.sql(), [&](const Row& r, size_t doc) {
            const qint64 nbr = r.integer(ReaderColumns::kDateOrNumber);
            keyOrder.take(p.runs, doc, nbr, p.lines.size(), p.lines.capacity());
            nbrs.push_back(nbr);
            p.lines.push_back(parseLine(r));
        }, {}, amounts);
        keyOrder.putInOrder(p.runs, p.lines, [&](quint32 i) { return nbrs[i]; });
    }
    if (period.damage && period.damage->isEmpty()) *period.damage = reader.damage().message(db);
    p.order = dates.inDateOrder(p.docs.size(), [&](size_t i) { return dateOf[i]; });
    return p;
}

// A document of which nothing but its sign and its lines' place is kept.
struct NoDocumentColumns {};
const ReaderColumns kTypeOnly{"p.ParCatType"};

// A line of the activity-code statements: its code (in the statement's codes) and net.
struct KadLine {
    quint32 code;
    double net;
};
const ReaderColumns kKadLineColumns{"k.MSKKCode", "k.KathariAxia"};
const LineAmounts kKadAmounts{kKadLineColumns("k.KathariAxia")};
KadLine kadLine(const Row& r, InternedBytes& codes) {
    static const int code = kKadLineColumns("k.MSKKCode"), net = kKadLineColumns("k.KathariAxia");
    return KadLine{codes.insert(r.utf8(code)).first, r.number(net)};
}

// A key for a hash of UTF-8 texts that copies nothing (valid while the row is).
QByteArray keyOf(QByteArrayView text) { return QByteArray::fromRawData(text.data(), text.size()); }

// The amount as the text of a number with two decimals, without grouping ("5,00").
QString number2(double x) { return greek::formatFixed(x, 2, false); }

struct Item {
    QString descr;
    int type = 0;
};

// Purchases and sales of items or cost centres: one row per code, in the order the buffer's
// index gives.
struct Moved {
    QString descr;
    double costs = 0;
    double sales = 0;
};

QList<QStringList> itemResults(TdmTables& dm, const Period& period, bool costCentres) {
    Database& db = dm.db();
    QHash<QByteArray, Item> items;  // by the code's UTF-8
    db.forEach(QStringLiteral("SELECT Code, Descr, EidosType FROM %1").arg(tbl(db, Scope::Company, "Eidh")), {},
               [&](const Row& r) {
                   items.insert(r.utf8(0).toByteArray(), Item{r.text(1), int(r.integer(2))});
                   return true;
               });
    QList<QString> codes;
    QList<Moved> rows;
    const char costGroup = costCentres ? '6' : '2';
    struct ItemLine {
        quint32 code;  // in lineCodes; ~0 for none
        char kind;     // the account code's first character
        int taxisType;
        double net;
    };
    InternedBytes lineCodes;
    const ReaderColumns cols{"k.EidosKinisis", "k.LogCode", "k.TaxisType", "k.KathariAxia"};
    const int eidos = cols("k.EidosKinisis"), logCodeAt = cols("k.LogCode"), taxisType = cols("k.TaxisType"),
              net = cols("k.KathariAxia");
    const auto lines = readDatedPeriod<NoDocumentColumns, ItemLine>(
        db, period, {}, kTypeOnly, [](const Row&) { return NoDocumentColumns{}; }, cols, [&](const Row& r) {
            const bool none = r.utf8(eidos).isEmpty();
            QByteArrayView code = r.utf8(eidos);
            if (!costCentres) {  // the item code: cut before "@@@", then before "###"
                const qsizetype at = code.indexOf(QByteArrayView("@@@"));
                if (at >= 0) code = code.first(at);
                const qsizetype hash = code.indexOf(QByteArrayView("###"));
                if (hash >= 0) code = code.first(hash);
            }
            const QByteArrayView logCode = r.utf8(logCodeAt);
            return ItemLine{none ? ~quint32(0) : lineCodes.insert(code).first, logCode.isEmpty() ? char(0) : logCode[0],
                            int(r.integer(taxisType)), r.number(net)};
        },
        LineAmounts{net});
    // Each code's row, found when the code first comes: -1 not an item of the statement.
    constexpr int kNotFound = -2;
    std::vector<int> rowOfCode(lineCodes.size(), kNotFound);
    lines.forEachLine([&](quint32, int sign, const ItemLine& l) {
        if (l.code == ~quint32(0)) return;
        int& row = rowOfCode[l.code];
        if (row == kNotFound) {
            const QByteArrayView code = lineCodes.text(l.code);
            const auto item = items.constFind(keyOf(code));
            if (item == items.cend() || (item->type == 1) != costCentres) {
                row = -1;
            } else {
                row = int(rows.size());
                codes << QString::fromUtf8(code);
                rows << Moved{item->descr};
            }
        }
        if (row < 0) return;
        Moved& m = rows[row];
        const double amount = sign * l.net;
        if (l.kind == costGroup || (l.kind == '0' && l.taxisType == 2)) m.costs += amount;
        else if (l.kind == '7' || (l.kind == '0' && l.taxisType == 1)) m.sales += amount;
    });
    QList<QStringList> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Moved& m = rows[i];
        out << QStringList{codes[i], m.descr, printedAmount(m.costs), printedAmount(m.sales),
                           printedAmount(m.sales - m.costs)};
    }
    return fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QStringLiteral("Col1Idx"), 5);
}

// Intra-community documents: ParType 1 (deliveries) or 2 (acquisitions) with an EU counterparty.
QList<QStringList> intraCommunity(TdmTables& dm, const Period& period, int parType) {
    Database& db = dm.db();
    struct Party {
        QString name, country, code;
        int countryType = 0;
    };
    QHash<QString, Party> parties;
    db.forEach(QStringLiteral("SELECT Afm, LastName, Name, Country, CountryCode, CountryType FROM %1")
                   .arg(tbl(db, Scope::Shared, "Syn")),
               {}, [&](const Row& r) {
                   parties.insert(r.text(0), Party{r.text(1) + QLatin1Char(' ') + r.text(2), r.text(3), r.text(4),
                                                   int(r.integer(5))});
                   return true;
               });
    QHash<QString, double> sums;
    QStringList order;
    Period all = period;
    all.branch = -1;
    forEachDocument(db, all, false, [&](const SelectedDocument& d) {
        if (d.ParType != parType || d.CustAFM.isEmpty()) return;
        const auto p = parties.constFind(d.CustAFM);
        if (p == parties.cend() || p->countryType != 1) return;
        auto it = sums.find(d.CustAFM);
        if (it == sums.end()) {
            it = sums.insert(d.CustAFM, 0);
            order << d.CustAFM;
        }
        *it += d.KathariAxia * d.sign;
    });
    QList<QStringList> out;
    for (const QString& afm : order) {
        const Party& p = parties[afm];
        out << QStringList{afm, p.name, p.country, p.code, printedAmount(sums[afm])};
    }
    return fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QStringLiteral("Col1Idx"), 5);
}

struct Category {
    QString descr;
    double synt = 0;
};

QHash<QString, Category> loadCategories(Database& db) {
    QHash<QString, Category> out;
    db.forEach(QStringLiteral("SELECT Code, Descr, Synt FROM %1").arg(tbl(db, Scope::Shared, "Anamorfosi")), {},
               [&](const Row& r) {
                   if (!out.contains(r.text(0))) out.insert(r.text(0), Category{r.text(1), r.number(2)});
                   return true;
               });
    return out;
}

}  // namespace

QString SelectedDocument::reference() const { return ParCatType + QStringLiteral(" - ") + ParNbr + ParNbrPart2; }

void forEachDocument(Database& db, const Period& period, bool withLines,
                     const std::function<void(const SelectedDocument&)>& visit, bool withCoefficient) {
    static const ReaderColumns docCols{"p.ParCatType", "p.ParType", "p.ParNbr", "p.ParNbrPart2",
                                       "p.CustAFM",    "p.Aitia",   "p.KathariAxia"};
    static const ReaderColumns lineCols{"k.EidosKinisis", "k.LogCode", "k.TaxisType", "k.KathariAxia",
                                        "k.AxiaFPA",      "k.EkpFPA",  "k.MSKKCode",   "k.MSKK"};
    // The columns' places, found once.
    static const struct {
        int type = docCols("p.ParCatType"), parType = docCols("p.ParType"), nbr = docCols("p.ParNbr"),
            nbr2 = docCols("p.ParNbrPart2"), afm = docCols("p.CustAFM"), aitia = docCols("p.Aitia"),
            net = docCols("p.KathariAxia");
    } D;
    static const struct {
        int eidos = lineCols("k.EidosKinisis"), logCode = lineCols("k.LogCode"), taxisType = lineCols("k.TaxisType"),
            net = lineCols("k.KathariAxia"), vat = lineCols("k.AxiaFPA"), ekpFpa = lineCols("k.EkpFPA"),
            mskkCode = lineCols("k.MSKKCode"), mskk = lineCols("k.MSKK");
    } L;
    auto read = readDatedPeriod<SelectedDocument, SelectedLine>(
        db, period, {}, docCols,
        [&](const Row& r) {
            SelectedDocument d;
            d.AA = r.integer(ReaderColumns::kKey);
            d.ParDate = r.text(ReaderColumns::kDateOrNumber);
            d.ParCatType = r.text(D.type);
            d.ParType = int(r.integer(D.parType));
            d.ParNbr = r.text(D.nbr);
            d.ParNbrPart2 = r.text(D.nbr2);
            d.CustAFM = r.text(D.afm);
            d.Aitia = r.text(D.aitia);
            d.KathariAxia = r.number(D.net);
            return d;
        },
        withLines ? lineCols : ReaderColumns{},
        [&](const Row& r) {
            SelectedLine l;
            l.EidosKinisis = r.text(L.eidos);
            l.LogCode = r.text(L.logCode);
            l.TaxisType = int(r.integer(L.taxisType));
            l.KathariAxia = r.number(L.net);
            l.AxiaFPA = r.number(L.vat);
            l.EkpFPA = int(r.integer(L.ekpFpa));
            l.MSKKCode = r.text(L.mskkCode);
            l.MSKK = r.number(L.mskk);
            return l;
        },
        withCoefficient ? LineAmounts{L.net, L.vat, L.mskk} : LineAmounts{L.net, L.vat});
    for (const quint32 i : read.order) {
        SelectedDocument& d = read.docs[i];
        d.sign = read.signs[i];
        const StatementRun& run = read.runs[i];
        d.lines.reserve(run.lineCount);
        for (quint32 k = run.firstLine; k < run.firstLine + run.lineCount; ++k) d.lines << std::move(read.lines[k]);
        visit(d);
        d = SelectedDocument();  // visited once: its texts go now
    }
}

QString printedAmount(double x) {
    if (greek::roundShown(x, 2) == 0) return {};
    return greek::formatFixed(x, 2, true);
}

QPair<QString, QString> documentDateSpan(Database& db, int branch) {
    const DocumentDates dates = documentDates(db, std::nullopt, branch != -1 ? std::optional<qint64>(branch) : std::nullopt);
    return {dates.first, dates.last};
}

QStringList branchChoices(Database& db) {
    QStringList choices{QStringLiteral("Συνολικά (Έδρα και Υποκ/τα)"), QStringLiteral("Έδρα")};
    const auto rows = db.select(QStringLiteral("SELECT Descr FROM %1 WHERE XrisiCode = ? ORDER BY AA")
                                    .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                                {session().CurrentCompany.CurrentXrisiCode});
    for (const QVariantList& r : rows) choices << r[0].toString();
    return choices;
}

int branchOfChoice(Database& db, int index, const QString& shown) {
    if (index <= 0) return -1;
    const auto found = db.select(QStringLiteral("SELECT AA FROM %1 WHERE XrisiCode = ? AND Descr = ? ORDER BY AA")
                                     .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                                 {session().CurrentCompany.CurrentXrisiCode, shown});
    return found.isEmpty() ? 0 : found[0][0].toInt();
}

namespace {

// Appends a text as a JSON string (UTF-8). False, with nothing appended, when it holds a NUL
// (SQLite's JSON functions would cut the text there) or half a surrogate pair.
bool appendJsonString(QByteArray& out, QStringView text) {
    static const char hex[] = "0123456789abcdef";
    const qsizetype at = out.size();
    out.resize(at + 2 + 6 * text.size());  // the most a text can take: every unit escaped
    char* p = out.data() + at;
    *p++ = '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text[i].unicode();
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            *p++ = char(c);
        } else if (c < 0x20) {
            if (c == 0) {
                out.resize(at);
                return false;
            }
            const char esc[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 15]};
            p = std::copy(esc, esc + 6, p);
        } else if (c < 0x80) {
            *p++ = '\\';
            *p++ = char(c);
        } else if (c < 0x800) {
            *p++ = char(0xc0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3f));
        } else if (!QChar::isSurrogate(c)) {
            *p++ = char(0xe0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3f));
            *p++ = char(0x80 | (c & 0x3f));
        } else {
            if (!QChar::isHighSurrogate(c) || i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) {
                out.resize(at);
                return false;
            }
            const char32_t u = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
            *p++ = char(0xf0 | (u >> 18));
            *p++ = char(0x80 | ((u >> 12) & 0x3f));
            *p++ = char(0x80 | ((u >> 6) & 0x3f));
            *p++ = char(0x80 | (u & 0x3f));
        }
    }
    *p++ = '"';
    out.resize(p - out.constData());
    return true;
}

// The JSON array of a list of texts.
QByteArray jsonArray(const QStringList& texts, bool* ok) {
    QByteArray json("[");
    for (qsizetype i = 0; i < texts.size() && *ok; ++i) {
        if (i > 0) json += ',';
        *ok = appendJsonString(json, texts[i]);
    }
    return json + ']';
}

// The rank of each distinct text in the order of a collation (texts equal in it only when
// equal, so the ranks order as the buffer's index does).
QHash<QString, int> ranksOf(Database& db, const QSet<QString>& texts, bool greek, bool* ok) {
    const QByteArray json = jsonArray(QStringList(texts.cbegin(), texts.cend()), ok);
    QHash<QString, int> ranks;
    if (!*ok) return ranks;
    ranks.reserve(texts.size());
    try {
        db.forEach(QStringLiteral("SELECT value FROM json_each(CAST(? AS TEXT)) ORDER BY value%1")
                       .arg(greek ? QStringLiteral(" COLLATE GREEK") : QString()),
                   {json}, [&](const Row& r) {
                       ranks.insert(r.text(0), int(ranks.size()));
                       return true;
                   });
    } catch (const DbError&) {  // an SQLite without its JSON functions: the rows go unranked
        ranks.clear();
    }
    *ok = ranks.size() == texts.size();
    return ranks;
}

}  // namespace

QList<QStringList> fillBuffer(TdmTables& dm, const QString& component, const QList<QStringList>& rows,
                              const QString& index, int readColumns, bool inIndexOrder) {
    Database& db = dm.db();
    PrintBuffer buf(dm, component);
    const TableDef& def = buf.table().def();
    const QString table = buf.table().qualifiedName();
    const QString rowNo = QString::fromLatin1(Schema::kRowNo);
    if (!def.hasHiddenRowNo()) throw std::logic_error("a print buffer numbers its rows");

    // The cells each row writes: up to its last non-empty one (at least Col1), cut to the width.
    int width = 1;
    for (const QStringList& row : rows) {
        int n = int(row.size());
        while (n > 0 && row[n - 1].isEmpty()) --n;
        if (n > buf.columnCount()) throw std::invalid_argument("more values than the print buffer has columns");
        width = qMax(width, n);
    }
    // A cell as written: the text itself (a shared copy) when it fits the width, else cut.
    const auto cell = [&](qsizetype row, int c) {
        if (c >= width || c >= rows[row].size()) return QString();
        const QString& text = rows[row][c];
        return text.size() <= kCellWidth ? text : text.first(kCellWidth);
    };

    // The rows are written in the order of the index the buffer is read on, so that its entries
    // are added at its end, the cheapest way; each keeps the number it has in the list's order
    // (the buffer's key order). The order: the rows' texts of each index column ranked by the
    // column's collation, then the list's order (the list's order alone where a text cannot be
    // ranked, or where the caller gives the rows in the index's order already).
    bool ranked = true;
    QList<qsizetype> order(rows.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    const Index* ix = index.isEmpty() ? nullptr : def.index(index);
    if (ix && rows.size() > 1 && !inIndexOrder) {
        QList<QList<int>> keys;  // per index column, the rank of each row's text
        for (const QString& field : ix->fields) {
            const int c = field.startsWith(QLatin1String("Col")) ? field.mid(3).toInt() - 1 : -1;
            const Column* col = def.column(field);
            if (c < 0 || !col) throw std::logic_error("a print buffer index on another column");
            QSet<QString> texts;
            for (qsizetype i = 0; i < rows.size(); ++i) texts.insert(cell(i, c));
            const QHash<QString, int> ranks = ranksOf(db, texts, ix->greek && col->type == ColType::Text, &ranked);
            if (!ranked) break;
            QList<int> key(rows.size());
            for (qsizetype i = 0; i < rows.size(); ++i) key[i] = ranks.value(cell(i, c));
            keys << std::move(key);
        }
        if (ranked)
            std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
                for (const QList<int>& key : keys)
                    if (key[a] != key[b]) return key[a] < key[b];
                return false;
            });
    }

    // The rows in that order, many to a statement (one prepared statement for every full
    // chunk), each with its number; the columns a row leaves out are written as the empty text,
    // their default.
    qint64 first = 0;  // the number of the first row, less one
    {
        Transaction tx(db);
        db.exec(QStringLiteral("DELETE FROM %1").arg(table));
        first = db.counterHighWater(Scope::Temp, def.name);
        QStringList cols{rowNo};
        for (int c = 1; c <= width; ++c) cols << QStringLiteral("Col%1").arg(c);
        const QString head = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table, cols.join(QLatin1Char(',')));
        const QString tuple = QLatin1Char('(') + Database::placeholders(width + 1) + QLatin1Char(')');
        const qsizetype chunk = qMax(1, 999 / (width + 1));  // within SQLite's least limit of bound values
        QString sql;  // of a full chunk
        qsizetype sqlRows = 0;
        QVariantList binds;
        for (qsizetype k = 0; k < order.size(); k += chunk) {
            const qsizetype n = qMin(chunk, order.size() - k);
            if (n != sqlRows) {
                QStringList tuples(n, tuple);
                sql = head + tuples.join(QLatin1Char(','));
                sqlRows = n;
            }
            binds.clear();
            binds.reserve(n * (width + 1));
            for (qsizetype j = k; j < k + n; ++j) {
                const qsizetype i = order[j];
                binds << first + 1 + i;
                for (int c = 0; c < width; ++c) binds << cell(i, c);
            }
            db.exec(sql, binds);
        }
        tx.commit();
    }
    // The rows in the order the buffer reads them: their numbers through the index, the cells
    // as written.
    buf.reopen(index);
    QList<QStringList> out;
    out.reserve(rows.size());
    buf.table().forEachRow({rowNo}, [&](const Row& r) {
        const qsizetype i = r.integer(0) - first - 1;
        if (i < 0 || i >= rows.size()) throw std::logic_error("a print buffer row out of its numbers");
        const QStringList& row = rows[i];
        bool asIs = row.size() == readColumns;
        for (qsizetype c = 0; asIs && c < row.size(); ++c) asIs = row[c].size() <= kCellWidth;
        if (asIs) {
            out << row;
            return true;
        }
        QStringList cells;
        cells.reserve(readColumns);
        for (int c = 0; c < readColumns; ++c) cells << cell(i, c);
        out << std::move(cells);
        return true;
    });
    return out;
}

// ---- The statements -----------------------------------------------------------------------------

QList<QStringList> BuildItemSalesStatement(TdmTables& dm, const Period& period) { return itemResults(dm, period, false); }

QList<QStringList> BuildCostCentreStatement(TdmTables& dm, const Period& period) {
    Period all = period;
    all.branch = -1;  // the cost centres take every branch
    return itemResults(dm, all, true);
}

QList<QStringList> BuildKadStatement(TdmTables& dm, const Period& period) {
    // The documents' lines as the document selection gives them (date order, then AA, then line
    // order), with only what the statement prints: one row per document and activity code, in
    // the order the codes first appear on the document.
    Database& db = dm.db();
    struct KadDocument {
        QString date, reference;
    };
    InternedBytes lineCodes;
    const ReaderColumns docCols{"p.ParCatType", "p.ParNbr", "p.ParNbrPart2"};
    const int type = docCols("p.ParCatType"), nbr = docCols("p.ParNbr"), nbr2 = docCols("p.ParNbrPart2");
    const auto read = readDatedPeriod<KadDocument, KadLine>(
        db, period, {}, docCols,
        [&](const Row& r) {
            return KadDocument{r.text(ReaderColumns::kDateOrNumber),
                               r.text(type) + QStringLiteral(" - ") + r.text(nbr) + r.text(nbr2)};
        },
        kKadLineColumns, [&](const Row& r) { return kadLine(r, lineCodes); }, kKadAmounts);

    QList<QStringList> out;
    QList<double> sums;
    std::vector<QString> codes(lineCodes.size());  // one shared text per activity code
    quint32 doc = ~quint32(0);
    qsizetype first = 0;  // the current document's first row
    read.forEachLine([&](quint32 d, int sign, const KadLine& l) {
        if (d != doc) {
            doc = d;
            first = out.size();
        }
        QString& known = codes[l.code];
        if (known.isNull()) known = QString::fromUtf8(lineCodes.text(l.code));
        qsizetype row = first;
        while (row < out.size() && out[row][0] != known) ++row;
        if (row == out.size()) {
            out << QStringList{known, read.docs[d].date, read.docs[d].reference, {}};
            sums << 0;
        }
        sums[row] += sign * l.net;
    });
    for (int i = 0; i < out.size(); ++i) out[i][3] = printedAmount(sums[i]);
    return fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QStringLiteral("Col1Idx"), 4);
}

QList<QStringList> BuildKadTotalsStatement(TdmTables& dm, const Period& period) {
    Database& db = dm.db();
    QHash<QByteArray, int> indexOf;  // by the code's UTF-8, the index in order and sums
    QStringList order;
    QList<double> sums;
    InternedBytes lineCodes;
    const auto lines = readDatedPeriod<NoDocumentColumns, KadLine>(
        db, period, DocumentFilter{QStringLiteral("p.ParType = 1"), {}}, kTypeOnly, [](const Row&) { return NoDocumentColumns{}; },
        kKadLineColumns, [&](const Row& r) { return kadLine(r, lineCodes); }, kKadAmounts);
    lines.forEachLine([&](quint32, int sign, const KadLine& l) {
        const QByteArrayView code = lineCodes.text(l.code);
        auto it = indexOf.constFind(keyOf(code));
        if (it == indexOf.cend()) {
            it = indexOf.insert(code.toByteArray(), int(order.size()));
            order << QString::fromUtf8(code);
            sums << 0;
        }
        sums[*it] += sign * l.net;
    });
    QHash<QString, QString> activities;  // the first Mskk row of each code
    db.forEach(QStringLiteral("SELECT F2, Descr FROM %1 ORDER BY %2")
                   .arg(tbl(db, Scope::Company, "Mskk"), QString::fromLatin1(Schema::kRowNo)),
               {}, [&](const Row& r) {
                   if (!activities.contains(r.text(0))) activities.insert(r.text(0), r.text(1));
                   return true;
               });
    QList<QStringList> out;
    for (qsizetype i = 0; i < order.size(); ++i)
        out << QStringList{order[i] + QStringLiteral(" - ") + activities.value(order[i]), printedAmount(sums[i]), {}};
    return fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QStringLiteral("Col1Idx"), 3);
}

QList<QStringList> BuildItemCheckStatement(TdmTables& dm, const Period& period) {
    Period all = period;
    all.branch = -1;
    QList<QStringList> out;
    forEachDocument(dm.db(), all, true, [&](const SelectedDocument& d) {
        double total = 0, items = 0;
        bool hasItem = false;
        for (const SelectedLine& l : d.lines) {
            total += d.sign * l.KathariAxia;
            if (!l.EidosKinisis.isEmpty()) {
                items += d.sign * l.KathariAxia;
                hasItem = true;
            }
        }
        if (hasItem)
            out << QStringList{QString::number(d.AA), d.ParDate, d.reference(), printedAmount(total), printedAmount(items)};
    });
    // Written in date order and read back in that order.
    return fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QString(), 5);
}

QList<QStringList> BuildNonDeductibleVatStatement(TdmTables& dm, const Period& period) {
    Database& db = dm.db();
    QHash<QString, QString> names;
    db.forEach(QStringLiteral("SELECT Afm, LastName, Name FROM %1").arg(tbl(db, Scope::Shared, "Syn")), {},
               [&](const Row& r) {
                   names.insert(r.text(0), r.text(1) + QLatin1Char(' ') + r.text(2));
                   return true;
               });
    Period all = period;
    all.branch = -1;
    QList<QStringList> out;
    forEachDocument(db, all, true, [&](const SelectedDocument& d) {
        double net = 0, vat = 0;
        bool any = false;
        for (const SelectedLine& l : d.lines) {
            if (l.EkpFPA != 1) continue;
            any = true;
            net += l.KathariAxia * d.sign;
            vat += l.AxiaFPA * d.sign;
        }
        if (!any) return;
        const auto name = names.constFind(d.CustAFM);
        const QString comment = d.CustAFM.isEmpty() || name == names.cend() ? d.Aitia : *name;
        out << QStringList{d.ParDate, d.ParDate, d.reference(), comment, printedAmount(net), printedAmount(vat)};
    });
    return fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QStringLiteral("Col1Idx"), 6);
}

QList<QStringList> BuildIntraCommunityDeliveries(TdmTables& dm, const Period& period) {
    return intraCommunity(dm, period, 1);
}

QList<QStringList> BuildIntraCommunityAcquisitions(TdmTables& dm, const Period& period) {
    return intraCommunity(dm, period, 2);
}

QList<QStringList> BuildAdjustmentStatement(TdmTables& dm, const Period& period, bool byCategory) {
    Database& db = dm.db();
    const QHash<QString, Category> categories = loadCategories(db);
    struct Acc {
        QString group, date, reference;
        double coefficient = 0;  // of the row's first line (by category), else the group's
        double net = 0;
    };
    QList<Acc> rows;
    forEachDocument(db, period, true, [&](const SelectedDocument& d) {
        if (d.ParType != 2) return;
        QHash<QString, int> rowOf;  // the document's rows by group value
        for (const SelectedLine& l : d.lines) {
            const auto cat = categories.constFind(l.MSKKCode);
            if (cat == categories.cend() || !(l.MSKK > 0)) continue;
            const QString group = byCategory ? cat->descr : number2(l.MSKK);
            auto it = rowOf.find(group);
            if (it == rowOf.end()) {
                it = rowOf.insert(group, int(rows.size()));
                // The coefficient the group's amount is taken at: the printed one ("5,00").
                rows << Acc{group, d.ParDate, d.reference(), greek::toDouble(number2(l.MSKK)).value_or(0), 0};
            }
            rows[*it].net += l.KathariAxia * d.sign;
        }
    }, true);
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const Acc& a : rows) {
        const QString nonDeductible = printedAmount(a.net * a.coefficient / 100);
        out << QStringList{a.group, a.date, a.reference, printedAmount(a.net), nonDeductible, nonDeductible};
    }
    return fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QStringLiteral("Col1Idx"), 6);
}

QList<QStringList> BuildAdjustmentTotals(TdmTables& dm, const Period& period, bool byCategory) {
    Database& db = dm.db();
    const QHash<QString, Category> categories = loadCategories(db);
    struct Acc {
        double coefficient = 0;  // of the group's first line
        double net = 0;
    };
    QHash<QString, Acc> sums;
    QStringList order;
    QHash<QByteArray, QString> codes;  // the categories' codes by their UTF-8
    for (auto c = categories.cbegin(); c != categories.cend(); ++c) codes.insert(c.key().toUtf8(), c.key());
    double lastCoefficient = -1;  // the key of the last coefficient seen, kept
    QString lastKey;
    struct AdjustmentLine {
        quint32 code;  // in lineCodes
        double mskk, net;
    };
    InternedBytes lineCodes;
    const ReaderColumns cols{"k.MSKKCode", "k.MSKK", "k.KathariAxia"};
    const int code = cols("k.MSKKCode"), mskk = cols("k.MSKK"), net = cols("k.KathariAxia");
    const auto lines = readDatedPeriod<NoDocumentColumns, AdjustmentLine>(
        db, period, DocumentFilter{QStringLiteral("p.ParType = 2"), {}}, kTypeOnly, [](const Row&) { return NoDocumentColumns{}; },
        cols, [&](const Row& r) { return AdjustmentLine{lineCodes.insert(r.utf8(code)).first, r.number(mskk), r.number(net)}; },
        LineAmounts{mskk, net});
    lines.forEachLine([&](quint32, int sign, const AdjustmentLine& l) {
        const auto code = codes.constFind(keyOf(lineCodes.text(l.code)));
        if (code == codes.cend()) return;
        const double mskk = l.mskk;
        const double coefficient = mskk > 0 ? mskk : 0;
        // By coefficient the key is its plain text, so equal coefficients meet.
        if (!byCategory && coefficient != lastCoefficient) {
            lastCoefficient = coefficient;
            lastKey = QString::number(coefficient, 'g', 15);
        }
        const QString& key = byCategory ? *code : lastKey;
        auto it = sums.find(key);
        if (it == sums.end()) {
            it = sums.insert(key, Acc{coefficient, 0});
            order << key;
        }
        it->net += l.net * double(sign);
    });
    QList<QStringList> out;
    for (const QString& key : order) {
        const Acc& a = sums[key];
        QString label;
        if (byCategory) {
            const auto cat = categories.constFind(key);
            label = key + QStringLiteral(" - ");
            if (cat != categories.cend())
                label += cat->descr + QStringLiteral(" (") + number2(cat->synt) + QStringLiteral("%)");
        } else if (a.coefficient != 0) {
            label = number2(a.coefficient);
            if (label.size() == 4) label.prepend(QLatin1Char('0'));  // 5,00 sorts as 05,00
        }
        out << QStringList{label, printedAmount(a.net), printedAmount(a.net * a.coefficient / 100)};
    }
    return fillBuffer(dm, QStringLiteral("tblTempPrint"), out, QStringLiteral("Col1Idx"), 3);
}

}  // namespace vlt::statements
