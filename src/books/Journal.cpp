#include "books/Journal.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "core/DataModule.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "books/LargeArrays.h"
#include "books/OpenWhileRunning.h"

namespace vlt::books {

namespace {

// "yyyy/mm/dd" <-> "dd/mm/yyyy".
QString flip(const QString& d) {
    if (d.size() < 10) return d;
    // Written in place: one allocation for each of the year's rows.
    QString out(10, Qt::Uninitialized);
    QChar* o = out.data();
    const QChar* i = d.constData();
    o[0] = i[8], o[1] = i[9], o[2] = QLatin1Char('/'), o[3] = i[5], o[4] = i[6], o[5] = QLatin1Char('/');
    o[6] = i[0], o[7] = i[1], o[8] = i[2], o[9] = i[3];
    return out;
}

// True when every byte is plain ASCII (then one byte is one character).
bool ascii(QByteArrayView v) {
    for (char c : v)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// LogPrimeLog's integer value, -1 when it is no number (the text trimmed, as QString::toInt
// reads it). Plain digits are read from the stored bytes; anything else goes through QString.
int groupOf(const Row& row, int col) {
    QByteArrayView v = row.utf8(col);
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v = v.chopped(1);
    if (!v.isEmpty() && v.size() <= 9) {
        int n = 0;
        bool digits = true;
        for (char c : v) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (digits) return n;
    }
    bool ok = false;
    const int g = row.text(col).trimmed().toInt(&ok);
    return ok && g >= 0 ? g : -1;
}

// secKey of a stored LogSecLog, from its bytes when they are plain ASCII.
SecKey secKeyOf(const Row& row, int col) {
    const QByteArrayView v = row.utf8(col);
    if (!ascii(v)) return secKey(row.text(col));
    const SecKey first = v.size() > 0 ? SecKey(static_cast<unsigned char>(v[0])) : 0;
    const SecKey second = v.size() > 1 ? SecKey(static_cast<unsigned char>(v[1])) : 0;
    return first * 65536 + second;
}

// A sum of shown cents, to the cent.
double cents(double x) {
    const double c = std::round(x * 100.0);
    return c == 0.0 ? 0.0 : c / 100.0;
}

std::optional<double> nonZero(double x) {
    if (x == 0.0) return std::nullopt;
    return x;
}

using Line = JournalLine;
using Document = JournalDocument;

}  // namespace

JournalYear ReadJournalYear(TdmTables& dm, const JournalRequest& r) {
    Database& db = dm.db();
    QVariantList binds{r.xrisiCode};
    QString where = QStringLiteral("p.XrisiCode = ?");
    if (r.branchCode >= 0) {
        where += QStringLiteral(" AND p.CompYpokCode = ?");
        binds << r.branchCode;
    }
    JournalYear year;
    std::vector<Document>& docs = year.documents;
    // Room for the year at once: the vector of a whole year is large enough that each regrowth
    // would map fresh memory and copy everything over.
    const size_t count = size_t(std::max<qint64>(
        0, db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 p WHERE %2").arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), where),
                     binds)
               .toLongLong()));
    docs.reserve(count);
    year.lines.reserve(count * 3);
    adviseLargePages(docs);
    adviseLargePages(year.lines);
    // The documents by AA and then their lines by document and number, each from a walk of its
    // key with nothing sorted by SQLite: the year's filter is read row by row (the unary plus keeps
    // the year's index out of the plan, which would otherwise take the documents in another order
    // and sort them). The two walks go side by side: each document's lines are the next run. (One
    // walk of the documents joined to their lines costs more: SQLite would make each document's
    // texts again for each of its lines.)
    QString keyWhere = QStringLiteral("+p.XrisiCode = ?");
    if (r.branchCode >= 0) keyWhere += QStringLiteral(" AND +p.CompYpokCode = ?");
    // The date of each document as an index into the year's distinct dates (a year has a few
    // hundred; ParDate is never null): the documents are put in date order by these afterwards.
    struct DateText {
        QByteArray bytes;
        QString text;
    };
    std::vector<DateText> dates;
    QHash<QByteArray, int> dateIndex;
    std::vector<int> dateOf;  // per document: the index in `dates`
    dateOf.reserve(count);
    std::vector<std::pair<QByteArray, QString>> types;
    QHash<QByteArray, QString> names;
    db.forEach(QStringLiteral("SELECT p.AA, p.ParType, p.ParDate, p.ParCatType, p.ParNbr || p.ParNbrPart2, p.AAArticle, "
                              "CASE WHEN p.CustAFM = '' THEN p.Aitia ELSE COALESCE(s.LastName, '') END, "
                              "CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END "
                              "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM LEFT JOIN %3 c ON c.Code = p.ParCatType "
                              "WHERE %4 ORDER BY p.AA")
                   .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                        db.qualified(Scope::Shared, QStringLiteral("Syn")),
                        db.qualified(Scope::Shared, QStringLiteral("ParCat")), keyWhere),
               binds, [&](const Row& row) {
                   Document d;
                   d.aa = row.integer(0);
                   d.parType = int(row.integer(1));
                   // Dates repeat from one document to another and the types are few: their texts
                   // are shared rather than made again for every document.
                   const QByteArrayView date = row.utf8(2);
                   const auto knownDate = dateIndex.constFind(QByteArray::fromRawData(date.data(), date.size()));
                   int dateAt = 0;
                   if (knownDate != dateIndex.constEnd()) {
                       dateAt = *knownDate;
                   } else {
                       dateAt = int(dates.size());
                       dates.push_back({date.toByteArray(), row.text(2)});
                       dateIndex.insert(dates.back().bytes, dateAt);
                   }
                   d.stored = dates[size_t(dateAt)].text;
                   dateOf.push_back(dateAt);
                   const QByteArrayView type = row.utf8(3);
                   const auto known = std::find_if(types.begin(), types.end(), [&](const auto& t) { return QByteArrayView(t.first) == type; });
                   if (known != types.end()) {
                       d.type = known->second;
                   } else {
                       d.type = row.text(3);
                       if (types.size() < 64) types.emplace_back(type.toByteArray(), d.type);
                   }
                   // "type number" in one text, made once for the document: its rows share it.
                   const QByteArrayView nbr = row.utf8(4);
                   d.document.reserve(d.type.size() + 1 + nbr.size());
                   d.document.append(d.type).append(QLatin1Char(' '));
                   if (std::all_of(nbr.begin(), nbr.end(), [](char c) { return uchar(c) < 0x80; }))
                       d.document.append(QLatin1String(nbr.data(), nbr.size()));
                   else
                       d.document.append(QString::fromUtf8(nbr));
                   d.article = int(row.integer(5));
                   // A counterparty's name is one text however many of its documents show it.
                   const QByteArrayView cust = row.utf8(6);
                   const auto name = names.constFind(QByteArray::fromRawData(cust.data(), cust.size()));
                   if (name != names.constEnd()) {
                       d.cust = *name;
                   } else {
                       d.cust = row.text(6);
                       names.insert(cust.toByteArray(), d.cust);
                   }
                   d.sign = int(row.integer(7));
                   docs.push_back(std::move(d));
                   return true;
               });
    // The lines by their own key (document, number), walked without the documents' table: the
    // documents are in the same AA order, so the document of a line is found by stepping forward,
    // and the lines of a document outside the branch choice are passed over.
    size_t at = 0;
    db.forEach(QStringLiteral("SELECT k.ParAA, k.LogPrimeLog, k.LogSecLog, k.TaxisType, k.KathariAxia, k.AxiaFPA, k.FPAValue "
                              "FROM %1 k ORDER BY k.ParAA, k.KinisiNbr")
                   .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
               {}, [&](const Row& row) {
                   const qint64 aa = row.integer(0);
                   while (at < docs.size() && docs[at].aa < aa) ++at;
                   if (at == docs.size()) return false;
                   Document& d = docs[at];
                   if (d.aa != aa) return true;
                   if (d.lineCount == 0) d.firstLine = year.lines.size();
                   Line l;
                   l.group = groupOf(row, 1);
                   l.sec = secKeyOf(row, 2);
                   l.taxisType = int(row.integer(3));
                   l.net = row.number(4);
                   l.vat = row.number(5);
                   l.rate = row.number(6);
                   year.lines.push_back(l);
                   ++d.lineCount;
                   return true;
               });
    if (docs.empty()) return year;
    // "ParDateIdx" order: date as stored (SQLite's binary order of the bytes), then AA. The
    // distinct dates are ranked once; the documents, already in AA order, are then counted into
    // their dates' places (a stable counting sort: a year has a few hundred dates).
    std::vector<int> byBytes(dates.size());
    for (size_t i = 0; i < byBytes.size(); ++i) byBytes[i] = int(i);
    std::sort(byBytes.begin(), byBytes.end(), [&](int a, int b) { return dates[size_t(a)].bytes < dates[size_t(b)].bytes; });
    std::vector<size_t> place(dates.size() + 1, 0);  // by rank: the first position of its documents
    std::vector<size_t> rankOf(dates.size());
    for (size_t i = 0; i < byBytes.size(); ++i) rankOf[size_t(byBytes[i])] = i;
    for (int date : dateOf) ++place[rankOf[size_t(date)] + 1];
    for (size_t k = 1; k < place.size(); ++k) place[k] += place[k - 1];
    std::vector<size_t> from(docs.size());
    bool inOrder = true;
    for (size_t i = 0; i < docs.size(); ++i) {
        const size_t k = place[rankOf[size_t(dateOf[i])]]++;
        from[k] = i;
        inOrder = inOrder && k == i;
    }
    if (!inOrder) moveIntoOrder(docs, from);
    return year;
}

namespace {

// A document of the side: read in the year's order, and its working key's number (ParNbr, or
// ParNbr + "-" + the month's row count for a repeated key).
struct DocRef {
    const Document* doc = nullptr;
    QString repeatedNbr;  // set only for a repeated key: ParNbr + "-" + the month's row count
    QStringView sortNbr() const { return repeatedNbr.isNull() ? doc->nbr() : QStringView(repeatedNbr); }
};

// A month's documents of the side and their working keys (date as stored, type, working
// number) as BookPars keys them. The key of docs[i] is found by its hash in an open table of
// positions, sized once for the month: no allocation per document.
struct Month {
    std::vector<DocRef> docs;  // in the year's reading order
    std::vector<quint32> keySlots;  // i + 1 for the key of docs[i]; 0 a free slot; a power of two
    size_t keyCount = 0;

    static size_t hashOf(const QString& stored, const QString& type, QStringView nbr) {
        return qHashMulti(0, stored, type, nbr);
    }
    // Room for n keys at most half full.
    void reserveKeys(size_t n) {
        size_t size = 16;
        while (size < 2 * n) size *= 2;
        if (size <= keySlots.size()) return;
        std::vector<quint32> old = std::move(keySlots);
        keySlots.assign(size, 0);
        for (quint32 s : old)
            if (s != 0) place(s, hashOf(docs[s - 1].doc->stored, docs[s - 1].doc->type, docs[s - 1].sortNbr()));
    }
    bool hasKey(const QString& stored, const QString& type, QStringView nbr) const {
        if (keySlots.empty()) return false;
        const size_t mask = keySlots.size() - 1;
        for (size_t i = hashOf(stored, type, nbr) & mask; keySlots[i] != 0; i = (i + 1) & mask) {
            const DocRef& r = docs[keySlots[i] - 1];
            if (r.doc->stored == stored && r.doc->type == type && r.sortNbr() == nbr) return true;
        }
        return false;
    }
    // Records the key of the last document of docs.
    void addLastKey() {
        reserveKeys(keyCount + 1);
        const DocRef& r = docs.back();
        place(quint32(docs.size()), hashOf(r.doc->stored, r.doc->type, r.sortNbr()));
        ++keyCount;
    }

private:
    void place(quint32 s, size_t hash) {
        const size_t mask = keySlots.size() - 1;
        size_t i = hash & mask;
        while (keySlots[i] != 0) i = (i + 1) & mask;
        keySlots[i] = s;
    }
};

// The month of a stored date (monthIndexOf), read from its digits without a copy.
int monthOf(const QString& stored) {
    if (stored.size() >= 7) {
        const QChar* c = stored.constData();
        const auto digit = [](QChar x) { return x.unicode() >= '0' && x.unicode() <= '9'; };
        if (digit(c[0]) && digit(c[1]) && digit(c[2]) && digit(c[3]) && digit(c[5]) && digit(c[6]))
            return monthIndex((c[0].unicode() - '0') * 1000 + (c[1].unicode() - '0') * 100 + (c[2].unicode() - '0') * 10 +
                                  (c[3].unicode() - '0'),
                              (c[5].unicode() - '0') * 10 + (c[6].unicode() - '0'));
    }
    return monthIndexOf(stored);
}

// An account (group number, second-level account) as one number: the second-level key holds two
// 16-bit characters, the group sits above them.
quint64 accountHash(int omada, SecKey sec) { return (quint64(quint32(omada)) << 32) | quint64(quint32(sec)); }


}  // namespace

QString journalCellText(const BookGrid& g, int col, int row) {
    if (col == 0) {
        if (row == 0) return journalKeyTitle();
        const BookRow* r = g.row(row);
        return r ? r->key() : QString();
    }
    return g.cellText(col - 1, row);
}

bool NoJournalDocuments(TdmTables& dm, const JournalRequest& r, Side side) {
    Database& db = dm.db();
    QVariantList binds{r.xrisiCode, side == Side::Income ? 1 : 2};
    QString where = QStringLiteral("XrisiCode = ? AND ParType = ?");
    if (r.branchCode >= 0) {
        where += QStringLiteral(" AND CompYpokCode = ?");
        binds << r.branchCode;
    }
    const QVariant first = db.scalar(
        QStringLiteral("SELECT MIN(ParDate) FROM %1 WHERE %2").arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), where),
        binds);
    return first.isNull() || first.toString() > r.periodEnd;
}

BookGrid BuildJournalYearGrid(TdmTables& dm, const JournalRequest& r, Side side, JournalPositions& positions,
                              QStringList& problems) {
    return BuildJournalYearGrid(dm, r, side, ReadJournalYear(dm, r), positions, problems);
}

BookGrid BuildJournalYearGrid(TdmTables& dm, const JournalRequest& r, Side side, const JournalYear& year,
                              JournalPositions& positions, QStringList& problems) {
    const std::vector<Document>& docs = year.documents;
    positions = {};
    BookGrid g;
    g.titles = {QStringLiteral("Ημερ/νία"), QStringLiteral("Κ.Κ.-Παρ/κό"), QStringLiteral("Σχόλια")};
    // The pre-check: the side's first document of its own type, in date order, up to the period's end.
    const int ownType = side == Side::Income ? 1 : 2;
    const auto firstOwn = std::find_if(docs.begin(), docs.end(), [&](const Document& d) { return d.parType == ownType; });
    if (firstOwn == docs.end() || firstOwn->stored > r.periodEnd) return g;
    const int endMonth = r.periodEnd.size() >= 10 ? monthIndexOf(r.periodEnd) : 0;

    // Whether the side takes a line, and under which group (0: left out).
    const auto omadaOfLine = [side](const Document& d, const Line& l) {
        if (l.group < 0) return 0;
        if (side == Side::Expense && d.parType != 2 && l.group >= 10) return 0;
        return omadaOf(side, l.group, l.taxisType);
    };

    // First walk, in the year's order: the months read, the side's documents of each month with
    // their working keys, and the accounts and rates the side uses.
    std::map<int, Month> months;
    // The accounts (by the group's number) and rates the side's lines touch, gathered unordered
    // and put in order once.
    std::unordered_set<quint64> usedKeys;
    std::unordered_set<RateKey> usedRates;
    bool notANumber = false;
    {
        // Each month's lists sized once: a month's documents counted first.
        std::map<int, size_t> perMonth;
        for (const Document& d : docs)
            if (side == Side::Expense || d.parType == 1) ++perMonth[monthOf(d.stored)];
        for (const auto& [m, n] : perMonth) {
            Month& month = months[m];
            month.docs.reserve(n);
            month.reserveKeys(n);
        }
    }
    for (const Document& d : docs) {
        if (side == Side::Income && d.parType != 1) continue;
        Month& month = months[monthOf(d.stored)];
        bool taken = side == Side::Income || d.parType == 2;
        for (const Line& l : year.linesOf(d)) {
            if (l.group < 0) {
                notANumber = true;
                continue;
            }
            const int omada = omadaOfLine(d, l);
            if (omada == 0) continue;
            taken = true;
            usedKeys.insert(accountHash(omada, l.sec));
            const RateKey rate = rateKey(l.rate);
            if (rate > 0) usedRates.insert(rate);
        }
        if (!taken) continue;
        DocRef ref{&d, {}};
        if (month.hasKey(d.stored, d.type, d.nbr()))
            ref.repeatedNbr = d.nbr().toString() + QLatin1Char('-') + QString::number(month.docs.size());
        month.docs.push_back(std::move(ref));
        month.addLastKey();
    }
    if (notANumber) problems << notANumberGroupProblem();
    std::set<AccountKey> used;
    for (quint64 k : usedKeys) used.insert(AccountKey{int(k >> 32), SecKey(k & 0xffffffffu)});
    const std::set<RateKey> rates(usedRates.begin(), usedRates.end());
    // (Omada as text, SecLog): the column order.
    std::set<std::pair<QString, SecKey>> accounts;
    for (const AccountKey& k : used) accounts.insert({omadaText(k.Omada), k.SecLog});

    // Columns: accounts by group then second-level account, then the rates.
    {
        OpenWhileRunning prime(dm, "tblPrimeLog");
        OpenWhileRunning sec(dm, "tblSecLog");
        int c = 3;
        for (const auto& [omada, s] : accounts) {
            positions.mast.insert(omada);
            positions.det.emplace(ThesiKey{omada, s}, c++);
            const QString title = dm.LogDescr(omada, secLogText(s));
            g.titles << title;
            g.titleLines = std::max(g.titleLines, CountWords(title));
        }
        g.lastAccountCol = c - 1;
        for (RateKey rate : rates) {
            positions.fpa.emplace(rate, c++);
            g.titles << vatColumnTitle(rate);
        }
    }
    const size_t cells = size_t(g.colCount() - 3);
    const size_t accountCells = size_t(g.lastAccountCol - 2);
    std::unordered_map<quint64, int> accountCols;  // by the group's number, for the lookups of every cell
    for (const auto& [k, col] : positions.det) accountCols.emplace(accountHash(k.Omada.toInt(), k.SecLog), col - 3);
    std::unordered_map<RateKey, int> vatCols;
    for (const auto& [rate, col] : positions.fpa) vatCols.emplace(rate, col - 3);

    // Months from the first one read: those with documents of the side, and those without any
    // document read up to the period's end month.
    const int first = months.begin()->first;
    const int last = std::max(months.rbegin()->first, endMonth);
    std::vector<double> cumulative(cells, 0.0);
    std::vector<double> monthSums(cells, 0.0);
    size_t rowCount = 0;
    for (const auto& [m, month] : months) rowCount += month.docs.size();
    g.setWidth(int(cells));
    g.reserveRows(rowCount + 2 * size_t(last - first + 1));
    std::vector<size_t> order, at;
    QString lastStored, lastShown;  // one shown date shared by the rows of one day
    bool haveShown = false;
    for (int m = first; m <= last; ++m) {
        const auto it = months.find(m);
        const bool empty = it == months.end();
        if (empty && m > endMonth) continue;
        if (!empty && it->second.docs.empty()) continue;  // read, but nothing of the side
        BookRow total;
        total.kind = RowKind::MonthTotal;
        total.text = monthRowText(m / 12, m % 12 + 1);
        std::vector<bool> inMonth(cells, false);
        if (!empty) {
            std::vector<DocRef>& refs = it->second.docs;
            // The rows in BookPars key order (date as stored, type, working number); the year is
            // read in date order, so the month is mostly in that order already.
            order.resize(refs.size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            const auto before = [&](size_t x, size_t y) {
                const DocRef& a = refs[x];
                const DocRef& b = refs[y];
                if (a.doc->stored != b.doc->stored) return a.doc->stored < b.doc->stored;
                if (a.doc->type != b.doc->type) return a.doc->type < b.doc->type;
                return a.sortNbr() < b.sortNbr();
            };
            if (!std::is_sorted(order.begin(), order.end(), before)) std::stable_sort(order.begin(), order.end(), before);
            // Each document's row goes straight to its place in key order.
            at.resize(order.size());
            for (size_t k = 0; k < order.size(); ++k) at[order[k]] = k;
            const size_t firstRow = g.rows.size();
            for (size_t k = 0; k < refs.size(); ++k) g.addRow(BookRow{});
            // The month's totals add up in the year's reading order, each document's cells in its
            // lines' order.
            std::fill(monthSums.begin(), monthSums.end(), 0.0);
            for (size_t i = 0; i < refs.size(); ++i) {
                const Document& d = *refs[i].doc;
                const size_t r = firstRow + at[i];
                BookRow& row = g.rows[r];
                row.kind = RowKind::Document;
                row.keyAA = d.aa;
                row.keyArticle = d.article;
                if (!haveShown || d.stored != lastStored) {
                    haveShown = true;
                    lastStored = d.stored;
                    lastShown = flip(d.stored);
                }
                row.date = lastShown;
                row.document = d.document;
                row.text = d.cust;
                for (const Line& l : year.linesOf(d)) {
                    const int omada = omadaOfLine(d, l);
                    if (omada == 0) continue;
                    const size_t ac = size_t(accountCols.at(accountHash(omada, l.sec)));
                    const double net = l.net * d.sign;
                    g.addAmount(r, int(ac) + 3, net);
                    monthSums[ac] += net;
                    inMonth[ac] = true;
                    const RateKey rate = rateKey(l.rate);
                    if (rate <= 0) continue;
                    const size_t vc = size_t(vatCols.at(rate));
                    const double v = l.vat * d.sign;
                    g.addAmount(r, int(vc) + 3, v);
                    monthSums[vc] += v;
                    inMonth[vc] = true;
                }
                // An account cell shows only an amount that is not 0; a rate's cell shows its sum.
                for (size_t c = 0; c < accountCells && c < cells; ++c)
                    if (const auto a = g.amount(r, int(c) + 3); a && *a == 0.0) g.setAmount(r, int(c) + 3, std::nullopt);
            }
        }
        const size_t totalRow = g.addRow(std::move(total));
        if (!empty)
            for (size_t c = 0; c < cells; ++c) {
                if (!inMonth[c]) continue;
                g.setAmount(totalRow, int(c) + 3, nonZero(monthSums[c]));
                cumulative[c] += monthSums[c];
            }
        BookRow progressive;
        progressive.kind = RowKind::Progressive;
        progressive.text = progressiveText();
        const size_t progressiveRow = g.addRow(std::move(progressive));
        for (size_t i = 0; i < cells; ++i) g.setAmount(progressiveRow, int(i) + 3, nonZero(cumulative[i]));
    }
    return g;
}

std::optional<BookGrid> CutJournalPeriod(const BookGrid& y, const QString& start, const QString& end) {
    // A row's date in the stored form ("dd/mm/yyyy" turned to "yyyy/mm/dd") compared with a
    // stored date, without a copy: below, equal or above 0.
    const auto compareDate = [&](size_t i, const QString& other) {
        const QString& shown = y.rows[i].date;
        if (shown.size() < 10) return QStringView(shown).compare(other);
        const QChar* c = shown.constData();
        const QChar buf[10] = {c[6], c[7], c[8], c[9], QLatin1Char('/'), c[3], c[4], QLatin1Char('/'), c[0], c[1]};
        return QStringView(buf, 10).compare(other);
    };
    const auto isDoc = [&](size_t i) { return y.rows[i].kind == RowKind::Document; };
    std::optional<size_t> firstDoc, lastDoc;
    for (size_t i = 0; i < y.rows.size(); ++i)
        if (isDoc(i)) {
            if (!firstDoc) firstDoc = i;
            lastDoc = i;
        }
    if (!firstDoc || compareDate(*firstDoc, end) > 0 || compareDate(*lastDoc, start) < 0) return std::nullopt;

    BookGrid v;
    v.titles = y.titles;
    v.lastAccountCol = y.lastAccountCol;
    v.titleLines = y.titleLines;
    const size_t cells = size_t(std::max(0, y.colCount() - 3));
    v.setWidth(y.width());

    // Carried forward: the documents before the range.
    std::vector<double> carried(cells, 0.0);
    size_t f = 0;
    for (; f < y.rows.size() && (!isDoc(f) || compareDate(f, start) < 0); ++f)
        if (isDoc(f))
            for (size_t c = 0; c < cells; ++c)
                if (const auto a = y.amount(f, int(c) + 3)) carried[c] += shownAmount(*a);
    if (f > 0) {
        BookRow r;
        r.kind = RowKind::CarriedForward;
        r.text = carriedForwardText();
        const size_t at = v.addRow(std::move(r));
        for (size_t c = 0; c < cells; ++c) v.setAmount(at, int(c) + 3, nonZero(cents(carried[c])));
    }
    // The last document of the range.
    size_t l = *lastDoc;
    while (!(isDoc(l) && compareDate(l, end) <= 0)) --l;
    v.reserveRows(v.rows.size() + (l >= f ? l - f + 1 : 0) + 2);
    for (size_t i = f; i <= l && i < y.rows.size(); ++i) v.addRowFrom(y, i);

    size_t next = l + 1;
    if (next < y.rows.size() && !isDoc(next)) {
        // L closes its month: its month total and progressive rows follow.
        for (size_t i = next; i < y.rows.size() && i < next + 2; ++i) v.addRowFrom(y, i);
        return v;
    }
    // The month goes on after the range: its totals without the documents after L.
    std::vector<double> after(cells, 0.0);
    size_t i = next;
    for (; i < y.rows.size() && isDoc(i); ++i)
        for (size_t c = 0; c < cells; ++c)
            if (const auto a = y.amount(i, int(c) + 3)) after[c] += shownAmount(*a);
    for (size_t k = i; k < y.rows.size() && k < i + 2; ++k) {
        BookRow r;
        r.kind = y.rows[k].kind;
        r.text = y.rows[k].kind == RowKind::MonthTotal ? y.rows[k].text + QLatin1Char('*') : y.rows[k].text;
        const size_t at = v.addRow(std::move(r));
        for (size_t c = 0; c < cells; ++c) {
            const auto a = y.amount(k, int(c) + 3);
            const double whole = a ? shownAmount(*a) : 0.0;
            v.setAmount(at, int(c) + 3, nonZero(cents(whole - after[c])));
        }
    }
    return v;
}

BookGrid BuildJournalSummaryGrid(TdmTables& dm, const JournalPositions& positions, const BookGrid& detail) {
    BookTables t;
    t.PwlThesiMast = positions.mast;
    t.PwlThesiDet = positions.det;
    t.FPAThesi = positions.fpa;
    BookGrid s = BuildSummaryGrid(dm, t, detail);
    // Every row keeps the document it sums, for the double click.
    for (size_t i = 0; i < s.rows.size() && i < detail.rows.size(); ++i) {
        s.rows[i].keyAA = detail.rows[i].keyAA;
        s.rows[i].keyArticle = detail.rows[i].keyArticle;
    }
    return s;
}

}  // namespace vlt::books
