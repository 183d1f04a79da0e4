// A check run as the focus leaves a field refuses through one rule: the focus comes back to the
// field once the move has ended, never from inside it, so the exit work of the field the move went
// to never runs, even when it would refuse too. The scripted dialogs answer at once: the window
// must stay as usable as with a real message box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/widgets/QxEdits.h"
#include "platform/AmountLimit.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

using test::str;
using test::u8;

// Lets the move under way end and what it queued run.
void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A shown window of three fields in tab order: the field under test, the next field, whose own exit
// check refuses while the first holds a value it cannot take (as a line's VAT refuses for the net
// it is made from), and a last plain field. Both checks say why through the dialog service.
struct Form {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit* field = nullptr;
    QxEdit* next = nullptr;
    QLineEdit* last = nullptr;
    int nextEntered = 0;
    int nextExits = 0;

    // make: the field under test and its own check, which refuses through refuseLeaving; bad:
    // whether the field holds a value the next field's check refuses too.
    Form(const std::function<QLineEdit*(QWidget*)>& make, std::function<bool(QLineEdit*)> bad) {
        window->resize(300, 140);
        field = make(window.get());
        next = new QxEdit(window.get());
        last = new QLineEdit(window.get());
        field->setGeometry(10, 10, 200, 25);
        next->setGeometry(10, 50, 200, 25);
        last->setGeometry(10, 90, 200, 25);
        QWidget::setTabOrder(field, next);
        QWidget::setTabOrder(next, last);
        QObject::connect(next, &QxEdit::entered, [this] { ++nextEntered; });
        QObject::connect(next, &QxEdit::exited, [this, bad = std::move(bad)] {
            ++nextExits;
            if (!bad(field)) return;
            Dialogs::message(QStringLiteral("Η επόμενη τιμή δεν γίνεται δεκτή"), Icon::Warning, window.get());
            refuseLeaving(next);
        });
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    void typeInto(QWidget* w, const QString& text) {
        for (QChar c : text) QTest::keyClick(w, char(c.unicode()));
    }
};

struct ExitCheck {
    const char* name;
    std::function<QLineEdit*(QWidget*)> make;
    std::function<bool(QLineEdit*)> bad;
    const char* refused;  // typed, then left by Tab
    QString refusal;
    const char* sound;    // typed over it after the refusal
    const char* shown;    // what the field then shows
    bool keepsText = true;    // the field keeps what was typed
    bool checksAgain = true;  // left again unchanged, the check runs again (editingFinished does not)
};

// A window's check of a plain edit, made as the focus leaves it (its editingFinished).
QLineEdit* codeEdit(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        if (e->text().size() == 3) return;
        Dialogs::message(QStringLiteral("Ο κωδικός έχει τρία ψηφία"), Icon::Warning, e);
        refuseLeaving(e);
    });
    return e;
}

// A window's check of a date, made on the field's exited().
QLineEdit* dateEdit(QWidget* parent) {
    auto* e = new TMaskEditDate(parent);
    QObject::connect(e, &QxEdit::exited, e, [e] {
        if (!e->DateStr().isEmpty()) return;
        Dialogs::message(QStringLiteral("Δώστε ημερομηνία"), Icon::Warning, e);
        refuseLeaving(e);
    });
    return e;
}

// A window's check made by an event filter of its own on the focus leaving the field.
QLineEdit* watchedEdit(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    struct Watch : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* ev) override {
            auto* edit = static_cast<QLineEdit*>(o);
            if (ev->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(ev)->reason() != Qt::ActiveWindowFocusReason &&
                !edit->text().startsWith(u'Α')) {
                Dialogs::message(QStringLiteral("Η περιγραφή αρχίζει με Α"), Icon::Warning, edit);
                refuseLeaving(edit);
            }
            return false;
        }
    };
    e->installEventFilter(new Watch(e));
    return e;
}

const ExitCheck kChecks[] = {
    {"an amount beyond the limit", [](QWidget* p) -> QLineEdit* { return new TEditReal(p); },
     [](QLineEdit* f) { return !withinAmountLimit(static_cast<TEditReal*>(f)->Value()); }, "1000000000000",
     u8("Το ποσό (1.000.000.000.000,00) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)."),
     "1000", "1.000,00"},
    {"a code of a plain edit", codeEdit, [](QLineEdit* f) { return f->text().size() != 3; }, "12",
     QStringLiteral("Ο κωδικός έχει τρία ψηφία"), "123", "123", true, false},
    // The field refuses a date not typed whole itself, before the window's check runs: said once.
    {"a date of a date edit", dateEdit, [](QLineEdit* f) { return static_cast<TMaskEditDate*>(f)->DateStr().isEmpty(); },
     "3102", u8("Η ημερομηνία «31/02» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την."), "010224",
     "01/02/2024"},
    {"no date where the window wants one", dateEdit,
     [](QLineEdit* f) { return static_cast<TMaskEditDate*>(f)->DateStr().isEmpty(); }, "", QStringLiteral("Δώστε ημερομηνία"),
     "010224", "01/02/2024"},
    {"a check of the window's own filter", watchedEdit, [](QLineEdit* f) { return !f->text().startsWith(u'Α'); },
     "x", QStringLiteral("Η περιγραφή αρχίζει με Α"), nullptr, nullptr},
};

// The refusals are said by the dialog service's direct answers, and once more by real modal boxes,
// clicks delivered through the window system, as on a desktop.
const char* clicked(const std::optional<test::RealBoxes>& boxes) {
    return boxes ? ", real boxes, a desktop click" : ", scripted answers";
}

// Scripted, and under real boxes: the box the refusal shows as the Tab leaves the field gives the
// window its activation back before the exit work ends, which is no entering of the next field.
TEST(ExitRefusal, TabOutOfARefusedValueIsRefusedOnceAndTheWindowStaysUsable) {
  for (const bool real : {false, true}) {
    std::optional<test::RealBoxes> boxes;
    if (real) boxes.emplace();
    for (const ExitCheck& c : kChecks) {
        SCOPED_TRACE(std::string(real ? "real boxes, " : "scripted, ") + c.name);
        test::dialogs().reset();
        Form f(c.make, c.bad);
        f.field->setFocus(Qt::TabFocusReason);
        f.typeInto(f.field, QString::fromLatin1(c.refused));
        const QString typed = f.field->text();
        QTest::keyClick(f.field, Qt::Key_Tab);
        settle();
        // Said once; the focus back in the field with what was typed; the next field neither
        // entered nor left, so its own check never ran.
        EXPECT_EQ(test::dialogs().messages, QStringList{c.refusal}) << str(test::dialogs().messages.join(u'|'));
        EXPECT_EQ(QApplication::focusWidget(), f.field);
        if (c.keepsText) { EXPECT_EQ(f.field->text(), typed); }
        EXPECT_EQ(f.nextEntered, 0);
        EXPECT_EQ(f.nextExits, 0);
        EXPECT_FALSE(f.next->isInside());

        // Usable: a second Tab is refused again, once.
        if (c.checksAgain) {
            test::dialogs().reset();
            QTest::keyClick(f.field, Qt::Key_Tab);
            settle();
            EXPECT_EQ(test::dialogs().messages, QStringList{c.refusal});
            EXPECT_EQ(QApplication::focusWidget(), f.field);
            EXPECT_EQ(f.nextExits, 0);
        }

        // A sound value typed over it (the field entered again has it selected whole) is taken.
        test::dialogs().reset();
        if (c.sound) {
            f.typeInto(f.field, QString::fromLatin1(c.sound));
        } else {
            f.field->selectAll();
            QTest::sendKeyEvent(QTest::Click, f.field, Qt::Key(u'Α'), u8("Α"), Qt::NoModifier);
        }
        QTest::keyClick(f.field, Qt::Key_Tab);
        settle();
        EXPECT_EQ(test::dialogs().messages, QStringList());
        EXPECT_EQ(QApplication::focusWidget(), f.next);
        EXPECT_EQ(f.nextEntered, 1);
        if (c.shown) { EXPECT_EQ(str(f.field->text()), c.shown); }
        QTest::keyClick(f.next, Qt::Key_Tab);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), f.last);
        EXPECT_EQ(f.nextExits, 1);
    }
  }
}

TEST(ExitRefusal, AClickOnAnotherFieldOrButtonIsDroppedWhenTheExitRefuses) {
    for (const bool real : {false, true}) {
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        for (const bool toButton : {false, true}) {
            SCOPED_TRACE(std::string(toButton ? "a button that takes the focus" : "another field") + clicked(boxes));
            test::dialogs().reset();
            Form f(kChecks[0].make, kChecks[0].bad);
            auto* button = new QPushButton(QStringLiteral("Αποθήκευση"), f.window.get());
            button->setGeometry(220, 10, 70, 25);
            button->show();
            int presses = 0;
            QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
            f.field->setFocus(Qt::TabFocusReason);
            f.typeInto(f.field, QStringLiteral("1000000000000"));
            test::click(toButton ? static_cast<QWidget*>(button) : f.next);
            settle();
            EXPECT_EQ(test::dialogs().messages.size(), 1);
            EXPECT_EQ(QApplication::focusWidget(), f.field);
            EXPECT_EQ(presses, 0);
            EXPECT_EQ(f.nextExits, 0);
        }
    }
}

TEST(ExitRefusal, ARefusalMadeWhileNoFocusMovesTakesTheFocusAtOnce) {
    // A command checking the field (a save) refuses through the same rule.
    Form f(codeEdit, [](QLineEdit*) { return false; });
    f.last->setFocus(Qt::TabFocusReason);
    refuseLeaving(f.field);
    EXPECT_EQ(QApplication::focusWidget(), f.field);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), f.field);
}

TEST(ExitRefusal, ACommandAfterARefusedFieldDoesNotRunAndTheFocusIsBack) {
    // leaveTypingField, which every command runs first, sees the refusal made in its move.
    Form f(kChecks[1].make, kChecks[1].bad);
    f.field->setFocus(Qt::TabFocusReason);
    f.typeInto(f.field, QStringLiteral("12"));
    test::dialogs().reset();
    EXPECT_FALSE(leaveTypingField());
    EXPECT_EQ(QApplication::focusWidget(), f.field);
    EXPECT_EQ(test::dialogs().messages, QStringList{QStringLiteral("Ο κωδικός έχει τρία ψηφία")});
    settle();
    EXPECT_EQ(QApplication::focusWidget(), f.field);
    f.typeInto(f.field, QStringLiteral("123"));
    EXPECT_TRUE(leaveTypingField());
    EXPECT_EQ(QApplication::focusWidget(), f.field);
}

}  // namespace
