#pragma once
// A read-only grid over rows its owner keeps in a form of its own (values in a RowStore, say):
// the model asks the owner's RowSource for a cell's text only while the view paints that cell, so
// a list of a year's documents holds each row once and formats only what is on screen. The base
// of the list windows that show many rows; StringGrid stays for grids of a few texts.
//
// Rows are numbered as in StringGrid: row 0 is the header (the column titles) and the data rows
// start at 1. An empty source shows one empty row (rowCount() is then 2), as the classic grid does.
//
// clicked() comes with a mouse click on a data cell and with every change of the current row by
// the user or by setRow(). resetRows() and removeRow() fire nothing: their caller shows the row.
#include <QStringList>
#include <QTableView>
#include <optional>
#include <vector>

namespace vlt {

class RowGridModel;

// The rows a RowGrid shows; index is the 0-based data row.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int count() const = 0;
    virtual QString text(int col, int index) const = 0;
    // Takes the row out (the grid calls it between its own notices of the removal).
    virtual void removeAt(int index) = 0;
};

class RowGrid : public QTableView {
    Q_OBJECT
public:
    explicit RowGrid(QWidget* parent = nullptr);
    ~RowGrid() override;

    // count columns; the first titles.size() are shown with these titles, the rest hidden.
    void setColumns(int count, const QStringList& titles);
    int colCount() const;
    int fixedRows() const { return 1; }

    // The rows shown; not owned (unset it, or reset with another, before it goes).
    void setSource(RowSource* source);
    RowSource* source() const { return m_source; }
    // The source's rows changed as a whole: shown again, the current row kept where it still
    // is a row (else the last).
    void resetRows();
    // Takes the data row out of the source and the view; the current row shows the next row (the
    // previous one when it was the last).
    void removeRow(int row);

    int rowCount() const;  // the header included; 2 while the source is empty
    // The text of a cell (the title in row 0); empty outside the grid and in the empty row.
    QString cell(int col, int row) const;
    QStringList rowCells(int row) const;  // colCount cells

    // The current row (1 while the source is empty).
    int row() const { return m_row; }
    // Makes a data row current, shows it and fires clicked(); the same row or a row outside the
    // data rows changes nothing.
    void setRow(int row);

    int colWidth(int col) const;
    void setColWidth(int col, int px);
    void setDefaultRowHeight(int px);
    void setRowSelect(bool wholeRows);  // whole rows are selected (default: one cell)
    void setColAlignment(int col, Qt::Alignment alignment);

signals:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    friend class RowGridModel;
    int dataRows() const;
    void showCurrent();
    void onCurrentChanged(const QModelIndex& current);
    void onViewClicked(const QModelIndex& index);

    RowGridModel* m_model;
    RowSource* m_source = nullptr;
    QStringList m_titles;
    int m_cols = 0;
    int m_row = 1;
    int m_pressRow = -1;
    bool m_rowSelect = false;
    bool m_settingRow = false;
    std::vector<std::optional<Qt::Alignment>> m_alignments;
};

}  // namespace vlt
