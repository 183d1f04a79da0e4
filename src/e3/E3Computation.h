#pragma once
// The E3 figures that follow from the books, without a window: every line of the fiscal year's
// documents is added into a sparse accumulator by its account, and a fixed set of codes and
// breakdown lines of the record is then assigned from it. Everything else in the record keeps
// its value, so amounts the user keyed survive, and a second run gives the same record.
#include <QString>

#include "e3/E3Record.h"

namespace vlt {
class Database;
struct EdraRec;
}  // namespace vlt

namespace vlt::e3 {

// TfiE3.ComputeE3FromBooks: reads the documents of the company's fiscal year
// (company.CurrentXrisiCode) dated from dateFrom to dateTo ("yyyy/mm/dd", both included) and
// their lines, each read once, sums the lines in date order, and writes the codes and lines of
// the transfer into rec. Uses the company's NoFPA, Code727 and Code075. Writes no table; storage failures throw DbError.
// Damaged documents and lines are left out and named in one message (the dialog service).
void ComputeE3FromBooks(Database& db, const EdraRec& company, const QString& dateFrom, const QString& dateTo,
                        E3Record& rec);

// Whether the transfer takes what a tax-only account routes to the E3 code and breakdown line
// (0: the code itself; -1: any line of the code). A routing to any other cell reaches no figure
// of the declaration.
bool isRoutedCell(int code, int line);

}  // namespace vlt::e3
