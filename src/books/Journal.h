#pragma once
// The journal by document: the income book and the expense book of the whole fiscal year, one
// row per document, its amounts spread over one column per second-level account and one per VAT
// rate, with a month total row and a progressive total row after each month.
//
// Unlike the monthly book the journal always walks the whole fiscal year, records each
// document's identity ("AA-article", the hidden first column), keeps every total under branch 0
// and always puts a line's net amount in its account column and its VAT in the rate's column,
// whatever the company's VAT regime and the line's deductibility.
//
// The year grids are BookGrids whose columns are the journal's shifted by one: the journal's
// column 0 ("ΑΑ Άρθρου") lives in BookRow::key, so grid column c is journal column c + 1. The
// period cut and the summaries work on row kinds and numbers, never on the grid's text.
#include <sys/mman.h>

#include <QString>
#include <QStringList>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "books/BookGrid.h"
#include "books/BookTables.h"

namespace vlt {
class TdmTables;
}

namespace vlt::books {

struct JournalRequest {
    int xrisiCode = 0;   // CurrentCompany.CurrentXrisiCode
    int branchCode = 0;  // TfiMain.BookBranchCode: -1 every branch, 0 the head office only, else that branch
    QString periodEnd;   // TfiMain.PeriodEndDate "yyyy/mm/dd": bounds the pre-check and the empty months
};

// The title of the journal's hidden first column.
inline QString journalKeyTitle() { return QStringLiteral("ΑΑ Άρθρου"); }
// A cell of a journal grid in the journal's own column numbering (0 the document's identity).
QString journalCellText(const BookGrid& g, int col, int row);
inline int journalColCount(const BookGrid& g) { return g.colCount() + 1; }

// The column positions of one side's year grid (`PwlThesiMast`, `PwlThesiDet`, `FPAThesi` or
// their `Exo` twins), in grid columns.
struct JournalPositions {
    std::set<QString> mast;
    std::map<ThesiKey, int> det;
    std::map<RateKey, int> fpa;
};

// `NoIncomeDocuments` / `NoExpenseDocuments`: no document of the side's type (1 income, 2
// expense) in the year and branch, or the first one dated after the period's end.
bool NoJournalDocuments(TdmTables& dm, const JournalRequest& r, Side side);

// The fiscal year's documents of the branch choice, of every type, in "ParDateIdx" order (date,
// then AA), each with its lines in key order: read once for both sides. The lines of all the
// documents live in one array, each document's a run of it. What repeats from one document or
// line to another (dates, types, names, a line's account and rate) is kept once in the year's
// tables and named by its number there.
// (The members are in the order that leaves no padding between them: a year holds many.)
struct JournalLine {
    double net = 0, vat = 0;
    quint32 kind = 0;   // its account and rate: JournalYear::kinds[kind]
    qint32 number = 0;  // KinisiNbr: a document's run of lines is in its order
};
// What a line is posted to: its account, its tax type and its VAT rate.
struct JournalLineKind {
    int group = -1;  // the integer value of LogPrimeLog; -1 when it is no number
    int taxisType = 0;
    SecKey sec = 0;
    double rate = 0;
};
struct JournalDocument {
    qint64 aa = 0;
    int parType = 0;
    int article = 0;
    int sign = 1;       // -1 for a type whose Prosimo is "-"
    quint32 date = 0;   // ParDate: JournalYear::dates[date]
    quint32 type = 0;   // ParCatType: JournalYear::types[type]
    quint32 cust = 0;   // the comment: JournalYear::names[cust]
    QString document;   // the type, a blank and the number (ParNbr): read as one text, shown as it is
    size_t firstLine = 0;     // its lines: JournalYear::lines[firstLine, firstLine + lineCount)
    quint32 lineCount = 0;
    quint32 nbrAt = 0;  // where the number starts in document
    // The number (ParNbr): the part of document after the type and its blank.
    QStringView nbr() const { return QStringView(document).sliced(nbrAt); }
};
// The allocator of the year's two large arrays: an array of some megabytes is placed on whole
// 2 MB pages, all of them offered to the kernel for large pages (transparent huge pages, where
// the system grants them on request). Placed anywhere, the parts of it before its first and after
// its last 2 MB boundary would be filled through 4 kB pages, each first touch a page fault.
template <class T>
struct JournalArrayAllocator {
    using value_type = T;
    static constexpr std::size_t kPage = std::size_t(2) << 20;
    JournalArrayAllocator() = default;
    template <class U>
    JournalArrayAllocator(const JournalArrayAllocator<U>&) noexcept {}
    static bool large(std::size_t n) { return n * sizeof(T) >= 2 * kPage; }
    T* allocate(std::size_t n) {
        if (!large(n)) return std::allocator<T>().allocate(n);
        const std::size_t bytes = (n * sizeof(T) + kPage - 1) & ~(kPage - 1);
        void* p = std::aligned_alloc(kPage, bytes);
        if (!p) throw std::bad_alloc();
        madvise(p, bytes, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t n) {
        if (!large(n)) return std::allocator<T>().deallocate(p, n);
        std::free(p);
    }
    friend bool operator==(const JournalArrayAllocator&, const JournalArrayAllocator&) { return true; }
};

struct JournalYear {
    std::vector<JournalDocument, JournalArrayAllocator<JournalDocument>> documents;
    std::vector<JournalLine, JournalArrayAllocator<JournalLine>> lines;
    std::vector<JournalLineKind> kinds;
    // The distinct dates ("yyyy/mm/dd" as stored) and types, each in the order of its texts: two
    // documents' numbers compare as their texts do, and are equal when their texts are.
    std::vector<QString> dates, types;
    std::vector<QString> names;
    std::span<const JournalLine> linesOf(const JournalDocument& d) const {
        return std::span<const JournalLine>(lines).subspan(d.firstLine, d.lineCount);
    }
    const QString& stored(const JournalDocument& d) const { return dates[d.date]; }
};
JournalYear ReadJournalYear(TdmTables& dm, const JournalRequest& r);

// `ComputeIncomeJournal` + `BuildIncomeYearGrid` (and the expense ones): the side's year grid
// (`sgHmerologioESO` / `sgHmerologioExo`) and its column positions; the side's pre-check first.
BookGrid BuildJournalYearGrid(TdmTables& dm, const JournalRequest& r, Side side, JournalPositions& positions,
                              QStringList& problems);
// The same over a year already read.
BookGrid BuildJournalYearGrid(TdmTables& dm, const JournalRequest& r, Side side, const JournalYear& year,
                              JournalPositions& positions, QStringList& problems);

// `ShowIncomePeriod` / `ShowExpensePeriod`: the part of the year grid in the range start..end
// ("yyyy/mm/dd"), with the sums before it carried forward and the month cut at the end of the
// range. Empty (no value) when the range holds no document: the detailed grid is then hidden.
std::optional<BookGrid> CutJournalPeriod(const BookGrid& year, const QString& start, const QString& end);

// `BuildIncomeSummaryGrid` / `BuildExpenseSummaryGrid`: one column per group and "Συνολικό Φ.Π.Α."
// over the detailed grid (or over empty cells when it is hidden).
BookGrid BuildJournalSummaryGrid(TdmTables& dm, const JournalPositions& positions, const BookGrid& detail);

}  // namespace vlt::books
