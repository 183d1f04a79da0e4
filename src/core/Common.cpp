#include "core/Common.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/GreekFormat.h"

namespace vlt {

namespace {

QString mid(const QString& s, int from1, int count) {  // 1-based, nothing beyond the end
    if (from1 - 1 >= s.size()) return {};
    return s.mid(from1 - 1, count);
}

const QString kLatinSmallKeys = QStringLiteral("abgdezhuiklmnjoprstyfxcvw");
const QString kLatinCapitalKeys = QStringLiteral("ABGDEZHUIKLMNJOPRSTYFXCVWAEHIOYV");
const QString kGreekSmall = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψωςάέήίόύώ");
const QString kGreekCapital = QStringLiteral("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΣΑΕΗΙΟΥΩ");
const QString kLatinLookalikes = QStringLiteral("ABEZHIKMNOPTYXAEHIOY");
const QString kLookalikeGreek = QStringLiteral("ΑΒΕΖΗΙΚΜΝΟΡΤΥΧΑΕΗΙΟΥ");

}  // namespace

QString FlipDateOrder(const QString& date) {
    if (date.isEmpty()) return {};
    if (date.size() >= 5 && date[4] == u'/')
        return mid(date, 9, 2) + u'/' + mid(date, 6, 2) + u'/' + mid(date, 1, 4);
    return mid(date, 7, 4) + u'/' + mid(date, 4, 2) + u'/' + mid(date, 1, 2);
}

bool FirstDecimalIsZero(double x) {
    const QString s = greek::formatFixed(x, 2, true);
    const qsizetype comma = s.indexOf(u',');
    if (comma < 0) return !s.isEmpty() && s[0] == u'0';
    return comma + 1 < s.size() && s[comma + 1] == u'0';
}

double Round2(double x) {
    return std::nearbyint(x * 100.0 + 0.05) / 100.0;  // default rounding mode: half to even
}

double ParseAmount(const QString& text) {
    // Every place is tested once and the walk moves on after a deletion too, so of two adjacent
    // separators the second one stays (and the text then is no number).
    QString s = text;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (s[i] == greek::ThousandsSeparator) s.remove(i, 1);
    return greek::toDoubleOrThrow(s);
}

QString PadRight(const QString& text, int width) {
    return text.size() < width ? text + QString(width - text.size(), u' ') : text;
}

QString PadLeft(const QString& text, int width) {
    return text.size() < width ? QString(width - text.size(), u' ') + text : text;
}

namespace {

// Code page 737 (IBM, DOS Greek) above ASCII, bytes 0x80..0xFF: the Greek capitals and small
// letters, the box-drawing half of the DOS code pages, the accented letters and the symbols.
constexpr char16_t kCp737High[128] = {
    0x0391, 0x0392, 0x0393, 0x0394, 0x0395, 0x0396, 0x0397, 0x0398,  // 0x80 Α..Θ
    0x0399, 0x039A, 0x039B, 0x039C, 0x039D, 0x039E, 0x039F, 0x03A0,  // 0x88 Ι..Π
    0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03A6, 0x03A7, 0x03A8, 0x03A9,  // 0x90 Ρ..Ω
    0x03B1, 0x03B2, 0x03B3, 0x03B4, 0x03B5, 0x03B6, 0x03B7, 0x03B8,  // 0x98 α..θ
    0x03B9, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BE, 0x03BF, 0x03C0,  // 0xA0 ι..π
    0x03C1, 0x03C3, 0x03C2, 0x03C4, 0x03C5, 0x03C6, 0x03C7, 0x03C8,  // 0xA8 ρ σ ς τ..ψ
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 0xB0 ░ ▒ ▓ │ ┤ ╡ ╢ ╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 0xB8 ╕ ╣ ║ ╗ ╝ ╜ ╛ ┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 0xC0 └ ┴ ┬ ├ ─ ┼ ╞ ╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 0xC8 ╚ ╔ ╩ ╦ ╠ ═ ╬ ╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 0xD0 ╨ ╤ ╥ ╙ ╘ ╒ ╓ ╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 0xD8 ╪ ┘ ┌ █ ▄ ▌ ▐ ▀
    0x03C9, 0x03AC, 0x03AD, 0x03AE, 0x03CA, 0x03AF, 0x03CC, 0x03CD,  // 0xE0 ω ά έ ή ϊ ί ό ύ
    0x03CB, 0x03CE, 0x0386, 0x0388, 0x0389, 0x038A, 0x038C, 0x038E,  // 0xE8 ϋ ώ Ά Έ Ή Ί Ό Ύ
    0x038F, 0x00B1, 0x2265, 0x2264, 0x03AA, 0x03AB, 0x00F7, 0x2248,  // 0xF0 Ώ ± ≥ ≤ Ϊ Ϋ ÷ ≈
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 0xF8 ° ∙ · √ ⁿ ² ■ no-break space
};

// What a character 737 lacks is written as: "?" (never 0x1A, the end of a DOS text file).
constexpr uchar kNo737 = '?';

// Text -> 737 by character: every character of the code page to its byte, except that the
// accented capitals Ά, Έ, Ή, Ί, Ό, Ύ, Ώ are written unaccented (Α, Ε, Η, Ι, Ο, Υ, Ω) and ΐ, ΰ,
// which 737 lacks, as ϊ, ϋ. Characters below 0x80 are not in the table.
const QHash<char32_t, uchar>& to737Table() {
    static const QHash<char32_t, uchar> table = [] {
        QHash<char32_t, uchar> t;
        for (int b = 0x80; b <= 0xFF; ++b) t.insert(kCp737High[b - 0x80], uchar(b));
        const std::pair<char32_t, uchar> unaccented[] = {{0x0386, 0x80}, {0x0388, 0x84}, {0x0389, 0x86},
                                                         {0x038A, 0x88}, {0x038C, 0x8E}, {0x038E, 0x93},
                                                         {0x038F, 0x97}, {0x0390, 0xE4}, {0x03B0, 0xE8}};
        for (const auto& [ch, b] : unaccented) t.insert(ch, b);
        return t;
    }();
    return table;
}

uchar charTo737(char32_t ch) { return ch < 0x80 ? uchar(ch) : to737Table().value(ch, kNo737); }

// Code page 1253, both ways, made once from the decoder.
struct Cp1253Table {
    std::array<char32_t, 256> chars{};
    QHash<char32_t, uchar> bytes;
    Cp1253Table() {
        for (int b = 255; b >= 0; --b) {
            QStringDecoder decode("windows-1253");
            const QList<uint> ucs4 = QString(decode(QByteArray(1, char(b)))).toUcs4();
            if (ucs4.size() == 1 && ucs4[0] != QChar::ReplacementCharacter) {
                chars[size_t(b)] = ucs4[0];
                bytes.insert(ucs4[0], uchar(b));
            }
        }
    }
};

const Cp1253Table& cp1253() {
    static const Cp1253Table table;
    return table;
}

}  // namespace

// Code page 1253 -> 737: the same character (a letter or a symbol such as °, ±, ², · or the
// no-break space) at its DOS place, by the rules of StrTo737; a character 737 lacks (€, §, ©, ...)
// and a byte 1253 leaves empty become "?".
uchar CharTo737(uchar c) {
    if (c < 0x80) return c;
    const char32_t ch = cp1253().chars[c];
    return ch ? charTo737(ch) : kNo737;
}

// Code page 737 -> 1253: the same character at its Windows place; a character 1253 lacks (the
// box drawing, ≥, ≤, ÷, ≈, √, ■ and the like) becomes "?".
uchar CharFrom737(uchar c) {
    if (c < 0x80) return c;
    return cp1253().bytes.value(kCp737High[c - 0x80], kNo737);
}

QByteArray StrTo737(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t ch : text.toUcs4()) bytes += char(charTo737(ch));
    return bytes;
}

QString StrFrom737(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) *out++ = QChar(uchar(b) < 0x80 ? char16_t(uchar(b)) : kCp737High[uchar(b) - 0x80]);
    return text;
}

QChar LatinUpperKey(QChar c) {
    const qsizetype i = kLatinSmallKeys.indexOf(c);
    return i >= 0 ? kLatinCapitalKeys[i] : c;
}

QString LatinLookalikesToGreek(const QString& text) {
    QString out = text;
    for (QChar& ch : out) {
        const qsizetype i = kLatinLookalikes.indexOf(ch);
        if (i >= 0) ch = kLookalikeGreek[i];
    }
    return out;
}

QString DigitWord(const QString& d, bool feminine) {
    if (d.size() != 1) return {};
    switch (d[0].unicode()) {
    case u'1': return feminine ? QStringLiteral("ΜΙΑ ") : QStringLiteral("ΕΝΑ ");
    case u'2': return QStringLiteral("ΔΥΟ ");
    case u'3': return feminine ? QStringLiteral("ΤΡΕΙΣ ") : QStringLiteral("ΤΡΙΑ ");
    case u'4': return feminine ? QStringLiteral("ΤΕΣΣΕΡΙΣ ") : QStringLiteral("ΤΕΣΣΕΡΑ ");
    case u'5': return QStringLiteral("ΠΕΝΤΕ ");
    case u'6': return QStringLiteral("ΕΞΙ ");
    case u'7': return QStringLiteral("ΕΠΤΑ ");
    case u'8': return QStringLiteral("ΟΚΤΩ ");
    case u'9': return QStringLiteral("ΕΝΝΕΑ ");
    default: return {};
    }
}

QString TensWords(const QString& t, bool feminine) {
    static const char16_t* const kTens[] = {u"ΕΙΚΟΣΙ ", u"ΤΡΙΑΝΤΑ ", u"ΣΑΡΑΝΤΑ ", u"ΠΕΝΗΝΤΑ ",
                                            u"ΕΞΗΝΤΑ ", u"ΕΒΔΟΜΗΝΤΑ ", u"ΟΓΔΟΝΤΑ ", u"ΕΝΕΝΗΝΤΑ "};
    if (t.isEmpty()) return {};
    const QString second = mid(t, 2, 1);
    const QChar first = t[0];
    if (first == u'0') return DigitWord(second, feminine);
    if (first == u'1') {
        if (second == u"0") return QStringLiteral("ΔΕΚΑ ");
        if (second == u"1") return QStringLiteral("ΕΝΤΕΚΑ ");
        if (second == u"2") return QStringLiteral("ΔΩΔΕΚΑ ");
        return QStringLiteral("ΔΕΚΑ ") + DigitWord(second, feminine);
    }
    if (first >= u'2' && first <= u'9')
        return QString::fromUtf16(kTens[first.unicode() - u'2']) + DigitWord(second, feminine);
    return {};
}

QString HundredsWords(const QString& h, bool feminine) {
    static const char16_t* const kHundreds[][2] = {
        {u"ΔΙΑΚΟΣΙΑ ", u"ΔΙΑΚΟΣΙΕΣ "},       {u"ΤΡΙΑΚΟΣΙΑ ", u"ΤΡΙΑΚΟΣΙΕΣ "},
        {u"ΤΕΤΡΑΚΟΣΙΑ ", u"ΤΕΤΡΑΚΟΣΙΕΣ "},   {u"ΠΕΝΤΑΚΟΣΙΑ ", u"ΠΕΝΤΑΚΟΣΙΕΣ "},
        {u"ΕΞΑΚΟΣΙΑ ", u"ΕΞΑΚΟΣΙΕΣ "},       {u"ΕΠΤΑΚΟΣΙΑ ", u"ΕΠΤΑΚΟΣΙΕΣ "},
        {u"ΟΚΤΑΚΟΣΙΑ ", u"ΟΚΤΑΚΟΣΙΕΣ "},     {u"ΕΝΝΙΑΚΟΣΙΑ ", u"ΕΝΝΙΑΚΟΣΙΕΣ "}};
    if (h == u"100") return QStringLiteral("ΕΚΑΤΟ ");
    const QString tens = TensWords(mid(h, 2, 2), feminine);
    if (h.isEmpty()) return tens;
    const QChar first = h[0];
    if (first == u'1') return QStringLiteral("ΕΚΑΤΟΝ ") + tens;
    if (first >= u'2' && first <= u'9')
        return QString::fromUtf16(kHundreds[first.unicode() - u'2'][feminine ? 1 : 0]) + tens;
    return tens;  // "0" and anything else
}

QString AmountInWords(double x) {
    if (!std::isfinite(x)) return {};
    // Euros and cents are both taken from the amount rounded to cents, as it is shown: 1,999
    // reads "ΔΥΟ ΕΥΡΩ ", not one euro without cents. A negative amount reads as its absolute value.
    const QString shown = greek::formatFixed(std::fabs(x), 2, false);  // "1234567,89"
    const qsizetype dot = shown.indexOf(greek::DecimalSeparator);
    const QString euros = shown.left(dot);
    const QString cents = shown.mid(dot + 1, 2);
    if (euros.size() > 8) return {};  // 100.000.000 and above
    const QString n = euros.rightJustified(9, u'0');

    QString millions;
    if (n.mid(0, 3) == u"001") {
        millions = QStringLiteral("ΕΝΑ ΕΚΑΤΟΜΜΥΡΙΟ ");
    } else {
        millions = HundredsWords(n.mid(0, 3), false);
        if (!millions.isEmpty()) millions += QStringLiteral("ΕΚΑΤΟΜΜΥΡΙΑ ");
    }
    QString thousands;
    if (n.mid(3, 3) == u"001") {
        thousands = QStringLiteral("ΧΙΛΙΑ ");
    } else {
        thousands = HundredsWords(n.mid(3, 3), true);
        if (!thousands.isEmpty()) thousands += QStringLiteral("ΧΙΛΙΑΔΕΣ ");
    }
    QString result = millions + thousands + HundredsWords(n.mid(6, 3), false);
    if (!result.isEmpty()) result += QStringLiteral("ΕΥΡΩ ");

    QString centWords;
    if (cents == u"01") {
        centWords = QStringLiteral("ΕΝΑ ΛΕΠΤΟ");
    } else {
        centWords = TensWords(cents, false);
        if (!centWords.isEmpty()) centWords += QStringLiteral("ΛΕΠΤΑ");
    }
    if (!centWords.isEmpty()) result += QStringLiteral("και ") + centWords;
    return result;
}

namespace {

// One part of a share: a decimal number with "." (as CheckShare leaves it); anything else is 0.
double sharePart(const QString& part) {
    static const QLocale c = [] {  // "1,000" is no number here, not a thousand
        QLocale l = QLocale::c();
        l.setNumberOptions(QLocale::RejectGroupSeparator);
        return l;
    }();
    bool ok = false;
    const double v = c.toDouble(part.left(10).trimmed(), &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

}  // namespace

void ParseShare(QString& text, double& numerator, double& denominator) {
    const qsizetype slash = text.indexOf(u'/');
    if (slash >= 0) {
        numerator = sharePart(text.left(slash));
        denominator = sharePart(text.mid(slash + 1));
    } else {
        numerator = sharePart(text);
        denominator = 100;
    }
    if (denominator == 0) {
        numerator = 0;
        denominator = 1;
        text.clear();
    }
}

bool CheckShare(QString& text) {
    const qsizetype comma = text.indexOf(u',');
    if (comma >= 0) text[comma] = u'.';
    double numerator = 0, denominator = 1;
    ParseShare(text, numerator, denominator);
    if (numerator / denominator > 1) {
        Dialogs::message(QStringLiteral("Δεν έχετε δηλώσει σωστά τα ποσοστά"), Icon::Information);
        text.clear();
        return false;
    }
    if (numerator == 0) text.clear();
    return true;
}

QChar GreekUpperKey(QChar c) {
    qsizetype i = kLatinSmallKeys.indexOf(c);
    if (i >= 0) c = kGreekSmall[i];
    i = kLatinCapitalKeys.indexOf(c);
    if (i >= 0) c = kGreekCapital[i];
    i = kGreekSmall.indexOf(c);
    if (i >= 0) c = kGreekCapital[i];
    return c;
}

QString GreekSearchKey(const QString& text) {
    QString key = text;
    for (QChar& c : key) {
        // The base letter of an accented one (ΐ decomposes to ϊ and then to ι).
        while (c.decompositionTag() == QChar::Canonical) {
            const QString parts = c.decomposition();
            if (parts.isEmpty()) break;
            c = parts[0];
        }
        c = GreekUpperKey(c).toUpper();
    }
    return key;
}

bool GreekSearchContains(const QString& text, const QString& typed) {
    return GreekSearchKey(text).contains(GreekSearchKey(typed));
}

bool GreekSearchStartsWith(const QString& text, const QString& typed) {
    return GreekSearchKey(text).startsWith(GreekSearchKey(typed));
}

bool IsValidAFM(const QString& text) {
    if (text.isEmpty()) return true;
    if (text.size() < 9) return false;
    const QString afm = text.right(9);
    for (QChar ch : afm)
        if (ch < u'0' || ch > u'9') return false;
    int sum = 0;
    for (int i = 0; i < 8; ++i) sum += (afm[i].unicode() - u'0') << (8 - i);
    const QString rest = QString::number(sum % 11);
    return rest.back() == afm[8];
}

bool FileInUse(const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir()) return false;
    // Linux has no share-deny open: an exclusive advisory lock taken without waiting stands in for
    // it, and a record lock held by another process (as office programs take) also counts.
    return fsys::lockedByAnother(fileName);
}

void AverageCharSize(const QFontMetrics& metrics, int& width, int& height) {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    width = metrics.horizontalAdvance(letters) / 52;
    height = metrics.height();
}

}  // namespace vlt
