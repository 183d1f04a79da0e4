#include "platform/GreekFormat.h"
#include "platform/TypedNumber.h"

#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

namespace vlt::greek {

const QLocale& locale() {
    static const QLocale greek = [] {
        QLocale l(QLocale::Greek, QLocale::Greece);
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        return l;
    }();
    return greek;
}

namespace {

// The decimal digits of an amount as shown: digit[j] stands for 10^(exponent - j); no trailing
// zeros; no digits at all for 0.
struct ShownDigits {
    char digit[17];
    int count = 0;
    int exponent = 0;
    bool negative = false;

    // Drops the digits from index n on, adding one to the last kept digit when roundUp.
    void cut(int n, bool roundUp) {
        count = n;
        if (roundUp) {
            int i = n - 1;
            while (i >= 0 && digit[i] == 9) digit[i--] = 0;
            if (i < 0) {  // 9.99 -> 10.0
                digit[0] = 1;
                count = 1;
                ++exponent;
            } else {
                ++digit[i];
            }
        }
        while (count > 0 && digit[count - 1] == 0) --count;
    }
};

// x (finite) first to 15 significant digits, then to `decimals` decimals, each half away from
// zero. The digits are taken from the shortest decimal text that reads back as x, so that an
// amount typed or stored as 7.175 (binary 7.17499999...) is the decimal 7.175 and shows "7,18".
ShownDigits shownDigits(double x, int decimals) {
    ShownDigits s;
    if (x == 0) return s;
    s.negative = x < 0;
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const char* p = buf;
    for (; p < written.ptr && *p != 'e'; ++p)
        if (*p != '.' && s.count < int(sizeof s.digit)) s.digit[s.count++] = char(*p - '0');
    if (p < written.ptr && p[1] == '+') ++p;  // from_chars reads no "+"
    std::from_chars(p + 1, written.ptr, s.exponent);
    if (s.count > 15) s.cut(15, s.digit[15] >= 5);
    const int last = s.exponent + decimals;  // index of the digit of 10^-decimals
    if (last + 1 < s.count) {
        if (last < -1) {
            s.count = 0;
        } else if (last == -1) {  // every digit lies below the last decimal shown
            const bool up = s.digit[0] >= 5;
            s.count = 0;
            if (up) {
                s.digit[0] = 1;
                s.count = 1;
                s.exponent = -decimals;
            }
        } else {
            s.cut(last + 1, s.digit[last + 1] >= 5);
        }
    }
    if (s.count == 0) s.negative = false;  // -0.001 shows "0,00"
    return s;
}

// 10^decimals for the decimals that have a quick way (quickShownUnits).
constexpr double kScale[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// |x| shown to `decimals` decimals as a whole number of 10^-decimals, where it can be had without
// the digit string: away from a tie of the first digit not shown the nearest multiple is the
// shown amount, unless the 15 significant digits could move x across the tie: that move, with the
// errors of the scaling, stays below 1e-14 of the scaled value. Nothing otherwise.
std::optional<double> quickShownUnits(double x, int decimals) {
    if (decimals > 8) return std::nullopt;
    const double h = std::fabs(x) * kScale[decimals];
    const double fraction = h - std::floor(h);
    if (h < 1e15 && std::fabs(fraction - 0.5) > h * 1e-14) return std::round(h);
    return std::nullopt;
}

// The digit of 10^power.
int digitAt(const ShownDigits& s, int power) {
    const int j = s.exponent - power;
    return j >= 0 && j < s.count ? s.digit[j] : 0;
}

}  // namespace

double roundShown(double x, int decimals) {
    if (!std::isfinite(x)) return x;
    if (decimals < 0) decimals = 0;
    if (const auto c = quickShownUnits(x, decimals)) {
        if (*c == 0) return 0.0;
        return (x < 0 ? -*c : *c) / kScale[decimals];
    }
    const ShownDigits s = shownDigits(x, decimals);
    if (s.count == 0) return 0.0;
    // The digits as "-ddddde-n", read with exact rounding.
    char buf[40];
    char* p = buf;
    if (s.negative) *p++ = '-';
    for (int i = 0; i < s.count; ++i) *p++ = char('0' + s.digit[i]);
    *p++ = 'e';
    p = std::to_chars(p, buf + sizeof buf, s.exponent - s.count + 1).ptr;
    double v = 0;
    std::from_chars(buf, p, v);
    return v;
}

QString formatFixed(double x, int decimals, bool grouping) {
    if (decimals < 0) decimals = 0;
    if (!std::isfinite(x)) return QString::number(x, 'f', decimals);
    if (const auto c = quickShownUnits(x, decimals)) {
        // Written from that whole number, without the digit string.
        quint64 n = quint64(*c);
        const bool negative = x < 0 && n != 0;  // -0.001 shows "0,00"
        char16_t buf[48];
        char16_t* const end = buf + std::size(buf);
        char16_t* p = end;
        for (int m = 0; m < decimals; ++m, n /= 10) *--p = char16_t(u'0' + n % 10);
        if (decimals > 0) *--p = DecimalSeparator.unicode();
        int whole = 0;
        do {
            if (grouping && whole > 0 && whole % 3 == 0) *--p = ThousandsSeparator.unicode();
            *--p = char16_t(u'0' + n % 10);
            n /= 10;
            ++whole;
        } while (n > 0);
        if (negative) *--p = u'-';
        return QString(reinterpret_cast<const QChar*>(p), qsizetype(end - p));
    }
    const ShownDigits s = shownDigits(x, decimals);
    // The result is built in one buffer: lists and reports call this for every amount cell.
    const int top = std::max(s.count > 0 ? s.exponent : 0, 0);  // power of the first whole digit
    QString out;
    out.reserve(2 + top + top / 3 + decimals);
    if (s.negative) out += u'-';
    for (int power = top; power >= 0; --power) {
        out += QChar(u'0' + digitAt(s, power));
        if (grouping && power > 0 && power % 3 == 0) out += ThousandsSeparator;
    }
    if (decimals > 0) {
        out += DecimalSeparator;
        for (int m = 1; m <= decimals; ++m) out += QChar(u'0' + digitAt(s, -m));
    }
    return out;
}

QString formatInt(qint64 n) { return QString::number(n); }

namespace {

// Validated and copied to an ASCII buffer (on the stack for every usual length), then read by
// std::from_chars (exact rounding, no locale). With skipGrouping every "." is passed over.
std::optional<double> parse(QStringView text, bool skipGrouping) {
    QVarLengthArray<char, 64> buf(text.size());
    qsizetype len = 0;
    bool started = false;  // a character other than a skipped "." was seen
    int digits = 0, commas = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (skipGrouping && c == ThousandsSeparator) continue;
        if (!started && (c == u'-' || c == u'+')) {
            if (c == u'-') buf[len++] = '-';
        } else if (c >= u'0' && c <= u'9') {
            ++digits;
            buf[len++] = char(c);
        } else if (c == DecimalSeparator && ++commas == 1) {
            buf[len++] = '.';
        } else {
            return std::nullopt;
        }
        started = true;
    }
    if (digits == 0) return std::nullopt;
    double v = 0;
    const auto [end, ec] = std::from_chars(buf.data(), buf.data() + len, v);
    if (ec != std::errc() || end != buf.data() + len) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> toDouble(QStringView text) { return parse(text, false); }

std::optional<double> toAmount(QStringView text) { return parse(text, true); }

namespace {

// Whether the digits before the "," group their thousands as the Greek form does: without "." at
// all, or a first group of one to three characters and every "." followed by exactly three.
// (That they are digits is checked by the reading itself.)
bool groupedInThousands(QStringView whole) {
    if (!whole.isEmpty() && (whole.front() == u'-' || whole.front() == u'+')) whole = whole.mid(1);
    if (!whole.contains(ThousandsSeparator)) return true;
    qsizetype groupStart = 0;
    bool first = true;
    for (qsizetype i = 0; i <= whole.size(); ++i) {
        if (i < whole.size() && whole[i] != ThousandsSeparator) continue;
        const qsizetype length = i - groupStart;
        if (first ? (length < 1 || length > 3) : length != 3) return false;
        first = false;
        groupStart = i + 1;
    }
    return true;
}

}  // namespace

std::optional<double> readTyped(QStringView text) {
    text = text.trimmed();
    const qsizetype comma = text.indexOf(DecimalSeparator);
    const qsizetype dot = text.indexOf(ThousandsSeparator);
    if (comma < 0 && dot >= 0 && text.lastIndexOf(ThousandsSeparator) == dot && text.size() - dot - 1 >= 1 &&
        text.size() - dot - 1 <= 2) {
        // "1234.56": the one "." before one or two final digits is the decimal point.
        QString decimal = text.toString();
        decimal[dot] = DecimalSeparator;
        return parse(decimal, false);
    }
    if (comma >= 0 && text.indexOf(ThousandsSeparator, comma) >= 0) return std::nullopt;
    if (!groupedInThousands(comma < 0 ? text : text.left(comma))) return std::nullopt;
    return parse(text, true);
}

bool isBlankNumber(QStringView text) { return text.trimmed().isEmpty(); }

std::optional<qint64> toInt(const QString& text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    if (i == text.size()) return std::nullopt;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < u'0' || text[j] > u'9') return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

ConversionError::ConversionError(const QString& text)
    : std::runtime_error("conversion error"),
      m_text(text),
      m_message(QStringLiteral("Το «%1» δεν είναι έγκυρος αριθμός.").arg(text)) {}

double toDoubleOrThrow(QStringView text) {
    if (auto v = toDouble(text)) return *v;
    throw ConversionError(text.toString());
}

qint64 toIntOrThrow(const QString& text) {
    if (auto v = toInt(text)) return *v;
    throw ConversionError(text);
}

}  // namespace vlt::greek
