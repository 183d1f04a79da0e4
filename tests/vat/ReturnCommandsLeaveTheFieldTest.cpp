// The commands of the return windows (F1, F2, F3) find the box being typed in left as Tab leaves
// it, so the return is stored with its computed boxes as the typed one gives them: one table of
// the windows and the commands that reach them, each stored row compared with the one stored
// after Tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "F2Fixture.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF1.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"

namespace vlt::vat {
namespace {

using test::dialogs;
using test::str;

const char* clicked(const std::optional<test::RealBoxes>& boxes) {
    return boxes ? "real boxes, a desktop click" : "scripted answers";
}

enum class ReturnCommand { Tab, F2, ToolbarSave, MenuSave, CloseAnsweredSave };

const char* commandName(ReturnCommand c) {
    switch (c) {
    case ReturnCommand::Tab: return "Tab, then save";
    case ReturnCommand::F2: return "F2";
    case ReturnCommand::ToolbarSave: return "toolbar save";
    case ReturnCommand::MenuSave: return "menu save";
    case ReturnCommand::CloseAnsweredSave: return "close answered save";
    }
    return "";
}

// The data of one case: the company of its return.
struct ReturnData {
    std::unique_ptr<test::F2Company> company;
    std::unique_ptr<test::DataRoot> root;
    Database& db() { return company ? company->db() : root->db(); }
};

void showNew(TReturnForm& f) {
    f.ClearEdits();
    f.ClearSpeedButtons();
    f.RecordToControls();
    f.RecalculateReturn();
    f.Modified = false;
}

struct ReturnCase {
    const char* what;
    const char* table;
    std::function<TReturnForm*(ReturnData&)> open;  // a new return, shown as the return command shows it
    std::function<QLineEdit*(TReturnForm&)> field;
    const char* typed;
};

// The page of the window that holds the field turned to, as the clerk turns to it to type there.
void showPageOf(QWidget* field) {
    for (QWidget* w = field; w && !w->isWindow(); w = w->parentWidget())
        if (auto* pages = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
            pages && pages->indexOf(w) >= 0)
            pages->setCurrentWidget(w);
}

// Another box beside the field, on its page, given the focus as Tab gives it; none when none takes it.
QLineEdit* focusAnotherBox(TReturnForm& f, const QLineEdit* field) {
    QList<TEditReal*> boxes = f.amountEdits();
    std::sort(boxes.begin(), boxes.end(), [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    for (TEditReal* e : boxes) {
        if (e == field || e->parentWidget() != field->parentWidget() || e->isReadOnly()) continue;
        e->setFocus(Qt::TabFocusReason);
        if (e->hasFocus()) return e;
    }
    return nullptr;
}

const std::vector<ReturnCase>& returnCases() {
    static const std::vector<ReturnCase> cases = {
        {"F1, a box of sales", "F1",
         [](ReturnData& d) -> TReturnForm* {
             d.root = std::make_unique<test::DataRoot>();
             d.root->createCompany(QStringLiteral("094014201"));
             d.root->signIn(QStringLiteral("D"));
             auto* f = new TfiF1;
             f->F1().clear();
             f->F1().setXrisiCode(1);
             f->F1().setAfm(QStringLiteral("094014201"));
             f->F1().setText(QStringLiteral("DateApo"), QStringLiteral("01/01/2010"));
             f->F1().setText(QStringLiteral("DateEos"), QStringLiteral("31/12/2010"));
             showNew(*f);
             return f;
         },
         [](TReturnForm& f) -> QLineEdit* { return f.amountEdit(303); }, "100"},
        {"F2, the credit carried", "F2",
         [](ReturnData& d) -> TReturnForm* {
             d.company = std::make_unique<test::F2Company>(2024);
             test::goldenQuarter2024(*d.company);
             auto* f = new TfiF2_2016_New;
             f->CarriedSmallDebit = 0;
             f->F2().clear();
             f->ComputeFromBooks(1, 3, QStringLiteral("01/07/2024"), QStringLiteral("30/09/2024"), 0, 0, 0);
             showNew(*f);
             return f;
         },
         [](TReturnForm& f) -> QLineEdit* { return f.amountEdit(401); }, "200"},
        {"F3, the surcharge", "F3",
         [](ReturnData& d) -> TReturnForm* {
             d.company = std::make_unique<test::F2Company>(2011);
             d.company->addActivity("A", 25, 20);
             d.company->document(QStringLiteral("2011/02/10"), 2, test::kF2GreekAfm, {{2, "20", 1, 1, 1000, 230, 23, 0, "A"}});
             auto* f = new TfiF3;
             f->F3().clear();
             f->ComputeFromBooks(1, 1, QStringLiteral("01/01/2011"), QStringLiteral("31/03/2011"), 0, 0, 0);
             showNew(*f);
             return f;
         },
         [](TReturnForm& f) -> QLineEdit* { return f.edEkproth; }, "10"},
    };
    return cases;
}

TEST(ReturnCommandsLeaveTheField, ReturnsAreStoredAsAfterTab) {
    for (const ReturnCase& c : returnCases()) {
        QList<QVariantList> afterTab;
        for (ReturnCommand command : {ReturnCommand::Tab, ReturnCommand::F2, ReturnCommand::ToolbarSave,
                                      ReturnCommand::MenuSave, ReturnCommand::CloseAnsweredSave}) {
            SCOPED_TRACE(std::string(c.what) + ", " + commandName(command));
            ReturnData data;
            TReturnForm* f = c.open(data);
            TfiMain main;
            main.show();
            QMdiSubWindow* sub = main.addMdiChild(f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
            dialogs().reset();
            QLineEdit* field = c.field(*f);
            field->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(field->hasFocus());
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            switch (command) {
            case ReturnCommand::Tab:
                f->headerEdit(QStringLiteral("meNotes")) ? f->headerEdit(QStringLiteral("meNotes"))->setFocus(Qt::TabFocusReason)
                                                         : f->headerEdit(QStringLiteral("edAfm"))->setFocus(Qt::TabFocusReason);
                EXPECT_FALSE(field->hasFocus());
                main.runCommand(QStringLiteral("acSave"));
                break;
            case ReturnCommand::F2: QTest::keyClick(field, Qt::Key_F2); break;
            case ReturnCommand::ToolbarSave:
                QTest::mouseClick(main.tlbMain->widgetForAction(main.action(QStringLiteral("acSave"))), Qt::LeftButton);
                break;
            case ReturnCommand::MenuSave: main.action(QStringLiteral("acSave"))->trigger(); break;
            case ReturnCommand::CloseAnsweredSave:
                dialogs().answers.enqueue(Answer::Yes);
                sub->close();
                break;
            }
            ASSERT_FALSE(dialogs().messages.isEmpty());
            EXPECT_EQ(dialogs().messages.last(), test::u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία"));
            const QList<QVariantList> rows = data.db().select(
                QStringLiteral("SELECT * FROM %1 ORDER BY AA").arg(data.db().qualified(Scope::Company, QString::fromLatin1(c.table))));
            ASSERT_EQ(rows.size(), 1);
            if (command == ReturnCommand::Tab)
                afterTab = rows;
            else
                EXPECT_EQ(rows, afterTab);
            if (command != ReturnCommand::CloseAnsweredSave) f->Modified = false;
        }
    }
}

// Print: the print options open on the return as Tab leaves it (the box the typed one gives).
TEST(ReturnCommandsLeaveTheField, PrintFindsTheReturnAsAfterTab) {
    const struct {
        size_t form;      // of returnCases()
        int derivedBox;   // a box the typed one changes
        const char* shown;
    } prints[] = {{1, 502, "39,00"}, {2, 512, "5,75"}};
    for (const auto& p : prints) {
        const ReturnCase& c = returnCases()[p.form];
        SCOPED_TRACE(c.what);
        ReturnData data;
        TReturnForm* f = c.open(data);
        TfiMain main;
        main.show();
        main.addMdiChild(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        dialogs().reset();
        QLineEdit* field = c.field(*f);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(c.typed));
        QString seen;
        dialogs().modals.enqueue([&](QDialog&) {
            seen = f->amountEdit(p.derivedBox)->text();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(main.tlbMain->widgetForAction(main.action(QStringLiteral("acPrint"))), Qt::LeftButton);
        EXPECT_TRUE(dialogs().modals.isEmpty());
        EXPECT_EQ(str(seen), p.shown);
        f->Modified = false;
    }
}

// Closing a return: right after a save nothing is asked (the close leaves the box, whose
// recalculation is no change); after a typed change the question is asked and every answer
// leads somewhere: closed without saving, saved and closed, or back in the window. Run with the
// answers scripted and again under real message boxes, the toolbar clicked through the window system.
TEST(ReturnClose, AfterASaveNothingIsAskedAndEveryAnswerLeadsSomewhere) {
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
        {"changed, No", After::ChangeNo, {Answer::No}, {closeQuestion()}, true, false},
        {"changed, Yes, overwrite Yes", After::ChangeYesOverwriteYes, {Answer::Yes, Answer::Yes},
         {closeQuestion(), overwriteQuestion(), overwrittenMessage()}, true, true},
        {"changed, Yes, overwrite No", After::ChangeYesOverwriteNo, {Answer::Yes, Answer::No},
         {closeQuestion(), overwriteQuestion()}, false, false},
    };
    for (const bool real : {false, true}) {
        for (const ReturnCase& c : returnCases()) {
            for (const auto& k : closes) {
                std::optional<test::RealBoxes> boxes;
                if (real) boxes.emplace();
                SCOPED_TRACE(std::string(clicked(boxes)) + ", " + c.what + ", " + k.what);
                ReturnData data;
                QPointer<TReturnForm> f = c.open(data);
                TfiMain main;
                main.showMaximized();  // as the program shows it: the toolbar shows its save
                QPointer<QMdiSubWindow> sub = main.addMdiChild(f);
                ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
                dialogs().reset();
                QLineEdit* field = c.field(*f);
                showPageOf(field);
                field->setFocus(Qt::TabFocusReason);
                field->selectAll();
                QTest::keyClicks(field, QString::fromLatin1(c.typed));
                test::click(main.tlbMain->widgetForAction(main.action(QStringLiteral("acSave"))));
                ASSERT_EQ(dialogs().messages, QStringList{savedMessage()});
                ASSERT_TRUE(field->hasFocus());
                const auto rows = [&] {
                    return data.db().select(QStringLiteral("SELECT * FROM %1 ORDER BY AA")
                                                .arg(data.db().qualified(Scope::Company, QString::fromLatin1(c.table))));
                };
                const QList<QVariantList> saved = rows();
                ASSERT_EQ(saved.size(), 1);

                dialogs().reset();
                if (k.after == After::Nothing) {
                    // On to another box, as Tab: the close leaves that one, which recalculates.
                    ASSERT_TRUE(focusAnotherBox(*f, field));
                } else {
                    field->selectAll();
                    QTest::keyClicks(field, QStringLiteral("55"));
                }
                for (Answer a : k.answers) dialogs().answers.enqueue(a);
                sub->close();
                EXPECT_EQ(dialogs().messages, k.messages);
                EXPECT_TRUE(dialogs().answers.isEmpty());
                EXPECT_EQ(!f || !f->isVisible(), k.closed);
                const QList<QVariantList> after = rows();
                ASSERT_EQ(after.size(), 1);
                EXPECT_EQ(after != saved, k.stored);
                if (boxes) {
                    EXPECT_EQ(boxes->shown(), 1 + k.messages.size()) << "each a real box";
                }
                if (!k.closed) {
                    // Back in the window with the change: a second close answered No closes it.
                    ASSERT_TRUE(f);
                    EXPECT_TRUE(f->Modified);
                    dialogs().reset();
                    dialogs().answers.enqueue(Answer::No);
                    sub->close();
                    EXPECT_EQ(dialogs().messages, QStringList{closeQuestion()});
                    EXPECT_TRUE(!f || !f->isVisible());
                    EXPECT_EQ(rows(), saved);
                }
            }
        }
    }
}

// A box whose amount is refused as the window closes: the close still asks its question, and
// «Ναι» saves nothing (the refusal stands), the window staying with what was typed; «Όχι» then
// closes it, filing nothing.
void expectRefusedBoxKeepsTheSaveFromRunning(const ReturnCase& c, bool real) {
    std::optional<test::RealBoxes> boxes;
    if (real) boxes.emplace();
    SCOPED_TRACE(std::string(clicked(boxes)) + ", " + c.what);
    ReturnData data;
    QPointer<TReturnForm> f = c.open(data);
    TfiMain main;
    main.show();
    QPointer<QMdiSubWindow> sub = main.addMdiChild(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    const auto rows = [&] {
        return data.db().select(QStringLiteral("SELECT * FROM %1").arg(data.db().qualified(Scope::Company, QString::fromLatin1(c.table))));
    };
    // A change left with Tab, then an amount beyond the limit typed in another box.
    QLineEdit* field = c.field(*f);
    showPageOf(field);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
    QLineEdit* other = focusAnotherBox(*f, field);
    ASSERT_TRUE(other);
    ASSERT_TRUE(f->Modified);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1000000000000"));
    dialogs().reset();
    dialogs().answers.enqueue(Answer::Yes);
    sub->close();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    ASSERT_EQ(dialogs().messages.size(), 2) << str(dialogs().messages.join(u'|'));
    EXPECT_TRUE(dialogs().messages[0].contains(QStringLiteral("99.999.999.999,99"))) << str(dialogs().messages[0]);
    EXPECT_EQ(dialogs().messages[1], closeQuestion());
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(other->text(), QStringLiteral("1000000000000"));
    EXPECT_TRUE(rows().isEmpty());

    dialogs().reset();
    dialogs().answers.enqueue(Answer::No);
    sub->close();
    EXPECT_TRUE(dialogs().answers.isEmpty());
    if (boxes) {
        EXPECT_EQ(boxes->shown(), 3) << "each a real box";
    }
    EXPECT_TRUE(!f || !f->isVisible());
    EXPECT_TRUE(rows().isEmpty());
}

// Every return window, the F1's too, whose close leaves the focus on the form rather than in the
// refused box: the refusal stands all the same, and «Ναι» saves nothing. Scripted and under real
// message boxes.
TEST(ReturnClose, ARefusedBoxKeepsTheYesOfTheCloseFromSaving) {
    for (const bool real : {false, true})
        for (const ReturnCase& c : returnCases()) expectRefusedBoxKeepsTheSaveFromRunning(c, real);
}

// A text that is no number pasted into box 423 of an F2 or an F1 is refused as the box is left,
// and no save stores it as 0: neither F2 pressed at once, nor the toolbar's save, nor the closing
// question answered «Ναι».
TEST(ReturnPastedText, ATextThatIsNoNumberInBox423IsRefusedAndNoSaveStoresIt) {
    enum class Save { F2Key, ToolbarSave, CloseAnsweredYes };
    const struct {
        const char* what;
        Save save;
    } saves[] = {{"F2 at once", Save::F2Key}, {"toolbar save", Save::ToolbarSave}, {"close, Yes", Save::CloseAnsweredYes}};
    const QString pasted = QStringLiteral("12a,5");
    for (const ReturnCase& form : returnCases()) {
        if (QLatin1String(form.table) == QLatin1String("F3")) continue;  // the F3 has no box 423
        for (const auto& s : saves) {
            SCOPED_TRACE(std::string(form.what) + ", " + s.what);
            ReturnData data;
            QPointer<TReturnForm> f = form.open(data);
            TfiMain main;
            main.show();
            QPointer<QMdiSubWindow> sub = main.addMdiChild(f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
            dialogs().reset();
            TEditReal* box = f->amountEdit(423);
            ASSERT_TRUE(box);
            box->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), box);
            QApplication::clipboard()->setText(pasted);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            ASSERT_EQ(str(box->text()), "12a,5");
            switch (s.save) {
            case Save::F2Key: QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2); break;
            case Save::ToolbarSave:
                QTest::mouseClick(main.tlbMain->widgetForAction(main.action(QStringLiteral("acSave"))), Qt::LeftButton);
                break;
            case Save::CloseAnsweredYes:
                dialogs().answers.enqueue(Answer::Yes);
                sub->close();
                break;
            }
            QTest::qWait(0);
            QStringList expected{notANumber(pasted)};
            if (s.save == Save::CloseAnsweredYes) expected << closeQuestion();
            EXPECT_EQ(str(dialogs().messages.join(u'|')), str(expected.join(u'|')));
            EXPECT_TRUE(dialogs().answers.isEmpty());
            const QList<QVariantList> rows = data.db().select(
                QStringLiteral("SELECT * FROM %1").arg(data.db().qualified(Scope::Company, QString::fromLatin1(form.table))));
            EXPECT_TRUE(rows.isEmpty()) << "nothing stored, 0 least of all";
            ASSERT_TRUE(f && f->isVisible());
            EXPECT_EQ(str(box->text()), "12a,5");
            EXPECT_EQ(QApplication::focusWidget(), box);
            f->Modified = false;
        }
    }
}

// Box 301 of the F2, typed key by key or pasted with Ctrl+V, then Tab and the toolbar's save: a
// number in the Greek form is stored exactly; a text in another form is refused as the box is
// left, said, and nothing is stored (never a part of it: «1,234.56» as 1,23); a blank paste is an
// empty box. Once under real message boxes, clicked through the window system.
TEST(ReturnNumberTexts, Box301StoresTheNumberExactlyOrNothing) {
    const struct {
        const char* text;
        bool pasted;
        const char* refused;  // the text the refusal names; none when read
        double stored;
    } cases[] = {
        {"1,234.56", true, "1,234.56", 0},  {"1,234.56", false, "1,234.56", 0}, {"1.234,56", true, nullptr, 1234.56},
        {"1.234,56", false, nullptr, 1234.56}, {" ", true, nullptr, 0},          {"\n", true, nullptr, 0},
        {"12a,5", true, "12a,5", 0},        {"-5", false, nullptr, -5},          {"1.2.3", true, "1.2.3", 0},
        {"1.2.3", false, "1,2.3", 0},       {"12,3,4", true, "12,3,4", 0},      {"12,3,4", false, "12,3,4", 0},
        {"1234.56", true, nullptr, 1234.56}, {"1234.56", false, nullptr, 1234.56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pasted ? "pasted «" : "typed «") + c.text + "»");
        ReturnData data;
        QPointer<TReturnForm> f = returnCases()[1].open(data);
        TfiMain main;
        main.show();
        main.addMdiChild(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        TEditReal* box = f->amountEdit(301);
        ASSERT_TRUE(box);
        box->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), box);
        test::typeOrPaste(QApplication::focusWidget(), QString::fromUtf8(c.text), c.pasted);
        dialogs().reset();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const QStringList refusal = c.refused ? QStringList{notANumber(QString::fromUtf8(c.refused))} : QStringList{};
        EXPECT_EQ(str(dialogs().messages.join(u'|')), str(refusal.join(u'|')));
        EXPECT_EQ(QApplication::focusWidget() == box, c.refused != nullptr);
        dialogs().reset();
        QTest::mouseClick(main.tlbMain->widgetForAction(main.action(QStringLiteral("acSave"))), Qt::LeftButton);
        const auto last = lastReturn(data.db(), f2Layout());
        if (c.refused) {
            EXPECT_FALSE(last) << "nothing stored, a part of the text least of all";
            EXPECT_FALSE(dialogs().messages.contains(savedMessage()));
            EXPECT_EQ(str(box->text()), c.refused);
            EXPECT_EQ(QApplication::focusWidget(), box);
        } else {
            EXPECT_EQ(dialogs().messages, QStringList{savedMessage()});
            ASSERT_TRUE(last);
            F2Rec rec;
            ASSERT_TRUE(loadReturn(data.db(), rec, last->AA));
            EXPECT_EQ(rec.Amounts(301), c.stored);
        }
        if (f) f->Modified = false;
    }
}

// The refusal under a real message box: a click through the window system on another box, over
// a pasted «1,234.56», shows the refusal in its own box as the press takes the focus; its release
// meets that box, which is answered by a click, and the focus is back in box 301 with the text
// kept. F2 then stores nothing.
TEST(ReturnNumberTexts, ARefusalUnderARealBoxStoresNothing) {
    ReturnData data;
    QPointer<TReturnForm> f = returnCases()[1].open(data);
    TfiMain main;
    main.show();
    main.addMdiChild(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    // The form takes the whole workspace, so box 302 shows where a person clicks it.
    f->window() == &main ? f->parentWidget()->showMaximized() : f->showMaximized();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    TEditReal* box = f->amountEdit(301);
    TEditReal* other = f->amountEdit(302);
    ASSERT_TRUE(box && other && other->isVisible());
    box->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("1,234.56"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    dialogs().reset();
    {
        test::RealBoxes boxes;
        test::clickAsDesktop(other);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(boxes.shown(), 1);
        EXPECT_EQ(dialogs().messages, QStringList{notANumber(QStringLiteral("1,234.56"))});
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(str(box->text()), "1,234.56");
        dialogs().reset();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    EXPECT_FALSE(dialogs().messages.contains(savedMessage())) << str(dialogs().messages.join(u'|'));
    EXPECT_FALSE(lastReturn(data.db(), f2Layout()));
    EXPECT_EQ(str(box->text()), "1,234.56");
    EXPECT_DOUBLE_EQ(other->Value(), 0);
    if (f) f->Modified = false;
}

}  // namespace
}  // namespace vlt::vat
