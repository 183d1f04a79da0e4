#include "books/BookComputation.h"

#include <algorithm>
#include <climits>
#include <limits>
#include <QHash>
#include <set>
#include <string_view>

#include "core/AccountGroup.h"
#include "core/DataModule.h"
#include "core/DocumentTypeFacts.h"
#include "core/OpenTable.h"
#include "core/PeriodReader.h"
#include "core/ReaderColumns.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "books/OpenWhileRunning.h"
#include "books/TextBlocks.h"

namespace vlt::books {

namespace {

// The places of byte texts that repeat from row to row (dates, document types, counterparties),
// numbered as first met.
class BookTextIds {
public:
    // The text's place, and whether it is new (its place is then the count of texts before it).
    std::pair<quint32, bool> find(QByteArrayView bytes) { return m_texts.insert(bytes); }
    QByteArrayView text(quint32 place) const { return m_texts.text(place); }

private:
    InternedBytes m_texts;
};

// "yyyy/mm/dd" -> "dd/mm/yyyy".
QString shownDate(const QString& stored) {
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.mid(0, 4);
}

// The key of a second-level code read as UTF-8.
SecKey secKeyOf(QByteArrayView code) {
    for (char c : code)
        if (uchar(c) >= 0x80) return secKey(QString::fromUtf8(code));
    const SecKey first = code.size() > 0 ? SecKey(uchar(code[0])) : 0;
    const SecKey second = code.size() > 1 ? SecKey(uchar(code[1])) : 0;
    return code.size() > 2 ? secKey(QString::fromUtf8(code)) : first * 65536 + second;
}

// One month's running totals by key (a branch's account, a branch's VAT rate), each added to line
// by line as the walk meets it: a small open table in front of the totals tables, which are
// written once per key when the month closes.
template <class Key, class Hash>
class BookMonthSums {
public:
    // The running total of the key, and whether it is new (then 0 until the caller sets it).
    std::pair<double*, bool> find(const Key& k) {
        if (m_last < m_entries.size() && m_entries[m_last].first == k) return {&m_entries[m_last].second, false};
        const auto [e, added] = m_index.insert(k, [this](quint32 n, const Key& key) { return m_entries[n].first == key; });
        if (added) m_entries.emplace_back(k, 0.0);
        m_last = e;
        return {&m_entries[e].second, added};
    }
    const std::vector<std::pair<Key, double>>& entries() const { return m_entries; }
    void clear() {
        m_entries.clear();
        m_index.clear();
        m_last = 0;
    }

private:
    std::vector<std::pair<Key, double>> m_entries;  // in the order met
    OpenTable<Key, Hash> m_index;                   // the entries by key
    size_t m_last = 0;                              // the entry found last
};

struct BookDetSumKey {
    int branch = 0, omada = 0;
    SecKey sec = 0;
    bool operator==(const BookDetSumKey&) const = default;
};
struct BookDetSumHash {
    size_t operator()(const BookDetSumKey& k) const {
        quint64 h = quint64(quint32(k.branch)) * 0x9E3779B97F4A7C15ull ^ quint64(quint32(k.omada)) * 0xC2B2AE3D27D4EB4Full ^
                    quint64(k.sec) * 0x165667B19E3779F9ull;
        return size_t(h ^ h >> 29);
    }
};
struct BookVatSumKey {
    int branch = 0;
    RateKey rate = 0;
    bool operator==(const BookVatSumKey&) const = default;
};
struct BookVatSumHash {
    size_t operator()(const BookVatSumKey& k) const {
        quint64 h = quint64(quint32(k.branch)) * 0x9E3779B97F4A7C15ull ^ quint64(k.rate) * 0xC2B2AE3D27D4EB4Full;
        return size_t(h ^ h >> 29);
    }
};

class SideWalk {
public:
    SideWalk(TdmTables& dm, const BookRequest& r, Side side, const BookYear& year, BookTables& t)
        : m_dm(dm), m_r(r), m_side(side), m_year(year), m_t(t), m_endMonth(monthIndexOf(r.periodEnd)),
          m_shownFrom(r.finalisedMonth > 0 ? monthIndex(r.finalisedYear, r.finalisedMonth) + 1 : INT_MIN) {}

    SideRun run() {
        // Room for a row per document of the side and a Stiles row per line at most.
        size_t documents = m_year.documents.size();
        if (m_side == Side::Income)
            documents = size_t(std::count_if(m_year.documents.begin(), m_year.documents.end(),
                                             [](const YearDocument& d) { return d.parType == 1; }));
        m_t.BookPars.setTexts(m_year.texts);
        m_t.BookPars.reserve(documents, m_year.lines.size());
        // The documents are walked in date order, their lines lie in the order of their keys: each
        // document's lines are asked of memory some documents ahead.
        constexpr size_t ahead = 8;
        const auto& docs = m_year.documents;
        for (const YearDocument& d : docs) {
            if (const size_t next = size_t(&d - docs.data()) + ahead; next < docs.size())
                prefetchItems(m_year.lines.data() + docs[next].firstLine, docs[next].lineCount);
            if (m_side == Side::Income && d.parType != 1) continue;
            startDocument(d);
            for (size_t i = d.firstLine; i < d.firstLine + d.lineCount; ++i) takeLine(d, m_year.lines[i]);
        }
        endDocument();
        if (m_started) {
            closeMonth();
            fillEmptyMonths(m_lastClosed + 1, m_endMonth);
        }
        return m_result;
    }

private:
    void startDocument(const YearDocument& d) {
        endDocument();
        if (!m_started) {
            m_started = true;
            m_current = d.month;
        } else if (d.month != m_current) {
            closeMonth();
            fillEmptyMonths(m_lastClosed + 1, std::min(d.month - 1, m_endMonth));
            m_current = d.month;
        }
        if (m_listedW != m_w) {
            m_t.MinesBiblioy.try_emplace(m_w);
            m_listedW = m_w;
        }
        m_result.tookDocuments = true;
        if ((m_side == Side::Income || d.parType == 2) && d.month >= m_shownFrom) writeDocumentRow(d);
    }

    BookParsRow documentRow(const YearDocument& d) const {
        BookParsRow row;
        row.MinasAA = m_w;
        row.AAArticle = d.article;
        row.ParDate = d.date;
        row.ParCatType = d.type;
        row.Document = d.document;
        row.ParCustLastName = d.cust;
        row.nbrKey = d.nbrKey;
        row.nbrHash = d.nbrHash;
        return row;
    }

    void writeDocumentRow(const YearDocument& d) {
        if (m_countedW != m_w) {
            m_countedW = m_w;
            m_rowsInMonth = 0;
        }
        BookParsTable& pars = m_t.BookPars;
        auto [at, isNew] = pars.emplace(documentRow(d));
        if (!isNew) {
            // The key is already in the month: the number takes "-" and the month's row count.
            BookParsRow row = documentRow(d);
            pars.ownDocument(row, m_year.texts->documents[d.document].toString() + QLatin1Char('-') + QString::number(m_rowsInMonth));
            std::tie(at, isNew) = pars.emplace(row);
        }
        ++m_rowsInMonth;
        m_row = at;
        m_haveRow = true;
        m_cols.clear();
        if (!isNew) {
            // That key too is taken: the lines go on the row already there, after its own.
            for (int g : pars.groups(pars.at(at))) m_cols.StilesPwlisewnMast.push_back(g);
            for (const auto& a : pars.accounts(pars.at(at))) m_cols.StilesPwlisewnDet.push_back(a);
            for (const auto& v : pars.vat(pars.at(at))) m_cols.StilesFPA.push_back(v);
        }
        m_cols.reserve(d.lineCount);
    }

    // The document walked last leaves its Stiles rows with its row.
    void endDocument() {
        if (!m_haveRow) return;
        m_t.BookPars.setColumns(m_row, m_cols);
        m_haveRow = false;
    }

    void takeLine(const YearDocument& d, const YearLine& l) {
        if (l.group < 0) {
            problem(notANumberGroupProblem());
            return;
        }
        if (m_side == Side::Expense && d.parType != 2 && l.group >= 10) return;
        const int omada = omadaOf(m_side, l.group, l.taxisType);
        if (omada == 0) return;
        if (!m_haveRow && d.month >= m_shownFrom) writeDocumentRow(d);
        const bool gross = m_r.noFpa || (m_side == Side::Expense && l.ekpFpa == 1);
        const double a = (gross ? l.net + l.vat : l.net) * d.sign;

        const AccountKey account{omada, SecKey(l.sec)};
        if (m_haveRow) {
            m_cols.addGroup(omada);
            m_cols.account(account) += a;
        }
        const auto [sum, newSum] = m_detSums.find(BookDetSumKey{d.branch, omada, account.SecLog});
        if (newSum) {
            // The key's first line in the month: its rows in the tables, and the account's column.
            const TotalsDetKey at{m_w, d.branch, omada, account.SecLog};
            m_t.TotalsPwlisewnMast.insert(TotalsMastKey{m_w, d.branch, omada});
            const auto known = m_t.TotalsPwlisewnDet.find(at);
            *sum = known != m_t.TotalsPwlisewnDet.end() ? known->second : 0.0;
            if (m_accounts.insert(account).second) {
                const QString text = omadaText(omada);
                m_t.PwlMast.insert(text);
                auto [det, isNew] = m_t.PwlDet.try_emplace(ThesiKey{text, account.SecLog});
                if (isNew) det->second = m_dm.LogDescr(text, secLogText(account.SecLog));
            }
        }
        *sum += a;

        const RateKey key = rateKey(l.rate);
        if (gross || key <= 0) return;
        const double v = l.vat * d.sign;
        if (m_haveRow) m_cols.vat(key) += v;
        const auto [vat, newVat] = m_vatSums.find(BookVatSumKey{d.branch, key});
        if (newVat) {
            const auto known = m_t.TotalsFPA.find(TotalsFpaKey{m_w, d.branch, key});
            *vat = known != m_t.TotalsFPA.end() ? known->second : 0.0;
            m_t.BookStilesFPA.insert(key);
        }
        *vat += v;
    }

    // The month's running totals into TotalsPwlisewnDet and TotalsFPA.
    void writeMonthSums() {
        for (const auto& [k, sum] : m_detSums.entries()) m_t.TotalsPwlisewnDet[TotalsDetKey{m_w, k.branch, k.omada, k.sec}] = sum;
        for (const auto& [k, sum] : m_vatSums.entries()) m_t.TotalsFPA[TotalsFpaKey{m_w, k.branch, k.rate}] = sum;
        m_detSums.clear();
        m_vatSums.clear();
    }

    // Closes month W: its documents put in key order, its calendar month, and its cumulative
    // totals (its own totals plus the cumulative totals of the month before).
    void closeMonth() {
        writeMonthSums();
        m_t.BookPars.sortMonth();
        m_t.MinesBiblioy[m_w] = MonthRow{m_current / 12, m_current % 12 + 1};
        const int w = m_w;
        for (auto it = m_t.TotalsPwlisewnMast.lower_bound(TotalsMastKey{w, INT_MIN, INT_MIN});
             it != m_t.TotalsPwlisewnMast.end() && it->MinasAA == w; ++it)
            m_t.TotalsEkMetafPolMast.insert(*it);
        for (auto it = m_t.TotalsPwlisewnDet.lower_bound(TotalsDetKey{w, INT_MIN, INT_MIN, 0});
             it != m_t.TotalsPwlisewnDet.end() && it->first.MinasAA == w; ++it)
            m_t.TotalsEkMetafPolDet.insert(*it);
        for (auto it = m_t.TotalsFPA.lower_bound(TotalsFpaKey{w, INT_MIN, 0});
             it != m_t.TotalsFPA.end() && it->first.MinasAA == w; ++it)
            m_t.TotalsEkMetafFPA.insert(*it);
        if (w > 1) {
            for (const auto& [k, amount] : cumulativeAccounts(w - 1)) {
                TotalsDetKey at = k;
                at.MinasAA = w;
                auto [it, isNew] = m_t.TotalsEkMetafPolDet.try_emplace(at, amount);
                if (!isNew) it->second += amount;
                m_t.TotalsEkMetafPolMast.insert(TotalsMastKey{w, k.YpokCode, k.Omada});
            }
            for (const auto& [k, amount] : cumulativeVat(w - 1)) {
                TotalsFpaKey at = k;
                at.MinasAA = w;
                auto [it, isNew] = m_t.TotalsEkMetafFPA.try_emplace(at, amount);
                if (!isNew) it->second += amount;
            }
        }
        m_lastClosed = m_current;
        m_closedW = w;
        ++m_w;
    }

    // The work lists: the cumulative entries of month w (growable).
    std::vector<std::pair<TotalsDetKey, double>> cumulativeAccounts(int w) const {
        std::vector<std::pair<TotalsDetKey, double>> out;
        for (auto it = m_t.TotalsEkMetafPolDet.lower_bound(TotalsDetKey{w, INT_MIN, INT_MIN, 0});
             it != m_t.TotalsEkMetafPolDet.end() && it->first.MinasAA == w; ++it)
            out.push_back(*it);
        return out;
    }
    std::vector<std::pair<TotalsFpaKey, double>> cumulativeVat(int w) const {
        std::vector<std::pair<TotalsFpaKey, double>> out;
        for (auto it = m_t.TotalsEkMetafFPA.lower_bound(TotalsFpaKey{w, INT_MIN, 0});
             it != m_t.TotalsEkMetafFPA.end() && it->first.MinasAA == w; ++it)
            out.push_back(*it);
        return out;
    }

    // Months from..to (month indexes) without documents: zero month totals, carrying the
    // cumulative totals of the month closed last.
    void fillEmptyMonths(int from, int to) {
        for (int m = from; m <= to; ++m) {
            m_t.MinesBiblioy[m_w] = MonthRow{m / 12, m % 12 + 1};
            for (const auto& [k, amount] : cumulativeAccounts(m_closedW)) {
                TotalsDetKey at = k;
                at.MinasAA = m_w;
                if (m_t.TotalsPwlisewnDet.count(at) || m_t.TotalsEkMetafPolDet.count(at)) {
                    problem(emptyMonthProblem());
                    continue;
                }
                m_t.TotalsPwlisewnMast.insert(TotalsMastKey{m_w, k.YpokCode, k.Omada});
                m_t.TotalsPwlisewnDet.emplace(at, 0.0);
                m_t.TotalsEkMetafPolMast.insert(TotalsMastKey{m_w, k.YpokCode, k.Omada});
                m_t.TotalsEkMetafPolDet.emplace(at, amount);
            }
            for (const auto& [k, amount] : cumulativeVat(m_closedW)) {
                TotalsFpaKey at = k;
                at.MinasAA = m_w;
                if (m_t.TotalsFPA.count(at) || m_t.TotalsEkMetafFPA.count(at)) {
                    problem(emptyMonthVatProblem());
                    continue;
                }
                m_t.TotalsFPA.emplace(at, 0.0);
                m_t.TotalsEkMetafFPA.emplace(at, amount);
            }
            ++m_w;
        }
    }

    void problem(const QString& text) {
        if (!m_result.problems.contains(text)) m_result.problems << text;
    }

    TdmTables& m_dm;
    const BookRequest& m_r;
    Side m_side;
    const BookYear& m_year;
    BookTables& m_t;
    const int m_endMonth;
    // The first month shown document by document: the months up to the last finalised one are
    // only totalled (carried forward), so their documents get no row of BookPars.
    const int m_shownFrom;
    SideRun m_result;

    bool m_started = false;
    int m_w = 1;
    int m_current = 0;     // month index being filled
    int m_lastClosed = 0;  // month index closed last
    int m_closedW = 0;     // its sequence number
    int m_listedW = 0;       // the month last listed in MinesBiblioy
    int m_countedW = 0;      // the month whose rows m_rowsInMonth counts
    int m_rowsInMonth = 0;

    std::set<AccountKey> m_accounts;  // registered in PwlMast and PwlDet
    BookMonthSums<BookDetSumKey, BookDetSumHash> m_detSums;  // the month's TotalsPwlisewnDet
    BookMonthSums<BookVatSumKey, BookVatSumHash> m_vatSums;  // the month's TotalsFPA
    // The document being walked: its row of BookPars, and its Stiles rows until it is left.
    bool m_haveRow = false;
    size_t m_row = 0;
    DocumentColumns m_cols;
};

}  // namespace

int monthIndexOf(const QString& storedDate) {
    return monthIndex(storedDate.mid(0, 4).toInt(), storedDate.mid(5, 2).toInt());
}

QString emptyMonthProblem() { return QStringLiteral("Πρόβλημα με την εισαγωγή των δεδομένων του κενού μήνα"); }
QString notANumberGroupProblem() {
    return QStringLiteral("Υπάρχουν γραμμές παραστατικών με πρωτοβάθμιο λογαριασμό που δεν είναι αριθμός· "
                          "δεν περιλαμβάνονται στο βιβλίο.");
}

QString emptyMonthVatProblem() {
    return QStringLiteral("Πρόβλημα με την εισαγωγή των δεδομένων του κενού μήνα στο Φ.Π.Α.");
}

namespace {

// Reads a book's year (ReadBookYear) step by step: the documents, their lines, then the date
// order. Texts that repeat from one document to another are made once and named by their place.
class BookYearReader {
public:
    BookYearReader(TdmTables& dm, const BookRequest& r, BookYear& year)
        : m_db(dm.db()), m_period(m_db, choiceOf(r)), m_year(year), m_texts(*year.texts),
          m_synSql(QStringLiteral("SELECT LastName FROM %1 WHERE Afm = ?").arg(m_db.qualified(Scope::Shared, QStringLiteral("Syn")))) {}

    // Room for every document and line of the year at once (the spans of their keys, read from
    // the ends of the tables' keys): a year's vectors grown by doubling cost a third of the read.
    // Room never written is never touched, so a book of January takes no more memory for it.
    void reserve() {
        // Each end its own subquery: SQLite finds a lone MAX or MIN at the end of the key, but a
        // query of both scans the whole table.
        // In floating point: rowids at the ends of 64 bits overflow an integer difference.
        const double lineSpan =
            m_db.scalar(QStringLiteral("SELECT CAST((SELECT MAX(rowid) FROM %1) AS REAL) - (SELECT MIN(rowid) FROM %1) + 1")
                            .arg(m_db.qualified(Scope::Year, QStringLiteral("Kiniseis"))))
                .toDouble();
        const size_t docRoom = size_t(std::clamp<qint64>(m_period.tableKeys().width(), 0, 10000000));
        m_year.documents.reserve(docRoom);
        m_year.lines.reserve(size_t(std::clamp<double>(lineSpan, 0, 30000000)));
        m_texts.documents.reserve(docRoom);
    }

    // The documents and their lines are read each in its table's own order (by AA, which is how
    // they lie on disk) and joined by the period reader; the documents are then put in date
    // order, by AA within a date. Walking the date index instead would visit the rows of a large
    // year at random.
    void readDocuments() {
        m_period.readDocuments(documentColumns().sql(),
                               [&](const Row& row) {
                                   takeDocument(row);
                                   return true;
                               });
    }

    // The lines, each joined to its document. Read as they lie, they come by document, each
    // one's in KinisiNbr order, unless a document was given lines after others were written; the
    // lines are then put in that order here.
    void readLines() {
        // Each line's KinisiNbr, for putting a document's lines in order: in 32 bits while every
        // number fits them, all in 64 from the first that does not.
        LargeVector<int> lineNbr;
        LargeVector<qint64> wideNbr;
        lineNbr.reserve(m_year.lines.capacity());
        KeyOrderedLines order;
        m_period.readLines(QStringLiteral("k.LogPrimeLog, k.LogSecLog, k.TaxisType, k.KathariAxia, k.AxiaFPA, k.FPAValue, k.EkpFPA"),
                           [&](const Row& row, size_t at) {
                               const qint64 nbr = row.integer(1);
                               order.take(m_year.documents, at, nbr, m_year.lines.size(), m_year.lines.capacity());
                               if (order.wideNumbers() && wideNbr.empty()) {
                                   wideNbr.reserve(m_year.lines.capacity());
                                   for (const int n : lineNbr) wideNbr.push_back(n);
                                   LargeVector<int>().swap(lineNbr);
                               }
                               if (order.wideNumbers())
                                   wideNbr.push_back(nbr);
                               else
                                   lineNbr.push_back(int(nbr));
                               YearLine& l = m_year.lines.emplace_back();
                               l.group = accountGroupOf(row.utf8(2));
                               l.sec = quint32(secKeyOf(row.utf8(3)));
                               l.taxisType = int(row.integer(4));
                               l.net = row.number(5);
                               l.vat = row.number(6);
                               l.rate = row.number(7);
                               l.ekpFpa = int(row.integer(8));
                           },
                           {}, {5, 6, 7});
        if (order.wideNumbers())
            order.putInOrder(m_year.documents, m_year.lines, [&](quint32 line) { return wideNbr[line]; });
        else
            order.putInOrder(m_year.documents, m_year.lines, [&](quint32 line) { return lineNbr[line]; });

    }

    // The damaged rows left out of the year, in one message.
    void nameDamage() { m_year.damage = m_period.damage().message(m_db); }

    // Date order, by AA within a date (the documents are in AA order): the distinct dates ranked
    // as texts, the documents put in rank order, each rank's in the order they were read.
    void putInDateOrder() {
        std::vector<int> byText(m_stored.size());
        for (size_t i = 0; i < byText.size(); ++i) byText[i] = int(i);
        std::sort(byText.begin(), byText.end(), [&](int a, int b) { return m_stored[size_t(a)] < m_stored[size_t(b)]; });
        std::vector<int> rank(m_stored.size());
        for (size_t k = 0; k < byText.size(); ++k) {
            const size_t i = size_t(byText[k]);
            // Texts that differ but compare equal share a rank, as a stable sort of the texts keeps them.
            rank[i] = (k > 0 && !(m_stored[size_t(byText[k - 1])] < m_stored[i])) ? rank[size_t(byText[k - 1])] : int(k);
        }
        LargeVector<YearDocument>& docs = m_year.documents;
        bool inOrder = true;
        for (size_t i = 1; i < docs.size() && inOrder; ++i) inOrder = rank[docs[i - 1].date] <= rank[docs[i].date];
        if (inOrder) return;
        // A counting sort by rank, stable: the documents of a rank keep their AA order.
        std::vector<quint32> start(m_stored.size() + 1, 0);
        for (const YearDocument& d : docs) ++start[size_t(rank[d.date]) + 1];
        for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
        LargeVector<quint32> from;
        from.reserve(docs.size());
        from.resize(docs.size());
        for (size_t i = 0; i < docs.size(); ++i) from[start[size_t(rank[docs[i].date])]++] = quint32(i);
        moveIntoOrder(docs, from);
    }

private:
    // The fiscal year's documents up to the end of the period, of the chosen branch (all of them
    // for the head office's book).
    static PeriodChoice choiceOf(const BookRequest& r) {
        PeriodChoice c;
        c.to = r.periodEnd;
        c.xrisiCode = r.xrisiCode;
        if (r.branchCode != 0) c.branch = r.branchCode;
        return c;
    }

    // The columns readDocuments asks of each document, read back by their names.
    static const ReaderColumns& documentColumns() {
        static const ReaderColumns columns{"p.ParType",    "p.CompYpokCode", "p.ParCatType", "p.ParNbr",
                                           "p.ParNbrPart2", "p.AAArticle",    "p.CustAFM",    "p.Aitia"};
        return columns;
    }

    // A document row: AA, ParDate, then the columns readDocuments names.
    void takeDocument(const Row& row) {
        static const ReaderColumns& c = documentColumns();
        // The columns' places, found once.
        static const struct {
            int parType = c("p.ParType"), branch = c("p.CompYpokCode"), type = c("p.ParCatType"), nbr = c("p.ParNbr"),
                nbr2 = c("p.ParNbrPart2"), article = c("p.AAArticle"), afm = c("p.CustAFM"), aitia = c("p.Aitia");
        } at;
        YearDocument& d = m_year.documents.emplace_back();
        d.parType = int(row.integer(at.parType));
        d.branch = int(row.integer(at.branch));
        d.date = quint32(dateOf(row.utf8(ReaderColumns::kDateOrNumber)));
        d.month = m_monthOfDate[d.date];
        const QByteArrayView typeCode = row.utf8(at.type);
        d.type = typeOf(typeCode);
        // A document without a type matches no type, so its sign is 1.
        d.sign = typeCode.isNull() ? 1 : signOf(d.type, typeCode);
        d.document = documentText(d.type, row.utf8(at.nbr), row.utf8(at.nbr2));
        const QStringView number = m_texts.documents.back().view().sliced(m_texts.types[d.type].size() + 1);
        d.nbrKey = numberSortKey(number);
        d.nbrHash = numberHash(number);
        d.article = int(row.integer(at.article));
        // The counterparty: the reason of a document without tax number, else the surname of its
        // tax number (none for a missing one).
        const QByteArrayView afm = row.utf8(at.afm);
        if (afm.isNull())
            d.cust = nameOf(QByteArrayView(""));
        else if (afm.isEmpty())
            d.cust = nameOf(row.utf8(at.aitia));
        else
            d.cust = counterparty(afm);
    }

    // "type number" in one text, made once for the document: its rows share it. The number is
    // ParNbr followed by ParNbrPart2, empty when either is missing. Its place among the texts.
    quint32 documentText(quint32 typePlace, QByteArrayView nbr1, QByteArrayView nbr2) {
        const QString& type = m_texts.types[typePlace];
        const bool noNumber = nbr1.isNull() || nbr2.isNull();
        const QByteArrayView first = noNumber ? QByteArrayView() : nbr1, second = noNumber ? QByteArrayView() : nbr2;
        const auto typeFirst = [&](char16_t* out) {
            std::copy_n(reinterpret_cast<const char16_t*>(type.constData()), type.size(), out);
            out[type.size()] = u' ';
            return out + type.size() + 1;
        };
        const auto ascii = [](QByteArrayView b) { return std::all_of(b.begin(), b.end(), [](char c) { return uchar(c) < 0x80; }); };
        if (ascii(first) && ascii(second)) {
            m_texts.documents.push_back(m_documentTexts.make(type.size() + 1 + first.size() + second.size(), [&](char16_t* out) {
                out = typeFirst(out);
                for (char c : first) *out++ = char16_t(uchar(c));
                for (char c : second) *out++ = char16_t(uchar(c));
            }));
        } else {
            const QString number = QString::fromUtf8(first.toByteArray() + second.toByteArray());
            m_texts.documents.push_back(m_documentTexts.make(type.size() + 1 + number.size(), [&](char16_t* out) {
                std::copy_n(reinterpret_cast<const char16_t*>(number.constData()), number.size(), typeFirst(out));
            }));
        }
        return quint32(m_texts.documents.size() - 1);
    }

    // Each document's date as the place of its text among the year's distinct dates (a few
    // hundred): the texts are made and ordered once per date, not once per document.
    quint32 dateOf(QByteArrayView bytes) {
        // Documents are mostly entered in date order: the date of the one before is the usual hit.
        if (!m_stored.empty() && m_dateIds.text(m_lastDate) == bytes) return m_lastDate;
        const auto [place, isNew] = m_dateIds.find(bytes);
        if (isNew) {
            m_stored.push_back(QString::fromUtf8(bytes));
            m_texts.dates.push_back(shownDate(m_stored.back()));
            m_monthOfDate.push_back(monthIndexOf(m_stored.back()));
        }
        return m_lastDate = place;
    }
    // Document types and counterparties repeat: each made a text once.
    quint32 typeOf(QByteArrayView bytes) {
        const auto [place, isNew] = m_typeIds.find(bytes);
        if (isNew) m_texts.types.push_back(QString::fromUtf8(bytes));
        return place;
    }
    quint32 nameOf(QByteArrayView bytes) {
        const auto [place, isNew] = m_nameIds.find(bytes);
        if (isNew) m_texts.names.push_back(QString::fromUtf8(bytes));
        return place;
    }
    // The counterparty's surname by tax number and the sign of a document type are looked up
    // once per distinct code of the year, not joined to every document: a year has a few
    // thousand counterparties and a few dozen types against a hundred thousand documents.
    quint32 counterparty(QByteArrayView afm) {
        const auto [place, isNew] = m_afmIds.find(afm);
        if (isNew) {
            QByteArray lastName;
            m_db.forEach(m_synSql, {QString::fromUtf8(afm)}, [&](const Row& s) {
                lastName = s.utf8(0).toByteArray();
                return false;
            });
            m_nameOfAfm.push_back(nameOf(lastName));
        }
        return m_nameOfAfm[place];
    }
    int signOf(quint32 typePlace, QByteArrayView code) {
        while (m_signOfType.size() <= typePlace) m_signOfType.push_back(0);
        int& sign = m_signOfType[typePlace];
        if (sign == 0) sign = documentTypeFacts(m_db, code).sign;
        return sign;
    }

    Database& m_db;
    PeriodReader m_period;
    BookYear& m_year;
    BookTexts& m_texts;
    const QString m_synSql;
    std::vector<QString> m_stored;   // the distinct stored dates "yyyy/mm/dd", as met
    std::vector<int> m_monthOfDate;
    BookTextIds m_dateIds, m_typeIds, m_nameIds, m_afmIds;
    quint32 m_lastDate = 0;
    TextBlocks m_documentTexts;
    std::vector<quint32> m_nameOfAfm;  // by the tax number's place: the place of its surname ('' when none)
    std::vector<int> m_signOfType;     // by the type's place: -1 for a type whose Prosimo is "-", else 1
};

}  // namespace

BookYear ReadBookYear(TdmTables& dm, const BookRequest& r) {
    BookYear year;
    if (r.periodEnd.size() < 10) return year;
    BookYearReader reader(dm, r, year);
    reader.reserve();
    reader.readDocuments();
    if (!year.documents.empty()) {
        reader.readLines();
        reader.putInDateOrder();
    }
    reader.nameDamage();
    return year;
}

bool NoSideDocuments(const BookYear& year, Side side) {
    if (side == Side::Expense) return year.documents.empty();
    for (const YearDocument& d : year.documents)
        if (d.parType == 1) return false;
    return true;
}

SideRun ComputeBookSide(TdmTables& dm, const BookRequest& request, Side side, const BookYear& year, BookTables& tables) {
    tables.requireOpen({QStringLiteral("MinesBiblioy"), QStringLiteral("BookPars"), QStringLiteral("StilesPwlisewnDet"),
                        QStringLiteral("StilesFPA"), QStringLiteral("PwlMast"), QStringLiteral("PwlDet"),
                        QStringLiteral("BookStilesFPA"), QStringLiteral("TotalsPwlisewnDet"),
                        QStringLiteral("TotalsFPA"), QStringLiteral("TotalsEkMetafPolDet"),
                        QStringLiteral("TotalsEkMetafFPA")});
    SideRun run;
    if (request.periodEnd.size() >= 10 && !NoSideDocuments(year, side)) {
        OpenWhileRunning prime(dm, "tblPrimeLog");
        OpenWhileRunning sec(dm, "tblSecLog");
        run = SideWalk(dm, request, side, year, tables).run();
    }
    if (!year.damage.isEmpty()) run.problems.prepend(year.damage);
    return run;
}

SideRun ComputeBookSide(TdmTables& dm, const BookRequest& request, Side side, BookTables& tables) {
    tables.requireOpen({QStringLiteral("MinesBiblioy")});
    return ComputeBookSide(dm, request, side, ReadBookYear(dm, request), tables);
}

}  // namespace vlt::books
