#pragma once
// The grids of the monthly book as data: each row knows its kind (a document, a branch total
// with its branch code, the month total, the progressive total, the total carried forward) and
// holds its amounts as numbers; they are formatted only when shown (cellText). Nothing is ever
// parsed back from a label.
//
// Grid columns as the book numbers them: 0 date, 1 document, 2 comment, then from 3 on the
// account (or group) columns and the VAT columns. Grid row 0 holds the titles; rows[i] is grid
// row i + 1.
#include <QHash>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "books/BookComputation.h"
#include "books/BookTables.h"
#include "core/LargeArrays.h"
#include "books/TextBlocks.h"

namespace vlt {
class TdmTables;
}

namespace vlt::books {

enum class RowKind { Document, BranchTotal, MonthTotal, Progressive, CarriedForward };

// A row's own texts and kind. Its amounts (columns 3 onwards) live in its grid's one store of
// amounts (BookGrid::amount), so that a grid of a whole year is three allocations, not three per row.
struct BookRow {
    RowKind kind = RowKind::Document;
    int branchCode = 0;  // BranchTotal rows
    // Journal by document: the document's AA and article, its hidden first column "AA-article"
    // (key()); AA 0 on the rows of no document.
    int keyArticle = 0;
    qint64 keyAA = 0;
    QString date;        // column 0
    BlockText document;  // column 1
    QString text;        // column 2

    // "AA-article", or empty on a row of no document.
    QString key() const;
};

// The rows of a grid. A summary grid has the rows of its detail grid (only its amounts differ),
// so grids share their rows: a copy of the rows is one count more, and changing rows that
// another grid shares first makes them this grid's own (read through a const grid, they are never
// copied). A year's rows are some ten megabytes; they lie on whole 2 MB pages.
class BookRows {
public:
    using value_type = BookRow;
    using Store = LargeVector<BookRow>;

    size_t size() const { return m_d ? m_d->rows.size() : 0; }
    bool empty() const { return size() == 0; }
    const BookRow& operator[](size_t i) const { return m_d->rows[i]; }
    BookRow& operator[](size_t i) { return own()[i]; }
    const BookRow& back() const { return m_d->rows.back(); }
    BookRow& back() { return own().back(); }
    const BookRow* begin() const { return m_d ? m_d->rows.data() : nullptr; }
    const BookRow* end() const { return m_d ? m_d->rows.data() + m_d->rows.size() : nullptr; }
    void push_back(BookRow row) { own().push_back(std::move(row)); }
    void reserve(size_t count) { own().reserve(count); }
    void clear() { m_d.reset(); }
    // Whether the two share one store of rows.
    bool sharedWith(const BookRows& other) const { return m_d && m_d == other.m_d; }

private:
    struct Data : QSharedData {
        Store rows;
    };
    Store& own() {
        if (!m_d) m_d = new Data;
        return m_d->rows;  // a non-const access copies rows that are shared
    }
    QSharedDataPointer<Data> m_d;
};

struct BookGrid {
    // A year's grid holds some ten megabytes of rows and more of amounts: both lie on whole 2 MB
    // pages, so that filling them does not fault page after page of 4 kB.
    using Rows = BookRows;
    using Amounts = LargeVector<double>;

    QStringList titles;  // one per column
    Rows rows;           // grid rows 1 ..
    // The last account column (detail grid) or group column (summary grid); 2 when none. The
    // VAT columns follow it.
    int lastAccountCol = 2;
    // The largest word count of the account titles: the title row is that many lines high (0
    // when the side has no account column).
    int titleLines = 0;

    int colCount() const { return int(titles.size()); }
    int rowCount() const { return int(rows.size()) + 1; }  // the title row included
    // The text a cell shows: titles on row 0; amounts with two decimals and thousands grouping.
    QString cellText(int col, int row) const;
    const BookRow* row(int gridRow) const {
        return gridRow >= 1 && gridRow <= int(rows.size()) ? &rows[size_t(gridRow - 1)] : nullptr;
    }

    // ---- Amounts: `width` per row (grid columns 3 .. 3 + width - 1), empty until set.
    int width() const { return m_width; }
    // Sets the number of amounts per row; the rows keep their first amounts.
    void setWidth(int cells);
    // Room for rows rows at once (a year's grid is reserved once, not grown by doubling).
    void reserveRows(size_t count);
    // Appends a row with empty amounts; its index in `rows`.
    size_t addRow(BookRow row);
    // Appends a copy of a row of another grid of the same width, with its amounts.
    size_t addRowFrom(const BookGrid& other, size_t index);
    // Takes the rows of another grid, shared, each with empty amounts (the width set before).
    void shareRows(const BookGrid& other);
    // The amount of rows[index] in grid column col; empty for an empty cell or a column outside
    // the amounts.
    std::optional<double> amount(size_t index, int col) const {
        const int c = col - 3;
        if (c < 0 || c >= m_width || index >= rowsWithAmounts()) return std::nullopt;
        const double v = m_amounts[index * size_t(m_width) + size_t(c)];
        if (v != v) return std::nullopt;  // NaN: empty
        return v;
    }
    // The same by grid row (1 the first row under the titles).
    std::optional<double> amountAt(int col, int gridRow) const {
        return gridRow >= 1 ? amount(size_t(gridRow - 1), col) : std::nullopt;
    }
    void setAmount(size_t index, int col, std::optional<double> v);
    // Adds x to a cell (an empty cell counts as 0).
    void addAmount(size_t index, int col, double x);
    // The width() amounts of rows[index], NaN for an empty cell; null for a row without amounts.
    double* amountsOf(size_t index) {
        return index < rowsWithAmounts() ? m_amounts.data() + index * size_t(m_width) : nullptr;
    }
    const double* amountsOf(size_t index) const {
        return index < rowsWithAmounts() ? m_amounts.data() + index * size_t(m_width) : nullptr;
    }

private:
    // The rows the store holds amounts for (rows pushed into `rows` directly have none).
    size_t rowsWithAmounts() const { return m_width > 0 ? m_amounts.size() / size_t(m_width) : 0; }
    int m_width = 0;
    Amounts m_amounts;  // row after row, m_width each; NaN marks an empty cell
};

// `CountWords`: 1 plus the number of blank runs inside the trimmed text; 1 for an empty text.
int CountWords(const QString& text);
// The words of a title as painted one per line: each up to the next blank, the last one the rest.
QStringList TitleWords(const QString& text);

// An amount as shown in a cell: two decimals, thousands grouped, a leading "-" when negative.
QString formatAmount(double x);
// The value a cell shows, to the cent (what reading the shown text back gives).
double shownAmount(double x);

// The month names of the month rows.
QString monthName(int month);
// "ΣΥΝΟΛΟ ΜΗΝΑ ( ΙΑΝΟΥΑΡΙΟΣ  2024 )".
QString monthRowText(int year, int month);
// "(0)ΣΥΝΟΛΑ : ΕΔΡΑΣ", or "(code)ΣΥΝΟΛΑ : " + description, cut to 32 characters.
QString branchRowText(int code, const QString& descr);
inline QString progressiveText() { return QStringLiteral("Προοδευτικό Σύνολο"); }
inline QString carriedForwardText() { return QStringLiteral("Εκ μεταφοράς..."); }
inline QString vatTotalTitle() { return QStringLiteral("Συνολικό Φ.Π.Α."); }
QString vatColumnTitle(RateKey rate);
QString branchCodeProblem();

// The branches of the fiscal year (Ypokat): code -> description.
QHash<int, QString> branchNames(TdmTables& dm, int xrisiCode);

// `TfiBookEE.BuildIncomeGrid` / `BuildExpenseGrid`: the detail grid from the side's tables,
// recording the column positions in PwlThesiMast, PwlThesiDet and FPAThesi.
BookGrid BuildDetailGrid(BookTables& t, const BookRequest& request, const QHash<int, QString>& branches,
                         QStringList& problems);
// `TfiBookEE.BuildIncomeSummaryGrid` / `BuildExpenseSummaryGrid`: one column per group and one
// VAT total, each cell the sum of the detail cells as shown.
BookGrid BuildSummaryGrid(TdmTables& dm, const BookTables& t, const BookGrid& detail);
// `TfiBookEE.BuildIncomeTotalsGrid` / `BuildIncomeTotalsSummaryGrid` (and the expense ones): the
// title row and the total rows of the source, columns 0 and 1 empty.
BookGrid BuildTotalsGrid(const BookGrid& source);

// One branch's totals for the print grids (`YpokatDataRec`): its code, the row text without the
// code, then the account cells and the VAT cells.
struct BranchTotalsEntry {
    int code = 0;
    QString text;
    std::vector<std::optional<double>> accounts;
    std::vector<std::optional<double>> vat;
};
// `TfiBookEE.CollectBranchTotals`: every branch total row of the side, by branch code.
std::vector<BranchTotalsEntry> CollectBranchTotals(int accountPresentation, int vatPresentation,
                                                   const BookGrid& detail, const BookGrid& summary);
// `TfiBookEE.BuildIncomePrintGrid` / `BuildExpensePrintGrid`: the grid the window shows: the
// titles, the total carried forward, the branch totals by branch code, the month total and the
// progressive total, over the chosen account and VAT presentation.
BookGrid BuildPrintGrid(int printLogType, int printFpaType, const BookGrid& detail, const BookGrid& summary);

// The four computed grids and the print grid of one side.
struct BookSideGrids {
    BookGrid detail;         // sgBookEE / sgBookExoEE
    BookGrid summary;        // sgBookEESyn / sgBookExoEESyn
    BookGrid totals;         // sgBookEETotals / sgBookExoEETotals
    BookGrid totalsSummary;  // sgBookEETotalsSyn / sgBookExoEETotalsSyn
    BookGrid print;          // sgBookEsoPrint / sgBookExoPrint
};

struct MonthlyBook {
    BookSideGrids income;
    BookSideGrids expense;
    bool HasBookEntries = false;
    QStringList problems;  // each once, in the order met
};

// The whole computation of a book window, in its order: the income side (tables opened, computed,
// its four grids built, tables closed), then the expense side the same way, then the two print
// grids. The tables keep the expense side's rows afterwards.
MonthlyBook ComputeMonthlyBook(TdmTables& dm, const BookRequest& request, BookTables& tables);

}  // namespace vlt::books
