// Amounts of the item file and the inventory as an older version or another program stored them,
// planted by SQL: a text that is no number ("12a,5", "12a", "abc", an empty text) kept in the
// numeric column, a number, a number beyond the largest amount. Each window that saves such an
// amount is opened through its command and worked by keys and clicks: it shows the amount as it
// stands, and a save the clerk gave without touching it keeps it byte for byte (its SQLite type
// too) or refuses by name with the focus in the field; never stored as 0 or as the number its first
// characters make. A value typed over it replaces it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"
#include "reference/ReferenceHooks.h"
#include "reference/items/Items.h"
#include "reference/items/TfiApografi.h"
#include "reference/items/TfiEidh.h"
#include "reference/items/TfiNewApografi.h"
#include "reference/items/TfiNewEidos.h"
#include "reference/items/TfiSelectEidos.h"
#include "reference/lists/ListGrid.h"
#include "support/ActiveWindow.h"
#include "support/KeptAmounts.h"
#include "support/TestSupport.h"

namespace vlt::itemamounts {
namespace {

using test::str;
using test::showActive;
using test::settle;
using test::u8;

const QString kAfm = QStringLiteral("123456789");

class ItemStoredAmounts : public ::testing::Test {
protected:
    test::DataRoot root;
    std::unique_ptr<TfiMain> main;

    void SetUp() override {
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
        root.signIn(QStringLiteral("D"));
        StartupHooks hooks;
        reference::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        test::dialogs().reset();
    }
    Database& db() { return root.db(); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    QString table(const char* name) { return db().qualified(QString::fromLatin1(name)); }

    void plantItem(const char* code, const char* price) {
        db().exec(QStringLiteral("INSERT INTO %1 (Code, Descr, MonMetr, TimiMonadas, IntrastatCode, EidosType) "
                                 "VALUES (?, ?, ?, %2, '', 0)")
                      .arg(table("Eidh"), QLatin1String(price)),
                  {u8(code), u8("ΒΙΔΑ"), u8("ΤΕΜ")});
    }
    void plantWarehouse() {
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Descr, City, TotalApografi) VALUES (1, ?, ?, 0)").arg(table("Apothiki")),
                  {u8("ΚΕΝΤΡΙΚΗ"), u8("ΒΟΛΟΣ")});
    }
    void plantLine(const char* code, const char* quantity, const char* value) {
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, ApothikiDescr, EidosCode, EidosPosotita, EidosTotal) "
                                 "VALUES (1, ?, ?, %2, %3)")
                      .arg(table("Apografi"), QLatin1String(quantity), QLatin1String(value)),
                  {u8("ΚΕΝΤΡΙΚΗ"), u8(code)});
    }
    // A column as SQLite holds it: its type and its value as SQL quotes it.
    std::string held(const char* tableName, const char* column, const char* where = "1=1") {
        return str(db().scalar(QStringLiteral("SELECT typeof(%2) || ' ' || quote(%2) FROM %1 WHERE %3")
                                   .arg(table(tableName), QLatin1String(column), u8(where)))
                       .toString());
    }
    // Every row of the inventory's tables, every column as SQL quotes it.
    QStringList inventoryImage() {
        QStringList out;
        for (const char* t : {"Apothiki", "Apografi", "Eidh"})
            for (const QVariantList& r : db().select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table(t)))) {
                QStringList cells;
                for (const QVariant& v : r) cells << QString::fromLatin1(v.typeName()) + u':' + v.toString();
                out << QString::fromLatin1(t) + u' ' + cells.join(u'|');
            }
        return out;
    }
};

// ---- The item card -------------------------------------------------------------------------------

// The card of a stored item through «Αρχείο Ειδών» and «Μεταβολή Είδους»: the price as it stands;
// the description typed and the save given from it, or the price tabbed through first, keeps the
// price as stored (a number beyond the largest amount, tabbed through, is refused by name there);
// a price typed replaces it. The catalogue prints the price as the card shows it.
TEST_F(ItemStoredAmounts, TheItemCardShowsAndKeepsAStoredPrice) {
    enum class Path { FromDescription, ThroughPrice, Typed };
    const struct {
        const char* name;
        Path path;
    } paths[] = {{"the description typed, the save button", Path::FromDescription},
                 {"the price tabbed through, the save button", Path::ThroughPrice},
                 {"a price typed over it", Path::Typed}};
    for (const test::StoredForm& form : test::kStoredForms) {
        for (const auto& path : paths) {
            SCOPED_TRACE(std::string(form.name) + ", " + path.name);
            db().exec(QStringLiteral("DELETE FROM %1").arg(table("Eidh")));
            plantItem("Χ1", form.sql);
            const std::string before = held("Eidh", "TimiMonadas");
            dlg().reset();
            QString shown;
            QStringList said;
            bool focusInPrice = false;
            dlg().modals.enqueue([&](QDialog& d) {
                auto& list = dynamic_cast<items::TfiEidh&>(d);
                showActive(list);
                dlg().modals.enqueue([&](QDialog& card) {
                    auto& e = dynamic_cast<items::TfiNewEidos&>(card);
                    showActive(e);
                    shown = e.edTimiMonadas->text();
                    e.edDescr->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(e.edDescr, Qt::Key_End);
                    test::type(e.edDescr, QStringLiteral(" 2"));
                    if (path.path != Path::FromDescription) e.edTimiMonadas->setFocus(Qt::TabFocusReason);
                    if (path.path == Path::Typed) test::type(e.edTimiMonadas, QStringLiteral("7,25"));
                    test::clickAsDesktop(e.btSave);
                    settle();
                    said = dlg().messages;
                    focusInPrice = QApplication::focusWidget() == e.edTimiMonadas;
                    if (e.isVisible() && e.result() != QDialog::Accepted) e.reject();
                    return e.result();
                });
                list.btChange->setFocus(Qt::TabFocusReason);
                QTest::keyClick(list.btChange, Qt::Key_Return);
                EXPECT_TRUE(dlg().modals.isEmpty());
                return int(QDialog::Rejected);
            });
            main->runCommand(QStringLiteral("acEidh"));
            EXPECT_TRUE(dlg().modals.isEmpty());
            EXPECT_EQ(str(shown), form.shown);
            if (path.path == Path::ThroughPrice && test::beyondLimit(form)) {
                EXPECT_EQ(str(said.join(u'|')), str(u8("Η τιμή μονάδας του είδους (1.000.000.000.000,00)") + u8(test::kBeyondLimit)));
                EXPECT_TRUE(focusInPrice);
                EXPECT_EQ(held("Eidh", "Descr"), "text 'ΒΙΔΑ'");
                EXPECT_EQ(held("Eidh", "TimiMonadas"), before);
                continue;
            }
            EXPECT_TRUE(said.isEmpty()) << str(said.join(u'|'));
            EXPECT_EQ(held("Eidh", "Descr"), "text 'ΒΙΔΑ 2'");
            if (path.path == Path::Typed) {
                EXPECT_EQ(held("Eidh", "TimiMonadas"), "real 7.25");
                continue;
            }
            EXPECT_EQ(held("Eidh", "TimiMonadas"), before);
            const QList<QStringList> catalogue = items::fillCatalogue(root.dm());
            ASSERT_EQ(catalogue.size(), 1);
            EXPECT_EQ(str(catalogue[0].value(3)), form.shown);
        }
    }
}

// ---- Inventory lines -----------------------------------------------------------------------------

// A stored line through «Διαχείριση Απογραφής» and «Μεταβολή Απογραφής Είδους», its quantity or its
// value planted in each form, the other a number: the grid and the editor show it as it stands;
// the save given at once keeps a quantity the reading refuses as stored, and refuses such a value
// by name with the focus in it (the warehouse's total is made of it), writing nothing; a number
// beyond the largest amount is refused by the store's words. A value typed over it replaces it.
TEST_F(ItemStoredAmounts, AnInventoryLineKeepsAStoredQuantityAndNamesAStoredValue) {
    enum class Column { Quantity, Value };
    const struct {
        const char* name;
        Column column;
        int gridColumn;
    } columns[] = {{"the quantity", Column::Quantity, 1}, {"the value", Column::Value, 2}};
    plantItem("Χ1", "2.5");
    for (const auto& column : columns) {
        for (const test::StoredForm& form : test::kStoredForms) {
            for (const bool typed : {false, true}) {
                if (typed && (form.number || column.column == Column::Quantity)) continue;
                SCOPED_TRACE(std::string(column.name) + " " + form.name + (typed ? ", a value typed over it" : ""));
                db().exec(QStringLiteral("DELETE FROM %1").arg(table("Apografi")));
                db().exec(QStringLiteral("DELETE FROM %1").arg(table("Apothiki")));
                plantWarehouse();
                const bool quantity = column.column == Column::Quantity;
                plantLine("Χ1", quantity ? form.sql : "3", quantity ? "7.5" : form.sql);
                const QStringList before = inventoryImage();
                const std::string heldBefore = held("Apografi", quantity ? "EidosPosotita" : "EidosTotal");
                dlg().reset();
                QString inGrid, inField;
                QStringList said;
                QWidget* focus = nullptr;
                QLineEdit* quantityField = nullptr;
                QLineEdit* valueField = nullptr;
                dlg().modals.enqueue([&](QDialog& d) {
                    auto& w = dynamic_cast<items::TfiApografi&>(d);
                    showActive(w);
                    EXPECT_TRUE(w.lines->moveTo(u8("Χ1")));
                    inGrid = w.dbgApografi->cell(column.gridColumn, w.dbgApografi->row());
                    dlg().modals.enqueue([&](QDialog& editor) {
                        auto& e = dynamic_cast<items::TfiNewApografi&>(editor);
                        showActive(e);
                        quantityField = e.edPosotita;
                        valueField = e.edTotal;
                        inField = (quantity ? e.edPosotita : e.edTotal)->text();
                        if (typed) {
                            test::clickAsDesktop(e.edTotal);
                            QTest::keyClick(e.edTotal, Qt::Key_A, Qt::ControlModifier);
                            test::type(e.edTotal, QStringLiteral("9"));
                        }
                        test::clickAsDesktop(e.btSave);
                        settle();
                        said = dlg().messages;
                        focus = QApplication::focusWidget();
                        if (e.isVisible() && e.result() != QDialog::Accepted) e.reject();
                        return e.result();
                    });
                    test::clickAsDesktop(w.btChangeApografi);
                    return int(QDialog::Rejected);
                });
                main->runCommand(QStringLiteral("acApografi"));
                EXPECT_TRUE(dlg().modals.isEmpty());
                EXPECT_EQ(str(inGrid), form.shown);
                // The quantity has the focus: a number loses its thousands separators as it is entered.
                QString inFieldShown = u8(form.shown);
                if (quantity && form.number) inFieldShown.remove(u'.');
                EXPECT_EQ(str(inField), str(inFieldShown));
                if (typed) {
                    EXPECT_TRUE(said.isEmpty()) << str(said.join(u'|'));
                    EXPECT_EQ(held("Apografi", "EidosTotal"), "real 9.0");
                    EXPECT_EQ(held("Apothiki", "TotalApografi"), "real 9.0");
                    continue;
                }
                if (test::beyondLimit(form)) {
                    const char* name = quantity ? "Η ποσότητα του είδους (1.000.000.000.000,00)"
                                                : "Η αξία απογραφής του είδους (1.000.000.000.000,00)";
                    EXPECT_EQ(str(said.join(u'|')), str(u8(name) + u8(test::kBeyondLimit)));
                    EXPECT_EQ(focus, quantityField);
                    EXPECT_EQ(inventoryImage(), before);
                    continue;
                }
                if (!quantity && !form.number) {
                    EXPECT_EQ(str(said.join(u'|')), str(test::unreadAmount("Η αξία απογραφής του είδους", form) + u8(test::kTypeTheRightAmount)));
                    EXPECT_EQ(focus, valueField);
                    EXPECT_EQ(inventoryImage(), before);
                    continue;
                }
                EXPECT_TRUE(said.isEmpty()) << str(said.join(u'|'));
                EXPECT_EQ(held("Apografi", quantity ? "EidosPosotita" : "EidosTotal"), heldBefore);
                EXPECT_EQ(held("Apothiki", "TotalApografi"), quantity ? "real 7.5" : "real 12.5");
            }
        }
    }
}

// A line whose stored value the reading refuses leaves no total to write: deleting another line
// of the warehouse through the window is refused, naming the line, and nothing changes; the value
// typed anew in that line's editor makes the total again.
TEST_F(ItemStoredAmounts, NoWarehouseTotalIsMadeOfAStoredValueTheReadingRefuses) {
    plantItem("Χ1", "2.5");
    plantItem("Χ2", "2.5");
    plantWarehouse();
    plantLine("Χ1", "3", "'12a'");
    plantLine("Χ2", "2", "5");
    const QStringList before = inventoryImage();
    dlg().modals.enqueue([&](QDialog& d) {
        auto& w = dynamic_cast<items::TfiApografi&>(d);
        showActive(w);
        EXPECT_TRUE(w.lines->moveTo(u8("Χ2")));
        dlg().answers.enqueue(Answer::Yes);
        test::clickAsDesktop(w.btDeleteApografi);
        EXPECT_EQ(w.lines->count(), 2);
        EXPECT_TRUE(w.lines->moveTo(u8("Χ1")));
        dlg().modals.enqueue([&](QDialog& editor) {
            auto& e = dynamic_cast<items::TfiNewApografi&>(editor);
            showActive(e);
            test::clickAsDesktop(e.edTotal);
            QTest::keyClick(e.edTotal, Qt::Key_A, Qt::ControlModifier);
            test::type(e.edTotal, QStringLiteral("4"));
            test::clickAsDesktop(e.btSave);
            settle();
            return e.result();
        });
        test::clickAsDesktop(w.btChangeApografi);
        EXPECT_EQ(str(w.dbgApothiki->cell(1, w.dbgApothiki->row())), "9,00");
        return int(QDialog::Rejected);
    });
    main->runCommand(QStringLiteral("acApografi"));
    EXPECT_TRUE(dlg().modals.isEmpty());
    ASSERT_EQ(dlg().messages.size(), 2);
    EXPECT_EQ(str(dlg().messages[1]),
              "Η αξία απογραφής του είδους «Χ1» έχει αποθηκευτεί ως «12a», που δεν είναι αριθμός. Η συνολική αξία "
              "απογραφής της αποθήκης «ΚΕΝΤΡΙΚΗ» δεν μπορεί να υπολογιστεί: διορθώστε ή διαγράψτε τη γραμμή του "
              "είδους. Η διαδικασία ακυρώνεται");
    EXPECT_EQ(held("Apografi", "EidosTotal", "EidosCode = 'Χ1'"), "real 4.0");
    EXPECT_EQ(held("Apografi", "EidosTotal", "EidosCode = 'Χ2'"), "real 5.0");
    EXPECT_EQ(held("Apothiki", "TotalApografi"), "real 9.0");
    EXPECT_NE(inventoryImage(), before);
}

// A new line of an item whose stored price the reading refuses: the item box shows the price as it
// stands; leaving the quantity makes no value of it and says so, the save that left it stopping
// there with nothing written; the value typed then is saved, the price left as stored.
TEST_F(ItemStoredAmounts, ANewLineMakesNoValueOfAStoredPriceTheReadingRefuses) {
    plantItem("Χ1", "'12a,5'");
    plantWarehouse();
    QString price;
    QStringList saidAtQuantity;
    bool keptOpen = false, focusInQuantity = false;
    QString valueAfterQuantity;
    dlg().modals.enqueue([&](QDialog& d) {
        auto& w = dynamic_cast<items::TfiApografi&>(d);
        showActive(w);
        dlg().modals.enqueue([&](QDialog& editor) {
            auto& e = dynamic_cast<items::TfiNewApografi&>(editor);
            showActive(e);
            dlg().modals.enqueue([](QDialog& picker) {
                QTest::keyClick(dynamic_cast<items::TfiSelectEidos&>(picker).dbgEidh, Qt::Key_Return);
                return picker.result();
            });
            test::clickAsDesktop(e.btSelectEidos);
            price = e.edEidosTimi->text();
            test::clickAsDesktop(e.edPosotita);
            test::type(e.edPosotita, QStringLiteral("3"));
            test::clickAsDesktop(e.btSave);
            settle();
            saidAtQuantity = dlg().messages;
            keptOpen = e.isVisible() && e.result() != QDialog::Accepted;
            focusInQuantity = QApplication::focusWidget() == e.edPosotita;
            valueAfterQuantity = e.edTotal->text();
            test::clickAsDesktop(e.edTotal);
            test::type(e.edTotal, QStringLiteral("40"));
            test::clickAsDesktop(e.btSave);
            settle();
            if (e.isVisible() && e.result() != QDialog::Accepted) e.reject();
            return e.result();
        });
        test::clickAsDesktop(w.btNewApografi);
        return int(QDialog::Rejected);
    });
    main->runCommand(QStringLiteral("acApografi"));
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_EQ(str(price), "12a,5");
    EXPECT_EQ(str(saidAtQuantity.join(u'|')),
              "Η τιμή μονάδας του είδους έχει αποθηκευτεί ως «12a,5», που δεν είναι αριθμός. Η αξία απογραφής δεν "
              "υπολογίζεται από αυτή: πληκτρολογήστε την.");
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(focusInQuantity);
    EXPECT_EQ(str(valueAfterQuantity), "");
    EXPECT_EQ(dlg().messages.size(), 1) << str(dlg().messages.join(u'|'));
    EXPECT_EQ(held("Apografi", "EidosPosotita"), "real 3.0");
    EXPECT_EQ(held("Apografi", "EidosTotal"), "real 40.0");
    EXPECT_EQ(held("Eidh", "TimiMonadas"), "text '12a,5'");
}

}  // namespace
}  // namespace vlt::itemamounts
