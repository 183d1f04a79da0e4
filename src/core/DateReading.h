#pragma once
// The one reading of a date, for every date field and every check of what was typed or pasted in
// one: the same digits give the same date wherever they are typed, and a text pasted into any date
// field is read the same way whatever the field held.
#include <QString>

namespace vlt {

// ---- Typed: the text as a date field shows it ----------------------------------------------
// "dd/mm/yyyy", day and month of one or two digits, a blank or "_" for each empty position.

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

// ---- Pasted: a whole text taken as one date ---------------------------------------------------
// A paste (or a drop) replaces what a date field holds and is read as one date, whatever the
// caret or the selection: day, month and year separated by "/", "-" or "." (the same separator
// twice; one or two digits for day and month, four for the year or two for a year of 20yy, as
// six typed digits give), the year first as in «2024-03-16» (yyyy-mm-dd), or the eight (ddmmyyyy)
// or six (ddmmyy) digits a clerk types; blanks around the text and around its parts.

// The text a paste gives a date field: without the blanks around it, each run of blanks and line
// breaks inside it one blank (a spreadsheet cell ends in a line break).
QString pastedText(const QString& clipboard);

// "dd/mm/yyyy" of the pasted text, or empty when it is no date, the date does not exist, or (with
// centuryFixed: the document mask's fixed "20") its year is not one of 2000 to 2099, which the
// field cannot show.
QString readPastedDate(const QString& pasted, bool centuryFixed);

// The message that refuses the pasted text, naming it as pasted (without the blanks around it):
// «Η ημερομηνία «31-02-2024» δεν υπάρχει.», «Η ημερομηνία «16-03-1999» είναι εκτός των ετών 2000
// έως 2099 που δέχεται το πεδίο.» (centuryFixed), «Το «abc» δεν είναι ημερομηνία: …». Empty when
// the text is a date the field takes, or blanks only (an empty date).
QString pastedDateRefusal(const QString& pasted, bool centuryFixed);

}  // namespace vlt
