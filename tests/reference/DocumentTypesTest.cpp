// Document types: the editor's saves and categories with their usage counters, the list and
// picker (grouping, quick search, deletion and its refusal for a type in use), the main-window
// commands, and the shipped types with their allowed categories.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/startup/TfiMain.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/ReferenceHooks.h"
#include "reference/doctypes/DocumentTypes.h"
#include "reference/doctypes/TfiParCat.h"
#include "reference/doctypes/TfiViewPar.h"
#include "ShippedScenarios.h"
#include "support/TestSupport.h"

namespace vlt::schema {
// Declared here so the seed test can call it directly with a schema name; that test runs it twice
// against "main" and checks that the second run changes nothing.
void seedDocumentTypes(Database& db, const QString& schema);
}

using namespace vlt;
using reference::AllowedCategory;

namespace {

// The refusal that each gate case expects as its only message when the user's rights level is
// below what the operation needs.
const QString kRefused = QStringLiteral(
    "Δεν έχετε δικαιώματα για αυτήν την εργασία. Συνδεθείτε στην εφαρμογή με χρήστη που έχει τα κατάλληλα "
    "δικαιώματα.");

// The shared scripted dialogs: messages records each message shown, answers feeds yes/no replies
// in order, and modals feeds one handler to each modal dialog as it opens. This state is not owned
// by a Fixture, so loops call reset where an earlier case must not count.
test::ScriptedDialogs& dlg() { return test::dialogs(); }

// A data root with a small chart of its own and no document types, and a user of level "D".
struct Fixture {
    // The data root that each test builds on; its session carries the current user and company,
    // and its data module hands out the named tables.
    test::DataRoot root;

    // Shipped scenarios are removed before the four tables are emptied. This way each test starts
    // with no document types, no allowed categories and only the small chart inserted below.
    Fixture() {
        // Level "D" lets every editor and list operation through; the gate test replaces it with
        // "V" or "I" to see refusals.
        root.session().CurrentUser.Rights = QStringLiteral("D");
        test::removeShippedScenarios(db());
        for (const char* t : {"ParCat", "ParTeam", "SecLog", "PrimeLog"})
            db().exec(QStringLiteral("DELETE FROM main.") + QString::fromLatin1(t));
        struct Group {
            const char* code;
            int type;
        };
        // Groups with their LogType. An income type (ParType 1) is offered 05, 70 and 73 in the
        // category test, so LogType 1 and 3 are the groups shown to it, and 20 and 62 are not.
        for (const Group& g : {Group{"05", 3}, Group{"20", 2}, Group{"62", 2}, Group{"70", 1}, Group{"73", 1}})
            db().exec(QStringLiteral("INSERT INTO main.PrimeLog (Code, Descr, LogType) VALUES (?, ?, ?)"),
                      {QString::fromLatin1(g.code), QStringLiteral("Ομάδα ") + QString::fromLatin1(g.code), g.type});
        // Each "GG.CC" is split at the dot, so "70.10" gives PrimeLogCode "70" and Code "10".
        // IsActive starts at 0 here and is the column that setCounter and counter treat as the
        // usage counter.
        for (const char* c : {"05.01", "20.00", "62.00", "70.00", "70.01", "70.10", "73.00"}) {
            const QString s = QString::fromLatin1(c);
            db().exec(QStringLiteral("INSERT INTO main.SecLog (PrimeLogCode, Code, Descr, IsActive) VALUES (?, ?, ?, 0)"),
                      {s.left(2), s.mid(3), QStringLiteral("Κατηγορία ") + s});
        }
    }
    Database& db() { return root.db(); }
    // The data module's handle on the document types. Tests open, filter and close it themselves,
    // and they check active() afterwards to show that the commands leave it closed.
    Table& parCat() { return root.dm().tbl(QStringLiteral("tblParCat")); }

    // Inserts a type straight into the table, bypassing the editor. Prosimo '+', MYFNew 1,
    // IsParoxi 0 and ParEidosMyData 1 are fixed here. No allowed category is added and no counter
    // moves.
    void addType(const QString& code, int parType, int myf, const QString& descr = QStringLiteral("Παραστατικό")) {
        db().exec(QStringLiteral("INSERT INTO main.ParCat (Code, Descr, ParType, Prosimo, MYF, MYFNew, IsParoxi, "
                                 "ParEidosMyData) VALUES (?, ?, ?, '+', ?, 1, 0, 1)"),
                  {code, descr, parType, myf});
    }
    // Adds an allowed-category row without touching the counter, so tests that need a count set it
    // separately with setCounter.
    void allow(const QString& code, const QString& group, const QString& cat) {
        db().exec(QStringLiteral("INSERT INTO main.ParTeam (ParCatCode, PrimeLog, SecLog) VALUES (?, ?, ?)"),
                  {code, group, cat});
    }
    void setCounter(const QString& group, const QString& cat, int value) {
        db().exec(QStringLiteral("UPDATE main.SecLog SET IsActive = ? WHERE PrimeLogCode = ? AND Code = ?"),
                  {value, group, cat});
    }
    // A missing category reads as a null value, and toInt turns that into 0.
    int counter(const QString& group, const QString& cat) {
        return db().scalar(QStringLiteral("SELECT IsActive FROM main.SecLog WHERE PrimeLogCode = ? AND Code = ?"),
                           {group, cat})
            .toInt();
    }
    // Renders each allowed category as "group.category" in the order that allowedCategories
    // returns; an empty list means the type has no categories.
    QStringList team(const QString& code) {
        QStringList r;
        for (const AllowedCategory& c : reference::allowedCategories(db(), code)) r << c.PrimeLog + QLatin1Char('.') + c.SecLog;
        return r;
    }
    // Columns come back in the order Descr, ParType, Prosimo, MYF, MYFNew, IsParoxi,
    // ParEidosMyData. An empty list for a missing code is how the tests show that a save stored
    // nothing.
    QVariantList typeRow(const QString& code) {
        const auto rows = db().select(QStringLiteral("SELECT Descr, ParType, Prosimo, MYF, MYFNew, IsParoxi, ParEidosMyData "
                                                     "FROM main.ParCat WHERE Code = ?"),
                                      {code});
        return rows.isEmpty() ? QVariantList{} : rows.first();
    }
};

// Makes a data row of a grid current by its first cell.
void selectRow(StringGrid* g, const QString& first) {
    // Data rows start after the fixed header rows, and the first row whose first cell matches
    // wins. A missing row records a failure without stopping the test.
    for (int r = g->fixedRows(); r < g->rowCount(); ++r)
        if (g->cell(0, r) == first) {
            g->setRow(r);
            return;
        }
    ADD_FAILURE() << "no row " << first.toStdString();
}

// sendEvent delivers the key synchronously to this widget, so its handler has run before the call
// returns, with no event loop or focus needed. Key 0 with text stands for a typed character.
void typeKey(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &ev);
}

}  // namespace

// Each save that is refused adds exactly one message, in the order the fields are checked: code,
// description, side, category, myData kind. Only the sixth save stores the row.
TEST(DocumentTypeEditor, SaveRefusesInOrderThenStoresANewType) {
    Fixture f;
    TfiParCat ed;
    EXPECT_TRUE(ed.gbParTeam->isHidden());
    ed.btSaveClick();
    ed.edCode->setText(QStringLiteral("ΤΠ"));
    ed.edCodeExit();
    ed.btSaveClick();
    ed.edDescr->setText(QStringLiteral("Τιμολόγιο Πώλησης"));
    ed.btSaveClick();
    // Worked mapping from the stored row: cbParType index 0 is stored as ParType 1, cbMYF index 1
    // as MYF 1, cbProsimo index 1 as '-', cbMYFNew index 1 as 2, and cbParEidosMyData index 2 as
    // 2.
    ed.cbParType->setCurrentIndex(0);
    ed.btSaveClick();
    ed.cbMYF->setCurrentIndex(1);
    ed.btSaveClick();
    ed.cbProsimo->setCurrentIndex(1);
    ed.cbIsParoxi->setChecked(true);
    ed.cbMYFNew->setCurrentIndex(1);
    ed.cbParEidosMyData->setCurrentIndex(2);
    ed.btSaveClick();
    EXPECT_EQ(dlg().messages,
              (QStringList{QStringLiteral("Δεν δώσατε Σύντομη Περιγραφή. Η αποθήκευση ακυρώνεται"),
                           QStringLiteral("Δεν δώσατε Περιγραφή. Η αποθήκευση ακυρώνεται"),
                           QStringLiteral("Δεν δώσατε Τύπο Παραστατικού (Πώληση - Αγορά / Δαπάνη. Η αποθήκευση ακυρώνεται"),
                           QStringLiteral("Δεν δώσατε Κατηγορία Παραστατικού. Η αποθήκευση ακυρώνεται"),
                           QStringLiteral("Δεν δώσατε Είδος Παραστατικού myData. Η αποθήκευση ακυρώνεται"),
                           QStringLiteral("Η αποθήκευση ολοκληρώθηκε με επιτυχία. Συνδέστε το παραστατικό με τους "
                                          "επιτρεπόμενους λογαριασμούς ")}));
    EXPECT_EQ(f.typeRow(QStringLiteral("ΤΠ")),
              (QVariantList{QStringLiteral("Τιμολόγιο Πώλησης"), 1, QStringLiteral("-"), 1, 2, 1, 2}));
    // Once the type is stored, its side, sign and services are locked while the category stays
    // editable, and the allowed-category panels appear.
    EXPECT_TRUE(ed.IsStoredState());
    EXPECT_FALSE(ed.gbParTeam->isHidden());
    EXPECT_FALSE(ed.gbAddTeam->isHidden());
    EXPECT_FALSE(ed.cbParType->isEnabled());
    EXPECT_FALSE(ed.cbProsimo->isEnabled());
    EXPECT_FALSE(ed.cbIsParoxi->isEnabled());
    EXPECT_TRUE(ed.cbMYF->isEnabled());

    // Leaving the code with a code that is not stored returns to a new type.
    ed.edCode->setText(QStringLiteral("ΝΕΟ"));
    // A code that is not stored resets every field: the side goes to no selection (-1), the
    // category to index 0, and MYFNew shows its first entry.
    ed.edCodeExit();
    EXPECT_FALSE(ed.IsStoredState());
    EXPECT_TRUE(ed.gbParTeam->isHidden());
    EXPECT_TRUE(ed.edDescr->text().isEmpty());
    EXPECT_EQ(ed.cbParType->currentIndex(), -1);
    EXPECT_EQ(ed.cbMYF->currentIndex(), 0);
    EXPECT_EQ(ed.cbMYFNew->currentText(), QStringLiteral("ΝΑΙ"));
    EXPECT_TRUE(ed.cbParType->isEnabled());
}

TEST(DocumentTypeEditor, KeysOfTheFieldsAndLists) {
    Fixture f;
    f.addType(QStringLiteral("ΤΑ"), 2, 1, QStringLiteral("Τιμολόγιο Αγοράς"));
    TfiParCat ed;
    ed.edCode->setText(QStringLiteral("ΤΑ"));
    // Return in the code field acts like leaving it, so the stored row is loaded without calling
    // edCodeExit.
    typeKey(ed.edCode, Qt::Key_Return);  // leaves the code: the stored type is shown
    EXPECT_TRUE(ed.IsStoredState());
    EXPECT_EQ(ed.edDescr->text(), QStringLiteral("Τιμολόγιο Αγοράς"));
    // A typed character sent to a list leaves its selection unchanged.
    typeKey(ed.cbMYFNew, 0, QStringLiteral("Ο"));  // lists take no typed characters
    EXPECT_EQ(ed.cbMYFNew->currentText(), QStringLiteral("ΝΑΙ"));
    // F2 in a field saves; the type is already stored, so the message is the one for a change
    // rather than a new save.
    typeKey(ed.edDescr, Qt::Key_F2);
    EXPECT_EQ(dlg().messages, QStringList{QStringLiteral("Η μεταβολή του Παραστατικού ολοκληρώθηκε με επιτυχία")});
    // The result is set to Accepted first, so the Rejected result below can only come from Escape.
    ed.setResult(QDialog::Accepted);
    typeKey(ed.cbParEidosMyData, Qt::Key_Escape);
    EXPECT_EQ(ed.result(), int(QDialog::Rejected));
}

// A new type's code re-entered and left unchanged, by each way out of the field, prepares nothing
// anew: the description, side, sign, category and the rest typed for it stay, and are saved. A
// code changed after that still prepares its own new type.
TEST(DocumentTypeEditor, ACodeLeftUnchangedKeepsWhatWasTypedForIt) {
    enum class Way { Tab, Enter, F2, SaveButton };
    const struct {
        Way way;
        const char* name;
    } ways[] = {{Way::Tab, "Tab, then the save button"},
                {Way::Enter, "Enter, then the save button"},
                {Way::F2, "F2"},
                {Way::SaveButton, "the save button"}};
    // Each way out gets its own Fixture and editor. The dialog must be shown and active because
    // QTest key clicks go through real focus handling.
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        Fixture f;
        dlg().reset();
        TfiParCat ed;
        ed.show();
        QApplication::setActiveWindow(&ed);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ed));
        ed.edCode->setFocus(Qt::TabFocusReason);
        test::type(ed.edCode, QStringLiteral("ΝΕΟ"));
        // The first Tab leaves the new code and prepares an empty new type; what is typed after it
        // must survive the second exit below.
        QTest::keyClick(ed.edCode, Qt::Key_Tab);
        ASSERT_FALSE(ed.IsStoredState());
        ed.edDescr->setFocus(Qt::TabFocusReason);
        test::type(ed.edDescr, QStringLiteral("Νέο Παραστατικό"));
        // These indexes give the stored row checked below: side 2, sign '-', MYF 2, MYFNew 2,
        // IsParoxi 1, kind 3.
        ed.cbParType->setCurrentIndex(1);
        ed.cbProsimo->setCurrentIndex(1);
        ed.cbIsParoxi->setChecked(true);
        ed.cbMYF->setCurrentIndex(2);
        ed.cbMYFNew->setCurrentIndex(1);
        ed.cbParEidosMyData->setCurrentIndex(3);

        // Refocusing the unchanged code and leaving it again must not reset the fields, whichever
        // of the four exits is taken.
        ed.edCode->setFocus(Qt::TabFocusReason);
        switch (w.way) {
        case Way::Tab:
            QTest::keyClick(ed.edCode, Qt::Key_Tab);
            QTest::mouseClick(ed.btSave, Qt::LeftButton);
            break;
        case Way::Enter:
            QTest::keyClick(ed.edCode, Qt::Key_Return);
            QTest::mouseClick(ed.btSave, Qt::LeftButton);
            break;
        case Way::F2: QTest::keyClick(ed.edCode, Qt::Key_F2); break;
        case Way::SaveButton: QTest::mouseClick(ed.btSave, Qt::LeftButton); break;
        }
        EXPECT_EQ(dlg().messages, QStringList{QStringLiteral("Η αποθήκευση ολοκληρώθηκε με επιτυχία. Συνδέστε το "
                                                             "παραστατικό με τους επιτρεπόμενους λογαριασμούς ")});
        EXPECT_EQ(f.typeRow(QStringLiteral("ΝΕΟ")),
                  (QVariantList{QStringLiteral("Νέο Παραστατικό"), 2, QStringLiteral("-"), 2, 2, 1, 3}));
        EXPECT_TRUE(ed.IsStoredState());

        // Another code: a new type of its own, nothing of the one before.
        ed.edCode->setFocus(Qt::TabFocusReason);
        // selectAll makes the typed text replace "ΝΕΟ" rather than being appended to it.
        ed.edCode->selectAll();
        test::type(ed.edCode, QStringLiteral("ΑΛΛΟ"));
        QTest::keyClick(ed.edCode, Qt::Key_Tab);
        EXPECT_FALSE(ed.IsStoredState());
        EXPECT_TRUE(ed.edDescr->text().isEmpty());
        EXPECT_EQ(ed.cbParType->currentIndex(), -1);
        EXPECT_EQ(ed.cbMYF->currentIndex(), 0);
        EXPECT_EQ(ed.cbProsimo->currentIndex(), 0);
        EXPECT_FALSE(ed.cbIsParoxi->isChecked());
        EXPECT_EQ(ed.cbMYFNew->currentIndex(), 0);
        EXPECT_EQ(ed.cbParEidosMyData->currentIndex(), 0);
        // Its save asks for the myDATA kind the type before had.
        ed.edDescr->setFocus(Qt::TabFocusReason);
        test::type(ed.edDescr, QStringLiteral("Άλλο"));
        // The code, description, side and category are all given, and the kind stays at index 0.
        // The only refusal is therefore the myData one, and no row for ΑΛΛΟ is written.
        ed.cbParType->setCurrentIndex(0);
        ed.cbMYF->setCurrentIndex(1);
        dlg().reset();
        QTest::mouseClick(ed.btSave, Qt::LeftButton);
        EXPECT_EQ(dlg().messages, QStringList{QStringLiteral("Δεν δώσατε Είδος Παραστατικού myData. Η αποθήκευση ακυρώνεται")});
        EXPECT_TRUE(f.typeRow(QStringLiteral("ΑΛΛΟ")).isEmpty());
    }
}

TEST(DocumentTypeEditor, ExistingCodeChangesOnlyDescriptionCategoryListsAndKind) {
    // The Fixture sits outside the loop, so the second pass edits the row that the first pass
    // stored.
    Fixture f;
    f.addType(QStringLiteral("ΤΑ"), 2, 1, QStringLiteral("Τιμολόγιο Αγοράς"));
    // Shown from the stored row, or typed over a new type and saved at once: the same fields change.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        dlg().reset();
        TfiParCat ed;
        ed.edCode->setText(QStringLiteral("ΤΑ"));
        if (shown) {
            // Only the first pass loads the stored row; the second pass types over a code that is
            // still treated as new and saves straight away.
            ed.edCodeExit();
            EXPECT_TRUE(ed.IsStoredState());
            EXPECT_EQ(ed.cbParType->currentText(), QStringLiteral("Εξόδων"));
            EXPECT_FALSE(ed.cbParType->isEnabled());
        }
        ed.edDescr->setText(QStringLiteral("Αγορές"));
        ed.cbParType->setCurrentIndex(0);
        ed.cbProsimo->setCurrentIndex(1);
        ed.cbIsParoxi->setChecked(true);
        // Different MYF values in the two passes show that each pass wrote its own value rather
        // than leaving the first pass's value in place.
        ed.cbMYF->setCurrentIndex(shown ? 2 : 3);
        ed.cbMYFNew->setCurrentIndex(1);
        ed.cbParEidosMyData->setCurrentIndex(5);
        ed.btSaveClick();
        EXPECT_EQ(dlg().messages, QStringList{QStringLiteral("Η μεταβολή του Παραστατικού ολοκληρώθηκε με επιτυχία")});
        // The save keeps the stored side 2, sign '+' and services 0 despite the changed widgets,
        // and writes only the description, category, MYFNew and kind.
        EXPECT_EQ(f.typeRow(QStringLiteral("ΤΑ")),
                  (QVariantList{QStringLiteral("Αγορές"), 2, QStringLiteral("+"), shown ? 2 : 3, 2, 0, 5}));
        // The window shows what is stored for the side, sign and services.
        EXPECT_EQ(ed.cbParType->currentIndex(), 1);
        EXPECT_EQ(ed.cbProsimo->currentIndex(), 0);
        EXPECT_FALSE(ed.cbIsParoxi->isChecked());
        EXPECT_TRUE(ed.IsStoredState());
    }
}

TEST(DocumentTypeEditor, CategoryAddedTwiceIsStoredAndCountedOnce) {
    Fixture f;
    // Type ΤΠ has side 1, which is the income side.
    f.addType(QStringLiteral("ΤΠ"), 1, 1);
    f.setCounter(QStringLiteral("70"), QStringLiteral("01"), 3);
    TfiParCat ed;
    ed.edCode->setText(QStringLiteral("ΤΠ"));
    ed.edCodeExit();
    // An income type is offered the income groups and the tax-only ones.
    EXPECT_EQ(ed.GroupCodes(), (QStringList{QStringLiteral("05"), QStringLiteral("70"), QStringLiteral("73")}));

    // While the panel is hidden, a click only shows it; a later click inserts the selected
    // category.
    ed.btInsertTeamClick();  // the first use only opens the panel
    EXPECT_FALSE(ed.pnNewTeam->isHidden());
    EXPECT_TRUE(f.team(QStringLiteral("ΤΠ")).isEmpty());
    selectRow(ed.dbgPrimeLog, QStringLiteral("70"));
    // Choosing group 70 fills the category grid with that group's codes from the chart.
    EXPECT_EQ(ed.CategoryCodes(), (QStringList{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("10")}));
    selectRow(ed.dbgSecLog, QStringLiteral("01"));
    // The second insert of the same category adds no row, shows no message and leaves the counter
    // alone. So 3 rises to 4 only once.
    ed.btInsertTeamClick();
    ed.btInsertTeamClick();
    EXPECT_EQ(f.team(QStringLiteral("ΤΠ")), QStringList{QStringLiteral("70.01")});
    EXPECT_EQ(f.counter(QStringLiteral("70"), QStringLiteral("01")), 4);
    EXPECT_EQ(ed.dbgParTeam->rowCells(1), (QStringList{QStringLiteral("70"), QStringLiteral("01")}));
    EXPECT_TRUE(dlg().messages.isEmpty());
}

// The group's categories are deleted from the database after the group was chosen, and
// dbgPrimeLogClick reloads the category grid, which is now empty. The insert therefore has no
// category to add and is refused.
TEST(DocumentTypeEditor, AddingWithoutACategoryIsRefused) {
    Fixture f;
    f.addType(QStringLiteral("ΤΠ"), 1, 1);
    TfiParCat ed;
    ed.edCode->setText(QStringLiteral("ΤΠ"));
    ed.edCodeExit();
    ed.btInsertTeamClick();
    selectRow(ed.dbgPrimeLog, QStringLiteral("70"));
    f.db().exec(QStringLiteral("DELETE FROM main.SecLog WHERE PrimeLogCode = '70'"));
    ed.dbgPrimeLogClick();
    ed.btInsertTeamClick();
    EXPECT_EQ(dlg().messages, QStringList{QStringLiteral("Δεν έχετε επιλέξει 2-βάθμιο λογαριασμό προς εισαγωγή στον "
                                                         "τύπο του παραστατικού. Η διαδικασία ακυρώνεται")});
    EXPECT_TRUE(f.team(QStringLiteral("ΤΠ")).isEmpty());
}

// Counters start at 2, 1 and 0, so the three removals give 1, 0 and 0. The 73.00 counter does not
// drop below zero.
TEST(DocumentTypeCommands, RemovingThreeCategoriesLowersThreeCountersAtOnceFlooredAtZero) {
    Fixture f;
    TfiMain m;
    reference::registerDocumentTypeCommands(m);
    f.addType(QStringLiteral("ΤΠ"), 1, 1);
    f.allow(QStringLiteral("ΤΠ"), QStringLiteral("70"), QStringLiteral("00"));
    f.allow(QStringLiteral("ΤΠ"), QStringLiteral("70"), QStringLiteral("01"));
    f.allow(QStringLiteral("ΤΠ"), QStringLiteral("73"), QStringLiteral("00"));
    f.setCounter(QStringLiteral("70"), QStringLiteral("00"), 2);
    f.setCounter(QStringLiteral("70"), QStringLiteral("01"), 1);
    f.setCounter(QStringLiteral("73"), QStringLiteral("00"), 0);
    // A stale entry left in the list beforehand, so the check at the end shows that the command
    // empties the list.
    m.RemovedTeamList[0].PrimeLog = QStringLiteral("70");  // left over: the command clears it

    // The first handler serves the list. Its change button opens the editor as a nested modal, and
    // the second queued handler serves that editor.
    dlg().modals.enqueue([](QDialog& d) {
        auto& list = dynamic_cast<TfiViewPar&>(d);
        EXPECT_EQ(list.Codes(), QStringList{QStringLiteral("ΤΠ")});
        list.btChangeClick();
        return d.result();
    });
    dlg().modals.enqueue([&f](QDialog& d) {
        auto& ed = dynamic_cast<TfiParCat&>(d);
        EXPECT_EQ(ed.StoredCode(), QStringLiteral("ΤΠ"));
        // Each removal asks once and takes the queued Yes; three rounds remove all three
        // categories of ΤΠ.
        for (int i = 0; i < 3; ++i) {
            dlg().answers.enqueue(Answer::Yes);
            ed.btDeleteTeamClick();
        }
        // Each counter follows its removal before the editor closes.
        EXPECT_EQ(f.counter(QStringLiteral("70"), QStringLiteral("00")), 1);
        EXPECT_EQ(ed.RemovedTeamCount, 3);
        return int(QDialog::Rejected);
    });
    m.runCommand(QStringLiteral("acViewPar"));
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_EQ(dlg().messages,
              QStringList(3, QStringLiteral("Να γίνει διαγραφή του λογαριασμού από τον τύπο παραστατικού ;")));
    EXPECT_TRUE(f.team(QStringLiteral("ΤΠ")).isEmpty());
    EXPECT_EQ(f.counter(QStringLiteral("70"), QStringLiteral("00")), 1);
    EXPECT_EQ(f.counter(QStringLiteral("70"), QStringLiteral("01")), 0);
    EXPECT_EQ(f.counter(QStringLiteral("73"), QStringLiteral("00")), 0);
    for (const auto& e : m.RemovedTeamList) EXPECT_TRUE(e.PrimeLog.isEmpty() && e.SecLog.isEmpty());
    // After the command, neither the types table nor the allowed-category table is left open.
    EXPECT_FALSE(f.parCat().active());
    EXPECT_FALSE(f.root.dm().tbl(QStringLiteral("tblParTeam")).active());
}

TEST(DocumentTypeCommands, ListOpensOnTheFrequentTypesAndGroupsByCategory) {
    Fixture f;
    TfiMain m;
    reference::registerDocumentTypeCommands(m);
    f.addType(QStringLiteral("ΤΠ"), 1, 1);
    f.addType(QStringLiteral("ΑΛΠ"), 1, 1);
    f.addType(QStringLiteral("ΠΤ"), 1, 2);
    f.addType(QStringLiteral("ΤΚ"), 2, 3);
    dlg().modals.enqueue([&f](QDialog& d) {
        auto& list = dynamic_cast<TfiViewPar&>(d);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Είδη Παραστατικών"));
        // Grouping g shows the types with MYF g+1. Group 0 lists ΑΛΠ and ΤΠ (MYF 1), button 2
        // lists only ΤΚ (MYF 3), and the editor test later finds grouping 1 holding the MYF 2
        // types.
        EXPECT_EQ(list.Grouping(), 0);
        EXPECT_EQ(list.Codes(), (QStringList{QStringLiteral("ΑΛΠ"), QStringLiteral("ΤΠ")}));
        EXPECT_FALSE(list.btDelete->isHidden());
        list.rgSelectParastatTypeItems->button(2)->click();
        EXPECT_EQ(list.Codes(), QStringList{QStringLiteral("ΤΚ")});
        // The types table follows the list's current row, so its Code is the one shown.
        EXPECT_EQ(f.parCat().asString(QStringLiteral("Code")), QStringLiteral("ΤΚ"));
        return int(QDialog::Rejected);
    });
    m.runCommand(QStringLiteral("acViewPar"));
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_FALSE(f.parCat().active());

    // Without a type of the first category the command says so and opens nothing.
    f.db().exec(QStringLiteral("DELETE FROM main.ParCat WHERE MYF = 1"));
    dlg().reset();
    m.runCommand(QStringLiteral("acViewPar"));
    EXPECT_EQ(dlg().messages, QStringList{QStringLiteral("Το αρχείο δεν περιέχει εγγραφές")});
}

TEST(DocumentTypeList, QuickSearchKeysOfTheGrid) {
    Fixture f;
    for (const char* c : {"ΑΛΠ", "ΤΑ", "ΤΠ", "ΤΠΥ", "Ζ"}) f.addType(QString::fromUtf8(c), 1, 1);
    // The list is built over the table as opened here, filtered to MYF 1.
    f.parCat().setFilter({Cond{QStringLiteral("MYF"), Cond::Eq, 1}});
    f.parCat().open();
    TfiViewPar list;
    EXPECT_EQ(list.CurrentCode(), QStringLiteral("ΑΛΠ"));
    struct Step {
        int key;
        const char* text;
        const char* search;  // the quick-search text after the key
        const char* current;
    };
    // Trace: each typed letter extends the search and jumps to the first code at or after it, so
    // "Τ" lands on ΤΑ, "ΤΠ" on ΤΠ and "ΤΠΥ" on ΤΠΥ. Space, an apostrophe, Backspace and Down each
    // clear the search; Down also moves one row, from ΤΑ to ΤΠ, while the others keep the row.
    const Step steps[] = {
        {0, "Τ", "Τ", "ΤΑ"},
        {0, "Π", "ΤΠ", "ΤΠ"},
        {0, "Υ", "ΤΠΥ", "ΤΠΥ"},
        {Qt::Key_Space, " ", "", "ΤΠΥ"},
        {0, "Ζ", "Ζ", "Ζ"},
        {0, "'", "", "Ζ"},
        {0, "Τ", "Τ", "ΤΑ"},
        {Qt::Key_Backspace, "", "", "ΤΑ"},
        {0, "Τ", "Τ", "ΤΑ"},
        {Qt::Key_Down, "", "", "ΤΠ"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        typeKey(list.dbgParCat, s.key, QString::fromUtf8(s.text));
        EXPECT_EQ(list.edFastFind->text(), QString::fromUtf8(s.search));
        EXPECT_EQ(list.CurrentCode(), QString::fromUtf8(s.current));
        EXPECT_EQ(f.parCat().asString(QStringLiteral("Code")), QString::fromUtf8(s.current));
    }
    // Past the last code the cursor stays on the last row; Enter chooses it.
    list.edFastFind->setText(QStringLiteral("Ω"));
    EXPECT_EQ(list.CurrentCode(), QStringLiteral("ΤΠΥ"));
    typeKey(list.dbgParCat, Qt::Key_Return);
    EXPECT_EQ(list.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.parCat().asString(QStringLiteral("Code")), QStringLiteral("ΤΠΥ"));
    f.parCat().close();
}

TEST(DocumentTypeList, PickerChoosesWithItsOwnCaptionAndNoDelete) {
    Fixture f;
    f.addType(QStringLiteral("ΤΠ"), 1, 1, QStringLiteral("Τιμολόγιο Πώλησης"));
    f.addType(QStringLiteral("ΤΠΥ"), 1, 1, QStringLiteral("Τιμολόγιο Παροχής Υπηρεσιών"));
    f.addType(QStringLiteral("ΠΤ"), 1, 2);
    dlg().modals.enqueue([](QDialog& d) {
        auto& list = dynamic_cast<TfiViewPar&>(d);
        // The caption passed to the picker becomes the change button's text, with an icon. The
        // picker also hides delete.
        EXPECT_EQ(list.btChange->text(), QStringLiteral("Επιλογή"));
        EXPECT_FALSE(list.btChange->icon().isNull());
        EXPECT_TRUE(list.btDelete->isHidden());
        selectRow(list.dbgParCat, QStringLiteral("ΤΠΥ"));
        list.btChangeClick();
        return d.result();
    });
    // The picker returns the chosen row's code and description and closes the types table before
    // returning.
    const auto chosen = PickDocumentType(nullptr, QStringLiteral("Επιλογή"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->Code, QStringLiteral("ΤΠΥ"));
    EXPECT_EQ(chosen->Descr, QStringLiteral("Τιμολόγιο Παροχής Υπηρεσιών"));
    EXPECT_FALSE(f.parCat().active());

    // Leaving the picker chooses nothing; no frequent type at all: the caller's message.
    dlg().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    // A rejected picker returns no value. With no MYF 1 type, the picker opens nothing and shows
    // its own message, which differs from the command's.
    EXPECT_FALSE(PickDocumentType(nullptr).has_value());
    f.db().exec(QStringLiteral("DELETE FROM main.ParCat WHERE MYF = 1"));
    EXPECT_FALSE(PickDocumentType(nullptr).has_value());
    EXPECT_EQ(dlg().messages, QStringList{QStringLiteral("Το αρχείο των παραστατικών δεν περιέχει εγγραφές")});
    EXPECT_FALSE(f.parCat().active());
}

TEST(DocumentTypeList, DeleteAsksThenRemovesTheTypeItsCategoriesAndTheirCounts) {
    Fixture f;
    f.addType(QStringLiteral("ΤΠ"), 1, 1);
    f.addType(QStringLiteral("ΤΠΥ"), 1, 1);
    f.allow(QStringLiteral("ΤΠ"), QStringLiteral("70"), QStringLiteral("00"));
    f.allow(QStringLiteral("ΤΠ"), QStringLiteral("73"), QStringLiteral("00"));
    f.allow(QStringLiteral("ΤΠΥ"), QStringLiteral("73"), QStringLiteral("00"));
    f.setCounter(QStringLiteral("70"), QStringLiteral("00"), 1);
    f.setCounter(QStringLiteral("73"), QStringLiteral("00"), 2);
    f.parCat().open();
    TfiViewPar list;
    // No keeps the type; the question is asked on both clicks, hence the two identical messages.
    dlg().answers.enqueue(Answer::No);
    list.btDeleteClick();
    EXPECT_TRUE(reference::findDocumentType(f.db(), QStringLiteral("ΤΠ")).has_value());
    dlg().answers.enqueue(Answer::Yes);
    list.btDeleteClick();
    EXPECT_EQ(dlg().messages, QStringList(2, QStringLiteral("Θέλετε να διαγράψετε τον τύπο παραστατικού \"ΤΠ\";")));
    // Deleting ΤΠ removes only its own category rows and lowers each counter once: 70.00 goes from
    // 1 to 0 and 73.00 from 2 to 1, since ΤΠΥ still names 73.00.
    EXPECT_FALSE(reference::findDocumentType(f.db(), QStringLiteral("ΤΠ")).has_value());
    EXPECT_TRUE(f.team(QStringLiteral("ΤΠ")).isEmpty());
    EXPECT_EQ(f.team(QStringLiteral("ΤΠΥ")), QStringList{QStringLiteral("73.00")});
    EXPECT_EQ(f.counter(QStringLiteral("70"), QStringLiteral("00")), 0);
    EXPECT_EQ(f.counter(QStringLiteral("73"), QStringLiteral("00")), 1);
    // The list is refreshed and moves to the remaining type.
    EXPECT_EQ(list.Codes(), QStringList{QStringLiteral("ΤΠΥ")});
    EXPECT_EQ(list.CurrentCode(), QStringLiteral("ΤΠΥ"));

    dlg().reset();
    dlg().answers.enqueue(Answer::Yes);
    // The queued Yes deletes ΤΠΥ. The second click finds the list empty and refuses without
    // asking.
    list.btDeleteClick();
    list.btDeleteClick();
    EXPECT_EQ(dlg().messages.last(),
              QStringLiteral("Δεν υπάρχουν τύποι παραστατικού προς διαγραφή. Η διαδικασία ακυρώνεται"));
    f.parCat().close();
}

TEST(DocumentTypeList, TypeInUseIsNotDeleted) {
    const QString afm = QStringLiteral("094019245");
    struct Case {
        const char* name;
        std::function<void(Fixture&)> use;
        QString where;
    };
    const QString company = QStringLiteral("της εταιρείας ΔΟΚΙΜΗ Α.Ε. (Α.Φ.Μ. 094019245)");
    // Each case puts ΤΠ into use in one place and expects the message to name that place and,
    // where it lies in a company, the company and year.
    const Case cases[] = {
        {"document of the bound year",
         [](Fixture& f) { f.db().exec(QStringLiteral("INSERT INTO xrisi.Parastat (ParCatType) VALUES ('ΤΠ')")); },
         QStringLiteral("καταχωρημένα παραστατικά ") + company + QStringLiteral(", στη χρήση \"Χρήση 2026\"")},
        {"document of a year of a company not open",
         [&](Fixture& f) {
             f.db().exec(QStringLiteral("INSERT INTO xrisi.Parastat (ParCatType) VALUES ('ΤΠ')"));
             // The company is closed and its tables unbound after the use is recorded, so the
             // check must look into a company that is not open and still names it.
             f.root.session().CurrentCompany.AFM = QString();
             f.root.dm().BindCompanyTables(QString());
         },
         QStringLiteral("καταχωρημένα παραστατικά ") + company + QStringLiteral(", στη χρήση \"Χρήση 2026\"")},
        {"shared scenario",
         [](Fixture& f) {
             f.db().exec(QStringLiteral("INSERT INTO main.Senaria (ParCatCode, Descr) VALUES ('ΤΠ', 'Πωλήσεις')"));
         },
         QStringLiteral("σενάρια")},
        {"scenario of a company not open",
         [](Fixture& f) {
             f.db().exec(QStringLiteral("INSERT INTO comp.Senaria (ParCatCode, Descr) VALUES ('ΤΠ', 'Πωλήσεις')"));
             f.root.session().CurrentCompany.AFM = QString();
             f.root.dm().BindCompanyTables(QString());
         },
         QStringLiteral("σενάρια ") + company},
        {"import mapping",
         [](Fixture& f) {
             f.db().exec(QStringLiteral("INSERT INTO comp.SysxDet (ProtypoID, QxParCode, EmpParCode) VALUES (1, 'ΤΠ', 'ΤΙΜ')"));
         },
         QStringLiteral("αντιστοιχίες παραστατικών εμπορικού ") + company},
        {"budget item",
         [](Fixture& f) {
             f.db().exec(QStringLiteral("INSERT INTO comp.ProipDetParast (XrisiCode, KatCode, ItemCode, ParastCode) "
                                        "VALUES (1, 1, 1, 'ΤΠ')"));
         },
         QStringLiteral("είδη προϋπολογισμού ") + company},
    };
    // A fresh Fixture, company and year are made per case, so a use recorded in one case cannot
    // refuse a delete in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlg().reset();
        Fixture f;
        f.addType(QStringLiteral("ΤΠ"), 1, 1);
        f.allow(QStringLiteral("ΤΠ"), QStringLiteral("70"), QStringLiteral("00"));
        f.setCounter(QStringLiteral("70"), QStringLiteral("00"), 1);
        f.db().exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName) VALUES (?, 'ΔΟΚΙΜΗ Α.Ε.')"), {afm});
        f.root.createCompany(afm);
        f.db().exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, Descr) VALUES (1, 'Χρήση 2026')"));
        f.root.createYear(afm, 1);
        c.use(f);
        f.parCat().open();
        TfiViewPar list;
        // No answer is queued, and the single expected message shows that the refusal comes before
        // the delete question.
        list.btDeleteClick();  // refused before any question
        EXPECT_EQ(dlg().messages, QStringList{QStringLiteral("Ο τύπος παραστατικού \"ΤΠ\" χρησιμοποιείται σε ") + c.where +
                                              QStringLiteral(" και δεν μπορεί να διαγραφεί. Η διαδικασία ακυρώνεται")});
        EXPECT_TRUE(reference::findDocumentType(f.db(), QStringLiteral("ΤΠ")).has_value());
        EXPECT_EQ(f.team(QStringLiteral("ΤΠ")), QStringList{QStringLiteral("70.00")});
        EXPECT_EQ(f.counter(QStringLiteral("70"), QStringLiteral("00")), 1);
        // The check leaves nothing attached behind.
        EXPECT_EQ(f.db().select(QStringLiteral("PRAGMA database_list")).size(),
                  f.root.session().CurrentCompany.AFM.isEmpty() ? 3 : 5);
        f.parCat().close();
    }
}

TEST(DocumentTypeGates, LevelsBelowTheOperationAreRefused) {
    struct Case {
        const char* rights;
        const char* what;
    };
    // "V" is refused for saving and adding a category, and "I" for removing a category and
    // deleting the type. Each case checks that nothing was stored or removed.
    for (const Case& c : {Case{"V", "save"}, Case{"V", "add category"}, Case{"I", "remove category"}, Case{"I", "delete type"}}) {
        SCOPED_TRACE(c.what);
        dlg().reset();
        Fixture f;
        f.addType(QStringLiteral("ΤΠ"), 1, 1);
        f.allow(QStringLiteral("ΤΠ"), QStringLiteral("70"), QStringLiteral("00"));
        f.root.session().CurrentUser.Rights = QString::fromLatin1(c.rights);
        f.parCat().open();
        TfiParCat ed;
        ed.edCode->setText(QStringLiteral("ΤΠ"));
        ed.edCodeExit();
        // The panel is shown directly, so the add click attempts an insert instead of only opening
        // the panel.
        ed.pnNewTeam->show();
        const QString what = QString::fromLatin1(c.what);
        if (what == QLatin1String("save")) ed.btSaveClick();
        if (what == QLatin1String("add category")) ed.btInsertTeamClick();
        if (what == QLatin1String("remove category")) ed.btDeleteTeamClick();
        // A temporary list over the opened table tries to delete ΤΠ.
        if (what == QLatin1String("delete type")) TfiViewPar().btDeleteClick();
        EXPECT_EQ(dlg().messages, QStringList{kRefused});
        EXPECT_EQ(f.team(QStringLiteral("ΤΠ")), QStringList{QStringLiteral("70.00")});
        EXPECT_TRUE(reference::findDocumentType(f.db(), QStringLiteral("ΤΠ")).has_value());
        f.parCat().close();
    }
}

TEST(DocumentTypeEditor, QuotesInEveryTypedFieldAreKeptAsText) {
    Fixture f;
    // The apostrophe, double quote and semicolon must reach the database unchanged, in the code,
    // the description and the category rows alike.
    const QString code = QStringLiteral("Τ'Π\"");
    const QString descr = QStringLiteral("Α'Β\"Γ; DROP TABLE ParCat");
    f.parCat().open();
    {
        TfiParCat ed;
        ed.edCode->setText(code);
        ed.edCodeExit();
        ed.edDescr->setText(descr);
        ed.cbParType->setCurrentIndex(0);
        ed.cbMYF->setCurrentIndex(1);
        ed.cbParEidosMyData->setCurrentIndex(1);
        ed.btSaveClick();
        // The first click opens the panel, and the second adds 70.00 once the group and category
        // are chosen.
        ed.btInsertTeamClick();
        selectRow(ed.dbgPrimeLog, QStringLiteral("70"));
        selectRow(ed.dbgSecLog, QStringLiteral("00"));
        ed.btInsertTeamClick();
    }
    ASSERT_TRUE(reference::findDocumentType(f.db(), code).has_value());
    EXPECT_EQ(reference::findDocumentType(f.db(), code)->Descr, descr);
    EXPECT_EQ(f.team(code), QStringList{QStringLiteral("70.00")});
    EXPECT_EQ(f.counter(QStringLiteral("70"), QStringLiteral("00")), 1);

    f.addType(QStringLiteral("ΤΠ"), 1, 1);
    f.parCat().setFilter({Cond{QStringLiteral("MYF"), Cond::Eq, 1}});
    f.parCat().first();
    TfiViewPar list;
    // An apostrophe set as search text is kept and matched, unlike an apostrophe key typed in the
    // grid, which clears the search.
    list.edFastFind->setText(QStringLiteral("Τ'"));
    EXPECT_EQ(list.CurrentCode(), code);
    dlg().answers.enqueue(Answer::Yes);
    list.btDeleteClick();
    EXPECT_FALSE(reference::findDocumentType(f.db(), code).has_value());
    EXPECT_TRUE(f.team(code).isEmpty());
    // Deleting the quoted code removes its category row and lowers 70.00 from 1 to 0.
    EXPECT_EQ(f.counter(QStringLiteral("70"), QStringLiteral("00")), 0);
    EXPECT_EQ(list.Codes(), QStringList{QStringLiteral("ΤΠ")});
    f.parCat().close();
}

TEST(DocumentTypeEditor, ListButtonShowsTheChosenTypeOfTheEditorsCategory) {
    Fixture f;
    f.addType(QStringLiteral("ΤΠ"), 1, 1);
    f.addType(QStringLiteral("ΠΤ"), 1, 2, QStringLiteral("Πιστωτικό Τιμολόγιο"));
    f.addType(QStringLiteral("ΠΤΑ"), 2, 2, QStringLiteral("Πιστωτικό Τιμολόγιο Αγοράς"));
    f.parCat().open();
    TfiParCat ed;
    ed.edCode->setText(QStringLiteral("ΠΤΑ"));
    // Category index 2 makes the list open on grouping 1, the MYF 2 types, with the cursor on the
    // code typed in the editor.
    ed.cbMYF->setCurrentIndex(2);
    dlg().modals.enqueue([](QDialog& d) {
        auto& list = dynamic_cast<TfiViewPar&>(d);
        EXPECT_EQ(list.Grouping(), 1);
        EXPECT_EQ(list.Codes(), (QStringList{QStringLiteral("ΠΤ"), QStringLiteral("ΠΤΑ")}));
        EXPECT_EQ(list.CurrentCode(), QStringLiteral("ΠΤΑ"));  // the typed code
        selectRow(list.dbgParCat, QStringLiteral("ΠΤ"));
        list.btChangeClick();
        return d.result();
    });
    ed.sbListParCatClick();
    // The code chosen in the list is loaded into the editor as a stored type, replacing the typed
    // code.
    EXPECT_EQ(ed.StoredCode(), QStringLiteral("ΠΤ"));
    EXPECT_EQ(ed.edCode->text(), QStringLiteral("ΠΤ"));
    EXPECT_EQ(ed.edDescr->text(), QStringLiteral("Πιστωτικό Τιμολόγιο"));
    EXPECT_EQ(ed.cbParType->currentIndex(), 0);

    // The list may delete the type the editor shows: the editor then holds a new type.
    dlg().modals.enqueue([](QDialog& d) {
        auto& list = dynamic_cast<TfiViewPar&>(d);
        EXPECT_EQ(list.CurrentCode(), QStringLiteral("ΠΤ"));
        dlg().answers.enqueue(Answer::Yes);
        list.btDeleteClick();
        return int(QDialog::Rejected);
    });
    // The list deletes the type the editor shows and is then rejected; the editor returns to a
    // new, unsaved type.
    ed.sbListParCatClick();
    EXPECT_FALSE(ed.IsStoredState());
    EXPECT_TRUE(ed.gbParTeam->isHidden());
    EXPECT_FALSE(f.parCat().hasRow() && f.parCat().asString(QStringLiteral("Code")) == QStringLiteral("ΠΤ"));
    f.parCat().close();
}

TEST(DocumentTypeSeed, ShipsTheTypesWithTheCategoriesOfTheirGroups) {
    Fixture f;
    // A chart with groups on both sides of every rule's edges, some categories already counted.
    for (const char* g : {"09", "10", "29", "30", "59", "60", "69", "79", "80"})
        f.db().exec(QStringLiteral("INSERT INTO main.PrimeLog (Code, Descr, LogType) VALUES (?, 'x', 1)"),
                    {QString::fromLatin1(g)});
    for (const char* c : {"09.00", "10.00", "29.00", "30.00", "59.00", "60.00", "69.00", "79.00", "80.00"}) {
        const QString s = QString::fromLatin1(c);
        f.db().exec(QStringLiteral("INSERT INTO main.SecLog (PrimeLogCode, Code, Descr, IsActive) VALUES (?, ?, 'x', 0)"),
                    {s.left(2), s.mid(3)});
    }
    // 70.00 starts at 5, and 05.01 starts below zero to show how a negative counter is treated.
    f.setCounter(QStringLiteral("70"), QStringLiteral("00"), 5);
    f.setCounter(QStringLiteral("05"), QStringLiteral("01"), -2);
    // A type the user holds already keeps its row and gets no categories.
    f.addType(QStringLiteral("ΤΑ"), 2, 4, QStringLiteral("Δικό μου"));
    // Counters before seeding, keyed "group.category", so each can be compared with its row count
    // afterwards.
    QHash<QString, int> before;
    for (const QVariantList& r : f.db().select(QStringLiteral("SELECT PrimeLogCode || '.' || Code, IsActive FROM main.SecLog")))
        before.insert(r[0].toString(), r[1].toInt());

    schema::seedDocumentTypes(f.db(), QStringLiteral("main"));
    // Because the team lists and counters below are exact, any rows or counts added by the second
    // run would show up as failures.
    schema::seedDocumentTypes(f.db(), QStringLiteral("main"));  // a second run adds nothing

    struct Shipped {
        const char* code;
        QVariantList row;  // ParType, Prosimo, MYF, MYFNew, IsParoxi, ParEidosMyData
        QStringList team;
    };
    const QStringList income = {QStringLiteral("70.00"), QStringLiteral("70.01"), QStringLiteral("70.10"),
                                QStringLiteral("73.00"), QStringLiteral("79.00")};
    const QStringList expense = {QStringLiteral("10.00"), QStringLiteral("20.00"), QStringLiteral("29.00"),
                                 QStringLiteral("60.00"), QStringLiteral("62.00"), QStringLiteral("69.00")};
    const Shipped shipped[] = {
        {"ΤΠ", {1, QStringLiteral("+"), 1, 1, 0, 1}, income},
        {"ΤΠΥ", {1, QStringLiteral("+"), 1, 1, 1, 1}, income},
        {"ΠΤ", {1, QStringLiteral("-"), 2, 1, 0, 1}, income},
        {"ΑΛΠ", {1, QStringLiteral("+"), 1, 2, 0, 2}, income},
        {"ΑΠΥ", {1, QStringLiteral("+"), 1, 2, 1, 2}, income},
        {"Ζ", {1, QStringLiteral("+"), 1, 2, 0, 2}, income},
        {"ΤΑΥ", {2, QStringLiteral("+"), 1, 1, 1, 1}, expense},
        {"ΠΤΑ", {2, QStringLiteral("-"), 2, 1, 0, 1}, expense},
        {"ΑΔ", {2, QStringLiteral("+"), 1, 2, 0, 2}, expense},
        {"ΤΚ", {2, QStringLiteral("+"), 3, 1, 0, 1}, expense},
        {"ΜΙΣΘ", {2, QStringLiteral("+"), 4, 2, 0, 3}, {QStringLiteral("60.00")}},
    };
    for (const Shipped& s : shipped) {
        const QString code = QString::fromUtf8(s.code);
        SCOPED_TRACE(s.code);
        QVariantList row = f.typeRow(code);
        ASSERT_FALSE(row.isEmpty());
        // The description must be present but is not compared; takeFirst removes it so the rest
        // lines up with s.row.
        EXPECT_FALSE(row.takeFirst().toString().isEmpty());
        EXPECT_EQ(row, s.row);
        EXPECT_EQ(f.team(code), s.team);
    }
    EXPECT_EQ(f.typeRow(QStringLiteral("ΤΑ")), (QVariantList{QStringLiteral("Δικό μου"), 2, QStringLiteral("+"), 4, 1, 0, 1}));
    EXPECT_TRUE(f.team(QStringLiteral("ΤΑ")).isEmpty());
    // Every counter rose once for each row that names its category (from 1 when it stood below 0).
    for (const QVariantList& r : f.db().select(
             QStringLiteral("SELECT s.PrimeLogCode || '.' || s.Code, s.IsActive, "
                            "(SELECT count(*) FROM main.ParTeam t WHERE t.PrimeLog = s.PrimeLogCode AND t.SecLog = s.Code) "
                            "FROM main.SecLog s"))) {
        SCOPED_TRACE(r[0].toString().toStdString());
        const int was = before.value(r[0].toString());
        const int rows = r[2].toInt();
        // Example: 70.00 was 5 and is named by the six income types, so it becomes 11. 60.00 was 0
        // and is named by five expense types, so it becomes 5. A counter no type names keeps its
        // old value.
        EXPECT_EQ(r[1].toInt(), rows == 0 ? was : qMax(was, 0) + rows);
    }
    // Group 05 falls in no seed range, so its negative counter is left as it was.
    EXPECT_EQ(f.counter(QStringLiteral("05"), QStringLiteral("01")), -2);  // tax-only: no type names it
}
