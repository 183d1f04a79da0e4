#pragma once
// A book grid on screen: a read-only table over one BookGrid, row 0 the titles, painted as the
// book paints: titles one word per line on sky blue, the month total bold, the progressive total
// bold on money green, the last row bold on sky blue, the selected row on blue, negative amounts
// in red; the expense grids on the tooltip background.
#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

#include "books/BookGrid.h"

namespace vlt::books {

// The colours of the book's painting.
inline QColor clSkyBlue() { return QColor(166, 202, 240); }
inline QColor clMoneyGreen() { return QColor(192, 220, 192); }
inline QColor clInfoBk() { return QColor(255, 255, 225); }
inline QColor clBlue() { return QColor(0, 0, 255); }

// How one cell is painted (the OnDrawCell rule of the book grids).
struct BookCellPaint {
    QColor brush;
    QColor font;
    bool bold = false;
    bool title = false;
    Qt::Alignment alignment = Qt::AlignLeft;
};
BookCellPaint bookCellPaint(const BookGrid& grid, int col, int row, bool selected, bool expense);

class BookGridModel : public QAbstractTableModel {
public:
    explicit BookGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void setGrid(const BookGrid* grid);
    const BookGrid* grid() const { return m_grid; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const BookGrid* m_grid = nullptr;
};

class BookGridView : public QTableView {
    Q_OBJECT
public:
    BookGridView(const QString& name, bool expense, QWidget* parent = nullptr);
    // Shows the grid (kept by the caller); column 2 is 250 wide, every column widened to its
    // widest text, the title row as high as its longest title has words.
    void setGrid(const BookGrid* grid);
    const BookGrid* grid() const { return m_model->grid(); }
    bool expense() const { return m_expense; }
    // The text a cell shows.
    QString cell(int col, int row) const;
    int selectedGridRow() const;

private:
    BookGridModel* m_model;
    bool m_expense;
};

}  // namespace vlt::books
