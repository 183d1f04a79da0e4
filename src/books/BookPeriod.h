#pragma once
// The book's period: which months of the fiscal year count as printed for a branch, and the first
// month not yet printed, the only one the monthly book may be opened for. Months compare as
// (year, month), so a fiscal year across the turn of a calendar year marks its months in order.
#include <QString>
#include <vector>

#include "core/Records.h"

namespace vlt {
class Database;
}

namespace vlt::books {

// One month of the fiscal year (XrisiMon).
struct BookMonth {
    int XrisiCode = 0;
    int Etos = 0;
    int Minas = 0;
    QString StartDate, EndDate;  // "yyyy/mm/dd"
    QString StartDateForShow, EndDateForShow;
    bool IsPrinted = false;
    QString IsPrintedForShow;
};

// The months of the fiscal year, in table order.
std::vector<BookMonth> fiscalYearMonths(Database& db, int xrisiCode);

// The index of the first finalisation entry of the branch, or -1 when it has none.
int finalisationIndexOf(const OristikDatesArr& dates, int branch);
// The branch's last finalised (year, month); (0, 0) when it has no entry or was never finalised.
void finalisedMonthOf(const OristikDatesArr& dates, int branch, int& year, int& month);

// The marking of printed months for a branch finalised up to (year, month): every month up to it
// "ΝΑΙ", every later one "ΟΧΙ", written to XrisiMon in one transaction. Returns the first month
// not printed as (Minas, Etos); (0, 0) when every month is printed, so that no choice is accepted.
struct NextMonth {
    int month = 0;
    int year = 0;
};
NextMonth MarkPrintedMonths(Database& db, int xrisiCode, int finalYear, int finalMonth);

// The refusal of a month other than the first one not printed.
QString notNextMonthMessage();

}  // namespace vlt::books
