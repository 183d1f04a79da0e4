#pragma once
// Small routines that windows and computations of every subsystem share: date forms, amounts and
// cents, widths, code page 737, Greek keyboard helpers, amounts in words, shares, tax numbers,
// files in use. Free functions without state; none touches a table or a widget (the password box
// and the tick-box glyphs are in core/CommonWindows.h).
#include <QByteArray>
#include <QChar>
#include <QSet>
#include <QString>

class QFontMetrics;

namespace vlt {

// "yyyy/mm/dd" <-> "dd/mm/yyyy"; no check of the date.
QString FlipDateOrder(const QString& date);
// Whether the first decimal of x, shown with 2 decimals in the Greek format, is 0.
bool FirstDecimalIsZero(double x);
// Cents with 0.05 of a cent added before rounding (half to even): 2.3449 -> 2.35.
double Round2(double x);
// An amount in the Greek format; thousands separators are dropped one at a time.
// Raises greek::ConversionError for a text that is no number.
double ParseAmount(const QString& text);
QString PadRight(const QString& text, int width);
QString PadLeft(const QString& text, int width);

// Code page 1253 <-> code page 737, one character code (0..255) at a time; a character the other
// code page lacks becomes "?".
uchar CharTo737(uchar c);
uchar CharFrom737(uchar c);
// Text -> code page 737 bytes and back, every character of the code page (Greek letters, box
// drawing, ±, °, ·, ², √, ■, the no-break space, ...). Written, the accented capitals lose their
// accent (Ά gives the byte of Α), ΐ and ΰ become ϊ and ϋ, and a character 737 lacks becomes "?"
// (never 0x1A, the end of a DOS text file). Every byte 0x00..0xFF reads as its own character.
QByteArray StrTo737(const QString& text);
QString StrFrom737(const QByteArray& bytes);

// Keyboard helpers of the Greek searches.
QChar GreekUpperKey(QChar c);
// The one key of every search as a person types: each character through GreekUpperKey after its
// accent or diaeresis is dropped (ά, α and Α give one key, as do Ϊ, ΐ and ι), other letters as
// capitals. Both the typed text and the texts searched go through it, so Latin keys typed for
// Greek letters find them too.
QString GreekSearchKey(const QString& text);
// Whether the text holds the typed text anywhere, or begins with it, compared by their keys;
// an empty typed text is held by every text.
bool GreekSearchContains(const QString& text, const QString& typed);
bool GreekSearchStartsWith(const QString& text, const QString& typed);
QChar LatinUpperKey(QChar c);
QString LatinLookalikesToGreek(const QString& text);

// Greek number words.
QString DigitWord(const QString& d, bool feminine);
QString TensWords(const QString& t, bool feminine);
QString HundredsWords(const QString& h, bool feminine);
// Euros and cents of x rounded to cents ("ΕΝΑ ΕΥΡΩ και ΔΕΚΑ ΛΕΠΤΑ"); empty from 100.000.000 on;
// a negative amount reads as its absolute value.
QString AmountInWords(double x);

// Shares "a/b" or a per-cent figure, with "." decimals; a part that is no number reads as 0, and
// a zero denominator gives 0/1 and empties the text. CheckShare first turns the first "," into
// ".", and rejects (with a message, emptying the text) a share above 1.
void ParseShare(QString& text, double& numerator, double& denominator);
bool CheckShare(QString& text);

// The Greek tax-number (AFM) check digit test; empty is valid.
bool IsValidAFM(const QString& text);
// Whether a file exists and cannot be opened for reading and writing alone.
bool FileInUse(const QString& fileName);

// Average width (of the 52 Latin letters, whole-number division) and height of the font.
void AverageCharSize(const QFontMetrics& metrics, int& width, int& height);

}  // namespace vlt
