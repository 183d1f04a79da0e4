#include "platform/RowGrid.h"

#include "platform/FitWidth.h"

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
        case Qt::TextAlignmentRole:
            return m_grid->colAlignment(index.column());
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

RowGrid::RowGrid(QWidget* parent) : GridView(parent), m_model(new RowGridModel(this)) {
    m_row = 1;
    attach(m_model, 24);
}

RowGrid::~RowGrid() = default;

void RowGrid::setColumns(int count, const QStringList& titles) {
    m_model->reset([&] {
        m_cols = std::max(count, 0);
        m_titles = titles;
    });
    m_colWidths.assign(size_t(m_cols), -1);
    for (int c = 0; c < m_cols; ++c) setColumnHidden(c, c >= titles.size());
    applyColWidths();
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
    applyColWidths();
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

void RowGrid::setDefaultRowHeight(int px) { verticalHeader()->setDefaultSectionSize(std::max(px, 1)); }

int RowGrid::neededWidth(int col) const {
    // A source may hold a few hundred thousand rows and formats a cell only when it is painted,
    // so the widest text is looked for among the first and the last kSample rows, not in all:
    // lists run in order (dates, numbers), so the widest texts of a column are mostly at its ends.
    constexpr int kSample = 200;
    if (col < 0 || col >= m_cols || col >= m_titles.size()) return 0;  // hidden columns need nothing
    fit::WidestText texts;
    const int n = m_source ? m_source->count() : 0;
    for (int i = 0; i < std::min(n, kSample); ++i) texts.add(m_source->text(col, i));
    for (int i = std::max(kSample, n - kSample); i < n; ++i) texts.add(m_source->text(col, i));
    return std::max(fit::cellWidth(*this, texts), fit::headerWidth(*horizontalHeader(), m_titles.value(col)));
}

}  // namespace vlt
