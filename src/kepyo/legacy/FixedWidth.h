#pragma once
// The fixed-width records of the older electronic files (the customer/supplier list files and
// the heating-oil file): 150 characters and CR LF per record; text fields cut and padded on the
// right with blanks; amounts as zero-padded integer digits and two hundredths with no separator.
// A record is built as text and written twice: in Windows Greek (code page 1253) and in DOS
// Greek (code page 737, through StrTo737).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vlt::kepyo::fixed {

constexpr int kRecordWidth = 150;

// The first `width` characters of text, padded on the right with blanks to `width`.
QString text(const QString& value, int width);
// A whole number zero-padded on the left to `width` (a longer one is written in full).
QString number(qint64 value, int width);

// An amount's plain decimal text: at most 15 significant digits, "." before the decimals,
// trailing zeros dropped, no grouping and never an exponent ("1234.5", "7", "0.3").
QString plainDecimal(double value);

// An amount split as the files hold it: the integer part and the first two decimals ("5" gets
// a "0" behind it, none gives "00"). Negative amounts have no form here.
struct Amount {
    QString integer;    // the digits before the decimal point, no padding
    QString hundredths; // two digits
};
std::optional<Amount> amount(double value);
// integerWidth zero-padded digits followed by the two hundredths; empty when the value is
// negative or its integer part does not fit the width.
QString amountField(double value, int integerWidth);

// A record: the fields placed at their 1-based positions, then padded to 150.
class Record {
public:
    Record() = default;
    // Puts text at a 1-based position; the record grows to hold it.
    Record& put(int position, const QString& value);
    // A text field: cut and padded to width.
    Record& put(int position, int width, const QString& value) { return put(position, text(value, width)); }
    // The record padded to 150 characters (a longer one stays as it is).
    QString line() const;

private:
    QString m_text;
};

// Records in Windows Greek and in DOS Greek, each ended by CR LF.
QByteArray windowsGreek(const QStringList& lines);
QByteArray dosGreek(const QStringList& lines);
// Windows Greek text of a file's bytes.
QString fromWindowsGreek(const QByteArray& bytes);

// The lines of a file's text, without their CR LF; a last empty line after the final CR LF is
// not a line.
QStringList splitLines(const QString& text);

// Reading a record: the field at 1-based position and width (what of it the line holds).
QString field(const QString& line, int position, int width);
// A whole number field, blanks around the digits allowed; empty when it is no number.
std::optional<qint64> readNumber(const QString& digits);
// An amount from its integer part and its hundredths, blanks around the digits allowed (blanks
// alone read as zero); empty when it is no number.
std::optional<double> readAmount(const QString& integer, const QString& hundredths);

// Two records of a file with the same serial number: which file, which line, which serial, and the
// line that had it first; the reading stops there.
QString duplicateSerialMessage(const QString& fileName, qint64 serial, int line, int firstLine);

}  // namespace vlt::kepyo::fixed
