#pragma once
// The one reading of a date, for every date field and every check of what was typed or pasted in
// one: the same digits give the same date wherever they are typed, and a text pasted into any date
// field is read the same way whatever the field held.
#include <QString>

namespace vlt {

// ---- Typed: the text as a date field shows it ----------------------------------------------
// "dd/mm/yyyy", day and month of one or two digits, a blank or "_" for each empty position.

// The year two digits name in a field that holds the full year: the one of the hundred years that
// run from 80 before currentYear to 19 after it (in 2026: 1946 to 2045), as a clerk means "80" in a
// birth date and "30" in a company's duration.
int yearOfTwoDigits(int twoDigits, int currentYear);

// The years a field that holds the full year takes, typed or pasted with four digits.
constexpr int kFirstFullYear = 1900;
constexpr int kLastFullYear = 2099;

// "dd/mm/yyyy" of the shown text, or empty when the day, the month or the year is missing or the
// date does not exist. Without fullYear (the document mask) the year is its four digits as shown,
// the fixed "20" among them. With fullYear (a field whose four year digits are free), two year
// digits followed by blanks are a year of the hundred years around the current year
// (yearOfTwoDigits), and a year of four digits outside 1900 to 2099 is no date.
// Without currentYear, the clock's year.
QString readTypedDate(const QString& shown, bool fullYear = false);
QString readTypedDate(const QString& shown, bool fullYear, int currentYear);

// The message that refuses the shown text as a date, naming what was typed without the blanks:
// «Η ημερομηνία 31/02/2020 δεν υπάρχει.» for a date typed whole that does not exist, «Η ημερομηνία
// 16/03/0024 είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.» for a year the full-year
// field does not take, «Η ημερομηνία «10/05» δεν είναι πλήρης: …» for one not typed whole. Empty
// when the text is a date, or when it holds no digit typed (a year of "20" alone, without
// fullYear, is the document mask's fixed digits: none typed).
QString typedDateRefusal(const QString& shown, bool fullYear = false);
QString typedDateRefusal(const QString& shown, bool fullYear, int currentYear);

// "dd/mm/yyyy" of a record's date (as shown, "dd/mm/yyyy") that a field holding the full year is
// given to show, read as the field reads what is typed in it; a year of four digits the field
// does not take stands as it is, so that the field shows it and refuses it by name when it is
// left, rather than show it empty. Empty when it is no date.
QString fullYearDateToShow(const QString& shown);

// ---- A record's date as it stands -----------------------------------------------------------
// A record keeps a date in the stored form "yyyy/mm/dd" or in the shown form "dd/mm/yyyy"; of
// digits, either is the other turned round, whether or not the date exists or its year is one a
// field takes ("0024/03/16" is shown "16/03/0024"). Any other text (an older version's «16/3/24»,
// a damaged cell) is of neither form: it is shown and kept as it stands, never turned into another.

// Whether the text is "yyyy/mm/dd" / "dd/mm/yyyy" of digits.
bool isStoredDateForm(const QString& text);
bool isShownDateForm(const QString& text);
// The shown form of a stored date, or the text as it stands when it is of no such form.
QString storedDateShown(const QString& stored);
// The stored form of a shown date, or the text as it stands when it is of no such form.
QString shownDateStored(const QString& shown);
// Whether a record's stored date is one every date field reads as it stands: "yyyy/mm/dd" of a day
// that exists, in a year from 1900 to 2099. A field given any other text (an older version's
// «2024-04-19», a year of 1899, a 31/02) shows it and keeps it while the clerk leaves it alone, and
// nothing typed or pasted in a field gives it.
bool isReadableStoredDate(const QString& stored);
// "yyyy/mm/dd" of a record's date as a date field given it reads it: a date of either form
// («19/04/2024» is 2024/04/19) of a day the fields take (isReadableStoredDate of its stored form).
// Empty for any other text (of no date form, «19/4/2024», a year before 1900, a 31/02, nothing),
// which the field shows as it stands and refuses: a computation cannot reckon with it.
QString readStoredDate(const QString& stored);
// The shown form a save writes beside a stored date (a table's "...ForShow" twin column), for the
// date `date` it writes over the row's `storedDate` and `storedShown`: the row's own shown form,
// unchanged, when the date written is the row's stored one and no field reads it (so the clerk left
// it alone); else the date turned round, as for every date a field reads.
QString shownFormToWrite(const QString& date, const QString& storedDate, const QString& storedShown);
// The message that refuses a record's date of no date form where it cannot be kept as it stands
// (a fiscal year's): «Η ημερομηνία «16/3/21» δεν είναι γραμμένη ως ηη/μμ/εεεε: δώστε ημέρα, μήνα
// και έτος ή σβήστε την.»
QString unformedDateRefusal(const QString& text);

// ---- Pasted: a whole text taken as one date ---------------------------------------------------
// A paste (or a drop) replaces what a date field holds and is read as one date, whatever the
// caret or the selection: day, month and year separated by "/", "-" or "." (the same separator
// twice; one or two digits for day and month, four for the year or two, read as six typed digits
// are), the year first as in «2024-03-16» (yyyy-mm-dd), or the eight (ddmmyyyy) or six (ddmmyy)
// digits a clerk types; blanks around the text and around its parts. Two year digits are a year
// of 20yy where the field's century is the fixed "20" (centuryFixed), and of the hundred years
// around the current year (yearOfTwoDigits) where the field holds the full year.

// The text a paste gives a date field: without the blanks around it, each run of blanks and line
// breaks inside it one blank (a spreadsheet cell ends in a line break).
QString pastedText(const QString& clipboard);

// "dd/mm/yyyy" of the pasted text, or empty when it is no date, the date does not exist, or its
// year is not one the field takes: 2000 to 2099 with centuryFixed (the document mask's fixed "20"),
// 1900 to 2099 where the field holds the full year. Without currentYear, the clock's year.
QString readPastedDate(const QString& pasted, bool centuryFixed);
QString readPastedDate(const QString& pasted, bool centuryFixed, int currentYear);

// The message that refuses the pasted text, naming it as pasted (without the blanks around it):
// «Η ημερομηνία «31-02-2024» δεν υπάρχει.», «Η ημερομηνία «16-03-1999» είναι εκτός των ετών 2000
// έως 2099 που δέχεται το πεδίο.» (centuryFixed; 1900 έως 2099 where the field holds the full
// year), «Το «abc» δεν είναι ημερομηνία: …». Empty when the text is a date the field takes, or
// blanks only (an empty date).
QString pastedDateRefusal(const QString& pasted, bool centuryFixed);
QString pastedDateRefusal(const QString& pasted, bool centuryFixed, int currentYear);

}  // namespace vlt
