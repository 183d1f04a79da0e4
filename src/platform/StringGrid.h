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
#include "platform/GridView.h"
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
    // Set: the cell is a check box, ticked or not, and its text is not shown.
    std::optional<bool> checked;
};

class StringGrid : public GridView {
    Q_OBJECT
public:
    // Asked for every visible data cell (col, grid row) while drawing; fills in what it sets.
    using CellStyleFn = std::function<void(int col, int row, CellStyle& style)>;

    explicit StringGrid(QWidget* parent = nullptr);
    ~StringGrid() override;

    int colCount() const;
    void setColCount(int n);
    int rowCount() const override;    // fixed rows included
    void setRowCount(int n);          // new rows are empty; rows past n are dropped
    int fixedRows() const override;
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
    // Puts the rows from firstRow on in a new order (a sort): order[i] is the place, counted from
    // firstRow, of the row that comes i-th. Rows are moved, not copied, and the columns keep
    // their widths, since no text is new. Anything but a permutation of 0..order.size()-1 within
    // the grid changes nothing.
    void reorderRows(int firstRow, const std::vector<int>& order);

    // Bulk changes: setCell and friends between the two signal nothing; endUpdate resets once.
    void beginUpdate();
    void endUpdate();

    // Column widths follow GridView's rule; columns not given one start at this width.
    void setDefaultColWidth(int px);
    void setDefaultRowHeight(int px);
    int defaultRowHeight() const { return m_rowHeight; }
    void setCellStyle(CellStyleFn fn);
    // The sort mark of the header: an arrow in the header cell of col (-1: none).
    void setHeaderMark(int col, Qt::SortOrder order = Qt::AscendingOrder);
    int headerMark() const { return m_headerMark; }

signals:
    void headerReleased(int col);  // mouse button released over the header cell of col

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    int neededWidth(int col) const override;  // header title and widest cell, in the fonts in use

private:
    friend class StringGridModel;
    void afterReset();
    void widenFor(int col, int row);  // after one cell changed

    StringGridModel* m_model;
    CellStyleFn m_style;
    bool m_headerPressed = false;  // left button down on the header
    bool m_headerResized = false;  // a column border was dragged since
    bool m_keepWidths = false;     // the reset under way only reorders rows
    int m_rowHeight = 24;
    int m_headerMark = -1;
};

}  // namespace vlt
