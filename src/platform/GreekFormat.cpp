#include "platform/GreekFormat.h"

#include <QVarLengthArray>
#include <charconv>

namespace vlt::greek {

const QLocale& locale() {
    static const QLocale greek = [] {
        QLocale l(QLocale::Greek, QLocale::Greece);
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        return l;
    }();
    return greek;
}

QString formatFixed(double x, int decimals, bool grouping) {
    if (decimals < 0) decimals = 0;
    const QString s = QString::number(x, 'f', decimals);  // C format: "-1234.57"
    // The result is built in one buffer: lists and reports call this for every amount cell.
    qsizetype from = 0;
    bool negative = false;
    if (s.startsWith(u'-')) {
        from = 1;
        // "-0.00" is shown as "0,00"
        for (qsizetype i = 1; i < s.size(); ++i)
            if (s[i] != u'0' && s[i] != u'.') {
                negative = true;
                break;
            }
    }
    const qsizetype dot = s.indexOf(u'.', from);
    const qsizetype wholeEnd = dot < 0 ? s.size() : dot;
    QString out;
    out.reserve(s.size() + (wholeEnd - from) / 3 + 1);
    if (negative) out += u'-';
    for (qsizetype i = from; i < wholeEnd; ++i) {
        if (grouping && i > from && (wholeEnd - i) % 3 == 0) out += ThousandsSeparator;
        out += s[i];
    }
    if (dot >= 0 && dot + 1 < s.size()) {
        out += DecimalSeparator;
        out += QStringView(s).mid(dot + 1);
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
