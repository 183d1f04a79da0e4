// Special taxes: the amount rule, the editor's save rules and load, the picker and the command.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/Rights.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/StringGrid.h"
#include "reference/ReferenceHooks.h"
#include "reference/eforoi/SpecialTaxes.h"
#include "reference/eforoi/TfiEForoi.h"
#include "reference/eforoi/TfiSelectEForo.h"
#include "reference/mydata/MyDataCodes.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::eforoi;

namespace {

using test::u8;

// Tests the special-tax rules and screens: the amount per calculation type, the kind and category
// lists taken from the myData tables, and the editor TfiEForoi with its save, load and refusal
// paths. Saves go either through the saveTax function, whose result says what was written, or
// through the editor's Save button with scripted answers and collected messages. Each fixture test
// starts signed in at level "D" with the shared EForoi table emptied, and rows are added straight
// into it with addTax. The picker TfiSelectEForo reads the table object tblEForoi, which the
// editor opens for the picker and closes again.
TEST(SpecialTaxAmount, FollowsTheCalculationType) {
    // For type 3 the numbers fit net × rate / (100 + rate): 120 × 20 / 120 = 20. With rate -100
    // that divisor is 0, and the amount is 0. Types outside 1 to 3 always give 0.
    const struct {
        int type;
        double rate, net, gross, amount;
    } cases[] = {
        {1, 20, 100, 124, 20},     // on the net
        {2, 20, 100, 124, 24.80},  // on the gross
        {3, 20, 120, 144, 20},     // taken out of the net
        {1, 20, 0.10, 0.12, 0.02}, // unrounded
        {3, -100, 50, 50, 0},      // no value for the formula
        {0, 20, 100, 124, 0},
        {4, 20, 100, 124, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(specialTaxAmount(c.type, c.rate, c.net, c.gross), c.amount, 1e-9) << c.type << " " << c.rate;
}

TEST(SpecialTaxLists, EachKindHasItsPromptAndCategories) {
    const struct {
        int kind;
        // Kind 0 has only its prompt; kinds 1 to 4 have 17, 12, 18 and 4 categories after the
        // prompt.
        const char* prompt;  // item 0, written with a Latin "K"
        int entries;
        bool open;
    } cases[] = {
        {0, "--- Επιλέξτε Kατηγορία Φόρου (myData) ---", 0, false},
        {1, "--- Επιλέξτε Kατηγορία Παρακρατούμενου Φόρου ---", 17, true},
        {2, "--- Επιλέξτε Kατηγορία Τελών ---", 12, true},
        {3, "--- Επιλέξτε Kατηγορία Λοιπών Φόρων ---", 18, true},
        {4, "--- Επιλέξτε Kατηγορία Χαρτοσήμου ---", 4, true},
    };
    for (const auto& c : cases) {
        const QStringList items = categoryItems(c.kind);
        ASSERT_EQ(items.size(), c.entries + 1) << c.kind;
        EXPECT_EQ(items.first(), u8(c.prompt)) << c.kind;
        EXPECT_EQ(kindHasCategories(c.kind), c.open) << c.kind;
        const auto* table = mydata::MyDataTaxCategoriesOfKind(c.kind);
        // Entry i of the list is entry i-1 of the myData table for that kind, the offset being the
        // prompt at index 0.
        for (int i = 1; i <= c.entries; ++i) EXPECT_EQ(items[i], table->at(i - 1).Descr) << c.kind << " " << i;
    }
    // Deductions have no list at all, not even a prompt.
    EXPECT_TRUE(categoryItems(Deductions).isEmpty());
    EXPECT_FALSE(kindHasCategories(Deductions));
    EXPECT_EQ(kindItems(), (QStringList{u8("--- Επιλέξτε Είδος Φόρου (myDATA) ---"), u8("1. Παρακρατούμενος Φόρος"),
                                        u8("2. Τέλη"), u8("3. Λοιποί Φόροι"), u8("4. Χαρτόσημο"), u8("5. Κρατήσεις")}));
}

class SpecialTaxes : public ::testing::Test {
protected:
    test::DataRoot root;

    void SetUp() override {
        root.signIn(QStringLiteral("D"));
        // Each test starts with an empty special-tax table, so row counts and lookups see only its
        // own rows.
        db().exec(QStringLiteral("DELETE FROM ") + table());
    }
    Database& db() { return root.db(); }
    QString table() { return db().qualified(Scope::Shared, QStringLiteral("EForoi")); }
    // The table object that the picker browses, used to check when it is open and where its cursor
    // stands.
    Table& tbl() { return root.dm().tbl(QStringLiteral("tblEForoi")); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }

    // Writes a row directly, with any IsActive value, without the save rules.
    void addTax(const SpecialTaxRec& r) {
        db().exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto, ForosCalcType, IsActive, EidosForoyMyData, "
                                 "KatForoyMyData) VALUES (?, ?, ?, ?, ?, ?)")
                      .arg(table()),
                  {r.ForosDescr, r.ForosPososto, r.ForosCalcType, r.IsActive, r.EidosForoyMyData, r.KatForoyMyData});
    }
    int rowCount() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table()).toInt(); }

    // Fills the form as a user would: the kind is picked, which refills the categories.
    static void fill(TfiEForoi& w, const QString& name, double rate, int type, int kind, int category) {
        // Calculation types 1 to 3 map to radio indexes 0 to 2.
        w.edForosDescr->setText(name);
        w.edForosPososto->setValue(rate);
        w.rgForosCalcType->setItemIndex(type - 1);
        w.cbEidosForoyMyData->setCurrentIndex(kind);
        // The kind handler is called directly after setting the index, and the category is set
        // only after it, because the refill resets the category to the prompt.
        w.cbEidosForoyMyDataSelect();
        w.cbKatForoyMyData->setCurrentIndex(category);
    }
    // The cleared form: empty name and rate, first calculation type, kind prompt, and a disabled
    // category list holding only its prompt.
    static void expectCleared(const TfiEForoi& w) {
        EXPECT_TRUE(w.edForosDescr->text().isEmpty());
        EXPECT_TRUE(w.edForosPososto->text().isEmpty());
        EXPECT_EQ(w.rgForosCalcType->ItemIndex(), 0);
        EXPECT_EQ(w.cbEidosForoyMyData->currentIndex(), 0);
        EXPECT_EQ(w.cbKatForoyMyData->count(), 1);
        EXPECT_EQ(w.cbKatForoyMyData->currentIndex(), 0);
        EXPECT_FALSE(w.cbKatForoyMyData->isEnabled());
    }
};

TEST_F(SpecialTaxes, NewNameIsInsertedUnusedAndTheFormCleared) {
    TfiEForoi w;
    EXPECT_EQ(w.windowTitle(), u8("Επεξεργασία Ειδικών Φόρων"));
    // Name width in the form matches kNameWidth, the stored width used by findTax.
    EXPECT_EQ(w.edForosDescr->maxLength(), kNameWidth);
    expectCleared(w);
    const QString name = u8("Τέλος \"Δήμου\" 'Α'; --");  // quotes are text like any other
    fill(w, name, 12.5, 2, Fees, 3);
    w.btSave->click();
    EXPECT_EQ(dlg().messages, QStringList{u8("Η αποθήκεση ολοκληρώθηκε με επιτυχία")});
    const auto stored = findTax(db(), name);
    ASSERT_TRUE(stored);
    // A new tax is stored with IsActive 0, and its text with quotes and "--" exactly as typed.
    EXPECT_EQ(*stored, (SpecialTaxRec{name, 12.5, 2, 0, Fees, 3}));
    expectCleared(w);
}

TEST_F(SpecialTaxes, SaveUnderAStoredName) {
    const SpecialTaxRec before{u8("Φόρος Ελευθέρων Επαγγελματιών"), 20, 1, 0, Withheld, 7};
    const struct {
        const char* what;
        int isActive;
        std::optional<Answer> answer;  // to the overwrite question
        bool rateAndTypeWritten, kindWritten, cleared;
        QStringList messages;
    } cases[] = {
        {"in use", 3, std::nullopt, false, true, true, {msg::inUseKept()}},
        {"unused, No", 0, Answer::No, false, false, false, {msg::overwriteQuestion()}},
        {"unused, Yes", 0, Answer::Yes, true, true, true, {msg::overwriteQuestion()}},
        {"counter below 0, Yes", -2, Answer::Yes, true, true, true, {msg::overwriteQuestion()}},
    };
    // Each case starts from a table with just the stored row, with its own IsActive, and a fresh
    // form filled with rate 15, type 3, OtherTaxes, category 11.
    for (const auto& c : cases) {
        db().exec(QStringLiteral("DELETE FROM ") + table());
        SpecialTaxRec row = before;
        row.IsActive = c.isActive;
        addTax(row);
        dlg().reset();
        if (c.answer) dlg().answers.enqueue(*c.answer);

        TfiEForoi w;
        fill(w, before.ForosDescr, 15, 3, OtherTaxes, 11);
        w.btSave->click();
        EXPECT_EQ(dlg().messages, c.messages) << c.what;

        SpecialTaxRec expected = row;
        if (c.rateAndTypeWritten) {
            expected.ForosPososto = 15;
            expected.ForosCalcType = 3;
            expected.IsActive = 0;
        }
        if (c.kindWritten) {
            expected.EidosForoyMyData = OtherTaxes;
            expected.KatForoyMyData = 11;
        }
        EXPECT_EQ(findTax(db(), before.ForosDescr), expected) << c.what;
        EXPECT_EQ(rowCount(), 1) << c.what;
        if (c.cleared) {
            expectCleared(w);
        } else {
            EXPECT_EQ(w.edForosDescr->text(), before.ForosDescr) << c.what;
            EXPECT_EQ(w.cbKatForoyMyData->currentIndex(), 11) << c.what;
        }
    }
}

TEST_F(SpecialTaxes, OverwriteIsDecidedAgainWhenItIsWritten) {
    const SpecialTaxRec typed{u8("Δημοτικός Φόρος"), 5, 3, 0, OtherTaxes, 2};
    addTax({typed.ForosDescr, 2, 1, 0, NoKind, 0});
    // Without the overwrite flag an existing unused name is only reported, and the stored rate 2
    // stays.
    EXPECT_EQ(saveTax(db(), typed, false), SaveResult::NeedsOverwrite);
    EXPECT_EQ(findTax(db(), typed.ForosDescr)->ForosPososto, 2);

    // A document took the tax into use while the question was open.
    db().exec(QStringLiteral("UPDATE %1 SET IsActive = 1").arg(table()));
    // With the flag, the state is read again at write time: now in use, so only kind and category
    // change, and rate 2, type 1 and IsActive 1 are kept.
    EXPECT_EQ(saveTax(db(), typed, true), SaveResult::KindAndCategoryOnly);
    EXPECT_EQ(findTax(db(), typed.ForosDescr), (SpecialTaxRec{typed.ForosDescr, 2, 1, 1, OtherTaxes, 2}));

    // It was removed meanwhile: the save inserts it.
    db().exec(QStringLiteral("DELETE FROM ") + table());
    // With the row gone, the same confirmed save inserts the typed record whole.
    EXPECT_EQ(saveTax(db(), typed, true), SaveResult::Inserted);
    EXPECT_EQ(findTax(db(), typed.ForosDescr), typed);
}

TEST_F(SpecialTaxes, LongNameIsLookedUpAsItIsStored) {
    // A 60-character name is stored cut to kNameWidth, and the second save finds that stored row,
    // so it asks to overwrite instead of adding a second row.
    const QString name = QString(60, QChar(u'Φ'));
    SpecialTaxRec r{name, 1, 1, 0, NoKind, 0};
    EXPECT_EQ(saveTax(db(), r, false), SaveResult::Inserted);
    EXPECT_EQ(findTax(db(), name)->ForosDescr, name.left(kNameWidth));
    EXPECT_EQ(saveTax(db(), r, false), SaveResult::NeedsOverwrite);
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(SpecialTaxes, DeductionsHaveNoCategoryAndStoreMinusOne) {
    TfiEForoi w;
    // Category -1 is passed for Deductions, whose list is empty; that index is stored as
    // KatForoyMyData -1.
    fill(w, u8("Κράτηση ΜΤΠΥ"), 4, 1, Deductions, -1);
    EXPECT_EQ(w.cbKatForoyMyData->count(), 0);
    EXPECT_FALSE(w.cbKatForoyMyData->isEnabled());
    w.btSave->click();
    EXPECT_EQ(findTax(db(), u8("Κράτηση ΜΤΠΥ")), (SpecialTaxRec{u8("Κράτηση ΜΤΠΥ"), 4, 1, 0, Deductions, -1}));

    // Back to a kind with categories, and to none.
    w.cbEidosForoyMyData->setCurrentIndex(StampDuty);
    w.cbEidosForoyMyDataSelect();
    EXPECT_TRUE(w.cbKatForoyMyData->isEnabled());
    // StampDuty's four categories plus the prompt make five, with the prompt chosen after the
    // refill.
    EXPECT_EQ(w.cbKatForoyMyData->count(), 5);
    EXPECT_EQ(w.cbKatForoyMyData->currentIndex(), 0);
    w.cbEidosForoyMyData->setCurrentIndex(NoKind);
    w.cbEidosForoyMyDataSelect();
    EXPECT_FALSE(w.cbKatForoyMyData->isEnabled());
    // Choosing no kind brings back kind 0's prompt, disabled.
    EXPECT_EQ(w.cbKatForoyMyData->currentText(), u8("--- Επιλέξτε Kατηγορία Φόρου (myData) ---"));
}

TEST_F(SpecialTaxes, RefusalsWriteNothing) {
    const struct {
        const char* rights;
        const char* name;
        QString message;
    } cases[] = {
        {"D", "   ", u8("Δεν έχετε πληκτρολογήσει ονομασία Ειδικού Φόρου. Η Διαδικασία Ακυρώνεται")},
        {"I", "", u8("Δεν έχετε πληκτρολογήσει ονομασία Ειδικού Φόρου. Η Διαδικασία Ακυρώνεται")},
        {"V", "Χαρτόσημο 3,6%", rightsRefusalMessage()},
    };
    // Each refusal shows exactly one message, writes no row and keeps the typed name in the form.
    for (const auto& c : cases) {
        dlg().reset();
        root.signIn(QString::fromLatin1(c.rights));
        TfiEForoi w;
        fill(w, u8(c.name), 3.6, 1, StampDuty, 3);
        w.btSave->click();
        EXPECT_EQ(dlg().messages, QStringList{c.message}) << c.rights;
        EXPECT_EQ(rowCount(), 0) << c.rights;
        EXPECT_EQ(w.edForosDescr->text(), u8(c.name)) << c.rights;
    }
}

TEST_F(SpecialTaxes, LoadShowsTheChosenTaxWithItsCategory) {
    root.signIn(QStringLiteral("V"));  // loading needs no level
    addTax({u8("Αλιευτικό Τέλος"), 1, 1, 0, Withheld, 2});
    addTax({u8("Περιβαλλοντικό Τέλος"), 7.5, 2, 4, Fees, 8});
    dlg().modals.enqueue([this](QDialog& d) {
        auto& picker = dynamic_cast<TfiSelectEForo&>(d);
        // The table is open while the picker runs and closed once it returns, as checked after the
        // click.
        EXPECT_TRUE(tbl().active());
        // A header row plus the two taxes; Down moves from the first name (Αλιευτικό) to the
        // second (Περιβαλλοντικό), which Return chooses.
        EXPECT_EQ(picker.dbgEntypa->rowCount(), 3);
        QTest::keyClick(picker.dbgEntypa, Qt::Key_Down);
        QTest::keyClick(picker.dbgEntypa, Qt::Key_Return);
        return d.result();
    });
    TfiEForoi w;
    w.btSelect->click();
    EXPECT_EQ(w.edForosDescr->text(), u8("Περιβαλλοντικό Τέλος"));
    EXPECT_EQ(w.edForosPososto->Value(), 7.5);
    // Calculation type 2 shows as radio index 1, and kind Fees as "2. Τέλη".
    EXPECT_EQ(w.rgForosCalcType->ItemIndex(), 1);
    EXPECT_EQ(w.cbEidosForoyMyData->currentText(), u8("2. Τέλη"));
    EXPECT_TRUE(w.cbKatForoyMyData->isEnabled());
    EXPECT_EQ(w.cbKatForoyMyData->currentIndex(), 8);
    EXPECT_EQ(w.cbKatForoyMyData->currentText(), u8("Περιβαλλοντικό Τέλος & πλαστικής σακούλας"));
    EXPECT_FALSE(tbl().active());
    EXPECT_TRUE(dlg().messages.isEmpty());

    // Leaving the picker changes nothing.
    dlg().modals.enqueue([](QDialog& d) {
        // Escape rejects the picker, and the form keeps the tax loaded before.
        QTest::keyClick(dynamic_cast<TfiSelectEForo&>(d).dbgEntypa, Qt::Key_Escape);
        return d.result();
    });
    w.btSelect->click();
    EXPECT_EQ(w.edForosDescr->text(), u8("Περιβαλλοντικό Τέλος"));
}

TEST_F(SpecialTaxes, PickerListsEveryTaxByNameAndChoosesWithTheDefaultButton) {
    for (const char* name : {"Γ Φόρος", "Α Φόρος", "Β Φόρος"}) addTax({u8(name), 1, 1, 0, NoKind, 0});
    tbl().open();
    TfiSelectEForo picker;
    EXPECT_EQ(picker.windowTitle(), u8("Επιλογή Ειδικού Φόρου"));
    EXPECT_TRUE(picker.btSelectForo->isDefault());
    // Row 0 is the header, so rows 1 to 3 hold the names sorted by name whatever their insert
    // order, and row 3 is Γ Φόρος.
    EXPECT_EQ(picker.dbgEntypa->cell(0, 0), u8("Ονομασία Ειδικού Φόρου"));
    QStringList shown;
    for (int r = 1; r < picker.dbgEntypa->rowCount(); ++r) shown << picker.dbgEntypa->cell(0, r);
    EXPECT_EQ(shown, (QStringList{u8("Α Φόρος"), u8("Β Φόρος"), u8("Γ Φόρος")}));
    picker.dbgEntypa->setRow(3);
    picker.btSelectForo->click();
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
    // Choosing moves the table's cursor to the chosen row and writes nothing.
    EXPECT_EQ(tbl().asString(QStringLiteral("ForosDescr")), u8("Γ Φόρος"));
    EXPECT_EQ(rowCount(), 3);
}

TEST_F(SpecialTaxes, EditsMoveOnAndListsIgnoreTypedCharacters) {
    TfiEForoi w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.edForosDescr->setFocus();
    QTest::keyClicks(w.edForosDescr, QStringLiteral("FMY"));
    // Return moves on to the rate without changing the typed name; Up and Down move between the
    // two edits.
    QTest::keyClick(w.edForosDescr, Qt::Key_Return);
    EXPECT_TRUE(w.edForosPososto->hasFocus());
    EXPECT_EQ(w.edForosDescr->text(), QStringLiteral("FMY"));
    QTest::keyClick(w.edForosPososto, Qt::Key_Up);
    EXPECT_TRUE(w.edForosDescr->hasFocus());
    QTest::keyClick(w.edForosDescr, Qt::Key_Down);
    EXPECT_TRUE(w.edForosPososto->hasFocus());

    w.cbEidosForoyMyData->setFocus();
    // A typed "5" does not pick kind 5: the kind list ignores typed characters.
    QTest::keyClicks(w.cbEidosForoyMyData, QStringLiteral("5"));
    EXPECT_EQ(w.cbEidosForoyMyData->currentIndex(), 0);
    // Choosing with the arrow refills the categories without an explicit handler call: kind 1
    // enables 17 categories plus the prompt.
    QTest::keyClick(w.cbEidosForoyMyData, Qt::Key_Down);  // the arrows choose
    EXPECT_EQ(w.cbEidosForoyMyData->currentIndex(), 1);
    EXPECT_TRUE(w.cbKatForoyMyData->isEnabled());
    EXPECT_EQ(w.cbKatForoyMyData->count(), 18);
}

TEST_F(SpecialTaxes, CommandOpensTheEditorForEveryLevel) {
    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    root.signIn(QStringLiteral("V"));
    QString shown;
    // The opened window is seen by its object name and rejected; no message means level "V" is not
    // refused.
    dlg().modals.enqueue([&](QDialog& d) {
        shown = d.objectName();
        return int(QDialog::Rejected);
    });
    m.runCommand(QStringLiteral("acEForoi"));
    EXPECT_EQ(shown, QStringLiteral("fiEForoi"));
    EXPECT_TRUE(dlg().messages.isEmpty());
}

}  // namespace
