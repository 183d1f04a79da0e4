#pragma once
// The two parts of what a periodic return's computation applies for a tax-only line routed to a
// box code:
//   - its boxes: the box of the code and what the rules add beside it (a VAT box, the net added to
//     the other additions or taken off the turnover, the VAT at the line's own rate of the two rate
//     sets);
//   - the books' VAT: the line's VAT added to the books' output or input VAT, from which the return
//     works out its difference from the books (402, and 412 or 422).
// An account whose routed amount reaches no box of the return is taken out of it by its boxes
// alone: its VAT stays in the books, as the books hold it.
#include "vat/ReturnRecords.h"

namespace vlt::vat {

enum RoutedParts : int {
    RoutedBoxes = 1,
    RoutedBooks = 2,
    RoutedWhole = RoutedBoxes | RoutedBooks,
    // A probe of what the return's calculation does with a code's box (LostRoutes::settle): the
    // probe's amount taken away through the code's rule.
    RoutedProbe = 4,
};

// The amount of a probe of whether a return's calculation passes on what stands in a code's box
// (the periodic returns' settle, the annual return's codes left out): one euro taken away moves a
// box the calculation keeps, by a whole number of cents whatever the rounding of the window, and
// leaves a box it sets, or one its rule zeroes below a bound, where it is.
inline constexpr double kReadProbeNet = 1.0;

// A routing code applied as the F2 up to 2015/03 and the F3 apply it: the signed net added to box c
// (357: the VAT to 377 too; 402: the net to the other additions of the books, to402), the VAT to
// the books' output or input VAT by the account's TaxisType. A code outside the record's boxes adds
// nothing; box 999, the switch of the calculation, takes no amount.
inline void applyRoutingCode(ReturnRecord& rec, double& booksOutputVat, double& booksInputVat, double& to402, int c,
                             double net, double vat, int taxisType, int parts) {
    const bool boxes = parts & RoutedBoxes, books = parts & RoutedBooks;
    if (c < 1 || c > kAmountCount) return;
    if (boxes && c != kAmountCount) rec.setAmounts(c, rec.Amounts(c) + net);
    if (c == 357) {
        if (boxes) rec.setAmounts(377, rec.Amounts(377) + vat);
    } else if (c == 402) {
        if (boxes) to402 += net;
    } else if (books && taxisType == 1) {
        booksOutputVat += vat;
    } else if (books && taxisType == 2) {
        booksInputVat += vat;
    }
}

}  // namespace vlt::vat
