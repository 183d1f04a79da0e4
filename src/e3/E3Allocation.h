#pragma once
// The split of page 4's expense totals (column 5) over the four activity columns in proportion
// to each column's turnover.
#include <array>

#include "e3/E3Record.h"

namespace vlt::e3 {

// The turnover the window shows: codes 100, 200, 300, 400 and the total 500.
struct Turnover {
    double t100 = 0, t200 = 0, t300 = 0, t400 = 0, t500 = 0;
};

// TfiE3.btEpimerismosClick without its window: spreads lines 1 to 3 of the 581 table, lines 1
// to 16 of the 585 table and the codes 586 and 587 over their columns 1 to 4, with shares 100, 200
// and 300 of 500 and the last column with turnover taking the remainder; the columns after that
// one become 0. Then sets the totals (element 0 and the code) of 181 to 481 and 185 to 485. With
// no column of turnover nothing changes. A share beyond the 6-byte real's range stops the split
// with a message naming its code (e3AmountOverflowMessage), and the record stays as it was. The
// caller shows the record and recalculates it.
void AllocateExpenses(E3Record& rec, const Turnover& turnover);

}  // namespace vlt::e3
