#pragma once
// The view both grids of the desktop stand on (StringGrid keeps its cells, RowGrid asks a source
// for them): read-only cells, one current row numbered as the grids number rows (the fixed rows
// first), the click events, whole-row selection, column alignments and the column-width rule
// (the width given is the least; a column is widened to show its header title and its widest
// cell whole in the font in use, a column given 0 stays hidden).
//
// clicked() comes with a mouse click on a data cell and with every change of the current row by
// the user or by setRow().
#include <QTableView>
#include <optional>
#include <vector>

namespace vlt {

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    virtual int rowCount() const = 0;   // fixed rows included
    virtual int fixedRows() const = 0;  // 0 or 1

    // The current row (fixedRows while the grid has no data row).
    int row() const { return m_row; }
    // Makes a data row current, shows it and fires clicked(); the same row or a row outside the
    // data rows changes nothing.
    void setRow(int row);

    int colWidth(int col) const;
    void setColWidth(int col, int px);
    void setRowSelect(bool wholeRows);  // whole rows are selected (default: one cell)
    bool rowSelect() const { return m_rowSelect; }
    void setColAlignment(int col, Qt::Alignment alignment);  // data cells of a column

signals:
    void clicked();
    void doubleClicked();

protected:
    // Sets the model and the view's read-only, one-selection manner; the grid's constructor calls
    // it once.
    void attach(QAbstractItemModel* model, int rowHeight);
    // The alignment of a column's data cells, for the model's TextAlignmentRole (none: default).
    QVariant colAlignment(int col) const;

    // The width column col needs for its header title and its texts (0: nothing to show).
    virtual int neededWidth(int col) const = 0;
    int givenWidth(int col) const;  // as set by setColWidth, else the header's default
    void applyColWidths();
    void showCurrent();

    void mousePressEvent(QMouseEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void changeEvent(QEvent* event) override;

    int m_row = 0;
    bool m_settingRow = false;  // the current row is moved by the grid itself: no clicked()
    std::vector<int> m_colWidths;  // -1 or missing: the default width

private:
    void onCurrentChanged(const QModelIndex& current);
    void onViewClicked(const QModelIndex& index);

    int m_pressRow = -1;
    bool m_rowSelect = false;
    std::vector<std::optional<Qt::Alignment>> m_alignments;
};

}  // namespace vlt
