#pragma once
// The monthly book's computation of one side: the fiscal year's documents up to the end of the
// chosen month, read once for both sides and walked in date order (then by document), poured
// into the book tables: one row per month, one row per document with its amounts per second-level account and
// VAT rate (only in the months after the last finalised one: the book shows the months up to it
// as a total carried forward), and the month and cumulative totals per branch, the months without documents
// carrying the cumulative totals of the month before them. No rounding: amounts are summed as
// they come, in the order of the walk.
//
// Months are compared as (year, month), so a fiscal year across the turn of a calendar year
// fills its empty months like any other.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "books/BookTables.h"
#include "core/LargeArrays.h"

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

// The fiscal year's documents up to the end of the period (of the chosen branch, or all when the
// book is the head office's), both sides, with their lines, in date order and by AA within a
// date. Read once for both sides of the book: the documents and the lines each with one
// streamed query in their tables' order, joined in memory. Texts that repeat from one document
// to another (dates, types, counterparties) are kept once in the year and named by their place.
// (The members are in the order that leaves no padding between them: a year holds a million.)
struct YearLine {
    double net = 0, vat = 0, rate = 0;
    quint32 sec = 0;    // LogSecLog (a SecKey: two UTF-16 units)
    int group = -1;     // the integer value of LogPrimeLog; -1 when it is no number
    int taxisType = 0;
    int ekpFpa = 0;
};
struct YearDocument {
    quint64 nbrKey = 0;  // numberSortKey and numberHash of the number
    quint32 nbrHash = 0;
    int parType = 0;
    int branch = 0;      // CompYpokCode
    int month = 0;       // monthIndex of ParDate
    int article = 0;     // AAArticle
    int sign = 1;        // -1 for a type whose Prosimo is "-"
    // ParDate, ParCatType, the counterparty and "type number": their places in BookYear::texts.
    quint32 date = 0, type = 0, cust = 0, document = 0;
    quint32 firstLine = 0, lineCount = 0;
};
struct BookYear {
    LargeVector<YearDocument> documents;
    LargeVector<YearLine> lines;
    std::shared_ptr<BookTexts> texts = std::make_shared<BookTexts>();
    // The message naming the damaged documents and lines left out of the book (empty: none).
    QString damage;
};
BookYear ReadBookYear(TdmTables& dm, const BookRequest& request);

// What one side's run left beside the tables.
struct SideRun {
    bool tookDocuments = false;  // the walk took at least one document (HasBookEntries)
    QStringList problems;        // messages to show, each once
};

// `TfiBookEE.NoIncomeDocuments` / `NoExpenseDocuments`: the side has no document of the year up
// to the end of the period.
bool NoSideDocuments(const BookYear& year, Side side);

// `TfiBookEE.ComputeIncomeBook` and `TfiBookEE.ComputeExpenseBook`: fill the tables for one side.
// The tables must have been emptied and opened (BookTables::OpenBookTables). Reads the
// counterparty names, document types and account descriptions through the data module.
SideRun ComputeBookSide(TdmTables& dm, const BookRequest& request, Side side, BookTables& tables);
// The same over a year already read (ReadBookYear with the same request).
SideRun ComputeBookSide(TdmTables& dm, const BookRequest& request, Side side, const BookYear& year, BookTables& tables);

// The text of the problem when an empty month meets an entry that is already there.
QString emptyMonthProblem();
QString emptyMonthVatProblem();
// A line whose first-level account is no number: left out of the book, said once.
QString notANumberGroupProblem();

}  // namespace vlt::books
