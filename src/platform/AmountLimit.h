#pragma once
// The one limit of an amount: what the document store accepts, what an amount field takes and
// what every amount field, total and box of a window or form is made wide enough to show whole.
// An amount is kept in whole cents; its size, as shown (greek::roundShown), stays below
// kAmountLimit: the largest is 99.999.999.999,99 (kLargestAmount), "-99.999.999.999,99" the widest
// text. Sums over many documents (books, returns, lists) may go beyond it; one document, its lines
// and its totals never do: a field that shows such a sum is made wide enough for kLargestPeriodSum,
// a hundred times the limit (a year of the largest documents), "-9.999.999.999.999,99" its text.
#include <QString>

namespace vlt {

inline constexpr double kAmountLimit = 1e11;
inline constexpr double kLargestAmount = 99999999999.99;
inline constexpr double kLargestPeriodSum = 9999999999999.99;

// Whether x is an amount within the limit: finite, and below kAmountLimit in size as shown.
bool withinAmountLimit(double x);
// The widest amount text a field or a box must show whole: "-99.999.999.999,99".
QString widestAmountText();
// The widest sum over a period or a year a total of many documents is shown whole at:
// "-9.999.999.999.999,99".
QString widestPeriodSumText();
// An amount in a form a person can read: shown as the fields show it ("1.234,56") up to 15
// digits, in a short power-of-ten form beyond ("1,23457 × 10^19", "1 × 10^300"), "άπειρο" /
// "-άπειρο" for an infinite value and "μη ορισμένη τιμή" for a value that is no number.
QString readableAmount(double x);
// The refusal of an amount beyond the limit, after what names it ("το ποσό «Αξία» της γραμμής 1 "):
// "(<readableAmount>) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)."
QString beyondAmountLimit(double x);

}  // namespace vlt
