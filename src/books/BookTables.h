#pragma once
// The book working tables: what the monthly book and the journal by document pour one side of
// the fiscal year into before their grids are built. They live in memory, owned by one book
// window, so no run ever sees another company's or another window's rows; nothing is written to
// the station's work folder.
//
// Each member carries the name, key and order of its table. Groups (`Omada`): the integer value
// of a line's first-level account; a tax-only line (group below 10) is booked under group + 80 on
// the income side and group + 30 on the expense side (see omadaOf). `PwlMast`, `PwlDet` and the
// position tables key the group by its text ("20", "84"); the others by the number. VAT rates
// are keyed by their hundredths (RateKey), which compares rates of up to two decimals exactly.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "books/InlineList.h"
#include "core/LargeArrays.h"
#include "books/TextBlocks.h"

namespace vlt::books {

enum class Side { Income = 1, Expense = 2 };

// A VAT rate in hundredths of a per cent (24 % -> 2400).
using RateKey = qint64;
RateKey rateKey(double rate);
double rateOf(RateKey key);

// The group a side books a line under, or 0 when the side does not take the line: groups 10 and
// above as they are; below 10 only with TaxisType 1 on the income side (group + 80) or
// TaxisType 2 on the expense side (group + 30).
int omadaOf(Side side, int group, int taxisType);
// The group as the chart knows it: the shift of a tax-only group undone (83 -> 3, 35 -> 5).
int chartGroupOf(int omada);
// A second-level account code (at most two characters) as one number that sorts as the text:
// the first character's code times 65536 plus the second's (0 when missing).
using SecKey = qint64;
SecKey secKey(QStringView secLog);
QString secLogText(SecKey key);

// A group as `PwlMast` and the position tables key it.
inline QString omadaText(int omada) { return QString::number(omada); }

// (Omada, SecLog): one second-level account of a group.
struct AccountKey {
    int Omada = 0;
    SecKey SecLog = 0;
    friend bool operator<(const AccountKey& a, const AccountKey& b) {
        return std::tie(a.Omada, a.SecLog) < std::tie(b.Omada, b.SecLog);
    }
};

// One keyed amount of a document's column lists.
template <class K>
struct KeyedAmount {
    K first{};
    double second = 0.0;
};

// `StilesPwlisewnMast`, `StilesPwlisewnDet` and `StilesFPA` of one document: the groups it
// touches, its signed amount per second-level account and its signed VAT per rate, each in key
// order. A document touches few, so each is a short sorted list that needs no allocation while
// the document's lines are walked; BookParsTable then keeps the finished lists.
struct DocumentColumns {
    InlineList<int, 4> StilesPwlisewnMast;
    InlineList<KeyedAmount<AccountKey>, 4> StilesPwlisewnDet;
    InlineList<KeyedAmount<RateKey>, 4> StilesFPA;

    // Room for the rows of a document of `lines` lines (each line adds at most one of each).
    void reserve(size_t lines) {
        StilesPwlisewnMast.reserve(lines);
        StilesPwlisewnDet.reserve(lines);
        StilesFPA.reserve(lines);
    }
    void clear() {
        StilesPwlisewnMast.clear();
        StilesPwlisewnDet.clear();
        StilesFPA.clear();
    }
    void addGroup(int omada) {
        auto it = std::lower_bound(StilesPwlisewnMast.begin(), StilesPwlisewnMast.end(), omada);
        if (it == StilesPwlisewnMast.end() || *it != omada) StilesPwlisewnMast.insert(it, omada);
    }
    // The row of the key, made with the amount 0 when new.
    double& account(const AccountKey& k) { return rowOf(StilesPwlisewnDet, k); }
    double& vat(RateKey rate) { return rowOf(StilesFPA, rate); }

private:
    template <class List, class K>
    static double& rowOf(List& rows, const K& k) {
        auto it = std::lower_bound(rows.begin(), rows.end(), k,
                                   [](const KeyedAmount<K>& r, const K& key) { return r.first < key; });
        if (it == rows.end() || k < it->first) it = rows.insert(it, KeyedAmount<K>{k, 0.0});
        return it->second;
    }
};

// `MinesBiblioy`: AA -> the month's calendar year and month (0 until the month is closed).
struct MonthRow {
    int CurEtos = 0;
    int CurMinas = 0;
};

// The texts that BookPars rows name by their place: the fiscal year's dates as shown, document
// types, counterparties and each document's "type number" text. Made once when the year is read
// and shared by the year and the tables, so that no row copies a text.
struct BookTexts {
    std::vector<QString> dates;      // "dd/mm/yyyy"
    std::vector<QString> types;      // ParCatType
    std::vector<QString> names;      // the counterparty's surname, or the reason of a document without tax number
    LargeVector<BlockText> documents;  // ParCatType, a blank and the number (ParNbr): shown as it is
};

// A number's first eight UTF-16 units as one integer that orders as the texts do wherever the
// integers differ (equal integers say nothing: the texts are then compared whole).
quint64 numberSortKey(QStringView nbr);
// A number's hash, for finding a key among a month's rows.
quint32 numberHash(QStringView nbr);

// One row of `BookPars`: a document of the side, keyed (MinasAA, ParDate, ParCatType, ParNbr),
// its texts named by their place in the table's BookTexts.
struct BookParsRow {
    int MinasAA = 0;
    int AAArticle = 0;
    quint32 ParDate = 0;          // BookTexts::dates
    quint32 ParCatType = 0;       // BookTexts::types
    quint32 Document = 0;         // BookTexts::documents, or a text of the table's own (BookParsTable::document)
    quint32 ParCustLastName = 0;  // BookTexts::names
    quint64 nbrKey = 0;           // numberSortKey and numberHash of ParNbr
    quint32 nbrHash = 0;
    // The row's `StilesPwlisewnMast`, `StilesPwlisewnDet` and `StilesFPA` rows (their key is the
    // row's own): runs of the table's column store, see BookParsTable.
    quint32 firstGroup = 0, groups = 0;
    quint32 firstAccount = 0, accounts = 0;
    quint32 firstVat = 0, vats = 0;
};

// `BookPars` with the Stiles rows of its documents. A year's side holds hundreds of thousands of
// documents, so the rows lie in one array, month after month, and their Stiles rows in three
// arrays beside it, each document's a run; nothing is allocated per document. The rows of a month
// are added in the walk's order and put in key order when the month is closed (sortMonth). Texts
// compare by their UTF-16 code units.
class BookParsTable {
public:
    // The texts the rows name; set while the table is empty.
    void setTexts(std::shared_ptr<const BookTexts> texts);
    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    // Empties the table and lets its memory go.
    void clear();
    // Room for `rows` documents with `lines` lines between them.
    void reserve(size_t rows, size_t lines);

    // Every row: by month, each closed month in key order.
    const LargeVector<BookParsRow>& rows() const { return m_rows; }
    // The rows of month w.
    std::span<const BookParsRow> month(int w) const;
    const BookParsRow& at(size_t i) const { return m_rows[i]; }
    // The row's texts.
    const QString& date(const BookParsRow& r) const { return m_texts->dates[r.ParDate]; }
    const QString& type(const BookParsRow& r) const { return m_texts->types[r.ParCatType]; }
    const BlockText& document(const BookParsRow& r) const {
        return r.Document & kOwnText ? m_own[r.Document & ~kOwnText] : m_texts->documents[r.Document];
    }
    const QString& cust(const BookParsRow& r) const { return m_texts->names[r.ParCustLastName]; }
    QStringView nbr(const BookParsRow& r) const;
    // Makes the row's document text its own (a number the year does not hold).
    void ownDocument(BookParsRow& r, QStringView document);

    // Adds the row unless its key is already in its month; the index of the row with that key
    // and whether it is new. Rows come month by month (MinasAA never decreasing), and a month
    // takes no row once it has been put in order.
    std::pair<size_t, bool> emplace(const BookParsRow& row);
    // Puts the rows of the last month added in key order (the indexes of its rows change).
    void sortMonth();

    // The row's Stiles rows, each list in key order.
    std::span<const int> groups(const BookParsRow& r) const { return {m_groups.data() + r.firstGroup, r.groups}; }
    std::span<const KeyedAmount<AccountKey>> accounts(const BookParsRow& r) const {
        return {m_accounts.data() + r.firstAccount, r.accounts};
    }
    std::span<const KeyedAmount<RateKey>> vat(const BookParsRow& r) const { return {m_vat.data() + r.firstVat, r.vats}; }
    // Sets the Stiles rows of row i to the document's lists (a row set twice keeps the second).
    void setColumns(size_t i, const DocumentColumns& c);
    // Empties one Stiles table: no row keeps any of its rows.
    void clearGroups();
    void clearAccounts();
    void clearVat();

private:
    static constexpr quint32 kOwnText = 0x80000000u;
    bool keyLess(const BookParsRow& a, const BookParsRow& b) const;
    bool keyEqual(const BookParsRow& a, const BookParsRow& b) const;
    size_t slotOf(const BookParsRow& r) const;
    void indexKey(size_t i);

    std::shared_ptr<const BookTexts> m_texts;
    std::vector<int> m_dateRank, m_typeRank;  // each text's place in text order (equal texts alike)
    std::vector<BlockText> m_own;             // document texts of the table's own
    LargeVector<BookParsRow> m_rows;
    LargeVector<int> m_groups;
    LargeVector<KeyedAmount<AccountKey>> m_accounts;
    LargeVector<KeyedAmount<RateKey>> m_vat;
    // The keys of the last month's rows, for emplace: an open table of row index + 1 (0 free),
    // a power of two in size, at most half full.
    std::vector<quint32> m_slots;
    static constexpr int kNoMonth = INT_MIN;
    size_t m_monthBegin = 0;  // the first row of the last month
    int m_month = kNoMonth;   // its MinasAA; kNoMonth before the first row
    bool m_monthSorted = false;
};

// Keys of the totals tables: (MinasAA, YpokCode, Omada[, SecLog]) and (MinasAA, YpokCode, FPADescr).
struct TotalsMastKey {
    int MinasAA = 0;
    int YpokCode = 0;
    int Omada = 0;
    friend bool operator<(const TotalsMastKey& a, const TotalsMastKey& b) {
        return std::tie(a.MinasAA, a.YpokCode, a.Omada) < std::tie(b.MinasAA, b.YpokCode, b.Omada);
    }
};
struct TotalsDetKey {
    int MinasAA = 0;
    int YpokCode = 0;
    int Omada = 0;
    SecKey SecLog = 0;
    friend bool operator<(const TotalsDetKey& a, const TotalsDetKey& b) {
        return std::tie(a.MinasAA, a.YpokCode, a.Omada, a.SecLog) < std::tie(b.MinasAA, b.YpokCode, b.Omada, b.SecLog);
    }
};
struct TotalsFpaKey {
    int MinasAA = 0;
    int YpokCode = 0;
    RateKey FPADescr = 0;
    friend bool operator<(const TotalsFpaKey& a, const TotalsFpaKey& b) {
        return std::tie(a.MinasAA, a.YpokCode, a.FPADescr) < std::tie(b.MinasAA, b.YpokCode, b.FPADescr);
    }
};

// The position of one second-level account of a side: (Omada as text, SecLog) -> grid column.
struct ThesiKey {
    QString Omada;
    SecKey SecLog = 0;
    friend bool operator<(const ThesiKey& a, const ThesiKey& b) {
        return std::tie(a.Omada, a.SecLog) < std::tie(b.Omada, b.SecLog);
    }
};

// Raised when a table is used while closed: a fault of the caller, never of the data.
class BookTablesClosed : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class BookTables {
public:
    BookTables() = default;
    BookTables(const BookTables&) = delete;
    BookTables& operator=(const BookTables&) = delete;

    // ---- Months and documents.
    std::map<int, MonthRow> MinesBiblioy;
    BookParsTable BookPars;  // with each document's Stiles rows

    // ---- Columns used by the side.
    std::set<QString> PwlMast;                  // Omada as text
    std::map<ThesiKey, QString> PwlDet;         // -> Lektiko
    std::set<RateKey> BookStilesFPA;

    // ---- Month totals and their cumulative twins (same keys, rows copied by position).
    std::set<TotalsMastKey> TotalsPwlisewnMast;
    std::map<TotalsDetKey, double> TotalsPwlisewnDet;
    std::map<TotalsFpaKey, double> TotalsFPA;
    std::set<TotalsMastKey> TotalsEkMetafPolMast;
    std::map<TotalsDetKey, double> TotalsEkMetafPolDet;
    std::map<TotalsFpaKey, double> TotalsEkMetafFPA;

    // ---- Grid positions: the monthly book's (and the journal's income side), and the journal's
    // expense side.
    std::set<QString> PwlThesiMast;
    std::map<ThesiKey, int> PwlThesiDet;
    std::map<RateKey, int> FPAThesi;
    std::set<QString> PwlThesiMastExo;
    std::map<ThesiKey, int> PwlThesiDetExo;
    std::map<RateKey, int> FPAThesiExo;

    // ---- Emptied, opened and closed with the others; nothing fills or reads them.
    std::vector<QString> SecLogTitleMast;
    std::vector<QString> SecLogTitleDet;

    // The tables of the monthly book, in the order the book empties and opens them: all but the
    // journal's three expense position tables.
    static const QStringList& monthlyTableNames();
    // All 22, in their fixed order.
    static const QStringList& allTableNames();

    // `TfiBookEE.OpenBookTables`: empties the monthly book's 19 tables, then opens them. The
    // journal's expense position tables are neither emptied nor opened.
    void OpenBookTables();
    // `TfiBookEE.CloseBookTables`: closes the same 19.
    void CloseBookTables();
    // The journal by document's pair: opens all 22 and empties all but the six position tables,
    // which the journal's column layout of each side empties itself.
    void OpenJournalTables();
    void CloseJournalTables();

    bool isOpen(const QString& table) const { return m_open.contains(table); }
    // Throws BookTablesClosed unless every named table is open.
    void requireOpen(const QStringList& tables) const;

    // Rows of a table by its name (a document's Stiles rows count in the three Stiles tables).
    int rowCount(const QString& table) const;

private:
    void empty(const QString& table);
    std::set<QString> m_open;
};

}  // namespace vlt::books
