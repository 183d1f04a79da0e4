#pragma once
// The monthly book's computation of one side: the fiscal year's documents up to the end of the
// chosen month, read with one query in date order (then by document), poured into the book
// tables: one row per month, one row per document with its amounts per second-level account and
// VAT rate, and the month and cumulative totals per branch, the months without documents
// carrying the cumulative totals of the month before them. No rounding: amounts are summed as
// they come, in the order of the walk.
//
// Months are compared as (year, month), so a fiscal year across the turn of a calendar year
// fills its empty months like any other.
#include <QString>
#include <QStringList>

#include "books/BookTables.h"

namespace vlt {
class TdmTables;
}

namespace vlt::books {

// What the book is asked for.
struct BookRequest {
    int xrisiCode = 0;       // CurrentCompany.CurrentXrisiCode
    int branchCode = 0;      // TfiMain.BookBranchCode: 0 head office with every branch, else that branch
    QString periodStart;     // TfiMain.PeriodStartDate "yyyy/mm/dd"
    QString periodEnd;       // TfiMain.PeriodEndDate "yyyy/mm/dd", the last day of the chosen month
    bool noFpa = false;      // CurrentCompany.NoFPA = 1: gross amounts, no VAT columns
    // The chosen branch's last finalised month; (0, 0) when never finalised.
    int finalisedYear = 0;
    int finalisedMonth = 0;
    int printLogType = 1;    // PrintParams.PrintLogType: 1 per second-level account, 2 per group
    int printFpaType = 1;    // PrintParams.PrintFPAType: 1 per rate, 2 one VAT column
};

// (year, month) as one increasing number.
inline int monthIndex(int year, int month) { return year * 12 + (month - 1); }
// Of a date "yyyy/mm/dd".
int monthIndexOf(const QString& storedDate);

// What one side's run left beside the tables.
struct SideRun {
    bool tookDocuments = false;  // the walk took at least one document (HasBookEntries)
    QStringList problems;        // messages to show, each once
};

// `TfiBookEE.NoIncomeDocuments` / `NoExpenseDocuments`: the side has no document of the year up
// to the end of the period.
bool NoSideDocuments(TdmTables& dm, const BookRequest& request, Side side);

// `TfiBookEE.ComputeIncomeBook` and `TfiBookEE.ComputeExpenseBook`: fill the tables for one side.
// The tables must have been emptied and opened (BookTables::OpenBookTables). Reads the
// counterparty names, document types and account descriptions through the data module.
SideRun ComputeBookSide(TdmTables& dm, const BookRequest& request, Side side, BookTables& tables);

// The text of the problem when an empty month meets an entry that is already there.
QString emptyMonthProblem();
QString emptyMonthVatProblem();

}  // namespace vlt::books
