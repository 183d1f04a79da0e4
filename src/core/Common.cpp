#include "core/Common.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QToolButton>
#include <QVariant>
#include <algorithm>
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

// Code page 1253 -> 737. Greek letters are moved to their DOS places; the accented capitals lose
// their accent. Not in the letter table and chosen here: Ϊ and Ϋ keep their diaeresis (737 has
// them at 0xF4 and 0xF5, so they come back unchanged), ΐ and ΰ, which 737 lacks, become ϊ and ϋ.
uchar CharTo737(uchar c) {
    if (c >= 0xC1 && c <= 0xD1) return uchar(0x80 + (c - 0xC1));  // Α..Ρ
    if (c >= 0xD3 && c <= 0xD9) return uchar(0x91 + (c - 0xD3));  // Σ..Ω
    if (c >= 0xE1 && c <= 0xF1) return uchar(0x98 + (c - 0xE1));  // α..ρ
    if (c >= 0xF4 && c <= 0xF8) return uchar(0xAB + (c - 0xF4));  // τ..ψ
    switch (c) {
    case 0xF2: return 0xAA;  // ς
    case 0xF3: return 0xA9;  // σ
    case 0xF9: return 0xE0;  // ω
    case 0xDC: return 0xE1;  // ά
    case 0xDD: return 0xE2;  // έ
    case 0xDE: return 0xE3;  // ή
    case 0xDF: return 0xE5;  // ί
    case 0xFC: return 0xE6;  // ό
    case 0xFD: return 0xE7;  // ύ
    case 0xFE: return 0xE9;  // ώ
    case 0xFA: return 0xE4;  // ϊ
    case 0xFB: return 0xE8;  // ϋ
    case 0xA2: return 0x80;  // Ά -> Α
    case 0xB8: return 0x84;  // Έ -> Ε
    case 0xB9: return 0x86;  // Ή -> Η
    case 0xBA: return 0x88;  // Ί -> Ι
    case 0xBC: return 0x8E;  // Ό -> Ο
    case 0xBE: return 0x93;  // Ύ -> Υ
    case 0xBF: return 0x97;  // Ώ -> Ω
    case 0xDA: return 0xF4;  // Ϊ
    case 0xDB: return 0xF5;  // Ϋ
    case 0xC0: return 0xE4;  // ΐ -> ϊ
    case 0xE0: return 0xE8;  // ΰ -> ϋ
    default: return c;
    }
}

// Code page 737 -> 1253: every Greek letter of 737 becomes the same letter; other bytes stay.
uchar CharFrom737(uchar c) {
    if (c >= 0x80 && c <= 0x90) return uchar(0xC1 + (c - 0x80));  // Α..Ρ
    if (c >= 0x91 && c <= 0x97) return uchar(0xD3 + (c - 0x91));  // Σ..Ω
    if (c >= 0x98 && c <= 0xA8) return uchar(0xE1 + (c - 0x98));  // α..ρ
    if (c >= 0xAB && c <= 0xAF) return uchar(0xF4 + (c - 0xAB));  // τ..ψ
    switch (c) {
    case 0xA9: return 0xF3;  // σ
    case 0xAA: return 0xF2;  // ς
    case 0xE0: return 0xF9;  // ω
    case 0xE1: return 0xDC;  // ά
    case 0xE2: return 0xDD;  // έ
    case 0xE3: return 0xDE;  // ή
    case 0xE4: return 0xFA;  // ϊ
    case 0xE5: return 0xDF;  // ί
    case 0xE6: return 0xFC;  // ό
    case 0xE7: return 0xFD;  // ύ
    case 0xE8: return 0xFB;  // ϋ
    case 0xE9: return 0xFE;  // ώ
    case 0xEA: return 0xA2;  // Ά
    case 0xEB: return 0xB8;  // Έ
    case 0xEC: return 0xB9;  // Ή
    case 0xED: return 0xBA;  // Ί
    case 0xEE: return 0xBC;  // Ό
    case 0xEF: return 0xBE;  // Ύ
    case 0xF0: return 0xBF;  // Ώ
    case 0xF4: return 0xDA;  // Ϊ
    case 0xF5: return 0xDB;  // Ϋ
    default: return c;
    }
}

namespace {

// Code page 1253 by character, made once from the decoder. A character the code page lacks is
// written as "?" (the encoder would write 0x1A, the end of a DOS text file).
uchar to1253(char32_t ch) {
    static const QHash<char32_t, uchar> table = [] {
        QHash<char32_t, uchar> t;
        for (int b = 255; b >= 0; --b) {
            QStringDecoder decode("windows-1253");
            const QList<uint> ucs4 = QString(decode(QByteArray(1, char(b)))).toUcs4();
            if (ucs4.size() == 1 && ucs4[0] != QChar::ReplacementCharacter) t.insert(ucs4[0], uchar(b));
        }
        return t;
    }();
    return table.value(ch, uchar('?'));
}

}  // namespace

QByteArray StrTo737(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const char32_t ch : text.toUcs4()) bytes += char(CharTo737(to1253(ch)));
    return bytes;
}

QString StrFrom737(const QByteArray& bytes) {
    QByteArray cp1253 = bytes;
    for (char& b : cp1253) b = char(CharFrom737(uchar(b)));
    QStringDecoder decode("windows-1253");
    return decode(cp1253);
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

QString InputPassword(const QString& caption, const QString& prompt, const QString& defaultText) {
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("InputPassword"));
    dialog.setWindowTitle(caption);
    int ux = 0, uy = 0;
    AverageCharSize(QFontMetrics(dialog.font()), ux, uy);

    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    const int textWidth = 164 * ux / 4;
    const QRect wrapped = label->fontMetrics().boundingRect(QRect(0, 0, textWidth, 10000),
                                                            Qt::TextWordWrap, prompt);
    label->setGeometry(8 * ux / 4, 8 * uy / 8, std::min(textWidth, wrapped.width()), wrapped.height());

    auto* edit = new QLineEdit(&dialog);
    edit->setEchoMode(QLineEdit::Password);
    edit->setMaxLength(255);
    edit->setText(defaultText);
    edit->selectAll();
    edit->setGeometry(label->x(), label->geometry().bottom() + 1 + 5, textWidth, edit->sizeHint().height());

    const int buttonTop = edit->geometry().bottom() + 1 + 15;
    const int buttonWidth = 50 * ux / 4, buttonHeight = 14 * uy / 8;
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    ok->setGeometry(38 * ux / 4, buttonTop, buttonWidth, buttonHeight);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    cancel->setGeometry(92 * ux / 4, buttonTop, buttonWidth, buttonHeight);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);  // Escape rejects too

    dialog.setFixedSize(180 * ux / 4, buttonTop + buttonHeight + 13);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        QRect frame(QPoint(), dialog.size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
    edit->setFocus();
    return Dialogs::execModal(dialog) == QDialog::Accepted ? edit->text() : QString();
}

void PaintButtonGlyphs(QWidget* window, const QSet<int>& excludedTags) {
    if (!window) return;
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        const int tag = button->property("tag").toInt();  // no tag reads as 0
        if (tag >= 0 && tag <= 255 && excludedTags.contains(tag)) continue;
        const int w = button->width(), h = button->height();
        if (w <= 0 || h <= 0) continue;
        const QString caption = button->text();
        const QFontMetrics metrics(button->font());
        const int left = (w - 1) / 2 - metrics.horizontalAdvance(caption) / 2;
        auto glyph = [&](const QColor& background, const QColor& ink) {
            QPixmap pixmap(w, h);
            pixmap.fill(background);
            QPainter painter(&pixmap);
            painter.setFont(button->font());
            painter.setPen(ink);
            painter.drawText(QPoint(left, 1 + metrics.ascent()), caption);
            return pixmap;
        };
        const QPixmap up = glyph(Qt::white, Qt::black);
        QPixmap down = glyph(Qt::red, Qt::white);
        {
            QPainter painter(&down);
            painter.setPen(Qt::white);
            painter.drawPoint(0, h - 1);
        }
        QIcon icon;
        icon.addPixmap(up, QIcon::Normal, QIcon::Off);
        icon.addPixmap(down, QIcon::Normal, QIcon::On);
        button->setText(QString());
        button->setIcon(icon);
        button->setIconSize(QSize(w, h));
        if (!button->isCheckable()) button->setCheckable(true);
    }
}

}  // namespace vlt
