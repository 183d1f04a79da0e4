#include "platform/RowGrid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>
#include <functional>

namespace vlt {

// The view's model: no cells of its own, every text asked of the grid's source when shown.
class RowGridModel : public QAbstractTableModel {
public:
    explicit RowGridModel(RowGrid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_grid->dataRows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_grid->m_cols; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        switch (role) {
        case Qt::DisplayRole:
            return m_grid->cell(index.column(), index.row() + 1);
        case Qt::TextAlignmentRole: {
            const auto& a = m_grid->m_alignments;
            const size_t c = size_t(index.column());
            if (c < a.size() && a[c]) return QVariant::fromValue(*a[c]);
            return {};
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return m_grid->m_titles.value(section);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    void reset(const std::function<void()>& change) {
        beginResetModel();
        change();
        endResetModel();
    }
    void remove(int index, RowSource& source) {
        if (source.count() == 1) {
            // The last row gives way to the empty row: the view keeps one row.
            source.removeAt(index);
            emit dataChanged(this->index(0, 0), this->index(0, std::max(m_grid->m_cols - 1, 0)));
            return;
        }
        beginRemoveRows({}, index, index);
        source.removeAt(index);
        endRemoveRows();
    }

private:
    RowGrid* m_grid;
};

RowGrid::RowGrid(QWidget* parent) : QTableView(parent), m_model(new RowGridModel(this)) {
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(24);
    QHeaderView* h = horizontalHeader();
    h->setSectionsClickable(false);
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setMinimumSectionSize(1);
    h->setStretchLastSection(false);

    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { onCurrentChanged(current); });
    connect(this, &QAbstractItemView::clicked, this, &RowGrid::onViewClicked);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) emit doubleClicked();
    });
}

RowGrid::~RowGrid() = default;

void RowGrid::setColumns(int count, const QStringList& titles) {
    m_model->reset([&] {
        m_cols = std::max(count, 0);
        m_titles = titles;
    });
    for (int c = 0; c < m_cols; ++c) setColumnHidden(c, c >= titles.size());
    showCurrent();
}

int RowGrid::colCount() const { return m_cols; }

void RowGrid::setSource(RowSource* source) {
    m_source = source;
    resetRows();
}

int RowGrid::dataRows() const { return std::max(m_source ? m_source->count() : 0, 1); }

void RowGrid::resetRows() {
    m_settingRow = true;
    m_model->reset([] {});
    m_settingRow = false;
    m_row = std::clamp(m_row, 1, dataRows());
    showCurrent();
}

void RowGrid::removeRow(int row) {
    if (!m_source || row < 1 || row > m_source->count()) return;
    m_settingRow = true;
    m_model->remove(row - 1, *m_source);
    m_settingRow = false;
    if (m_row > row) --m_row;
    m_row = std::clamp(m_row, 1, dataRows());
    showCurrent();
}

int RowGrid::rowCount() const { return 1 + dataRows(); }

QString RowGrid::cell(int col, int row) const {
    if (col < 0 || col >= m_cols) return {};
    if (row == 0) return m_titles.value(col);
    if (!m_source || row < 1 || row > m_source->count()) return {};
    return m_source->text(col, row - 1);
}

QStringList RowGrid::rowCells(int row) const {
    if (row < 0 || row >= rowCount()) return {};
    QStringList out;
    out.reserve(m_cols);
    for (int c = 0; c < m_cols; ++c) out << cell(c, row);
    return out;
}

void RowGrid::setRow(int row) {
    if (row == m_row || row < 1 || row >= rowCount()) return;
    m_row = row;
    showCurrent();
    scrollTo(currentIndex());
    emit clicked();
}

int RowGrid::colWidth(int col) const { return horizontalHeader()->sectionSize(col); }

void RowGrid::setColWidth(int col, int px) {
    if (col < 0 || col >= m_cols) return;
    horizontalHeader()->resizeSection(col, std::max(px, 0));
}

void RowGrid::setDefaultRowHeight(int px) { verticalHeader()->setDefaultSectionSize(std::max(px, 1)); }

void RowGrid::setRowSelect(bool wholeRows) {
    m_rowSelect = wholeRows;
    setSelectionBehavior(wholeRows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    showCurrent();
}

void RowGrid::setColAlignment(int col, Qt::Alignment alignment) {
    if (col < 0) return;
    if (m_alignments.size() <= size_t(col)) m_alignments.resize(size_t(col) + 1);
    m_alignments[size_t(col)] = alignment;
    viewport()->update();
}

void RowGrid::mousePressEvent(QMouseEvent* e) {
    m_pressRow = m_row;
    QTableView::mousePressEvent(e);
}

QModelIndex RowGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // In a grid of whole rows Home and End go to the first and the last row, not along the row.
    if (m_rowSelect && (action == MoveHome || action == MoveEnd)) modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

QItemSelectionModel::SelectionFlags RowGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    // The current cell or row stays selected: a click beside the cells or a Ctrl+click on the
    // current one takes nothing away.
    if (!index.isValid()) return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
    if (flags & QItemSelectionModel::Deselect)
        return QItemSelectionModel::ClearAndSelect | (m_rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate);
    return flags;
}

void RowGrid::showCurrent() {
    if (m_cols == 0) return;
    const int col = std::clamp(currentIndex().column(), 0, m_cols - 1);
    const QModelIndex idx = m_model->index(m_row - 1, col);
    m_settingRow = true;
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                               (m_rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    m_settingRow = false;
}

void RowGrid::onCurrentChanged(const QModelIndex& current) {
    if (m_settingRow || !current.isValid()) return;
    const int r = current.row() + 1;
    if (r == m_row) return;
    m_row = r;
    emit clicked();
}

void RowGrid::onViewClicked(const QModelIndex& index) {
    // A click that moved the current row has fired already.
    if (index.isValid() && m_pressRow == m_row) emit clicked();
    m_pressRow = -1;
}

}  // namespace vlt
