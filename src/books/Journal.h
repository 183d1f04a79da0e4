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
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

#include "books/BookGrid.h"
#include "books/BookTables.h"
#include "core/LargeArrays.h"
#include "books/TextBlocks.h"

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
    BlockText document;  // the type, a blank and the number (ParNbr): read as one text, shown as it is
    size_t firstLine = 0;     // its lines: JournalYear::lines[firstLine, firstLine + lineCount)
    quint32 lineCount = 0;
    quint32 nbrAt = 0;  // where the number starts in document
    // The number as one integer whose order is its text's (journalPackedNumber), made while the
    // document is read: sorting and matching numbers need not reach the text again.
    quint64 nbrKey = 0;
    // The number (ParNbr): the part of document after the type and its blank.
    QStringView nbr() const { return document.view().sliced(nbrAt); }
};
struct JournalYear {
    std::vector<JournalDocument, LargePageAllocator<JournalDocument>> documents;
    std::vector<JournalLine, LargePageAllocator<JournalLine>> lines;
    std::vector<JournalLineKind> kinds;
    // The distinct dates ("yyyy/mm/dd" as stored) and types, each in the order of its texts: two
    // documents' numbers compare as their texts do, and are equal when their texts are.
    std::vector<QString> dates, types;
    std::vector<QString> names;
    // The message naming the damaged documents and lines left out of the year (empty: none).
    QString damage;
    std::span<const JournalLine> linesOf(const JournalDocument& d) const {
        return std::span<const JournalLine>(lines).subspan(d.firstLine, d.lineCount);
    }
    const QString& stored(const JournalDocument& d) const { return dates[d.date]; }
};
JournalYear ReadJournalYear(TdmTables& dm, const JournalRequest& r);
// A text of at most 8 characters, each plain ASCII and none 0, as one integer whose order is the
// texts' order: the characters from the highest byte down, zeros after the last;
// kJournalNotPacked for any other text. Two texts that both pack are equal when their integers are.
inline constexpr quint64 kJournalNotPacked = ~quint64(0);
quint64 journalPackedNumber(QStringView t);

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
