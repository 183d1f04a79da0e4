/*
 * Builds and reads fixed-width text records. Text, number and amount fields are formatted to a
 * width, placed into a Record at 1-based positions and padded to the record width. Whole lists of
 * lines are then encoded to Windows Greek or DOS Greek bytes, each line ended by CR LF. Reading
 * goes the other way: bytes decode from Windows Greek, the text splits into lines, and fields are
 * cut by position and parsed as numbers or amounts that accept only digits.
 */
#include "kepyo/legacy/FixedWidth.h"

#include <QDir>
#include <QStringDecoder>
#include <cmath>
#include <vector>

#include "core/Common.h"

namespace vlt::kepyo::fixed {

QString text(const QString& value, int width) {
    // A zero or negative width yields an empty field.
    if (width <= 0) return {};
    QString s = value.left(width);
    if (s.size() < width) s.append(QString(width - s.size(), QLatin1Char(' ')));
    return s;
}

QString number(qint64 value, int width) {
    QString s = QString::number(value < 0 ? -value : value);
    if (s.size() < width) s.prepend(QString(width - s.size(), QLatin1Char('0')));
    // For example, -42 at width 5 gives "-00042": the sign goes in front of the padding, so a
    // negative field is one character wider than width.
    if (value < 0) s.prepend(QLatin1Char('-'));
    return s;
}

QString plainDecimal(double value) {
    if (!std::isfinite(value)) return QStringLiteral("0");
    const double a = std::fabs(value);
    // Digits before the point; the rest of the 15 significant digits go after it.
    const int intDigits = a >= 1 ? int(std::floor(std::log10(a))) + 1 : 1;
    const int decimals = std::clamp(15 - intDigits, 0, 15);
    QString s = QString::number(value, 'f', decimals);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // A small negative value that rounds to zero prints as "-0"; this turns it into "0".
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

std::optional<Amount> amount(double value) {
    const QString s = plainDecimal(value);
    // A negative amount has no form in the files, so the caller gets nullopt.
    if (s.startsWith(QLatin1Char('-'))) return std::nullopt;
    const qsizetype dot = s.indexOf(QLatin1Char('.'));
    Amount a;
    a.integer = dot < 0 ? s : s.left(dot);
    // The decimals are cut, not rounded: 12.345 keeps "34", 0.5 gives "50", and 7 gives "00".
    a.hundredths = dot < 0 ? QString() : s.mid(dot + 1, 2);
    while (a.hundredths.size() < 2) a.hundredths.append(QLatin1Char('0'));
    return a;
}

QString amountField(double value, int integerWidth) {
    const std::optional<Amount> a = amount(value);
    // For example, 1234.5 at width 6 gives "00123450", while an integer part of 7 digits at width
    // 6 gives an empty field.
    if (!a || a->integer.size() > integerWidth) return {};
    return QString(integerWidth - a->integer.size(), QLatin1Char('0')) + a->integer + a->hundredths;
}

Record& Record::put(int position, const QString& value) {
    const int at = position - 1;
    // put(3, "AB") on an empty record first pads it to 4 blanks and then overwrites positions 3
    // and 4. A later put can overwrite an earlier one.
    if (m_text.size() < at + value.size()) m_text.append(QString(at + value.size() - m_text.size(), QLatin1Char(' ')));
    m_text.replace(at, value.size(), value);
    return *this;
}

QString Record::line() const { return text(m_text, std::max<int>(kRecordWidth, int(m_text.size()))); }

namespace {
QByteArray fixedEncode1253(const QString& s) {
    QStringEncoder encode("windows-1253", QStringEncoder::Flag::Default);
    QByteArray b = encode(s);
    return b;
}

bool hasSurrogates(QStringView s) {
    for (const QChar c : s)
        if (c.isSurrogate()) return true;
    return false;
}

// Lines encoded a character at a time through a table filled as characters are met: each entry
// is the single byte the whole-line encoding gives that character (both code pages map every
// character by itself). A line with a surrogate, or with a character that does not encode to a
// single byte, is encoded whole as before.
class ByteTable {
public:
    template <typename EncodeOne, typename EncodeLine>
    QByteArray encode(const QStringList& lines, EncodeOne one, EncodeLine whole) {
        QByteArray out;
        out.reserve(lines.size() * (kRecordWidth + 2));
        for (const QString& l : lines) {
            // Surrogate pairs cannot be looked up one QChar at a time, so lines that contain them
            // go to the whole-line encoder.
            if (!hasSurrogates(l) && append(out, l, one)) {
                out += "\r\n";
                continue;
            }
            out += whole(l);
            out += "\r\n";
        }
        return out;
    }

private:
    template <typename EncodeOne>
    bool append(QByteArray& out, const QString& line, EncodeOne one) {
        const qsizetype at = out.size();
        out.resize(at + line.size());
        char* to = out.data() + at;
        for (const QChar c : line) {
            // The table is indexed by the 16-bit code unit, so it has 65536 entries.
            quint16& entry = m_entries[c.unicode()];
            if (entry == kUnknown) {
                const QByteArray b = one(c);
                // The markers 0x100 (not yet seen) and 0x200 (not a single byte) lie above 0xFF,
                // so they never clash with a real byte value.
                entry = b.size() == 1 ? quint16(uchar(b[0])) : kIrregular;
            }
            if (entry == kIrregular) {
                // The partial bytes are dropped, so the whole-line encoding starts at the same
                // position.
                out.resize(at);
                return false;
            }
            *to++ = char(entry);
        }
        return true;
    }
    static constexpr quint16 kUnknown = 0x100, kIrregular = 0x200;
    std::vector<quint16> m_entries = std::vector<quint16>(0x10000, kUnknown);
};
}  // namespace

QByteArray windowsGreek(const QStringList& lines) {
    // Each call gets a fresh table, so the cache lasts only for this list of lines.
    ByteTable table;
    return table.encode(
        lines, [](QChar c) { return fixedEncode1253(QString(c)); }, fixedEncode1253);
}

QByteArray dosGreek(const QStringList& lines) {
    ByteTable table;
    return table.encode(
        lines, [](QChar c) { return StrTo737(QString(c)); }, StrTo737);
}

QString fromWindowsGreek(const QByteArray& bytes) {
    QStringDecoder decode("windows-1253");
    return decode(bytes);
}

QStringList splitLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    // For example, "a\r\nb\r\n" splits into "a\r", "b\r" and ""; the trailing empty piece is
    // removed and the CRs are chopped, giving "a" and "b".
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    return lines;
}

// A line shorter than the field yields a shorter or empty string.
QString field(const QString& line, int position, int width) { return line.mid(position - 1, width); }

std::optional<qint64> readNumber(const QString& digits) {
    const QString t = digits.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // The digit check rejects signs and inner blanks before toLongLong, and ok still fails on more
    // digits than qint64 can hold.
    for (QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

std::optional<double> readAmount(const QString& integer, const QString& hundredths) {
    const QString i = integer.trimmed(), h = hundredths.trimmed();
    // Both parts blank read as 0.0, and a single blank part reads as "0". For example, "0012" and
    // "50" join to "0012.50", which is 12.5.
    if (i.isEmpty() && h.isEmpty()) return 0.0;
    for (const QString& part : {i, h})
        for (QChar c : part)
            if (c < u'0' || c > u'9') return std::nullopt;
    const QString joined = (i.isEmpty() ? QStringLiteral("0") : i) + QLatin1Char('.') + (h.isEmpty() ? QStringLiteral("0") : h);
    bool ok = false;
    const double v = joined.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

QString duplicateSerialMessage(const QString& fileName, qint64 serial, int line, int firstLine) {
    return QStringLiteral("Στο αρχείο «%1» η γραμμή %2 έχει τον αύξοντα αριθμό %3, που έχει ήδη η γραμμή %4. "
                          "Η ανάγνωση σταμάτησε.")
        .arg(QDir::toNativeSeparators(fileName))
        .arg(line)
        .arg(serial)
        .arg(firstLine);
}

}  // namespace vlt::kepyo::fixed
