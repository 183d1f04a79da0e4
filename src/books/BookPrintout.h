#pragma once
// The monthly book's text printout: the statement (print grids) or every document (detail
// grids) of both sides laid out in fixed-width lines: the heading, the column blocks that fit
// the line width, the chunks of rows, the titles split into words; written into the DOS and the
// Windows file of the company and copied line by line into TPrnBook for the report forms.
// Nothing here shows a window.
#include <QString>
#include <QStringList>
#include <vector>

#include "books/BookGrid.h"

namespace vlt {
class Database;
}

namespace vlt::books {

class TextPrintout;

// What one printout needs besides the grids.
struct BookPrintSettings {
    bool provisional = true;  // false: the certified print
    bool perDocument = false;
    int printerType = 2;      // PrintParams.PrinterType: 1 impact printer
    int paperSize = 1;        // 1 A4, 2 A3
    int lineWidth = 94;       // PrintLineWidth
    int category = 2;         // TfiMain.BookBranchCategory
    QString afm, companyName, actDescr;  // the company (companyName: CompanyName or LastNameA + " " + Name)
    QString branchDescr;                 // TfiMain.BookBranchDescr
    QString periodStart, periodEnd;      // "yyyy/mm/dd"
};

// A grid as the printout reads it: the titles and every row's cells as shown.
struct TextTable {
    QStringList titles;
    std::vector<QStringList> rows;  // grid rows 1 ..; each as long as the titles
    int colCount() const { return int(titles.size()); }
};
TextTable textTableOf(const BookGrid& grid);

// `TfiBookEE.SetPrintLineWidth`: the A4 and A3 widths.
struct LineWidths {
    int a4 = 94;
    int a3 = 190;
};
LineWidths SetPrintLineWidth(int printerType, bool noContinuousPaper);
inline int printLineWidth(const LineWidths& w, int paperSize) { return paperSize == 1 ? w.a4 : w.a3; }

// The column widths of a table: the longest cell below the titles plus 3, at least 16.
std::vector<int> columnWidths(const TextTable& t);
// The blocks of columns (first and last column of each) that fit the line width.
struct ColumnBlock {
    int first = 0;
    int last = 0;
    int width = 0;  // sum of the widths
};
std::vector<ColumnBlock> columnBlocks(const std::vector<int>& widths, int lineWidth);

// The side titles.
inline QString incomeSideTitle() { return QStringLiteral("Ε Σ Ο Δ Α"); }
inline QString expenseSideTitle() { return QStringLiteral("Ε Ξ Ο Δ Α"); }

// `PrintBookPageHeader`: the company block (provisional prints), the title and the period.
void PrintBookPageHeader(TextPrintout& out, const BookPrintSettings& s);
// `PrintColumnTitles` for one block.
void PrintColumnTitles(TextPrintout& out, const TextTable& t, const std::vector<int>& widths, const ColumnBlock& block);
// `TfiBookEE.PrintBookSideText`: one side (1 income, 2 expense).
void PrintBookSideText(TextPrintout& out, const TextTable& t, int side, bool heading, const BookPrintSettings& s);

// The length estimate of one side: blocks x (title lines + rows).
int estimatedLines(const TextTable& t, int lineWidth);

// The file part of `TfiBookEE.PrintBook`: both sides in the category's order, the form feeds of
// an impact printer and the closing empty line, into an opened printout.
void WriteBookSides(TextPrintout& out, const TextTable& income, const TextTable& expense, const BookPrintSettings& s);

// Empties TPrnBook and fills it with the lines in their order, in one transaction.
void FillTPrnBook(Database& db, const QStringList& lines);
// The lines of TPrnBook in their order.
QStringList readTPrnBook(Database& db);

}  // namespace vlt::books
