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
// the user or by setRow() (see GridView). resetRows() and removeRow() fire nothing: their caller
// shows the row.
#include <QStringList>
#include "platform/GridView.h"
#include "platform/RowSource.h"

namespace vlt {

class RowGridModel;

class RowGrid : public GridView {
    Q_OBJECT
public:
    explicit RowGrid(QWidget* parent = nullptr);
    ~RowGrid() override;

    // count columns; the first titles.size() are shown with these titles, the rest hidden.
    void setColumns(int count, const QStringList& titles);
    int colCount() const;
    int fixedRows() const override { return 1; }

    // The rows shown; not owned (unset it, or reset with another, before it goes).
    void setSource(RowSource* source);
    RowSource* source() const { return m_source; }
    // The source's rows changed as a whole: shown again, the current row kept where it still
    // is a row (else the last).
    void resetRows();
    // Takes the data row out of the source and the view; the current row shows the next row (the
    // previous one when it was the last).
    void removeRow(int row);

    int rowCount() const override;  // the header included; 2 while the source is empty
    // The text of a cell (the title in row 0); empty outside the grid and in the empty row.
    QString cell(int col, int row) const;
    QStringList rowCells(int row) const;  // colCount cells

    // The current row is 1 while the source is empty. Column widths follow GridView's rule.
    void setDefaultRowHeight(int px);

protected:
    int neededWidth(int col) const override;

private:
    friend class RowGridModel;
    int dataRows() const;

    RowGridModel* m_model;
    RowSource* m_source = nullptr;
    QStringList m_titles;
    int m_cols = 0;
};

}  // namespace vlt
