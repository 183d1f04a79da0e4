// The small shared lists: the tax-office picker and its quick search, countries, list categories
// with their usage test, the pickers and the main window's commands.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/Rights.h"
#include "core/companies/CompanyPickers.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/StringGrid.h"
#include "reference/ReferenceHooks.h"
#include "reference/lists/ListGrid.h"
#include "reference/lists/ListPickers.h"
#include "reference/lists/SharedLists.h"
#include "reference/lists/TfiCountryCodes.h"
#include "reference/lists/TfiDOYS.h"
#include "reference/lists/TfiKEPYOKat.h"
#include "reference/lists/TfiSelectCountry.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::lists;

namespace {

using test::str;
using test::u8;

using test::press;
using test::type;

// Base fixture: it signs in as "D", which passes the command gate that the last test shows
// stopping "V", and it empties the four shared tables the tests fill.
class Lists : public ::testing::Test {
protected:
    test::DataRoot root;

    void SetUp() override {
        root.signIn(QStringLiteral("D"));
        // The shipped rows of the lists, whatever they are, stay out of these tests.
        for (const char* t : {"DOYS", "CtryCode", "KepyoKat", "Syn"}) exec(QStringLiteral("DELETE FROM %1").arg(q(t)));
    }
    // Qualified name of a shared-scope table, used for direct SQL that bypasses the open cursors.
    QString q(const char* table) { return root.db().qualified(Scope::Shared, QString::fromLatin1(table)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { root.db().exec(sql, binds); }
    Database& db() { return root.db(); }
    Table& tbl(const char* component) { return root.dm().tbl(QString::fromLatin1(component)); }
    // Each handler queued on modals drives the next modal dialog and returns its result; answers
    // supplies yes/no replies to questions; messages records every text shown.
    test::ScriptedDialogs& dlg() { return test::dialogs(); }

    void addRow(const char* table, const char* code, const char* text) {
        // The tax-office table keeps its text in Name, the other lists in Descr.
        const QString textField = QString::fromLatin1(qstrcmp(table, "DOYS") == 0 ? "Name" : "Descr");
        exec(QStringLiteral("INSERT INTO %1 (Code, %2) VALUES (?, ?)").arg(q(table), textField), {u8(code), u8(text)});
    }
    // Only the AFM and the category vary; the fixed last name just fills the row.
    void addCounterparty(const char* afm, const char* category) {
        exec(QStringLiteral("INSERT INTO %1 (Afm, LastName, MYFCategory) VALUES (?, ?, ?)").arg(q("Syn")),
             {u8(afm), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), u8(category)});
    }
    // "Code=Descr" of every row, in code order.
    QStringList rowsOf(const char* table) {
        // Reads Descr, so this helper suits every list except DOYS.
        QStringList out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT Code, Descr FROM %1 ORDER BY Code").arg(q(table))))
            out << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
        return out;
    }
};

// ---- Tax offices ------------------------------------------------------------------------------

class TaxOffices : public Lists {
protected:
    // The two orders differ: by code ΔΡΑΜΑΣ (1501) is second, by name it is fourth.
    void SetUp() override {
        Lists::SetUp();
        addRow("DOYS", "1101", "ΑΘΗΝΩΝ Α'");
        addRow("DOYS", "2331", "ΑΙΓΙΟΥ");
        addRow("DOYS", "5211", "ΔΟΜΟΚΟΥ");
        addRow("DOYS", "1501", "ΔΡΑΜΑΣ");
        addRow("DOYS", "3111", "ΘΗΒΩΝ");
        tbl("tblDOYS").open();
    }
};

// Each case opens a fresh window so the search starts empty; typing into the grid builds edSearch
// and moves the cursor to the matching row in the current order.
TEST_F(TaxOffices, TypedKeysBuildTheSearchOnTheCurrentOrder) {
    const struct {
        const char* typed;
        bool byCode;
        const char* search;
        const char* row;  // name of the row the cursor and the grid stand on
    } cases[] = {
        {"dou", false, "ΔΟΘ", "ΔΟΜΟΚΟΥ"},       // Latin keys of the Greek layout
        {"DR", false, "ΔΡ", "ΔΡΑΜΑΣ"},          // capitals too
        {"άι", false, "ΑΙ", "ΑΙΓΙΟΥ"},          // accented small letters lose accent and case
        {"θ", false, "Θ", "ΘΗΒΩΝ"},
        {"q", false, "q", "ΑΘΗΝΩΝ Α'"},         // "q" has no Greek key: it passes and sorts first
        {"δ-,/", false, "Δ", "ΔΟΜΟΚΟΥ"},        // characters outside the set do not search
        {"15", true, "15", "ΔΡΑΜΑΣ"},           // digits search by code
        {"2 ", true, "2 ", "ΑΙΓΙΟΥ"},
        {"5.", true, "5.", "ΔΟΜΟΚΟΥ"},
    };
    for (const auto& c : cases) {
        TfiDOYS w;
        // Digits only search codes once the order is switched to code.
        if (c.byCode) w.rgSort->button(TfiDOYS::SortByCode)->click();
        type(w.dbgDOYS, u8(c.typed));
        EXPECT_EQ(str(w.edSearch->text()), c.search) << c.typed;
        // Both the table cursor and the grid's marked row are checked, so they must stay on the
        // same row.
        EXPECT_EQ(str(tbl("tblDOYS").asString(QStringLiteral("Name"))), c.row) << c.typed;
        EXPECT_EQ(str(w.dbgDOYS->cell(0, w.dbgDOYS->row())), c.row) << c.typed;
    }
}

// The window opens in name order; names() reads column 0 from row 1, below the header row.
TEST_F(TaxOffices, OrderRadioStartsOnNamesAndSwitchesToCodes) {
    TfiDOYS w;
    EXPECT_EQ(w.windowTitle(), u8("Κατάλογος Δ.Ο.Υ."));
    EXPECT_EQ(w.rgSort->title(), u8("Ταξινόμιση"));
    EXPECT_EQ(w.rgSort->ItemIndex(), TfiDOYS::SortByName);
    const auto names = [&] {
        QStringList out;
        for (int r = 1; r < w.dbgDOYS->rowCount(); ++r) out << w.dbgDOYS->cell(0, r);
        return out;
    };
    EXPECT_EQ(names(), (QStringList{u8("ΑΘΗΝΩΝ Α'"), u8("ΑΙΓΙΟΥ"), u8("ΔΟΜΟΚΟΥ"), u8("ΔΡΑΜΑΣ"), u8("ΘΗΒΩΝ")}));
    // "dr" stands the cursor on ΔΡΑΜΑΣ; switching the order then returns to the first row instead
    // of keeping that row.
    type(w.dbgDOYS, QStringLiteral("dr"));
    w.rgSort->button(TfiDOYS::SortByCode)->click();
    // Code order is 1101, 1501, 2331, 3111, 5211.
    EXPECT_EQ(names(), (QStringList{u8("ΑΘΗΝΩΝ Α'"), u8("ΔΡΑΜΑΣ"), u8("ΑΙΓΙΟΥ"), u8("ΘΗΒΩΝ"), u8("ΔΟΜΟΚΟΥ")}));
    EXPECT_EQ(tbl("tblDOYS").asString(QStringLiteral("Code")), QStringLiteral("1101"));  // back to the first row
    EXPECT_EQ(w.dbgDOYS->row(), 1);
}

// Each moving key clears the search. Control-typed letters, Ctrl+Backspace, Insert and
// Shift+Insert leave the search "Δ" and the cursor where they were.
TEST_F(TaxOffices, MovingKeysEmptyTheSearchAndCtrlOrInsertDoNothing) {
    for (const int key : {int(Qt::Key_Backspace), int(Qt::Key_PageUp), int(Qt::Key_PageDown), int(Qt::Key_Home),
                          int(Qt::Key_Up), int(Qt::Key_Down)}) {
        TfiDOYS w;
        type(w.dbgDOYS, QStringLiteral("d"));
        ASSERT_EQ(w.edSearch->text(), u8("Δ"));
        press(w.dbgDOYS, key);
        EXPECT_TRUE(w.edSearch->text().isEmpty()) << key;
    }
    TfiDOYS w;
    type(w.dbgDOYS, QStringLiteral("d"));
    type(w.dbgDOYS, QStringLiteral("r"), Qt::ControlModifier);
    press(w.dbgDOYS, Qt::Key_Backspace, Qt::ControlModifier);
    press(w.dbgDOYS, Qt::Key_Insert);
    press(w.dbgDOYS, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w.edSearch->text(), u8("Δ"));
    EXPECT_EQ(tbl("tblDOYS").asString(QStringLiteral("Name")), u8("ΔΟΜΟΚΟΥ"));
}

// "u" maps to Θ (as in "dou" → "ΔΟΘ"), so both windows stand on ΘΗΒΩΝ; Escape rejects even with a
// search typed, and Return accepts with the cursor on code 3111.
TEST_F(TaxOffices, EnterChoosesAndEscLeaves) {
    TfiDOYS w;
    type(w.dbgDOYS, QStringLiteral("u"));
    press(w.dbgDOYS, Qt::Key_Escape);
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    TfiDOYS chooser;
    type(chooser.dbgDOYS, QStringLiteral("u"));
    press(chooser.dbgDOYS, Qt::Key_Return);
    EXPECT_EQ(chooser.result(), int(QDialog::Accepted));
    EXPECT_EQ(tbl("tblDOYS").asString(QStringLiteral("Code")), QStringLiteral("3111"));
}

// The table starts closed: the picker opens it for the dialog, then closes it and clears its index
// name whether the dialog was accepted or rejected.
TEST_F(TaxOffices, CompanyWindowHookReturnsTheChosenOfficeAndClosesTheTable) {
    tbl("tblDOYS").close();
    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    ASSERT_TRUE(bool(taxOfficePicker()));

    // The handler runs while the dialog is modal, which is the only moment the table should be
    // active; in code order "52" finds 5211.
    dlg().modals.enqueue([this](QDialog& d) {
        auto& w = dynamic_cast<TfiDOYS&>(d);
        EXPECT_TRUE(tbl("tblDOYS").active());
        w.rgSort->button(TfiDOYS::SortByCode)->click();
        type(w.dbgDOYS, QStringLiteral("52"));
        press(w.dbgDOYS, Qt::Key_Return);
        return d.result();
    });
    TaxOfficeChoice choice;
    EXPECT_TRUE(taxOfficePicker()(nullptr, choice));
    EXPECT_EQ(choice.code, QStringLiteral("5211"));
    EXPECT_EQ(choice.name, u8("ΔΟΜΟΚΟΥ"));
    EXPECT_FALSE(tbl("tblDOYS").active());
    EXPECT_TRUE(tbl("tblDOYS").indexName().isEmpty());

    // A rejection returns false, leaves the choice empty and shows no message.
    dlg().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    TaxOfficeChoice none;
    EXPECT_FALSE(taxOfficePicker()(nullptr, none));
    EXPECT_TRUE(none.code.isEmpty() && none.name.isEmpty());
    EXPECT_FALSE(tbl("tblDOYS").active());
    EXPECT_TRUE(dlg().messages.isEmpty());
}

// ---- Countries --------------------------------------------------------------------------------

class Countries : public Lists {
protected:
    void SetUp() override {
        Lists::SetUp();
        addRow("CtryCode", "GR", "GREECE");
        addRow("CtryCode", "FR", "FRANCE");
        addRow("CtryCode", "IT", "ITALY");
        tbl("tblCtryCode").open();
    }
    // Marks the list's row of that code (the cursor follows).
    static void select(TfiCountryCodes& w, const char* code) {
        for (int r = 1; r < w.dbgCountries->rowCount(); ++r)
            if (w.dbgCountries->cell(0, r) == QString::fromUtf8(code)) w.dbgCountries->setRow(r);
        ASSERT_EQ(w.grid->currentKey(), QString::fromUtf8(code));
    }
};

// Each refusal is checked twice, through the editor's Save and through insertCountry directly, and
// both must give the same message. Code is tested before description, so an empty pair reports the
// missing code.
TEST_F(Countries, NewCountryRefusals) {
    const struct {
        const char* code;
        const char* descr;
        QString message;
    } cases[] = {
        {"", "SPAIN", msg::countryNoCode()},
        {"  ", "SPAIN", msg::countryNoCode()},  // blanks are no code
        {"ES", "", msg::countryNoDescr()},
        {"", "", msg::countryNoCode()},
        {"GR", "HELLAS", msg::countryExists()},
    };
    EXPECT_EQ(msg::countryNoCode(), u8("Δεν έχετε πληκτρολογήσει κωδικό κατηγορίας Χώρας. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(msg::countryNoDescr(), u8("Δεν έχετε πληκτρολογήσει περιγραφή Χώρας. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(msg::countryExists(), u8("Υπάρχει ήδη καταχωρημένη Χώρα με αυτό τον κωδικό. Η διαδικασία ακυρώνεται"));
    for (const auto& c : cases) {
        // Clears the recorded messages so each case sees only its own.
        dlg().reset();
        TfiNewCountry ed;
        ed.edCode->setText(u8(c.code));
        ed.edDescr->setText(u8(c.descr));
        ed.btSave->click();
        EXPECT_EQ(dlg().messages, QStringList{c.message}) << c.code << "/" << c.descr;
        EXPECT_NE(ed.result(), int(QDialog::Accepted));
        // The write itself refuses the same way.
        const Outcome o = insertCountry(db(), u8(c.code), u8(c.descr));
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message, c.message);
    }
    // No refused case may write, so the table keeps the three fixture rows.
    EXPECT_EQ(rowsOf("CtryCode"), (QStringList{"FR=FRANCE", "GR=GREECE", "IT=ITALY"}));
}

TEST_F(Countries, NewCountryIsInsertedAndADuplicateIsRefused) {
    TfiCountryCodes w;
    EXPECT_EQ(w.windowTitle(), u8("Χώρες και Κωδικοί Χωρών"));
    EXPECT_EQ(w.btExit->text(), u8("Έξοδος    "));
    // Queues the editor's handler and then clicks New; the handler checks new mode and the field
    // limits of 5 and 20 characters.
    const auto addThroughEditor = [&](const char* code, const char* descr) {
        dlg().modals.enqueue([=](QDialog& d) {
            auto& ed = dynamic_cast<TfiNewCountry&>(d);
            EXPECT_FALSE(ed.ChangeMode);
            EXPECT_EQ(ed.windowTitle(), u8("Επεξεργασία Χωρών"));
            EXPECT_EQ(ed.edCode->maxLength(), 5);
            EXPECT_EQ(ed.edDescr->maxLength(), 20);
            ed.edCode->setText(u8(code));
            ed.edDescr->setText(u8(descr));
            ed.btSave->click();
            return d.result();
        });
        w.btNew->click();
    };
    addThroughEditor("ES", "SPAIN");
    EXPECT_TRUE(dlg().messages.isEmpty());
    EXPECT_EQ(rowsOf("CtryCode"), (QStringList{"ES=SPAIN", "FR=FRANCE", "GR=GREECE", "IT=ITALY"}));
    // After an insert the grid and the table cursor move to the new key.
    EXPECT_EQ(w.grid->currentKey(), QStringLiteral("ES"));
    EXPECT_EQ(tbl("tblCtryCode").asString(QStringLiteral("Code")), QStringLiteral("ES"));

    // A second ES is refused with countryExists, and the first ES keeps SPAIN.
    addThroughEditor("ES", "ESPANA");
    EXPECT_EQ(dlg().messages, QStringList{msg::countryExists()});
    EXPECT_EQ(rowsOf("CtryCode"), (QStringList{"ES=SPAIN", "FR=FRANCE", "GR=GREECE", "IT=ITALY"}));
}

// In change mode the code field is disabled and only the description is written; the grid cell
// shows the new text without a reopen.
TEST_F(Countries, ChangeWritesTheDescriptionOnly) {
    TfiCountryCodes w;
    select(w, "FR");
    dlg().modals.enqueue([](QDialog& d) {
        auto& ed = dynamic_cast<TfiNewCountry&>(d);
        EXPECT_TRUE(ed.ChangeMode);
        EXPECT_FALSE(ed.edCode->isEnabled());
        EXPECT_EQ(ed.edCode->text(), QStringLiteral("FR"));
        EXPECT_EQ(ed.edDescr->text(), QStringLiteral("FRANCE"));
        ed.edDescr->setText(QStringLiteral("FRANCE (FR)"));
        ed.btSave->click();
        return d.result();
    });
    w.btChange->click();
    EXPECT_TRUE(dlg().messages.isEmpty());
    EXPECT_EQ(rowsOf("CtryCode"), (QStringList{"FR=FRANCE (FR)", "GR=GREECE", "IT=ITALY"}));
    EXPECT_EQ(w.dbgCountries->cell(1, w.dbgCountries->row()), QStringLiteral("FRANCE (FR)"));

    // Leaving the editor writes nothing.
    dlg().modals.enqueue([](QDialog& d) {
        dynamic_cast<TfiNewCountry&>(d).edDescr->setText(QStringLiteral("X"));
        return int(QDialog::Rejected);
    });
    w.btChange->click();
    EXPECT_EQ(rowsOf("CtryCode"), (QStringList{"FR=FRANCE (FR)", "GR=GREECE", "IT=ITALY"}));
}

// The question wraps the description in blanks and quotes. No keeps the row and Yes deletes it;
// both clicks ask, so the question is recorded twice.
TEST_F(Countries, DeleteAsksWithTheDescriptionBetweenBlanksAndQuotes) {
    addCounterparty("094019245", "");
    exec(QStringLiteral("UPDATE %1 SET Country = 'FRANCE', CountryCode = 'FR'").arg(q("Syn")));
    TfiCountryCodes w;
    select(w, "FR");
    const QString question = u8("Είστε σίγουροι ότι θέλετε να διαγράψετε την Χώρα \" FRANCE \"");
    EXPECT_EQ(msg::countryDeleteQuestion(QStringLiteral("FRANCE")), question);
    dlg().answers.enqueue(Answer::No);
    w.btDelete->click();
    EXPECT_EQ(rowsOf("CtryCode").size(), 3);
    dlg().answers.enqueue(Answer::Yes);
    w.btDelete->click();
    EXPECT_EQ(dlg().messages, (QStringList{question, question}));
    EXPECT_EQ(rowsOf("CtryCode"), (QStringList{"GR=GREECE", "IT=ITALY"}));
    // After the delete the grid shows two rows and its key matches the table cursor.
    EXPECT_EQ(w.grid->count(), 2);
    EXPECT_EQ(w.grid->currentKey(), tbl("tblCtryCode").asString(QStringLiteral("Code")));
    // The counterparty keeps its copy.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CountryCode FROM %1").arg(q("Syn"))).toString(), QStringLiteral("FR"));
}

TEST_F(Countries, EmptyListRefusesChangeAndDelete) {
    exec(QStringLiteral("DELETE FROM %1").arg(q("CtryCode")));
    // The open table is refreshed after the rows were deleted behind it, so the window opens on an
    // empty list.
    tbl("tblCtryCode").refresh();
    TfiCountryCodes w;
    w.btChange->click();
    w.btDelete->click();
    // Change and delete each report their own refusal, in click order.
    EXPECT_EQ(dlg().messages, (QStringList{u8("Δεν υπάρχουν Χώρες προς μεταβολή. Η διαδικασία ακυρώνεται"),
                                           u8("Δεν υπάρχουν Χώρες προς διαγραφή. Η διαδικασία ακυρώνεται")}));
}

// The picker opens the closed table on DescrIdx, so rows run FRANCE, GERMANY, GREECE, ITALY. "GE"
// lands on GERMANY (DE) because it comes before GREECE in that order.
TEST_F(Countries, PickerSearchesLatinCapitalsOnTheDescriptionOrder) {
    tbl("tblCtryCode").close();
    addRow("CtryCode", "DE", "GERMANY");
    const struct {
        const char* typed;
        const char* search;
        const char* code;
    } cases[] = {
        {"gr", "GR", "GR"},      // small Latin keys become capitals
        {"GE", "GE", "DE"},
        {"i", "I", "IT"},
        {"f1q-", "F", "FR"},     // digits, "q" and signs do not search
    };
    for (const auto& c : cases) {
        // The handler captures c by reference; this is valid because pickCountry runs it within
        // the same loop pass.
        dlg().modals.enqueue([&](QDialog& d) {
            auto& w = dynamic_cast<TfiSelectCountry&>(d);
            EXPECT_EQ(tbl("tblCtryCode").indexName(), QStringLiteral("DescrIdx"));
            EXPECT_EQ(w.dbgCountries->cell(1, 1), QStringLiteral("FRANCE"));  // description order
            type(w.dbgCountries, u8(c.typed));
            EXPECT_EQ(str(w.edSearch->text()), c.search);
            press(w.dbgCountries, Qt::Key_Return);
            return d.result();
        });
        QString code, descr;
        EXPECT_TRUE(pickCountry(nullptr, code, descr)) << c.typed;
        EXPECT_EQ(str(code), c.code) << c.typed;
        // Each pick leaves the table closed again.
        EXPECT_FALSE(tbl("tblCtryCode").active());
    }

    // Moving keys empty the search; the choose button chooses the marked row.
    dlg().modals.enqueue([](QDialog& d) {
        auto& w = dynamic_cast<TfiSelectCountry&>(d);
        EXPECT_EQ(w.btSelect->text(), u8("Επιλογή Χώρας"));
        EXPECT_EQ(w.btExit->text(), u8("Έξοδος    "));
        // "it" finds ITALY; Up moves to GREECE and clears the search.
        type(w.dbgCountries, QStringLiteral("it"));
        press(w.dbgCountries, Qt::Key_Up);
        EXPECT_TRUE(w.edSearch->text().isEmpty());
        w.btSelect->click();
        return d.result();
    });
    QString code, descr;
    EXPECT_TRUE(pickCountry(nullptr, code, descr));
    EXPECT_EQ(code, QStringLiteral("GR"));  // Up moved from ITALY to GREECE
    EXPECT_EQ(descr, QStringLiteral("GREECE"));
}

// ---- List categories --------------------------------------------------------------------------

class Categories : public Lists {
protected:
    void SetUp() override {
        Lists::SetUp();
        addRow("KepyoKat", "01", "Χονδρική");
        addRow("KepyoKat", "02", "Λιανική");
        addRow("KepyoKat", "03", "Υπηρεσίες");
        tbl("tblKEPYOKat").open();
    }
    static void select(TfiKEPYOKat& w, const char* code) {
        for (int r = 1; r < w.dbgKEPYOKat->rowCount(); ++r)
            if (w.dbgKEPYOKat->cell(0, r) == QString::fromUtf8(code)) w.dbgKEPYOKat->setRow(r);
        ASSERT_EQ(w.grid->currentKey(), QString::fromUtf8(code));
    }
    // Runs the change of the list's category with the editor driven by `drive`.
    void change(TfiKEPYOKat& w, const char* code, std::function<void(TfiNewKepyoKat&)> drive) {
        select(w, code);
        dlg().modals.enqueue([drive](QDialog& d) {
            drive(dynamic_cast<TfiNewKepyoKat&>(d));
            return d.result();
        });
        w.btChange->click();
    }
};

// A standalone editor's Save only validates and closes: accepted cases write nothing, as the final
// row check shows. New mode refuses a blank description, while change mode saves an empty one; in
// change mode the category's own code 02 is allowed and another's (03) is not.
TEST_F(Categories, EditorRefusals) {
    const struct {
        bool changeOf02;  // change mode on category "02", else new mode
        const char* code;
        const char* descr;
        QString message;  // empty: accepted
    } cases[] = {
        {false, "", "Εξαγωγές", msg::categoryNoCode()},
        {false, "04", " ", msg::categoryNoDescr()},
        {false, "01", "Εξαγωγές", msg::categoryExists()},
        {false, "04", "Εξαγωγές", {}},
        {true, "", "Λιανική", msg::categoryNoCode()},           // an empty key is refused in a change too
        {true, "03", "Λιανική", msg::otherCategoryHasCode()},
        {true, "02", "", {}},                                    // an empty description may be saved
        {true, "05", "Λιανική", {}},
    };
    EXPECT_EQ(msg::categoryNoCode(), u8("Δεν έχετε πληκτρολογήσει κωδικό κατηγορίας ΚΕ.Π.Υ.Ο. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(msg::categoryNoDescr(),
              u8("Δεν έχετε πληκτρολογήσει περιγραφή κατηγορίας ΚΕ.Π.Υ.Ο. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(msg::categoryExists(),
              u8("Υπάρχει ήδη καταχωρημένη κατηγορία ΚΕ.Π.Υ.Ο. με αυτό τον κωδικό. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(msg::otherCategoryHasCode(),
              u8("Υπάρχει ήδη άλλη καταχωρημένη κατηγορία ΚΕ.Π.Υ.Ο. με αυτό τον κωδικό. Η διαδικασία ακυρώνεται"));
    for (const auto& c : cases) {
        dlg().reset();
        TfiNewKepyoKat ed;
        EXPECT_EQ(ed.windowTitle(), u8("Καταχώριση Νέας Κατηγορίας ΚΕ.Π.Υ.Ο."));
        // Puts the editor into change mode for 02 before the fields are overwritten.
        if (c.changeOf02) ed.SetChange(QStringLiteral("02"), u8("Λιανική"), false);
        ed.edCode->setText(u8(c.code));
        ed.edDescr->setText(u8(c.descr));
        ed.btSave->click();
        const bool accepted = c.message.isEmpty();
        EXPECT_EQ(ed.result() == QDialog::Accepted, accepted) << c.code;
        EXPECT_EQ(dlg().messages, accepted ? QStringList{} : QStringList{c.message}) << c.code;
    }
    EXPECT_EQ(rowsOf("KepyoKat"), (QStringList{u8("01=Χονδρική"), u8("02=Λιανική"), u8("03=Υπηρεσίες")}));
}

// A new 04 is added, 02 is renamed to 05 with its description cleared, and 03 is deleted; after
// each step the grid follows the key.
TEST_F(Categories, ListInsertsChangesAndDeletes) {
    TfiKEPYOKat w;
    EXPECT_EQ(w.windowTitle(), u8("Κατηγορίες για Μ.Υ.Φ."));
    dlg().modals.enqueue([](QDialog& d) {
        auto& ed = dynamic_cast<TfiNewKepyoKat&>(d);
        EXPECT_FALSE(ed.ChangeMode);
        ed.edCode->setText(QStringLiteral("04"));
        ed.edDescr->setText(u8("Εξαγωγές"));
        ed.btSave->click();
        return d.result();
    });
    w.btNew->click();
    EXPECT_EQ(w.grid->currentKey(), QStringLiteral("04"));

    change(w, "02", [](TfiNewKepyoKat& ed) {
        // The code is editable because no counterparty uses 02; compare the in-use test, where it
        // is disabled.
        EXPECT_TRUE(ed.edCode->isEnabled());
        EXPECT_EQ(ed.OldCode, QStringLiteral("02"));
        ed.edCode->setText(QStringLiteral("05"));
        ed.edDescr->clear();
        ed.btSave->click();
    });
    EXPECT_EQ(w.grid->currentKey(), QStringLiteral("05"));
    EXPECT_EQ(tbl("tblKEPYOKat").asString(QStringLiteral("Code")), QStringLiteral("05"));

    select(w, "03");
    dlg().answers.enqueue(Answer::Yes);
    w.btDelete->click();
    EXPECT_EQ(dlg().messages,
              QStringList{u8("Είστε σίγουροι ότι θέλετε να διαγράψετε την κατηγορία ΚΕ.Π.Υ.Ο. \" Υπηρεσίες \"")});
    EXPECT_EQ(rowsOf("KepyoKat"), (QStringList{u8("01=Χονδρική"), u8("04=Εξαγωγές"), QStringLiteral("05=")}));
    EXPECT_EQ(w.grid->count(), 3);
}

// categoryUser returns the first AFM in key order among the counterparties using the code, so
// 094019245 wins over 999999999 although it was inserted later.
TEST_F(Categories, CategoryInUseKeepsItsCodeAndCannotBeDeleted) {
    addCounterparty("999999999", "01");
    addCounterparty("094019245", "01");
    addCounterparty("090000045", "02");
    addCounterparty("090000001", "");
    EXPECT_EQ(categoryUser(db(), QStringLiteral("01")), QStringLiteral("094019245"));  // first in key order
    EXPECT_EQ(categoryUser(db(), QStringLiteral("03")), QString());
    EXPECT_EQ(categoryUser(db(), QString()), QString());  // no category is nobody's category

    TfiKEPYOKat w;
    select(w, "01");
    // The in-use refusal comes before any question, so no answer is queued.
    w.btDelete->click();
    const QString inUse = u8("Η κατηγορία ΚΕ.Π.Υ.Ο. με κωδικό \"01\" χρησιμοποιείται από τον Συναλλασσόμενο με ΑΦΜ "
                             "\"094019245\".Η διαδικασία ακυρώνεται");
    EXPECT_EQ(dlg().messages, QStringList{inUse});  // no question follows

    // A category in use can still have its description changed; only the code is locked.
    change(w, "01", [](TfiNewKepyoKat& ed) {
        EXPECT_FALSE(ed.edCode->isEnabled());
        ed.edDescr->setText(u8("Χονδρική πώληση"));
        ed.btSave->click();
    });
    EXPECT_EQ(rowsOf("KepyoKat"), (QStringList{u8("01=Χονδρική πώληση"), u8("02=Λιανική"), u8("03=Υπηρεσίες")}));

    // The writes test the use themselves and write nothing when refused.
    const struct {
        const char* what;
        Outcome outcome;
        QString message;
    } refusals[] = {
        {"code change", changeCategory(db(), QStringLiteral("01"), QStringLiteral("09"), QStringLiteral("X")), inUse},
        {"delete", deleteCategory(db(), QStringLiteral("01")), inUse},
        {"another's code", changeCategory(db(), QStringLiteral("03"), QStringLiteral("02"), QStringLiteral("X")),
         msg::otherCategoryHasCode()},
        {"empty code", changeCategory(db(), QStringLiteral("03"), QString(), QStringLiteral("X")), msg::categoryNoCode()},
    };
    for (const auto& r : refusals) {
        EXPECT_FALSE(r.outcome.ok) << r.what;
        EXPECT_EQ(r.outcome.message, r.message) << r.what;
    }
    EXPECT_EQ(rowsOf("KepyoKat"), (QStringList{u8("01=Χονδρική πώληση"), u8("02=Λιανική"), u8("03=Υπηρεσίες")}));
    // 03 has no users, so the direct delete succeeds.
    EXPECT_TRUE(deleteCategory(db(), QStringLiteral("03")).ok);
    EXPECT_EQ(rowsOf("KepyoKat").size(), 2);
}

TEST_F(Categories, EmptyListRefusesChangeAndDelete) {
    exec(QStringLiteral("DELETE FROM %1").arg(q("KepyoKat")));
    tbl("tblKEPYOKat").refresh();
    TfiKEPYOKat w;
    w.btChange->click();
    w.btDelete->click();
    EXPECT_EQ(dlg().messages,
              (QStringList{u8("Δεν υπάρχουν κατηγορίες ΚΕ.Π.Υ.Ο. προς μεταβολή. Η διαδικασία ακυρώνεται"),
                           u8("Δεν υπάρχουν κατηγορίες ΚΕ.Π.Υ.Ο. προς διαγραφή. Η διαδικασία ακυρώνεται")}));
}

// Each way of choosing must return the marked row, and the table must be closed afterwards; Escape
// returns false and leaves code empty.
TEST_F(Categories, PickerChoosesByEnterDoubleClickOrButton) {
    tbl("tblKEPYOKat").close();
    const std::function<void(TfiSelectKEPYOKat&)> ways[] = {
        [](TfiSelectKEPYOKat& w) { press(w.dbgKEPYOKat, Qt::Key_Return); },
        [](TfiSelectKEPYOKat& w) { emit w.dbgKEPYOKat->doubleClicked(); },
        [](TfiSelectKEPYOKat& w) { w.btSelect->click(); },
    };
    for (const auto& choose : ways) {
        dlg().modals.enqueue([&](QDialog& d) {
            auto& w = dynamic_cast<TfiSelectKEPYOKat&>(d);
            EXPECT_EQ(w.windowTitle(), u8("Επιλογή Κατηγορίας για Μ.Υ.Φ."));
            EXPECT_EQ(w.btSelect->text(), u8("Επιλογή Κατηγορίας για Μ.Υ.Φ."));
            // Row 2 is the second data row below the header, which is category 02.
            w.dbgKEPYOKat->setRow(2);
            choose(w);
            return d.result();
        });
        QString code, descr;
        EXPECT_TRUE(pickListCategory(nullptr, code, descr));
        EXPECT_EQ(code, QStringLiteral("02"));
        EXPECT_EQ(descr, u8("Λιανική"));
        EXPECT_FALSE(tbl("tblKEPYOKat").active());
    }
    dlg().modals.enqueue([](QDialog& d) {
        press(dynamic_cast<TfiSelectKEPYOKat&>(d).dbgKEPYOKat, Qt::Key_Escape);
        return d.result();
    });
    QString code, descr;
    EXPECT_FALSE(pickListCategory(nullptr, code, descr));
    EXPECT_TRUE(code.isEmpty());
}

// ---- Commands ---------------------------------------------------------------------------------

TEST_F(Lists, MainWindowCommandsOpenTheListsOverTheirOpenTables) {
    // Each command shows its list dialog with the component active while the dialog is up, and
    // closes the component after the dialog is rejected.
    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    const struct {
        const char* command;
        const char* window;
        const char* component;
    } cases[] = {{"acCountries", "fiCountryCodes", "tblCtryCode"}, {"acKEPYOKat", "fiKEPYOKat", "tblKEPYOKat"}};
    for (const auto& c : cases) {
        QString shown;
        bool open = false;
        dlg().modals.enqueue([&](QDialog& d) {
            shown = d.objectName();
            open = tbl(c.component).active();
            return int(QDialog::Rejected);
        });
        m.runCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(str(shown), c.window) << c.command;
        EXPECT_TRUE(open) << c.command;
        EXPECT_FALSE(tbl(c.component).active()) << c.command;
    }
    EXPECT_TRUE(dlg().messages.isEmpty());

    // A browsing-only user is stopped by the command's gate.
    root.signIn(QStringLiteral("V"));
    m.runCommand(QStringLiteral("acCountries"));
    EXPECT_EQ(dlg().messages, QStringList{rightsRefusalMessage()});
}

}  // namespace
