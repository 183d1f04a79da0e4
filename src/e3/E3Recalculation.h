#pragma once
// The derived codes of the E3 declaration: cost of sales, gross profit, EBITDA, EBIT and result
// of each activity column, the profit percentages, the timing differences, the taxable results of
// a sole proprietorship, the income and expense totals, the total column of every five-column
// row and the net profits of the building contracts. Works on the record alone.
#include "e3/E3Record.h"

namespace vlt::e3 {

// TfiE3.RecalculateE3: nothing when CalcOff is set. Each result is computed in extended precision
// from the stored amounts and stored at once as a 6-byte real; nothing is rounded to cents. A
// building contract's coefficient above 1 is reported through the dialog service (once a row),
// emptied and gives 0. A result beyond the 6-byte real's range stops the recalculation with a
// message naming its code (e3AmountOverflowMessage), and the record stays as it was.
void RecalculateE3(E3Record& rec);

}  // namespace vlt::e3
