// The shared routines: dates, cents, amounts, widths, code page 737, keyboard helpers, amounts in
// words, shares, tax numbers, files in use, the password box and the tick-box glyphs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <vector>

#include "core/Common.h"
#include "core/CommonWindows.h"
#include "platform/GreekFormat.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// The text CheckShare shows through the test dialogs when it refuses a share; the CheckShare test
// compares the collected messages with it, so any change in wording has to be made here as well.
const QString kBadShare = QStringLiteral("Δεν έχετε δηλώσει σωστά τα ποσοστά");

TEST(Common, FlipDateOrder) {
    // The short inputs show that the result is built from fixed positions, not from the parts
    // between slashes. "2024/3" is taken as year first and gets an empty day, giving "/3/2024".
    // "5/3" is taken as day first, and its first two characters "5/" land in the year place,
    // giving "//5/". An empty date stays empty.
    const std::vector<std::pair<QString, QString>> cases = {
        {"2024/03/05", "05/03/2024"}, {"05/03/2024", "2024/03/05"}, {"", ""},
        {"2024/3", "/3/2024"},        {"5/3", "//5/"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FlipDateOrder(in), out) << in.toStdString();
}

TEST(Common, FirstDecimalIsZero) {
    // 0.999 counts as a zero first decimal because it reads 1,00 once rounded to cents, while 0.96
    // keeps its 9. The negative -13.1 is judged by its digits like a positive amount.
    const std::vector<std::pair<double, bool>> cases = {
        {24, true}, {6.5, false}, {1234.05, true}, {0.96, false}, {0.999, true}, {-13.1, false}};
    for (const auto& [x, zero] : cases) EXPECT_EQ(FirstDecimalIsZero(x), zero) << x;
}

TEST(Common, Round2MovesTheThresholdByAFifthOfACent) {
    // The cases pin where rounding turns upward. 2.3449 and 1.0049 reach .xx45 and go up, while
    // 2.3444 and 1.0044 stay down. 0 and 12.5 come back unchanged.
    const std::vector<std::pair<double, double>> cases = {
        {2.3449, 2.35}, {2.3444, 2.34}, {1.005, 1.01}, {1.0049, 1.01}, {1.0044, 1.0}, {0, 0}, {12.5, 12.5}};
    for (const auto& [x, rounded] : cases) EXPECT_DOUBLE_EQ(Round2(x), rounded) << x;
}

TEST(Common, ParseAmountDropsThousandsSeparatorsOneAtATime) {
    // Dots are thousands separators and the comma is the decimal mark, so "1.234,50" reads as
    // 1234.5. With no comma, as in "1.234.567", every dot is a separator.
    EXPECT_DOUBLE_EQ(ParseAmount("1.234,50"), 1234.5);
    EXPECT_DOUBLE_EQ(ParseAmount("1.234.567"), 1234567);
    EXPECT_DOUBLE_EQ(ParseAmount("-1.000,5"), -1000.5);
    EXPECT_DOUBLE_EQ(ParseAmount("12"), 12);
    // A long text reads as well as a short one.
    EXPECT_DOUBLE_EQ(ParseAmount(QStringLiteral("1") + QStringLiteral(".000").repeated(25) + QStringLiteral(",5")), 1e75);
    // Eighty zeros after the decimal comma must not lose the digits that follow them: "0," then 80
    // zeros then "25" is 2.5e-81.
    EXPECT_DOUBLE_EQ(ParseAmount(QStringLiteral("0,") + QString(80, u'0') + QStringLiteral("25")), 2.5e-81);
    // Each of these must throw: a doubled dot, letters, an empty text and more than one decimal
    // comma.
    for (const char* bad : {"1..2,5", "abc", "", "1,2,3"})
        EXPECT_THROW(ParseAmount(QString::fromUtf8(bad)), greek::ConversionError) << bad;
    // This block adds only the check on e.text(), the text as far as it was cleaned when the parse
    // failed. A missing throw is already caught by EXPECT_THROW above.
    try {
        ParseAmount("1..2,5");
    } catch (const greek::ConversionError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("1.2,5"));  // the second separator stayed
    }
}

TEST(Common, PadNeverCuts) {
    struct Case { QString text; int width; QString right, left; };
    // A width at or below the text's length returns the text unchanged, and a negative width does
    // too. A wider width adds spaces on the right for PadRight and on the left for PadLeft. Greek
    // letters count one character each, so "ΑΒΓ" padded to 4 gets one space.
    const std::vector<Case> cases = {
        {"ABC", 2, "ABC", "ABC"}, {"ABC", 5, "ABC  ", "  ABC"}, {"ABC", -3, "ABC", "ABC"},
        {"", 3, "   ", "   "},    {"ΑΒΓ", 4, "ΑΒΓ ", " ΑΒΓ"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadRight(c.text, c.width), c.right);
        EXPECT_EQ(PadLeft(c.text, c.width), c.left);
    }
}

// Every Greek letter: its code page 1253 code, its own code page 737 code (0: none) and what
// CharTo737 makes of it.
struct Letter {
    const char16_t* letter;
    int cp1253;
    // Zero marks a letter with no byte of its own in 737; CodePage737Letters then skips the
    // reading-back checks for it.
    int own737;
    // This differs from own737 only for the seven accented capitals and for ΐ and ΰ, which are
    // written with another letter's byte.
    int to737;
};
// Each row is checked one way by CharTo737 and StrTo737, and, where own737 is not zero, the other
// way by CharFrom737 and StrFrom737.
const Letter kLetters[] = {
    {u"Α", 0xC1, 0x80, 0x80}, {u"Β", 0xC2, 0x81, 0x81}, {u"Γ", 0xC3, 0x82, 0x82}, {u"Δ", 0xC4, 0x83, 0x83},
    {u"Ε", 0xC5, 0x84, 0x84}, {u"Ζ", 0xC6, 0x85, 0x85}, {u"Η", 0xC7, 0x86, 0x86}, {u"Θ", 0xC8, 0x87, 0x87},
    {u"Ι", 0xC9, 0x88, 0x88}, {u"Κ", 0xCA, 0x89, 0x89}, {u"Λ", 0xCB, 0x8A, 0x8A}, {u"Μ", 0xCC, 0x8B, 0x8B},
    {u"Ν", 0xCD, 0x8C, 0x8C}, {u"Ξ", 0xCE, 0x8D, 0x8D}, {u"Ο", 0xCF, 0x8E, 0x8E}, {u"Π", 0xD0, 0x8F, 0x8F},
    {u"Ρ", 0xD1, 0x90, 0x90}, {u"Σ", 0xD3, 0x91, 0x91}, {u"Τ", 0xD4, 0x92, 0x92}, {u"Υ", 0xD5, 0x93, 0x93},
    {u"Φ", 0xD6, 0x94, 0x94}, {u"Χ", 0xD7, 0x95, 0x95}, {u"Ψ", 0xD8, 0x96, 0x96}, {u"Ω", 0xD9, 0x97, 0x97},
    {u"α", 0xE1, 0x98, 0x98}, {u"β", 0xE2, 0x99, 0x99}, {u"γ", 0xE3, 0x9A, 0x9A}, {u"δ", 0xE4, 0x9B, 0x9B},
    {u"ε", 0xE5, 0x9C, 0x9C}, {u"ζ", 0xE6, 0x9D, 0x9D}, {u"η", 0xE7, 0x9E, 0x9E}, {u"θ", 0xE8, 0x9F, 0x9F},
    {u"ι", 0xE9, 0xA0, 0xA0}, {u"κ", 0xEA, 0xA1, 0xA1}, {u"λ", 0xEB, 0xA2, 0xA2}, {u"μ", 0xEC, 0xA3, 0xA3},
    {u"ν", 0xED, 0xA4, 0xA4}, {u"ξ", 0xEE, 0xA5, 0xA5}, {u"ο", 0xEF, 0xA6, 0xA6}, {u"π", 0xF0, 0xA7, 0xA7},
    {u"ρ", 0xF1, 0xA8, 0xA8}, {u"σ", 0xF3, 0xA9, 0xA9}, {u"ς", 0xF2, 0xAA, 0xAA}, {u"τ", 0xF4, 0xAB, 0xAB},
    {u"υ", 0xF5, 0xAC, 0xAC}, {u"φ", 0xF6, 0xAD, 0xAD}, {u"χ", 0xF7, 0xAE, 0xAE}, {u"ψ", 0xF8, 0xAF, 0xAF},
    {u"ω", 0xF9, 0xE0, 0xE0},
    {u"ά", 0xDC, 0xE1, 0xE1}, {u"έ", 0xDD, 0xE2, 0xE2}, {u"ή", 0xDE, 0xE3, 0xE3}, {u"ϊ", 0xFA, 0xE4, 0xE4},
    {u"ί", 0xDF, 0xE5, 0xE5}, {u"ό", 0xFC, 0xE6, 0xE6}, {u"ύ", 0xFD, 0xE7, 0xE7}, {u"ϋ", 0xFB, 0xE8, 0xE8},
    {u"ώ", 0xFE, 0xE9, 0xE9},
    // Accented capitals lose their accent on the way to 737 but come back from it.
    {u"Ά", 0xA2, 0xEA, 0x80}, {u"Έ", 0xB8, 0xEB, 0x84}, {u"Ή", 0xB9, 0xEC, 0x86}, {u"Ί", 0xBA, 0xED, 0x88},
    {u"Ό", 0xBC, 0xEE, 0x8E}, {u"Ύ", 0xBE, 0xEF, 0x93}, {u"Ώ", 0xBF, 0xF0, 0x97},
    {u"Ϊ", 0xDA, 0xF4, 0xF4}, {u"Ϋ", 0xDB, 0xF5, 0xF5},
    {u"ΐ", 0xC0, 0, 0xE4}, {u"ΰ", 0xE0, 0, 0xE8},  // not in 737: their letter with diaeresis
};

// Code page 737 above ASCII (0x80..0xFF), written out by hand from the IBM table: the Greek
// capitals and small letters, the box drawing, the accented letters and the symbols, the last
// being the no-break space.
QString cp737HighHalf() {
    // The string must hold exactly 128 characters, one per byte from 0x80 to 0xFF in order. The
    // test asserts the size first, so a missing or extra character fails there instead of shifting
    // every later comparison.
    return QString::fromUtf8(
               "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩαβγδεζηθικλμνξοπρσςτυφχψ"
               "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
               "ωάέήϊίόύϋώΆΈΉΊΌΎΏ±≥≤ΪΫ÷≈°∙·√ⁿ²■") +
           QChar(0x00A0);
}

// The accented capitals of 737 (0xEA..0xF0) are written as their plain capitals; every other
// byte comes back as itself.
int written737(int byte) {
    // The array is indexed by the byte minus 0xEA, so 0xEA gives the first entry and 0xF0 the
    // seventh.
    static const std::array<int, 7> plain = {0x80, 0x84, 0x86, 0x88, 0x8E, 0x93, 0x97};
    return byte >= 0xEA && byte <= 0xF0 ? plain[size_t(byte - 0xEA)] : byte;
}

QString decode1253(int byte) {
    // The ByteTables test treats a result that is not a single character, or that is the
    // replacement character, as a byte code page 1253 lacks.
    QStringDecoder decode("windows-1253");
    return decode(QByteArray(1, char(byte)));
}

TEST(Common, CodePage737ReadsEveryByteAsItsCharacter) {
    const QString high = cp737HighHalf();
    ASSERT_EQ(high.size(), 128);
    // Qt's own CP737 codec serves as a second reference. The assert stops the test when the Qt
    // build has no such codec, instead of failing on every byte.
    QStringDecoder qtDecoder("CP737");
    ASSERT_TRUE(qtDecoder.isValid());
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        // Below 0x80 each byte must read as the ASCII character of the same number; above it, as
        // its place in the hand-written table.
        const QString expected = b < 0x80 ? QString(QChar(b)) : QString(high[b - 0x80]);
        EXPECT_EQ(StrFrom737(byte), expected) << "byte " << b;
        if (b >= 0x20 && b != 0x7F) {  // Qt draws the control bytes as DOS glyphs (⌂); they stay themselves
            // A fresh decoder for each byte, so nothing an earlier byte left in a stateful decoder
            // can affect this one.
            QStringDecoder decode("CP737");
            EXPECT_EQ(StrFrom737(byte), QString(decode(byte))) << "byte " << b << " against Qt's decoder";
        }
        // Back to bytes: the same byte, the accented capitals as their plain capitals.
        EXPECT_EQ(StrTo737(StrFrom737(byte)), QByteArray(1, char(written737(b)))) << "byte " << b;
    }
    // All 256 bytes in one text must give 256 characters, so no byte is dropped or expanded inside
    // a longer string.
    QByteArray all;
    for (int b = 0; b < 256; ++b) all += char(b);
    EXPECT_EQ(StrFrom737(all).size(), 256);
    // The expected result of the round trip is the input with each accented capital replaced
    // through written737.
    QByteArray back = all;
    for (char& c : back) c = char(written737(uchar(c)));
    EXPECT_EQ(StrTo737(StrFrom737(all)), back);
}

TEST(Common, CodePage737WritesEveryCharacterOfTheCodePage) {
    // The text of the report: symbols the DOS files hold beside the letters.
    const QString angle = QString::fromUtf8("ΓΩΝΙΑ 90° ±2 mm²") + QChar(0x00A0) + QString::fromUtf8("√4 · ■");
    // The literal is split after \xF1 and after \xFB because a hex escape would otherwise swallow
    // the digit that follows it.
    EXPECT_EQ(StrTo737(angle), QByteArray("\x82\x97\x8C\x88\x80 90\xF8 \xF1" "2 mm\xFD\xFF\xFB" "4 \xFA \xFE"));
    // Every character of this text has its own byte, so it comes back exactly.
    EXPECT_EQ(StrFrom737(StrTo737(angle)), angle);
    // The whole code page comes back, the accented capitals without their accent.
    QString plain = cp737HighHalf();
    const QString accented = QString::fromUtf8("ΆΈΉΊΌΎΏ"), unaccented = QString::fromUtf8("ΑΕΗΙΟΥΩ");
    // The expected read-back: each accented capital is swapped for the plain capital at the same
    // position in the second string.
    for (qsizetype i = 0; i < accented.size(); ++i) plain.replace(accented[i], unaccented[i]);
    EXPECT_EQ(StrFrom737(StrTo737(cp737HighHalf())), plain);
    // Characters 737 lacks: one "?" each (never 0x1A, the end of a DOS text file); ΐ and ΰ as ϊ, ϋ.
    const struct {
        QString text;
        QByteArray bytes;
    } missing[] = {
        {QStringLiteral("aш€b"), QByteArray("a??b")},
        {QString::fromUtf8("§©µ½—…"), QByteArray("??????")},
        {QString::fromUtf8("x😀y"), QByteArray("x?y")},
        {QString::fromUtf8("ΐΰ"), QByteArray("\xE4\xE8")},
    };
    // A character 737 lacks becomes one "?", whatever its size. The emoji spans two UTF-16 units
    // yet still gives a single "?".
    for (const auto& m : missing) EXPECT_EQ(StrTo737(m.text), m.bytes) << m.text.toStdString();
}

TEST(Common, CodePage737ByteTables) {
    // One byte of 1253 to 737 and back: the same character at its place in the other code page,
    // "?" where the other lacks it; CharTo737 writes as StrTo737 does.
    for (int b = 0; b < 256; ++b) {
        const QString ch = decode1253(b);
        const bool in1253 = ch.size() == 1 && ch[0] != QChar::ReplacementCharacter;
        // StrTo737 is the reference for CharTo737. A 1253 byte that has a character must be
        // written as StrTo737 writes that character; a byte 1253 lacks must give "?".
        const QByteArray written = in1253 ? StrTo737(ch) : QByteArray("?");
        EXPECT_EQ(CharTo737(uchar(b)), uchar(written[0])) << "to 737 of " << b;
    }
    for (int b = 0; b < 256; ++b) {
        const uchar w = CharFrom737(uchar(b));
        const QString ch = StrFrom737(QByteArray(1, char(b)));
        // CharFrom737 may answer "?" only when no 1253 byte decodes to this 737 byte's character;
        // the inner loop over all 256 bytes proves that. The byte '?' is left out because it maps
        // to itself.
        if (w == '?' && b != '?') {
            for (int k = 0; k < 256; ++k) EXPECT_NE(decode1253(k), ch) << "1253 has the character of 737 byte " << b;
        } else {
            EXPECT_EQ(decode1253(w), ch) << "from 737 of " << b;
        }
    }
    const struct {
        uchar cp1253, cp737;
    } symbols[] = {{0xA0, 0xFF}, {0xB0, 0xF8}, {0xB1, 0xF1}, {0xB2, 0xFD}, {0xB7, 0xFA}};
    for (const auto& s : symbols) {
        EXPECT_EQ(CharTo737(s.cp1253), s.cp737);
        EXPECT_EQ(CharFrom737(s.cp737), s.cp1253);
    }
    // A character that one code page has and the other lacks comes out as "?" in either direction.
    EXPECT_EQ(CharTo737(0x80), '?');    // €
    EXPECT_EQ(CharTo737(0xA7), '?');    // §
    EXPECT_EQ(CharFrom737(0xB0), '?');  // ░
    EXPECT_EQ(CharFrom737(0xFE), '?');  // ■
}

TEST(Common, CodePage737Letters) {
    for (const Letter& l : kLetters) {
        const QString letter = QString::fromUtf16(l.letter);
        // The 1253 byte must give to737, and writing the letter must give the same single byte.
        EXPECT_EQ(CharTo737(uchar(l.cp1253)), l.to737) << letter.toStdString();
        EXPECT_EQ(StrTo737(letter), QByteArray(1, char(l.to737))) << letter.toStdString();
        if (l.own737) {
            EXPECT_EQ(CharFrom737(uchar(l.own737)), l.cp1253) << letter.toStdString();
            EXPECT_EQ(StrFrom737(QByteArray(1, char(l.own737))), letter) << letter.toStdString();
        }
    }
    const QString text = QStringLiteral("Άρθρο 12: ΦΠΑ 24% - ώρα ΐ");
    // A mixed line: the accented capital loses its accent, ΐ comes back as ϊ, and the digits,
    // colon, percent sign and dash pass through.
    EXPECT_EQ(StrFrom737(StrTo737(text)), QStringLiteral("Αρθρο 12: ΦΠΑ 24% - ώρα ϊ"));
}

TEST(Common, KeyboardHelpers) {
    // The cases follow the standard Greek keyboard layout. A Latin key becomes the Greek capital
    // on that key (u→Θ, j→Ξ, c→Ψ, V→Ω), whatever its case. Greek letters are uppercased without
    // their accent, and final ς becomes Σ. q, digits, capital Ω and the diaeresis letters ΐ and ϊ
    // come back as typed.
    const std::vector<std::pair<QChar, QChar>> greek = {
        {u'u', u'Θ'}, {u'ώ', u'Ω'}, {u'5', u'5'}, {u'a', u'Α'}, {u'A', u'Α'}, {u'ά', u'Α'}, {u'w', u'Σ'},
        {u'q', u'q'}, {u'Q', u'Q'}, {u'j', u'Ξ'}, {u'c', u'Ψ'}, {u'V', u'Ω'}, {u'ς', u'Σ'}, {u'Ω', u'Ω'},
        {u'ΐ', u'ΐ'}, {u'ϊ', u'ϊ'}, {u'ή', u'Η'}, {u'z', u'Ζ'}};
    for (const auto& [in, out] : greek) EXPECT_EQ(GreekUpperKey(in), out) << QString(in).toStdString();
    const std::vector<std::pair<QChar, QChar>> latin = {
        {u'a', u'A'}, {u'w', u'W'}, {u'q', u'q'}, {u'A', u'A'}, {u'5', u'5'}, {u'α', u'α'}};
    // LatinUpperKey uppercases Latin letters only. q stays lowercase here too, and Greek α is left
    // alone.
    for (const auto& [in, out] : latin) EXPECT_EQ(LatinUpperKey(in), out) << QString(in).toStdString();
}

TEST(Common, SearchKeysIgnoreCaseAndAccents) {
    struct Case {
        const char* text;
        const char* typed;
        bool contains, startsWith;
    };
    // A typed text longer than the whole entry matches nothing. An empty typed text matches every
    // entry, both anywhere and at the start.
    const Case cases[] = {
        {"Λιανικό εμπόριο σε καταστήματα", "λιανικό εμπόριο", true, true},
        {"Λιανικό εμπόριο σε καταστήματα", "ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ", true, true},
        {"Χονδρικο και λιανικό εμπόριο", "λιανικο", true, false},
        {"Χονδρικο και λιανικό εμπόριο", "ΛΙΆΝΙΚΌ", true, false},
        {"ΑΫΠΝΊΑ ΠΡΩΐ", "αϋπνια πρωι", true, true},   // diaeresis and accent with it
        {"ΕΠΙΣΚΕΥΗ ΟΧΗΜΑΤΩΝ", "episkeyh", true, true},  // Latin keys for Greek letters
        {"Ξενοδοχεία", "ΞΕΝΟΔΟΧΕΙΑΣ", false, false},
        {"Οχήματα", "", true, true},
        {"Εστίαση", "εστιάσεις", false, false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text), typed = QString::fromUtf8(c.typed);
        // Both sides go through the same search key, so Contains matches anywhere and StartsWith
        // only at the start, with case, accents and diaeresis ignored.
        EXPECT_EQ(GreekSearchContains(text, typed), c.contains) << c.text << " / " << c.typed;
        EXPECT_EQ(GreekSearchStartsWith(text, typed), c.startsWith) << c.text << " / " << c.typed;
    }
    // Every accented or diaeresis letter becomes its plain capital and ς becomes Σ, while digits,
    // spaces and the dot stay as they are.
    EXPECT_EQ(GreekSearchKey(QStringLiteral("άέήίόύώ ΆΈΉΊΌΎΏ ϊϋΐΰ ς 47.11")),
              QStringLiteral("ΑΕΗΙΟΥΩ ΑΕΗΙΟΥΩ ΙΥΙΥ Σ 47.11"));
}

TEST(Common, LatinLookalikesAlongALongText) {
    // Each chunk mixes the fourteen Latin capitals that look like Greek ones with letters that do
    // not (C D F G), a lowercase Latin q and a, and a Greek α. Only the fourteen change.
    const QString chunk = QStringLiteral("ABEZHIKMNOPTYX-CDFGq aα.");
    const QString greek = QStringLiteral("ΑΒΕΖΗΙΚΜΝΟΡΤΥΧ-CDFGq aα.");
    QString text, expected;
    // The text is built past 300 characters and both strings are cut at 300. The last chunk
    // therefore ends midway, and the whole length must be converted, not just a first part.
    while (text.size() < 300) {
        text += chunk;
        expected += greek;
    }
    text.truncate(300);
    expected.truncate(300);
    EXPECT_EQ(LatinLookalikesToGreek(text), expected);
}

TEST(Common, AmountInWords) {
    // Whole euros end with a space after ΕΥΡΩ, and cents add "και … ΛΕΠΤΑ", with a single cent in
    // the singular. Zero, and anything that rounds to 100 million or more, gives an empty text; a
    // negative amount reads as its size. Thousands take feminine forms (ΜΙΑ, ΔΙΑΚΟΣΙΕΣ). A hundred
    // reads ΕΚΑΤΟ alone in its group but ΕΚΑΤΟΝ before a smaller number.
    const std::vector<std::pair<double, QString>> cases = {
        {1234567.89, "ΕΝΑ ΕΚΑΤΟΜΜΥΡΙΟ ΔΙΑΚΟΣΙΕΣ ΤΡΙΑΝΤΑ ΤΕΣΣΕΡΙΣ ΧΙΛΙΑΔΕΣ ΠΕΝΤΑΚΟΣΙΑ ΕΞΗΝΤΑ ΕΠΤΑ ΕΥΡΩ "
                     "και ΟΓΔΟΝΤΑ ΕΝΝΕΑ ΛΕΠΤΑ"},
        {1000, "ΧΙΛΙΑ ΕΥΡΩ "},
        {2000, "ΔΥΟ ΧΙΛΙΑΔΕΣ ΕΥΡΩ "},
        {0.01, "και ΕΝΑ ΛΕΠΤΟ"},
        {0, ""},
        {100000000, ""},
        {21, "ΕΙΚΟΣΙ ΕΝΑ ΕΥΡΩ "},
        {101, "ΕΚΑΤΟΝ ΕΝΑ ΕΥΡΩ "},
        {100, "ΕΚΑΤΟ ΕΥΡΩ "},
        {1100, "ΧΙΛΙΑ ΕΚΑΤΟ ΕΥΡΩ "},
        {200000, "ΔΙΑΚΟΣΙΕΣ ΧΙΛΙΑΔΕΣ ΕΥΡΩ "},
        {100000, "ΕΚΑΤΟ ΧΙΛΙΑΔΕΣ ΕΥΡΩ "},
        {3003, "ΤΡΕΙΣ ΧΙΛΙΑΔΕΣ ΤΡΙΑ ΕΥΡΩ "},
        {21000, "ΕΙΚΟΣΙ ΜΙΑ ΧΙΛΙΑΔΕΣ ΕΥΡΩ "},
        {300300, "ΤΡΙΑΚΟΣΙΕΣ ΧΙΛΙΑΔΕΣ ΤΡΙΑΚΟΣΙΑ ΕΥΡΩ "},
        {1000000, "ΕΝΑ ΕΚΑΤΟΜΜΥΡΙΟ ΕΥΡΩ "},
        {2000000, "ΔΥΟ ΕΚΑΤΟΜΜΥΡΙΑ ΕΥΡΩ "},
        {13, "ΔΕΚΑ ΤΡΙΑ ΕΥΡΩ "},
        {12.12, "ΔΩΔΕΚΑ ΕΥΡΩ και ΔΩΔΕΚΑ ΛΕΠΤΑ"},
        {11.1, "ΕΝΤΕΚΑ ΕΥΡΩ και ΔΕΚΑ ΛΕΠΤΑ"},
        {14.04, "ΔΕΚΑ ΤΕΣΣΕΡΑ ΕΥΡΩ και ΤΕΣΣΕΡΑ ΛΕΠΤΑ"},
        {99999999.99, "ΕΝΕΝΗΝΤΑ ΕΝΝΕΑ ΕΚΑΤΟΜΜΥΡΙΑ ΕΝΝΙΑΚΟΣΙΕΣ ΕΝΕΝΗΝΤΑ ΕΝΝΕΑ ΧΙΛΙΑΔΕΣ ΕΝΝΙΑΚΟΣΙΑ ΕΝΕΝΗΝΤΑ "
                      "ΕΝΝΕΑ ΕΥΡΩ και ΕΝΕΝΗΝΤΑ ΕΝΝΕΑ ΛΕΠΤΑ"},
        // Rounded to cents as shown: 1,999 is 2,00 and 99.999.999,999 is 100.000.000,00.
        {1.999, "ΔΥΟ ΕΥΡΩ "},
        {1.994, "ΕΝΑ ΕΥΡΩ και ΕΝΕΝΗΝΤΑ ΕΝΝΕΑ ΛΕΠΤΑ"},
        {99999999.999, ""},
        // 7,175 and 1,005 lie just below their ties in binary, yet show 7,18 and 1,01.
        {7.175, "ΕΠΤΑ ΕΥΡΩ και ΔΕΚΑ ΟΚΤΩ ΛΕΠΤΑ"},
        {1.005, "ΕΝΑ ΕΥΡΩ και ΕΝΑ ΛΕΠΤΟ"},
        {-21, "ΕΙΚΟΣΙ ΕΝΑ ΕΥΡΩ "},
    };
    for (const auto& [x, words] : cases) EXPECT_EQ(AmountInWords(x), words) << x;
}

TEST(Common, NumberWordGroups) {
    // DigitWord's flag chooses the feminine form: "4" gives ΤΕΣΣΕΡΙΣ. "0" and a non-digit give
    // nothing.
    EXPECT_EQ(DigitWord("0", false), QString());
    EXPECT_EQ(DigitWord("x", true), QString());
    EXPECT_EQ(DigitWord("4", true), QStringLiteral("ΤΕΣΣΕΡΙΣ "));
    EXPECT_EQ(TensWords("13", true), QStringLiteral("ΔΕΚΑ ΤΡΕΙΣ "));
    // A non-digit in the tens place drops the whole group, while a non-digit in the hundreds
    // place, as in "x13", drops only the hundreds.
    EXPECT_EQ(TensWords("x3", false), QString());
    EXPECT_EQ(HundredsWords("x13", false), QStringLiteral("ΔΕΚΑ ΤΡΙΑ "));
    EXPECT_EQ(HundredsWords("401", true), QStringLiteral("ΤΕΤΡΑΚΟΣΙΕΣ ΜΙΑ "));
}

TEST(Common, CheckShare) {
    struct Case { QString in; bool ok; QString text; bool message; };
    // A fraction above 1, or a percentage above 100, is refused with kBadShare. "0", "1/0" and
    // "abc" name no share and are accepted silently, but the text is emptied. A decimal comma is
    // rewritten as a dot.
    const std::vector<Case> cases = {
        {"1/2", true, "1/2", false}, {"3/2", false, "", true},  {"0", true, "", false},
        {"50", true, "50", false},   {"150", false, "", true},  {"0,5/1", true, "0.5/1", false},
        {"1/0", true, "", false},    {"abc", true, "", false},
    };
    for (const auto& c : cases) {
        // The messages are cleared for each case, so each case is judged only on what its own call
        // showed.
        test::dialogs().messages.clear();
        QString text = c.in;
        EXPECT_EQ(CheckShare(text), c.ok) << c.in.toStdString();
        EXPECT_EQ(text, c.text) << c.in.toStdString();
        EXPECT_EQ(test::dialogs().messages, c.message ? QStringList{kBadShare} : QStringList{})
            << c.in.toStdString();
    }
}

TEST(Common, ParseShare) {
    struct Case { QString in; double num, den; QString text; };
    // A plain number is a percentage, so "50" gives 50/100. A zero or non-numeric denominator, or
    // a second slash, gives 0/1 and empties the text. A bad numerator alone gives 0 over the
    // stated denominator and keeps the text. "12345678901/3" keeps only 1234567890 as its
    // numerator, while the text stays whole.
    const std::vector<Case> cases = {
        {"1/2", 1, 2, "1/2"},         {"50", 50, 100, "50"},     {"1/0", 0, 1, ""},
        {"x/4", 0, 4, "x/4"},         {"2/y", 0, 1, ""},         {"1/2/3", 0, 1, ""},
        {"0.5/1", 0.5, 1, "0.5/1"},   {"12345678901/3", 1234567890, 3, "12345678901/3"},
        {"1,000/3", 0, 3, "1,000/3"},  // a comma is no thousands separator here
    };
    for (const auto& c : cases) {
        QString text = c.in;
        // Starting both outputs at -1 shows that ParseShare writes them on every path, including
        // the refused ones.
        double num = -1, den = -1;
        ParseShare(text, num, den);
        EXPECT_DOUBLE_EQ(num, c.num) << c.in.toStdString();
        EXPECT_DOUBLE_EQ(den, c.den) << c.in.toStdString();
        EXPECT_EQ(text, c.text) << c.in.toStdString();
    }
}

TEST(Common, IsValidAFM) {
    // Worked check for 090000045: the first eight digits, weighted 256, 128, …, 2, sum to 9·128 +
    // 4·2 = 1160, and 1160 mod 11 is 5, which is the ninth digit. Fewer than nine digits fails,
    // and so does a letter among the digits. After a prefix, only the last nine characters are
    // checked.
    const std::vector<std::pair<QString, bool>> cases = {
        {"", true},
        {"09000004", false},      // eight digits
        {"090000045", true},      {"090000046", false},
        {"EL090000045", true},    // a prefix is ignored
        {"ABC090000045", true},   {"EL090000046", false},
        {"0900000A5", false},     {"000000000", true},
        {"100000090", true},      // 256 + 18 = 274, remainder 10: only 0 ...
        {"100000091", false},     // ... not the 1 of "10"
    };
    for (const auto& [afm, valid] : cases) EXPECT_EQ(IsValidAFM(afm), valid) << afm.toStdString();
}

// Each test gets a fresh temporary directory, removed together with the fixture.
class FileInUseTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("book.xlsx")) const { return dir.filePath(name); }
    void create(const QString& name = QStringLiteral("book.xlsx")) const {
        QFile f(path(name));
        // An ASSERT inside a void helper returns only from the helper, so the calling test carries
        // on after a failed create.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("data");
    }
};

TEST_F(FileInUseTest, MissingFreeAndLocked) {
    // A missing file is not in use, and neither is an existing file that nobody holds.
    EXPECT_FALSE(FileInUse(path()));
    create();
    EXPECT_FALSE(FileInUse(path()));
    {
        QFile holder(path());
        ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
        // An exclusive flock taken through a second handle in this same process is enough for
        // FileInUse to report the file in use.
        ASSERT_EQ(::flock(holder.handle(), LOCK_EX | LOCK_NB), 0);
        EXPECT_TRUE(FileInUse(path()));
    }
    // Leaving the block closes holder, which drops the flock.
    EXPECT_FALSE(FileInUse(path()));
    QFile f(path());  // the test opened nothing for writing: still "data"
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("data"));
}

// fcntl record locks belong to a process, and a process never conflicts with its own locks, so the
// holder has to be a child process.
TEST_F(FileInUseTest, RecordLockOfAnotherProcess) {
    create();
    // ready tells the parent whether the child got its lock. release keeps the child, and its
    // lock, alive until the parent writes.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const QByteArray name = QFile::encodeName(path());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child uses only raw system calls and leaves through _exit, so it runs none of the
        // gtest or Qt state it copied from the parent.
        const int fd = ::open(name.constData(), O_RDWR);
        // A zeroed flock has start 0 and length 0, which locks the whole file.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // '1' reports the lock taken; '0' means the open or the lock failed.
        char c = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? '1' : '0';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        ::read(release[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // This read blocks until the child has answered, so FileInUse is asked only once the lock
    // exists.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, '1');
    EXPECT_TRUE(FileInUse(path()));
    ::write(release[1], "x", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_FALSE(FileInUse(path()));
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST_F(FileInUseTest, UnwritableFileIsInUse) {
    // Root ignores file permissions, so the read-only file would still open for writing and the
    // check would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    create();
    // With only owner read, opening for writing fails, and FileInUse counts that as in use.
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner));
    EXPECT_TRUE(FileInUse(path()));
}

TEST(Common, InputPasswordAnswered) {
    // Each queued handler answers the next modal dialog in turn, and its return value stands for
    // that dialog's result.
    test::dialogs().modals.enqueue([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("myDATA"));
        auto* edit = dialog.findChild<QLineEdit*>();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->maxLength(), 255);
        EXPECT_EQ(edit->text(), QStringLiteral("old"));
        // The old password is shown fully selected, so typing replaces it.
        EXPECT_EQ(edit->selectedText(), QStringLiteral("old"));
        QPushButton* ok = nullptr;
        for (auto* b : dialog.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("OK")) ok = b;
        EXPECT_TRUE(ok && ok->isDefault());
        edit->setText(QStringLiteral("νέος κωδικός"));
        // Clicking OK accepts the dialog, and InputPassword returns the edited text, Greek letters
        // included.
        ok->click();
        return dialog.result();
    });
    EXPECT_EQ(InputPassword("myDATA", "Κωδικός", "old"), QStringLiteral("νέος κωδικός"));

    test::dialogs().modals.enqueue([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("typed"));
        for (auto* b : dialog.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("Cancel")) b->click();
        return dialog.result();
    });
    // Cancel gives an empty string even though text was typed.
    EXPECT_EQ(InputPassword("myDATA", "Κωδικός", "old"), QString());
    // Both handlers were used, so each InputPassword call opened exactly one dialog.
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
}

TEST(Common, PaintButtonGlyphs) {
    QWidget window;
    // Each button is 40×20 and a child of window. The "tag" property is set only when the value is
    // valid.
    auto button = [&](const QString& caption, QVariant tag) {
        auto* b = new QToolButton(&window);
        b->setText(caption);
        if (tag.isValid()) b->setProperty("tag", tag);
        b->resize(40, 20);
        return b;
    };
    QToolButton* excluded = button("Χ", 7);
    QToolButton* painted = button("Χ", 8);
    QToolButton* untagged = button("Χ", QVariant());  // reads as tag 0
    QToolButton* outOfRange = button("Χ", 300);       // never excluded
    // The list holds the tags to leave alone. Tag 0 also covers the button that has no tag.
    PaintButtonGlyphs(&window, {7, 0, 300});

    EXPECT_EQ(excluded->text(), QStringLiteral("Χ"));
    EXPECT_TRUE(excluded->icon().isNull());
    EXPECT_EQ(untagged->text(), QStringLiteral("Χ"));
    // A painted button gives up its caption, becomes checkable and carries an icon the size of the
    // button. The checks sample two corners: the top right is white when off and red when on, and
    // the bottom left of the on image stays white.
    for (QToolButton* b : {painted, outOfRange}) {
        EXPECT_TRUE(b->text().isEmpty());
        EXPECT_TRUE(b->isCheckable());
        const QImage up = b->icon().pixmap(QSize(40, 20), QIcon::Normal, QIcon::Off).toImage();
        const QImage down = b->icon().pixmap(QSize(40, 20), QIcon::Normal, QIcon::On).toImage();
        ASSERT_EQ(up.size(), QSize(40, 20));
        EXPECT_EQ(up.pixelColor(39, 0), QColor(Qt::white));
        EXPECT_EQ(down.pixelColor(39, 0), QColor(Qt::red));
        EXPECT_EQ(down.pixelColor(0, 19), QColor(Qt::white));
        // Dark pixels of the off image and green-carrying pixels of the on image are counted. More
        // than three of each shows the caption was drawn in both states.
        int ink = 0, whiteInk = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                ink += up.pixelColor(x, y).lightness() < 128;
                whiteInk += down.pixelColor(x, y).green() > 128;  // red has no green
            }
        EXPECT_GT(ink, 3);       // the caption in black
        EXPECT_GT(whiteInk, 3);  // and in white on red
    }
}

}  // namespace
