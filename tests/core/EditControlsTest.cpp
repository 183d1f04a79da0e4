#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/Common.h"
#include "core/DateReading.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

using test::str;

// A shown, active window with a plain edit, which has the focus, and the edit under test.
template <class Edit>
struct Host {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* other = new QLineEdit(window.get());
    Edit* edit = new Edit(window.get());

    Host() {
        window->resize(300, 100);
        edit->setGeometry(10, 10, 200, 25);
        other->setGeometry(10, 50, 200, 25);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        EXPECT_TRUE(other->hasFocus());
    }
    void enter() {
        edit->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(edit->hasFocus());
    }
    void leave() {
        other->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(edit->hasFocus());
    }
    // Types the keys into the field after entering it; non-ASCII characters as the Greek
    // keyboard sends them.
    void type(const QString& keys) {
        enter();
        for (QChar c : keys) {
            if (c.unicode() < 128)
                QTest::keyClick(edit, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }
};

// ---- TEditReal ----------------------------------------------------------------------------

TEST(EditReal, TypingLeavingAndEnteringAgain) {
    Host<TEditReal> h;
    h.type(QStringLiteral("1234."));
    EXPECT_EQ(str(h.edit->text()), "1234,");  // the thousands key types the decimal separator
    EXPECT_DOUBLE_EQ(h.edit->Value(), 1234);
    QTest::keyClick(h.edit, ',');
    EXPECT_EQ(str(h.edit->text()), "1234,,");  // a second "," is typed as it is: no number now
    EXPECT_DOUBLE_EQ(h.edit->Value(), 0);
    QTest::keyClick(h.edit, Qt::Key_Backspace);
    EXPECT_DOUBLE_EQ(h.edit->Value(), 1234);
    h.leave();
    EXPECT_EQ(str(h.edit->text()), "1.234,00");
    EXPECT_DOUBLE_EQ(h.edit->Value(), 1234);
    h.enter();
    EXPECT_EQ(str(h.edit->text()), "1234,00");
    EXPECT_EQ(str(h.edit->selectedText()), "1234,00");
    EXPECT_DOUBLE_EQ(h.edit->Value(), 1234);
    // Typing over the selected text may type a "," again.
    QTest::keyClicks(h.edit, QStringLiteral(",5"));
    EXPECT_EQ(str(h.edit->text()), ",5");
    EXPECT_DOUBLE_EQ(h.edit->Value(), 0.5);
    h.leave();
    EXPECT_EQ(str(h.edit->text()), "0,50");
}

TEST(EditReal, KeyFilter) {
    struct Case { const char* keys; const char* text; double value; };
    const std::vector<Case> cases = {
        {"12a3", "123", 123},       {"-5", "-5", -5},       {"1,2,3", "1,2,3", 0},
        {"1.5", "1,5", 1.5},        {"7 +x/*", "7", 7},     {"Αβ9", "9", 9},
        // The "," the key "." typed is a thousands separator when "," follows three digits.
        {"1.234,5", "1.234,5", 1234.5},   {"12.345.678,9", "12.345.678,9", 12345678.9},
        {"1.234.567.890", "1.234.567.890", 1234567890},  {"1.234.5", "1.234.5", 0},
        {"1,234.5", "1,234.5", 0},        {"1.2,3", "1,2,3", 0},   {"1.2.3", "1,2.3", 0},
    };
    for (const auto& c : cases) {
        Host<TEditReal> h;
        h.type(QString::fromUtf8(c.keys));
        EXPECT_EQ(str(h.edit->text()), c.text) << c.keys;
        EXPECT_DOUBLE_EQ(h.edit->Value(), c.value) << c.keys;
    }
}

TEST(EditReal, EditingKeysWork) {
    Host<TEditReal> h;
    h.type(QStringLiteral("125"));
    QTest::keyClick(h.edit, Qt::Key_Backspace);
    QTest::keyClick(h.edit, Qt::Key_Home);
    QTest::keyClick(h.edit, Qt::Key_Delete);
    EXPECT_EQ(str(h.edit->text()), "2");
    EXPECT_DOUBLE_EQ(h.edit->Value(), 2);
}

// The desktop's editing commands reach the amount field, and a filled amount entered with Tab is
// selected, so what is typed replaces it.
TEST(EditReal, DesktopCommandsAndTypingOverAFilledAmount) {
    Host<TEditReal> h;
    h.edit->setValue(150);
    EXPECT_EQ(str(h.edit->text()), "150,00");
    QTest::keyClick(h.other, Qt::Key_Tab);
    ASSERT_TRUE(h.edit->hasFocus());
    QTest::keyClicks(h.edit, QStringLiteral("200"));
    h.leave();
    EXPECT_EQ(str(h.edit->text()), "200,00");
    EXPECT_DOUBLE_EQ(h.edit->Value(), 200);

    h.enter();
    h.edit->deselect();
    QTest::keyClick(h.edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(str(h.edit->selectedText()), "200,00");
    QTest::keyClick(h.edit, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(h.edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(str(h.edit->text()), "");
    QTest::keyClick(h.edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(str(h.edit->text()), "200,00");
    h.edit->clear();
    QTest::keyClick(h.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(str(h.edit->text()), "200,00");
    EXPECT_DOUBLE_EQ(h.edit->Value(), 200);
}

TEST(EditReal, EnterIsSwallowed) {
    Host<TEditReal> h;
    QSignalSpy returns(h.edit, &QLineEdit::returnPressed);
    h.type(QStringLiteral("12"));
    QTest::keyClick(h.edit, Qt::Key_Return);
    QTest::keyClick(h.edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(str(h.edit->text()), "12");
    EXPECT_EQ(returns.count(), 0);
}

TEST(EditReal, ValueWriter) {
    struct Case { double value; const char* text; double kept; };
    const std::vector<Case> cases = {
        {1234.567, "1.234,57", 1234.57},          {0, "", 0},
        {-0.5, "-0,50", -0.5},                    {1234567.891, "1.234.567,89", 1234567.89},
        {0.004, "0,00", 0},                       {12, "12,00", 12},
    };
    for (const auto& c : cases) {
        TEditReal edit;
        edit.setText(QStringLiteral("99"));
        edit.setValue(c.value);
        EXPECT_EQ(str(edit.text()), c.text) << c.value;
        EXPECT_DOUBLE_EQ(edit.Value(), c.kept) << c.value;
    }
}

// An amount whose decimal value ends in 5 at the third decimal shows rounded away from zero,
// whatever its binary value, and the edit keeps exactly the shown amount: set in code, typed, or
// read back from a stored value.
TEST(EditReal, ShowsAndKeepsTheAmountRoundedAsShown) {
    struct Case { double value; const char* typed; const char* shown; double kept; };
    const std::vector<Case> cases = {
        {7.175, "7,175", "7,18", 7.18},          {-7.175, "-7,175", "-7,18", -7.18},
        {2.675, "2,675", "2,68", 2.68},          {1.005, "1,005", "1,01", 1.01},
        {10.125, "10,125", "10,13", 10.13},      {1234.565, "1234,565", "1.234,57", 1234.57},
    };
    for (const auto& c : cases) {
        TEditReal edit;
        edit.setValue(c.value);
        EXPECT_EQ(str(edit.text()), c.shown) << c.value;
        EXPECT_EQ(edit.Value(), c.kept) << c.value;

        Host<TEditReal> h;
        h.type(QString::fromUtf8(c.typed));
        h.leave();
        EXPECT_EQ(str(h.edit->text()), c.shown) << c.typed;
        EXPECT_EQ(h.edit->Value(), c.kept) << c.typed;

        TEditFloat f;
        f.setValue(c.value);
        EXPECT_EQ(str(f.text()), c.shown) << c.value;
        EXPECT_EQ(f.Value(), c.kept) << c.value;
    }
}

// A typed lone "," or "-", or a pasted text that is no number: Value 0 meanwhile, and leaving
// is refused with the message, the text kept as it is for the clerk to mend, never cleared.
TEST(EditReal, NoNumberYetGivesZeroAndIsRefusedOnLeaving) {
    for (const char* text : {",", "-", "12a", "1,2,3", "-,"}) {
        Host<TEditReal> h;
        h.enter();
        h.edit->setText(QStringLiteral("5"));
        EXPECT_NO_THROW(h.edit->setText(QString::fromUtf8(text))) << text;
        EXPECT_DOUBLE_EQ(h.edit->Value(), 0) << text;
        QSignalSpy exits(h.edit, &QxEdit::exited);
        test::dialogs().reset();
        h.leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(str(h.edit->text()), text) << text;
        EXPECT_DOUBLE_EQ(h.edit->Value(), 0) << text;
        EXPECT_EQ(test::dialogs().messages, QStringList{notANumber(QString::fromUtf8(text))}) << text;
        EXPECT_TRUE(h.edit->hasFocus()) << text;
        EXPECT_EQ(exits.count(), 0) << text;
    }
}

TEST(EditReal, LeavingShowsTheValueItKeeps) {
    struct Case { const char* typed; const char* shown; double value; };
    const std::vector<Case> cases = {
        {"0", "0,00", 0}, {"-3,5", "-3,50", -3.5}, {"1,235", "1,24", 1.24}, {"1000000", "1.000.000,00", 1e6},
    };
    for (const auto& c : cases) {
        Host<TEditReal> h;
        h.type(QString::fromUtf8(c.typed));
        h.leave();
        EXPECT_EQ(str(h.edit->text()), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(h.edit->Value(), c.value) << c.typed;
    }
    // A pasted grouped amount is read without its separators.
    Host<TEditReal> h;
    h.enter();
    h.edit->setText(QStringLiteral("1.234.567,8"));
    EXPECT_DOUBLE_EQ(h.edit->Value(), 1234567.8);
    h.leave();
    EXPECT_EQ(str(h.edit->text()), "1.234.567,80");
}

TEST(EditReal, PastedTexts) {
    // As pasted from a spreadsheet, a web page or a bank statement.
    struct Case { const char* pasted; double value; const char* left; };
    const std::vector<Case> cases = {
        {"1.234,56", 1234.56, "1.234,56"},  {"1234.56", 1234.56, "1.234,56"},   {"12.5", 12.5, "12,50"},
        {"1.234", 1234, "1.234,00"},        {"1.234.567", 1234567, "1.234.567,00"},
        {"12,50\n", 12.5, "12,50"},         {"\t-3,5 ", -3.5, "-3,50"},
        {"12,50 €", 0, "12,50 €"},  // no number: refused, kept as pasted
    };
    for (const auto& c : cases) {
        Host<TEditReal> h;
        h.enter();
        h.edit->setText(QString::fromUtf8(c.pasted));
        EXPECT_DOUBLE_EQ(h.edit->Value(), c.value) << c.pasted;
        test::dialogs().reset();
        h.leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(str(h.edit->text()), c.left) << c.pasted;
        EXPECT_DOUBLE_EQ(h.edit->Value(), c.value) << c.pasted;
        EXPECT_EQ(test::dialogs().messages.size(), c.value == 0 ? 1 : 0) << c.pasted;
    }
}

TEST(EditReal, RightAlignedByDefault) {
    TEditReal edit;
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    edit.setAlignment(Qt::AlignCenter);
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// ---- One reading of a number, in every kind of number field ---------------------------------

// How a number field takes a text: read (the text shown after leaving, the value), or refused
// with its message, the text kept as it stands for the clerk to mend and the focus kept.
enum class Taken { Read, NotANumber, NotWhole };
struct Reading {
    const char* left;  // the text after leaving (kept as it stands when refused)
    double value;
    Taken taken;
};

QString refusalOf(const Reading& r) {
    switch (r.taken) {
    case Taken::Read: return {};
    case Taken::NotANumber: return notANumber(QString::fromUtf8(r.left));
    case Taken::NotWhole:
        return QStringLiteral("Το «%1» δεν είναι ακέραιος αριθμός: διορθώστε το ή σβήστε το.").arg(QString::fromUtf8(r.left));
    }
    return {};
}

// The text typed key by key into the field that has the focus, or pasted there with Ctrl+V from
// the clipboard; then Tab (the focus to the other field).
template <class Edit>
void expectReading(const char* kind, bool typed, const char* text, const Reading& r, int decimals = 2) {
    SCOPED_TRACE(std::string(kind) + (typed ? ", typed «" : ", pasted «") + text + "»");
    Host<Edit> h;
    if constexpr (std::is_same_v<Edit, TEditFloat>) h.edit->setDecimalDigits(decimals);
    h.enter();
    ASSERT_EQ(QApplication::focusWidget(), h.edit);
    if (typed) {
        for (const QChar c : QString::fromUtf8(text)) {
            if (c == u'\n')
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            else
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
    } else {
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }
    QSignalSpy exits(h.edit, &QxEdit::exited);
    test::dialogs().reset();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    const QString said = refusalOf(r);
    EXPECT_EQ(str(test::dialogs().messages.join(u'|')), str(said));
    EXPECT_EQ(str(h.edit->text()), r.left);
    EXPECT_DOUBLE_EQ(double(h.edit->Value()), r.value);
    EXPECT_EQ(QApplication::focusWidget() == h.edit, !said.isEmpty());
    EXPECT_EQ(exits.count(), said.isEmpty() ? 1 : 0);
}

// Typed or pasted, every kind of number field reads a text in the Greek form exactly or refuses
// it and says so: «1,234.56» is never 1,23, «1.2.3» never 123, «12,3,4» never 12,34. A blank paste
// (an empty spreadsheet cell) is an empty field. The keys type what they show: a letter is
// dropped as it is typed, the key "." types the "," of «1234.56» and, before three digits and a
// ",", the thousands separator of «1.234,56».
TEST(NumberTexts, EveryKindOfNumberFieldReadsOneWay) {
    using T = Taken;
    const struct {
        const char* text;
        Reading typedAmount, pastedAmount, typedWhole, pastedWhole;
    } cases[] = {
        {"1,234.56", {"1,234.56", 0, T::NotANumber}, {"1,234.56", 0, T::NotANumber}, {"1,234.56", 0, T::NotANumber},
         {"1,234.56", 0, T::NotANumber}},
        {"1.234,56", {"1.234,56", 1234.56, T::Read}, {"1.234,56", 1234.56, T::Read}, {"1.234,56", 0, T::NotWhole},
         {"1.234,56", 0, T::NotWhole}},
        {" ", {"", 0, T::Read}, {"", 0, T::Read}, {"", 0, T::Read}, {"", 0, T::Read}},
        {" \n", {"", 0, T::Read}, {"", 0, T::Read}, {"", 0, T::Read}, {"", 0, T::Read}},
        {"12a,5", {"12,50", 12.5, T::Read}, {"12a,5", 0, T::NotANumber}, {"12,5", 0, T::NotWhole},
         {"12a,5", 0, T::NotANumber}},
        {"-5", {"-5,00", -5, T::Read}, {"-5,00", -5, T::Read}, {"-5", -5, T::Read}, {"-5", -5, T::Read}},
        {"1.2.3", {"1,2.3", 0, T::NotANumber}, {"1.2.3", 0, T::NotANumber}, {"1.2.3", 0, T::NotANumber},
         {"1.2.3", 0, T::NotANumber}},
        {"12,3,4", {"12,3,4", 0, T::NotANumber}, {"12,3,4", 0, T::NotANumber}, {"12,3,4", 0, T::NotANumber},
         {"12,3,4", 0, T::NotANumber}},
        {"1234.56", {"1.234,56", 1234.56, T::Read}, {"1.234,56", 1234.56, T::Read}, {"1234.56", 0, T::NotWhole},
         {"1234.56", 0, T::NotWhole}},
        {"1.234", {"1,23", 1.23, T::Read}, {"1.234,00", 1234, T::Read}, {"1234", 1234, T::Read}, {"1234", 1234, T::Read}},
    };
    for (const auto& c : cases) {
        expectReading<TEditReal>("TEditReal", true, c.text, c.typedAmount);
        expectReading<TEditReal>("TEditReal", false, c.text, c.pastedAmount);
        if (std::string(c.text) != "1.234") expectReading<TEditFloat>("TEditFloat", true, c.text, c.typedAmount, 4);
        expectReading<TEditFloat>("TEditFloat", false, c.text, c.pastedAmount, 4);
        expectReading<TEditInt>("TEditInt", true, c.text, c.typedWhole);
        expectReading<TEditInt>("TEditInt", false, c.text, c.pastedWhole);
    }
    // The key "." types the decimal separator: with four decimals shown, «1.234» typed is 1,234.
    expectReading<TEditFloat>("TEditFloat", true, "1.234", {"1,234", 1.234, Taken::Read}, 4);
}

// ---- TEditFloat ---------------------------------------------------------------------------

TEST(EditFloat, ValueWriterTrimsZerosBeyondTwoDecimals) {
    struct Case { int digits; double value; const char* text; double kept; };
    const std::vector<Case> cases = {
        {4, 2.5, "2,50", 2.5},          {4, 1.2345, "1,2345", 1.2345},  {5, 1.5, "1,50", 1.5},
        {5, 1.234, "1,234", 1.234},     {4, 1.23456, "1,2346", 1.2346}, {2, 2.5, "2,50", 2.5},
        {3, 1234.5, "1.234,50", 1234.5}, {0, 1234.6, "1.235", 1235},    {4, 0, "", 0},
        {4, 10, "10,00", 10},
    };
    for (const auto& c : cases) {
        TEditFloat edit;
        EXPECT_EQ(edit.DecimalDigits(), 2);
        edit.setDecimalDigits(c.digits);
        edit.setValue(c.value);
        EXPECT_EQ(str(edit.text()), c.text) << c.digits << " " << c.value;
        EXPECT_DOUBLE_EQ(edit.Value(), c.kept) << c.digits << " " << c.value;
    }
}

TEST(EditFloat, LeavingTrimsZerosBeyondTwoDecimals) {
    struct Case { int digits; const char* typed; const char* shown; double value; };
    const std::vector<Case> cases = {
        {5, "1,50000", "1,50", 1.5},  {5, "1,234", "1,234", 1.234},  {4, "1234,5", "1.234,50", 1234.5},
        {2, "1,5", "1,50", 1.5},      {3, "0", "0,00", 0},           {3, "2,0005", "2,001", 2.001},
    };
    for (const auto& c : cases) {
        Host<TEditFloat> h;
        h.edit->setDecimalDigits(c.digits);
        h.type(QString::fromUtf8(c.typed));
        h.leave();
        EXPECT_EQ(str(h.edit->text()), c.shown) << c.typed;
        EXPECT_DOUBLE_EQ(h.edit->Value(), c.value) << c.typed;
    }
}

TEST(EditFloat, EnteringDropsThousandsAndSelects) {
    Host<TEditFloat> h;
    h.edit->setDecimalDigits(3);
    h.edit->setValue(1234.5);
    h.enter();
    EXPECT_EQ(str(h.edit->text()), "1234,50");
    EXPECT_EQ(str(h.edit->selectedText()), "1234,50");
}

// ---- TEditInt -----------------------------------------------------------------------------

TEST(EditInt, ValueWriter) {
    TEditInt edit;
    edit.setValue(0);
    EXPECT_EQ(str(edit.text()), "");
    edit.setValue(-42);
    EXPECT_EQ(str(edit.text()), "-42");
    EXPECT_EQ(edit.Value(), -42);
    edit.setValue(0);
    EXPECT_EQ(str(edit.text()), "");
    EXPECT_EQ(edit.Value(), 0);
}

TEST(EditInt, TypingAndLeaving) {
    // What is no whole number of the field's range as the field is left is refused with a
    // message and kept as typed, never cleared.
    struct Case { const char* keys; const char* typed; int value; const char* left; const char* said; };
    const std::vector<Case> cases = {
        {"a1b2", "12", 12, "12", ""},    {"-7", "-7", -7, "-7", ""},
        {"1,5.", "1,5.", 0, "1,5.", "Το «1,5.» δεν είναι αριθμός: διορθώστε το ή σβήστε το."},
        {"12,5", "12,5", 0, "12,5", "Το «12,5» δεν είναι ακέραιος αριθμός: διορθώστε το ή σβήστε το."},
        {"1.234", "1.234", 1234, "1234", ""},  {"5,00", "5,00", 5, "5", ""},
        {"5-", "5-", 0, "5-", "Το «5-» δεν είναι αριθμός: διορθώστε το ή σβήστε το."},
        {"-", "-", 0, "-", "Το «-» δεν είναι αριθμός: διορθώστε το ή σβήστε το."},
        {"xyz", "", 0, "", ""},
        {"99999999999", "99999999999", 0, "99999999999", "Ο αριθμός 99999999999 είναι εκτός των ορίων του πεδίου."},
    };
    for (const auto& c : cases) {
        Host<TEditInt> h;
        EXPECT_NO_THROW(h.type(QString::fromUtf8(c.keys))) << c.keys;
        EXPECT_EQ(str(h.edit->text()), c.typed) << c.keys;
        EXPECT_EQ(h.edit->Value(), c.value) << c.keys;
        QTest::keyClick(h.edit, Qt::Key_Return);  // swallowed
        EXPECT_EQ(str(h.edit->text()), c.typed) << c.keys;
        test::dialogs().reset();
        h.leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(str(h.edit->text()), c.left) << c.keys;
        EXPECT_EQ(h.edit->Value(), c.value) << c.keys;
        EXPECT_EQ(str(test::dialogs().messages.join(u'|')), c.said) << c.keys;
        EXPECT_EQ(h.edit->hasFocus(), *c.said != 0) << c.keys;
    }
}

TEST(EditInt, PastedTextWithBlanks) {
    Host<TEditInt> h;
    h.enter();
    h.edit->setText(QStringLiteral(" 12\n"));
    EXPECT_EQ(h.edit->Value(), 12);
    h.leave();
    EXPECT_EQ(str(h.edit->text()), "12");
    EXPECT_EQ(h.edit->Value(), 12);
}

// ---- TMaskEditDate ------------------------------------------------------------------------

// The messages that refuse a date: one typed whole that does not exist, one not typed whole.
QString dateNotExisting(const char* date) { return test::u8("Η ημερομηνία %1 δεν υπάρχει.").arg(QString::fromUtf8(date)); }
QString dateNotWhole(const char* typed) {
    return test::u8("Η ημερομηνία «%1» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την.")
        .arg(QString::fromUtf8(typed));
}

TEST(MaskEditDate, TypingAndLeaving) {
    // Keys typed into an empty field; "/" moves on to the next part, leaving blanks. A date
    // taken is shown whole; one that does not exist or is not typed whole is refused, named as
    // typed: the text stays, the focus comes back, no exited(), DateStr stays empty.
    struct Case { const char* keys; const char* shown; const char* dateStr; QString refusal; };
    const std::vector<Case> cases = {
        {"5/3/24", "05/03/2024", "2024/03/05", {}},
        {"0503", "05/03/20__", "", dateNotWhole("05/03")},
        {"050324", "05/03/2024", "2024/03/05", {}},
        {"31/12/99", "31/12/2099", "2099/12/31", {}},
        {"31/04/24", "31/04/2024", "", dateNotExisting("31/04/2024")},
        {"29/02/23", "29/02/2023", "", dateNotExisting("29/02/2023")},
        {"29/02/24", "29/02/2024", "2024/02/29", {}},
        {"5/3/2", "5_/3_/202_", "", dateNotWhole("5/3/202")},
        {"/3/24", "__/3_/2024", "", dateNotWhole("/3/2024")},
        {"5//24", "5_/24/20__", "", dateNotWhole("5/24")},
        {"3", "3_/__/20__", "", dateNotWhole("3")},
        {"00/01/24", "00/01/2024", "", dateNotExisting("00/01/2024")},
        {"1/13/24", "1_/13/2024", "", dateNotExisting("01/13/2024")},
        {"ab1/c2/2x5", "01/02/2025", "2025/02/01", {}},
        // the year typed in full
        {"05032024", "05/03/2024", "2024/03/05", {}},
        {"5/3/2024", "05/03/2024", "2024/03/05", {}},
        {"05/03/2024", "05/03/2024", "2024/03/05", {}},
        {"29022024", "29/02/2024", "2024/02/29", {}},
        {"29022023", "29/02/2023", "", dateNotExisting("29/02/2023")},
        {"05032099", "05/03/2099", "2099/03/05", {}},
        {"0503202", "05/03/202_", "", dateNotWhole("05/03/202")},
        {"050320", "05/03/2020", "2020/03/05", {}},
        // nothing typed: the field stays empty, and says nothing
        {"", "__/__/20__", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Host<TMaskEditDate> h;
        QSignalSpy exited(h.edit, &QxEdit::exited);
        h.type(QString::fromUtf8(c.keys));
        test::dialogs().reset();
        h.leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(str(h.edit->displayText()), c.shown);
        EXPECT_EQ(str(h.edit->DateStr()), c.dateStr);
        EXPECT_EQ(test::dialogs().messages, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
        EXPECT_EQ(h.edit->hasFocus(), !c.refusal.isEmpty());
        EXPECT_EQ(exited.count(), c.refusal.isEmpty() ? 1 : 0);
    }
}

// The same digits are the same date in both masks: eight digits with the year as typed, six with
// the century of the document mask's fixed "20"; what is no date is refused alike.
TEST(MaskEditDate, BothMasksReadTheSameDigitsAlike) {
    struct Case { const char* keys; const char* dateStr; QString refusal; };
    const std::vector<Case> cases = {
        {"16032024", "2024/03/16", {}},
        {"160324", "2024/03/16", {}},
        {"31022020", "", dateNotExisting("31/02/2020")},
        {"310220", "", dateNotExisting("31/02/2020")},
        {"1005", "", dateNotWhole("10/05")},
        {"", "", {}},
    };
    for (const bool fullYear : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + (fullYear ? " in the full-year mask" : " in the document mask"));
            Host<TMaskEditDate> h;
            h.edit->setFullYear(fullYear);
            h.type(QString::fromUtf8(c.keys));
            test::dialogs().reset();
            h.leave();
            QCoreApplication::processEvents();
            EXPECT_EQ(str(h.edit->DateStr()), c.dateStr);
            EXPECT_EQ(test::dialogs().messages, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
            EXPECT_EQ(str(h.edit->shownDate()), c.dateStr[0] ? str(FlipDateOrder(QString::fromLatin1(c.dateStr))) : "");
        }
    }
}

// A date shown (a stored one) typed over by a slip is refused and kept as typed, never emptied:
// DateStr still holds the stored date, and leaving again refuses again until it is mended or
// emptied by the clerk.
TEST(MaskEditDate, ASlipOverAStoredDateIsRefusedNotEmptied) {
    for (const bool fullYear : {false, true}) {
        SCOPED_TRACE(fullYear ? "full-year mask" : "document mask");
        Host<TMaskEditDate> h;
        h.edit->setFullYear(fullYear);
        h.edit->setDateStr(QStringLiteral("2020/02/01"));
        h.enter();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31022020"));
        test::dialogs().reset();
        h.leave();
        QCoreApplication::processEvents();
        EXPECT_EQ(test::dialogs().messages, QStringList{dateNotExisting("31/02/2020")});
        EXPECT_EQ(str(h.edit->displayText()), "31/02/2020");
        EXPECT_EQ(str(h.edit->DateStr()), "2020/02/01");
        ASSERT_TRUE(h.edit->hasFocus());
        // A command that leaves the field first finds it refused.
        test::dialogs().reset();
        EXPECT_FALSE(leaveTypingField());
        EXPECT_EQ(test::dialogs().messages, QStringList{dateNotExisting("31/02/2020")});
        // Emptied by the clerk: taken as empty.
        QTest::keyClick(h.edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(h.edit, Qt::Key_Delete);
        test::dialogs().reset();
        EXPECT_TRUE(leaveTypingField());
        EXPECT_TRUE(test::dialogs().messages.isEmpty());
        EXPECT_EQ(str(h.edit->DateStr()), "");
    }
}

TEST(MaskEditDate, BlankPositionsBeforeLeaving) {
    Host<TMaskEditDate> h;
    h.type(QStringLiteral("5/3/24"));
    EXPECT_EQ(str(h.edit->displayText()), "5_/3_/2024");
    EXPECT_EQ(str(h.edit->DateStr()), "");  // set only on leaving
    EXPECT_EQ(str(TMaskEditDate::normalized(h.edit->displayText())), "05/03/2024");
    EXPECT_EQ(str(TMaskEditDate::normalized(QStringLiteral(" 5/ 3/2024"))), "05/03/2024");
}

TEST(MaskEditDate, EmptyFieldIsTypedFromItsStartHoweverEntered) {
    Host<TMaskEditDate> h;
    h.edit->setDateStr(QStringLiteral("2024/01/01"));  // a record shown, then a new one
    h.edit->setDateStr(QString());
    h.edit->setFocus();  // as a window moving the focus in code
    ASSERT_TRUE(h.edit->hasFocus());
    QTest::keyClicks(h.edit, QStringLiteral("5/3/24"));
    h.leave();
    EXPECT_EQ(str(h.edit->DateStr()), "2024/03/05");
}

// A click anywhere in an empty mask (or in its blank part) leaves the caret where it fell; the
// digits typed then still fill the date from its first empty position.
TEST(MaskEditDate, DigitsTypedAfterAClickGoToTheFirstEmptyPosition) {
    struct Case {
        bool fullYear;
        const char* before;  // typed first (with Tab into the field), or nothing
        int clickAt;         // caret position the click aims at
        const char* keys;
        const char* dateStr;
    };
    const std::vector<Case> cases = {
        {false, "", 4, "310124", "2024/01/31"},     {false, "", 7, "310124", "2024/01/31"},
        {false, "", 9, "310124", "2024/01/31"},     {false, "", 10, "310124", "2024/01/31"},
        {false, "", 0, "310124", "2024/01/31"},     {false, "", 7, "31/1/24", "2024/01/31"},
        {false, "", 4, "31012024", "2024/01/31"},   {false, "3101", 10, "24", "2024/01/31"},
        {true, "", 5, "31011999", "1999/01/31"},    {true, "", 10, "31011999", "1999/01/31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " after a click at " + std::to_string(c.clickAt) + " behind '" + c.before + "'");
        Host<TMaskEditDate> h;
        h.edit->setFullYear(c.fullYear);
        if (*c.before) h.type(QString::fromLatin1(c.before));
        // The point of the field whose nearest caret position is the one aimed at (the far
        // right of the field for the end).
        QPoint at(h.edit->width() - 4, h.edit->height() / 2);
        for (int x = 0; x < h.edit->width() && c.clickAt < 10; ++x)
            if (h.edit->cursorPositionAt(QPoint(x, at.y())) == c.clickAt) {
                at.setX(x);
                break;
            }
        QTest::mouseClick(h.edit, Qt::LeftButton, {}, at);
        ASSERT_TRUE(h.edit->hasFocus());
        // The caret stands where the click put it (a fixed character moves it to the next
        // free position).
        if (!*c.before && c.clickAt > 0) {
            EXPECT_GE(h.edit->cursorPosition(), c.clickAt - 1);
        }
        QTest::keyClicks(h.edit, QString::fromLatin1(c.keys));
        h.leave();
        EXPECT_EQ(str(h.edit->DateStr()), c.dateStr);
    }
}

TEST(MaskEditDate, TypingOverADateReplacesIt) {
    // However the field is entered without the mouse: by the window's keys or in code.
    struct Case { const char* keys; const char* dateStr; };
    const std::vector<Case> cases = {
        {"7/4/25", "2025/04/07"}, {"06042025", "2025/04/06"}, {"2/1/24", "2024/01/02"}, {"060425", "2025/04/06"},
    };
    for (bool inCode : {false, true}) {
        for (const auto& c : cases) {
            Host<TMaskEditDate> h;
            h.edit->setDateStr(QStringLiteral("2023/10/10"));
            if (inCode)
                h.edit->setFocus();
            else
                h.enter();
            QTest::keyClicks(h.edit, QString::fromUtf8(c.keys));
            h.leave();
            EXPECT_EQ(str(h.edit->DateStr()), c.dateStr) << c.keys << " in code " << inCode;
        }
    }
}

// Whatever runs a command while a date is being typed finds the date shown: a click on a button
// that takes no focus (a picker), a toolbar button, a shortcut, a function key, Enter. The
// focus stays in the field and no leave is signalled; a click inside the field takes nothing.
TEST(MaskEditDate, ACommandLeavesTheFieldFirstAsTabWould) {
    struct Case {
        const char* name;
        std::function<void(Host<TMaskEditDate>&, QToolButton*)> act;
        bool left;
    };
    const std::vector<Case> cases = {
        {"click on a picker without focus", [](auto&, QToolButton* b) { QTest::mouseClick(b, Qt::LeftButton); }, true},
        {"shortcut of the window",
         [](auto& h, QToolButton*) { QTest::keyClick(h.edit, Qt::Key_S, Qt::ControlModifier); }, true},
        {"function key", [](auto& h, QToolButton*) { QTest::keyClick(h.edit, Qt::Key_F2); }, true},
        {"F3 opens the field's own list", [](auto& h, QToolButton*) { QTest::keyClick(h.edit, Qt::Key_F3); }, false},
        {"Enter of a window without a default button", [](auto& h, QToolButton*) { QTest::keyClick(h.edit, Qt::Key_Return); },
         false},
        {"click inside the field", [](auto& h, QToolButton*) { QTest::mouseClick(h.edit, Qt::LeftButton); }, false},
        {"typing on", [](auto& h, QToolButton*) { QTest::keyClick(h.edit, Qt::Key_Left); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host<TMaskEditDate> h;
        auto* picker = new QToolButton(h.window.get());
        picker->setFocusPolicy(Qt::NoFocus);
        picker->setGeometry(220, 10, 25, 25);
        picker->show();
        auto* save = new QAction(h.window.get());
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        h.window->addAction(save);
        QStringList seen;  // DateStr as each command found it
        QObject::connect(picker, &QToolButton::clicked, [&] { seen << h.edit->DateStr(); });
        QObject::connect(save, &QAction::triggered, [&] { seen << h.edit->DateStr(); });
        QSignalSpy exited(h.edit, &QxEdit::exited);
        h.type(QStringLiteral("5/3/24"));
        c.act(h, picker);
        EXPECT_TRUE(h.edit->hasFocus());
        EXPECT_EQ(exited.count(), c.left ? 1 : 0);
        EXPECT_EQ(str(h.edit->DateStr()), c.left ? "2024/03/05" : "");
        for (const QString& s : seen) EXPECT_EQ(str(s), "2024/03/05");
        EXPECT_EQ(str(h.edit->displayText()), c.left ? "05/03/2024" : "5_/3_/2024");
        // The field's exit work ran once for what was typed: leaving it now runs it only when
        // something was typed since.
        h.leave();
        EXPECT_EQ(exited.count(), 1);
        EXPECT_EQ(str(h.edit->DateStr()), "2024/03/05");
    }
}

// ---- Leaving the field before a command -----------------------------------------------------

// A field's own picker button is part of the field: a press runs no exit work, hands the picker
// the text as typed and leaves the focus in the field; another button that takes no focus is a
// command that leaves the field first.
TEST(FieldLeaving, AFieldsOwnPickerButtonIsPartOfTheField) {
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own ? "the field's own picker" : "another field's picker");
        Host<TEditReal> h;
        // The window takes the focus on a click, as the frame of an MDI child does: not from the
        // field its own picker belongs to.
        if (own) h.window->setFocusPolicy(Qt::StrongFocus);
        auto* picker = new QPushButton(QStringLiteral("..."), h.window.get());
        picker->setGeometry(220, 10, 25, 25);
        picker->show();
        setPickerOf(picker, own ? static_cast<QWidget*>(h.edit) : h.other);
        EXPECT_EQ(pickerField(picker), own ? static_cast<QWidget*>(h.edit) : h.other);
        QString seen;
        QObject::connect(picker, &QPushButton::clicked, [&] { seen = h.edit->text(); });
        QSignalSpy exited(h.edit, &QxEdit::exited);
        h.type(QStringLiteral("12,5"));
        QTest::mouseClick(picker, Qt::LeftButton);
        EXPECT_TRUE(h.edit->hasFocus());
        EXPECT_EQ(exited.count(), own ? 0 : 1);
        EXPECT_EQ(str(seen), own ? "12,5" : "12,50");
        EXPECT_EQ(picker->focusPolicy(), Qt::NoFocus);
    }
}

// A picker button takes no focus: where the field has no F3 of its own, F3 in the field presses
// it with the partly typed text, and only there.
TEST(FieldLeaving, FThreeInAFieldPressesThePickerGivenIt) {
    for (const bool f3Opens : {true, false}) {
        SCOPED_TRACE(f3Opens ? "F3 given to the picker" : "F3 left to the field");
        Host<QLineEdit> h;
        auto* picker = new QPushButton(QStringLiteral("..."), h.window.get());
        picker->setGeometry(220, 10, 25, 25);
        picker->show();
        setPickerOf(picker, h.edit, f3Opens);
        QString seen;
        int presses = 0;
        QObject::connect(picker, &QPushButton::clicked, [&] {
            ++presses;
            seen = h.edit->text();
        });
        h.type(QStringLiteral("ΑΘΗ"));
        QTest::keyClick(h.edit, Qt::Key_F3);
        EXPECT_EQ(presses, f3Opens ? 1 : 0);
        if (f3Opens) {
            EXPECT_EQ(str(seen), "ΑΘΗ");
        }
        EXPECT_TRUE(h.edit->hasFocus());
        EXPECT_EQ(str(h.edit->text()), "ΑΘΗ");
    }
}

// Enter on a focused button presses it, whether the window moves on with Enter or not.
TEST(FieldLeaving, EnterOnAFocusedButtonPressesIt) {
    for (const bool movesOn : {false, true}) {
        SCOPED_TRACE(movesOn ? "a window whose Enter moves on" : "a plain window");
        Host<QLineEdit> h;
        auto* button = new QPushButton(QStringLiteral("Αποθήκευση"), h.window.get());
        button->setAutoDefault(false);
        button->setGeometry(220, 50, 60, 25);
        button->show();
        auto* tick = new QToolButton(h.window.get());
        tick->setCheckable(true);
        tick->setGeometry(220, 10, 25, 25);
        tick->show();
        int presses = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
        // Moves the focus on with Enter, as the entry windows do for their controls.
        struct MoveOn : QObject {
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_Return) return false;
                QApplication::focusWidget()->nextInFocusChain()->setFocus(Qt::TabFocusReason);
                return true;
            }
        } moveOn;
        if (movesOn) button->installEventFilter(&moveOn);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(presses, 2);
        EXPECT_TRUE(button->hasFocus());
        // With a modifier, or on a mark, Enter is left to the window.
        QTest::keyClick(button, Qt::Key_Return, Qt::ShiftModifier);
        EXPECT_EQ(presses, 2);
        tick->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tick, Qt::Key_Return);
        EXPECT_FALSE(tick->isChecked());
    }
}


// A window whose amount field refuses anything above 100 as its exit work does: it says so and
// takes the focus back. Its commands record what they found.
struct RefusingHost : Host<TEditReal> {
    QToolButton* picker = new QToolButton(window.get());       // takes no focus
    QPushButton* button = new QPushButton(window.get());       // takes the focus by a click
    QAction* save = new QAction(window.get());
    std::vector<double> commands;  // Value of the field as each command found it
    int refusals = 0;

    RefusingHost() {
        picker->setFocusPolicy(Qt::NoFocus);
        picker->setGeometry(220, 10, 25, 25);
        button->setGeometry(220, 50, 60, 25);
        picker->show();
        button->show();
        save->setShortcut(QKeySequence(Qt::Key_F2));
        window->addAction(save);
        for (QAbstractButton* b : {static_cast<QAbstractButton*>(picker), static_cast<QAbstractButton*>(button)})
            QObject::connect(b, &QAbstractButton::clicked, [this] { commands.push_back(edit->Value()); });
        QObject::connect(save, &QAction::triggered, [this] { commands.push_back(edit->Value()); });
        QObject::connect(edit, &QxEdit::exited, [this] {
            if (edit->Value() <= 100) return;
            ++refusals;
            edit->setFocus(Qt::OtherFocusReason);
        });
    }
};

TEST(FieldLeaving, AValueTheExitWorkRefusesKeepsTheCommandFromRunning) {
    const struct {
        const char* name;
        std::function<void(RefusingHost&)> act;
    } commands[] = {
        {"click on a button without focus", [](RefusingHost& h) { QTest::mouseClick(h.picker, Qt::LeftButton); }},
        {"click on a button that takes the focus", [](RefusingHost& h) { QTest::mouseClick(h.button, Qt::LeftButton); }},
        {"function key of a shortcut", [](RefusingHost& h) { QTest::keyClick(h.edit, Qt::Key_F2); }},
        {"action triggered in code", [](RefusingHost& h) {
             if (leaveTypingField()) h.save->trigger();
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        {
            RefusingHost h;
            h.type(QStringLiteral("150"));
            c.act(h);
            EXPECT_TRUE(h.commands.empty());
            EXPECT_EQ(h.refusals, 1);
            EXPECT_TRUE(h.edit->hasFocus());
        }
        RefusingHost h;
        h.type(QStringLiteral("50"));
        c.act(h);
        EXPECT_EQ(h.commands, std::vector<double>{50});
        EXPECT_EQ(str(h.edit->text()), "50,00");
    }
}

// ---- An exit that puts back or changes the window stops the command that left the field ----------

// Message boxes shown for real and answered by a click through the window system, after which no
// window is active until the test gives the window its activation back, as on a desktop whose
// window manager does so in its own time. Questions are answered from the scripted queue.
class LateActivationBoxes : public DialogService {
public:
    void message(QWidget* parent, const QString& text, Icon icon) override {
        test::dialogs().messages << text;
        answerWhenUp();
        WidgetDialogService().message(parent, text, icon);
    }
    Answer ask(QWidget* parent, const QString& text, Buttons buttons) override {
        return test::dialogs().ask(parent, text, buttons);
    }
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& label, const QString& text,
                                 bool password) override {
        return test::dialogs().input(parent, title, label, text, password);
    }
    QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override {
        return test::dialogs().openFile(parent, title, dir, filter);
    }
    QString saveFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override {
        return test::dialogs().saveFile(parent, title, dir, filter);
    }
    QString chooseFolder(QWidget* parent, const QString& title, const QString& dir) override {
        return test::dialogs().chooseFolder(parent, title, dir);
    }
    int execModal(QDialog& dialog) override { return test::dialogs().execModal(dialog); }

private:
    static void answerWhenUp(int tries = 0) {
        QTimer::singleShot(tries == 0 ? 0 : 10, [tries] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->windowHandle() || box->buttons().isEmpty()) {
                if (tries < 200) answerWhenUp(tries + 1);
                else ADD_FAILURE() << "no box came up";
                return;
            }
            QAbstractButton* ok = box->buttons().first();
            QTest::mouseClick(box->windowHandle(), Qt::LeftButton, Qt::NoModifier, ok->mapTo(box, ok->rect().center()));
        });
    }
};

// A window with a type field: a type of nobody typed over the shown one is put back with a
// message (valuePutBack; «Ψ…» reports it before its message, the others after it); another type
// empties the lines the window shows (windowChanged). Its
// commands count their runs: a button that takes the focus by a click (as «Νέα Καταχώρηση»), a
// toolbar button that takes none, F2, and its close, whose question «Ναι» saves.
class TypeWindow : public QWidget {
public:
    QxEdit* type = new QxEdit(this);
    QLineEdit* next = new QLineEdit(this);
    QLabel* lines = new QLabel(QStringLiteral("1: 300,00 72,00 372,00"), this);
    QPushButton* button = new QPushButton(QStringLiteral("Νέα Καταχώρηση"), this);
    QToolButton* tool = new QToolButton(this);
    QAction* save = new QAction(this);
    int runs = 0;
    QString held;  // what the type field held as the focus entered it

    TypeWindow() {
        resize(400, 160);
        type->setGeometry(10, 10, 100, 25);
        next->setGeometry(10, 50, 100, 25);
        lines->setGeometry(10, 90, 250, 25);
        button->setGeometry(220, 50, 150, 25);
        button->setFocusPolicy(Qt::ClickFocus);
        tool->setGeometry(220, 10, 25, 25);
        tool->setFocusPolicy(Qt::NoFocus);
        save->setShortcut(QKeySequence(Qt::Key_F2));
        addAction(save);
        type->setText(QStringLiteral("ΤΑ"));
        QObject::connect(button, &QPushButton::clicked, [this] { ++runs; });
        QObject::connect(tool, &QToolButton::clicked, [this] { ++runs; });
        QObject::connect(save, &QAction::triggered, [this] { ++runs; });
        QObject::connect(type, &QxEdit::entered, [this] { held = type->text(); });
        QObject::connect(type, &QxEdit::exited, [this] {
            const QString typed = type->text();
            if (typed == held) return;
            if (typed == QStringLiteral("ΑΛΠ") || typed == QStringLiteral("ΤΠΥ")) {
                if (!lines->text().isEmpty()) windowChanged(type);
                lines->clear();
                return;
            }
            type->setText(held);
            const bool first = typed.startsWith(u'Ψ');
            if (first) valuePutBack(type);
            Dialogs::message(QStringLiteral("Δεν υπάρχει είδος «%1».").arg(typed), Icon::Warning, this);
            if (!first) valuePutBack(type);
        });
        show();
        activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (Dialogs::ask(QStringLiteral("Να αποθηκευτούν;"), Buttons::YesNoCancel, this) == Answer::Yes && leaveTypingField())
            ++runs;
        event->ignore();  // the window stays, to be looked at
    }
};

void settleTypeWindow() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST(FieldLeaving, AnExitThatPutsBackOrChangesTheWindowStopsTheCommandThatLeftTheField) {
    enum class Boxes { Scripted, Real, LateActivation };
    const struct {
        const char* name;
        std::function<void(TypeWindow&)> run;
        Boxes boxes;
    } commands[] = {
        {"F2", [](TypeWindow&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); }, Boxes::Scripted},
        {"the toolbar", [](TypeWindow& w) { QTest::mouseClick(w.tool, Qt::LeftButton); }, Boxes::Scripted},
        {"a button that takes the focus", [](TypeWindow& w) { QTest::mouseClick(w.button, Qt::LeftButton); }, Boxes::Scripted},
        {"a command run in code", [](TypeWindow& w) { if (leaveTypingField()) w.save->trigger(); }, Boxes::Scripted},
        {"the close answered «Ναι»",
         [](TypeWindow& w) {
             test::dialogs().answers.enqueue(Answer::Yes);
             w.close();
         },
         Boxes::Scripted},
        {"a button clicked as on a desktop, real boxes", [](TypeWindow& w) { test::clickAsDesktop(w.button); }, Boxes::Real},
        {"the toolbar clicked as on a desktop, real boxes", [](TypeWindow& w) { test::clickAsDesktop(w.tool); }, Boxes::Real},
        {"a button clicked as on a desktop that gives the activation back late",
         [](TypeWindow& w) { test::clickAsDesktop(w.button); }, Boxes::LateActivation},
    };
    const struct {
        const char* name;
        const char* typed;
        const char* shown;  // the type field after the stop
        bool linesEmptied;
    } exits[] = {{"another type empties the lines", "ΑΛΠ", "ΑΛΠ", true},
                 {"a type of nobody is put back", "ΧΧΧ", "ΤΑ", false},
                 {"a type of nobody is put back before its message", "ΨΨΨ", "ΤΑ", false}};
    for (const auto& e : exits) {
        for (const auto& c : commands) {
            SCOPED_TRACE(std::string(e.name) + ", " + c.name);
            std::optional<test::RealBoxes> real;
            std::optional<LateActivationBoxes> late;
            if (c.boxes == Boxes::Real) real.emplace();
            if (c.boxes == Boxes::LateActivation) test::setActiveDialogs(&late.emplace());
            TypeWindow w;
            w.type->setFocus(Qt::TabFocusReason);
            test::type(QApplication::focusWidget(), QString::fromUtf8(e.typed));
            test::dialogs().reset();
            c.run(w);
            settleTypeWindow();
            if (c.boxes == Boxes::LateActivation) {
                test::setActiveDialogs(nullptr);
                w.activateWindow();  // as the window manager does, in its own time
                EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
                settleTypeWindow();
            }
            EXPECT_EQ(w.runs, 0);
            EXPECT_EQ(test::dialogs().messages.contains(QStringLiteral("Δεν υπάρχει είδος «%1».").arg(QString::fromUtf8(e.typed))),
                      !e.linesEmptied)
                << str(test::dialogs().messages.join(u'|'));
            EXPECT_EQ(w.lines->text().isEmpty(), e.linesEmptied);
            EXPECT_EQ(str(w.type->text()), e.shown);
            EXPECT_EQ(QApplication::focusWidget(), w.type);
            EXPECT_EQ(str(w.type->selectedText()), e.shown);
            EXPECT_TRUE(w.isVisible());
            // The clerk's next Enter presses nothing; the command run again, the window seen, goes on.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            settleTypeWindow();
            EXPECT_EQ(w.runs, 0);
            test::dialogs().answers.clear();
            c.run(w);
            settleTypeWindow();
            EXPECT_EQ(w.runs, 1);
        }
    }
}

// Tab moves on with the value put back or the window changed, and a command clicked afterwards runs.
TEST(FieldLeaving, TabMovesOnFromAnExitThatPutsBackOrChangesTheWindow) {
    for (const char* typed : {"ΑΛΠ", "ΧΧΧ"}) {
        SCOPED_TRACE(typed);
        TypeWindow w;
        w.type->setFocus(Qt::TabFocusReason);
        test::type(QApplication::focusWidget(), QString::fromUtf8(typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settleTypeWindow();
        EXPECT_NE(QApplication::focusWidget(), w.type);
        QTest::mouseClick(w.button, Qt::LeftButton);
        EXPECT_EQ(w.runs, 1);
    }
}

TEST(FieldLeaving, PlainEditsAndTheEditorOfAGridCellAreLeftToo) {
    QWidget window;
    window.resize(400, 300);
    auto* plain = new QLineEdit(&window);
    plain->setGeometry(10, 10, 100, 25);
    auto* grid = new QTableWidget(2, 2, &window);
    grid->setGeometry(10, 50, 300, 150);
    auto* picker = new QToolButton(&window);
    picker->setFocusPolicy(Qt::NoFocus);
    picker->setGeometry(320, 10, 25, 25);
    QStringList seen;
    QObject::connect(plain, &QLineEdit::editingFinished, [&] { seen << QStringLiteral("finished ") + plain->text(); });
    QObject::connect(picker, &QToolButton::clicked, [&] {
        seen << QStringLiteral("click ") + (grid->item(0, 1) ? grid->item(0, 1)->text() : QString());
    });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    plain->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(plain, QStringLiteral("abc"));
    QTest::mouseClick(picker, Qt::LeftButton);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("finished abc"), QStringLiteral("click ")}));
    EXPECT_TRUE(plain->hasFocus());

    seen.clear();
    grid->setItem(0, 1, new QTableWidgetItem);
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(0, 1);
    grid->editItem(grid->item(0, 1));
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("42"));
    QTest::mouseClick(picker, Qt::LeftButton);
    EXPECT_EQ(seen, QStringList{QStringLiteral("click 42")});
    EXPECT_TRUE(grid->hasFocus());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());  // the editor is closed, as Tab closes it
}

TEST(FieldLeaving, TheContextMenuOfAnotherControlLeavesTheFieldFirst) {
    Host<TEditReal> h;
    auto* lineNumber = new QLabel(QStringLiteral("1"), h.window.get());
    lineNumber->setGeometry(220, 10, 25, 25);
    lineNumber->setContextMenuPolicy(Qt::CustomContextMenu);
    lineNumber->show();
    QSignalSpy exited(h.edit, &QxEdit::exited);
    QString atMenu;
    QObject::connect(lineNumber, &QLabel::customContextMenuRequested, [&] { atMenu = h.edit->text(); });
    h.type(QStringLiteral("7"));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), lineNumber->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(lineNumber, &menu);
    EXPECT_EQ(exited.count(), 1);
    EXPECT_EQ(str(atMenu), "7,00");
    EXPECT_TRUE(h.edit->hasFocus());
    // The field's own menu is its editing menu: no leaving.
    h.type(QStringLiteral("8"));
    QContextMenuEvent own(QContextMenuEvent::Keyboard, QPoint(5, 5), h.edit->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(h.edit, &own);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    EXPECT_EQ(exited.count(), 1);
}

TEST(FieldLeaving, ClosingAWindowLeavesTheFieldBeforeItsCloseQuestion) {
    Host<TEditReal> h;
    QSignalSpy exited(h.edit, &QxEdit::exited);
    double atClose = -1;
    struct CloseWatch : QObject {
        std::function<void()> seen;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Close) seen();
            return false;
        }
    } watch;
    watch.seen = [&] { atClose = h.edit->Value(); };
    h.window->installEventFilter(&watch);
    h.type(QStringLiteral("12,5"));
    h.window->close();
    EXPECT_EQ(exited.count(), 1);
    EXPECT_DOUBLE_EQ(atClose, 12.5);
    EXPECT_EQ(str(h.edit->text()), "12,50");
}

TEST(MaskEditDate, DateStrWriter) {
    TMaskEditDate edit;
    EXPECT_EQ(str(edit.displayText()), "__/__/20__");
    edit.setDateStr(QStringLiteral("2024/12/01"));
    EXPECT_EQ(str(edit.displayText()), "01/12/2024");
    EXPECT_EQ(str(edit.DateStr()), "2024/12/01");
    edit.setDateStr(QString());
    EXPECT_EQ(str(edit.displayText()), "__/__/20__");
    EXPECT_EQ(str(edit.DateStr()), "");
    // Not the stored form: kept, and shown as it stands, so that what the field shows is what it
    // gives back; a text of no date form with the mask set aside.
    edit.setDateStr(QStringLiteral("01/12/2024"));
    EXPECT_EQ(str(edit.displayText()), "01/12/2024");
    EXPECT_EQ(str(edit.DateStr()), "01/12/2024");
    EXPECT_EQ(str(edit.shownDateToKeep()), "01/12/2024");
    edit.setDateStr(QStringLiteral("1/12/2024"));
    EXPECT_EQ(str(edit.text()), "1/12/2024");
    EXPECT_TRUE(edit.showsPastedText());
    EXPECT_EQ(str(edit.DateStr()), "1/12/2024");
    EXPECT_EQ(str(edit.shownDateToKeep()), "1/12/2024");
    EXPECT_FALSE(edit.fullYear());
    edit.setDateStr(QStringLiteral("2024/12/01"));  // the mask again
    EXPECT_FALSE(edit.showsPastedText());
    EXPECT_EQ(str(edit.displayText()), "01/12/2024");
}

TEST(MaskEditDate, PassingThroughKeepsTheDate) {
    Host<TMaskEditDate> h;
    h.edit->setDateStr(QStringLiteral("2024/12/01"));
    h.enter();
    h.leave();
    EXPECT_EQ(str(h.edit->displayText()), "01/12/2024");
    EXPECT_EQ(str(h.edit->DateStr()), "2024/12/01");
}

TEST(MaskEditDate, FullYear) {
    Host<TMaskEditDate> h;
    h.edit->setFullYear(true);
    EXPECT_EQ(str(h.edit->displayText()), "__/__/____");
    h.type(QStringLiteral("15/06/1985"));
    h.leave();
    EXPECT_EQ(str(h.edit->displayText()), "15/06/1985");
    EXPECT_EQ(str(h.edit->DateStr()), "1985/06/15");

    h.edit->setDateStr(QString());
    h.type(QStringLiteral("15/6/85"));  // two year digits: of the hundred years around the current one
    h.leave();
    EXPECT_EQ(str(h.edit->displayText()), "15/06/1985");
    EXPECT_EQ(str(h.edit->DateStr()), "1985/06/15");

    h.edit->setDateStr(QString());
    h.type(QStringLiteral("15/6/198"));  // three are not a year
    test::dialogs().reset();
    h.leave();
    QCoreApplication::processEvents();
    EXPECT_EQ(test::dialogs().messages, QStringList{dateNotWhole("15/6/198")});
    EXPECT_EQ(str(h.edit->displayText()), "15/6_/198_");
    EXPECT_EQ(str(h.edit->DateStr()), "");
}

TEST(MaskEditDate, DateBefore2000SwitchesToFullYear) {
    TMaskEditDate edit;
    edit.setDateStr(QStringLiteral("1985/06/15"));
    EXPECT_TRUE(edit.fullYear());
    EXPECT_EQ(str(edit.displayText()), "15/06/1985");
    EXPECT_EQ(str(edit.DateStr()), "1985/06/15");
}

// A record's date the field's reading refuses (a year outside 1900 to 2099, a day that does not
// exist, a text of no date form), given in the stored or the shown form, in either mask: shown as
// it stands, left by Tab without a word and kept exactly (DateStr, shownDateToKeep); a window that
// cannot keep it refuses it by the field's message, the focus there, unless the field is one the
// clerk cannot change. Changed by the clerk, the field reads the new date; undone back to the
// record's date, the field keeps that again.
TEST(MaskEditDate, ARecordsDateTheReadingRefusesIsShownAndKeptUntouched) {
    const QString outside = test::u8("Η ημερομηνία %1 είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.");
    const struct {
        const char* stored;  // as a record keeps it in the stored form
        const char* shown;   // ... and in the shown form
        bool asItStands;     // shown without the mask: no date form
        QString refusal;     // the field's message for it
    } dates[] = {
        {"0024/03/16", "16/03/0024", false, outside.arg(QStringLiteral("16/03/0024"))},
        {"1899/03/16", "16/03/1899", false, outside.arg(QStringLiteral("16/03/1899"))},
        {"2100/03/16", "16/03/2100", false, outside.arg(QStringLiteral("16/03/2100"))},
        {"2024/02/31", "31/02/2024", false, dateNotExisting("31/02/2024")},
        {"16/3/24", "16/3/24", true, unformedDateRefusal(QStringLiteral("16/3/24"))},
        {"abc", "abc", true, pastedDateRefusal(QStringLiteral("abc"), false)},
    };
    for (const auto& d : dates) {
        for (const bool shownForm : {false, true}) {
            for (const bool fullYear : {false, true}) {
                SCOPED_TRACE(std::string(shownForm ? d.shown : d.stored) + (shownForm ? " given as shown" : " given as stored") +
                             (fullYear ? ", full-year mask" : ", document mask"));
                Host<TMaskEditDate> h;
                h.edit->setFullYear(fullYear);
                if (shownForm) h.edit->setShownDate(QString::fromLatin1(d.shown));
                else h.edit->setDateStr(QString::fromLatin1(d.stored));
                const QString shown = QString::fromLatin1(d.shown), stored = QString::fromLatin1(d.asItStands && shownForm ? d.shown : d.stored);
                EXPECT_EQ(str(h.edit->showsPastedText() ? h.edit->text() : h.edit->displayText()), str(shown));
                EXPECT_EQ(h.edit->showsPastedText(), d.asItStands);
                EXPECT_TRUE(h.edit->untouched());
                EXPECT_EQ(str(h.edit->shownRefusal()), str(d.refusal));
                // Left untouched: nothing said, kept as given.
                QSignalSpy exited(h.edit, &QxEdit::exited);
                test::dialogs().reset();
                h.enter();
                h.leave();
                QCoreApplication::processEvents();
                EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(u'|'));
                EXPECT_EQ(exited.count(), 1);
                EXPECT_EQ(str(h.edit->DateStr()), str(stored));
                EXPECT_EQ(str(h.edit->shownDateToKeep()), str(shown));
                EXPECT_EQ(str(h.edit->DateStrToKeep()), str(stored));
                EXPECT_TRUE(leaveTypingField());
                // A window that cannot keep it: refused by the field's message, the focus there.
                EXPECT_TRUE(h.edit->refuseUnreadable());
                QCoreApplication::processEvents();
                EXPECT_EQ(test::dialogs().messages, QStringList{d.refusal});
                EXPECT_TRUE(h.edit->hasFocus());
                h.leave();
                test::dialogs().reset();
                h.edit->setEnabled(false);
                EXPECT_FALSE(h.edit->refuseUnreadable());
                h.edit->setEnabled(true);
                h.edit->setReadOnly(true);
                EXPECT_FALSE(h.edit->refuseUnreadable());
                h.edit->setReadOnly(false);
                EXPECT_TRUE(test::dialogs().messages.isEmpty());
                // Typed over and undone back to the record's date: kept again as it stands.
                h.enter();
                QTest::keyClick(h.edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(h.edit, QStringLiteral("16032024"));
                EXPECT_FALSE(h.edit->untouched());
                // What a save at once finds: the date typed, before the field is left.
                EXPECT_EQ(str(h.edit->DateStrToKeep()), "2024/03/16");
                EXPECT_EQ(str(h.edit->shownDateToKeep()), "16/03/2024");
                for (int i = 0; i < 20 && !h.edit->untouched(); ++i) QTest::keyClick(h.edit, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_TRUE(h.edit->untouched());
                h.leave();
                QCoreApplication::processEvents();
                EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(u'|'));
                EXPECT_EQ(str(h.edit->DateStr()), str(stored));
                EXPECT_EQ(str(h.edit->shownDateToKeep()), str(shown));
                EXPECT_EQ(str(h.edit->DateStrToKeep()), str(stored));
                // Typed over by the clerk and left: the date typed.
                h.enter();
                QTest::keyClick(h.edit, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(h.edit, QStringLiteral("16032024"));
                h.leave();
                QCoreApplication::processEvents();
                EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(u'|'));
                EXPECT_EQ(str(h.edit->DateStr()), "2024/03/16");
                EXPECT_EQ(str(h.edit->shownDateToKeep()), "16/03/2024");
                EXPECT_FALSE(h.edit->refuseUnreadable());
            }
        }
    }
    // A date the field takes, or none, is no refusal.
    for (const char* stored : {"2024/03/16", "1985/06/15", ""}) {
        Host<TMaskEditDate> h;
        h.edit->setDateStr(QString::fromLatin1(stored));
        EXPECT_EQ(str(h.edit->shownRefusal()), "") << stored;
        EXPECT_FALSE(h.edit->refuseUnreadable()) << stored;
        EXPECT_EQ(str(h.edit->shownDateToKeep()), str(storedDateShown(QString::fromLatin1(stored)))) << stored;
        EXPECT_EQ(str(h.edit->DateStrToKeep()), stored) << stored;
    }
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

// Ctrl+Y does again what Ctrl+Z undid, as Ctrl+Shift+Z does, in every kind of field, whichever of
// the two the desktop's own keys name: an amount, a rate, a whole number, a tax number, a plain
// edit. (A date field's own history: DateUndo.)
template <class Edit>
void redoesByEitherKey(const char* kind, const QString& keys) {
    const struct {
        const char* name;
        Qt::KeyboardModifiers mods;
        Qt::Key key;
    } redoKeys[] = {{"Ctrl+Y", Qt::ControlModifier, Qt::Key_Y}, {"Ctrl+Shift+Z", Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z}};
    for (const auto& r : redoKeys) {
        SCOPED_TRACE(std::string(kind) + ", " + r.name);
        Host<Edit> h;
        h.type(keys);
        const QString typed = h.edit->text();
        QTest::keyClick(h.edit, Qt::Key_Z, Qt::ControlModifier);
        const QString undone = h.edit->text();
        ASSERT_NE(str(undone), str(typed));
        QTest::keyClick(h.edit, r.key, r.mods);
        EXPECT_EQ(str(h.edit->text()), str(typed));
        QTest::keyClick(h.edit, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(str(h.edit->text()), str(undone));
        // Read-only, the field does nothing again.
        h.edit->setReadOnly(true);
        QTest::keyClick(h.edit, r.key, r.mods);
        EXPECT_EQ(str(h.edit->text()), str(undone));
    }
}

TEST(FieldRedo, CtrlYRedoesInEveryKindOfFieldAsCtrlShiftZDoes) {
    redoesByEitherKey<TEditReal>("an amount", QStringLiteral("125,5"));
    redoesByEitherKey<TEditRate>("a rate", QStringLiteral("24"));
    redoesByEitherKey<TEditInt>("a whole number", QStringLiteral("42"));
    redoesByEitherKey<TEditAFM>("a tax number", QStringLiteral("094019245"));
    redoesByEitherKey<QLineEdit>("a plain edit", QStringLiteral("ΑΘΗΝΑ"));
}

// A desktop whose own keys redo by Ctrl+Shift+Z alone (GNOME's, KDE's): there a field's own key
// handling does nothing with Ctrl+Y. The offscreen platform of the tests follows Windows' keys, by
// which Ctrl+Y is a line edit's own redo, so for its life this stands in for such a desktop at the
// fields given: a Ctrl+Y that reaches a field itself is left there undone, as the field's own
// handling would leave it. (The edit layer's handling, application-wide, sees every key first.)
class RedoByCtrlShiftZAlone : public QObject {
public:
    explicit RedoByCtrlShiftZAlone(QWidget* field) { field->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Y || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
        key->ignore();
        return true;
    }
};

void keyToFocus(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
}

// The edit made in the field: its last step undone by Ctrl+Z and done again by Ctrl+Y; then undone
// back to what the field held and done again by Ctrl+Y one step at a time to the end. `through` is
// shown on the way (the paste before a key typed).
void undoneThenDoneAgainByCtrlY(QLineEdit* e, const std::function<void()>& edit, const QString& through = {}) {
    const QString start = e->displayText();
    edit();
    const QString end = e->displayText();
    keyToFocus(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(str(e->displayText()), str(end));
    keyToFocus(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(str(e->displayText()), str(end)) << "the last step done again";
    QStringList steps{end};  // what the field shows at each step, the first last
    for (int i = 0; i < 20; ++i) {
        keyToFocus(Qt::Key_Z, Qt::ControlModifier);
        if (e->displayText() == steps.first()) break;
        steps.prepend(e->displayText());
    }
    ASSERT_GE(steps.size(), 2);
    ASSERT_EQ(str(steps.first()), str(start)) << str(steps.join(u'|'));
    if (!through.isEmpty()) {
        ASSERT_TRUE(steps.contains(through)) << str(steps.join(u'|'));
    }
    for (qsizetype i = 1; i < steps.size(); ++i) {
        keyToFocus(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(str(e->displayText()), str(steps[i])) << "Ctrl+Y " << i << " of " << str(steps.join(u'|'));
    }
}

// Ctrl+Y does again what Ctrl+Z undid on a desktop whose own keys do not name it (above), in an
// amount, a plain edit and a date in both its masks: keys typed, and a key typed after a paste,
// undone past the paste and done again, the key too. (The field's own redo key, Ctrl+Shift+Z, and
// the platform's: FieldRedo.CtrlYRedoesInEveryKindOfFieldAsCtrlShiftZDoes, DateUndo.)
template <class Edit>
void redoesByCtrlYWhereTheDesktopDoesNot(const char* kind, const QString& keys, const QString& pasted, Qt::Key after,
                                         const std::function<void(Edit*)>& shown = {}) {
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(std::string(kind) + (paste ? ", a key typed after a paste" : ", keys typed"));
        Host<Edit> h;
        if (shown) shown(h.edit);
        RedoByCtrlShiftZAlone desktop(h.edit);
        h.enter();
        if (!paste) {
            undoneThenDoneAgainByCtrlY(h.edit, [&] { QTest::keyClicks(QApplication::focusWidget(), keys); });
            continue;
        }
        QString afterPaste;
        undoneThenDoneAgainByCtrlY(
            h.edit,
            [&] {
                test::ctrlV(pasted);
                afterPaste = h.edit->displayText();
                keyToFocus(Qt::Key_End);
                keyToFocus(after);
                ASSERT_NE(str(h.edit->displayText()), str(afterPaste));
            },
            afterPaste);
    }
}

TEST(FieldRedo, CtrlYRedoesOnADesktopWhoseOwnKeysDoNotNameIt) {
    redoesByCtrlYWhereTheDesktopDoesNot<TEditReal>("an amount", QStringLiteral("125,5"), QStringLiteral("1234,5"), Qt::Key_0);
    redoesByCtrlYWhereTheDesktopDoesNot<QLineEdit>("a plain edit", QStringLiteral("ATHINA"), QStringLiteral("PEIRAIAS"), Qt::Key_2);
    for (const bool fullYear : {false, true})
        redoesByCtrlYWhereTheDesktopDoesNot<TMaskEditDate>(fullYear ? "a date, full-year mask" : "a date, document mask",
                                                           QStringLiteral("1603"), QStringLiteral("16-03-2024"), Qt::Key_Backspace,
                                                           [fullYear](TMaskEditDate* e) {
                                                               e->setFullYear(fullYear);
                                                               e->setDateStr(QStringLiteral("2024/04/10"));
                                                           });
}

// ---- TEditAFM -----------------------------------------------------------------------------

const QString kValidAfm = QStringLiteral("123456783");
const QString kInvalidAfm = QStringLiteral("123456789");

struct AfmHost : Host<TEditAFM> {
    QColor base = edit->palette().color(QPalette::Base);
    QColor textColor = edit->palette().color(QPalette::Text);

    void expectNormalLook(const char* where) {
        EXPECT_FALSE(edit->isMarked()) << where;
        EXPECT_EQ(edit->palette().color(QPalette::Base), base) << where;
        EXPECT_EQ(edit->palette().color(QPalette::Text), textColor) << where;
        EXPECT_FALSE(edit->font().bold()) << where;
        EXPECT_EQ(str(edit->toolTip()), "") << where;
    }
    void expectMarked(const char* where) {
        EXPECT_TRUE(edit->isMarked()) << where;
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::red)) << where;
        EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::white)) << where;
        EXPECT_TRUE(edit->font().bold()) << where;
        EXPECT_EQ(str(edit->toolTip()), "Το ΑΦΜ που δώσατε δεν είναι σωστό") << where;
    }
};

TEST(EditAFM, InvalidNumberIsMarkedUntilEnteredAgain) {
    AfmHost h;
    ASSERT_NE(h.base, QColor(Qt::red));
    h.type(kInvalidAfm);
    h.leave();
    h.expectMarked("after leaving");
    EXPECT_EQ(h.edit->text(), kInvalidAfm);  // kept as typed
    EXPECT_TRUE(h.other->hasFocus());        // the focus moved on
    h.enter();
    h.expectNormalLook("after entering again");
    h.leave();
    h.expectMarked("after leaving again");
    h.enter();
    h.edit->setText(kValidAfm);
    h.leave();
    h.expectNormalLook("after a valid number");
}

TEST(EditAFM, ValidOrEmptyKeepsTheNormalLook) {
    for (const QString& text : {QString(), kValidAfm}) {
        AfmHost h;
        h.type(text);
        h.leave();
        h.expectNormalLook(text.toUtf8().constData());
    }
}

TEST(EditAFM, TextSetInCodeDropsTheMark) {
    for (const QString& next : {QString(), kValidAfm, QStringLiteral("12")}) {  // the next record's number
        AfmHost h;
        h.type(kInvalidAfm);
        h.leave();
        h.expectMarked("after leaving");
        h.edit->setText(next);
        h.expectNormalLook(next.toUtf8().constData());
    }
}

TEST(EditAFM, PastedNumberWithBlanksIsValid) {
    AfmHost h;
    h.enter();
    h.edit->setText(kValidAfm + QStringLiteral("\r\n"));
    h.leave();
    EXPECT_EQ(h.edit->text(), kValidAfm);
    h.expectNormalLook("after leaving");
}

TEST(EditAFM, RestoresTheLookTheWindowGaveIt) {
    AfmHost h;
    QFont big = h.edit->font();
    big.setPointSize(big.pointSize() + 4);
    h.edit->setFont(big);
    h.edit->setToolTip(QStringLiteral("ΑΦΜ πελάτη"));
    h.type(QStringLiteral("12"));
    h.leave();
    EXPECT_TRUE(h.edit->isMarked());
    h.enter();
    EXPECT_FALSE(h.edit->isMarked());
    EXPECT_EQ(h.edit->font().pointSize(), big.pointSize());
    EXPECT_FALSE(h.edit->font().bold());
    EXPECT_EQ(str(h.edit->toolTip()), "ΑΦΜ πελάτη");
    EXPECT_EQ(h.edit->palette().color(QPalette::Base), h.base);
}

// ---- Order of the owner's signals ---------------------------------------------------------

TEST(EditSignals, ChangedRunsBeforeValueFollows) {
    Host<TEditReal> h;
    std::vector<std::pair<std::string, double>> seen;  // text and Value inside changed()
    QObject::connect(h.edit, &QxEdit::changed, [&] { seen.emplace_back(str(h.edit->text()), h.edit->Value()); });
    h.type(QStringLiteral("5,2"));
    const std::vector<std::pair<std::string, double>> expected = {{"5", 0}, {"5,", 5}, {"5,2", 5}};
    EXPECT_EQ(seen, expected);
    EXPECT_DOUBLE_EQ(h.edit->Value(), 5.2);

    seen.clear();
    h.edit->setValue(7);  // a text set in code too
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_DOUBLE_EQ(seen[0].second, 5.2);

    Host<TEditInt> i;
    std::vector<int> values;
    QObject::connect(i.edit, &QxEdit::changed, [&] { values.push_back(i.edit->Value()); });
    i.type(QStringLiteral("12"));
    EXPECT_EQ(values, (std::vector<int>{0, 1}));
    EXPECT_EQ(i.edit->Value(), 12);
}

TEST(EditSignals, EnteredBeforeAndExitedAfterReformatting) {
    Host<TEditReal> h;
    h.edit->setValue(1234);
    std::vector<std::string> log;
    QObject::connect(h.edit, &QxEdit::entered, [&] { log.push_back("entered " + str(h.edit->text())); });
    QObject::connect(h.edit, &QxEdit::exited, [&] {
        log.push_back("exited " + str(h.edit->text()) + " " + std::to_string(h.edit->Value()));
    });
    h.enter();
    QTest::keyClicks(h.edit, QStringLiteral("3,5"));
    h.leave();
    EXPECT_EQ(log, (std::vector<std::string>{"entered 1.234,00", "exited 3,50 3.500000"}));

    Host<TMaskEditDate> d;
    std::string exitedDate;
    QObject::connect(d.edit, &QxEdit::exited, [&] { exitedDate = str(d.edit->DateStr()); });
    d.type(QStringLiteral("5/3/24"));
    d.leave();
    EXPECT_EQ(exitedDate, "2024/03/05");

    AfmHost a;
    bool markedAtExit = true;
    QObject::connect(a.edit, &QxEdit::exited, [&] { markedAtExit = a.edit->isMarked(); });
    a.type(kInvalidAfm);
    a.leave();
    EXPECT_FALSE(markedAtExit);  // the tax-number test follows the owner's handler
    EXPECT_TRUE(a.edit->isMarked());
}

// An amount entered and left without typing is no change, whatever its size up to the largest
// the program takes, either sign: no changed() as the thousands separators go and come back, the
// same text and Value after. A number typed is a change as always, and so is the rounding of one
// typed with more decimals than shown.
TEST(EditSignals, EnteringAndLeavingWithoutTypingIsNoChange) {
    const struct {
        double value;
        const char* shown;
        int decimals;  // 2: TEditReal; more: TEditFloat
    } cases[] = {
        {0.01, "0,01", 2},
        {999.99, "999,99", 2},
        {1000, "1.000,00", 2},
        {-1234.56, "-1.234,56", 2},
        {12345678.9, "12.345.678,90", 2},
        {12345678901.23, "12.345.678.901,23", 2},
        {70368744177.66, "70.368.744.177,66", 2},
        {80000000000, "80.000.000.000,00", 2},
        {99999999999.99, "99.999.999.999,99", 2},
        {-99999999999.99, "-99.999.999.999,99", 2},
        {1234.5678, "1.234,5678", 4},
        {-9999999.5, "-9.999.999,50", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Host<TEditFloat> h;
        h.edit->setDecimalDigits(c.decimals);
        TEditReal* edit = h.edit;
        if (c.decimals == 2) {
            // The plain amount field, where it stands.
            edit = new TEditReal(h.window.get());
            edit->setGeometry(h.edit->geometry());
            h.edit->hide();
            edit->show();
        }
        edit->setValue(c.value);
        ASSERT_EQ(str(edit->text()), c.shown);
        QSignalSpy changes(edit, &QxEdit::changed);
        for (int round = 0; round < 2; ++round) {
            edit->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(edit->hasFocus());
            QTest::keyClick(edit, Qt::Key_Tab);
            ASSERT_FALSE(edit->hasFocus());
        }
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(str(edit->text()), c.shown);
        EXPECT_DOUBLE_EQ(edit->Value(), c.value);
    }
    // Typed: a change, the regrouping after it none more.
    Host<TEditReal> h;
    h.edit->setValue(1234);
    QSignalSpy changes(h.edit, &QxEdit::changed);
    h.type(QStringLiteral("1234"));
    const int typed = int(changes.count());
    EXPECT_GT(typed, 0);
    h.leave();
    EXPECT_EQ(changes.count(), typed);
    EXPECT_EQ(str(h.edit->text()), "1.234,00");
    // More decimals typed than shown: the amount rounded as shown is another number, a change.
    h.type(QStringLiteral("1,005"));
    const int rounded = int(changes.count());
    h.leave();
    EXPECT_EQ(str(h.edit->text()), "1,01");
    EXPECT_EQ(changes.count(), rounded + 1);
}

TEST(EditSignals, FirstFieldOfAShownWindowIsEntered) {
    QWidget window;
    auto* edit = new TEditReal(&window);
    auto* other = new QLineEdit(&window);
    other->move(0, 40);
    edit->setValue(1234);
    QSignalSpy enters(edit, &QxEdit::entered);
    edit->setFocus();  // before the window is shown, as a window's constructor does
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(enters.count(), 1);
    EXPECT_EQ(str(edit->selectedText()), "1234,00");

    // The window losing and regaining activation is neither leaving nor entering.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(edit, &in);
    EXPECT_EQ(enters.count(), 1);
    EXPECT_EQ(str(edit->text()), "1234,00");
}

TEST(EditSignals, WindowDeactivationIsNoLeaving) {
    Host<TEditReal> h;
    QSignalSpy exits(h.edit, &QxEdit::exited);
    h.type(QStringLiteral("12"));
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(h.edit, &out);
    EXPECT_EQ(exits.count(), 0);
    EXPECT_EQ(str(h.edit->text()), "12");
    h.leave();
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(str(h.edit->text()), "12,00");
}

}  // namespace
