// A closing command is known by what it is, as its window was built (connected to the window's
// reject() or close(), a button box's reject button, marked), and a click on it over a field that
// refuses what it holds closes the window at the first click: the press takes no focus, so no
// refusal comes up under it; a dialog closes filing nothing, a window with a save question leaves
// the field first, says why once and asks; «Όχι» closes, «Ναι» refuses as the save does.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "support/ActiveWindow.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

using test::str;
using test::settle;

const char* clicked(const std::optional<test::RealBoxes>& boxes) {
    return boxes ? "real boxes, a desktop click" : "scripted answers";
}

// A shown dialog of an amount field, an «Αποθήκευση» that accepts it and a closing button made as
// the case makes it.
struct AmountDialog {
    QDialog dialog;
    TEditReal* amount = new TEditReal;
    QPushButton* save = new QPushButton(QStringLiteral("Αποθήκευση"));
    QAbstractButton* exit = nullptr;
    int saves = 0;

    explicit AmountDialog(const std::function<QAbstractButton*(QDialog&, QVBoxLayout&)>& makeExit) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(amount);
        layout->addWidget(save);
        QObject::connect(save, &QPushButton::clicked, &dialog, [this] {
            ++saves;
            dialog.accept();
        });
        exit = makeExit(dialog, *layout);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        amount->setFocus(Qt::TabFocusReason);
    }
};

QPushButton* exitButton(QVBoxLayout& layout) {
    auto* b = new QPushButton(QStringLiteral("Έξοδος"));
    layout.addWidget(b);
    return b;
}

const struct ExitKind {
    const char* name;
    std::function<QAbstractButton*(QDialog&, QVBoxLayout&)> make;
} kExits[] = {
    {"connected to reject()",
     [](QDialog& d, QVBoxLayout& l) {
         QPushButton* b = exitButton(l);
         QObject::connect(b, &QPushButton::clicked, &d, &QDialog::reject);
         return b;
     }},
    {"connected to close()",
     [](QDialog& d, QVBoxLayout& l) {
         QPushButton* b = exitButton(l);
         QObject::connect(b, &QPushButton::clicked, &d, &QWidget::close);
         return b;
     }},
    {"a button box's «Άκυρο»",
     [](QDialog& d, QVBoxLayout& l) {
         auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel);
         l.addWidget(box);
         QObject::connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
         return box->button(QDialogButtonBox::Cancel);
     }},
    {"marked, its handler closing",
     [](QDialog& d, QVBoxLayout& l) {
         QPushButton* b = exitButton(l);
         QObject::connect(b, &QPushButton::clicked, &d, [&d] { d.done(2); });
         setClosesWindow(b);
         return b;
     }},
};

TEST(ClosingCommand, IsKnownByHowItsWindowWasBuilt) {
    for (const ExitKind& k : kExits) {
        SCOPED_TRACE(k.name);
        AmountDialog d(k.make);
        EXPECT_TRUE(closesWindow(d.exit));
        EXPECT_FALSE(closesWindow(d.save));
        // Known again, and still closing once: the look at its connections leaves them as they were.
        EXPECT_TRUE(closesWindow(d.exit));
        d.exit->click();
        EXPECT_FALSE(d.dialog.isVisible());
        EXPECT_NE(d.dialog.result(), int(QDialog::Accepted));
    }
    // An action that closes its window, and one that does something else.
    QWidget form;
    auto* close = new QAction(QStringLiteral("Κλείσιμο"), &form);
    auto* other = new QAction(QStringLiteral("Εκτύπωση"), &form);
    QObject::connect(close, &QAction::triggered, &form, &QWidget::close);
    QObject::connect(other, &QAction::triggered, &form, [] {});
    EXPECT_TRUE(closesWindow(close));
    EXPECT_FALSE(closesWindow(other));
}

// Over each text an amount field refuses, each kind of closing button closes the dialog at the
// first click, filing nothing and saying nothing; the same click on «Αποθήκευση» is refused.
TEST(ClosingCommand, ClosesADialogAtTheFirstClickOverARefusedField) {
    for (const bool real : {false, true}) {
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        for (const ExitKind& k : kExits) {
            for (const char* typed : {"5-", "-", ",", "999999999999999"}) {
                SCOPED_TRACE(std::string(clicked(boxes)) + ", " + k.name + ", " + typed);
                AmountDialog d(k.make);
                test::dialogs().reset();
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(typed));
                test::click(d.save);
                settle();
                EXPECT_EQ(test::dialogs().messages.size(), 1);
                EXPECT_TRUE(d.dialog.isVisible());
                EXPECT_EQ(d.saves, 0);
                ASSERT_EQ(QApplication::focusWidget(), d.amount);

                test::dialogs().reset();
                test::click(d.exit);
                settle();
                EXPECT_FALSE(d.dialog.isVisible());
                EXPECT_NE(d.dialog.result(), int(QDialog::Accepted));
                EXPECT_EQ(test::dialogs().messages, QStringList()) << str(test::dialogs().messages.join(u'|'));
                EXPECT_EQ(d.saves, 0);
                EXPECT_EQ(d.amount->text(), QString::fromLatin1(typed));
            }
        }
    }
}

// A form of the main window's MDI area with an amount field, an «Έξοδος» connected to its close()
// and a save question as it closes: «Ναι» saves what the field holds (the save leaves the field
// first), «Όχι» closes filing nothing, «Άκυρο» stays.
class SavingForm : public QWidget {
public:
    TEditReal* amount = new TEditReal;
    QPushButton* exit = new QPushButton(QStringLiteral("Έξοδος"));
    QList<double> saved;

    SavingForm() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(amount);
        layout->addWidget(exit);
        connect(exit, &QPushButton::clicked, this, &QWidget::close);
    }
    static QString question() { return QStringLiteral("Να αποθηκευτούν οι αλλαγές;"); }

protected:
    void closeEvent(QCloseEvent* event) override {
        switch (Dialogs::ask(question(), Buttons::YesNoCancel, this)) {
        case Answer::Yes:
            if (!leaveTypingField()) {
                event->ignore();
                return;
            }
            saved << amount->Value();
            event->accept();
            return;
        case Answer::No: event->accept(); return;
        default: event->ignore(); return;
        }
    }
};

struct MdiForm {
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    SavingForm* form = new SavingForm;
    QMdiSubWindow* sub = nullptr;

    MdiForm() {
        main.setCentralWidget(area);
        main.resize(640, 480);
        sub = area->addSubWindow(form);
        main.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        sub->show();
        area->setActiveSubWindow(sub);
        form->amount->setFocus(Qt::TabFocusReason);
    }
};

// The close button of the MDI window's title bar, clicked as on a desktop: a part the frame draws
// itself, a closing command too.
void clickTitleBarClose(QMdiSubWindow* sub) {
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.subControls = QStyle::SC_TitleBarCloseButton;
    opt.titleBarFlags = sub->windowFlags();
    opt.titleBarState = sub->windowState();
    opt.rect = QRect(0, 0, sub->width(), sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &opt, sub));
    const QRect close = sub->style()->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarCloseButton, sub);
    ASSERT_TRUE(close.isValid());
    test::clickAsDesktopAt(sub, close.center());
}

// The window's «Έξοδος», and (as on a desktop) its title bar's close: the field says why once, the
// save question decides.
TEST(ClosingCommand, AWindowsSaveQuestionDecidesAfterTheFieldSaysWhyOnce) {
    for (const bool real : {false, true}) {
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        for (const bool titleBar : {false, true}) {
            if (titleBar && !real) continue;
            for (const Answer answer : {Answer::No, Answer::Yes, Answer::Cancel}) {
                SCOPED_TRACE(std::string(clicked(boxes)) + (titleBar ? ", the title bar's close" : ", «Έξοδος»") +
                             ", answered " + std::to_string(int(answer)));
                MdiForm m;
                ASSERT_EQ(QApplication::focusWidget(), m.form->amount);
                test::dialogs().reset();
                test::dialogs().answers.enqueue(answer);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5-"));
                QPointer<SavingForm> form = m.form;
                if (titleBar) clickTitleBarClose(m.sub);
                else test::click(m.form->exit);
                settle();
                EXPECT_EQ(test::dialogs().messages, (QStringList{notANumber(QStringLiteral("5-")), SavingForm::question()}))
                    << str(test::dialogs().messages.join(u'|'));
                // «Όχι» closes, filing nothing (the frame's close deletes the form); else the form
                // stays as typed.
                if (answer == Answer::No) {
                    if (!titleBar) {
                        EXPECT_TRUE(form);
                    }
                    EXPECT_TRUE(!form || !form->isVisible());
                    if (form) {
                        EXPECT_EQ(form->saved, QList<double>());
                    }
                    continue;
                }
                ASSERT_TRUE(form);
                EXPECT_TRUE(form->isVisible());
                EXPECT_EQ(form->saved, QList<double>());
                EXPECT_EQ(QApplication::focusWidget(), form->amount);
                EXPECT_EQ(form->amount->text(), QStringLiteral("5-"));
            }
        }
    }
}

}  // namespace
