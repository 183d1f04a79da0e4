// The item, unit and inventory windows offscreen, and the main window's commands on them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

#include "core/Rights.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/AmountLimit.h"
#include "platform/StringGrid.h"
#include "reference/ReferenceHooks.h"
#include "reference/items/Items.h"
#include "reference/items/TfiApografi.h"
#include "reference/items/TfiEidh.h"
#include "reference/items/TfiMonMetr.h"
#include "reference/items/TfiNewApografi.h"
#include "reference/items/TfiNewApothiki.h"
#include "reference/items/TfiNewEidos.h"
#include "reference/items/TfiSelectEidos.h"
#include "reference/lists/ListGrid.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::items;

namespace {

using test::str;
using test::u8;

const QString kAfm = QStringLiteral("123456789");

class ItemWindows : public ::testing::Test {
protected:
    test::DataRoot root;

    void SetUp() override {
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
        db().exec(QStringLiteral("DELETE FROM %1").arg(db().qualified(Scope::Shared, QStringLiteral("MonMetr"))));
        root.signIn(QStringLiteral("D"));
    }
    Database& db() { return root.db(); }
    Table& tbl(const char* component) { return root.dm().tbl(QString::fromLatin1(component)); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }

    void addItem(const QString& code, double price = 2.5) {
        ASSERT_TRUE(insertItem(db(), Item{code, u8("ΒΙΔΑ"), u8("ΤΕΜ"), price, {}, 0}).ok);
    }
    void addWarehouse(const QString& descr) {
        ASSERT_TRUE(insertWarehouse(db(), Warehouse{1, descr, u8("ΒΟΛΟΣ"), {}, {}, {}, 0}).ok);
    }
    int count(const char* table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM %1").arg(db().qualified(QString::fromLatin1(table)))).toInt();
    }
};

// A shown, active dialog, so that its fields take and lose the focus.
void showActive(QDialog& d) {
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
}

// ---- Commands -----------------------------------------------------------------------------------

TEST_F(ItemWindows, MainWindowCommandsShowTheirWindowsOverOpenTables) {
    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    root.signIn(QStringLiteral("V"));  // these three check no level
    const struct {
        const char* command;
        const char* window;
        const char* component;
    } cases[] = {{"acEidh", "fiEidh", "tblEidh"}, {"acApografi", "fiApografi", "tblApothiki"}, {"acMonMetr", "fiMonMetr", "tblMonMetr"}};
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
    EXPECT_FALSE(tbl("tblApografi").active());
    EXPECT_TRUE(dlg().messages.isEmpty());
}

TEST_F(ItemWindows, CopyCommandReplacesTheItemFileOnlyWhenConfirmed) {
    const QString source = QStringLiteral("999999999");
    QDir(root.path()).mkpath(QStringLiteral("Data/") + source);
    root.dm().CreateCompanyFiles(QStringLiteral("Data/") + source);
    db().attach(Database::dbFileIn(db().companyFolder(source)), QStringLiteral("src"));
    db().exec(QStringLiteral("INSERT INTO src.Eidh (Code, Descr) VALUES ('Σ1', 'ΑΠΟ ΑΛΛΗ')"));
    db().detach(QStringLiteral("src"));
    db().exec(QStringLiteral("INSERT INTO %1 (Afm, CompName) VALUES (?, 'ΑΛΛΗ')")
                  .arg(db().qualified(Scope::Shared, QStringLiteral("Comps"))),
              {source});
    addItem(QStringLiteral("Δ1"));

    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    const struct {
        const char* rights;
        std::optional<QString> typed;  // nullopt: the box is cancelled
        std::optional<Answer> answer;  // nullopt: no question
        QStringList messages;
        const char* item;              // the item file's code after
    } cases[] = {
        {"I", std::nullopt, std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, "Δ1"},
        {"I", QStringLiteral("888888888"), std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, "Δ1"},
        {"I", QStringLiteral("../../") + source, std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, "Δ1"},
        {"I", kAfm, std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, "Δ1"},
        {"I", source, Answer::No, {msg::copyPrompt(), msg::copyQuestion()}, "Δ1"},
        {"V", source, std::nullopt, {rightsRefusalMessage()}, "Δ1"},
        {"I", source, Answer::Yes, {msg::copyPrompt(), msg::copyQuestion()}, "Σ1"},
    };
    for (const auto& c : cases) {
        dlg().reset();
        root.signIn(QString::fromLatin1(c.rights));
        if (QString::fromLatin1(c.rights) != QStringLiteral("V")) dlg().inputs.enqueue(c.typed);
        if (c.answer) dlg().answers.enqueue(*c.answer);
        m.runCommand(QStringLiteral("acCopyEidh"));
        EXPECT_EQ(dlg().messages, c.messages) << c.rights << str(c.typed.value_or(QStringLiteral("-")));
        const auto codes = db().select(QStringLiteral("SELECT Code FROM comp.Eidh"));
        ASSERT_EQ(codes.size(), 1);
        EXPECT_EQ(str(codes.first().value(0).toString()), c.item);
    }
    EXPECT_EQ(str(msg::copyQuestion()).substr(0, 3), "Τo");  // a Greek capital tau and a Latin "o"
}

// ---- Items --------------------------------------------------------------------------------------

TEST_F(ItemWindows, TheItemEditorRefusesWithFocusAndTakesNoLongerCodeThanTheColumn) {
    addItem(QStringLiteral("Χ1"));
    ASSERT_TRUE(insertUnit(db(), u8("ΚΙΛΑ")).ok);
    ASSERT_TRUE(insertUnit(db(), u8("ΤΕΜ")).ok);
    const struct {
        const char* code;
        const char* descr;
        QString message;
        const char* focus;
    } cases[] = {{"", "ΠΕΡΙΓΡΑΦΗ", msg::noItemCode(), "edCode"},
                 {"Χ2", "", msg::noItemDescr(), "edDescr"},
                 {"Χ1", "ΑΛΛΗ", msg::itemExists(), "edCode"}};
    for (const auto& c : cases) {
        dlg().reset();
        TfiNewEidos editor;
        showActive(editor);
        editor.edCode->setText(u8(c.code));
        editor.edDescr->setText(u8(c.descr));
        editor.edTimiMonadas->setFocus();
        editor.btSave->click();
        EXPECT_EQ(dlg().messages, QStringList{c.message}) << c.code;
        EXPECT_EQ(str(QApplication::focusWidget()->objectName()), c.focus) << c.code;
        EXPECT_EQ(editor.result(), 0) << c.code;
    }
    TfiNewEidos editor;
    EXPECT_EQ(editor.edCode->maxLength(), 50);
    EXPECT_EQ(editor.cbMonMetr->currentText(), u8("ΚΙΛΑ"));  // the first unit in table order
    EXPECT_FALSE(editor.lbIntrastatCode->isVisibleTo(&editor));
}

TEST_F(ItemWindows, TheItemListWritesWhatItsEditorHolds) {
    ASSERT_TRUE(insertUnit(db(), u8("ΚΙΛΑ")).ok);
    ASSERT_TRUE(insertUnit(db(), u8("ΤΕΜ")).ok);
    TfiEidh list;
    dlg().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewEidos&>(d);
        EXPECT_TRUE(e.IsNew);
        e.edCode->setText(QStringLiteral("Κ'1"));
        e.edDescr->setText(u8("ΚΑΡΦΙΑ"));
        e.cbMonMetr->setCurrentIndex(1);
        e.edTimiMonadas->setValue(1234.5);
        e.edIntrastatCode->setText(QStringLiteral("7317"));
        e.chEidosType->setChecked(true);
        e.btSave->click();
        return e.result();
    });
    list.btNewClick();
    const Item added = *findItem(db(), QStringLiteral("Κ'1"));
    EXPECT_EQ(added.Descr, u8("ΚΑΡΦΙΑ"));
    EXPECT_EQ(added.MonMetr, u8("ΤΕΜ"));
    EXPECT_EQ(added.TimiMonadas.value, 1234.5);
    EXPECT_EQ(added.IntrastatCode, QStringLiteral("7317"));
    EXPECT_EQ(added.EidosType, 1);
    EXPECT_EQ(list.grid->currentKey(), QStringLiteral("Κ'1"));

    // A change: the code fixed, the unit deleted since still offered, an empty description kept.
    deleteUnit(db(), u8("ΤΕΜ"));
    dlg().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewEidos&>(d);
        EXPECT_FALSE(e.IsNew);
        EXPECT_FALSE(e.edCode->isEnabled());
        EXPECT_EQ(e.btSave->text(), u8("Μεταβολή Στοιχείων Είδους"));
        EXPECT_EQ(e.cbMonMetr->currentText(), u8("ΤΕΜ"));
        EXPECT_TRUE(e.chEidosType->isChecked());
        e.edDescr->clear();
        e.btSave->click();
        return e.result();
    });
    emit list.dbgEidh->doubleClicked();
    const Item changed = *findItem(db(), QStringLiteral("Κ'1"));
    EXPECT_TRUE(changed.Descr.isEmpty());
    EXPECT_EQ(changed.MonMetr, u8("ΤΕΜ"));
    EXPECT_TRUE(dlg().messages.isEmpty());
}

TEST_F(ItemWindows, TheItemListDeletesOnlyWhatNoInventoryNames) {
    addItem(QStringLiteral("Α1"));
    addItem(QStringLiteral("Β1"));
    addWarehouse(u8("ΚΕΝΤΡΙΚΗ"));
    ASSERT_TRUE(insertLine(db(), InventoryLine{1, u8("ΚΕΝΤΡΙΚΗ"), QStringLiteral("Α1"), 1, 1}).ok);
    TfiEidh list;
    ASSERT_TRUE(list.grid->moveTo(QStringLiteral("Α1")));
    list.btDelete->click();
    EXPECT_EQ(dlg().messages, QStringList{msg::itemInUse()});
    ASSERT_TRUE(list.grid->moveTo(QStringLiteral("Β1")));
    dlg().reset();
    dlg().answers.enqueue(Answer::Yes);
    list.btDelete->click();
    EXPECT_EQ(str(dlg().messages.value(0)), "Είστε σίγουροι ότι θέλετε να διαγράψετε το είδος με κωδικό \"Β1\" ;");
    EXPECT_FALSE(itemExists(db(), QStringLiteral("Β1")));
    EXPECT_EQ(list.grid->count(), 1);
}

// ---- Empty lists --------------------------------------------------------------------------------

TEST_F(ItemWindows, ButtonsOnEmptyListsOnlyTellSo) {
    {
        TfiEidh list;
        list.btChange->click();
        list.btDelete->click();
        TfiMonMetr units;
        units.btDelete->click();
        EXPECT_EQ(dlg().messages, (QStringList{msg::noItemToChange(), msg::noItemToDelete(), msg::noUnitToDelete()}));
    }
    const auto buttons = [](TfiApografi& w) {
        return QList<QPushButton*>{w.btChangeApothiki, w.btDeleteApothiki, w.btNewApografi, w.btChangeApografi,
                                   w.btDeleteApografi, w.btDetails, w.btPreview, w.btPrint};
    };
    {
        dlg().reset();
        TfiApografi w;
        for (QPushButton* b : buttons(w)) b->click();
        EXPECT_EQ(dlg().messages, QStringList(8, msg::noWarehouse()));
    }
    addWarehouse(u8("ΚΕΝΤΡΙΚΗ"));
    dlg().reset();
    TfiApografi w;
    for (QPushButton* b : {w.btChangeApografi, w.btDeleteApografi, w.btDetails}) b->click();
    EXPECT_EQ(dlg().messages, QStringList(3, msg::noInventoryLine()));
    EXPECT_EQ(count("Apografi"), 0);
    EXPECT_EQ(count("Apothiki"), 1);
}

// ---- Units --------------------------------------------------------------------------------------

TEST_F(ItemWindows, UnitsComeThroughTheInputBoxAndADuplicateIsTold) {
    TfiMonMetr w;
    const struct {
        std::optional<QString> typed;
        QStringList messages;
    } cases[] = {{u8("ΤΕΜ"), {msg::unitInputLabel()}},
                 {u8("ΤΕΜ"), {msg::unitInputLabel(), msg::unitExists()}},
                 {QString(), {msg::unitInputLabel()}},
                 {std::nullopt, {msg::unitInputLabel()}}};
    for (const auto& c : cases) {
        dlg().reset();
        dlg().inputs.enqueue(c.typed);
        w.btNew->click();
        EXPECT_EQ(dlg().messages, c.messages);
    }
    EXPECT_EQ(units(db()), QStringList{u8("ΤΕΜ")});
    EXPECT_EQ(w.grid->count(), 1);
    dlg().reset();
    dlg().answers.enqueue(Answer::Yes);
    w.btDelete->click();
    EXPECT_EQ(str(dlg().messages.value(0)), "Είστε σίγουροι ότι θέλετε να διαγράψετε τη Μονάδα Μέτρησης : \"ΤΕΜ\";");
    EXPECT_TRUE(units(db()).isEmpty());
}

// ---- Inventory ----------------------------------------------------------------------------------

TEST_F(ItemWindows, LeavingTheQuantitySetsTheValueWhichStaysEditable) {
    addItem(QStringLiteral("Χ1"), 2.5);
    addWarehouse(u8("ΚΕΝΤΡΙΚΗ"));
    TfiNewApografi editor;
    editor.ShowWarehouse(*findWarehouse(db(), 1, u8("ΚΕΝΤΡΙΚΗ")));
    showActive(editor);
    editor.edPosotita->setFocus();
    dlg().modals.enqueue([](QDialog& d) {
        auto& picker = dynamic_cast<TfiSelectEidos&>(d);
        EXPECT_EQ(picker.windowTitle(), u8("Επιλογή Είδους"));
        QTest::keyClick(picker.dbgEidh, Qt::Key_Return);
        return picker.result();
    });
    QTest::keyClick(editor.edPosotita, Qt::Key_F3);
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_EQ(editor.edEidosCode->text(), QStringLiteral("Χ1"));
    EXPECT_EQ(editor.edEidosTimi->text(), QStringLiteral("2,50"));
    EXPECT_FALSE(tbl("tblEidh").active());

    QTest::keyClicks(editor.edPosotita, QStringLiteral("3"));
    QTest::keyClick(editor.edPosotita, Qt::Key_Return);  // to the value field
    EXPECT_EQ(editor.edTotal->text(), QStringLiteral("7,50"));
    editor.edTotal->selectAll();
    QTest::keyClicks(editor.edTotal, QStringLiteral("8"));
    QTest::keyClick(editor.edTotal, Qt::Key_Up);
    EXPECT_EQ(editor.edTotal->Value(), 8);

    editor.btSave->click();
    EXPECT_EQ(editor.result(), int(QDialog::Accepted));
    const InventoryLine line = editor.line();
    EXPECT_EQ(line.EidosCode, QStringLiteral("Χ1"));
    EXPECT_EQ(line.EidosPosotita.value, 3);
    EXPECT_EQ(line.EidosTotal.value, 8);
}

// The quantity re-entered and left unchanged (Tab or Enter) keeps the value typed over the
// computed one, and a changed line's stored value; a changed quantity computes it again.
TEST_F(ItemWindows, AQuantityLeftUnchangedKeepsTheValue) {
    addItem(QStringLiteral("Χ1"), 2.5);
    addWarehouse(u8("ΚΕΝΤΡΙΚΗ"));
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return)})
        for (const bool changing : {false, true}) {
            SCOPED_TRACE(std::string(key == Qt::Key_Tab ? "Tab" : "Enter") + (changing ? ", a stored line" : ", a new line"));
            TfiNewApografi editor;
            editor.ShowWarehouse(*findWarehouse(db(), 1, u8("ΚΕΝΤΡΙΚΗ")));
            editor.ShowItem(findItem(db(), QStringLiteral("Χ1")));
            if (changing) editor.ShowLine(QStringLiteral("Χ1"), 3, 9);  // a value of its own, not 3 × 2,50
            showActive(editor);
            if (!changing) {
                editor.edPosotita->setFocus(Qt::TabFocusReason);
                test::type(editor.edPosotita, QStringLiteral("3"));
                QTest::keyClick(editor.edPosotita, Qt::Key(key));
                ASSERT_EQ(editor.edTotal->text(), QStringLiteral("7,50"));
                editor.edTotal->setFocus(Qt::TabFocusReason);
                test::type(editor.edTotal, QStringLiteral("9"));
                QTest::keyClick(editor.edTotal, Qt::Key_Up);
            }
            editor.edPosotita->setFocus(Qt::TabFocusReason);
            QTest::keyClick(editor.edPosotita, Qt::Key(key));
            EXPECT_EQ(editor.edTotal->Value(), 9);
            editor.edPosotita->setFocus(Qt::TabFocusReason);
            test::type(editor.edPosotita, QStringLiteral("4"));
            QTest::keyClick(editor.edPosotita, Qt::Key(key));
            EXPECT_EQ(editor.edTotal->text(), QStringLiteral("10,00"));
        }
}

// An item chosen (or chosen again) after the quantity was left prices the value as the quantity is
// left next, though the quantity is the same: the value follows the item shown, not the one before.
TEST_F(ItemWindows, AnItemChosenAfterTheQuantityPricesTheValueAsTheQuantityIsLeft) {
    addItem(QStringLiteral("Χ1"), 2.5);
    addItem(QStringLiteral("Χ2"), 4);
    addWarehouse(u8("ΚΕΝΤΡΙΚΗ"));
    // F3 in the value field chooses the item of the code, then Up goes back to the quantity.
    const auto choose = [this](TfiNewApografi& editor, const QString& code) {
        dlg().modals.enqueue([code](QDialog& d) {
            auto& picker = dynamic_cast<TfiSelectEidos&>(d);
            EXPECT_TRUE(picker.grid->moveTo(code));
            QTest::keyClick(picker.dbgEidh, Qt::Key_Return);
            return picker.result();
        });
        editor.edTotal->setFocus(Qt::TabFocusReason);
        QTest::keyClick(editor.edTotal, Qt::Key_F3);
        EXPECT_TRUE(dlg().modals.isEmpty());
        EXPECT_EQ(editor.edEidosCode->text(), code);
        QTest::keyClick(editor.edTotal, Qt::Key_Up);
        EXPECT_TRUE(editor.edPosotita->hasFocus());
    };
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        TfiNewApografi editor;
        editor.ShowWarehouse(*findWarehouse(db(), 1, u8("ΚΕΝΤΡΙΚΗ")));
        showActive(editor);
        editor.edPosotita->setFocus(Qt::TabFocusReason);
        test::type(editor.edPosotita, QStringLiteral("3"));
        QTest::keyClick(editor.edPosotita, Qt::Key(key));  // no item yet: no price
        EXPECT_EQ(editor.edTotal->Value(), 0);
        choose(editor, QStringLiteral("Χ1"));
        QTest::keyClick(editor.edPosotita, Qt::Key(key));
        EXPECT_EQ(editor.edTotal->text(), QStringLiteral("7,50"));
        // Passed through again with the same item: the value typed over stays.
        editor.edTotal->setFocus(Qt::TabFocusReason);
        test::type(editor.edTotal, QStringLiteral("7"));
        QTest::keyClick(editor.edTotal, Qt::Key_Up);
        QTest::keyClick(editor.edPosotita, Qt::Key(key));
        EXPECT_EQ(editor.edTotal->Value(), 7);
        choose(editor, QStringLiteral("Χ2"));
        QTest::keyClick(editor.edPosotita, Qt::Key(key));
        EXPECT_EQ(editor.edTotal->text(), QStringLiteral("12,00"));
        editor.btSave->click();
        EXPECT_EQ(editor.line().EidosCode, QStringLiteral("Χ2"));
        EXPECT_EQ(editor.line().EidosTotal.value, 12);
    }
}

// A quantity whose value would pass the program's amount limit (a unit price of 200.000,00 and a
// quantity of 2.000.000: 400.000.000.000,00) is refused as the quantity is left, whatever leaves
// it: Tab (again and again, the quantity the same), or the save at once, its button clicked through
// the window system or F2. The message comes in a real modal box, the editor stays open with the
// focus back in the quantity and its value as it was, and no line is written; a quantity mended
// then saves.
TEST_F(ItemWindows, AQuantityWhoseValuePassesTheLimitIsRefusedBeforeTheSave) {
    addItem(QStringLiteral("Χ1"), 200000);
    addWarehouse(u8("ΚΕΝΤΡΙΚΗ"));
    enum class Leave { Tab, SaveButton, F2 };
    const struct {
        const char* what;
        Leave leave;
        bool pasted;
    } cases[] = {{"Tab, typed", Leave::Tab, false},
                 {"the save button, typed", Leave::SaveButton, false},
                 {"the save button, pasted", Leave::SaveButton, true},
                 {"F2, pasted", Leave::F2, true}};
    const QString refusal = msg::inventoryValueBeyondLimit(400000000000.0);
    TfiApografi w;
    showActive(w);
    test::RealBoxes boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dlg().reset();
        const int shownBefore = boxes.shown();
        db().exec(QStringLiteral("DELETE FROM %1").arg(db().qualified(QStringLiteral("Apografi"))));
        dlg().modals.enqueue([&](QDialog& d) {
            auto& e = dynamic_cast<TfiNewApografi&>(d);
            showActive(e);
            // The item through its picker.
            dlg().modals.enqueue([](QDialog& picker) {
                QTest::keyClick(dynamic_cast<TfiSelectEidos&>(picker).dbgEidh, Qt::Key_Return);
                return picker.result();
            });
            test::clickAsDesktop(e.btSelectEidos);
            EXPECT_EQ(e.edEidosTimi->text(), QStringLiteral("200.000,00"));
            test::clickAsDesktop(e.edPosotita);
            test::typeOrPaste(e.edPosotita, c.pasted ? QStringLiteral("2.000.000") : QStringLiteral("2000000"), c.pasted);
            for (int time = 1; time <= (c.leave == Leave::Tab ? 2 : 1); ++time) {
                switch (c.leave) {
                case Leave::Tab: QTest::keyClick(e.edPosotita, Qt::Key_Tab); break;
                case Leave::SaveButton: test::clickAsDesktop(e.btSave); break;
                case Leave::F2: QTest::keyClick(e.edPosotita, Qt::Key_F2); break;
                }
                for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
                EXPECT_EQ(str(dlg().messages.join(u'|')), str(QStringList(time, refusal).join(u'|')));
                EXPECT_TRUE(e.isVisible());
                EXPECT_NE(e.result(), int(QDialog::Accepted));
                EXPECT_EQ(QApplication::focusWidget(), e.edPosotita)
                    << (QApplication::focusWidget() ? str(QApplication::focusWidget()->objectName()) : "nothing");
                EXPECT_EQ(str(e.edTotal->text()), "");
            }
            if (c.leave == Leave::F2) {  // F2 saves no inventory line: the clerk leaves
                test::clickAsDesktop(e.btExit);
                return e.result();
            }
            // Mended, the quantity saves.
            QTest::keyClick(e.edPosotita, Qt::Key_End);
            QTest::keyClick(e.edPosotita, Qt::Key_Home, Qt::ShiftModifier);
            test::typeOrPaste(e.edPosotita, QStringLiteral("2"), c.pasted);
            test::clickAsDesktop(e.btSave);
            EXPECT_EQ(e.result(), int(QDialog::Accepted));
            return e.result();
        });
        test::clickAsDesktop(w.btNewApografi);
        EXPECT_TRUE(dlg().modals.isEmpty());
        const std::optional<InventoryLine> line = findLine(db(), 1, u8("ΚΕΝΤΡΙΚΗ"), QStringLiteral("Χ1"));
        EXPECT_EQ(line.has_value(), c.leave != Leave::F2);
        if (line) {
            EXPECT_EQ(line->EidosPosotita.value, 2);
            EXPECT_EQ(line->EidosTotal.value, 400000);
        }
        // Each refusal a real box, answered by a click.
        EXPECT_EQ(boxes.shown() - shownBefore, dlg().messages.size());
    }
}

TEST_F(ItemWindows, TheInventoryWindowWritesLinesAndShowsTheTotal) {
    addItem(QStringLiteral("Χ1"), 2.5);
    addWarehouse(u8("ΚΕΝΤΡΙΚΗ"));
    ASSERT_TRUE(insertWarehouse(db(), Warehouse{2, u8("ΑΛΛΗ ΧΡΗΣΗ"), {}, {}, {}, {}, 0}).ok);
    TfiApografi w;
    EXPECT_EQ(w.warehouses->count(), 1);  // only the active year's

    // Without an item the editor refuses and stays open, with the focus on the quantity.
    dlg().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewApografi&>(d);
        showActive(e);
        e.btSave->click();
        EXPECT_EQ(str(QApplication::focusWidget()->objectName()), "edPosotita");
        EXPECT_EQ(e.edApothikiDescr->text(), u8("ΚΕΝΤΡΙΚΗ"));
        e.ShowItem(findItem(dmTables().db(), QStringLiteral("Χ1")));
        e.edPosotita->setValue(3);
        e.edTotal->setValue(7.5);
        e.btSave->click();
        return e.result();
    });
    w.btNewApografiClick();
    EXPECT_EQ(dlg().messages, QStringList{msg::noItemChosen()});
    EXPECT_EQ(w.dbgApothiki->cell(1, 1), QStringLiteral("7,50"));
    EXPECT_EQ(w.dbgApografi->rowCells(1), (QStringList{QStringLiteral("Χ1"), QStringLiteral("3,00"), QStringLiteral("7,50")}));

    // Details: nothing to save, quantity and value not editable.
    dlg().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewApografi&>(d);
        EXPECT_FALSE(e.btSave->isVisibleTo(&e));
        EXPECT_FALSE(e.pnPosotita->isEnabled());
        EXPECT_FALSE(e.btSelectEidos->isEnabled());
        EXPECT_EQ(e.edEidosDescr->text(), u8("ΒΙΔΑ"));
        return int(QDialog::Rejected);
    });
    w.btDetails->click();

    // A change of a line whose item has gone: the item box stays empty, the total follows.
    ASSERT_TRUE(db().execCount(QStringLiteral("DELETE FROM comp.Eidh")) == 1);
    dlg().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewApografi&>(d);
        EXPECT_TRUE(e.edEidosDescr->text().isEmpty());
        EXPECT_EQ(e.btSave->text(), u8("Μεταβολή Απογραφής Είδους"));
        e.edTotal->setValue(1234.5);
        e.btSave->click();
        return e.result();
    });
    w.btChangeApografi->click();
    // Amounts grouped in thousands, as every window shows them.
    EXPECT_EQ(w.dbgApothiki->cell(1, 1), QStringLiteral("1.234,50"));
    EXPECT_EQ(w.dbgApografi->cell(2, 1), QStringLiteral("1.234,50"));

    dlg().reset();
    dlg().answers.enqueue(Answer::Yes);
    w.btDeleteApografi->click();
    EXPECT_EQ(str(dlg().messages.value(0)), "Είστε σίγουροι ότι θέλετε να διαγράψετε το είδος με κωδικό \"Χ1\" από την απογραφή;");
    EXPECT_EQ(w.dbgApothiki->cell(1, 1), QStringLiteral("0,00"));
    EXPECT_EQ(w.lines->count(), 0);

    // The item list opened from here cannot delete.
    dlg().modals.enqueue([](QDialog& d) {
        EXPECT_FALSE(dynamic_cast<TfiEidh&>(d).btDelete->isEnabled());
        return int(QDialog::Rejected);
    });
    w.btNewEidos->click();
    EXPECT_TRUE(tbl("tblApothiki").active());
    EXPECT_TRUE(dlg().modals.isEmpty());
}

// ---- The limit of a warehouse's total, as the clerk works -----------------------------------------

// The editor of a new line, from the inventory window's button: the item of the code chosen with F3
// in the quantity (clicked into) and its picker, the quantity typed and left with Tab (which prices
// the value), the save clicked. `refused` gets the editor the save left open, for the clerk's work
// there; an editor still open after it is left through its exit button.
void enterInventoryLine(TfiApografi& w, const QString& code, const QString& quantity,
                        const std::function<void(TfiNewApografi&)>& refused = {}) {
    test::dialogs().modals.enqueue([&](QDialog& d) {
        auto& e = dynamic_cast<TfiNewApografi&>(d);
        showActive(e);
        test::clickAsDesktop(e.edPosotita);
        test::dialogs().modals.enqueue([code](QDialog& picker) {
            auto& p = dynamic_cast<TfiSelectEidos&>(picker);
            EXPECT_TRUE(p.grid->moveTo(code));
            QTest::keyClick(p.dbgEidh, Qt::Key_Return);
            return p.result();
        });
        QTest::keyClick(e.edPosotita, Qt::Key_F3);
        EXPECT_EQ(e.edEidosCode->text(), code);
        QTest::keyClicks(e.edPosotita, quantity);
        QTest::keyClick(e.edPosotita, Qt::Key_Tab);
        test::clickAsDesktop(e.btSave);
        if (e.isVisible() && e.result() != QDialog::Accepted && refused) refused(e);
        if (e.isVisible() && e.result() != QDialog::Accepted) test::clickAsDesktop(e.btExit);
        return e.result();
    });
    test::clickAsDesktop(w.btNewApografi);
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
}

// The quantity of the editor's line typed over what it holds and left with Tab, then the save.
void retypeQuantity(TfiNewApografi& e, const QString& quantity) {
    test::clickAsDesktop(e.edPosotita);
    QTest::keyClick(e.edPosotita, Qt::Key_End);
    QTest::keyClick(e.edPosotita, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClicks(e.edPosotita, quantity);
    QTest::keyClick(e.edPosotita, Qt::Key_Tab);
    test::clickAsDesktop(e.btSave);
}

// The line of the code marked in the window's line grid with the arrow keys.
void markInventoryLine(TfiApografi& w, const QString& code) {
    w.dbgApografi->setFocus(Qt::MouseFocusReason);
    for (int i = 0; i < w.lines->count() && w.lines->currentKey() != code; ++i) QTest::keyClick(w.dbgApografi, Qt::Key_Up);
    EXPECT_EQ(w.lines->currentKey(), code);
}

// No write of the inventory window leaves a warehouse's total beyond the amount limit: three items
// of 60.000.000.000,00, lines of quantities 1 and -1 entered through the editor (each taken, its
// total within the limit), then a line deleted through the delete button with its question
// answered, changed through its editor, or one more entered. A write whose total would pass the
// limit is refused by its message: the line deleted stays, marked, and the editor of a change or an
// insert stays open with the item, quantity and value typed, for the clerk to mend and save, or to
// leave, and nothing is written. Run with the scripted boxes and with real ones, clicked as on a
// desktop.
TEST_F(ItemWindows, NoWarehouseTotalBeyondTheLimitAsTheClerkWorks) {
    const double v = 60000000000.0;
    const QString warehouse = u8("ΚΕΝΤΡΙΚΗ");
    for (const char* code : {"Χ1", "Χ2", "Χ3"}) addItem(u8(code), v);
    addWarehouse(warehouse);
    enum class Then { Delete, Change, Insert };
    const struct {
        const char* what;
        QStringList quantities;  // of the lines Χ1, Χ2, ... entered first
        Then then;
        const char* line;    // the line deleted or changed, or the item of the line entered last
        const char* typed;   // the quantity typed into the changed or entered line
        double would;        // the warehouse's total the write would make
        const char* mended;  // typed after a refusal and saved; nullptr: the clerk leaves the editor
        double total;        // the warehouse's total at the end
    } cases[] = {
        {"1, -1, 1: the -1 line deleted, refused", {"1", "-1", "1"}, Then::Delete, "Χ2", nullptr, 2 * v, nullptr, v},
        {"1, -1, 0,5: the -1 line deleted, taken", {"1", "-1", "0,5"}, Then::Delete, "Χ2", nullptr, 1.5 * v, nullptr, 1.5 * v},
        {"1, -1, 1: the -1 line changed to 1, refused, left", {"1", "-1", "1"}, Then::Change, "Χ2", "1", 3 * v, nullptr, v},
        {"1, -1, 1: the -1 line changed to 1, refused, mended to -0,5",
         {"1", "-1", "1"}, Then::Change, "Χ2", "1", 3 * v, "-0,5", 1.5 * v},
        {"1: a line of 1 entered, refused, left", {"1"}, Then::Insert, "Χ2", "1", 2 * v, nullptr, v},
        {"1: a line of 1 entered, refused, mended to 0,5", {"1"}, Then::Insert, "Χ2", "1", 2 * v, "0,5", 1.5 * v},
        {"1, -1: a line of 1 entered, taken", {"1", "-1"}, Then::Insert, "Χ3", "1", v, nullptr, v},
    };
    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    for (const bool real : {false, true}) {
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (real ? ", real boxes" : ", scripted boxes"));
            db().exec(QStringLiteral("DELETE FROM %1").arg(db().qualified(QStringLiteral("Apografi"))));
            db().exec(QStringLiteral("UPDATE %1 SET TotalApografi = 0").arg(db().qualified(QStringLiteral("Apothiki"))));
            dlg().reset();
            const QString line = u8(c.line);
            const QString refusal = msg::warehouseTotalBeyondLimit(warehouse, c.would);
            const bool refused = !withinAmountLimit(c.would);
            QStringList expected;  // the messages the clerk is shown
            int keptOpen = 0;      // editors the refusal left open
            dlg().modals.enqueue([&](QDialog& d) {
                auto& w = dynamic_cast<TfiApografi&>(d);
                showActive(w);
                for (qsizetype i = 0; i < c.quantities.size(); ++i)
                    enterInventoryLine(w, QStringLiteral("Χ%1").arg(i + 1), c.quantities[i]);
                EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(u'|'));
                // Where the clerk sees a refused line: still in its editor, as typed.
                const auto stillTyped = [&](TfiNewApografi& e) {
                    ++keptOpen;
                    EXPECT_EQ(str(dlg().messages.join(u'|')), str(refusal));
                    EXPECT_TRUE(e.isVisible());
                    EXPECT_EQ(QApplication::focusWidget(), e.edPosotita);
                    EXPECT_EQ(e.edEidosCode->text(), line);
                    EXPECT_EQ(e.edPosotita->text(), QStringLiteral("1,00"));
                    EXPECT_EQ(e.edTotal->text(), QStringLiteral("60.000.000.000,00"));
                    if (c.mended) retypeQuantity(e, QString::fromUtf8(c.mended));
                };
                switch (c.then) {
                case Then::Delete:
                    markInventoryLine(w, line);
                    dlg().answers.enqueue(Answer::Yes);
                    test::clickAsDesktop(w.btDeleteApografi);
                    expected << msg::inventoryLineDeleteQuestion(line);
                    if (refused) expected << refusal;
                    // A refused delete leaves the line in the grid, marked.
                    EXPECT_EQ(w.lines->count(), int(c.quantities.size()) - (refused ? 0 : 1));
                    if (refused) { EXPECT_EQ(w.lines->currentKey(), line); }
                    break;
                case Then::Change:
                    markInventoryLine(w, line);
                    dlg().modals.enqueue([&](QDialog& editor) {
                        auto& e = dynamic_cast<TfiNewApografi&>(editor);
                        showActive(e);
                        retypeQuantity(e, QString::fromUtf8(c.typed));
                        if (e.isVisible() && e.result() != QDialog::Accepted) stillTyped(e);
                        if (e.isVisible() && e.result() != QDialog::Accepted) test::clickAsDesktop(e.btExit);
                        return e.result();
                    });
                    test::clickAsDesktop(w.btChangeApografi);
                    if (refused) expected << refusal;
                    break;
                case Then::Insert:
                    enterInventoryLine(w, line, QString::fromUtf8(c.typed), stillTyped);
                    if (refused) expected << refusal;
                    break;
                }
                EXPECT_TRUE(dlg().modals.isEmpty());
                EXPECT_EQ(keptOpen, refused && c.then != Then::Delete ? 1 : 0);
                EXPECT_EQ(str(dlg().messages.join(u'|')), str(expected.join(u'|')));
                // The window shows what the store holds.
                EXPECT_EQ(w.dbgApothiki->cell(1, 1), printAmount(c.total));
                return int(QDialog::Rejected);
            });
            m.runCommand(QStringLiteral("acApografi"));
            EXPECT_TRUE(dlg().modals.isEmpty());
            // Read back from the store.
            const std::optional<Warehouse> stored = findWarehouse(db(), 1, warehouse);
            ASSERT_TRUE(stored);
            EXPECT_NEAR(stored->TotalApografi.value, c.total, 0.001);
            double sum = 0;
            for (const QVariantList& r : db().select(
                     QStringLiteral("SELECT EidosTotal FROM %1").arg(db().qualified(QStringLiteral("Apografi")))))
                sum += r[0].toDouble();
            EXPECT_NEAR(sum, c.total, 0.001);
            const std::optional<InventoryLine> kept = findLine(db(), 1, warehouse, line);
            switch (c.then) {
            case Then::Delete: EXPECT_EQ(kept.has_value(), refused); break;
            case Then::Change:
                ASSERT_TRUE(kept);
                EXPECT_EQ(kept->EidosPosotita.value, c.mended ? -0.5 : -1);
                break;
            case Then::Insert:
                EXPECT_EQ(kept.has_value(), !refused || c.mended);
                if (kept) { EXPECT_EQ(kept->EidosPosotita.value, c.mended ? 0.5 : 1); }
                break;
            }
        }
        if (boxes) { EXPECT_GT(boxes->shown(), 0); }
    }
}

TEST_F(ItemWindows, APostalCodeOfSevenToTenCharactersKeepsItsFirstSix) {
    TfiApografi w;
    const struct {
        const char* descr;
        const char* typed;
        const char* stored;
    } cases[] = {{"Α", "3822112", "382211"}, {"Β", "38221123456", "382211"}};  // the field takes 10
    for (const auto& c : cases) {
        dlg().modals.enqueue([&](QDialog& d) {
            auto& e = dynamic_cast<TfiNewApothiki&>(d);
            e.edDescr->setText(u8(c.descr));
            QTest::keyClicks(e.edTK, QString::fromLatin1(c.typed));
            EXPECT_LE(e.edTK->text().size(), 10);
            e.btSave->click();
            return e.result();
        });
        w.btNewApothiki->click();
        EXPECT_EQ(str(findWarehouse(db(), 1, u8(c.descr))->TK), c.stored);
    }

    // A change keeps the description and writes the address.
    dlg().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewApothiki&>(d);
        EXPECT_FALSE(e.edDescr->isEnabled());
        EXPECT_EQ(e.btSave->text(), u8("Μεταβολή Στοιχείων Αποθήκης"));
        e.edCity->setText(u8("ΛΑΡΙΣΑ"));
        e.btSave->click();
        return e.result();
    });
    w.btChangeApothiki->click();
    EXPECT_EQ(findWarehouse(db(), 1, w.warehouses->currentKey())->City, u8("ΛΑΡΙΣΑ"));
    EXPECT_TRUE(dlg().messages.isEmpty());
}

TEST_F(ItemWindows, DeletingAWarehouseFromTheWindowTakesItsLines) {
    addWarehouse(u8("ΚΕΝΤΡΙΚΗ"));
    ASSERT_TRUE(insertLine(db(), InventoryLine{1, u8("ΚΕΝΤΡΙΚΗ"), QStringLiteral("Χ1"), 1, 1}).ok);
    TfiApografi w;
    dlg().answers.enqueue(Answer::Yes);
    w.btDeleteApothiki->click();
    EXPECT_EQ(str(dlg().messages.value(0)), "Είστε σίγουροι ότι θέλετε να διαγράψετε την αποθήκη : \"ΚΕΝΤΡΙΚΗ\";");
    EXPECT_EQ(count("Apothiki"), 0);
    EXPECT_EQ(count("Apografi"), 0);
    EXPECT_EQ(w.warehouses->count(), 0);
}

TEST_F(ItemWindows, PrintoutsGoThroughThePrintDialogAndThePreview) {
    addItem(QStringLiteral("Χ1"));
    addWarehouse(u8("ΚΕΝΤΡΙΚΗ"));
    const auto printDialog = [](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
        return int(QDialog::Accepted);
    };
    QStringList shown;
    const auto preview = [&](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&d), nullptr);
        shown << d.windowTitle();
        return int(QDialog::Rejected);
    };
    {
        TfiEidh list;
        dlg().modals.enqueue(printDialog);
        dlg().modals.enqueue(preview);
        list.btPrint->click();
        EXPECT_TRUE(list.dbgEidh->isEnabled());
    }
    TfiApografi w;
    dlg().answers.enqueue(Answer::Yes);
    dlg().modals.enqueue(printDialog);
    dlg().modals.enqueue(preview);
    w.btPreview->click();
    // A cancelled print dialog prints nothing.
    dlg().answers.enqueue(Answer::No);
    dlg().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btPrint->click();
    EXPECT_EQ(dlg().messages, QStringList(2, msg::certifiedFormQuestion()));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_FALSE(tbl("tblTempPrint").active());
}

}  // namespace
