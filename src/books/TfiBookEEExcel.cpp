// The monthly book window's Excel export.
#include <QLabel>

#include "books/BookExcel.h"
#include "books/BookFinalisation.h"
#include "books/TfiBookEE.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"
#include "platform/Workbook.h"

namespace vlt::books {

// The export is refused with inUseMessage when the workbook is in use. Otherwise the sheets are
// written under a wait cursor and the written file is opened. Any failure shows its error and
// returns false.
bool exportBookWorkbook(const QString& path, const QString& inUseMessage, const std::vector<ExcelSheet>& sheets,
                        int paperIndex, QWidget* parent) {
    if (xlsx::workbookInUse(path)) {
        Dialogs::message(inUseMessage, Icon::Warning, parent);
        return false;
    }
    Session& s = session();
    const EdraRec& c = s.CurrentCompany;
    const bool a3 = paperIndex == 1;
    // The session's paper size changes here, before writing, and stays changed even when the write
    // fails: 2 for A3 (paperIndex 1), 1 otherwise.
    s.PrintParams.PaperSize = a3 ? 2 : 1;
    const ExcelCompany company{c.CompanyName.str().isEmpty() ? c.LastNameA.str() + QLatin1Char(' ') + c.Name.str() : c.CompanyName.str(),
                               c.AFM.str(), c.SubmitDoy.str()};
    QString error;
    bool ok = false;
    {
        WaitCursor wait;
        ok = WriteBookWorkbook(path, sheets, company, a3, error);
    }
    if (!ok) {
        Dialogs::error(error, parent);
        return false;
    }
    xlsx::showWrittenWorkbook(path, parent);
    return true;
}

bool TfiBookEE::miExportToExcelClick() {
    const EdraRec& c = session().CurrentCompany;
    const QString path = monthlyWorkbookPath(c.AFM.str(), lblBookStartDate->text(), lblBookEndDate->text());
    const std::vector<ExcelSheet> sheets = {
        {QStringLiteral("ΕΣΟΔΑ"), monthlySheetTitle(QStringLiteral("ΕΣΟΔΑ")), &m_book.income.print, false},
        {QStringLiteral("ΕΞΟΔΑ"), monthlySheetTitle(QStringLiteral("ΕΞΟΔΑ")), &m_book.expense.print, false},
    };
    // The workbook is named after the window's period labels, and both sheets take the print
    // grids.
    if (!exportBookWorkbook(path, monthlyInUseMessage(), sheets, rgPaperSize->ItemIndex(), this)) return false;
    // The finalisation question in its Excel wording; the export numbers nothing.
    const BookFinalisationMonth month = chosenFinalisationMonth(m_main);
    // This is reached only after a successful export; the book is rebuilt only when
    // FinaliseBookMonth reports true.
    if (FinaliseBookMonth(dmTables().db(), month, HasBookEntries, true, this)) RecomputeBook();
    return true;
}

}  // namespace vlt::books
