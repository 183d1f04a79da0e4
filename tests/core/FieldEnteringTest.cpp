// The rule every field of every window follows, whatever its kind: a field the focus enters other
// than by the clerk's click has its whole text selected (the caret at its start), so that what is
// typed replaces what the window put there; a text the program puts into a field shows its start;
// a single-line text its width cuts is its tooltip.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

using test::hoverTip;
using test::str;
using test::u8;

// One kind of field: how it is made and filled by the window, what the clerk types over it and
// what it then holds (read after leaving it, as the window reads it).
struct Kind {
    const char* name;
    std::function<QWidget*(QWidget*)> make;  // made and filled
    const char* keys;
    std::function<QString(QWidget*)> held;
    const char* expected;
};

QLineEdit* editOf(QWidget* field) {
    if (auto* c = qobject_cast<QComboBox*>(field)) return c->lineEdit();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(field)) return s->findChild<QLineEdit*>();
    return qobject_cast<QLineEdit*>(field);
}

QString textOf(QWidget* field) { return editOf(field)->text(); }

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> k = {
        {"plain line edit",
         [](QWidget* p) {
             auto* e = new QLineEdit(p);
             e->setText(QStringLiteral("ΠΑΛΙΟ"));
             return e;
         },
         "new", textOf, "new"},
        {"field of ours",
         [](QWidget* p) {
             auto* e = new QxEdit(p);
             e->setText(QStringLiteral("6"));
             return e;
         },
         "103", textOf, "103"},
        {"whole number",
         [](QWidget* p) {
             auto* e = new TEditInt(p);
             e->setValue(6);
             return e;
         },
         "103", [](QWidget* w) { return QString::number(static_cast<TEditInt*>(w)->Value()); }, "103"},
        {"amount",
         [](QWidget* p) {
             auto* e = new TEditReal(p);
             e->setValue(1234.5);
             return e;
         },
         "7", textOf, "7,00"},
        {"rate with four decimals",
         [](QWidget* p) {
             auto* e = new TEditFloat(p);
             e->setDecimalDigits(4);
             e->setValue(1.2345);
             return e;
         },
         "2", textOf, "2,00"},
        {"tax number",
         [](QWidget* p) {
             auto* e = new TEditAFM(p);
             e->setText(QStringLiteral("094014201"));
             return e;
         },
         "123456783", textOf, "123456783"},
        {"date",
         [](QWidget* p) {
             auto* e = new TMaskEditDate(p);
             e->setDateStr(QStringLiteral("2024/03/30"));
             return e;
         },
         "15032024", [](QWidget* w) { return static_cast<TMaskEditDate*>(w)->DateStr(); }, "2024/03/15"},
        {"masked plain line edit",
         [](QWidget* p) {
             auto* e = new QLineEdit(p);
             e->setInputMask(QStringLiteral("9999;_"));
             e->setText(QStringLiteral("1234"));
             return e;
         },
         "56", textOf, "56"},
        {"editable list",
         [](QWidget* p) {
             auto* c = new QComboBox(p);
             c->setEditable(true);
             c->addItems({QStringLiteral("ΑΘΗΝΑ"), QStringLiteral("ΠΑΤΡΑ")});
             c->setCurrentIndex(1);
             return c;
         },
         "xy", [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); }, "xy"},
        {"spin box",
         [](QWidget* p) {
             auto* s = new QSpinBox(p);
             s->setRange(0, 999);
             s->setValue(42);
             return s;
         },
         "7", [](QWidget* w) { return QString::number(static_cast<QSpinBox*>(w)->value()); }, "7"},
    };
    return k;
}

// A shown, active window: a plain edit first in the tab order, then the field under test.
struct Desk {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* before = new QLineEdit(window.get());
    QWidget* field = nullptr;
    QLineEdit* after = new QLineEdit(window.get());

    // firstField: the field has the focus as the window is first shown (as a window's constructor
    // gives it); else the edit before it has.
    explicit Desk(const Kind& kind, bool firstField = false) {
        window->resize(400, 150);
        field = kind.make(window.get());
        before->setGeometry(10, 10, 200, 25);
        field->setGeometry(10, 50, 200, 25);
        after->setGeometry(10, 90, 200, 25);
        QWidget::setTabOrder(before, field);
        QWidget::setTabOrder(field, after);
        if (firstField) field->setFocus();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        if (!firstField) before->setFocus(Qt::TabFocusReason);
    }
    // The caret put at the end of the field by a click (as a clerk goes on typing it).
    void clickToTheEnd() {
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() - 30, field->height() / 2));
        EXPECT_TRUE(field->hasFocus());
        editOf(field)->end(false);
    }
};

// Each way a window moves the focus into the field by itself, or gives it back there.
struct Way {
    const char* name;
    std::function<void(Desk&)> enter;
};

const std::vector<Way>& ways() {
    static const std::vector<Way> w = {
        {"moved there in code", [](Desk& d) { d.field->setFocus(); }},
        {"Tab from the field before", [](Desk& d) { QTest::keyClick(d.before, Qt::Key_Tab); }},
        {"the window's Enter (the next control)",
         [](Desk& d) {
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             moveFocusByKey(*d.window, enter);
         }},
        {"back from a message of the dialog service",
         [](Desk& d) {
             d.clickToTheEnd();
             Dialogs::message(QStringLiteral("Μήνυμα"));
         }},
        {"back from a command (a shortcut of the window)",
         [](Desk& d) {
             auto* command = new QAction(d.window.get());
             command->setShortcut(QKeySequence(Qt::Key_F5));
             d.window->addAction(command);
             d.clickToTheEnd();
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
         }},
        {"first field of a window being shown", [](Desk&) {}},
    };
    return w;
}

TEST(FieldEntering, AFieldTheWindowEntersIsSelectedWholeAndTheTypedTextReplacesIt) {
    for (const Kind& kind : kinds()) {
        for (const Way& way : ways()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
            // An editable list is no field a command leaves first: the focus never leaves it.
            if (std::string(kind.name) == "editable list" && std::string(way.name).find("command") != std::string::npos)
                continue;
            test::dialogs().reset();
            Desk d(kind, std::string(way.name).find("first field") != std::string::npos);
            way.enter(d);
            ASSERT_TRUE(d.field->hasFocus());
            QLineEdit* e = editOf(d.field);
            if (!qobject_cast<QAbstractSpinBox*>(d.field)) {
                EXPECT_EQ(str(e->selectedText()), str(e->displayText()));
                EXPECT_EQ(e->cursorPosition(), 0);  // a long text shows its start
            } else {
                EXPECT_EQ(str(e->selectedText()), "42");
            }
            test::type(QApplication::focusWidget(), QString::fromUtf8(kind.keys));
            d.after->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(str(kind.held(d.field)), kind.expected);
        }
    }
}

// The clerk's own click keeps Qt's caret placement: nothing is selected and what is typed goes
// where the click put the caret.
TEST(FieldEntering, AClickKeepsTheCaretWhereItFell) {
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        Desk d(kind);
        QTest::mouseClick(d.field, Qt::LeftButton, {}, QPoint(d.field->width() - 30, d.field->height() / 2));
        ASSERT_TRUE(d.field->hasFocus());
        EXPECT_FALSE(editOf(d.field)->hasSelectedText());
    }
    // The empty date is typed from its first position wherever the click fell.
    Desk d(kinds()[6]);
    static_cast<TMaskEditDate*>(d.field)->setDateStr(QString());
    QTest::mouseClick(d.field, Qt::LeftButton, {}, QPoint(d.field->width() - 30, d.field->height() / 2));
    QTest::keyClicks(d.field, QStringLiteral("15032024"));
    d.after->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(str(static_cast<TMaskEditDate*>(d.field)->DateStr()), "2024/03/15");
}

// A text the program puts into the field being entered (a picker's choice) is selected whole too;
// what the window's own key handling changes while the clerk types is left alone.
TEST(FieldEntering, ATextTheProgramPutsIntoTheFocusedFieldIsReplacedByTyping) {
    Desk d(kinds()[1]);
    auto* e = static_cast<QxEdit*>(d.field);
    // The window turns each typed letter to a capital by putting the text back.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (t != t.toUpper()) e->setText(t.toUpper());
    });
    d.clickToTheEnd();
    QTest::keyClicks(e, QStringLiteral("ab"));
    EXPECT_EQ(str(e->text()), "6AB");
    EXPECT_FALSE(e->hasSelectedText());
    // A picker, run from F3 of the field, puts its choice there.
    auto* picker = new QAction(d.window.get());
    picker->setShortcut(QKeySequence(Qt::Key_F3));
    picker->setShortcutContext(Qt::WidgetShortcut);
    e->addAction(picker);
    QObject::connect(picker, &QAction::triggered, e, [e] { e->setText(QStringLiteral("ΚΑΤΑΣΤΗΜΑ ΡΟΔΟΥ")); });
    QTest::keyClick(e, Qt::Key_F3);
    ASSERT_EQ(str(e->text()), "ΚΑΤΑΣΤΗΜΑ ΡΟΔΟΥ");
    EXPECT_EQ(str(e->selectedText()), "ΚΑΤΑΣΤΗΜΑ ΡΟΔΟΥ");
    EXPECT_EQ(e->cursorPosition(), 0);
    test::type(e, u8("χανιά"));
    EXPECT_EQ(str(e->text()), "ΧΑΝΙΆ");
}

// The window losing the activation to another program and getting it back is no entering: what
// was being typed goes on from the caret.
TEST(FieldEntering, TheWindowComingBackKeepsTheCaret) {
    Desk d(kinds()[0]);
    auto* e = static_cast<QLineEdit*>(d.field);
    d.clickToTheEnd();
    QTest::keyClicks(e, QStringLiteral("12"));
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    d.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.window.get()));
    ASSERT_TRUE(e->hasFocus());
    QTest::keyClicks(e, QStringLiteral("3"));
    EXPECT_EQ(str(e->text()), "ΠΑΛΙΟ123");
}

// ---- Long texts show their start ---------------------------------------------------------------

const QString& longName() {
    static const QString n = u8("ΚΕΝΤΡΙΚΟ ΚΑΤΑΣΤΗΜΑ ΗΡΑΚΛΕΙΟΥ ΚΡΗΤΗΣ ΛΕΩΦΟΡΟΣ ΚΝΩΣΟΥ ΚΑΙ ΠΛΑΤΕΙΑ ΕΛΕΥΘΕΡΙΑΣ 125");
    return n;
}

TEST(LongTexts, ATextThatDoesNotFitShowsItsStartAndIsItsTooltip) {
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        bool tip;  // the whole text is the tooltip
    };
    const std::vector<Case> cases = {
        {"plain line edit", [](QWidget* p) { return new QLineEdit(p); }, true},
        {"field of ours", [](QWidget* p) { return new QxEdit(p); }, true},
        {"read-only edit", [](QWidget* p) {
             auto* e = new QLineEdit(p);
             e->setReadOnly(true);
             return e;
         }, true},
        {"password", [](QWidget* p) {
             auto* e = new QLineEdit(p);
             e->setEchoMode(QLineEdit::Password);
             return e;
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* e = static_cast<QLineEdit*>(c.make(&window));
        e->setGeometry(10, 50, 150, 25);
        window.resize(300, 100);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(other->hasFocus());
        ASSERT_GT(e->fontMetrics().horizontalAdvance(longName()), e->width());
        e->setText(longName());  // the window fills it
        EXPECT_EQ(e->cursorPosition(), 0);
        e->grab();  // drawn: the start is in view
        EXPECT_LT(e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 10);
        EXPECT_EQ(str(e->toolTip()), c.tip ? str(longName()) : "");
        EXPECT_EQ(str(hoverTip(e)), c.tip ? str(longName()) : "");
        // A text that fits has no tooltip; one the field's narrowing cuts has.
        e->setText(u8("ΡΟΔΟΣ"));
        EXPECT_EQ(str(e->toolTip()), "");
        e->setText(u8("ΗΡΑΚΛΕΙΟ"));
        EXPECT_EQ(str(e->toolTip()), "");
        e->resize(40, 25);
        EXPECT_EQ(str(e->toolTip()), c.tip ? "ΗΡΑΚΛΕΙΟ" : "");
    }
}

TEST(LongTexts, TheWindowsOwnHintIsKeptAndALabelGetsTheTooltipToo) {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* hinted = new QLineEdit(&window);
    hinted->setGeometry(10, 40, 100, 25);
    hinted->setToolTip(u8("Η περιγραφή της δραστηριότητας"));
    auto* label = new QLabel(&window);
    label->setGeometry(10, 80, 100, 25);
    window.resize(300, 150);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(other->hasFocus());
    hinted->setText(longName());
    EXPECT_EQ(str(hinted->toolTip()), "Η περιγραφή της δραστηριότητας");
    EXPECT_EQ(hinted->cursorPosition(), 0);
    label->setText(longName());
    EXPECT_EQ(str(hoverTip(label)), str(longName()));
    EXPECT_EQ(str(label->toolTip()), str(longName()));
    label->setText(u8("ΡΟΔΟΣ"));
    label->grab();
    EXPECT_EQ(str(label->toolTip()), "");
}

}  // namespace
