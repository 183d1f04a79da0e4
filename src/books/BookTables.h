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
#include <map>
#include <memory_resource>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "books/InlineList.h"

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

// (ParDate "dd/mm/yyyy", ParCatType, ParNbr): one document row of the book.
struct DocKey {
    QString ParDate;
    QString ParCatType;
    QString ParNbr;
    friend bool operator<(const DocKey& a, const DocKey& b) {
        return std::tie(a.ParDate, a.ParCatType, a.ParNbr) < std::tie(b.ParDate, b.ParCatType, b.ParNbr);
    }
    friend bool operator==(const DocKey& a, const DocKey& b) {
        return a.ParDate == b.ParDate && a.ParCatType == b.ParCatType && a.ParNbr == b.ParNbr;
    }
};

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
// order. A document touches few, so each is a short sorted list kept inside the document's row.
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

// `BookPars` key (MinasAA, ParDate, ParCatType, ParNbr).
struct BookParsKey {
    int MinasAA = 0;
    DocKey doc;
    friend bool operator<(const BookParsKey& a, const BookParsKey& b) {
        return std::tie(a.MinasAA, a.doc) < std::tie(b.MinasAA, b.doc);
    }
};
struct BookParsRow {
    // The document's `StilesPwlisewnMast`, `StilesPwlisewnDet` and `StilesFPA` rows: their key
    // (ParDate, ParCatType, ParNbr) is the row's own, so they are kept with it.
    DocumentColumns Stiles;
    int ParAA = 0;  // written by the journal only
    int AAArticle = 0;
    QString ParDateForShow;  // journal only
    QString ParNbrReal;      // journal only
    QString ParCustLastName;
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
    // The rows of BookPars, one per document of the year, come from one growing buffer, let go
    // whole when the table is emptied: a year's documents are a year's allocations otherwise.
    std::pmr::monotonic_buffer_resource m_bookParsRows{std::size_t(64) << 10};

public:
    BookTables() = default;
    BookTables(const BookTables&) = delete;
    BookTables& operator=(const BookTables&) = delete;

    // ---- Months and documents.
    std::map<int, MonthRow> MinesBiblioy;
    std::pmr::map<BookParsKey, BookParsRow> BookPars{&m_bookParsRows};  // with each document's Stiles rows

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
