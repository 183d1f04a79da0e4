#pragma once
// The journal by document's text printout: each side page by page, every page with its heading
// and page number, the three text columns repeated on every column block, the number of rows per
// page following the title height and the number of blocks. Written into the same DOS and
// Windows files (and TPrnBook) as the monthly book's printout. Nothing here shows a window
// except the paper-size message.
#include <QString>
#include <vector>

#include "books/BookPrintout.h"

class QWidget;

namespace vlt::books {

class TextPrintout;

struct JournalPrintSettings {
    int lineWidth = 135;  // JournalLineWidth: 135 on A4 (PaperSize 1), 230 otherwise
    bool titles = true;   // PrintTitles: the company lines and the title on every page
    QString afm, companyName, actDescr, doy;  // the company
    QString branchDescr;                       // TfiMain.BookBranchDescr
    QString periodStart, periodEnd;            // PrintStartDate, PrintEndDate "yyyy/mm/dd"
};
inline int journalLineWidth(int paperSize) { return paperSize == 1 ? 135 : 230; }

// The layout of one side: the column widths (the longest cell plus 3, at least 17), the width
// of the three text columns, the blocks of amount columns (columns 3 on of the table, which
// holds the journal's columns 1 on: the hidden key column is never printed), and the title
// height in words.
struct JournalLayout {
    std::vector<int> widths;
    int textWidth = 0;                // T
    std::vector<ColumnBlock> blocks;  // amount columns only; at least one block
    int titleWords = 1;               // h
    // R = (54 - n (h + 4)) div n: rows per page; 0 or below: the paper is too small.
    int rowsPerPage() const;
};
JournalLayout journalLayout(const TextTable& t, int lineWidth);

QString paperSizeMessage();

// `PrintJournalPageHeader`: five lines.
void PrintJournalPageHeader(TextPrintout& out, const JournalPrintSettings& s, int page, int side);
// `PrintJournalSideText`: one side (1 income, 2 expense). False (nothing written, the message
// shown over parent) when no row fits a page.
bool PrintJournalSideText(TextPrintout& out, const TextTable& t, int side, const JournalPrintSettings& s,
                          QWidget* parent = nullptr);

}  // namespace vlt::books
