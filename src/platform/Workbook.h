#pragma once
// A workbook laid out cell by cell in code and written as an .xlsx file (libxlsxwriter), whole or
// not at all: it is written beside the result and moved over it only when complete, so a failed
// write (read-only folder, full disk) leaves the previous file as it was. Rows and columns count
// from 0: cell A1 is (0, 0), B4 is (3, 1).
#include <QString>
#include <functional>
#include <vector>

struct lxw_workbook;
class QWidget;

namespace vlt::xlsx {

struct CellStyle {
    bool bold = false;
    double size = 0;         // font size; 0 keeps the default
    bool centre = false;
    bool red = false;        // font colour red (255)
    QString numberFormat;    // e.g. "#,##0.00"; empty: general
    bool operator==(const CellStyle&) const = default;
};

class Workbook {
public:
    // Adds a sheet; returns its index.
    int addSheet(const QString& name);
    void text(int sheet, int row, int col, const QString& value, const CellStyle& style = {});
    void number(int sheet, int row, int col, double value, const CellStyle& style = {});
    // Merges row's cells firstCol..lastCol and writes the text into them.
    void merge(int sheet, int row, int firstCol, int lastCol, const QString& value, const CellStyle& style = {});
    void columnWidth(int sheet, int firstCol, int lastCol, double width);
    // Each column of the range as wide as its longest written value (Excel's AutoFit).
    void autoFit(int sheet, int firstCol, int lastCol);
    // Writes the file (folders made when missing); false with a Greek message naming it.
    bool save(const QString& path, QString& error) const;

private:
    struct Cell {
        int row = 0, col = 0, lastCol = -1;  // lastCol >= col: merged range
        bool isNumber = false;
        double value = 0;
        QString text;
        CellStyle style;
    };
    struct Sheet {
        QString name;
        std::vector<Cell> cells;
        std::vector<std::pair<int, double>> widths;  // column, width
    };
    std::vector<Sheet> sheets_;
};

// `FileInUse` for a workbook: the office suite's lock file (".~lock." + name + "#") lies beside
// it, or it exists and cannot be opened for writing.
bool workbookInUse(const QString& path);

// How a written workbook is opened: through the desktop unless replaced (tests).
void setWorkbookOpener(std::function<void(const QString&)> opener);
void openWorkbook(const QString& path);
// "Η εξαγωγή σε Excel ολοκληρώθηκε. Το αρχείο γράφτηκε στο "<path>"." (absolute, native separators).
QString workbookWrittenMessage(const QString& path);
// How every Excel export ends: the written workbook opened and the message naming it.
void showWrittenWorkbook(const QString& path, QWidget* parent);

// Writes `path` through `fill`, which adds the sheets to the open workbook and returns whether
// it could; the file is replaced only when the whole workbook was written.
bool writeWorkbookFile(const QString& path, const std::function<bool(lxw_workbook*)>& fill, QString& error);

}  // namespace vlt::xlsx
