#pragma once
// What follows the certified print of the monthly book (and the Excel export of the statement):
// the month's entries of the book's branch take their article numbers, and the branch's
// finalisation dates move to the end of the month. Each write runs in one transaction; a
// missing Oristiks row of the year and branch is made.
#include <QString>

class QWidget;

namespace vlt {
class Database;
class TfiMain;
}

namespace vlt::books {

// The month a finalisation works on (one type, kept apart from the fiscal-year month of BookPeriod.h).
struct BookFinalisationMonth {
    int xrisiCode = 0;
    int branch = 0;     // TfiMain.BookBranchCode
    QString periodEnd;  // TfiMain.PeriodEndDate "yyyy/mm/dd"
    bool everyBranch = false;  // CurrentCompany.Code069 = "1": one state for every branch of the year
};

// The month the book window stands on: the open company's year and its Code069, the main
// window's book branch and period end.
BookFinalisationMonth chosenFinalisationMonth(const TfiMain& fiMain);

// `NumberBookEntries`: the branch's documents in date order (then by AA): a numbered one sets the
// counter, an unnumbered one dated up to the period's end takes the next number. When any was
// numbered, OristikKinDate becomes the period's end (on every row of the year with everyBranch).
// Returns the count numbered. Throws DbError.
int NumberBookEntries(Database& db, const BookFinalisationMonth& month);

// The Yes of the finalisation question: OristikDate and OristikKinDate become the period's end.
void FinaliseBookMonthDates(Database& db, const BookFinalisationMonth& month);

// The question's text: after the certified print or after the Excel export, with or without
// entries in the month.
QString finaliseMonthQuestion(bool hasEntries, bool afterExcel);

// `FinaliseBookMonth`: asks the question; Yes writes the dates. Then reloads the session's
// finalisation dates. Storage failures show their message. Returns true when the month was
// finalised.
bool FinaliseBookMonth(Database& db, const BookFinalisationMonth& month, bool hasEntries, bool afterExcel, QWidget* parent);

}  // namespace vlt::books
