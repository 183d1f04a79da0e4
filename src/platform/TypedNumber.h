#pragma once
// The one reading of what a clerk types or pastes into a number field: every number edit of the
// program (amounts, rates, whole numbers, the boxes of the returns and of the E3, the document
// lines) reads its text through it, so the same text is the same number, or no number, everywhere.
// Defined beside the other readers of the Greek format (GreekFormat.cpp).
#include <QStringView>
#include <optional>

namespace vlt::greek {

// The number of a typed or pasted text, in the Greek form:
//  - blanks around it are passed over (a spreadsheet cell pasted ends in a line break);
//  - an optional sign ("-" or "+") first, then digits, at most one decimal "," and its decimals;
//  - the digits before the "," may be grouped in thousands by ".": the first group of one to
//    three digits, every "." followed by exactly three ("1.234.567,89"); no "." after the ",";
//  - a text without "," whose only "." stands before its last one or two digits ("1234.56",
//    "12.5", an amount as a bank statement or a web page gives it) reads that "." as the decimal
//    separator, as the key "." types it: it can be no thousands separator.
// Anything else ("1,234.56", "1.2.3", "12,3,4", "12a,5", "5-", a lone "," or "-") is no number:
// empty. A text of blanks only is no number either: for a field it is an empty field
// (isBlankNumber).
std::optional<double> readTyped(QStringView text);

// Whether the text is empty or blanks only (a pasted empty cell): the field is empty.
bool isBlankNumber(QStringView text);

}  // namespace vlt::greek
