/*
 * Shows a BookGrid in a read-only Qt table. BookGridModel serves each cell's text from cellText
 * and, under Qt::UserRole, its row kind. The delegate paints every cell itself from bookCellPaint:
 * titles one word per line, amounts right-aligned, texts left-aligned. BookGridView joins model
 * and delegate and, on setGrid, sizes each column to its widest text and the title row to the
 * grid's titleLines. The model keeps only a pointer to the grid, so the grid must outlive its use
 * by the view.
 */
#include "books/BookGridView.h"

#include <QHeaderView>
#include <QPainter>
#include <algorithm>

#include "platform/FitWidth.h"

namespace vlt::books {

// The text colour comes from the text first: white on a selected row under the titles, red for an
// amount column (col > 2) whose text starts with "-". The title row returns early: sky blue and
// centred, keeping that colour. On the other rows the order decides: selection beats month total,
// which beats progressive, which beats the last grid row. So a selected month total is blue and
// not bold.
BookCellPaint bookCellPaint(const BookGrid& grid, int col, int row, bool selected, bool expense) {
    BookCellPaint p;
    p.brush = expense ? clInfoBk() : QColor(Qt::white);
    p.font = Qt::black;
    const QString text = grid.cellText(col, row);
    if (!text.isEmpty()) {
        if (selected && row > 0) p.font = Qt::white;
        else if (col > 2 && text.startsWith(QLatin1Char('-'))) p.font = Qt::red;
    }
    if (row == 0) {
        p.brush = clSkyBlue();
        p.title = true;
        p.alignment = Qt::AlignHCenter;
        return p;
    }
    const BookRow* r = grid.row(row);
    if (selected) {
        p.brush = clBlue();
    } else if (r && r->kind == RowKind::MonthTotal) {
        p.bold = true;
    } else if (r && r->kind == RowKind::Progressive) {
        p.brush = clMoneyGreen();
        p.bold = true;
    } else if (row == grid.rowCount() - 1) {
        p.brush = clSkyBlue();
        p.bold = true;
    }
    p.alignment = col <= 2 ? Qt::AlignLeft : Qt::AlignRight;
    return p;
}

void BookGridModel::setGrid(const BookGrid* grid) {
    beginResetModel();
    m_grid = grid;
    endResetModel();
}

int BookGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_grid ? 0 : m_grid->rowCount();
}

int BookGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_grid ? 0 : m_grid->colCount();
}

QVariant BookGridModel::data(const QModelIndex& index, int role) const {
    if (!m_grid || !index.isValid()) return {};
    if (role == Qt::DisplayRole) return m_grid->cellText(index.column(), index.row());
    // The row kind as an int, and -1 on the title row, for which row(0) is null.
    if (role == Qt::UserRole) {
        const BookRow* r = m_grid->row(index.row());
        return r ? int(r->kind) : -1;
    }
    return {};
}

namespace {

class BookGridDelegate : public QStyledItemDelegate {
public:
    BookGridDelegate(BookGridView* view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const BookGrid* g = m_view->grid();
        if (!g) return;
        // Only Qt's selection state and the grid decide the look; the option's palette is not
        // used.
        const bool selected = option.state & QStyle::State_Selected;
        const BookCellPaint p = bookCellPaint(*g, index.column(), index.row(), selected, m_view->expense());
        const QRect rc = option.rect;
        painter->save();
        painter->fillRect(rc, p.brush);
        QFont font = option.font;
        font.setBold(p.bold);
        painter->setFont(font);
        painter->setPen(p.font);
        const QFontMetrics fm(font);
        const QString text = g->cellText(index.column(), index.row());
        if (p.title) {
            const QStringList words = TitleWords(text);
            const int n = CountWords(text);
            // Each title line takes the font height plus 1 pixel on the expense side or 2 on the
            // income side. The offset centres CountWords(text) such lines in the cell, then moves
            // them 2 pixels down.
            const int step = fm.height() + (m_view->expense() ? 1 : 2);
            const int offset = (rc.height() - n * step) / 2 + 2;
            for (int k = 0; k < words.size(); ++k) {
                const int w = fm.horizontalAdvance(words[k]);
                painter->drawText(rc.left() + (rc.width() - w) / 2, rc.top() + offset + k * fm.height() + fm.ascent(), words[k]);
            }
        } else if (p.alignment & Qt::AlignRight) {
            // Right-aligned text ends 5 pixels inside the right edge and left-aligned text starts
            // 1 pixel in, both 1 pixel below the top. setGrid's margins add up these offsets.
            painter->drawText(rc.right() - 5 - fm.horizontalAdvance(text), rc.top() + 1 + fm.ascent(), text);
        } else {
            painter->drawText(rc.left() + 1, rc.top() + 1 + fm.ascent(), text);
        }
        painter->restore();
    }

private:
    BookGridView* m_view;
};

}  // namespace

BookGridView::BookGridView(const QString& name, bool expense, QWidget* parent)
    : QTableView(parent), m_model(new BookGridModel(this)), m_expense(expense) {
    setObjectName(name);
    // Rows are selected whole, one at a time, and never edited. The headers are hidden because
    // grid row 0 carries the titles.
    setModel(m_model);
    setItemDelegate(new BookGridDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(100);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (expense) {
        QPalette pal = palette();
        pal.setColor(QPalette::Base, clInfoBk());
        setPalette(pal);
    }
}

void BookGridView::setGrid(const BookGrid* grid) {
    m_model->setGrid(grid);
    // A null grid empties the model and leaves the column widths as they were.
    if (!grid) return;
    // Every column is as wide as its widest text in the bold type of the total rows (column 2 at
    // least 250, the others at least the default), each title word whole: the month's total
    // in column 2 and twelve-digit amounts show whole.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics fm(font()), bm(bold);
    const int margins = 1 + 5 + 2;  // the text's offsets in the cell and the grid line
    for (int c = 0; c < grid->colCount(); ++c) {
        fit::WidestText cells;
        for (int r = 1; r < grid->rowCount(); ++r) cells.add(grid->cellText(c, r));
        // Cells are measured in the bold font and titles in the normal one. For example, a widest
        // cell of 80 pixels needs 88. Column 2 then still gets 250, and any other column the
        // default of 100.
        int needed = cells.isEmpty() ? 0 : cells.width(bm) + margins;
        for (const QString& word : TitleWords(grid->cellText(c, 0)))
            needed = std::max(needed, fm.horizontalAdvance(word) + margins);
        setColumnWidth(c, std::max(c == 2 ? 250 : horizontalHeader()->defaultSectionSize(), needed));
    }
    // The title row is one normal-font line high per title word. With titleLines 0 its height is
    // 0, and it is hidden as well.
    setRowHeight(0, QFontMetrics(font()).height() * grid->titleLines);
    if (grid->titleLines == 0) setRowHidden(0, true);
}

QString BookGridView::cell(int col, int row) const {
    const BookGrid* g = grid();
    return g ? g->cellText(col, row) : QString();
}

// The model row is the grid row, so 0 is the title row; -1 when there is no current index.
int BookGridView::selectedGridRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

}  // namespace vlt::books
