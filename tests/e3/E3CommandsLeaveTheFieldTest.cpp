// The commands of the E3 window and of its breakdown editor find the code being typed in left as
// Tab leaves it: the declaration is stored with its derived codes as the typed one gives them,
// byte for byte as after Tab. Each case on a company of its own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "E3Fixture.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3Hooks.h"
#include "e3/TfiE3.h"
#include "e3/TfiE3PlusPinCodesDet.h"
#include "platform/GreekFormat.h"

namespace vlt::e3 {
namespace {

using test::dialogs;
using test::str;

enum class E3Command { Tab, F2, ToolbarSave, MenuSave, CloseAnsweredSave, SaveButton };

const char* e3CommandName(E3Command c) {
    switch (c) {
    case E3Command::Tab: return "Tab, then save";
    case E3Command::F2: return "F2";
    case E3Command::ToolbarSave: return "toolbar save";
    case E3Command::MenuSave: return "menu save";
    case E3Command::CloseAnsweredSave: return "close answered save";
    case E3Command::SaveButton: return "save button";
    }
    return "";
}

QList<QVariantList> storedE3(Database& db) {
    return db.select(QStringLiteral("SELECT * FROM %1").arg(db.qualified(Scope::Company, QStringLiteral("E3"))));
}

// The window opened as an MDI child of the main window, the refresh question answered No.
TfiE3* openE3(TfiMain& main) {
    auto* w = new TfiE3;
    dialogs().answers.enqueue(Answer::No);
    w->FormCreate();
    main.addMdiChild(w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    dialogs().reset();
    return w;
}

TEST(E3CommandsLeaveTheField, TheDeclarationIsStoredAsAfterTab) {
    QList<QVariantList> afterTab;
    for (E3Command command :
         {E3Command::Tab, E3Command::F2, E3Command::ToolbarSave, E3Command::MenuSave, E3Command::CloseAnsweredSave}) {
        SCOPED_TRACE(e3CommandName(command));
        test::E3Company co;
        TfiMain main;
        main.show();
        TfiE3* w = openE3(main);
        w->PageControl->setCurrentIndex(1);
        TEditReal* sales = w->amountEdit(102);
        sales->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(sales->hasFocus());
        QTest::keyClicks(sales, QStringLiteral("500"));
        switch (command) {
        case E3Command::Tab:
            w->amountEdit(103)->setFocus(Qt::TabFocusReason);
            main.runCommand(QStringLiteral("acSave"));
            break;
        case E3Command::F2: QTest::keyClick(sales, Qt::Key_F2); break;
        case E3Command::ToolbarSave:
            QTest::mouseClick(main.tlbMain->widgetForAction(main.action(QStringLiteral("acSave"))), Qt::LeftButton);
            break;
        case E3Command::MenuSave: main.action(QStringLiteral("acSave"))->trigger(); break;
        case E3Command::CloseAnsweredSave:
            dialogs().answers.enqueue(Answer::Yes);
            main.mdiArea()->currentSubWindow()->close();
            break;
        default: break;
        }
        EXPECT_TRUE(dialogs().messages.contains(e3SavedMessage())) << str(dialogs().messages.join(QLatin1Char('|')));
        const QList<QVariantList> rows = storedE3(co.db());
        ASSERT_EQ(rows.size(), 1);
        if (command == E3Command::Tab) {
            afterTab = rows;
            auto r = test::newRecord();
            ASSERT_TRUE(LoadE3Year(dmTables().tbl(QStringLiteral("tblE3")), 1, *r));
            EXPECT_DOUBLE_EQ(r->Details.Codes[107].value(), 500);  // a derived code
        } else {
            EXPECT_EQ(rows, afterTab);
        }
        if (command != E3Command::CloseAnsweredSave) w->Modified = false;
    }
}

TEST(E3CommandsLeaveTheField, TheBreakdownIsStoredAsAfterTab) {
    QList<QVariantList> afterTab;
    for (E3Command command : {E3Command::Tab, E3Command::SaveButton}) {
        SCOPED_TRACE(e3CommandName(command));
        test::E3Company co;
        TfiMain main;
        main.show();
        TfiE3* w = openE3(main);
        w->miSaveClick();  // the breakdown rewrites a stored declaration
        dialogs().reset();
        dialogs().modals.enqueue([command](QDialog& d) {
            auto& ed = static_cast<TfiE3PlusPinCodesDet&>(d);
            ed.show();
            ed.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&ed));
            TEditReal* first = ed.edit(161, 1);
            first->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(first, QStringLiteral("100"));
            if (command == E3Command::Tab) {
                ed.edit(161, 2)->setFocus(Qt::TabFocusReason);
                ed.btSave->click();
            } else {
                QTest::mouseClick(ed.btSave, Qt::LeftButton);
            }
            return d.result();
        });
        w->ImgPinCodeClick(161);
        EXPECT_TRUE(dialogs().modals.isEmpty());
        const QList<QVariantList> rows = storedE3(co.db());
        ASSERT_EQ(rows.size(), 1);
        if (command == E3Command::Tab) {
            afterTab = rows;
            EXPECT_DOUBLE_EQ(w->amountEdit(161)->Value(), 100);
        } else {
            EXPECT_EQ(rows, afterTab);
        }
        w->Modified = false;
    }
}

// Closing the window: right after a save nothing is asked (the close leaves the code, whose
// recalculation is no change); after a typed change the question is asked and every answer leads
// somewhere: closed without saving, saved and closed, or back in the window.
TEST(E3Close, AfterASaveNothingIsAskedAndEveryAnswerLeadsSomewhere) {
    enum class After { Nothing, ChangeNo, ChangeYesOverwriteYes, ChangeYesOverwriteNo };
    const struct {
        const char* what;
        After after;
        QList<Answer> answers;
        QStringList messages;
        bool closed;
        bool stored;  // the change reached the table
    } closes[] = {
        {"saved, closed", After::Nothing, {}, {}, true, false},
        {"changed, No", After::ChangeNo, {Answer::No}, {e3CloseQuestion()}, true, false},
        {"changed, Yes, overwrite Yes", After::ChangeYesOverwriteYes, {Answer::Yes, Answer::Yes},
         {e3CloseQuestion(), QStringLiteral("<overwrite>")}, true, true},
        {"changed, Yes, overwrite No", After::ChangeYesOverwriteNo, {Answer::Yes, Answer::No},
         {e3CloseQuestion(), QStringLiteral("<overwrite>")}, false, false},
    };
    for (auto k : closes) {
        SCOPED_TRACE(k.what);
        test::E3Company co;
        k.messages.replaceInStrings(QStringLiteral("<overwrite>"), e3OverwriteQuestion(session().CurrentCompany.XrisiDescr));
        TfiMain main;
        main.show();
        QPointer<TfiE3> w = openE3(main);
        QPointer<QMdiSubWindow> sub = main.mdiArea()->currentSubWindow();
        w->PageControl->setCurrentIndex(1);
        TEditReal* sales = w->amountEdit(102);
        sales->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(sales, QStringLiteral("500"));
        QTest::mouseClick(main.tlbMain->widgetForAction(main.action(QStringLiteral("acSave"))), Qt::LeftButton);
        ASSERT_EQ(dialogs().messages, QStringList{e3SavedMessage()});
        const QList<QVariantList> saved = storedE3(co.db());
        ASSERT_EQ(saved.size(), 1);

        dialogs().reset();
        if (k.after == After::Nothing) {
            // On to another code, as Tab: the close leaves that one, which recalculates.
            w->amountEdit(103)->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(w->amountEdit(103)->hasFocus());
        } else {
            sales->setFocus(Qt::TabFocusReason);
            sales->selectAll();
            QTest::keyClicks(sales, QStringLiteral("700"));
        }
        for (Answer a : k.answers) dialogs().answers.enqueue(a);
        sub->close();
        EXPECT_EQ(dialogs().messages, k.messages);
        EXPECT_TRUE(dialogs().answers.isEmpty());
        EXPECT_EQ(!w || !w->isVisible(), k.closed);
        const QList<QVariantList> after = storedE3(co.db());
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(after != saved, k.stored);
        if (!k.closed) {
            // Back in the window with the change: a second close answered No closes it.
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->Modified);
            EXPECT_DOUBLE_EQ(w->amountEdit(102)->Value(), 700);
            dialogs().reset();
            dialogs().answers.enqueue(Answer::No);
            sub->close();
            EXPECT_EQ(dialogs().messages, QStringList{e3CloseQuestion()});
            EXPECT_TRUE(!w || !w->isVisible());
            EXPECT_EQ(storedE3(co.db()), saved);
        }
    }
}

// Code 102 of the E3, typed key by key or pasted with Ctrl+V, then Tab and the toolbar's save: a
// number in the Greek form is stored exactly; a text in another form is refused as the box is
// left and said, and nothing is stored (never a part of it: «1,234.56» as 1,23).
TEST(E3NumberTexts, ACodeStoresTheNumberExactlyOrNothing) {
    const struct {
        const char* text;
        bool pasted;
        const char* refused;  // the text the refusal names; none when read
        double stored;
    } cases[] = {
        {"1,234.56", true, "1,234.56", 0},   {"1,234.56", false, "1,234.56", 0}, {"1.234,56", true, nullptr, 1234.56},
        {"1.234,56", false, nullptr, 1234.56}, {" ", true, nullptr, 0},          {"12a,5", true, "12a,5", 0},
        {"-5", false, nullptr, -5},          {"1.2.3", true, "1.2.3", 0},        {"12,3,4", false, "12,3,4", 0},
        {"1234.56", true, nullptr, 1234.56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pasted ? "pasted «" : "typed «") + c.text + "»");
        test::E3Company co;
        TfiMain main;
        main.show();
        QPointer<TfiE3> w = openE3(main);
        w->PageControl->setCurrentIndex(1);
        TEditReal* sales = w->amountEdit(102);
        sales->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), sales);
        test::typeOrPaste(QApplication::focusWidget(), QString::fromUtf8(c.text), c.pasted);
        dialogs().reset();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QStringList refusal = c.refused ? QStringList{notANumber(QString::fromUtf8(c.refused))} : QStringList{};
        EXPECT_EQ(str(dialogs().messages.join(u'|')), str(refusal.join(u'|')));
        EXPECT_EQ(QApplication::focusWidget() == sales, c.refused != nullptr);
        dialogs().reset();
        QTest::mouseClick(main.tlbMain->widgetForAction(main.action(QStringLiteral("acSave"))), Qt::LeftButton);
        if (c.refused) {
            EXPECT_TRUE(storedE3(co.db()).isEmpty()) << "nothing stored, a part of the text least of all";
            EXPECT_EQ(str(sales->text()), c.refused);
        } else {
            EXPECT_TRUE(dialogs().messages.contains(e3SavedMessage())) << str(dialogs().messages.join(u'|'));
            auto r = test::newRecord();
            ASSERT_TRUE(LoadE3Year(dmTables().tbl(QStringLiteral("tblE3")), 1, *r));
            // To the cent, as the declaration's reals keep it.
            EXPECT_EQ(str(greek::formatFixed(r->Details.Codes[102].value())), str(greek::formatFixed(c.stored)));
        }
        if (w) w->Modified = false;
    }
}

}  // namespace
}  // namespace vlt::e3
