// Every command of the document windows finds the field being typed in left as Tab leaves it: a
// value typed and not left is stored exactly as the same value left with Tab. One table of the
// windows' fields with exit work and the commands that reach them; each case in a company of its
// own, its stored rows compared with those of the case left with Tab.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "DocumentFixture.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/DocumentHooks.h"
#include "documents/cash/TfiNewKinisiTameioy.h"
#include "documents/cash/TfiSynalages.h"
#include "documents/cash/TfiTameio.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/EntryRules.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/StringGrid.h"
#include "reference/chart/TfiOpenLog.h"
#include "reference/counterparties/TfiIndexSyn.h"
#include "reference/lists/ListGrid.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

// The customer's AFM from the fixture company; it fills the entry header's customer field and is
// the key the counterparty picker moves its grid to.
const QString kCustomer = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);

using Rows = QList<QVariantList>;

// How the user ends the typing: Tab first, or a command straight away.
enum class Command { Tab, F2, ToolbarSave, MenuSave, CloseAnsweredSave, SaveButton };

// Gives the label that SCOPED_TRACE adds to failures, so a failing run names the command that
// ended the typing; the empty string after the switch covers a value outside the enum.
const char* nameOf(Command c) {
    switch (c) {
    case Command::Tab: return "Tab, then save";
    case Command::F2: return "F2";
    case Command::ToolbarSave: return "toolbar save";
    case Command::MenuSave: return "menu save";
    case Command::CloseAnsweredSave: return "close answered save";
    case Command::SaveButton: return "save button";
    }
    return "";
}

// Shared scripted dialogs: queued modal handlers and answers, and the messages shown; tests reset
// it so nothing carries over from one case to the next.
test::ScriptedDialogs& dlg() { return test::dialogs(); }

// Reads every column of the table qualified for the scope, sorted by the given columns, so two
// runs can be compared row by row as plain lists.
Rows rowsOf(Database& db, Scope scope, const char* table, const char* order) {
    return db.select(QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                         .arg(db.qualified(scope, QString::fromLatin1(table)), QString::fromLatin1(order)));
}

// ---- The entry window in the main window --------------------------------------------------------

class EntryInMain {
public:
    // Each instance owns its own company, so every case stores into fresh tables; declared before
    // main, it is built first and destroyed after the main window.
    test::DocumentCompany co;
    std::unique_ptr<TfiMain> main;
    TfiTimologia* w = nullptr;

    // Installs the document hooks, opens the main window, runs acNewKinPolisi to open the entry
    // window found as fiTimologia, and resets the dialogs so anything raised while opening is not
    // counted.
    EntryInMain() {
        StartupHooks hooks;
        documents::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        main->show();
        main->runCommand(QStringLiteral("acNewKinPolisi"));
        w = main->findChild<TfiTimologia*>(QStringLiteral("fiTimologia"));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        dlg().reset();
    }

    // Focuses with TabFocusReason as arriving by Tab would; selecting all lets the typed text
    // replace the old value, so typing 250 over 100 gives 250.
    void enter(QLineEdit* field) {
        field->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(field->hasFocus()) << str(field->objectName());
        field->selectAll();
    }
    // Moves focus to edParSeira, or to edParNbr when the field is edParSeira itself, so focus
    // always really changes and the field's exit work runs.
    void leave(QWidget* field) {
        QWidget* other = field == w->edParSeira ? static_cast<QWidget*>(w->edParNbr) : w->edParSeira;
        other->setFocus(Qt::TabFocusReason);
    }
    void fill(QLineEdit* field, const QString& text) {
        enter(field);
        test::type(field, text);
        leave(field);
    }
    // The queued handler drives the picker: it selects the row whose first cell equals code in the
    // grid of the current page (sgLogs on page 0, else sgTaxis), presses select and returns the
    // dialog's result.
    void pickAccount(int n, const QString& code) {
        dlg().modals.enqueue([code](QDialog& d) {
            auto& p = dynamic_cast<chart::TfiOpenLog&>(d);
            StringGrid* g = p.pcLogs->currentIndex() == 0 ? p.sgLogs : p.sgTaxis;
            for (int r = g->fixedRows(); r < g->rowCount(); ++r)
                if (g->cell(0, r) == code) g->setRow(r);
            p.btSelectClick();
            return p.result();
        });
        w->PickLineAccount(n);
    }
    // Fills category, date, number and customer, each left as Tab leaves it, so only the field
    // typed last by a case is still being typed in.
    void header() {
        fill(w->edParCat, u8("ΤΠ"));
        fill(w->edParDate, QStringLiteral("15032024"));
        fill(w->edParNbr, QStringLiteral("17"));
        fill(w->edCustAFM, kCustomer);
    }
    // Ends the typing in `field` by the command; the save's question is answered Yes.
    void finish(QLineEdit* field, Command c) {
        // Tab is the reference: the field is left first, then acSave runs; every other branch acts
        // while the field still has focus.
        switch (c) {
        case Command::Tab:
            leave(field);
            main->runCommand(QStringLiteral("acSave"));
            break;
        case Command::F2: QTest::keyClick(field, Qt::Key_F2); break;
        case Command::ToolbarSave:
            // Clicks the toolbar button bound to acSave, unlike MenuSave, which triggers the
            // action itself.
            QTest::mouseClick(main->tlbMain->widgetForAction(main->action(QStringLiteral("acSave"))), Qt::LeftButton);
            break;
        case Command::MenuSave: main->action(QStringLiteral("acSave"))->trigger(); break;
        // The Yes is queued before closing, so the close question is answered with save.
        case Command::CloseAnsweredSave:
            dlg().answers.enqueue(Answer::Yes);
            main->mdiArea()->currentSubWindow()->close();
            break;
        // The entry window is never finished by this command; the entry tests do not pass it.
        case Command::SaveButton: break;
        }
    }
    // Concatenates Parastat, Kiniseis and Synalag rows in one list, so one equality checks all
    // three; empty when nothing was saved.
    Rows stored() {
        Rows r = rowsOf(co.db(), Scope::Year, "Parastat", "AA");
        r += rowsOf(co.db(), Scope::Year, "Kiniseis", "ParAA, KinisiNbr");
        r += rowsOf(co.db(), Scope::Company, "Synalag", "KinAA");
        return r;
    }
};

// A case types a whole document except leaving its last field, and carries the header values Tab
// is known to store.
struct EntryCase {
    const char* what;
    // Types the document, leaving the field typed last not left; returns that field.
    std::function<QLineEdit*(EntryInMain&)> type;
    QStringList header;  // net, VAT, total stored (after Tab)
};

// Built once and reused across commands. Totals follow net plus VAT: 150 + 30.5 = 180.5, 250 + 60
// = 310, 100 + 23 = 123.
const std::vector<EntryCase>& entryCases() {
    static const std::vector<EntryCase> cases = {
        {"the net of a new second line",
         [](EntryInMain& e) {
             e.header();
             e.pickAccount(1, QStringLiteral("70.00.024"));
             e.fill(e.w->L[1].edKathariAxia, QStringLiteral("100"));
             e.pickAccount(2, QStringLiteral("70.00.013"));
             QLineEdit* net = e.w->L[2].edKathariAxia;
             // The second line's net is entered and typed but not left; the command must do the
             // leaving.
             e.enter(net);
             test::type(net, QStringLiteral("50"));
             return net;
         },
         {QStringLiteral("150"), QStringLiteral("30.5"), QStringLiteral("180.5")}},
        {"a net typed over",
         [](EntryInMain& e) {
             e.header();
             e.pickAccount(1, QStringLiteral("70.00.024"));
             QLineEdit* net = e.w->L[1].edKathariAxia;
             // The first 100 is left with Tab, then typed over; the expected net 250 shows the old
             // value was replaced, not appended to.
             e.fill(net, QStringLiteral("100"));
             e.enter(net);
             test::type(net, QStringLiteral("250"));
             return net;
         },
         {QStringLiteral("250"), QStringLiteral("60"), QStringLiteral("310")}},
        {"a VAT typed over",
         [](EntryInMain& e) {
             e.header();
             e.pickAccount(1, QStringLiteral("70.00.024"));
             e.fill(e.w->L[1].edKathariAxia, QStringLiteral("100"));
             QLineEdit* vat = e.w->L[1].edAxiaFPA;
             // The VAT field is typed over with 23 after the net's exit work has already filled
             // it.
             e.enter(vat);
             test::type(vat, QStringLiteral("23"));
             return vat;
         },
         {QStringLiteral("100"), QStringLiteral("23"), QStringLiteral("123")}},
    };
    return cases;
}

TEST(CommandsLeaveTheField, EntryWindowStoresWhatTabStores) {
    // Tab comes first in the command list, so afterTab holds its rows before any other command is
    // compared with them.
    for (const EntryCase& c : entryCases()) {
        Rows afterTab;
        for (Command command :
             {Command::Tab, Command::F2, Command::ToolbarSave, Command::MenuSave, Command::CloseAnsweredSave}) {
            SCOPED_TRACE(std::string(c.what) + ", " + nameOf(command));
            EntryInMain e;
            QLineEdit* field = c.type(e);
            e.finish(field, command);
            // Closing may record messages, since its own question is recorded among them, as the
            // refused-date test expects.
            EXPECT_TRUE(dlg().messages.isEmpty() || command == Command::CloseAnsweredSave)
                << str(dlg().messages.join(QLatin1Char('|')));
            const Rows rows = e.stored();
            if (command == Command::Tab) {
                afterTab = rows;
                // ASSERT ends the whole test: comparing with an empty Tab result would prove
                // nothing.
                ASSERT_FALSE(rows.isEmpty());
                // The first Parastat row's net, VAT and total, read as strings; value(0) yields an
                // empty list when no row exists.
                const QVariantList head = e.co.db().select(
                    QStringLiteral("SELECT KathariAxia, AxiaFPA, TotalAxia FROM %1")
                        .arg(e.co.db().qualified(Scope::Year, QStringLiteral("Parastat")))).value(0);
                EXPECT_EQ((QStringList{head.value(0).toString(), head.value(1).toString(), head.value(2).toString()}),
                          c.header);
            } else {
                EXPECT_EQ(rows, afterTab);
            }
        }
    }
}

// A date typed and not left, and refused as outside the year, must stop every command: one
// message, focus back on the date, the window still open, nothing stored.
TEST(CommandsLeaveTheField, ADateTheEntryWindowRefusesStopsTheSave) {
    for (Command command : {Command::F2, Command::ToolbarSave, Command::MenuSave, Command::CloseAnsweredSave}) {
        SCOPED_TRACE(nameOf(command));
        EntryInMain e;
        e.header();
        e.pickAccount(1, QStringLiteral("70.00.024"));
        e.fill(e.w->L[1].edKathariAxia, QStringLiteral("100"));
        e.enter(e.w->edParDate);
        test::type(e.w->edParDate, QStringLiteral("01012025"));
        // Clears what the typing before it raised, so only the command's messages are compared.
        dlg().reset();
        e.finish(e.w->edParDate, command);
        // Closing goes on to its question, whose «Ναι» refuses as the save does: the window stays.
        if (command == Command::CloseAnsweredSave)
            EXPECT_EQ(dlg().messages,
                      (QStringList{documents::entrymsg::dateOutsideYear(), documents::entrymsg::closeQuestion()}));
        else
            EXPECT_EQ(dlg().messages, QStringList{documents::entrymsg::dateOutsideYear()});
        EXPECT_TRUE(e.w->edParDate->hasFocus());
        EXPECT_EQ(e.main->mdiChildCount(), 1);
        EXPECT_TRUE(e.stored().isEmpty());
    }
}

// ---- The cash and counterparty movement windows --------------------------------------------------

// The movement dialog typed: the amount left with Tab, the date typed and not left (its value is
// taken on leaving it); then the command.
int typeMovement(QDialog& d, Command c) {
    // The cast throws if the modal shown is not the movement dialog; showing and waiting for it to
    // be active lets the key clicks reach it.
    auto& k = dynamic_cast<documents::TfiNewKinisiTameioy&>(d);
    k.show();
    k.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&k));
    k.edPoso->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(k.edPoso, QStringLiteral("250,5"));
    // Moving focus from the amount to the date leaves the amount as Tab would.
    k.edKinDate->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(k.edKinDate, QStringLiteral("01032024"));
    switch (c) {
    case Command::Tab:
        // Tab run: the date is left for edAitiologia before save is pressed.
        k.edAitiologia->setFocus(Qt::TabFocusReason);
        k.btSave->click();
        break;
    case Command::F2: QTest::keyClick(k.edKinDate, Qt::Key_F2); break;
    case Command::SaveButton: QTest::mouseClick(k.btSave, Qt::LeftButton); break;
    // Toolbar, menu and close commands do not exist in this dialog.
    default: ADD_FAILURE() << "no such command here"; break;
    }
    // The dialog's result is returned to whatever ran the modal.
    return d.result();
}

TEST(CommandsLeaveTheField, MovementWindowsStoreWhatTabStores) {
    const struct {
        const char* what;
        std::function<void(Command)> run;  // opens the window and asks for a new movement
    } windows[] = {
        {"counterparty movements",
         [](Command command) {
             // Each window is built inside the run, so it and its dialogs are gone before the next
             // command.
             documents::TfiSynalages w;
             dlg().modals.enqueue([](QDialog& d) {
                 auto& picker = dynamic_cast<counterparties::TfiIndexSyn&>(d);
                 // The picker moves its grid to the customer and presses btChange; only then is
                 // btNewKinisi expected to be enabled.
                 EXPECT_TRUE(picker.grid->moveTo(kCustomer));
                 picker.btChange->click();
                 return d.result();
             });
             w.sbGetSyn->click();
             ASSERT_TRUE(w.btNewKinisi->isEnabled());
             dlg().modals.enqueue([command](QDialog& d) { return typeMovement(d, command); });
             w.btNewKinisi->click();
         }},
        {"cash movements",
         [](Command command) {
             documents::TfiTameio w;
             w.Open();
             ASSERT_TRUE(w.btNewKinisi->isEnabled());
             dlg().modals.enqueue([command](QDialog& d) { return typeMovement(d, command); });
             w.btNewKinisi->click();
         }},
    };
    for (const auto& win : windows) {
        Rows afterTab;
        for (Command command : {Command::Tab, Command::F2, Command::SaveButton}) {
            SCOPED_TRACE(std::string(win.what) + ", " + nameOf(command));
            // A fresh company for each command; dialogs are reset after it is made.
            test::DocumentCompany co;
            dlg().reset();
            win.run(command);
            // An empty queue shows every queued handler was used.
            EXPECT_TRUE(dlg().modals.isEmpty());
            EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(QLatin1Char('|')));
            const Rows rows = rowsOf(co.db(), Scope::Company, "Synalag", "KinAA");
            if (command == Command::Tab) {
                afterTab = rows;
                // Tab must store exactly one Synalag row, which each other command must match.
                ASSERT_EQ(rows.size(), 1);
            } else {
                EXPECT_EQ(rows, afterTab);
            }
        }
    }
}

}  // namespace
}  // namespace vlt
