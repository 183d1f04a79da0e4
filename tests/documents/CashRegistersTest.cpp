// Cash registers: the list window with its editor, the rename through the documents of the
// active fiscal year, the delete, the picker and the main window's command.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/startup/TfiMain.h"
#include "documents/DocumentHooks.h"
#include "documents/cashregisters/CashRegisterPicker.h"
#include "documents/cashregisters/CashRegisters.h"
#include "documents/cashregisters/TfiNewTamiaki.h"
#include "documents/cashregisters/TfiTamiakes.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListGrid.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::cashregisters;

namespace {

using test::u8;
// Drives the cash register windows against a company whose only fiscal year is created in SetUp.
// Registers are rows of comp.Tamiakes and documents are rows of Parastat in the active year's
// schema; both are written straight through SQL and read back sorted. Scripted dialogs stand in
// for the user: functions queued in modals answer the modal windows in the order they open,
// answers supplies Yes or No to questions, and messages collects every text shown. Each test
// therefore queues its answers before the click that opens the dialog. inList builds each list
// window over an open registers table.
const QString kAfm = QStringLiteral("099999999");

class CashRegisters : public ::testing::Test {
protected:
    // Owns the data folder, the database and the data module. Creating a year with a later number
    // makes that year the active one, as the rename test relies on.
    test::DataRoot root;

    void SetUp() override {
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
    }
    Database& db() { return root.db(); }
    Table& tamiakes() { return root.dm().tbl(QStringLiteral("tblTamiakes")); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }

    // Writes past the editor's checks, so a test can set up any code, including ones the editor
    // would refuse.
    void addRegister(const QString& code, const QString& descr) {
        db().exec(QStringLiteral("INSERT INTO comp.Tamiakes (Code, Descr) VALUES (?, ?)"), {code, descr});
    }
    // Every document gets the same date and differs only in its register code. The xrisi schema is
    // whichever year is active when the insert runs.
    void addDocument(const QString& tamiakiCode) {
        db().exec(QStringLiteral("INSERT INTO xrisi.Parastat (ParDate, TamiakiCode) VALUES ('2024/01/02', ?)"),
                  {tamiakiCode});
    }
    // "Code=Descr" of every register, in code order.
    QStringList registers() {
        QStringList out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT Code, Descr FROM comp.Tamiakes ORDER BY Code")))
            out << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
        return out;
    }
    // Sorting by AA lets the result be compared position by position with the order of the
    // inserts. Another schema name reads an attached year instead of the active one.
    QStringList documentCodes(const QString& schema = QStringLiteral("xrisi")) {
        QStringList out;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT TamiakiCode FROM %1.Parastat ORDER BY AA").arg(schema)))
            out << r.value(0).toString();
        return out;
    }

    // Runs the list over the open table: marks the row with the code and runs the action.
    void inList(const QString& code, const std::function<void(TfiTamiakes&)>& action) {
        // The table is opened before the window is built. It is closed only after the inner block
        // has destroyed the window, so the window never outlives the open table.
        tamiakes().open();
        {
            TfiTamiakes w;
            // An empty code leaves the grid where it opens. A code that is not found fails the
            // test, but the action still runs.
            if (!code.isEmpty()) {
                EXPECT_TRUE(w.grid->moveTo(code)) << code.toStdString();
            }
            action(w);
        }
        tamiakes().close();
    }
    // Queues the editor's answer of a change: the new code and the description typed, then save.
    void answerChange(const QString& newCode, const QString& descr) {
        // The strings are captured by value because the handler runs later, when the click opens
        // the editor, after this function has returned. Its checks confirm the change mode: the
        // old code is locked and the new-code field with its label is shown.
        dlg().modals.enqueue([=](QDialog& d) {
            auto& e = dynamic_cast<TfiNewTamiaki&>(d);
            EXPECT_FALSE(e.IsNew);
            EXPECT_FALSE(e.edCode->isEnabled());
            EXPECT_FALSE(e.edNewCode->isHidden());
            EXPECT_FALSE(e.lbNewCode->isHidden());
            e.edNewCode->setText(newCode);
            e.edDescr->setText(descr);
            e.btSaveEidos->click();
            return d.result();
        });
    }
};

TEST_F(CashRegisters, WindowsCarryTheirNamesAndTexts) {
    tamiakes().open();
    TfiTamiakes w;
    EXPECT_EQ(w.objectName(), QStringLiteral("fiTamiakes"));
    EXPECT_EQ(w.windowTitle(), u8("Διαχείριση Ταμειακών Μηχανών"));
    // Row 0 of the list's grid carries the column titles, not data.
    EXPECT_EQ(w.DBGrid1->rowCells(0), (QStringList{u8("Κωδικός Ταμειακής"), u8("Περιγραφή Ταμειακής")}));
    const struct {
        QPushButton* button;
        const char* name;
        const char* text;
    } buttons[] = {{w.btInsert, "btInsert", "Εισαγωγή"},
                   {w.btChange, "btChange", "Μεταβολή"},
                   {w.btDelete, "btDelete", "Διαγραφή"},
                   {w.btSelect, "btSelect", "Επιλογή Ταμειακής"},
                   {w.btExit, "btExit", "Έξοδος    "}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->objectName(), QString::fromLatin1(b.name));
        EXPECT_EQ(b.button->text(), u8(b.text));
    }
    EXPECT_TRUE(w.btSelect->isDefault());

    TfiNewTamiaki e;
    EXPECT_EQ(e.objectName(), QStringLiteral("fiNewTamiaki"));
    EXPECT_EQ(e.windowTitle(), u8("Επεξεργασία Ταμειακής Μηχανής"));
    // A freshly built editor is in insert mode, with the new-code field and its label hidden until
    // a change is set up.
    EXPECT_TRUE(e.IsNew);
    EXPECT_EQ(e.lbNewCode->text(), u8("Νέος Κωδικός  :"));
    EXPECT_TRUE(e.lbNewCode->isHidden());
    EXPECT_TRUE(e.edNewCode->isHidden());
    EXPECT_EQ(e.btSaveEidos->text(), u8("Καταχώριση Στοιχείων Ταμειακής"));
    EXPECT_EQ(e.btExit->text(), u8("Έξοδος"));
    // A register code is as long as the code a document stores.
    for (QLineEdit* ed : {e.edCode, e.edNewCode}) EXPECT_EQ(ed->maxLength(), 50) << ed->objectName().toStdString();
    EXPECT_EQ(e.edDescr->maxLength(), 100);
    // storedCode cuts to the 50 characters a document holds: 60 characters in give 50 out.
    EXPECT_EQ(storedCode(QString(60, u'Κ')), QString(50, u'Κ'));
}

TEST_F(CashRegisters, AddRefusalsInOrderKeepTheEditorOpen) {
    addRegister(QStringLiteral("T1"), QStringLiteral("Κεντρική"));
    // Each case trips exactly one check. The first case, with both fields empty, reports the
    // missing code rather than the description, so the code is checked first. Spaces alone count
    // as no code. T2 with no description stops at the description. T1 already exists, so it is
    // refused last.
    const struct {
        const char* code;
        const char* descr;
        QString message;
        const char* focus;
    } cases[] = {
        {"", "", msg::noCode(), "edCode"},
        {"  ", "Νέα", msg::noCode(), "edCode"},
        {"T2", "", msg::noDescr(), "edDescr"},
        {"T1", "Νέα", msg::codeExists(), "edCode"},
    };
    EXPECT_EQ(msg::noCode(), u8("Δεν έχετε πληκτρολογήσει κωδικό ταμειακής. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(msg::noDescr(), u8("Δεν έχετε πληκτρολογήσει περιγραφή ταμειακής. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(msg::codeExists(), u8("Υπάρχει ήδη καταχωρημένη ταμειακή με αυτό τον κωδικό. Η διαδικασία ακυρώνεται"));
    for (const auto& c : cases) {
        dlg().reset();
        TfiNewTamiaki e;
        // The editor is shown and activated so that focusWidget reports where the refusal left the
        // cursor.
        e.show();
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        e.edCode->setText(u8(c.code));
        e.edDescr->setText(u8(c.descr));
        e.btSaveEidos->click();
        EXPECT_EQ(dlg().messages, QStringList{c.message}) << c.code;
        // A refusal leaves the dialog rejected yet still visible, so the clerk can correct the
        // field that has focus.
        EXPECT_EQ(e.result(), int(QDialog::Rejected)) << c.code;
        EXPECT_TRUE(e.isVisible()) << c.code;
        ASSERT_TRUE(e.focusWidget()) << c.code;
        EXPECT_EQ(e.focusWidget()->objectName(), QString::fromLatin1(c.focus)) << c.code;
        // The store-level insert gives the same message without any window, so the rule holds
        // however a register is added.
        EXPECT_EQ(insertCashRegister(db(), u8(c.code), u8(c.descr)).message, c.message) << c.code;
    }
    // None of the four attempts wrote a row; only the register set up at the start remains.
    EXPECT_EQ(registers(), QStringList{u8("T1=Κεντρική")});
}

TEST_F(CashRegisters, AddThroughTheListInsertsTheRowAndMarksIt) {
    addRegister(QStringLiteral("A"), QStringLiteral("Πρώτη"));
    inList({}, [&](TfiTamiakes& w) {
        dlg().modals.enqueue([](QDialog& d) {
            auto& e = dynamic_cast<TfiNewTamiaki&>(d);
            EXPECT_TRUE(e.IsNew);
            e.edCode->setText(QStringLiteral("B 01"));
            e.edDescr->setText(u8("Ταμείο ορόφου"));
            e.btSaveEidos->click();
            return d.result();
        });
        w.btInsert->click();
        // After the insert, both the grid's mark and the table's cursor sit on the new row. The
        // space inside "B 01" is kept.
        EXPECT_EQ(w.grid->currentKey(), QStringLiteral("B 01"));
        EXPECT_EQ(tamiakes().asString(QStringLiteral("Code")), QStringLiteral("B 01"));
    });
    EXPECT_EQ(registers(), (QStringList{u8("A=Πρώτη"), u8("B 01=Ταμείο ορόφου")}));
    EXPECT_TRUE(dlg().messages.isEmpty());
}

TEST_F(CashRegisters, RenameRewritesTheActiveYearsDocumentsWithTheExactOldCode) {
    addRegister(QStringLiteral("R1"), QStringLiteral("Παλιά"));
    addRegister(QStringLiteral("R10"), QStringLiteral("Άλλη"));
    addDocument(QStringLiteral("R1"));  // the documents of fiscal year 1
    root.createYear(kAfm, 2);           // fiscal year 2 is now the active one
    // Of these seven year-2 documents, only the two with exactly "R1" match. R10, lower-case r1,
    // "R1 " with a trailing space, the empty code and R1' stay as they are, so the match is
    // neither a prefix, case-blind nor trimmed.
    for (const char* code : {"R1", "R10", "r1", "R1 ", "", "R1'"}) addDocument(QString::fromLatin1(code));
    addDocument(QStringLiteral("R1"));

    EXPECT_EQ(msg::renameQuestion(QStringLiteral("R1"), QStringLiteral("N'1")),
              u8("Προσοχή!!! Έχετε πληκτρολογήσει νέο κωδικό Ταμιακής Μηχανής. Όλα τα παραστατικά που περιέχουν τον "
                 "παλιό κωδικό : \"R1\" θα αντικατασταθούν από τον νέο κωδικό : \"N'1\""));
    inList(QStringLiteral("R1"), [&](TfiTamiakes& w) {
        answerChange(QStringLiteral("N'1"), u8("Νέα"));
        dlg().answers.enqueue(Answer::Yes);
        w.btChange->click();
        // The grid follows the register to its new code.
        EXPECT_EQ(w.grid->currentKey(), QStringLiteral("N'1"));
    });
    EXPECT_EQ(dlg().messages,
              (QStringList{msg::renameQuestion(QStringLiteral("R1"), QStringLiteral("N'1")),
                           u8("Η Διαδικασία ολοκληρώθηκε με επιτυχία. Τροποποιήθηκαν 2 παραστατικά.")}));
    EXPECT_EQ(registers(), (QStringList{u8("N'1=Νέα"), u8("R10=Άλλη")}));
    // The quote in N'1 arrives in the documents literally, in the same positions the R1 rows held.
    EXPECT_EQ(documentCodes(),
              (QStringList{QStringLiteral("N'1"), QStringLiteral("R10"), QStringLiteral("r1"), QStringLiteral("R1 "),
                           QString(), QStringLiteral("R1'"), QStringLiteral("N'1")}));
    // Year 1 is attached from its folder under Data/<afm>/1 to show that its document still
    // carries R1.
    db().attach(Database::dbFileIn(root.path() + QStringLiteral("/Data/") + kAfm + QStringLiteral("/1")),
                QStringLiteral("y1"));
    EXPECT_EQ(documentCodes(QStringLiteral("y1")), QStringList{QStringLiteral("R1")});
    db().detach(QStringLiteral("y1"));
}

TEST_F(CashRegisters, RenameOfAnUnusedRegisterReportsNoneAndStillRenames) {
    addRegister(QStringLiteral("R1"), QStringLiteral("Παλιά"));
    addDocument(QStringLiteral("R2"));
    inList(QStringLiteral("R1"), [&](TfiTamiakes& w) {
        answerChange(QStringLiteral("R9"), u8("Παλιά"));
        dlg().answers.enqueue(Answer::Yes);
        w.btChange->click();
    });
    // Index 0 holds the rename question, so the report of zero documents is the second message.
    EXPECT_EQ(dlg().messages.value(1), u8("Η Διαδικασία ολοκληρώθηκε με επιτυχία. Τροποποιήθηκαν 0 παραστατικά."));
    EXPECT_EQ(registers(), QStringList{u8("R9=Παλιά")});
    EXPECT_EQ(documentCodes(), QStringList{QStringLiteral("R2")});
}

TEST_F(CashRegisters, RenameToACodeAnotherRegisterHasIsRefusedBeforeAnyWrite) {
    addRegister(QStringLiteral("R1"), QStringLiteral("Πρώτη"));
    addRegister(QStringLiteral("R2"), QStringLiteral("Δεύτερη"));
    addDocument(QStringLiteral("R1"));
    addDocument(QStringLiteral("R2"));
    const QStringList before = registers();

    // The editor refuses the code and stays open; leaving it changes nothing.
    inList(QStringLiteral("R1"), [&](TfiTamiakes& w) {
        dlg().modals.enqueue([](QDialog& d) {
            auto& e = dynamic_cast<TfiNewTamiaki&>(d);
            e.edNewCode->setText(QStringLiteral("R2"));
            e.edDescr->setText(u8("Άλλη"));
            e.btSaveEidos->click();
            // The refusal keeps the editor open. Only the exit click closes it, and that path
            // writes nothing.
            EXPECT_EQ(e.result(), int(QDialog::Rejected));
            e.btExit->click();
            return d.result();
        });
        w.btChange->click();
    });
    EXPECT_EQ(dlg().messages, QStringList{msg::codeExists()});

    // The store refuses it too (another station may have added the code after the editor closed).
    int documents = -1;
    const Outcome o = renameCashRegister(db(), QStringLiteral("R1"), QStringLiteral("R2"), u8("Άλλη"), documents);
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.message, msg::codeExists());
    EXPECT_EQ(documents, 0);
    EXPECT_EQ(registers(), before);
    EXPECT_EQ(documentCodes(), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));

    // A register another station removed meanwhile: no document is rewritten either.
    db().exec(QStringLiteral("DELETE FROM comp.Tamiakes WHERE Code = 'R1'"));
    EXPECT_FALSE(renameCashRegister(db(), QStringLiteral("R1"), QStringLiteral("R5"), {}, documents).ok);
    EXPECT_EQ(documentCodes(), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
    // Neither failing call leaves a transaction open on the connection.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(CashRegisters, EmptyNewCodeReplacesOnlyTheDescriptionAndNoChangesNothing) {
    const struct {
        const char* newCode;
        const char* descr;
        // With an empty new code no question is asked, so confirm only matters for the R7 case.
        bool confirm;  // the answer to the rename question (asked for a new code only)
        const char* row;
    } cases[] = {
        {"", "Ταμείο 2", false, "R1=Ταμείο 2"},
        {"", "", false, "R1="},
        {"R7", "Άλλη", false, "R1=Παλιά"},  // No: neither the code nor the description
    };
    for (const auto& c : cases) {
        dlg().reset();
        // Both tables are emptied at the start of each case, so every case starts from the single
        // R1 register and its one document.
        db().exec(QStringLiteral("DELETE FROM comp.Tamiakes"));
        db().exec(QStringLiteral("DELETE FROM xrisi.Parastat"));
        addRegister(QStringLiteral("R1"), u8("Παλιά"));
        addDocument(QStringLiteral("R1"));
        inList(QStringLiteral("R1"), [&](TfiTamiakes& w) {
            answerChange(QString::fromLatin1(c.newCode), u8(c.descr));
            // *c.newCode is true only for a non-empty code. The answer is queued just then,
            // because only a new code raises the question.
            if (*c.newCode) dlg().answers.enqueue(c.confirm ? Answer::Yes : Answer::No);
            w.btChange->click();
        });
        EXPECT_EQ(registers(), QStringList{u8(c.row)}) << c.row;
        EXPECT_EQ(documentCodes(), QStringList{QStringLiteral("R1")}) << c.row;
        // The R7 case shows only the question: answering No writes neither code nor description.
        // The empty-code cases show nothing at all.
        EXPECT_EQ(dlg().messages.size(), *c.newCode ? 1 : 0) << c.row;
    }
}

TEST_F(CashRegisters, DeleteAsksAndAnEmptyListSaysSo) {
    // With no registers, delete only says that there is nothing to delete.
    inList({}, [&](TfiTamiakes& w) { w.btDelete->click(); });
    EXPECT_EQ(dlg().messages, QStringList{u8("Δεν υπάρχουν Ταμειακές Μηχανές προς διαγραφή")});

    addRegister(QStringLiteral("T1"), QStringLiteral("Α"));
    addRegister(QStringLiteral("T2"), QStringLiteral("Β"));
    addDocument(QStringLiteral("T2"));
    const QString question =
        u8("Πρόκειται να διαγράψετε την Ταμειακή Μηχανή \"T2\". Είστε σίγουροι ότι θέλετε να συνεχίσετε;");
    // No comes first and leaves T2 in place for the second round, where Yes removes it. Each round
    // shows only the question.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dlg().reset();
        dlg().answers.enqueue(answer);
        inList(QStringLiteral("T2"), [&](TfiTamiakes& w) { w.btDelete->click(); });
        EXPECT_EQ(dlg().messages, QStringList{question});
    }
    EXPECT_EQ(registers(), QStringList{u8("T1=Α")});
    // Deleting a register does not rewrite or remove the documents that name it.
    EXPECT_EQ(documentCodes(), QStringList{QStringLiteral("T2")});  // documents keep the code
}

TEST_F(CashRegisters, PickerStartsOnTheCurrentCodeAndReturnsTheChosenOne) {
    addRegister(QStringLiteral("A"), QStringLiteral("Πρώτη"));
    addRegister(QStringLiteral("B"), QStringLiteral("Δεύτερη"));
    addRegister(QStringLiteral("C"), QStringLiteral("Τρίτη"));
    // The three gestures that choose a row in the picker: the select button, Return on the grid,
    // and a double click.
    const std::function<void(TfiTamiakes&)> ways[] = {
        [](TfiTamiakes& w) { w.btSelect->click(); },
        [](TfiTamiakes& w) { QTest::keyClick(w.DBGrid1, Qt::Key_Return); },
        [](TfiTamiakes& w) { emit w.DBGrid1->doubleClicked(); },
    };
    for (const auto& choose : ways) {
        // choose is taken by reference; the handler runs within the same loop pass, while choose
        // is still alive.
        dlg().modals.enqueue([&](QDialog& d) {
            auto& w = dynamic_cast<TfiTamiakes&>(d);
            EXPECT_TRUE(w.btInsert->isHidden());
            EXPECT_TRUE(w.btChange->isHidden());
            EXPECT_TRUE(w.btDelete->isHidden());
            // The picker opens in select mode with its editing buttons hidden, marking the code
            // passed in.
            EXPECT_EQ(w.grid->currentKey(), QStringLiteral("B"));  // the document's register
            // Row 3 is C: row 0 holds the titles and rows 1 to 3 hold A, B and C in code order.
            w.DBGrid1->setRow(3);
            choose(w);
            return d.result();
        });
        QString code = QStringLiteral("B");
        EXPECT_TRUE(pickCashRegister(nullptr, code));
        EXPECT_EQ(code, QStringLiteral("C"));
        // The picker opens the registers table for itself and closes it again before returning.
        EXPECT_FALSE(tamiakes().active());
    }
    // Escape cancels. pickCashRegister returns false and leaves the code as it came in, with no
    // message shown.
    dlg().modals.enqueue([](QDialog& d) {
        QTest::keyClick(dynamic_cast<TfiTamiakes&>(d).DBGrid1, Qt::Key_Escape);
        return d.result();
    });
    QString code = QStringLiteral("A");
    EXPECT_FALSE(pickCashRegister(nullptr, code));
    EXPECT_EQ(code, QStringLiteral("A"));
    EXPECT_FALSE(tamiakes().active());
    EXPECT_TRUE(dlg().messages.isEmpty());
}

TEST_F(CashRegisters, EditorKeys) {
    TfiNewTamiaki e;
    // SetChange switches to change mode with the old code and description, and the focus starts on
    // the description.
    e.SetChange(QStringLiteral("R1"), QStringLiteral("Παλιά"));
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    ASSERT_TRUE(e.edDescr->hasFocus());
    // Return moves on to the next field like Tab and types nothing into it.
    QTest::keyClick(e.edDescr, Qt::Key_Return);
    EXPECT_TRUE(e.edNewCode->hasFocus());
    EXPECT_TRUE(e.edNewCode->text().isEmpty());  // the Enter character is dropped
    QTest::keyClick(e.edNewCode, Qt::Key_Up);
    EXPECT_TRUE(e.edDescr->hasFocus());
    QTest::keyClick(e.edDescr, Qt::Key_Down);
    EXPECT_TRUE(e.edNewCode->hasFocus());
    // Escape rejects and closes the editor from any field.
    QTest::keyClick(e.edNewCode, Qt::Key_Escape);
    EXPECT_EQ(e.result(), int(QDialog::Rejected));
    EXPECT_FALSE(e.isVisible());
}

TEST_F(CashRegisters, MainWindowCommandShowsTheListOverItsOpenTable) {
    addRegister(QStringLiteral("T1"), QStringLiteral("Α"));
    StartupHooks hooks;
    documents::installStartupHooks(hooks);
    TfiMain m(hooks);
    // These values are captured inside the handler because the command closes the table again once
    // the window returns.
    bool open = false;
    int rows = 0;
    dlg().modals.enqueue([&](QDialog& d) {
        auto& w = dynamic_cast<TfiTamiakes&>(d);
        open = tamiakes().active();
        rows = w.grid->count();
        EXPECT_FALSE(w.btInsert->isHidden());
        // Opened from the menu, the list keeps its editing buttons visible.
        w.btSelect->click();  // from the menu the select button simply closes
        return d.result();
    });
    m.runCommand(QStringLiteral("acTamiakes"));
    EXPECT_TRUE(open);
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(tamiakes().active());
    // Exactly the one queued window was opened by the command.
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_TRUE(dlg().messages.isEmpty());
}

}  // namespace
