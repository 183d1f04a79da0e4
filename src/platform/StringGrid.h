#pragma once
// A grid of texts: the base of every list window. Cells are kept as materialised rows (one
// QStringList per row) in a model of ours; the view shows them read-only.
//
// Rows are numbered as in the classic string grid: the fixed rows come first and count in
// rowCount(), row() and every row argument. With one fixed row, row 0 holds the header texts
// (shown as the horizontal header) and the data rows start at 1.
//
// clicked() is the grid's click event: it comes with a mouse click on a data cell and with every
// change of the current row (keyboard, setRow, a sort that moves the current row).
//
// Bulk work: setRowCount() and setRows() reset the model once; any series of setCell() calls
// between beginUpdate() and endUpdate() costs one reset as well.
#include <QColor>
#include <QFont>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

namespace vlt {

class StringGridModel;

// How one cell is drawn; unset members keep the grid's defaults.
struct CellStyle {
    std::optional<QColor> background;
    std::optional<QColor> foreground;
    std::optional<QFont> font;
    std::optional<Qt::Alignment> alignment;
};

class StringGrid : public QTableView {
    Q_OBJECT
public:
    // Asked for every visible data cell (col, grid row) while drawing; fills in what it sets.
    using CellStyleFn = std::function<void(int col, int row, CellStyle& style)>;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int colCount() const;
    void setColCount(int n);
    int rowCount() const;             // fixed rows included
    void setRowCount(int n);          // new rows are empty; rows past n are dropped
    int fixedRows() const;
    void setFixedRows(int n);         // 0 or 1

    QString cell(int col, int row) const;  // empty outside the grid
    void setCell(int col, int row, const QString& text);  // ignored outside the grid
    QStringList rowCells(int row) const;  // colCount cells
    void setRowCells(int row, const QStringList& cells);

    // Every row, fixed rows first (a row may hold fewer cells than colCount: the rest are empty).
    const std::vector<QStringList>& rows() const;
    // Replaces the data rows: rowCount becomes fixedRows + the number given; the header stays.
    void setRows(std::vector<QStringList> dataRows);
    // Overwrites the rows from firstRow on (growing the grid when they reach past its end).
    void setRows(int firstRow, std::vector<QStringList> rows);

    // Bulk changes: setCell and friends between the two signal nothing; endUpdate resets once.
    void beginUpdate();
    void endUpdate();

    // The current row (fixedRows while the grid has no data row).
    int row() const;
    // Makes a data row current, shows it and fires clicked(); the same row or a row outside
    // the data rows changes nothing.
    void setRow(int row);

    // Column widths: the width given is the least; a column is widened to show its header title
    // and its widest cell whole in the font in use (a column given 0 stays hidden).
    int colWidth(int col) const;
    void setColWidth(int col, int px);
    void setDefaultColWidth(int px);
    void setDefaultRowHeight(int px);
    int defaultRowHeight() const { return m_rowHeight; }
    void setRowSelect(bool wholeRows);  // whole rows are selected (default: one cell)
    bool rowSelect() const { return m_rowSelect; }
    void setColAlignment(int col, Qt::Alignment alignment);  // data cells of a column
    void setCellStyle(CellStyleFn fn);
    // The sort mark of the header: an arrow in the header cell of col (-1: none).
    void setHeaderMark(int col, Qt::SortOrder order = Qt::AscendingOrder);
    int headerMark() const { return m_headerMark; }

signals:
    void clicked();
    void doubleClicked();
    void headerReleased(int col);  // mouse button released over the header cell of col

protected:
    void mousePressEvent(QMouseEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class StringGridModel;
    void afterReset();
    void showCurrent();
    void onCurrentChanged(const QModelIndex& current);
    void onViewClicked(const QModelIndex& index);
    void applyColWidths();
    int givenWidth(int col) const;
    int neededWidth(int col) const;  // header title and widest cell, in the fonts in use
    void widenFor(int col, int row);  // after one cell changed

    StringGridModel* m_model;
    CellStyleFn m_style;
    int m_row = 0;
    int m_pressRow = -1;
    bool m_headerPressed = false;  // left button down on the header
    bool m_headerResized = false;  // a column border was dragged since
    int m_rowHeight = 24;
    int m_defaultColWidth = 64;
    int m_headerMark = -1;
    bool m_rowSelect = false;
    bool m_settingRow = false;
    std::vector<int> m_colWidths;  // -1: the default width
};

}  // namespace vlt
