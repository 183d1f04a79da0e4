// The window side of a book month's finalisation: the month the main window has chosen, and the
// question before the dates are set.
#include "books/BookFinalisation.h"

#include "core/Session.h"
#include "core/SharedRecords.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt::books {

bool FinaliseBookMonth(Database& db, const BookFinalisationMonth& m, bool hasEntries, bool afterExcel, QWidget* parent) {
    if (Dialogs::ask(finaliseMonthQuestion(hasEntries, afterExcel), Buttons::YesNo, parent) != Answer::Yes) return false;
    const bool ok = guarded(parent, [&] { FinaliseBookMonthDates(db, m); });
    LoadOristikDates(m.xrisiCode);
    return ok;
}

BookFinalisationMonth chosenFinalisationMonth(const TfiMain& fiMain) {
    const EdraRec& c = session().CurrentCompany;
    BookFinalisationMonth month;
    month.xrisiCode = c.CurrentXrisiCode;
    month.branch = fiMain.BookBranchCode;
    month.periodEnd = fiMain.PeriodEndDate.str();
    month.everyBranch = c.Code069.str() == QStringLiteral("1");
    return month;
}

}  // namespace vlt::books
