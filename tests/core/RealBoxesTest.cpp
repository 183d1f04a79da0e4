// The test support's real boxes: a message or question shown as a real modal box in its own event
// loop, answered by a click through the window system; a click whose press opens a box meets it
// with its release, as on a desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// A shown dialog of an amount field and a button that asks a question.
struct AskingDialog {
    QDialog dialog;
    TEditReal* amount = new TEditReal;
    QPushButton* ask = new QPushButton(QStringLiteral("Ερώτηση"));
    Answer answered = Answer::Ok;
    int asked = 0;

    AskingDialog() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(amount);
        layout->addWidget(ask);
        QObject::connect(ask, &QPushButton::clicked, &dialog, [this] {
            ++asked;
            answered = Dialogs::ask(QStringLiteral("Να συνεχίσω;"), Buttons::YesNoCancel, &dialog);
        });
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
};

TEST(RealBoxes, AQuestionIsAnsweredByAClickOnItsButton) {
    test::RealBoxes boxes;
    for (const Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        AskingDialog d;
        test::dialogs().reset();
        test::dialogs().answers.enqueue(answer);
        test::clickAsDesktop(d.ask);
        EXPECT_EQ(d.asked, 1);
        EXPECT_EQ(d.answered, answer);
        EXPECT_EQ(test::dialogs().messages, QStringList{QStringLiteral("Να συνεχίσω;")});
    }
    EXPECT_EQ(boxes.shown(), 3);
}

// The press on the button takes the focus from a field that refuses its text: the refusal's box
// comes up on the press, and the release meets the box, so the button's command never runs.
TEST(RealBoxes, TheReleaseOfAClickWhosePressOpenedABoxMeetsTheBox) {
    test::RealBoxes boxes;
    AskingDialog d;
    d.amount->setFocus(Qt::TabFocusReason);
    test::dialogs().reset();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5-"));
    test::clickAsDesktop(d.ask);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(boxes.shown(), 1);
    EXPECT_EQ(test::dialogs().messages, QStringList{notANumber(QStringLiteral("5-"))});
    EXPECT_EQ(d.asked, 0);
    EXPECT_EQ(QApplication::focusWidget(), d.amount);
    EXPECT_EQ(d.amount->text(), QStringLiteral("5-"));
}

}  // namespace
