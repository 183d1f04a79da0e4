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

namespace vlt::books {

bool TfiBookEE::miExportToExcelClick() {
    Session& s = session();
    const EdraRec& c = s.CurrentCompany;
    const QString path = monthlyWorkbookPath(c.AFM.str(), lblBookStartDate->text(), lblBookEndDate->text());
    if (workbookInUse(path)) {
        Dialogs::message(monthlyInUseMessage(), Icon::Warning, this);
        return false;
    }
    const bool a3 = rgPaperSize->ItemIndex() == 1;
    s.PrintParams.PaperSize = a3 ? 2 : 1;
    const ExcelCompany company{c.CompanyName.str().isEmpty() ? c.LastNameA.str() + QLatin1Char(' ') + c.Name.str() : c.CompanyName.str(),
                               c.AFM.str(), c.SubmitDoy.str()};
    const std::vector<ExcelSheet> sheets = {
        {QStringLiteral("ΕΣΟΔΑ"), monthlySheetTitle(QStringLiteral("ΕΣΟΔΑ")), &m_book.income.print, false},
        {QStringLiteral("ΕΞΟΔΑ"), monthlySheetTitle(QStringLiteral("ΕΞΟΔΑ")), &m_book.expense.print, false},
    };
    QString error;
    bool ok = false;
    {
        WaitCursor wait;
        ok = WriteBookWorkbook(path, sheets, company, a3, error);
    }
    if (!ok) {
        Dialogs::error(error, this);
        return false;
    }
    openWorkbook(path);
    // The finalisation question in its Excel wording; the export numbers nothing.
    BookFinalisationMonth month;
    month.xrisiCode = c.CurrentXrisiCode;
    month.branch = m_main.BookBranchCode;
    month.periodEnd = m_main.PeriodEndDate.str();
    month.everyBranch = c.Code069.str() == QStringLiteral("1");
    FinaliseBookMonth(dmTables().db(), month, HasBookEntries, true, this);
    return true;
}

}  // namespace vlt::books
