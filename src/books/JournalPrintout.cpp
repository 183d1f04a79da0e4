/*
 * Prints one side of the journal as fixed-width text. journalLayout sizes each column to its
 * longest cell plus 3, at least 17. It then splits the amount columns, from the fourth on, into
 * blocks that fit the line beside the first three text columns. rowsPerPage turns the block count
 * and the tallest title, in words, into rows per page. PrintJournalSideText then prints the table
 * page by page: each page gets the five lines of PrintJournalPageHeader, then one BlockTable per
 * block, each holding the text columns followed by that block's amount columns.
 */
#include "books/JournalPrintout.h"

#include <algorithm>

#include "books/BookGrid.h"
#include "books/TextPrintout.h"
#include "core/Common.h"
#include "platform/Dialogs.h"

namespace vlt::books {

namespace {

// The text columns and the block's amount columns as one table of their own.
struct BlockTable {
    TextTable table;
    std::vector<int> widths;
    // The sum of the chosen columns' widths, the three text columns included.
    int width = 0;
};
// Takes columns 0 to 2, then b.first through b.last. The c >= 3 test keeps a text column from
// being taken twice, and a block whose first lies past its last adds nothing. A title or cell
// missing in t comes out empty through value().
BlockTable blockTable(const TextTable& t, const JournalLayout& l, const ColumnBlock& b) {
    BlockTable out;
    std::vector<int> cols = {0, 1, 2};
    for (int c = b.first; c <= b.last && c >= 3; ++c) cols.push_back(c);
    for (int c : cols) {
        out.table.titles << t.titles.value(c);
        out.widths.push_back(l.widths[size_t(c)]);
        out.width += l.widths[size_t(c)];
    }
    out.table.rows.reserve(t.rows.size());
    for (const QStringList& row : t.rows) {
        QStringList cells;
        for (int c : cols) cells << row.value(c);
        out.table.rows.push_back(std::move(cells));
    }
    return out;
}

}  // namespace

QString paperSizeMessage() {
    return QStringLiteral("Δεν μπορεί να πραγματοποιηθεί η εκτύπωση στο μέγεθος χαρτιού που έχετε επιλέξει");
}

// Example: one block with one-word titles gives (54 - 1×5) / 1 = 49 rows; two blocks with two-word
// titles give (54 - 2×6) / 2 = 21. With no blocks n counts as 1, so the division stays defined.
int JournalLayout::rowsPerPage() const {
    const int n = std::max<int>(1, int(blocks.size()));
    return (54 - n * (titleWords + 4)) / n;
}

JournalLayout journalLayout(const TextTable& t, int lineWidth) {
    JournalLayout l;
    l.widths.assign(size_t(t.colCount()), 0);
    for (const QStringList& row : t.rows)
        for (int c = 0; c < t.colCount() && c < row.size(); ++c)
            l.widths[size_t(c)] = std::max(l.widths[size_t(c)], int(row[c].size()));
    // A longest cell of 20 gives a width of 23; one of 5 gives 17.
    for (int& x : l.widths) x = std::max(17, x + 3);
    for (int c = 0; c < 3 && c < t.colCount(); ++c) l.textWidth += l.widths[size_t(c)];
    for (const QString& title : t.titles) l.titleWords = std::max(l.titleWords, CountWords(title));
    // Amount columns in order; a column that does not fit beside the text columns opens a block.
    int running = l.textWidth;
    // The first amount column always opens the first block, even when it does not fit. Example
    // with text width 60, a 135 line and amount columns of 17: running goes 77, 94, 111, 128. The
    // fifth column would make 145, so it opens a second block and running restarts at 77.
    for (int c = 3; c < t.colCount(); ++c) {
        const int w = l.widths[size_t(c)];
        if (l.blocks.empty()) {
            l.blocks.push_back({c, c, w});
            running += w;
        } else if (running + w <= lineWidth) {
            l.blocks.back().last = c;
            l.blocks.back().width += w;
            running += w;
        } else {
            l.blocks.push_back({c, c, w});
            running = l.textWidth + w;
        }
    }
    // With first = colCount and last = colCount - 1, blockTable adds no amount column, and
    // rowsPerPage still sees one block.
    if (l.blocks.empty()) l.blocks.push_back({t.colCount(), t.colCount() - 1, 0});  // the text columns alone
    return l;
}

void PrintJournalPageHeader(TextPrintout& out, const JournalPrintSettings& s, int page, int side) {
    QString l1, l2, l3, l4, title;
    // With titles off, the four company lines and the title stay empty, so the first line is
    // blanks only.
    if (s.titles) {
        l1 = QStringLiteral("Α.Φ.Μ.        : ") + s.afm;
        l2 = QStringLiteral("Επωνυμία      : ") + s.companyName;
        l3 = QStringLiteral("Δραστηριότητα : ") + s.actDescr;
        l4 = QStringLiteral("Δ.Ο.Υ.        : ") + s.doy;
        title = QStringLiteral("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ-ΕΞΟΔΩΝ (") + s.branchDescr + QLatin1Char(')');
    }
    // The text centred in what the company block leaves of the line; a block that fills the line
    // keeps a blank before the text.
    const auto centred = [&](const QString& left, const QString& text) {
        // Example: line width 135, a left part of 30 and a text of 50 give (135 - 80) / 2 = 27
        // blanks. When the two together pass the line, the padding falls to 1, or to 0 when there
        // is no left part.
        return left + blanks(std::max(left.isEmpty() ? 0 : 1, (s.lineWidth - int(left.size()) - int(text.size())) / 2)) + text;
    };
    out.line(centred(l1, title));
    out.line(centred(l2, QString(41, QLatin1Char('='))));
    out.line(centred(l3, QStringLiteral("Από : ") + FlipDateOrder(s.periodStart) + QStringLiteral(" Εως : ") +
                             FlipDateOrder(s.periodEnd)));
    out.line(l4);
    out.line(QStringLiteral("Σελίδα : ") + QString::number(page) +
             (side == 1 ? QStringLiteral(" (Έσοδα)") : QStringLiteral(" (Έξοδα)")));
}

bool PrintJournalSideText(TextPrintout& out, const TextTable& t, int side, const JournalPrintSettings& s, QWidget* parent) {
    const JournalLayout l = journalLayout(t, s.lineWidth);
    const int perPage = l.rowsPerPage();
    // A count of 0 or less would keep the page loop from advancing, so this returns before
    // anything is written.
    if (perPage <= 0) {
        Dialogs::message(paperSizeMessage(), Icon::Warning, parent);
        return false;
    }
    out.condensed();
    int lastRow = -1;  // the last row with a cell that is not empty
    // Trailing rows whose cells are all empty get no page. When every row is empty, lastRow stays
    // -1, no page is printed and the result is still true.
    for (int r = int(t.rows.size()) - 1; r >= 0 && lastRow < 0; --r)
        for (const QString& cell : t.rows[size_t(r)])
            if (!cell.isEmpty()) {
                lastRow = r;
                break;
            }
    std::vector<BlockTable> blocks;
    for (const ColumnBlock& b : l.blocks) blocks.push_back(blockTable(t, l, b));
    const QString sideTitle = side == 1 ? incomeSideTitle() : expenseSideTitle();
    int page = 0;
    // Each page covers perPage consecutive rows of t, counted before empty rows are skipped.
    for (int start = 0; start <= lastRow; start += perPage) {
        PrintJournalPageHeader(out, s, ++page, side);
        int written = 0;
        for (size_t b = 0; b < blocks.size(); ++b) {
            const BlockTable& bt = blocks[b];
            // The side title is centred over the first block's width only.
            if (b == 0) out.line(blanks((bt.width - int(sideTitle.size())) / 2) + sideTitle);
            PrintColumnTitles(out, bt.table, bt.widths, ColumnBlock{0, bt.table.colCount() - 1, bt.width});
            const QString arrow = QLatin1Char('|') + dashes(bt.widths[0] + bt.widths[1] - 2) + QStringLiteral(">  ");
            for (int r = start; r < start + perPage && r < int(bt.table.rows.size()); ++r) {
                // Block 0 skips all-empty rows and counts the rows it printed in written. Later
                // blocks do not skip rows, and stop once their offset from start reaches that
                // count.
                if (b > 0 && r - start >= written) break;
                const QStringList& row = bt.table.rows[size_t(r)];
                bool any = false;
                for (const QString& cell : row) any = any || !cell.isEmpty();
                if (b == 0 && !any) continue;
                QString line;
                // A row whose first two cells are empty is drawn as a continuation: a bar, dashes
                // across both columns, and an arrow.
                if (row.value(0).isEmpty() && row.value(1).isEmpty()) {
                    line = arrow;
                } else {
                    // Each cell is padded to its width minus 3 and followed by " | ", so every
                    // column takes exactly its width. Text cells are left-aligned; the amounts
                    // from column 2 on are right-aligned.
                    line = QStringLiteral("| ") + PadRight(row.value(0), bt.widths[0] - 3) + QStringLiteral(" | ") +
                           PadRight(row.value(1), bt.widths[1] - 3) + QStringLiteral(" | ");
                }
                for (int c = 2; c < bt.table.colCount(); ++c)
                    line += PadLeft(row.value(c), bt.widths[size_t(c)] - 3) + QStringLiteral(" | ");
                if (b == 0) ++written;
                out.line(line);
            }
            out.line(dashes(bt.width + 1));
            out.emptyLine();
        }
        out.formFeed();
    }
    return true;
}

}  // namespace vlt::books
