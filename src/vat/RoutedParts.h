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
namespace vlt::vat {

enum RoutedParts : int { RoutedBoxes = 1, RoutedBooks = 2, RoutedWhole = RoutedBoxes | RoutedBooks };

}  // namespace vlt::vat
