#pragma once
// The list's workbook: the figures of a written MYF file, read back from the file itself, laid
// into the sheets "ΜΥΦ-ΕΣΟΔΑ", "ΜΥΦ-ΕΞΟΔΑ" and (2015 layout) "Ταμειακές Μηχανές" of a workbook
// that the code lays out with its headings, then saved in the station's work folder as the
// company's AFM + "_MYF.xlsx" and opened with the desktop's handler.
//
// Rows and columns count from 1 here, as a spreadsheet shows them (column 2 is B).
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include <vector>

namespace vlt::kepyo {

// The sheets' names.
QString revenueSheetName();   // "ΜΥΦ-ΕΣΟΔΑ"
QString expenseSheetName();   // "ΜΥΦ-ΕΞΟΔΑ"
QString registerSheetName();  // "Ταμειακές Μηχανές"

// The workbook in memory: sheets of cells that hold a number or a text.
class MyfSheets {
public:
    struct Cell {
        bool isNumber = false;
        double number = 0;
        QString text;
        bool whole = false;  // a count, shown without decimals (amounts show two)
        bool heading = false;
    };

    int addSheet(const QString& name);
    int sheetCount() const { return int(m_sheets.size()); }
    QString sheetName(int sheet) const { return m_sheets[size_t(sheet)].name; }
    int sheetOf(const QString& name) const;  // -1 when there is none

    void setText(int sheet, int row, int col, const QString& text, bool heading = false);
    void setNumber(int sheet, int row, int col, double value, bool whole = false);
    // Adds to the number in the cell (an empty cell holds 0).
    void addNumber(int sheet, int row, int col, double value, bool whole = false);
    const Cell* cell(int sheet, int row, int col) const;
    QString text(int sheet, int row, int col) const;    // a number's cell gives its value in Greek form
    double number(int sheet, int row, int col) const;   // 0 for an empty or text cell
    const std::map<std::pair<int, int>, Cell>& cells(int sheet) const { return m_sheets[size_t(sheet)].cells; }

private:
    struct Sheet {
        QString name;
        std::map<std::pair<int, int>, Cell> cells;  // (row, column)
    };
    std::vector<Sheet> m_sheets;
};

// The empty layout of a list's workbook: its sheets with their headings.
MyfSheets myfWorkbookLayout(bool layout2015);

// Fills the layout from the written MYF file. False with a Greek message when the file cannot
// be read or is no list.
bool fillMyfWorkbook(const QString& myfFile, bool layout2015, MyfSheets& sheets, QString& error);

// Writes the sheets as an .xlsx file whole; false with a Greek message naming it.
bool saveMyfWorkbook(const MyfSheets& sheets, const QString& path, QString& error);

// Where the company's list workbook goes: the station's work folder, AFM + "_MYF.xlsx"; empty
// when the name would leave that folder.
QString myfWorkbookPath(const QString& companyAfm);

// ExportMyfToExcel (layout up to 2014) and ExportMyfToExcel2015: a fresh workbook filled from
// the named file, saved at myfWorkbookPath and opened. False with a Greek message when it could
// not be made.
bool ExportMyfToExcel(const QString& myfFile, const QString& companyAfm, QString& error);
bool ExportMyfToExcel2015(const QString& myfFile, const QString& companyAfm, QString& error);

}  // namespace vlt::kepyo
