/*
 * Shows rows of strings in a Qt table view. StringGridModel holds the rows, the column count and
 * the fixed-row count, and maps view rows to grid rows by adding the fixed count; the first fixed
 * row feeds the horizontal header. StringGrid changes those rows directly as the model's friend.
 * Single-cell changes emit narrow change signals and widen columns, while bulk changes are wrapped
 * in begin/end so nested calls cost one model reset, after which afterReset shows or hides the
 * header, reapplies widths and clamps the current row. The model and the delegate both call the
 * grid's style callback per cell, and an event filter turns header releases into headerReleased.
 */
#include "platform/StringGrid.h"

#include "platform/FitWidth.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

namespace vlt {

// The cells of the grid: every row (fixed rows first) as one QStringList.
class StringGridModel : public QAbstractTableModel {
public:
    // The model is a QObject child of the grid, so it is deleted with the grid.
    StringGridModel(StringGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // Starts with five empty rows, five columns and one fixed row. A row may hold fewer cells than
    // cols: QStringList::value reads the missing ones as empty strings.
    std::vector<QStringList> rows = std::vector<QStringList>(5);
    int cols = 5;
    int fixed = 1;

    int rowCount(const QModelIndex& parent = {}) const override {
        // The view sees only data rows: with 5 rows and 1 fixed it gets 4. The max keeps the count
        // at 0 when there are fewer rows than fixed ones, e.g. 0 rows and 1 fixed.
        return parent.isValid() ? 0 : std::max(0, int(rows.size()) - fixed);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        // View row 0 is grid row `fixed`, so with one fixed row it reads rows[1].
        const size_t r = size_t(index.row() + fixed);
        if (r >= rows.size()) return {};
        switch (role) {
        case Qt::DisplayRole:
            // A check-box cell shows no text, only the state given for CheckStateRole.
            if (checkOf(index)) return {};
            return rows[r].value(index.column());
        case Qt::TextAlignmentRole:
            return m_grid->colAlignment(index.column());
        case Qt::CheckStateRole: {
            const std::optional<bool> checked = checkOf(index);
            if (!checked) return {};
            return *checked ? Qt::Checked : Qt::Unchecked;
        }
        default:
            return {};
        }
    }

    // The tick of a cell that the grid's style draws as a check box.
    std::optional<bool> checkOf(const QModelIndex& index) const {
        // Without a style callback no cell is a check box.
        if (!m_grid->m_style) return std::nullopt;
        CellStyle s;
        m_grid->m_style(index.column(), index.row() + fixed, s);
        return s.checked;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // With a fixed row, row 0 gives the header titles; a section past the end of a short row
        // gets an empty string.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && fixed > 0 && !rows.empty())
            return rows[0].value(section);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        // A check box is ticked by the window's own handling of the click, not by the view.
        return checkOf(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                              : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    // Bulk changes reset the model once, however deeply nested.
    void begin() {
        // Only the outermost begin starts a reset. Inner begin/end pairs only move the depth.
        if (m_depth++ == 0) beginResetModel();
    }
    void end() {
        // An end with no begin open does nothing. When the depth returns to 0 the reset ends and
        // the grid repairs header, widths and current row in afterReset.
        if (m_depth > 0 && --m_depth == 0) {
            endResetModel();
            m_grid->afterReset();
        }
    }
    bool updating() const { return m_depth > 0; }

    void cellChanged(int col, int row) {
        // Inside a bulk change the closing reset covers this cell, so no per-cell signal is sent.
        if (updating()) return;
        // Grid rows below `fixed` are the header; other rows become view row row - fixed.
        if (row < fixed) emit headerDataChanged(Qt::Horizontal, col, col);
        else {
            const QModelIndex i = index(row - fixed, col);
            emit dataChanged(i, i, {Qt::DisplayRole});
        }
    }

private:
    StringGrid* m_grid;
    // Number of begin calls not yet matched by end.
    int m_depth = 0;
};

namespace {

// Applies the grid's cell style while a cell is drawn.
class StyleDelegate : public QStyledItemDelegate {
public:
    // The delegate is a QObject child of the grid, so it is destroyed with the grid.
    StyleDelegate(StringGrid* grid, const StringGrid::CellStyleFn& style)
        : QStyledItemDelegate(grid), m_grid(grid), m_style(style) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_style) return;
        CellStyle s;
        // Same translation as the model: view row plus the fixed rows gives the grid row passed to
        // the callback.
        m_style(index.column(), index.row() + m_grid->fixedRows(), s);
        // Each member the callback set overrides what the base class filled in; unset ones keep
        // it.
        if (s.background) option->backgroundBrush = *s.background;
        if (s.foreground) option->palette.setColor(QPalette::Text, *s.foreground);
        if (s.font) option->font = *s.font;
        if (s.alignment) option->displayAlignment = *s.alignment;
    }

private:
    StringGrid* m_grid;
    // A reference to the grid's own m_style, so a later setCellStyle is seen here without a new
    // delegate.
    const StringGrid::CellStyleFn& m_style;
};

}  // namespace

StringGrid::StringGrid(QWidget* parent) : GridView(parent), m_model(new StringGridModel(this)) {
    attach(m_model, m_rowHeight);
    setItemDelegate(new StyleDelegate(this, m_style));
    QHeaderView* h = horizontalHeader();
    h->setDefaultSectionSize(64);
    // Presses and releases on the header viewport reach eventFilter through this.
    h->viewport()->installEventFilter(this);
    // Dragging a column border is no click on the header: it must not sort.
    connect(h, &QHeaderView::sectionResized, this, [this] {
        // A resize counts only while a left press on the header is held. Resizes made by code
        // outside a press, such as widenFor, do not hide the next release.
        if (m_headerPressed) m_headerResized = true;
    });
    // One entry per column, each -1 at first; setColCount keeps the vector at cols entries.
    m_colWidths.assign(size_t(m_model->cols), -1);
    // The current row starts at the first data row (grid row 1 with one fixed row).
    m_row = m_model->fixed;
    showCurrent();
}

StringGrid::~StringGrid() = default;

int StringGrid::colCount() const { return m_model->cols; }

void StringGrid::setColCount(int n) {
    n = std::max(n, 0);
    if (n == m_model->cols) return;
    m_model->begin();
    m_model->cols = n;
    for (QStringList& r : m_model->rows)
        if (r.size() > n) r.resize(n);
    // Columns added here get -1 entries.
    m_colWidths.resize(size_t(n), -1);
    m_model->end();
}

int StringGrid::rowCount() const { return int(m_model->rows.size()); }

void StringGrid::setRowCount(int n) {
    n = std::max(n, 0);
    if (n == rowCount()) return;
    m_model->begin();
    // Growing appends empty rows and shrinking drops rows from the end, the fixed row included
    // when n is below fixed.
    m_model->rows.resize(size_t(n));
    m_model->end();
}

int StringGrid::fixedRows() const { return m_model->fixed; }

void StringGrid::setFixedRows(int n) {
    // Only 0 or 1 fixed rows are kept: 3 becomes 1 and -2 becomes 0.
    n = std::clamp(n, 0, 1);
    if (n == m_model->fixed) return;
    m_model->begin();
    m_model->fixed = n;
    m_model->end();
}

QString StringGrid::cell(int col, int row) const {
    if (col < 0 || col >= m_model->cols || row < 0 || row >= rowCount()) return {};
    return m_model->rows[size_t(row)].value(col);
}

void StringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || col >= m_model->cols || row < 0 || row >= rowCount()) return;
    QStringList& r = m_model->rows[size_t(row)];
    // A short row is padded with empty strings up to col, e.g. a 2-cell row set at col 4 grows to
    // 5 cells.
    if (r.size() <= col) r.resize(col + 1);
    r[col] = text;
    m_model->cellChanged(col, row);
    // Inside a bulk change, widths are handled at the reset by afterReset instead.
    if (!m_model->updating()) widenFor(col, row);
}

QStringList StringGrid::rowCells(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    QStringList r = m_model->rows[size_t(row)];
    // Always exactly cols cells: padded with empty strings or cut.
    r.resize(m_model->cols);
    return r;
}

void StringGrid::setRowCells(int row, const QStringList& cells) {
    if (row < 0 || row >= rowCount()) return;
    QStringList r = cells;
    // Extra cells are cut; a shorter list stays short.
    if (r.size() > m_model->cols) r.resize(m_model->cols);
    m_model->rows[size_t(row)] = r;
    // Inside a bulk change the reset reports the row. With no columns there is no index range to
    // report.
    if (m_model->updating() || m_model->cols == 0) return;
    for (int c = 0; c < m_model->cols; ++c) widenFor(c, row);
    // The header row gets a header signal over all sections; a data row gets one dataChanged from
    // its first to its last column.
    if (row < m_model->fixed) emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->cols - 1);
    else
        emit m_model->dataChanged(m_model->index(row - m_model->fixed, 0),
                                  m_model->index(row - m_model->fixed, m_model->cols - 1), {Qt::DisplayRole});
}

const std::vector<QStringList>& StringGrid::rows() const { return m_model->rows; }

void StringGrid::setRows(std::vector<QStringList> dataRows) {
    m_model->begin();
    std::vector<QStringList>& rows = m_model->rows;
    // Keeps only the fixed rows (adding an empty one if there were fewer) and appends the given
    // rows after them. With one fixed row and 3 rows given, rowCount becomes 4.
    rows.resize(size_t(m_model->fixed));
    rows.reserve(rows.size() + dataRows.size());
    std::move(dataRows.begin(), dataRows.end(), std::back_inserter(rows));
    m_model->end();
}

void StringGrid::setRows(int firstRow, std::vector<QStringList> newRows) {
    if (firstRow < 0) return;
    m_model->begin();
    std::vector<QStringList>& rows = m_model->rows;
    // Grows only when the new rows reach past the end: 4 rows from row 3 in a 5-row grid make 7
    // rows. Rows not covered keep their cells, and firstRow 0 overwrites the header row.
    if (size_t(firstRow) + newRows.size() > rows.size()) rows.resize(size_t(firstRow) + newRows.size());
    std::move(newRows.begin(), newRows.end(), rows.begin() + firstRow);
    m_model->end();
}

void StringGrid::reorderRows(int firstRow, const std::vector<int>& order) {
    std::vector<QStringList>& rows = m_model->rows;
    if (firstRow < 0 || size_t(firstRow) + order.size() > rows.size()) return;
    // Rows are moved, never copied: a place named twice would leave a moved-from (empty) row
    // behind, so anything but a permutation is refused before a row moves.
    std::vector<bool> named(order.size());
    for (int pos : order) {
        // A place outside 0..size-1 or seen before refuses the order. With order.size() places
        // each in range and none repeated, every place is named exactly once.
        if (pos < 0 || size_t(pos) >= order.size() || named[size_t(pos)]) return;
        named[size_t(pos)] = true;
    }
    // Inside a caller's bulk change the widths are measured when it ends, as usual.
    m_keepWidths = !m_model->updating();
    m_model->begin();
    std::vector<QStringList> moved;
    moved.reserve(order.size());
    // For order {2, 0, 1} from firstRow 1, `moved` holds old rows 3, 1, 2 in that order.
    for (int pos : order) moved.push_back(std::move(rows[size_t(firstRow + pos)]));
    // The moved rows fill the same slots they came from, in the new order.
    std::move(moved.begin(), moved.end(), rows.begin() + firstRow);
    m_model->end();
    m_keepWidths = false;
}

void StringGrid::beginUpdate() { m_model->begin(); }
void StringGrid::endUpdate() { m_model->end(); }

void StringGrid::setDefaultColWidth(int px) {
    // At least 1 px; the widths are then reapplied with the new default.
    horizontalHeader()->setDefaultSectionSize(std::max(px, 1));
    applyColWidths();
}

void StringGrid::setDefaultRowHeight(int px) {
    m_rowHeight = std::max(px, 1);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
}

void StringGrid::setCellStyle(CellStyleFn fn) {
    m_style = std::move(fn);
    // The style is asked for only while drawing, so a repaint applies the new one.
    viewport()->update();
}

void StringGrid::setHeaderMark(int col, Qt::SortOrder order) {
    m_headerMark = col;
    // -1 hides the arrow.
    horizontalHeader()->setSortIndicatorShown(col >= 0);
    horizontalHeader()->setSortIndicator(col, order);
    // The arrow takes room in the header cell, so the marked column is widened for its title if
    // needed.
    if (col >= 0 && col < m_model->cols) widenFor(col, 0);
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_headerPressed = true;
            // A new press starts with no border drag seen.
            m_headerResized = false;
        }
    } else if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton) {
            // Read before the flags are cleared for the next press.
            const bool resized = m_headerResized;
            m_headerPressed = m_headerResized = false;
            // -1 when the release lies past the last section.
            const int col = horizontalHeader()->logicalIndexAt(me->position().toPoint());
            if (col >= 0 && !resized) emit headerReleased(col);
        }
    }
    // The event is always passed on; the filter never consumes it.
    return GridView::eventFilter(watched, event);
}

void StringGrid::afterReset() {
    // The header is shown only when there is a fixed row to fill it.
    horizontalHeader()->setVisible(m_model->fixed > 0);
    // A reorder-only reset keeps the widths; every other reset reapplies them.
    if (!m_keepWidths) applyColWidths();
    const int old = m_row;
    // With no data rows the current row rests at `fixed`. Otherwise it is clamped into the data
    // rows, e.g. row 12 in a 10-row grid becomes 9.
    if (rowCount() <= m_model->fixed) m_row = m_model->fixed;
    else m_row = std::clamp(m_row, m_model->fixed, rowCount() - 1);
    showCurrent();
    // clicked is emitted only when the current row changed and data rows exist.
    if (m_row != old && rowCount() > m_model->fixed) emit clicked();
}

int StringGrid::neededWidth(int col) const {
    const std::vector<QStringList>& rows = m_model->rows;
    fit::WidestText texts;
    // Every data row's text in the column is collected so the fit helper can measure the widest.
    for (size_t r = size_t(m_model->fixed); r < rows.size(); ++r) texts.add(rows[r].value(col));
    int w = fit::cellWidth(*this, texts);
    // The header title counts too, with room for the sort arrow when the column is marked.
    if (m_model->fixed > 0 && !rows.empty())
        w = std::max(w, fit::headerWidth(*horizontalHeader(), rows[0].value(col), m_headerMark == col));
    return w;
}

void StringGrid::widenFor(int col, int row) {
    const int given = givenWidth(col);
    // Columns whose given width is not positive are left as they are.
    if (given <= 0) return;
    int needed = 0;
    if (row < m_model->fixed) {
        needed = fit::headerWidth(*horizontalHeader(), cell(col, row), m_headerMark == col);
    } else {
        fit::WidestText text;
        text.add(cell(col, row));
        needed = fit::cellWidth(*this, text);
    }
    // Widens only, never narrows: one changed cell can only need more room.
    if (needed > horizontalHeader()->sectionSize(col)) horizontalHeader()->resizeSection(col, needed);
}

}  // namespace vlt
