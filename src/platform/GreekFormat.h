#pragma once
// Numbers and amounts in the Greek format ("," decimals, "." thousands), whatever the machine's
// locale. Every window, routine and report formats and reads numbers through these.
#include <QLocale>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vlt::greek {

inline constexpr QChar DecimalSeparator = u',';
inline constexpr QChar ThousandsSeparator = u'.';

// The Greek locale with thousands grouping on.
const QLocale& locale();

// An amount as it is shown with `decimals` decimals, and so as it reads back from what is shown:
// x first rounded to 15 significant digits, then to the decimals, half away from zero on that
// decimal value. 7.175 (binary 7.17499999...) gives 7.18, -7.175 gives -7.18, 2.675 gives 2.68;
// 12345678901234.56 keeps 15 digits, 12345678901234.6. A result of 0 is +0.
double roundShown(double x, int decimals = 2);

// x with exactly `decimals` decimals, grouped in thousands ("1.234,57") or not ("1234,57"): the
// digits of roundShown(x, decimals), without a sign when they are all 0 ("-0,001" shows "0,00").
QString formatFixed(double x, int decimals = 2, bool grouping = true);
// A whole number in decimal, without grouping.
QString formatInt(qint64 n);

// Strict reading of a number typed in the Greek format: an optional sign, digits, at most one
// "," and digits; no thousands separators, no blanks. Empty when the text is no number.
std::optional<double> toDouble(QStringView text);
// An amount as shown: toDouble with every thousands separator passed over ("1.234,50").
std::optional<double> toAmount(QStringView text);
// Strict reading of a whole number: an optional sign and digits.
std::optional<qint64> toInt(const QString& text);

// Raised where a routine must read a number and the text is none; its message is Greek and
// names the text, and the caller ends its operation with it.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text);
    QString message() const { return m_message; }
    QString text() const { return m_text; }

private:
    QString m_text;
    QString m_message;
};

// toDouble / toInt that raise ConversionError instead of returning empty.
double toDoubleOrThrow(QStringView text);
qint64 toIntOrThrow(const QString& text);

}  // namespace vlt::greek
