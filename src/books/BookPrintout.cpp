/*
 * Lays out the monthly book as fixed-width text lines. textTableOf turns a grid into rows of shown
 * text. columnWidths sizes each column from its longest cell, and columnBlocks packs the columns
 * into blocks that fit the line width. PrintBookSideText writes one side in chunks of rows, each
 * chunk as every block in turn with its titles and rows. WriteBookSides orders the two sides and
 * an impact printer's form feeds, using estimatedLines to judge the length. FillTPrnBook and
 * readTPrnBook store the finished lines and read them back.
 */
#include "books/BookPrintout.h"

#include <algorithm>

#include "books/TextPrintout.h"
#include "core/Common.h"
#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::books {

namespace {

// The words of a title, each broken into pieces that fit the column's text width, so that no
// character is lost and the columns stay aligned.
QStringList titlePieces(const QString& title, int room) {
    QStringList out;
    // room is clamped to at least 1 because a column 3 wide gives room 0, and a zero step would
    // never advance. With room 4, the word "Totals" becomes "Tota" and "ls".
    room = std::max(1, room);
    for (const QString& word : title.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        for (qsizetype at = 0; at < word.size(); at += room) out << word.mid(at, room);
    return out;
}

}  // namespace

TextTable textTableOf(const BookGrid& grid) {
    TextTable t;
    // Grid row 0 holds the titles, so the rows are copied from row 1 on, with one cell per grid
    // column.
    t.titles = grid.titles;
    const int cols = grid.colCount();
    t.rows.reserve(grid.rows.size());
    for (int r = 1; r < grid.rowCount(); ++r) {
        QStringList cells;
        cells.reserve(cols);
        for (int c = 0; c < cols; ++c) cells << grid.cellText(c, r);
        t.rows.push_back(std::move(cells));
    }
    return t;
}

LineWidths SetPrintLineWidth(int printerType, bool noContinuousPaper) {
    // Only an impact printer (type 1) on continuous paper gets 135/225; every other combination
    // gets 94/190.
    if (printerType == 1 && !noContinuousPaper) return {135, 225};
    return {94, 190};
}

std::vector<int> columnWidths(const TextTable& t) {
    std::vector<int> w(size_t(t.colCount()), 0);
    for (const QStringList& row : t.rows)
        for (int c = 0; c < t.colCount() && c < row.size(); ++c) w[size_t(c)] = std::max(w[size_t(c)], int(row[c].size()));
    // The extra 3 is the " | " written after each cell, so the text gets width − 3. A longest cell
    // of 20 gives 23, while one of 5 gives 16 because of the minimum. Titles are not measured
    // here; they are split into pieces to fit.
    for (int& x : w) x = std::max(16, x + 3);
    return w;
}

std::vector<ColumnBlock> columnBlocks(const std::vector<int>& widths, int lineWidth) {
    std::vector<ColumnBlock> blocks;
    for (int c = 0; c < int(widths.size()); ++c) {
        const int w = widths[size_t(c)];
        // A column opens a new block when adding it would pass lineWidth, so a column wider than
        // the line still gets a block of its own. Widths 40, 40, 40 on a 94 line give blocks {0–1,
        // 80} and {2, 40}.
        if (blocks.empty() || blocks.back().width + w > lineWidth) {
            blocks.push_back({c, c, w});
        } else {
            blocks.back().last = c;
            blocks.back().width += w;
        }
    }
    return blocks;
}

void PrintBookPageHeader(TextPrintout& out, const BookPrintSettings& s) {
    QString l1, l2, l3;
    // Only provisional prints carry the company block. Its three lines are padded to the longest
    // one so that the title, rule and period start in the same column.
    if (s.provisional) {
        l1 = QStringLiteral("Α.Φ.Μ.        : ") + s.afm;
        l2 = QStringLiteral("Επωνυμία      : ") + s.companyName;
        l3 = QStringLiteral("Δραστηριότητα : ") + s.actDescr;
        const int width = int(std::max({l1.size(), l2.size(), l3.size()}));
        l1 = PadRight(l1, width);
        l2 = PadRight(l2, width);
        l3 = PadRight(l3, width);
    }
    QString title;
    if (!s.provisional)
        title = s.category == 2 ? QStringLiteral("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ")
                                : QStringLiteral("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΑΓΟΡΩΝ");
    else
        title = (s.category == 2 ? QStringLiteral("ΠΡΟΧΕΙΡΗ ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ-ΕΞΟΔΩΝ (")
                                 : QStringLiteral("ΠΡΟΧΕΙΡΗ ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΑΓΟΡΩΝ (")) +
                s.branchDescr + QLatin1Char(')');
    // The text centred in what the company block leaves of the line; a block that fills the line
    // keeps a blank before the text.
    const auto centred = [&](const QString& left, const QString& text, int textLength) {
        return left + blanks(std::max(left.isEmpty() ? 0 : 1, (s.lineWidth - int(left.size()) - textLength) / 2)) + text;
    };
    // The title is centred as if it were at most 64 characters long, so a longer title starts
    // where a 64-character one would.
    out.line(centred(l1, title, int(std::min<qsizetype>(title.size(), 64))));
    const QString rule(41, QLatin1Char('='));
    out.line(centred(l2, rule, int(rule.size())));
    const QString period = QStringLiteral("Από : ") + FlipDateOrder(s.periodStart) + QStringLiteral(" Εως : ") +
                           FlipDateOrder(s.periodEnd);
    out.line(centred(l3, period, int(period.size())));
    out.emptyLine();
    out.emptyLine();
}

void PrintColumnTitles(TextPrintout& out, const TextTable& t, const std::vector<int>& widths, const ColumnBlock& block) {
    out.line(dashes(block.width + 1));
    std::vector<QStringList> words;
    int lines = 0;
    for (int c = block.first; c <= block.last; ++c) {
        // Each column's title is split to fit that column's room. lines is the largest piece
        // count, and columns with fewer pieces get empty strings from value(i).
        words.push_back(titlePieces(t.titles.value(c), widths[size_t(c)] - 3));
        lines = std::max(lines, int(words.back().size()));
    }
    for (int i = 0; i < lines; ++i) {
        QString line = QStringLiteral("| ");
        for (int c = block.first; c <= block.last; ++c) {
            const int room = widths[size_t(c)] - 3;
            const QString word = words[size_t(c - block.first)].value(i);
            // Each piece is centred in its room: with room 13 and a piece 5 long, 4 blanks go
            // before it and the rest is padded to 13.
            line += PadRight(blanks((room - int(word.size())) / 2) + word, room) + QStringLiteral(" | ");
        }
        out.line(line);
    }
    out.line(QLatin1Char('|') + dashes(block.width - 1) + QLatin1Char('|'));
}

void PrintBookSideText(TextPrintout& out, const TextTable& t, int side, bool heading, const BookPrintSettings& s) {
    const std::vector<int> w = columnWidths(t);
    const std::vector<ColumnBlock> blocks = columnBlocks(w, s.lineWidth);
    // Rows per chunk are 50 divided by the number of blocks, so a chunk printed across all blocks
    // stays near 50 row lines; 3 blocks give 16 rows.
    const int chunkRows = std::max(1, 50 / std::max(1, int(blocks.size())));
    if (s.printerType == 1) out.condensed();
    if (heading) PrintBookPageHeader(out, s);
    const QString title = side == 1 ? incomeSideTitle() : expenseSideTitle();
    const int rowCount = int(t.rows.size());
    const QString separator = QStringLiteral(" | ");
    for (int start = 0; start < rowCount; start += chunkRows) {
        const int end = std::min(rowCount, start + chunkRows);
        int written = 0;
        for (size_t b = 0; b < blocks.size(); ++b) {
            const ColumnBlock& block = blocks[b];
            // The side title is written only above the first block, centred on that block's width.
            if (b == 0) out.line(blanks((block.width - int(title.size())) / 2) + title);
            PrintColumnTitles(out, t, w, block);
            // The arrow is as long as columns 0 and 1 would be: "| " plus both cells and
            // separators make w0 + w1 + 2, and "|" + (w0 + w1 − 2) dashes + ">  " also make w0 +
            // w1 + 2.
            const QString arrow = QLatin1Char('|') + dashes(w[0] + (block.last >= 1 ? w[1] : 0) - 2) + QStringLiteral(">  ");
            for (int r = start; r < end; ++r) {
                // Blocks after the first write no more rows of the chunk than the first block
                // wrote.
                if (b > 0 && r - start >= written) break;
                const QStringList& row = t.rows[size_t(r)];
                QString line;
                line.reserve(block.width + 2);
                line += QStringLiteral("| ");
                bool any = false;
                for (int c = block.first; c <= block.last; ++c) {
                    const QString empty;
                    const QString& cell = c < row.size() ? row[c] : empty;
                    if (!cell.isEmpty()) any = true;
                    const int pad = w[size_t(c)] - 3 - int(cell.size());
                    // Columns 0–2 are left aligned with padding after the text; later columns are
                    // right aligned with padding before it.
                    if (c <= 2) {
                        line += cell;
                        if (pad > 0) line.resize(line.size() + pad, QLatin1Char(' '));
                    } else {
                        if (pad > 0) line.resize(line.size() + pad, QLatin1Char(' '));
                        line += cell;
                    }
                    line += separator;
                    // Columns 0 and 1 both empty (a total row): an arrow of the same length.
                    if (c == 1 && block.first == 0 && cell.isEmpty() && (row.isEmpty() || row[0].isEmpty())) {
                        // At column 1 the line holds exactly the text of columns 0 and 1, so it is
                        // replaced whole by the arrow of equal length.
                        line.truncate(0);
                        line += arrow;
                    }
                }
                if (b == 0) {
                    // A row whose cells in the first block are all empty is neither written nor
                    // counted in written.
                    if (!any) continue;
                    ++written;
                }
                out.line(line);
            }
            out.line(dashes(block.width + 1));
            out.emptyLine();
        }
    }
}

int estimatedLines(const TextTable& t, int lineWidth) {
    const std::vector<int> w = columnWidths(t);
    int sum = 0;
    for (int x : w) sum += x;
    const int width = std::max(1, lineWidth);
    // The block count is estimated as the ceiling of the total width over the line width: a total
    // of 200 on a 94 line gives 3. The estimate can differ from what columnBlocks packs.
    const int blocks = sum / width + (sum % width > 0 ? 1 : 0);
    int words = 1;
    for (const QString& title : t.titles) words = std::max(words, CountWords(title));
    // Each block is counted as the title lines (the most words in any title, at least 1) plus
    // every row plus one line.
    return blocks * (words + int(t.rows.size()) + 1);
}

void WriteBookSides(TextPrintout& out, const TextTable& income, const TextTable& expense, const BookPrintSettings& s) {
    // The printout counts as long when both sides plus 2 lines exceed 50; only then does an impact
    // printer get a form feed between the sides.
    const bool longPrintout = estimatedLines(income, s.lineWidth) + estimatedLines(expense, s.lineWidth) + 2 > 50;
    const bool impact = s.printerType == 1;
    // The income side is printed only for category 2, and in that case it carries the page header.
    // Otherwise the expense side, printed first, carries the header.
    if (s.category == 2) PrintBookSideText(out, income, 1, true, s);
    if (longPrintout && impact) out.formFeed();
    PrintBookSideText(out, expense, 2, s.category != 2, s);
    if (impact) out.formFeed();
    out.emptyLine();
}

void FillTPrnBook(Database& db, const QStringList& lines) {
    const QString table = db.qualified(Scope::Temp, QStringLiteral("TPrnBook"));
    Transaction tr(db);
    // The old lines are deleted inside the same transaction, so they are removed only together
    // with the insertion of the new ones.
    db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    // Rows go in by statements of up to 100 rows each, in file order.
    constexpr qsizetype kBatch = 100;
    // Builds one insert with one placeholder per row: 3 rows give "VALUES (?), (?), (?)".
    const auto insertOf = [&table](qsizetype rows) {
        QString sql = QStringLiteral("INSERT INTO %1 (Col1) VALUES (?)").arg(table);
        for (qsizetype i = 1; i < rows; ++i) sql += QStringLiteral(", (?)");
        return sql;
    };
    const QString full = insertOf(kBatch);
    QVariantList binds;
    binds.reserve(kBatch);
    for (qsizetype at = 0; at < lines.size(); at += kBatch) {
        // For 250 lines the statements carry 100, 100 and 50 rows; only the short last batch
        // builds its own SQL, while full batches reuse full.
        const qsizetype n = std::min(kBatch, lines.size() - at);
        binds.clear();
        for (qsizetype i = 0; i < n; ++i) binds << lines[at + i];
        db.exec(n == kBatch ? full : insertOf(n), binds);
    }
    tr.commit();
}

QStringList readTPrnBook(Database& db) {
    QStringList out;
    db.forEach(QStringLiteral("SELECT Col1 FROM %1 ORDER BY LineNo").arg(db.qualified(Scope::Temp, QStringLiteral("TPrnBook"))),
               {}, [&](const Row& r) {
                   out << r.text(0);
                   return true;
               });
    return out;
}

}  // namespace vlt::books
