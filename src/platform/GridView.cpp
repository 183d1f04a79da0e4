/*
 * Implements a read-only table whose current row is kept in m_row and counted with the fixed rows
 * first, so model row r is grid row r + fixedRows(). attach must run first: it sets the model and
 * connects the selection model's currentChanged and the view's click signals to the handlers that
 * keep m_row and fire clicked(). Moves the grid makes itself go through showCurrent, which raises
 * m_settingRow so that onCurrentChanged fires nothing. A press followed by a click fires clicked()
 * only when the press left the row where it was. Given column widths live in m_colWidths and are
 * fitted again on font or style changes.
 */
#include "platform/GridView.h"

#include "platform/FitWidth.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

namespace vlt {

GridView::GridView(QWidget* parent) : QTableView(parent) {}

void GridView::attach(QAbstractItemModel* model, int rowHeight) {
    setModel(model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // By pixels: scrolled by whole columns, a single column wider than the grid could never show
    // its end.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView* h = horizontalHeader();
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setMinimumSectionSize(1);
    h->setStretchLastSection(false);

    // The selection model exists only once setModel has run, so this connection must come after
    // it; keyboard and mouse moves of the current cell reach m_row through it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { onCurrentChanged(current); });
    connect(this, &QAbstractItemView::clicked, this, &GridView::onViewClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit doubleClicked();
    });
}

void GridView::setRow(int row) {
    // With one fixed row and five rows in all, only rows 1 to 4 are accepted; 0 and 5 return at
    // once.
    if (row == m_row || row < fixedRows() || row >= rowCount()) return;
    m_row = row;
    // showCurrent moves Qt's current index with m_settingRow raised, so the only clicked() of this
    // call is the one below.
    showCurrent();
    scrollTo(currentIndex());
    emit clicked();
}

int GridView::colWidth(int col) const { return horizontalHeader()->sectionSize(col); }

void GridView::setColWidth(int col, int px) {
    // Expects attach to have set a model.
    if (col < 0 || col >= model()->columnCount()) return;
    // Slots between the last stored one and col are filled with -1, the default width; a negative
    // px is stored as 0.
    if (m_colWidths.size() <= size_t(col)) m_colWidths.resize(size_t(col) + 1, -1);
    m_colWidths[size_t(col)] = std::max(px, 0);
    horizontalHeader()->resizeSection(col, fit::columnWidth(m_colWidths[size_t(col)], neededWidth(col)));
}

int GridView::givenWidth(int col) const {
    const int w = size_t(col) < m_colWidths.size() ? m_colWidths[size_t(col)] : -1;
    return w >= 0 ? w : horizontalHeader()->defaultSectionSize();
}

void GridView::applyColWidths() {
    if (!model()) return;
    QHeaderView* h = horizontalHeader();
    const int cols = model()->columnCount();
    for (int c = 0; c < cols; ++c) {
        const int given = givenWidth(c);
        // A column given 0 is fitted with a needed width of 0, so its content cannot widen it.
        h->resizeSection(c, fit::columnWidth(given, given > 0 ? neededWidth(c) : 0));
    }
}

void GridView::setRowSelect(bool wholeRows) {
    m_rowSelect = wholeRows;
    setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    showCurrent();
}

void GridView::setColAlignment(int col, Qt::Alignment alignment) {
    if (col < 0) return;
    if (m_alignments.size() <= size_t(col)) m_alignments.resize(size_t(col) + 1);
    m_alignments[size_t(col)] = alignment;
    viewport()->update();
}

QVariant GridView::colAlignment(int col) const {
    const size_t c = size_t(col);
    if (c < m_alignments.size() && m_alignments[c]) return QVariant::fromValue(*m_alignments[c]);
    return {};
}

void GridView::showCurrent() {
    if (!model()) return;
    const int cols = model()->columnCount();
    if (rowCount() <= fixedRows() || cols == 0) return;
    // Before any cell is current, currentIndex() is invalid and gives column -1, which is clamped
    // here to 0.
    const int col = std::clamp(currentIndex().column(), 0, cols - 1);
    const QModelIndex idx = model()->index(m_row - fixedRows(), col);
    // m_settingRow stays raised across setCurrentIndex, so the currentChanged it triggers is
    // ignored by onCurrentChanged.
    m_settingRow = true;
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                               (m_rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    m_settingRow = false;
}

void GridView::mousePressEvent(QMouseEvent* e) {
    // Remembers the row before the press: the base handler may move the current row and fire
    // clicked() through onCurrentChanged, and onViewClicked compares against this value.
    m_pressRow = m_row;
    QTableView::mousePressEvent(e);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // In a grid of whole rows Home and End go to the first and the last row, not along the row.
    if (m_rowSelect && (action == MoveHome || action == MoveEnd)) modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

QItemSelectionModel::SelectionFlags GridView::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    // The current cell or row stays selected: a click beside the cells or a Ctrl+click on the
    // current one takes nothing away.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
    if (flags & QItemSelectionModel::Deselect)
        return QItemSelectionModel::ClearAndSelect | (m_rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    return flags;
}

void GridView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // Needed widths depend on the font and style in use, so every column is fitted again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) applyColWidths();
}

void GridView::onCurrentChanged(const QModelIndex& current) {
    if (m_settingRow || !current.isValid()) return;
    // Model rows start after the fixed rows: with one fixed row, model row 0 is grid row 1.
    const int r = current.row() + fixedRows();
    if (r == m_row) return;
    m_row = r;
    emit clicked();
}

void GridView::onViewClicked(const QModelIndex& index) {
    // A click that moved the current row has fired already.
    if (index.isValid() && m_pressRow == m_row) emit clicked();
    m_pressRow = -1;
}

}  // namespace vlt
