// What the E3 declaration keeps: its 6-byte reals keep every amount up to 8.589.934.592,00 to the
// cent, and its amount boxes take nothing beyond (refused as they are left, nothing changed); no
// way out of the window (Escape, the close button, the toolbar's close, the program's exit)
// stores an amount the window refused, whatever the answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <memory>
#include <optional>
#include <random>

#include "E3Fixture.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "e3/TfiE3.h"
#include "e3/TfiE3PlusPinCodesDet.h"
#include "platform/GreekFormat.h"

namespace vlt::e3::exactamounts {

using test::dialogs;
using test::str;

// Messages side by side, readable in a failure.
std::string joined(const QStringList& messages) { return str(messages.join(QStringLiteral(" | "))); }

// The amount as the record reads it back, to the cent.
double roundTrip(double amount) {
    Real48 r;
    r.set(amount);
    return greek::roundShown(r.value(), 2);
}

TEST(E3ExactAmounts, EveryAmountUpToTheLargestComesBackToTheCentAndTheNextDoesNot) {
    const double largest = kE3LargestExactAmount;
    EXPECT_EQ(str(greek::formatFixed(largest, 2, true)), "8.589.934.592,00");
    // The boundary and the cents about it, both signs; then the amounts the boxes lost.
    const struct {
        double amount;
        bool kept;
    } cases[] = {
        {largest, true},           {largest - 0.01, true},   {largest - 0.99, true},  {4294967295.99, true},
        {4294967296.01, true},     {largest + 0.01, false},  {largest + 0.04, false}, {9876543210.99, false},
        {99999999999.99, false},   {0.01, true},             {1234567.89, true},
    };
    for (const auto& c : cases)
        for (double sign : {1.0, -1.0}) {
            const double a = sign * c.amount;
            SCOPED_TRACE(str(greek::formatFixed(a, 2, true)));
            // (Above the largest some amounts still come back, 8.589.934.592,03 among them; not all.)
            EXPECT_EQ(roundTrip(a) == greek::roundShown(a, 2), c.kept);
            EXPECT_EQ(e3KeepsExactly(a), c.kept);
        }
    // Many cents of the top binary range below the largest, where the real's step is the
    // coarsest it takes: every one comes back.
    std::mt19937_64 random(20241215);
    std::uniform_int_distribution<long long> cents(429496729600LL, 858993459200LL);
    int lost = 0;
    for (int i = 0; i < 200000; ++i) {
        const double a = double(cents(random)) / 100;
        if (roundTrip(a) != greek::roundShown(a, 2)) ++lost;
    }
    EXPECT_EQ(lost, 0);
}

// The E3 window as an MDI child of the main window, the refresh question answered No, page 2 shown.
class E3ExactWindow : public test::E3Company, public ::testing::Test {
protected:
    void SetUp() override {
        dialogs().reset();
        main = std::make_unique<TfiMain>();
        main->showMaximized();  // as the program shows it: the toolbar shows every button
        w = new TfiE3;
        dialogs().answers.enqueue(Answer::No);
        w->FormCreate();
        sub = main->addMdiChild(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
        w->PageControl->setCurrentIndex(1);
        dialogs().reset();
    }
    void TearDown() override {
        if (w) w->Modified = false;
        dialogs().reset();
    }

    // Into the code's box as Tab goes there, then the text typed as a clerk types it.
    void typeInto(int code, const QString& text) {
        w->amountEdit(code)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), w->amountEdit(code));
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    QList<QVariantList> storedRows() {
        return db().select(QStringLiteral("SELECT * FROM %1").arg(db().qualified(Scope::Company, QStringLiteral("E3"))));
    }
    std::unique_ptr<E3Record> storedRecord() {
        auto r = test::newRecord();
        if (!LoadE3Year(dmTables().tbl(QStringLiteral("tblE3")), 1, *r)) return nullptr;
        return r;
    }

    std::unique_ptr<TfiMain> main;
    QPointer<TfiE3> w;
    QPointer<QMdiSubWindow> sub;
};

TEST_F(E3ExactWindow, AnAmountBeyondWhatTheRecordKeepsIsRefusedAsTheBoxIsLeftAndTheLargestIsStoredToTheCent) {
    const struct {
        const char* typed;
        bool kept;
        const char* shown;  // after Tab
    } cases[] = {
        {"9876543210,99", false, "9876543210,99"},
        {"8589934592,01", false, "8589934592,01"},
        {"-8589934592,01", false, "-8589934592,01"},
        {"8589934592", true, "8.589.934.592,00"},
        {"8589934591,99", true, "8.589.934.591,99"},
        {"-8589934592", true, "-8.589.934.592,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs().reset();
        w->amountEdit(103)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::qWait(0);
        EXPECT_EQ(str(w->amountEdit(103)->text()), c.shown);
        if (!c.kept) {
            const double typed = *greek::toAmount(QString::fromLatin1(c.typed));
            EXPECT_EQ(joined(dialogs().messages), joined({e3NotKeptMessage(typed)}));
            EXPECT_TRUE(dialogs().messages.value(0).contains(QStringLiteral("8.589.934.592,00")));
            EXPECT_EQ(QApplication::focusWidget(), w->amountEdit(103));
            EXPECT_EQ(w->record().Details.Codes[103].value(), 0) << "nothing changed";
            // Put back to nothing, so that the next case starts from an empty box.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            continue;
        }
        EXPECT_TRUE(dialogs().messages.isEmpty()) << str(dialogs().messages.join(u'|'));
        w->amountEdit(103)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(dialogs().messages.value(0), e3SavedMessage());
        const auto r = storedRecord();
        ASSERT_TRUE(r);
        const double typed = *greek::toAmount(QString::fromLatin1(c.typed));
        EXPECT_EQ(greek::roundShown(r->Details.Codes[103].value(), 2), typed);
        EXPECT_EQ(str(greek::formatFixed(r->Details.Codes[103].value(), 2, true)), c.shown);
        // Stored again by the next case: the overwrite question answered Yes.
        db().exec(QStringLiteral("DELETE FROM %1").arg(db().qualified(Scope::Company, QStringLiteral("E3"))));
        w->amountEdit(103)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

// Amounts the declaration works out (a total of codes, a breakdown's total) beyond what it keeps
// to the cent are not stored changed: the save, and the breakdown's confirmation, say so.
TEST_F(E3ExactWindow, ATotalBeyondWhatTheRecordKeepsIsNeitherStoredNorTakenChanged) {
    // 107 = 101 + 102 - 103 - 104 + 105 - 106.
    typeInto(101, QStringLiteral("5000000000,01"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    typeInto(102, QStringLiteral("5000000000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(joined(dialogs().messages), joined({e3NotStoredMessage(QStringLiteral("κωδικός 107"))}));
    EXPECT_TRUE(storedRows().isEmpty());
    EXPECT_TRUE(w->Modified);

}

TEST_F(E3ExactWindow, ABreakdownWhoseTotalTheRecordCannotKeepIsNotConfirmed) {
    w->miSaveClick();  // the breakdown rewrites a stored declaration
    ASSERT_EQ(storedRows().size(), 1);
    dialogs().reset();
    // The breakdown of 161: two lines of 5.000.000.000,01 and 5.000.000.000,00.
    QStringList inEditor;
    bool stayedOpen = false;
    dialogs().modals.enqueue([&](QDialog& d) {
        auto& ed = static_cast<TfiE3PlusPinCodesDet&>(d);
        ed.show();
        ed.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&ed));
        // (The editor, opened from a call, need not be the active window: the lines get the keys.)
        for (int line : {1, 2}) {
            ed.edit(161, line)->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(ed.edit(161, line), line == 1 ? QStringLiteral("5000000000,01") : QStringLiteral("5000000000"));
        }
        QTest::mouseClick(ed.btSave, Qt::LeftButton);
        inEditor = dialogs().messages;
        stayedOpen = ed.isVisible() && ed.result() != QDialog::Accepted;
        return int(QDialog::Rejected);
    });
    const auto before = storedRecord();
    w->ImgPinCodeClick(161);
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_EQ(joined(inEditor), joined({e3NotKeptMessage(10000000000.01)}));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(test::firstDifference(*storedRecord(), *before), "");
}

// A refused amount in code 103, refused again by F2; then each way out with each answer: nothing
// is ever stored, and the window closes exactly when the answer says it does. Each way is run with
// the answers scripted and again under real message boxes, the toolbar clicked through the window
// system.
TEST_F(E3ExactWindow, NoWayOutStoresTheAmountTheWindowRefused) {
    enum class Way { Escape, CloseButton, ToolbarClose, ProgramExit };
    const QString refusal = e3NotKeptMessage(999999999999.0);
    const struct {
        const char* what;
        Way way;
        Answer answer;
        QStringList messages;
        bool closed;
    } ways[] = {
        {"Escape, No", Way::Escape, Answer::No, {e3LeaveQuestion()}, false},
        // Yes to "nothing will be saved": what is typed is dropped, with no word of its refusal.
        {"Escape, Yes", Way::Escape, Answer::Yes, {e3LeaveQuestion()}, true},
        {"close button, Yes", Way::CloseButton, Answer::Yes, {refusal, e3CloseQuestion()}, false},
        {"close button, No", Way::CloseButton, Answer::No, {refusal, e3CloseQuestion()}, true},
        {"toolbar close, Yes", Way::ToolbarClose, Answer::Yes, {refusal, e3CloseQuestion()}, false},
        {"toolbar close, No", Way::ToolbarClose, Answer::No, {refusal, e3CloseQuestion()}, true},
        {"program exit, Yes", Way::ProgramExit, Answer::Yes, {refusal, e3CloseQuestion()}, false},
        {"program exit, No", Way::ProgramExit, Answer::No, {refusal, e3CloseQuestion()}, true},
    };
    bool first = true;
    for (const bool real : {false, true}) {
        for (const auto& k : ways) {
            SCOPED_TRACE(std::string(real ? "real boxes, a desktop click, " : "scripted answers, ") + k.what);
            if (!first) {
                TearDown();
                main.reset();
                SetUp();
            }
            first = false;
            // The boxes of the closing and of the refusals are real ones (the window opened as before).
            std::optional<test::RealBoxes> boxes;
            if (real) boxes.emplace();
            typeInto(103, QStringLiteral("999999999999"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            QTest::qWait(0);
            ASSERT_EQ(dialogs().messages, QStringList{refusal});
            ASSERT_EQ(QApplication::focusWidget(), w->amountEdit(103));
            dialogs().reset();
            dialogs().answers.enqueue(k.answer);
            switch (k.way) {
            case Way::Escape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
            case Way::CloseButton: sub->close(); break;
            case Way::ToolbarClose:
                test::click(main->tlbMain->widgetForAction(main->action(QStringLiteral("acCloseMdiForm"))));
                break;
            case Way::ProgramExit: QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier); break;
            }
            QTest::qWait(0);
            EXPECT_EQ(joined(dialogs().messages), joined(k.messages));
            EXPECT_TRUE(dialogs().answers.isEmpty());
            EXPECT_TRUE(storedRows().isEmpty()) << "nothing stored";
            EXPECT_EQ(!w || !w->isVisible(), k.closed);
            if (boxes) {
                EXPECT_EQ(boxes->shown(), 1 + k.messages.size()) << "each a real box";
            }
            if (!k.closed) {
                // Back in the window with the amount as typed, which a save still refuses.
                ASSERT_TRUE(w);
                EXPECT_EQ(str(w->amountEdit(103)->text()), "999999999999");
                dialogs().reset();
                w->amountEdit(103)->setFocus(Qt::OtherFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                EXPECT_EQ(joined(dialogs().messages), joined({refusal}));
                EXPECT_TRUE(storedRows().isEmpty());
            }
        }
    }
}

}  // namespace vlt::e3::exactamounts
