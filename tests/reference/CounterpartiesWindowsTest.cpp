// The counterparty windows: the editor with its pickers, keys and branch panel, the branch editor,
// the list with its quick search and delete, the pickers and the main window's commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/Rights.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/StringGrid.h"
#include "reference/ReferenceHooks.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/counterparties/CounterpartyPickers.h"
#include "reference/counterparties/TfiIndexSyn.h"
#include "reference/counterparties/TfiNewSyn.h"
#include "reference/counterparties/TfiSelectSynYpok.h"
#include "reference/counterparties/TfiSynYpokat.h"
#include "reference/lists/ListGrid.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::counterparties;

namespace {

using test::str;
using test::u8;

using test::press;
using test::type;

// Fixture for the windows. The widgets work through the data module's tables tblSyn and
// tblSynYpok, while the checks read the database directly through the store functions. SetUp
// empties the lookup and counterparty tables, so each test seeds exactly the rows it needs.
class SynWindows : public ::testing::Test {
protected:
    test::DataRoot root;

    void SetUp() override {
        // Across these tests, level "D" may save and delete, "I" may add and change but not
        // delete, and "V" may only browse, as the refusal tests show.
        root.signIn(QStringLiteral("D"));
        for (const char* t : {"DOYS", "CtryCode", "KepyoKat", "Syn", "SynYpok"})
            exec(QStringLiteral("DELETE FROM %1").arg(q(t)));
    }
    QString q(const char* table) { return root.db().qualified(Scope::Shared, QString::fromLatin1(table)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { root.db().exec(sql, binds); }
    Database& db() { return root.db(); }
    // The table the windows keep their cursor on. Tests read its current Afm to see where a choice
    // or a save left it.
    Table& syn() { return root.dm().tbl(QStringLiteral("tblSyn")); }
    Table& synYpok() { return root.dm().tbl(QStringLiteral("tblSynYpok")); }
    // Several windows expect their tables to be open already, as the main window's commands leave
    // them (see the commands test). Tests that build a window directly open them first.
    void openTables() {
        syn().open();
        synYpok().open();
    }
    // The scripted dialog service. Every message or question shown lands in messages, each
    // question takes the next entry of answers, and each modal window is handed to the next
    // handler in modals.
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    QStringList& messages() { return test::dialogs().messages; }

    // Inserts by SQL with KatFpaCode 1 and the given counter, so no store logic runs. A table that
    // is already open needs refresh() to see the row.
    void addSyn(const char* afm, const char* lastName, int isActive = 0) {
        exec(QStringLiteral("INSERT INTO %1 (Afm, LastName, KatFpaCode, IsActive) VALUES (?, ?, 1, ?)").arg(q("Syn")),
             {QString::fromLatin1(afm), u8(lastName), isActive});
    }
    // Every branch gets Dhmos ΠΑΤΡΑ, KatFpaCode 2 and ArYpokat 4. The change test reads these
    // values back in the branch editor, where KatFpaCode 2 shows as radio index 1.
    void addBranch(const char* afm, const char* descr, int isActive = 0) {
        exec(QStringLiteral("INSERT INTO %1 (Afm, Descr, Dhmos, KatFpaCode, ArYpokat, IsActive) VALUES (?, ?, ?, 2, 4, ?)")
                 .arg(q("SynYpok")),
             {QString::fromLatin1(afm), u8(descr), u8("ΠΑΤΡΑ"), isActive});
    }
    // The DOYS table keeps its text in Name, and the other lookup tables keep theirs in Descr.
    void addRow(const char* table, const char* code, const char* text) {
        const QString textField = QString::fromLatin1(qstrcmp(table, "DOYS") == 0 ? "Name" : "Descr");
        exec(QStringLiteral("INSERT INTO %1 (Code, %2) VALUES (?, ?)").arg(q(table), textField), {u8(code), u8(text)});
    }
    // Positions tblSyn on the counterparty.
    void positionOn(const char* afm) {
        // Fails the test if the AFM is not in tblSyn, so a later ShowCurrentSyn cannot show some
        // other row.
        ASSERT_TRUE(syn().locate({Cond{QStringLiteral("Afm"), Cond::Eq, QString::fromLatin1(afm)}}));
    }
    // The editor loaded with a stored counterparty, as the list command shows it.
    void load(TfiNewSyn& w, const char* afm) {
        positionOn(afm);
        // ShowCurrentSyn fills the editor from the row under tblSyn's cursor, so the cursor must
        // be placed first.
        w.ShowCurrentSyn();
    }
    // Focus changes and key events reach the widgets only in an active window. The assert stops
    // the test if the window system never activates it.
    static void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Skips the grid's fixed rows, so entry 0 of the result is grid row fixedRows. With one fixed
    // row, data row i sits at grid row i + 1, which is why the tests call setRow(2) for the second
    // row.
    static QStringList column(const StringGrid* g, int col) {
        QStringList out;
        for (int r = g->fixedRows(); r < g->rowCount(); ++r) out << g->cell(col, r);
        return out;
    }
    // The window that a modal handler saw, by its component name.
    void expectModal(const char* name, int result = QDialog::Rejected) {
        // The handler checks that the expected window opened, by its objectName, and closes it
        // with the given result. The default Rejected closes it without a choice.
        dlg().modals.enqueue([name, result](QDialog& d) {
            EXPECT_EQ(str(d.objectName()), name);
            return result;
        });
    }
};

// ---- The editor ------------------------------------------------------------------------------

TEST_F(SynWindows, EditorStartsNewWithItsControlsAndLimits) {
    openTables();
    TfiNewSyn w;
    EXPECT_EQ(w.windowTitle(), u8("Διαχείριση Συναλλασσόμενου"));
    const struct {
        QWidget* control;
        const char* name;
        int maxLength;  // 0: not an edit
    } controls[] = {
        {w.edAfm, "edAfm", 12},         {w.edLastName, "edLastName", 60}, {w.edName, "edName", 40},
        {w.edFatherName, "edFatherName", 40}, {w.edAT, "edAT", 8},       {w.edProfession, "edProfession", 60},
        {w.edDOY, "edDOY", 60},         {w.edDOYCode, "edDOYCode", 60},   {w.edKEPYOCode, "edKEPYOCode", 100},
        {w.edCountry, "edCountry", 20}, {w.edCountryCode, "edCountryCode", 20}, {w.edDhmos, "edDhmos", 20},
        {w.edOdos, "edOdos", 30},       {w.edArithmos, "edArithmos", 10}, {w.edTK, "edTK", 6},
        {w.edTel1, "edTel1", 20},       {w.edTel2, "edTel2", 20},         {w.edFax, "edFax", 20},
        {w.rgKatFpa, "rgKatFpa", 0},    {w.cbMYF, "cbMYF", 0},            {w.cbCountryType, "cbCountryType", 0},
        {w.mmComments, "mmComments", 0}, {w.gbYpokat, "gbYpokat", 0},     {w.dbgSynYpok, "dbgSynYpok", 0},
    };
    // Each control must carry its exact component name. The length limit is checked only for the
    // entries marked as edits.
    for (const auto& c : controls) {
        EXPECT_EQ(str(c.control->objectName()), c.name);
        if (c.maxLength > 0) {
            EXPECT_EQ(static_cast<QLineEdit*>(c.control)->maxLength(), c.maxLength) << c.name;
        }
    }
    const struct {
        QAbstractButton* button;
        const char* text;
    } buttons[] = {
        {w.btSave, "Αποθήκευση Συναλλασσόμενου"}, {w.btNew, "Νέος Συναλλασσόμενος"}, {w.btExit, "Έξοδος    "},
        {w.btNewYpok, "Νέο Υποκατάστημα"}, {w.btChangeYpok, "Μεταβολή Υποκαταστήματος"},
        {w.btDeleteYpok, "Διαγραφή Υποκαταστήματος"}, {w.cbMYF, "Ο Συναλ/σόμενος είναι Υπόχρεος Μ.Υ.Φ."},
        {w.cbFUELEidos, "Ο Συναλ/σόμενος ΔΕΝ είναι Υπόχρεος myDATA."},
    };
    // The text of btExit keeps its trailing blanks, and the comparison is exact.
    for (const auto& b : buttons) EXPECT_EQ(str(b.button->text()), b.text);
    EXPECT_EQ(w.rgKatFpa->title(), u8("Καθεστώς Φ.Π.Α"));
    EXPECT_EQ(w.cbCountryType->count(), 3);
    EXPECT_EQ(w.cbCountryType->itemText(2), u8("Τρίτες Χώρες"));
    EXPECT_FALSE(w.cbCountryType->isEditable());
    // The KEPYO code cannot be typed; only its picker fills it.
    EXPECT_TRUE(w.edKEPYOCode->isReadOnly());

    // The "new" state.
    EXPECT_FALSE(w.isExisting());
    // A new card has its AFM open for entry and the branch panel hidden. It starts with MYF
    // ticked, the first VAT item and the first country type, and it is not Modified.
    EXPECT_TRUE(w.edAfm->isEnabled());
    EXPECT_TRUE(w.gbYpokat->isHidden());
    EXPECT_TRUE(w.cbMYF->isChecked());
    EXPECT_EQ(w.rgKatFpa->ItemIndex(), 0);
    EXPECT_EQ(w.cbCountryType->currentIndex(), 0);
    EXPECT_FALSE(w.Modified);
}

TEST_F(SynWindows, SaveRefusals) {
    const struct {
        const char* rights;
        const char* afm;
        QString message;
    } cases[] = {
        {"D", "", msg::noAfm()},
        {"D", "   ", msg::noAfm()},
        {"V", "094019245", rightsRefusalMessage()},
        {"V", "", rightsRefusalMessage()},  // the gate comes first
    };
    openTables();
    for (const auto& c : cases) {
        // Each case starts with an empty message list, and its rights are set before the window is
        // built.
        dlg().reset();
        root.signIn(QString::fromLatin1(c.rights));
        TfiNewSyn w;
        w.edAfm->setText(QString::fromLatin1(c.afm));
        w.edLastName->setText(u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
        w.btSave->click();
        // The rights gate runs before the AFM check: "V" with an empty AFM gets the rights
        // message, not noAfm. After any refusal the editor stays new and still Modified.
        EXPECT_EQ(messages(), QStringList{c.message}) << c.rights << "/" << c.afm;
        EXPECT_FALSE(w.isExisting());
        EXPECT_TRUE(w.Modified);
    }
    // No case wrote a row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q("Syn"))).toInt(), 0);
}

TEST_F(SynWindows, SavingANewCounterpartyWritesEveryControl) {
    openTables();
    TfiNewSyn w;
    type(w.edAfm, QStringLiteral("094019245"));
    // Typing in an edit marks the card Modified.
    EXPECT_TRUE(w.Modified);
    type(w.edLastName, QStringLiteral("O'NEIL \"ΑΦΟΙ\""));
    w.edName->setText(u8("ΓΙΩΡΓΟΣ"));
    w.edFatherName->setText(u8("ΝΙΚΟΣ"));
    w.edAT->setText(QStringLiteral("AB123456"));
    w.edProfession->setText(u8("ΕΜΠΟΡΟΣ"));
    // Radio index 1 is stored as KatFpaCode 2, and country-type index 2 as CountryType 2. The
    // ticked FUELEidos box is stored as 1 and the unticked MYF box as false.
    w.rgKatFpa->setItemIndex(1);
    w.edDOY->setText(u8("ΑΘΗΝΩΝ Α'"));
    w.edDOYCode->setText(QStringLiteral("1101"));
    w.cbMYF->setChecked(false);
    w.cbFUELEidos->setChecked(true);
    w.cbCountryType->setCurrentIndex(2);
    w.edCountry->setText(QStringLiteral("USA"));
    w.edCountryCode->setText(QStringLiteral("US"));
    w.edDhmos->setText(u8("ΑΘΗΝΑ"));
    w.edOdos->setText(u8("ΣΤΑΔΙΟΥ"));
    w.edArithmos->setText(QStringLiteral("10"));
    w.edTK->setText(QStringLiteral("10564"));
    w.edTel1->setText(QStringLiteral("210"));
    w.edTel2->setText(QStringLiteral("697"));
    w.edFax->setText(QStringLiteral("211"));
    w.mmComments->setPlainText(QString(250, QLatin1Char('x')));
    // The memo caps its text at entry: 250 characters typed leave 240, the width of the Comments
    // column.
    EXPECT_EQ(w.mmComments->toPlainText().size(), 240);  // the memo takes no more than its column
    w.btSave->click();

    EXPECT_EQ(messages(), QStringList{msg::saved()});
    // A successful save switches the editor to a stored card: the AFM is locked, the branch panel
    // shows, Modified clears and tblSyn's cursor moves onto the new row.
    EXPECT_TRUE(w.isExisting());
    EXPECT_FALSE(w.edAfm->isEnabled());
    EXPECT_FALSE(w.gbYpokat->isHidden());
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(syn().asString(QStringLiteral("Afm")), QStringLiteral("094019245"));

    // Built field by field from the controls. IsActive and MYFCategory are left at their defaults,
    // so the store must have written exactly these values.
    SynRec expected;
    expected.Afm = QStringLiteral("094019245");
    expected.KatFpaCode = 2;
    expected.LastName = QStringLiteral("O'NEIL \"ΑΦΟΙ\"");
    expected.Name = u8("ΓΙΩΡΓΟΣ");
    expected.FatherName = u8("ΝΙΚΟΣ");
    expected.AT = QStringLiteral("AB123456");
    expected.Profession = u8("ΕΜΠΟΡΟΣ");
    expected.CountryType = 2;
    expected.Country = QStringLiteral("USA");
    expected.CountryCode = QStringLiteral("US");
    expected.Dhmos = u8("ΑΘΗΝΑ");
    expected.Odos = u8("ΣΤΑΔΙΟΥ");
    expected.Arithmos = QStringLiteral("10");
    expected.TK = QStringLiteral("10564");
    expected.Tel1 = QStringLiteral("210");
    expected.Tel2 = QStringLiteral("697");
    expected.Fax = QStringLiteral("211");
    expected.Comments = QString(240, QLatin1Char('x'));
    expected.MYF = false;
    expected.DOY = u8("ΑΘΗΝΩΝ Α'");
    expected.DOYCode = QStringLiteral("1101");
    expected.FUELEidos = 1;
    EXPECT_EQ(loadCounterparty(db(), QStringLiteral("094019245")), expected);
}

TEST_F(SynWindows, AnExistingAfmIsShownAndAskedBeforeItIsOverwritten) {
    addSyn("094019245", "ΠΑΛΙΟ ΟΝΟΜΑ", 5);
    openTables();
    TfiNewSyn w;
    type(w.edAfm, QStringLiteral("094019245"));
    w.edLastName->setText(u8("ΝΕΟ ΟΝΟΜΑ"));

    // A new counterparty whose AFM is stored: the stored one is shown, nothing written or asked.
    w.btSave->click();
    // On a new card, the first save of a stored AFM loads and shows the stored row with
    // msg::storedShown instead of writing. The typed surname is replaced and the card is no longer
    // Modified.
    EXPECT_EQ(messages(), QStringList{msg::storedShown()});
    EXPECT_EQ(loadCounterparty(db(), QStringLiteral("094019245"))->LastName, u8("ΠΑΛΙΟ ΟΝΟΜΑ"));
    EXPECT_TRUE(w.isExisting());
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(w.edLastName->text(), u8("ΠΑΛΙΟ ΟΝΟΜΑ"));

    // Its values on screen: the overwrite is asked; No writes nothing.
    messages().clear();
    w.edLastName->setText(u8("ΝΕΟ ΟΝΟΜΑ"));
    dlg().answers.enqueue(Answer::No);
    w.btSave->click();
    EXPECT_EQ(messages(), QStringList{msg::overwriteQuestion()});
    EXPECT_EQ(loadCounterparty(db(), QStringLiteral("094019245"))->LastName, u8("ΠΑΛΙΟ ΟΝΟΜΑ"));
    EXPECT_TRUE(w.Modified);

    messages().clear();
    dlg().answers.enqueue(Answer::Yes);
    w.btSave->click();
    // Yes writes the row without a success message and keeps the stored counter 5.
    EXPECT_EQ(messages(), QStringList{msg::overwriteQuestion()});  // no success message
    const SynRec stored = *loadCounterparty(db(), QStringLiteral("094019245"));
    EXPECT_EQ(stored.LastName, u8("ΝΕΟ ΟΝΟΜΑ"));
    EXPECT_EQ(stored.IsActive, 5);
    EXPECT_FALSE(w.Modified);
    EXPECT_TRUE(w.isExisting());
}

// The lookup runs when the AFM edit loses focus, so the window must be shown and active for the
// focus moves to count.
TEST_F(SynWindows, LeavingTheAfmEditOnAStoredAfmLoadsIt) {
    addRow("KepyoKat", "01", "Χονδρική");
    addSyn("094019245", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    exec(QStringLiteral("UPDATE %1 SET KatFpaCode = 2, CountryType = 1, MYF = 1, MYFCategory = '01', FUELEidos = 1, "
                        "Comments = 'σχόλιο'")
             .arg(q("Syn")));
    addBranch("094019245", "ΚΕΝΤΡΙΚΟ");
    openTables();
    TfiNewSyn w;
    showActive(w);

    // An AFM that Syn lacks loads nothing.
    w.edAfm->setFocus();
    // An AFM that no row has loads nothing when its edit is left. The card stays new and the
    // surname stays empty.
    type(w.edAfm, QStringLiteral("111111111"));
    w.edName->setFocus();
    EXPECT_FALSE(w.isExisting());
    EXPECT_TRUE(w.edLastName->text().isEmpty());

    w.edAfm->setFocus();
    w.edAfm->clear();
    type(w.edAfm, QStringLiteral("094019245"));
    // The card is Modified before the edit is left. Loading the stored row then clears that.
    ASSERT_TRUE(w.Modified);
    w.edName->setFocus();
    EXPECT_TRUE(w.isExisting());
    EXPECT_FALSE(w.Modified);
    EXPECT_EQ(w.edLastName->text(), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    // The stored codes map to controls as follows: KatFpaCode 2 to radio index 1, CountryType 1 to
    // item 1, and MYFCategory 01 to the KEPYO code plus its KepyoKat description.
    EXPECT_EQ(w.rgKatFpa->ItemIndex(), 1);
    EXPECT_EQ(w.cbCountryType->currentIndex(), 1);
    EXPECT_TRUE(w.cbMYF->isChecked());
    EXPECT_EQ(w.edKEPYOCode->text(), QStringLiteral("01"));
    EXPECT_EQ(w.lbKEPYODescr->text(), u8("Χονδρική"));
    EXPECT_TRUE(w.cbFUELEidos->isChecked());
    EXPECT_EQ(w.mmComments->toPlainText(), u8("σχόλιο"));
    EXPECT_FALSE(w.gbYpokat->isHidden());
    // The branch grid now lists the loaded counterparty's one branch, and the lookup showed no
    // message.
    EXPECT_EQ(column(w.dbgSynYpok, 0), QStringList{u8("ΚΕΝΤΡΙΚΟ")});
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(SynWindows, UntickingTheListTickEmptiesTheCategory) {
    addRow("KepyoKat", "01", "Χονδρική");
    addSyn("094019245", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    exec(QStringLiteral("UPDATE %1 SET MYF = 1, MYFCategory = '01'").arg(q("Syn")));
    openTables();
    TfiNewSyn w;
    load(w, "094019245");
    ASSERT_EQ(w.lbKEPYODescr->text(), u8("Χονδρική"));
    // Unticking MYF empties the KEPYO code and label, disables its picker and marks the card
    // Modified. Ticking it again enables the picker but does not bring the code back.
    w.cbMYF->click();
    EXPECT_TRUE(w.edKEPYOCode->text().isEmpty());
    EXPECT_TRUE(w.lbKEPYODescr->text().isEmpty());
    EXPECT_FALSE(w.btKEPYO->isEnabled());
    EXPECT_TRUE(w.Modified);
    w.cbMYF->click();
    EXPECT_TRUE(w.btKEPYO->isEnabled());
    EXPECT_TRUE(w.edKEPYOCode->text().isEmpty());
    dlg().answers.enqueue(Answer::Yes);  // a stored counterparty is overwritten after the question
    w.btSave->click();
    // The emptied category is stored empty.
    EXPECT_EQ(loadCounterparty(db(), QStringLiteral("094019245"))->MYFCategory, QString());
}

TEST_F(SynWindows, ClosingWithAChangeAsksWhetherToSave) {
    const struct {
        const char* what;
        bool change;
        std::optional<Answer> answer;
        bool saved;
    } cases[] = {
        {"no change", false, std::nullopt, false},
        {"change, No", true, Answer::No, false},
        {"change, Yes", true, Answer::Yes, true},
    };
    openTables();
    for (const auto& c : cases) {
        // Each case runs through Esc in an edit and through the exit button.
        for (const bool byEsc : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (byEsc ? " (Esc)" : " (exit button)"));
            dlg().reset();
            exec(QStringLiteral("DELETE FROM %1").arg(q("Syn")));
            TfiNewSyn w;
            w.show();
            w.edAfm->setText(QStringLiteral("094019245"));
            // The AFM is set by code and Modified is cleared, so only the typed "x" counts as a
            // change.
            w.Modified = false;
            if (c.change) type(w.edName, QStringLiteral("x"));
            if (c.answer) dlg().answers.enqueue(*c.answer);
            if (byEsc) press(w.edName, Qt::Key_Escape);
            else w.btExit->click();
            EXPECT_FALSE(w.isVisible());
            // Every close, even one that saved, ends with the Rejected result.
            EXPECT_EQ(w.result(), int(QDialog::Rejected));
            QStringList expected;
            if (c.change) expected << msg::closeQuestion();
            if (c.saved) expected << msg::saved();
            EXPECT_EQ(messages(), expected);
            // Only a Yes to the close question writes the row.
            EXPECT_EQ(counterpartyExists(db(), QStringLiteral("094019245")), c.saved);
        }
    }
}

// Every way of closing the editor leaves the field being typed in first, and writes only what
// was on screen: a stored AFM typed and not left shows its counterparty (nothing asked, nothing
// written); a refused save keeps the editor open with what was typed.
TEST_F(SynWindows, ClosingLeavesTheTypedFieldAndWritesOnlyWhatWasShown) {
    enum class Close { Esc, CloseBox, ExitButton };
    enum class Afm { New, StoredNotLeft, Missing };
    const struct {
        const char* what;
        Afm afm;
        std::optional<Answer> answer;  // to the save question; none: nothing may be asked
        QStringList messages;
        bool closed;
        const char* storedName;  // the stored counterparty's surname afterwards; null: no row
    } cases[] = {
        {"new AFM, Yes", Afm::New, Answer::Yes, {msg::closeQuestion(), msg::saved()}, true, "ΝΕΟΣ ΠΕΛΑΤΗΣ"},
        {"new AFM, No", Afm::New, Answer::No, {msg::closeQuestion()}, true, nullptr},
        {"stored AFM not left", Afm::StoredNotLeft, std::nullopt, {}, true, "ΑΠΟΘΗΚΕΥΜΕΝΟΣ"},
        {"no AFM, Yes", Afm::Missing, Answer::Yes, {msg::closeQuestion(), msg::noAfm()}, false, nullptr},
        {"no AFM, No", Afm::Missing, Answer::No, {msg::closeQuestion()}, true, nullptr},
    };
    const QString stored = QStringLiteral("094019245"), fresh = QStringLiteral("094014201");
    for (const auto& c : cases) {
        for (const Close close : {Close::Esc, Close::CloseBox, Close::ExitButton}) {
            SCOPED_TRACE(std::string(c.what) + (close == Close::Esc        ? " (Esc)"
                                                : close == Close::CloseBox ? " (close box)"
                                                                           : " (exit button)"));
            // Each pass restores the stored row with counter 3, Name and Tel1. The stored-AFM
            // cases can then prove that every value stayed as it was.
            exec(QStringLiteral("DELETE FROM %1").arg(q("Syn")));
            addSyn("094019245", "ΑΠΟΘΗΚΕΥΜΕΝΟΣ", 3);
            exec(QStringLiteral("UPDATE %1 SET Tel1 = '2101234567', Name = 'ΝΙΚΟΣ'").arg(q("Syn")));
            // The tables are opened once and refreshed after each SQL change.
            if (!syn().active()) openTables();
            syn().refresh();
            dlg().reset();
            TfiNewSyn w;
            showActive(w);
            // The surname first, then the AFM typed last and not left (none for a missing one).
            w.edLastName->setFocus();
            type(w.edLastName, u8("ΝΕΟΣ ΠΕΛΑΤΗΣ"));
            QLineEdit* typing = w.edLastName;
            // With no AFM, the surname edit is the one being typed in when the close comes.
            if (c.afm != Afm::Missing) {
                w.edAfm->setFocus();
                QTest::keyClicks(w.edAfm, c.afm == Afm::New ? fresh : stored);
                typing = w.edAfm;
            }
            // Focus must still be in the edit being typed in, so the close is what makes it leave
            // that edit.
            ASSERT_TRUE(typing->hasFocus());
            if (c.answer) dlg().answers.enqueue(*c.answer);
            switch (close) {
            case Close::Esc: QTest::keyClick(typing, Qt::Key_Escape); break;
            case Close::CloseBox: w.close(); break;
            case Close::ExitButton: QTest::mouseClick(w.btExit, Qt::LeftButton); break;
            }
            // For a stored AFM not left, no message appears: leaving the edit on close loads the
            // stored row, which clears Modified, so no question is asked and nothing is written.
            EXPECT_EQ(messages(), c.messages);
            // Every queued answer must have been taken. An answer left over means an expected
            // question was never asked.
            EXPECT_TRUE(dlg().answers.isEmpty());
            EXPECT_EQ(w.isVisible(), !c.closed);
            // A refused save keeps the window open with the typed surname and the Modified flag.
            if (!c.closed) {
                EXPECT_EQ(w.edLastName->text(), u8("ΝΕΟΣ ΠΕΛΑΤΗΣ"));
                EXPECT_TRUE(w.Modified);
            }
            const QString afm = c.afm == Afm::New ? fresh : stored;
            const std::optional<SynRec> row = loadCounterparty(db(), afm);
            if (c.afm == Afm::New) {
                EXPECT_EQ(row.has_value(), c.storedName != nullptr);
                if (row) {
                    EXPECT_EQ(row->LastName, u8(c.storedName));
                }
            } else {
                // The stored counterparty is as it was, every value kept.
                ASSERT_TRUE(row);
                EXPECT_EQ(row->LastName, u8("ΑΠΟΘΗΚΕΥΜΕΝΟΣ"));
                EXPECT_EQ(row->Name, u8("ΝΙΚΟΣ"));
                EXPECT_EQ(row->Tel1, QStringLiteral("2101234567"));
                EXPECT_EQ(row->IsActive, 3);
                EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q("Syn"))).toInt(), 1);
            }
            if (c.afm == Afm::StoredNotLeft) {
                EXPECT_EQ(w.edLastName->text(), u8("ΑΠΟΘΗΚΕΥΜΕΝΟΣ"));
            }
            // A window still open has Modified cleared before hiding, so its destruction asks
            // nothing.
            if (w.isVisible()) {
                w.Modified = false;
                w.hide();
            }
        }
    }
}

TEST_F(SynWindows, KeysMoveSaveAndOpenTheLists) {
    addSyn("094019245", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    openTables();
    TfiNewSyn w;
    showActive(w);
    w.edLastName->setFocus();
    // Down and Return move to the next edit, and Up moves back.
    press(w.edLastName, Qt::Key_Down);
    EXPECT_TRUE(w.edName->hasFocus());
    press(w.edName, Qt::Key_Return);
    EXPECT_TRUE(w.edFatherName->hasFocus());
    press(w.edFatherName, Qt::Key_Up);
    EXPECT_TRUE(w.edName->hasFocus());
    // With Ctrl held nothing happens.
    press(w.edName, Qt::Key_Down, Qt::ControlModifier);
    press(w.edName, Qt::Key_F3, Qt::ControlModifier);
    press(w.edName, Qt::Key_F2, Qt::ControlModifier);
    EXPECT_TRUE(w.edName->hasFocus());
    EXPECT_TRUE(messages().isEmpty());
    // The desktop's editing commands reach the edits: select all, copy, cut, paste, undo.
    w.edName->setText(u8("ΓΙΩΡΓΟΣ"));
    press(w.edName, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects the whole text, Ctrl+C copies it, Ctrl+X empties the edit and Ctrl+Z undoes
    // the cut. Ctrl+V then pastes the copied text into another edit.
    EXPECT_EQ(w.edName->selectedText(), u8("ΓΙΩΡΓΟΣ"));
    press(w.edName, Qt::Key_C, Qt::ControlModifier);
    press(w.edName, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w.edName->text(), QString());
    press(w.edName, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.edName->text(), u8("ΓΙΩΡΓΟΣ"));
    w.edOdos->setFocus();
    w.edOdos->clear();
    press(w.edOdos, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.edOdos->text(), u8("ΓΙΩΡΓΟΣ"));
    EXPECT_TRUE(w.edOdos->hasFocus());
    EXPECT_TRUE(messages().isEmpty());

    // F3: the tax offices in their two edits, the counterparty list elsewhere.
    expectModal("fiDOYS");
    press(w.edDOY, Qt::Key_F3);
    expectModal("fiDOYS");
    press(w.edDOYCode, Qt::Key_F3);
    expectModal("fiIndexSyn");
    press(w.edTel1, Qt::Key_F3);
    // All three queued handlers were used, so each F3 opened exactly one window.
    EXPECT_TRUE(dlg().modals.isEmpty());

    // F2 saves.
    press(w.edTel1, Qt::Key_F2);
    // F2 saves from any edit. With no AFM it is refused with noAfm.
    EXPECT_EQ(messages(), QStringList{msg::noAfm()});
}

TEST_F(SynWindows, PickersFillTheirFields) {
    addRow("DOYS", "1101", "ΑΘΗΝΩΝ Α'");
    addRow("DOYS", "5211", "ΔΟΜΟΚΟΥ");
    addRow("CtryCode", "FR", "FRANCE");
    addRow("CtryCode", "IT", "ITALY");
    addRow("KepyoKat", "01", "Χονδρική");
    addRow("KepyoKat", "02", "Λιανική");
    openTables();
    TfiNewSyn w;
    // Each picker chooses the second row of its grid.
    const auto chooseSecond = [](QDialog& d) {
        auto* g = d.findChild<StringGrid*>();
        g->setRow(2);
        press(g, Qt::Key_Return);
        return d.result();
    };
    // The handlers are taken in the order of the three clicks: tax office, country, KEPYO.
    for (int i = 0; i < 3; ++i) dlg().modals.enqueue(chooseSecond);
    w.btDOY->click();
    w.btCountry->click();
    w.btKEPYO->click();
    EXPECT_EQ(w.edDOY->text(), u8("ΔΟΜΟΚΟΥ"));
    EXPECT_EQ(w.edDOYCode->text(), QStringLiteral("5211"));
    EXPECT_EQ(w.edCountry->text(), QStringLiteral("ITALY"));
    EXPECT_EQ(w.edCountryCode->text(), QStringLiteral("IT"));
    EXPECT_EQ(w.edKEPYOCode->text(), QStringLiteral("02"));
    EXPECT_EQ(w.lbKEPYODescr->text(), u8("Λιανική"));
    // A choice fills the code and its name.
    EXPECT_TRUE(w.Modified);  // a choice is a change to keep
    // Each picker leaves its lookup table closed after it is used.
    for (const char* t : {"tblDOYS", "tblCtryCode", "tblKEPYOKat"}) EXPECT_FALSE(root.dm().tbl(QString::fromLatin1(t)).active());

    // Leaving a picker changes nothing.
    dlg().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btDOY->click();
    EXPECT_EQ(w.edDOY->text(), u8("ΔΟΜΟΚΟΥ"));
}

TEST_F(SynWindows, ListButtonLoadsTheChoiceAndLeavesThePrimaryOrder) {
    openTables();
    TfiNewSyn w;
    w.btList->click();
    // On an empty table the list is not opened; the emptyFile message shows instead.
    EXPECT_EQ(messages(), QStringList{msg::emptyFile()});

    addSyn("094019245", "ΒΗΤΑ");
    addSyn("012345678", "ΑΛΦΑ");
    syn().refresh();
    messages().clear();
    // The card is made Modified before the list opens. Loading the choice must clear that.
    type(w.edName, QStringLiteral("x"));
    dlg().modals.enqueue([](QDialog& d) {
        auto& list = dynamic_cast<TfiIndexSyn&>(d);
        // The list opens in AFM order. The handler switches it to surname order, searches "ΒΗ" and
        // chooses with Return.
        EXPECT_EQ(list.rgSort->ItemIndex(), TfiIndexSyn::SortByAfm);
        list.rgSort->button(TfiIndexSyn::SortByLastName)->click();
        type(list.dbgSyn, u8("ΒΗ"));
        press(list.dbgSyn, Qt::Key_Return);
        return d.result();
    });
    w.btList->click();
    EXPECT_EQ(w.edAfm->text(), QStringLiteral("094019245"));
    EXPECT_EQ(w.edLastName->text(), u8("ΒΗΤΑ"));
    EXPECT_FALSE(w.Modified);
    EXPECT_TRUE(w.isExisting());
    // After a load from the list, focus goes to edDOY.
    EXPECT_EQ(w.focusWidget(), w.edDOY);
    // tblSyn is back on its primary order, with its cursor still on the chosen row.
    EXPECT_TRUE(syn().indexName().isEmpty());
    EXPECT_EQ(syn().asString(QStringLiteral("Afm")), QStringLiteral("094019245"));
    EXPECT_TRUE(messages().isEmpty());

    // Leaving the list keeps the counterparty shown and the table on it.
    dlg().modals.enqueue([](QDialog& d) {
        auto& list = dynamic_cast<TfiIndexSyn&>(d);
        list.dbgSyn->setRow(1);
        return int(QDialog::Rejected);
    });
    w.btList->click();
    EXPECT_EQ(w.edAfm->text(), QStringLiteral("094019245"));
    EXPECT_EQ(syn().asString(QStringLiteral("Afm")), QStringLiteral("094019245"));
}

TEST_F(SynWindows, NewCounterpartyEmptiesTheEntryAndKeepsTheChoices) {
    addRow("KepyoKat", "01", "Χονδρική");
    addSyn("094019245", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    exec(QStringLiteral("UPDATE %1 SET Name = 'Α', FatherName = 'Β', AT = 'Γ', Profession = 'Δ', Country = 'FRANCE', "
                        "CountryCode = 'FR', CountryType = 1, Dhmos = 'Ε', Odos = 'Ζ', Arithmos = '1', TK = '2', "
                        "Tel1 = '3', Tel2 = '4', Fax = '5', Comments = 'Η', KatFpaCode = 2, MYF = 1, "
                        "MYFCategory = '01', DOY = 'ΔΟΜΟΚΟΥ', DOYCode = '5211', FUELEidos = 1")
             .arg(q("Syn")));
    openTables();

    // At "V", "Νέος Συναλλασσόμενος" is refused and the stored card stays as shown.
    root.signIn(QStringLiteral("V"));
    TfiNewSyn refused;
    load(refused, "094019245");
    refused.btNew->click();
    EXPECT_EQ(messages(), QStringList{rightsRefusalMessage()});
    EXPECT_TRUE(refused.isExisting());

    root.signIn(QStringLiteral("I"));
    TfiNewSyn w;
    load(w, "094019245");
    type(w.edName, QStringLiteral("x"));
    w.btNew->click();
    // The counterparty's own texts are emptied and the VAT radio returns to its first item.
    for (QLineEdit* e : {static_cast<QLineEdit*>(w.edAfm), w.edLastName, w.edName, w.edFatherName, w.edAT, w.edProfession,
                         w.edDhmos, w.edOdos, w.edArithmos, w.edTK, w.edTel1, w.edTel2, w.edFax})
        EXPECT_TRUE(e->text().isEmpty()) << str(e->objectName());
    EXPECT_TRUE(w.mmComments->toPlainText().isEmpty());
    EXPECT_EQ(w.rgKatFpa->ItemIndex(), 0);
    // Kept for the next entry.
    EXPECT_EQ(w.edDOY->text(), u8("ΔΟΜΟΚΟΥ"));
    EXPECT_EQ(w.edDOYCode->text(), QStringLiteral("5211"));
    EXPECT_EQ(w.edKEPYOCode->text(), QStringLiteral("01"));
    EXPECT_EQ(w.lbKEPYODescr->text(), u8("Χονδρική"));
    EXPECT_EQ(w.edCountryCode->text(), QStringLiteral("FR"));
    EXPECT_EQ(w.edCountry->text(), QStringLiteral("FRANCE"));  // the country's name with its code
    EXPECT_EQ(w.cbCountryType->currentIndex(), 1);
    EXPECT_TRUE(w.cbMYF->isChecked());
    EXPECT_TRUE(w.cbFUELEidos->isChecked());
    // The emptied card is not Modified, is new again and hides the branch panel.
    EXPECT_FALSE(w.Modified);
    EXPECT_FALSE(w.isExisting());
    EXPECT_TRUE(w.gbYpokat->isHidden());
}

// A tax-office or country code typed into the editor is looked up as its box is left: a code of
// nobody is refused there (said, the text and the focus kept) and no path stores it (F2, the save
// button, "Νέος Συναλλασσόμενος", the close's question answered Yes, the save run past the box's
// exit); each code's picker still opens over it. A code found (typed in lower case: read in upper
// case) shows its name and is stored; an emptied box is stored empty. A stored code of nobody
// opens and saves as it was.
TEST_F(SynWindows, TypedCodesAreLookedUpAsTheirBoxesAreLeft) {
    addRow("DOYS", "1101", "ΑΘΗΝΩΝ Α'");
    addRow("DOYS", "5211", "ΔΟΜΟΚΟΥ");
    addRow("CtryCode", "FR", "FRANCE");
    addRow("CtryCode", "IT", "ΙΤΑΛΙΑ");
    openTables();
    const struct {
        // Member pointers let one loop drive both code boxes. field is the code edit and name its
        // name edit; code and stored are the matching SynRec members; picker is the code's picker
        // button.
        QLineEdit* TfiNewSyn::*field;
        QLineEdit* TfiNewSyn::*name;
        const char* bad;
        const char* refusal;
        const char* typed;  // the good code as typed
        const char* good;
        const char* goodName;
        QString SynRec::*code;
        QString SynRec::*stored;
        QPushButton* TfiNewSyn::*picker;  // the code's own picker
        const char* picked;               // its second row
        const char* pickedName;
    } cases[] = {
        {&TfiNewSyn::edDOYCode, &TfiNewSyn::edDOY, "Z999", "Δεν υπάρχει Δ.Ο.Υ. με κωδικό Z999.", "1101", "1101",
         "ΑΘΗΝΩΝ Α'", &SynRec::DOYCode, &SynRec::DOY, &TfiNewSyn::btDOY, "5211", "ΔΟΜΟΚΟΥ"},
        {&TfiNewSyn::edCountryCode, &TfiNewSyn::edCountry, "QQ",
         "Δεν υπάρχει χώρα με κωδικό QQ. Ο πίνακας των χωρών γράφει την Ελλάδα EL.", "fr", "FR", "FRANCE",
         &SynRec::CountryCode, &SynRec::Country, &TfiNewSyn::btCountry, "IT", "ΙΤΑΛΙΑ"},
    };
    const QString afm = QStringLiteral("094019245");
    // Each case runs twice: with the dialog service's direct answers, then with real modal boxes
    // and the clicks delivered through the window system, as on a desktop.
    for (const bool real : {false, true})
    for (const auto& c : cases) {
        // The real boxes live for one case only, so the count at the end of the case covers that
        // case alone.
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        SCOPED_TRACE(std::string(c.bad) + (real ? ", real boxes, desktop clicks" : ", scripted answers"));
        // Each case starts with no Syn row, so the first good save inserts.
        exec(QStringLiteral("DELETE FROM %1").arg(q("Syn")));
        syn().refresh();
        dlg().reset();
        TfiNewSyn w;
        showActive(w);
        QLineEdit* field = w.*c.field;
        // Focus is given as a Tab would give it, and the keys go to the focused widget, so the
        // typing follows the focus.
        w.edAfm->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), afm);
        w.edLastName->setFocus(Qt::TabFocusReason);
        type(QApplication::focusWidget(), u8("ΝΕΟΣ ΠΕΛΑΤΗΣ"));
        field->setFocus(Qt::TabFocusReason);
        // The bad code is typed into its box and the box is not yet left.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.bad));
        // After each attempt, exactly one refusal was shown, focus is back in the box, the bad
        // text is kept, the window is open and no row was stored. The message list is then cleared
        // for the next attempt.
        const auto refusedInPlace = [&](const char* how) {
            SCOPED_TRACE(how);
            QCoreApplication::processEvents();  // the focus given back once the refused move has ended
            EXPECT_EQ(messages(), QStringList{u8(c.refusal)});
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->text(), QString::fromLatin1(c.bad));
            EXPECT_TRUE(w.isVisible());
            EXPECT_FALSE(counterpartyExists(db(), afm));
            messages().clear();
        };
        // F2 while the box still has focus is refused just as leaving the box is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        refusedInPlace("F2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        refusedInPlace("Tab");
        test::click(w.btSave);
        refusedInPlace("the save button");
        test::click(w.btNew);
        refusedInPlace("Νέος Συναλλασσόμενος");
        // The refused "Νέος Συναλλασσόμενος" did not empty the card, so the AFM is still there.
        EXPECT_EQ(w.edAfm->text(), afm);
        // Esc is not stopped by the refusal: the close's question comes, and its «Ναι» refuses as
        // the save does, keeping the window.
        dlg().answers.enqueue(Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        // The list holds the refusal and the close question. The question is removed so the shared
        // check sees only the one refusal.
        EXPECT_EQ(messages(), (QStringList{u8(c.refusal), msg::closeQuestion()}));
        EXPECT_TRUE(dlg().answers.isEmpty());
        messages().removeAll(msg::closeQuestion());
        refusedInPlace("Esc");
        w.btSaveClick();  // run past the box's exit
        refusedInPlace("the save itself");
        ASSERT_TRUE(w.isVisible());
        // The code's picker still opens over the refused box. Its choice replaces the bad code and
        // fills the name without a message.
        dlg().modals.enqueue([](QDialog& d) {
            auto* g = d.findChild<StringGrid*>();
            g->setRow(2);
            press(g, Qt::Key_Return);
            return d.result();
        });
        test::click(w.*c.picker);
        EXPECT_TRUE(dlg().modals.isEmpty());
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(field->text(), QString::fromLatin1(c.picked));
        EXPECT_EQ((w.*c.name)->text(), u8(c.pickedName));

        // A code of the table: its name shown, stored.
        field->setFocus(Qt::TabFocusReason);
        // The good code is typed as given. For the country, "fr" in lower case is stored as "FR".
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(messages(), QStringList{msg::saved()});
        EXPECT_EQ((w.*c.name)->text(), u8(c.goodName));
        std::optional<SynRec> row = loadCounterparty(db(), afm);
        ASSERT_TRUE(row);
        // The code and its name from the table are both stored.
        EXPECT_EQ((*row).*c.code, QString::fromLatin1(c.good));
        EXPECT_EQ((*row).*c.stored, u8(c.goodName));
        messages().clear();

        // Emptied: stored empty, over the stored row.
        field->setFocus(Qt::TabFocusReason);
        // Tab focus selects the whole text of a line edit, so Delete empties the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        dlg().answers.enqueue(Answer::Yes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        // The row is now stored, so F2 asks the overwrite question, and Yes stores the emptied
        // code.
        EXPECT_EQ(messages(), QStringList{msg::overwriteQuestion()});
        row = loadCounterparty(db(), afm);
        ASSERT_TRUE(row);
        EXPECT_EQ((*row).*c.code, QString());
        // Under real boxes every message and question above was a box of its own: six refusals,
        // the close's question, the save's confirmation and the question over the stored row.
        if (boxes) {
            EXPECT_EQ(boxes->shown(), 9);
        }
        // Modified is cleared before hiding, so destroying the window at the end of the pass asks
        // nothing.
        w.Modified = false;
        w.hide();
    }

    // Codes stored before, that no table has, stay as they are until typed over.
    messages().clear();
    // Codes that no lookup table has are written straight into the stored row.
    exec(QStringLiteral("UPDATE %1 SET DOYCode = 'Z999', CountryCode = 'QQ'").arg(q("Syn")));
    syn().refresh();
    TfiNewSyn w;
    showActive(w);
    load(w, "094019245");
    // Tabbing out of each box that shows a stored unknown code is not refused: the only message
    // later is the overwrite question.
    for (QLineEdit* field : {w.edDOYCode, w.edCountryCode}) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    w.edTel1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2101234567"));
    dlg().answers.enqueue(Answer::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(messages(), QStringList{msg::overwriteQuestion()});
    const std::optional<SynRec> row = loadCounterparty(db(), afm);
    ASSERT_TRUE(row);
    // Both unknown codes are saved back unchanged, beside the new phone number.
    EXPECT_EQ(row->DOYCode, QStringLiteral("Z999"));
    EXPECT_EQ(row->CountryCode, QStringLiteral("QQ"));
    EXPECT_EQ(row->Tel1, QStringLiteral("2101234567"));
}

// «Νέος Συναλλασσόμενος» carries the last card's tax office and country, with their names, to the
// new card; a carried code no table has is refused at the save as a typed one is (and as its field
// is left), naming the table's code of Greece for a country; the codes found are filed with the
// new card. «GR» typed is refused with that hint too.
TEST_F(SynWindows, CarriedCodesAreCheckedAsTypedOnes) {
    addRow("DOYS", "5211", "ΔΟΜΟΚΟΥ");
    addRow("CtryCode", "FR", "FRANCE");
    addRow("CtryCode", "EL", "ΕΛΛΑΔΑ");
    addSyn("094019245", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
    exec(QStringLiteral("UPDATE %1 SET DOY = 'ΠΑΛΙΑ', DOYCode = 'Z999', Country = 'ΠΟΥΘΕΝΑ', CountryCode = 'QQ'").arg(q("Syn")));
    openTables();
    TfiNewSyn w;
    showActive(w);
    load(w, "094019245");
    // The new card carries the stored card's tax office and country, with their names, even though
    // neither code is in its table.
    w.btNew->click();
    EXPECT_EQ(w.edDOY->text(), u8("ΠΑΛΙΑ"));
    EXPECT_EQ(w.edCountry->text(), u8("ΠΟΥΘΕΝΑ"));
    const QString afm = QStringLiteral("094014201");
    // After "Νέος Συναλλασσόμενος", focus is in the AFM edit, so the keys go there.
    QTest::keyClicks(QApplication::focusWidget(), afm);
    w.edLastName->setFocus(Qt::TabFocusReason);
    type(QApplication::focusWidget(), u8("ΝΕΟΣ ΠΕΛΑΤΗΣ"));
    messages().clear();
    // F2 checks the carried tax-office code first. It is refused, focus moves to its box and
    // nothing is stored.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{u8("Δεν υπάρχει Δ.Ο.Υ. με κωδικό Z999.")});
    EXPECT_EQ(QApplication::focusWidget(), w.edDOYCode);
    EXPECT_FALSE(counterpartyExists(db(), afm));
    messages().clear();

    // selectAll makes the typed code replace the old one.
    w.edDOYCode->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5211"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCoreApplication::processEvents();
    const QString countryRefusal = u8("Δεν υπάρχει χώρα με κωδικό %1. Ο πίνακας των χωρών γράφει την Ελλάδα EL.");
    // With the tax office fixed, the carried country code is refused next, and the message names
    // EL as the table's code for Greece.
    EXPECT_EQ(messages(), QStringList{countryRefusal.arg(QStringLiteral("QQ"))});
    EXPECT_EQ(QApplication::focusWidget(), w.edCountryCode);
    // The tax office's name was filled from the table once its code was found.
    EXPECT_EQ(w.edDOY->text(), u8("ΔΟΜΟΚΟΥ"));
    EXPECT_FALSE(counterpartyExists(db(), afm));
    messages().clear();

    w.edCountryCode->selectAll();
    // "GR" is not in the country table, so leaving the box with Tab gets the same refusal and
    // hint.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("GR"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{countryRefusal.arg(QStringLiteral("GR"))});
    EXPECT_EQ(QApplication::focusWidget(), w.edCountryCode);
    messages().clear();

    w.edCountryCode->selectAll();
    // "el" is read as "EL", found, and the save goes through.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("el"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(messages(), QStringList{msg::saved()});
    const std::optional<SynRec> row = loadCounterparty(db(), afm);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->DOYCode, QStringLiteral("5211"));
    EXPECT_EQ(row->DOY, u8("ΔΟΜΟΚΟΥ"));
    EXPECT_EQ(row->CountryCode, QStringLiteral("EL"));
    EXPECT_EQ(row->Country, u8("ΕΛΛΑΔΑ"));

    // Carried codes of the tables go with the new card as they are, with their names.
    messages().clear();
    // A second new card carries the two codes found. The target AFM's row is deleted by SQL and
    // the table refreshed, so the save inserts.
    w.btNew->click();
    const QString next = QStringLiteral("094019245");
    exec(QStringLiteral("DELETE FROM %1 WHERE Afm = ?").arg(q("Syn")), {next});
    syn().refresh();
    QTest::keyClicks(QApplication::focusWidget(), next);
    w.edLastName->setFocus(Qt::TabFocusReason);
    type(QApplication::focusWidget(), u8("ΑΛΛΟΣ ΠΕΛΑΤΗΣ"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(messages(), QStringList{msg::saved()});
    const std::optional<SynRec> second = loadCounterparty(db(), next);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->DOYCode, QStringLiteral("5211"));
    EXPECT_EQ(second->CountryCode, QStringLiteral("EL"));
    EXPECT_EQ(second->Country, u8("ΕΛΛΑΔΑ"));
}

// ---- Branches --------------------------------------------------------------------------------

class SynBranches : public SynWindows {
protected:
    // Two counterparties: the first has ΚΕΝΤΡΙΚΟ with counter 3 and ΠΑΤΡΑ with counter 0, the
    // second has one branch. The tables are opened for the editor.
    void SetUp() override {
        SynWindows::SetUp();
        addSyn("094019245", "ΠΑΠΑΔΟΠΟΥΛΟΣ");
        addSyn("090000045", "ΑΛΛΟΣ");
        addBranch("094019245", "ΚΕΝΤΡΙΚΟ", 3);
        addBranch("094019245", "ΠΑΤΡΑ");
        addBranch("090000045", "ΞΕΝΟ");
        openTables();
    }
    void select(TfiNewSyn& w, const char* descr) {
        // The grid index is shifted by one for the header row. The assert checks that tblSynYpok's
        // cursor followed the grid.
        const qsizetype i = column(w.dbgSynYpok, 0).indexOf(u8(descr));
        ASSERT_GE(i, 0);
        w.dbgSynYpok->setRow(int(i) + 1);
        ASSERT_EQ(synYpok().asString(QStringLiteral("Descr")), u8(descr));
    }
    // Reads the branches from the database, not from the grid.
    QStringList branchNames(const char* afm) {
        QStringList out;
        for (const SynYpokRec& b : branchesOf(db(), QString::fromLatin1(afm))) out << b.Descr;
        return out;
    }
};

TEST_F(SynBranches, NewBranchOpensEmptyAndRefusesAnEmptyName) {
    TfiNewSyn w;
    load(w, "094019245");
    EXPECT_EQ(column(w.dbgSynYpok, 0), (QStringList{u8("ΚΕΝΤΡΙΚΟ"), u8("ΠΑΤΡΑ")}));
    dlg().modals.enqueue([](QDialog& d) {
        auto& ed = dynamic_cast<TfiSynYpokat&>(d);
        EXPECT_EQ(ed.windowTitle(), u8("Υποκατάστημα Συναλλασσόμενου"));
        EXPECT_EQ(ed.btSave->text(), u8("Αποθήκευση"));
        EXPECT_EQ(ed.edCountry->text(), u8("ΕΛΛΑΔΑ"));
        EXPECT_EQ(ed.rgKatFpa->ItemIndex(), 0);
        EXPECT_EQ(ed.rgKatFpa->button(0)->text(), u8("Κανονικό"));
        EXPECT_TRUE(ed.edDescr->text().isEmpty());
        EXPECT_EQ(ed.edDescr->maxLength(), 100);
        // A blank description with F2 shows branchNoDescr and the window stays open.
        ed.edDescr->setText(QStringLiteral("  "));
        press(ed.edDescr, Qt::Key_F2);
        EXPECT_NE(ed.result(), int(QDialog::Accepted));  // the window stays
        ed.edDescr->setText(u8("ΘΕΣΣΑΛΟΝΙΚΗ \"Β'\""));
        // ArYpokat 2 and radio index 1 are stored as ArYpokat 2 and KatFpaCode 2.
        ed.edArYpokat->setValue(2);
        ed.rgKatFpa->setItemIndex(1);
        press(ed.edDescr, Qt::Key_F2);
        return d.result();
    });
    w.btNewYpok->click();
    EXPECT_EQ(messages(), QStringList{msg::branchNoDescr()});
    // The grid is reloaded with the new branch listed first and made current.
    EXPECT_EQ(column(w.dbgSynYpok, 0), (QStringList{u8("ΘΕΣΣΑΛΟΝΙΚΗ \"Β'\""), u8("ΚΕΝΤΡΙΚΟ"), u8("ΠΑΤΡΑ")}));
    EXPECT_EQ(w.ypokGrid->currentKey(), u8("ΘΕΣΣΑΛΟΝΙΚΗ \"Β'\""));
    const SynYpokRec b = *loadBranch(db(), QStringLiteral("094019245"), u8("ΘΕΣΣΑΛΟΝΙΚΗ \"Β'\""));
    EXPECT_EQ(b.Country, u8("ΕΛΛΑΔΑ"));
    EXPECT_EQ(b.KatFpaCode, 2);
    EXPECT_EQ(b.ArYpokat, 2);
    // A new branch starts with counter 0.
    EXPECT_EQ(b.IsActive, 0);
}

TEST_F(SynBranches, ChangeAsksBeforeOverwritingAndARenameAddsABranch) {
    TfiNewSyn w;
    load(w, "094019245");
    select(w, "ΚΕΝΤΡΙΚΟ");
    // Saved under its own name: the question; No keeps the editor open, Yes overwrites.
    dlg().answers.enqueue(Answer::No);
    dlg().answers.enqueue(Answer::Yes);
    dlg().modals.enqueue([](QDialog& d) {
        auto& ed = dynamic_cast<TfiSynYpokat&>(d);
        EXPECT_EQ(ed.edDescr->text(), u8("ΚΕΝΤΡΙΚΟ"));
        EXPECT_EQ(ed.edDhmos->text(), u8("ΠΑΤΡΑ"));
        // The editor shows the stored branch: KatFpaCode 2 as index 1 and ArYpokat 4.
        EXPECT_EQ(ed.rgKatFpa->ItemIndex(), 1);
        EXPECT_EQ(ed.edArYpokat->Value(), 4);
        ed.edOdos->setText(u8("ΜΑΙΖΩΝΟΣ"));
        ed.btSave->click();
        // After No the window is not accepted, so the second click saves again.
        EXPECT_NE(ed.result(), int(QDialog::Accepted));
        ed.btSave->click();
        return d.result();
    });
    w.btChangeYpok->click();
    EXPECT_EQ(messages(), (QStringList{msg::branchOverwriteQuestion(), msg::branchOverwriteQuestion()}));
    SynYpokRec b = *loadBranch(db(), QStringLiteral("094019245"), u8("ΚΕΝΤΡΙΚΟ"));
    EXPECT_EQ(b.Odos, u8("ΜΑΙΖΩΝΟΣ"));
    // The overwrite kept the branch's counter 3.
    EXPECT_EQ(b.IsActive, 3);

    // Renamed: a second branch beside the old one, which keeps its counter.
    select(w, "ΚΕΝΤΡΙΚΟ");
    dlg().modals.enqueue([](QDialog& d) {
        auto& ed = dynamic_cast<TfiSynYpokat&>(d);
        ed.edDescr->setText(u8("ΚΕΝΤΡΙΚΟ ΝΕΟ"));
        ed.btSave->click();
        return d.result();
    });
    // A double click opens the same branch editor as the change button.
    emit w.dbgSynYpok->doubleClicked();
    EXPECT_EQ(branchNames("094019245"), (QStringList{u8("ΚΕΝΤΡΙΚΟ"), u8("ΚΕΝΤΡΙΚΟ ΝΕΟ"), u8("ΠΑΤΡΑ")}));
    EXPECT_EQ(loadBranch(db(), QStringLiteral("094019245"), u8("ΚΕΝΤΡΙΚΟ"))->IsActive, 3);
    EXPECT_EQ(loadBranch(db(), QStringLiteral("094019245"), u8("ΚΕΝΤΡΙΚΟ ΝΕΟ"))->IsActive, 0);
    // The grid ends on the newly added name.
    EXPECT_EQ(w.ypokGrid->currentKey(), u8("ΚΕΝΤΡΙΚΟ ΝΕΟ"));
}

TEST_F(SynBranches, DeleteRefusesABranchInUseAndAsksFirst) {
    TfiNewSyn w;
    load(w, "094019245");
    select(w, "ΚΕΝΤΡΙΚΟ");
    // ΚΕΝΤΡΙΚΟ has counter 3, so the delete is refused with branchInUse before any question.
    w.btDeleteYpok->click();
    EXPECT_EQ(messages(), QStringList{msg::branchInUse()});  // no question follows

    messages().clear();
    // ΠΑΤΡΑ is unused: the delete question is asked, No keeps the branch and Yes removes it.
    select(w, "ΠΑΤΡΑ");
    dlg().answers.enqueue(Answer::No);
    w.btDeleteYpok->click();
    EXPECT_EQ(branchNames("094019245").size(), 2);
    dlg().answers.enqueue(Answer::Yes);
    w.btDeleteYpok->click();
    const QString question = u8("Θέλετε να διαγράψετε το Υποκατάστημα \"ΠΑΤΡΑ\";");
    EXPECT_EQ(messages(), (QStringList{question, question}));
    EXPECT_EQ(branchNames("094019245"), QStringList{u8("ΚΕΝΤΡΙΚΟ")});
    EXPECT_EQ(column(w.dbgSynYpok, 0), QStringList{u8("ΚΕΝΤΡΙΚΟ")});
    // The other counterparty's branch is untouched.
    EXPECT_EQ(branchNames("090000045"), QStringList{u8("ΞΕΝΟ")});
}

TEST_F(SynBranches, LevelsBelowTheButtonsAreRefused) {
    const struct {
        const char* rights;
        QPushButton* TfiNewSyn::*button;
    } cases[] = {
        {"V", &TfiNewSyn::btNewYpok},
        {"V", &TfiNewSyn::btChangeYpok},
        {"I", &TfiNewSyn::btDeleteYpok},
    };
    // "V" may not add or change a branch and "I" may not delete one. Each refusal comes before any
    // window or question.
    for (const auto& c : cases) {
        dlg().reset();
        root.signIn(QString::fromLatin1(c.rights));
        TfiNewSyn w;
        load(w, "094019245");
        select(w, "ΠΑΤΡΑ");
        (w.*c.button)->click();  // no window opens, no question is asked
        EXPECT_EQ(messages(), QStringList{rightsRefusalMessage()}) << str((w.*c.button)->objectName());
    }
    EXPECT_EQ(branchNames("094019245").size(), 2);
}

// ---- The list --------------------------------------------------------------------------------

class SynList : public SynWindows {
protected:
    // Four counterparties. ΓΑΜΜΑ has counter 1, so it is in use, and ΔΕΛΤΑ has a branch, so its
    // delete shows that branches go along.
    void SetUp() override {
        SynWindows::SetUp();
        addSyn("094019245", "ΔΕΛΤΑ");
        addSyn("012345678", "ΑΛΦΑ");
        addSyn("123456789", "ΓΑΜΜΑ", 1);
        addSyn("999999999", "ΑΛΕΞΙΟΥ");
        addBranch("094019245", "ΚΕΝΤΡΙΚΟ");
        openTables();
    }
    QString cursorAfm() { return syn().asString(QStringLiteral("Afm")); }
};

TEST_F(SynList, FastSearchMovesToTheNearestRowOfEitherOrder) {
    const struct {
        bool byName;
        const char* typed;
        const char* search;
        const char* afm;
    } cases[] = {
        {false, "09", "09", "094019245"},
        {false, "5", "5", "999999999"},     // nearest at or after
        {false, "12 3", "3", "999999999"},  // a character below "0" empties the search
        {false, "1/2", "2", "999999999"},
        {true, "ΓΑ", "ΓΑ", "123456789"},
        {true, "ΑΛΕ", "ΑΛΕ", "999999999"},
        {true, "ΑΛΦ", "ΑΛΦ", "012345678"},
        {true, "Β", "Β", "123456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The order is reset for each case, because the radio changes the shared table's index.
        syn().setIndexName({});
        TfiIndexSyn w;
        EXPECT_EQ(w.windowTitle(), u8("Διαχείριση Συναλλασσομένων"));
        if (c.byName) w.rgSort->button(TfiIndexSyn::SortByLastName)->click();
        type(w.dbgSyn, u8(c.typed));
        EXPECT_EQ(str(w.edSearch->text()), c.search);
        EXPECT_EQ(str(cursorAfm()), c.afm);
        // The grid row and the details panel both follow the table's cursor.
        EXPECT_EQ(str(w.dbgSyn->cell(0, w.dbgSyn->row())), c.afm);
        EXPECT_EQ(str(w.details.value(QStringLiteral("Afm"))->text()), c.afm);
    }
}

TEST_F(SynList, OrderRadioMovesToTheFirstRowAndMovingKeysEmptyTheSearch) {
    addSyn("555555555", "βήτα");  // names sort in the Greek alphabet, whatever their case and accents
    syn().refresh();
    TfiIndexSyn w;
    EXPECT_EQ(w.rgSort->title(), u8("Ταξινόμιση"));
    EXPECT_EQ(w.rgSort->button(1)->text(), u8("Επώνυμο-ία"));
    EXPECT_EQ(column(w.dbgSyn, 0), (QStringList{QStringLiteral("012345678"), QStringLiteral("094019245"),
                                                QStringLiteral("123456789"), QStringLiteral("555555555"),
                                                QStringLiteral("999999999")}));
    type(w.dbgSyn, QStringLiteral("09"));
    w.rgSort->button(TfiIndexSyn::SortByLastName)->click();
    // The surname order runs on the LastNameIdx index.
    EXPECT_EQ(syn().indexName(), QStringLiteral("LastNameIdx"));
    EXPECT_EQ(column(w.dbgSyn, 1), (QStringList{u8("ΑΛΕΞΙΟΥ"), u8("ΑΛΦΑ"), u8("βήτα"), u8("ΓΑΜΜΑ"), u8("ΔΕΛΤΑ")}));
    // Changing the order moves to the first row, here grid row 1 with ΑΛΕΞΙΟΥ, whatever had been
    // searched before.
    EXPECT_EQ(cursorAfm(), QStringLiteral("999999999"));
    EXPECT_EQ(w.dbgSyn->row(), 1);
    EXPECT_EQ(w.details.value(QStringLiteral("LastName"))->text(), u8("ΑΛΕΞΙΟΥ"));

    // Backspace and each arrow key empty a search that holds text.
    for (const int key : {int(Qt::Key_Backspace), int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_Left), int(Qt::Key_Right)}) {
        type(w.dbgSyn, u8("Δ"));
        ASSERT_FALSE(w.edSearch->text().isEmpty());
        press(w.dbgSyn, key);
        EXPECT_TRUE(w.edSearch->text().isEmpty()) << key;
    }
}

TEST_F(SynList, ChangeClosesWithOkWhileThereAreRows) {
    const std::function<void(TfiIndexSyn&)> ways[] = {
        [](TfiIndexSyn& w) { w.btChange->click(); },
        [](TfiIndexSyn& w) { press(w.dbgSyn, Qt::Key_F3); },
        [](TfiIndexSyn& w) { press(w.dbgSyn, Qt::Key_Return); },
        [](TfiIndexSyn& w) { emit w.dbgSyn->doubleClicked(); },
    };
    for (const auto& choose : ways) {
        TfiIndexSyn w;
        // Grid row 3 is the third row in AFM order, 123456789. Each way of choosing accepts with
        // the cursor on it.
        w.dbgSyn->setRow(3);
        choose(w);
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
        EXPECT_EQ(cursorAfm(), QStringLiteral("123456789"));
    }
    TfiIndexSyn esc;
    press(esc.dbgSyn, Qt::Key_Escape);
    EXPECT_EQ(esc.result(), int(QDialog::Rejected));

    exec(QStringLiteral("DELETE FROM %1").arg(q("Syn")));
    syn().refresh();
    TfiIndexSyn empty;
    empty.btChange->click();
    // With no rows, the change button does not accept.
    EXPECT_NE(empty.result(), int(QDialog::Accepted));
}

TEST_F(SynList, DeleteNeedsTheTopLevelRefusesAUsedCounterpartyAndTakesTheBranches) {
    TfiIndexSyn w;
    // The level is changed after the window is built, so the rights are read when the delete is
    // asked for.
    root.signIn(QStringLiteral("I"));
    w.dbgSyn->setRow(2);
    press(w.dbgSyn, Qt::Key_Delete);
    EXPECT_EQ(messages(), QStringList{rightsRefusalMessage()});

    root.signIn(QStringLiteral("D"));
    messages().clear();
    // Row 3, 123456789, has counter 1, so the delete is refused with inUse and no question.
    w.dbgSyn->setRow(3);  // counter 1
    w.btDelete->click();
    EXPECT_EQ(messages(), QStringList{msg::inUse()});

    messages().clear();
    w.dbgSyn->setRow(2);
    dlg().answers.enqueue(Answer::No);
    w.btDelete->click();
    EXPECT_TRUE(counterpartyExists(db(), QStringLiteral("094019245")));
    dlg().answers.enqueue(Answer::Yes);
    press(w.dbgSyn, Qt::Key_Delete);
    const QString question = u8("Είστε σίγουροι ότι θέλετε να διαγράψετε τον πελάτη με ΑΦΜ : \"094019245 \";");
    EXPECT_EQ(messages(), (QStringList{question, question}));
    EXPECT_FALSE(counterpartyExists(db(), QStringLiteral("094019245")));
    EXPECT_TRUE(branchesOf(db(), QStringLiteral("094019245")).isEmpty());
    // Three rows remain, and the table's cursor matches the grid's current key.
    EXPECT_EQ(w.grid->count(), 3);
    EXPECT_EQ(cursorAfm(), w.grid->currentKey());
}

// ---- Pickers ---------------------------------------------------------------------------------

TEST_F(SynList, CounterpartyPickerLeavesTheCursorOnTheChoice) {
    dlg().modals.enqueue([](QDialog& d) {
        auto& w = dynamic_cast<TfiIndexSyn&>(d);
        EXPECT_EQ(w.windowTitle(), u8("Επιλογή Συναλλασσόμενου"));
        EXPECT_EQ(w.btChange->text(), u8("Επιλογή"));
        // As a picker, the list is titled for choosing and its delete is disabled. The Delete key
        // removes nothing, as the row count afterwards shows.
        EXPECT_FALSE(w.btDelete->isEnabled());
        press(w.dbgSyn, Qt::Key_Delete);  // deletes nothing
        type(w.dbgSyn, QStringLiteral("99"));
        press(w.dbgSyn, Qt::Key_Return);
        return d.result();
    });
    EXPECT_TRUE(pickCounterparty(nullptr));
    EXPECT_EQ(cursorAfm(), QStringLiteral("999999999"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(q("Syn"))).toInt(), 4);

    dlg().modals.enqueue([](QDialog& d) {
        press(dynamic_cast<TfiIndexSyn&>(d).dbgSyn, Qt::Key_Escape);
        return d.result();
    });
    // A picker closed with Esc returns false.
    EXPECT_FALSE(pickCounterparty(nullptr));
}

TEST_F(SynBranches, BranchPickerListsTheCounterpartysBranches) {
    positionOn("094019245");
    const std::function<void(TfiSelectSynYpok&)> ways[] = {
        [](TfiSelectSynYpok& w) { press(w.dbgSynYpok, Qt::Key_Return); },
        [](TfiSelectSynYpok& w) { emit w.dbgSynYpok->doubleClicked(); },
        [](TfiSelectSynYpok& w) { w.btSelect->click(); },
    };
    for (const auto& choose : ways) {
        // The handler captures choose by reference. It runs inside pickCounterpartyBranch during
        // the same iteration, so the reference is still valid.
        dlg().modals.enqueue([&](QDialog& d) {
            auto& w = dynamic_cast<TfiSelectSynYpok&>(d);
            EXPECT_EQ(w.windowTitle(), u8("Επιλογή Υποκαταστήματος"));
            EXPECT_EQ(w.btSelect->text(), u8("Επιλογή Υποκαταστήματος"));
            EXPECT_EQ(w.btExit->text(), u8("Έξοδος    "));
            // Only the branches of the counterparty under tblSyn's cursor are listed; the other
            // counterparty's ΞΕΝΟ is left out.
            EXPECT_EQ(column(w.dbgSynYpok, 0), (QStringList{u8("ΚΕΝΤΡΙΚΟ"), u8("ΠΑΤΡΑ")}));
            w.dbgSynYpok->setRow(2);
            choose(w);
            return d.result();
        });
        EXPECT_TRUE(pickCounterpartyBranch(nullptr));
        EXPECT_EQ(synYpok().asString(QStringLiteral("Descr")), u8("ΠΑΤΡΑ"));
    }
    dlg().modals.enqueue([](QDialog& d) {
        press(dynamic_cast<TfiSelectSynYpok&>(d).dbgSynYpok, Qt::Key_Escape);
        return d.result();
    });
    EXPECT_FALSE(pickCounterpartyBranch(nullptr));
}

// ---- Commands --------------------------------------------------------------------------------

TEST_F(SynWindows, CommandsOpenTheWindowsOverTheirTablesAndCloseThem) {
    // The hooks supply the reference commands that TfiMain runs by name.
    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    // After each command both tables are closed and tblSyn's order is reset.
    const auto closed = [&] { return !syn().active() && !synYpok().active() && syn().indexName().isEmpty(); };

    // An empty table: the message instead of the list.
    m.runCommand(QStringLiteral("acIndexSyn"));
    EXPECT_EQ(messages(), QStringList{msg::emptyFile()});
    EXPECT_TRUE(closed());

    addSyn("094019245", "ΔΕΛΤΑ");
    addSyn("012345678", "ΑΛΦΑ");
    messages().clear();
    // The list opens first, in surname order; row 2 is ΔΕΛΤΑ. The editor that follows shows that
    // counterparty as a stored card.
    dlg().modals.enqueue([this](QDialog& d) {
        auto& list = dynamic_cast<TfiIndexSyn&>(d);
        EXPECT_TRUE(syn().active() && synYpok().active());
        list.rgSort->button(TfiIndexSyn::SortByLastName)->click();
        list.dbgSyn->setRow(2);
        list.btChange->click();
        return d.result();
    });
    dlg().modals.enqueue([](QDialog& d) {
        auto& editor = dynamic_cast<TfiNewSyn&>(d);
        EXPECT_EQ(editor.edAfm->text(), QStringLiteral("094019245"));
        EXPECT_TRUE(editor.isExisting());
        EXPECT_FALSE(editor.Modified);
        return int(QDialog::Rejected);
    });
    m.runCommand(QStringLiteral("acIndexSyn"));
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_TRUE(closed());

    // Leaving the list shows no editor.
    expectModal("fiIndexSyn");
    // Leaving the list opens no editor, and the tables still close.
    m.runCommand(QStringLiteral("acIndexSyn"));
    EXPECT_TRUE(closed());

    // acNewSyn opens the editor on a new card, with both tables open.
    dlg().modals.enqueue([this](QDialog& d) {
        auto& editor = dynamic_cast<TfiNewSyn&>(d);
        EXPECT_TRUE(syn().active() && synYpok().active());
        EXPECT_FALSE(editor.isExisting());
        EXPECT_TRUE(editor.edAfm->text().isEmpty());
        return int(QDialog::Rejected);
    });
    m.runCommand(QStringLiteral("acNewSyn"));
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_TRUE(closed());
    EXPECT_TRUE(messages().isEmpty());

    // A browsing-only user may look but not add.
    root.signIn(QStringLiteral("V"));
    m.runCommand(QStringLiteral("acNewSyn"));
    EXPECT_EQ(messages(), QStringList{rightsRefusalMessage()});
    expectModal("fiIndexSyn");
    m.runCommand(QStringLiteral("acIndexSyn"));
    EXPECT_TRUE(dlg().modals.isEmpty());
}

}  // namespace
