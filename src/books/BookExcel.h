#pragma once
// The Excel export of the books: the monthly statement (sheets "ΕΣΟΔΑ" and "ΕΞΟΔΑ") and the
// journal by document (its four grids), each written as an .xlsx workbook under "Books/" + year
// in the data root, then opened through the desktop. The sheets are laid out here (no template
// file): rows 1 to 3 the title and the company, row 5 the amount columns' titles, grid row r in
// sheet row r + 5; amounts are numbers to the cent taken from the grid's model, negatives kept;
// the month total and progressive rows are marked by their kind. A4 or A3 landscape, fitted to
// the page width.
//
// The workbook is written beside the result and moved over it only when whole, so a failed
// export (read-only folder, full disk) leaves the previous file as it was.
#include <QString>

class QWidget;
#include <functional>
#include <vector>

#include "books/BookGrid.h"

namespace vlt::books {

struct ExcelSheet {
    QString name;             // "ΕΣΟΔΑ", "ΕΣΟΔΑ (ΣΥΝΟΠΤΙΚΑ)", ...
    QString title;            // row 1
    const BookGrid* grid = nullptr;
    bool journal = false;     // journal grids: the hidden key column counts as column 0 (sheet column A)
};
struct ExcelCompany {
    QString name, afm, doy;
};

// The result files: AFM + "_Book_Monthly_" + ddmmyyyy + "_" + ddmmyyyy + ".xlsx" (from the
// shown dates "dd/mm/yyyy", the year of the start) and AFM + "_Book_" + ... (from the stored
// dates "yyyy/mm/dd"), under the data root's "Books/" + year.
QString monthlyWorkbookPath(const QString& afm, const QString& shownStart, const QString& shownEnd);
QString journalWorkbookPath(const QString& afm, const QString& storedStart, const QString& storedEnd);

QString monthlyInUseMessage();
QString journalInUseMessage();
QString monthlySheetTitle(const QString& sheet);  // "ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ (" + sheet + ")"
QString journalSheetTitle(const QString& sheet);  // "ΗΜΕΡΟΛΟΓΙΟ ΑΝΑ ΠΑΡΑΣΤΑΤΙΚΟ (" + sheet + ")"

// Writes the workbook (folders made when missing). False with a Greek message when it cannot be
// written; the previous file then stays whole.
bool WriteBookWorkbook(const QString& path, const std::vector<ExcelSheet>& sheets, const ExcelCompany& company, bool a3,
                       QString& error);

// What both book windows' "Excel" command does with its sheets: refuses a result that is open
// (inUseMessage), keeps the chosen paper (paperIndex 0 A4, 1 A3) in the print parameters,
// writes the workbook under a wait cursor for the open company, says why when it cannot, and
// opens it. Returns whether the workbook was written.
bool exportBookWorkbook(const QString& path, const QString& inUseMessage, const std::vector<ExcelSheet>& sheets,
                        int paperIndex, QWidget* parent);

}  // namespace vlt::books
