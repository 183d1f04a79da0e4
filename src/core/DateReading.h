#pragma once
// The one reading of a date as a date field shows it ("dd/mm/yyyy", day and month of one or two
// digits, a blank or "_" for each empty position), for every date field and every check of what
// was typed in one: the same digits give the same date wherever they are typed.
#include <QString>

namespace vlt {

// "dd/mm/yyyy" of the shown text, or empty when the day, the month or the year is missing or the
// date does not exist. The year is its four digits as typed; with twoDigitYear (a field whose
// four year digits are free), two year digits followed by blanks are a year of 20yy, the century
// the document mask's fixed "20" gives.
QString readTypedDate(const QString& shown, bool twoDigitYear = false);

// The message that refuses the shown text as a date, naming what was typed without the blanks:
// «Η ημερομηνία 31/02/2020 δεν υπάρχει.» for a date typed whole that does not exist, «Η ημερομηνία
// «10/05» δεν είναι πλήρης: …» for one not typed whole. Empty when the text is a date, or when it
// holds no digit typed (a year of "20" alone, without twoDigitYear, is the document mask's fixed
// digits: none typed).
QString typedDateRefusal(const QString& shown, bool twoDigitYear = false);

}  // namespace vlt
