// The income and expense budget: its categories, items and linked document types, the executed
// and remaining amounts over a period, the window's checks and messages, the Excel export read
// back from the workbook's XML, and the main-window command.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "../documents/DocumentFixture.h"
#include "platform/Workbook.h"
#include "budget/BudgetHooks.h"
#include "budget/BudgetStore.h"
#include "budget/BudgetWorkbook.h"
#include "budget/TfiNewProipKat.h"
#include "budget/TfiNewProipKatItem.h"
#include "budget/TfiProipDiax.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "support/Xlsx.h"
#include "platform/StringGrid.h"
#include "reference/doctypes/TfiViewPar.h"
#include "support/ActiveWindow.h"
#include "support/KeptAmounts.h"

namespace vlt::test {
namespace {

using namespace budget;

// ---- the company -------------------------------------------------------------------------------

// The documents' company (fiscal year 2024, code 1) with two document types of its own among the
// frequently used ones: an invoice and a credit note (Prosimo "-").
class BudgetCo : public DocumentCompany {
public:
    // The three type codes that the constructor enters into the shared ParCat table. The invoice
    // and the credit note differ only in Prosimo, "+" against "-", which is the sign the executed
    // amount gives them. The golden budget links the third type to no item, so its 999.00 document
    // must never reach an executed amount.
    static QString invoice() { return u8("ΒΤΙΜ"); }
    static QString credit() { return u8("ΒΠΙΣ"); }
    static QString other() { return u8("ΒΑΛΛ"); }

    BudgetCo() {
        addType(invoice(), u8("Τιμολόγιο Προϋπολογισμού"), QStringLiteral("+"));
        addType(credit(), u8("Πιστωτικό Προϋπολογισμού"), QStringLiteral("-"));
        addType(other(), u8("Άλλο Παραστατικό"), QStringLiteral("+"));
    }
    // Every type is written with ParType 1 and with MYF and MYFNew set to 1. INSERT OR REPLACE
    // means that if Code is unique in ParCat, adding a code a second time replaces its row instead
    // of failing.
    void addType(const QString& code, const QString& descr, const QString& prosimo) {
        db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo, MYF, MYFNew) VALUES (?, ?, 1, ?, 1, 1)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("ParCat"))),
                  {code, descr, prosimo});
    }
    // A document header of the fiscal year ("yyyy/mm/dd") with its gross total.
    void addDocument(const QString& type, const QString& date, double total, int xrisiCode = 1) {
        // Only the header is written, with no lines and no CompYpokCode. The ParNbr comes from
        // m_nbr, so every document this helper adds gets its own number, starting at "1".
        // xrisiCode defaults to fiscal year 1; another value puts the document in a different
        // year.
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, ParType, ParDate, ParCatType, ParNbr, TotalAxia) VALUES (?, 1, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {xrisiCode, date, type, QString::number(++m_nbr), total});
    }
    double itemAmount(int itemCode, const char* column) {
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ItemCode = ?")
                               .arg(QString::fromLatin1(column), db().qualified(Scope::Company, QStringLiteral("ProipDet"))),
                           {itemCode})
            .toDouble();
    }
    // The golden documents: invoices of 1,240.00 and 620.00, a credit note of 124.00, a document
    // of a type no item counts, all in 2024.
    void addGoldenDocuments() {
        // Worked totals for the whole year. Item 1 counts the invoice and the credit note: 1240 +
        // 620 − 124 = 1736, leaving 1500 − 1736 = −236. Item 2 counts the invoice alone: 1240 +
        // 620 = 1860, leaving 2000 − 1860 = 140. The 999.00 document counts in neither.
        addDocument(invoice(), QStringLiteral("2024/02/10"), 1240.00);
        addDocument(invoice(), QStringLiteral("2024/06/20"), 620.00);
        addDocument(credit(), QStringLiteral("2024/03/05"), 124.00);
        addDocument(other(), QStringLiteral("2024/03/06"), 999.00);
    }

private:
    // Shared by every addDocument call on this company; the first call pre-increments it, so the
    // first ParNbr is "1".
    int m_nbr = 0;
};

// Holds the codes the store writes back through its out-pointers; each stays 0 until
// makeGoldenBudget fills it.
struct GoldenBudget {
    int kat = 0, item1 = 0, item2 = 0;
};

// Category "ΠΩΛΗΣΕΙΣ" with item 1 (1,500.00, the invoice and the credit note) and item 2
// (2,000.00, the invoice alone).
GoldenBudget makeGoldenBudget(BudgetStore& store) {
    // The insert calls return a Refusal that tests false when the row is accepted. EXPECT is used
    // here rather than ASSERT because gtest's ASSERT macros can only appear in functions that
    // return void, and this function returns a GoldenBudget.
    GoldenBudget g;
    EXPECT_FALSE(store.insertCategory(u8("ΠΩΛΗΣΕΙΣ"), 1, &g.kat));
    EXPECT_FALSE(store.insertItem(g.kat, u8("Πωλήσεις εμπορευμάτων"), 1500.00, &g.item1));
    EXPECT_FALSE(store.insertItem(g.kat, u8("Πωλήσεις μόνο τιμολογίων"), 2000.00, &g.item2));
    // The same type may be linked under two items. Each item then counts that type's documents in
    // full, so the invoices reach item 1 and item 2 alike.
    EXPECT_FALSE(store.insertLink(g.kat, g.item1, BudgetCo::invoice(), u8("Τιμολόγιο Προϋπολογισμού")));
    EXPECT_FALSE(store.insertLink(g.kat, g.item1, BudgetCo::credit(), u8("Πιστωτικό Προϋπολογισμού")));
    EXPECT_FALSE(store.insertLink(g.kat, g.item2, BudgetCo::invoice(), u8("Τιμολόγιο Προϋπολογισμού")));
    return g;
}

// ---- the store ---------------------------------------------------------------------------------

TEST(Budget, ExecutedIsInvoicesLessCreditNotesAndEachItemCountsItsTypesWhole) {
    BudgetCo co;
    co.addGoldenDocuments();
    BudgetStore store(co.db(), 1);
    const GoldenBudget g = makeGoldenBudget(store);
    // CalcPosaProyp writes ItemPosoDone and ItemPosoRest into ProipDet for every item; itemAmount
    // then reads those stored values back.
    store.CalcPosaProyp(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
    EXPECT_DOUBLE_EQ(co.itemAmount(g.item1, "ItemPosoDone"), 1736.00);
    EXPECT_DOUBLE_EQ(co.itemAmount(g.item1, "ItemPosoRest"), -236.00);
    EXPECT_DOUBLE_EQ(co.itemAmount(g.item2, "ItemPosoDone"), 1860.00);
    EXPECT_DOUBLE_EQ(co.itemAmount(g.item2, "ItemPosoRest"), 140.00);

    // A period that leaves the June invoice out; an item with no linked type executes 0.
    int bare = 0;
    // This item is inserted before the second run so that the run meets an item with no links. Its
    // executed amount is 0 and its remainder is its whole budget of 10.
    ASSERT_FALSE(store.insertItem(g.kat, u8("Χωρίς παραστατικά"), 10.00, &bare));
    // 10 February counts, so the start date is inclusive; the 20 June invoice falls outside. Item
    // 1: 1240 − 124 = 1116. Item 2: 1240.
    store.CalcPosaProyp(QStringLiteral("2024/02/10"), QStringLiteral("2024/06/19"));
    EXPECT_DOUBLE_EQ(co.itemAmount(g.item1, "ItemPosoDone"), 1116.00);
    EXPECT_DOUBLE_EQ(co.itemAmount(g.item2, "ItemPosoDone"), 1240.00);
    EXPECT_DOUBLE_EQ(co.itemAmount(bare, "ItemPosoDone"), 0.00);
    EXPECT_DOUBLE_EQ(co.itemAmount(bare, "ItemPosoRest"), 10.00);
}

TEST(Budget, EveryDocumentTypeOfThePeriodCountsBeyondFifty) {
    // The accumulator has no fixed number of types: the 60th type met still counts.
    BudgetCo co;
    // The sixty codes run B00 to B59, zero-padded. Their documents fall on days 1 to 28 of January
    // in turn, and each total is 10 + t, so the document of B59 is 69.00.
    for (int t = 0; t < 60; ++t) {
        const QString code = QStringLiteral("B%1").arg(t, 2, 10, QLatin1Char('0'));
        co.addType(code, code, QStringLiteral("+"));
        co.addDocument(code, QStringLiteral("2024/01/%1").arg(1 + t % 28, 2, 10, QLatin1Char('0')), 10.0 + t);
    }
    BudgetStore store(co.db(), 1);
    int kat = 0, item = 0;
    ASSERT_FALSE(store.insertCategory(u8("ΚΑΤΗΓΟΡΙΑ"), 2, &kat));
    ASSERT_FALSE(store.insertItem(kat, u8("Είδος"), 100.00, &item));
    // Only the last type met is linked, so the item executes exactly its one document.
    ASSERT_FALSE(store.insertLink(kat, item, QStringLiteral("B59"), QStringLiteral("B59")));
    store.CalcPosaProyp(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
    EXPECT_DOUBLE_EQ(co.itemAmount(item, "ItemPosoDone"), 69.00);
    // typeTotals gives one entry for each type that has documents in the period, here all 60.
    EXPECT_EQ(store.typeTotals(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")).size(), 60);
}

TEST(Budget, ATypesAmountsAddUpBranchByBranchEachInKeyOrder) {
    // Entered by turns for two branches: summed branch by branch (those of branch 0 first), each
    // branch's in key order, so that the sum keeps its every bit as the year's index of fiscal
    // year and branch gives it.
    BudgetCo co;
    // Branches alternate in insertion order, 1, 0, 1, 0. Summed branch by branch with branch 0
    // first, the order is 0.2, 0.7, then 0.1, 0.3.
    const struct {
        int branch;
        double total;
    } docs[] = {{1, 0.1}, {0, 0.2}, {1, 0.3}, {0, 0.7}};
    // A local counter is used because BudgetCo::addDocument sets no branch; these rows are
    // inserted directly with CompYpokCode as the branch.
    int nbr = 0;
    for (const auto& d : docs)
        co.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, ParType, CompYpokCode, ParDate, ParCatType, ParNbr, TotalAxia) "
                                    "VALUES (1, 1, ?, '2024/03/01', ?, ?, ?)")
                         .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                     {d.branch, BudgetCo::invoice(), QString::number(++nbr), d.total});
    BudgetStore store(co.db(), 1);
    const GoldenBudget g = makeGoldenBudget(store);
    store.CalcPosaProyp(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
    // EXPECT_EQ, not EXPECT_DOUBLE_EQ, so that only the exact summation order passes.
    EXPECT_EQ(co.itemAmount(g.item2, "ItemPosoDone"), ((0.2 + 0.7) + 0.1) + 0.3);
    // Shows that insertion order gives a different double, so the check above really tells the two
    // orders apart.
    EXPECT_NE(((0.2 + 0.7) + 0.1) + 0.3, ((0.1 + 0.2) + 0.3) + 0.7);
}

TEST(Budget, DescriptionsAreUniqueWithinTheirYearOrCategory) {
    BudgetCo co;
    // Two stores over the same database, one for fiscal year 1 and one for fiscal year 2;
    // uniqueness is checked within each year only.
    BudgetStore year1(co.db(), 1);
    BudgetStore year2(co.db(), 2);
    int kat = 0;
    ASSERT_FALSE(year1.insertCategory(u8("ΕΞΟΔΑ ΓΡΑΦΕΙΟΥ"), 2, &kat));
    // The refusal carries both the message shown to the user and the field it concerns; a
    // duplicate description concerns Descr.
    const Refusal dup = year1.insertCategory(u8("ΕΞΟΔΑ ΓΡΑΦΕΙΟΥ"), 1);
    EXPECT_EQ(dup.message, u8("Υπάρχει ήδη καταχωρημένη Κατηγορία Προϋπολογισμού με αυτήν την περιγραφή. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(dup.field, Refusal::Descr);
    EXPECT_FALSE(year2.insertCategory(u8("ΕΞΟΔΑ ΓΡΑΦΕΙΟΥ"), 2));  // another fiscal year
    EXPECT_EQ(year1.categories().size(), 1);
    EXPECT_EQ(year2.categories().size(), 1);

    // Empty description, no type, amount not above 0.
    EXPECT_EQ(year1.insertCategory(QString(), 1).message,
              u8("Δεν έχετε πληκτρολογήσει Περιγραφή Κατηγορίας Προϋπολογισμού. Η διαδικασία ακυρώνεται"));
    // Type 0 means no type was chosen, and the store refuses it.
    const Refusal noType = year1.insertCategory(u8("ΑΛΛΗ"), 0);
    EXPECT_EQ(noType.message, u8("Δεν έχετε επιλέξει Τύπο Κατηγορίας Προϋπολογισμού. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(noType.field, Refusal::Type);
    EXPECT_EQ(year1.insertItem(kat, QString(), 5).message,
              u8("Δεν έχετε πληκτρολογήσει Περιγραφή Είδους Προϋπολογισμού. Η διαδικασία ακυρώνεται"));
    // An amount of 0 is refused, and so is −3 on the line after: the amount must be above 0.
    const Refusal noAmount = year1.insertItem(kat, u8("Χαρτί"), 0);
    EXPECT_EQ(noAmount.message, u8("Δεν έχετε πληκτρολογήσει Ποσό Είδους Προϋπολογισμού. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(noAmount.field, Refusal::Amount);
    EXPECT_TRUE(year1.insertItem(kat, u8("Χαρτί"), -3));

    // An item's description is unique within its category only.
    int other = 0;
    ASSERT_FALSE(year1.insertCategory(u8("ΑΛΛΗ"), 1, &other));
    // The earlier −3 attempt left no row, so this first accepted "Χαρτί" is the one the next
    // insert collides with.
    ASSERT_FALSE(year1.insertItem(kat, u8("Χαρτί"), 50));
    EXPECT_EQ(year1.insertItem(kat, u8("Χαρτί"), 60).message,
              u8("Υπάρχει ήδη καταχωρημένη Είδος Προϋπολογισμού με αυτήν την περιγραφή. Η διαδικασία ακυρώνεται"));
    // The same description under another category is accepted, because uniqueness is per category.
    EXPECT_FALSE(year1.insertItem(other, u8("Χαρτί"), 60));

    // A quote in a description is a value like any other.
    const QString quoted = u8("Ο'Brien \"ΑΕ\"'); DELETE FROM ProipMast; --");
    // The description goes in as a bound value. Inserting it a second time is refused as a
    // duplicate, which shows the quotes reach the uniqueness comparison unchanged. The list then
    // holds three categories and ends with this one.
    ASSERT_FALSE(year1.insertCategory(quoted, 1));
    EXPECT_TRUE(year1.insertCategory(quoted, 1));
    EXPECT_EQ(year1.categories().size(), 3);
    EXPECT_EQ(year1.categories().last().KatDescr, quoted);

    // Changes are written without the checks of a new row.
    year1.changeCategory(other, u8("ΕΞΟΔΑ ΓΡΑΦΕΙΟΥ"), 2);
    EXPECT_EQ(year1.categories().at(1).KatDescr, u8("ΕΞΟΔΑ ΓΡΑΦΕΙΟΥ"));
    EXPECT_EQ(year1.categories().at(1).KatType, 2);
}

TEST(Budget, ACategoryWithItemsAndAnItemWithLinksAreNotDeleted) {
    BudgetCo co;
    BudgetStore store(co.db(), 1);
    const GoldenBudget g = makeGoldenBudget(store);
    // Deletion is bottom-up: a category keeps while it has items, and an item keeps while it has
    // links. Every link must go first.
    EXPECT_EQ(store.deleteCategory(g.kat).message,
              u8("Δεν μπορείτε να διαγράψετε την συγκεκριμένη κατηγορία Προϋπολογισμού γιατί περιέχει Είδη."));
    EXPECT_EQ(store.deleteItem(g.kat, g.item2).message,
              u8("Δεν μπορείτε να διαγράψετε το συγκεκριμέν Είδος Προϋπολογισμού γιατί περιέχει Παραστατικά."));
    // A type already linked to this item is refused a second time, whatever description comes with
    // it.
    EXPECT_EQ(store.insertLink(g.kat, g.item2, BudgetCo::invoice(), u8("x")).message,
              u8("Το παραστατικό υπάρχει ήδη στο είδος Προϋπολογισμού. Η διαδικασία ακυρώνεται."));
    // deleteLink returns nothing to check; the item delete after it, which succeeds, shows the
    // link is gone.
    store.deleteLink(g.kat, g.item2, BudgetCo::invoice());
    EXPECT_FALSE(store.deleteItem(g.kat, g.item2));
    EXPECT_EQ(store.items(g.kat).size(), 1);
    store.deleteLink(g.kat, g.item1, BudgetCo::invoice());
    store.deleteLink(g.kat, g.item1, BudgetCo::credit());
    EXPECT_FALSE(store.deleteItem(g.kat, g.item1));
    EXPECT_FALSE(store.deleteCategory(g.kat));
    EXPECT_TRUE(store.categories().isEmpty());
}

TEST(Budget, PeriodIsTheYearUnlessBothFieldsAreFilled) {
    const QString ys = QStringLiteral("2024/01/01"), ye = QStringLiteral("2024/12/31");
    const struct {
        const char *start, *end, *wantStart, *wantEnd;
    } cases[] = {{"", "", "2024/01/01", "2024/12/31"},
                 {"2024/03/01", "", "2024/01/01", "2024/12/31"},
                 {"", "2024/03/31", "2024/01/01", "2024/12/31"},
                 {"2024/03/01", "2024/03/31", "2024/03/01", "2024/03/31"}};
    // Each case gives the period the window should use. A single filled field is ignored, and both
    // bounds fall back to the fiscal year's.
    for (const auto& c : cases) {
        const BudgetPeriod p = budgetPeriod(ys, ye, QString::fromLatin1(c.start), QString::fromLatin1(c.end));
        EXPECT_EQ(p.start, QString::fromLatin1(c.wantStart));
        EXPECT_EQ(p.end, QString::fromLatin1(c.wantEnd));
    }
}

// ---- the window --------------------------------------------------------------------------------

class BudgetWindow : public ::testing::Test {
protected:
    BudgetCo co;
    QStringList opened;

    void SetUp() override {
        co.addGoldenDocuments();
        // SubmitDoy is the tax office that the workbook's third row prints.
        co.session().CurrentCompany.SubmitDoy = u8("Α ΑΘΗΝΩΝ");
        // Replaces the step that opens a written workbook, so each test records the path instead
        // of launching anything; TearDown restores the default with an empty function.
        xlsx::setWorkbookOpener([this](const QString& p) { opened << p; });
        dialogs().reset();
    }
    void TearDown() override { xlsx::setWorkbookOpener({}); }
    QString afm() const { return QString::fromLatin1(DocumentCompany::kCompanyAfm); }
    // The default period's file under Books/<year>: the AFM, "_Proipologismos_", then both dates
    // as ddMMyyyy.
    QString workbook() const {
        return QDir(paths::dataRoot()).filePath(QStringLiteral("Books/2024/") + afm() +
                                                QStringLiteral("_Proipologismos_01012024_31122024.xlsx"));
    }
};

TEST_F(BudgetWindow, OpensOnTheYearWithTheAmountsComputed) {
    BudgetStore store(co.db(), 1);
    makeGoldenBudget(store);
    TfiProipDiax w;
    EXPECT_EQ(w.windowTitle(), u8("Διαχείριση Προϋπολογισμού Εσόδων - Εξόδων"));
    EXPECT_EQ(w.edBookStartDate->DateStr(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(w.edBookEndDate->DateStr(), QStringLiteral("2024/12/31"));
    // Row 0 of each grid is its header, so data starts at row 1. cell() takes the column first and
    // the row second.
    EXPECT_EQ(w.dbgProipMast->rowCells(1), QStringList{u8("ΠΩΛΗΣΕΙΣ")});
    EXPECT_EQ(w.dbgEntypa->rowCells(1),
              (QStringList{u8("Πωλήσεις εμπορευμάτων"), QStringLiteral("1.500,00"), QStringLiteral("1.736,00"), QStringLiteral("-236,00")}));
    EXPECT_EQ(w.dbgEntypa->rowCells(2),
              (QStringList{u8("Πωλήσεις μόνο τιμολογίων"), QStringLiteral("2.000,00"), QStringLiteral("1.860,00"), QStringLiteral("140,00")}));
    // Item 1 is current when the window opens, so its two links are listed.
    EXPECT_EQ(w.dbgItemParast->rowCells(1), (QStringList{BudgetCo::credit(), u8("Πιστωτικό Προϋπολογισμού")}));
    EXPECT_EQ(w.dbgItemParast->rowCells(2), (QStringList{BudgetCo::invoice(), u8("Τιμολόγιο Προϋπολογισμού")}));

    // The second item's links follow its row; the period of the fields counts after "Go".
    w.dbgEntypa->setRow(2);
    EXPECT_EQ(w.links().size(), 1);
    // The new dates change nothing until btGoClick runs the computation. From 1 March, item 1 is
    // 620 − 124 = 496; item 2 is 620, with 2000 − 620 = 1380 remaining.
    w.edBookStartDate->setDateStr(QStringLiteral("2024/03/01"));
    w.edBookEndDate->setDateStr(QStringLiteral("2024/12/31"));
    w.btGoClick();
    EXPECT_EQ(w.dbgEntypa->cell(2, 1), QStringLiteral("496,00"));
    EXPECT_EQ(w.dbgEntypa->cell(2, 2), QStringLiteral("620,00"));
    EXPECT_EQ(w.dbgEntypa->cell(3, 2), QStringLiteral("1.380,00"));
    // The recomputation refills the grid but leaves item 2 as the current row.
    EXPECT_EQ(w.currentItem()->ItemDescr, u8("Πωλήσεις μόνο τιμολογίων"));  // the current row stays
    EXPECT_EQ(dialogs().messages, QStringList{});
}

TEST_F(BudgetWindow, EditorsSaveWithTheirChecks) {
    TfiProipDiax w;
    // Nothing to change, delete or unlink in an empty budget; no item without a category.
    w.btChangeProipKatClick();
    w.btDelProipKatClick();
    w.btChangeProipItemClick();
    w.btDeleteProipItemClick();
    w.btDeleteParastClick();
    EXPECT_EQ(dialogs().messages,
              (QStringList{u8("Δεν υπάρχουν εγγραφές προς Μεταβολή."), u8("Δεν υπάρχον εγγραφές προς Διαγραφή."),
                           u8("Δεν υπάρχουν εγγραφές προς Μεταβολή."), u8("Δεν υπάρχον εγγραφές προς Διαγραφή."),
                           u8("Δεν υπάρχον εγγραφές προς Αποσύνδεση.")}));
    dialogs().reset();

    // A new category: refused without a type, saved with one.
    dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewProipKat&>(d);
        EXPECT_EQ(e.windowTitle(), u8("Εισαγωγή Νέας Κατηγορίας Προϋπολογισμού"));
        EXPECT_TRUE(e.IsNew);
        EXPECT_EQ(e.cbKatType->itemText(0), u8("--- Επιλέξτε Τύπο Κατηγορίας Προϋπολογισμού ---"));
        e.edDescr->setText(u8("ΕΞΟΔΑ"));
        // A save without a type leaves the dialog open with a Rejected result and records the
        // refusal message.
        e.btSaveProipKatClick();
        EXPECT_EQ(e.result(), int(QDialog::Rejected));
        // Combo index 2 is stored as KatType 2: the index is the type, and index 0 is the prompt.
        e.cbKatType->setCurrentIndex(2);
        e.btSaveProipKatClick();
        return e.result();
    });
    w.btNewProipKatClick();
    // Only the first save's refusal appears; the accepted save adds no message.
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν έχετε επιλέξει Τύπο Κατηγορίας Προϋπολογισμού. Η διαδικασία ακυρώνεται")});
    ASSERT_EQ(w.categories().size(), 1);
    EXPECT_EQ(w.categories().at(0).KatType, 2);

    // A new item; then its change, shown with its amount and written without checks.
    dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewProipKatItem&>(d);
        EXPECT_EQ(e.windowTitle(), u8("Εισαγωγή Νέου Είδους Προϋπολογισμού"));
        e.edDescr->setText(u8("Ενοίκια"));
        e.edPoso->setValue(1200);
        e.btSaveProipKatItemClick();
        return e.result();
    });
    w.btNewProipItemClick();
    dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewProipKatItem&>(d);
        EXPECT_FALSE(e.IsNew);
        EXPECT_EQ(e.edDescr->text(), u8("Ενοίκια"));
        EXPECT_EQ(e.edPoso->Value(), 1200);
        // 1300.5 is shown in the Greek format as "1.300,50", which also shows that a change is
        // written without the new-row checks.
        e.edPoso->setValue(1300.5);
        e.btSaveProipKatItemClick();
        return e.result();
    });
    w.btChangeProipItemClick();
    ASSERT_EQ(w.items().size(), 1);
    EXPECT_EQ(w.dbgEntypa->cell(1, 1), QStringLiteral("1.300,50"));

    // The category's change shows its description and type.
    dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewProipKat&>(d);
        EXPECT_FALSE(e.IsNew);
        EXPECT_EQ(e.edDescr->text(), u8("ΕΞΟΔΑ"));
        EXPECT_EQ(e.cbKatType->currentIndex(), 2);
        e.edDescr->setText(u8("ΕΞΟΔΑ ΕΔΡΑΣ"));
        e.btSaveProipKatClick();
        return e.result();
    });
    w.btChangeProipKatClick();
    EXPECT_EQ(w.dbgProipMast->cell(0, 1), u8("ΕΞΟΔΑ ΕΔΡΑΣ"));
    // Since the reset, only the missing-type refusal was recorded; the item's save, its change and
    // the category's change added none.
    EXPECT_EQ(dialogs().messages.size(), 1);
}

TEST_F(BudgetWindow, LinksComeFromThePickerAndDeletesAskFirst) {
    BudgetStore store(co.db(), 1);
    int kat = 0, item = 0;
    ASSERT_FALSE(store.insertCategory(u8("ΠΩΛΗΣΕΙΣ"), 1, &kat));
    ASSERT_FALSE(store.insertItem(kat, u8("Πωλήσεις"), 1500.00, &item));
    TfiProipDiax w;
    // Selects the type's row in the picker, offset by the grid's header rows, and confirms it as a
    // user would.
    const auto pick = [](const QString& code) {
        return [code](QDialog& d) {
            auto& list = dynamic_cast<TfiViewPar&>(d);
            const qsizetype row = list.Codes().indexOf(code);
            EXPECT_GE(row, 0);
            list.dbgParCat->setRow(int(row) + list.dbgParCat->fixedRows());
            list.btChangeClick();
            return d.result();
        };
    };
    dialogs().modals.enqueue(pick(BudgetCo::invoice()));
    w.btInsertParastClick();
    dialogs().modals.enqueue(pick(BudgetCo::invoice()));
    // The second pick of the same type is refused with the duplicate-link message, and no second
    // link is added.
    w.btInsertParastClick();
    EXPECT_EQ(dialogs().messages, QStringList{u8("Το παραστατικό υπάρχει ήδη στο είδος Προϋπολογισμού. Η διαδικασία ακυρώνεται.")});
    // The picker's ParCat table is closed again once the picker is done.
    EXPECT_FALSE(co.root.dm().tbl(QStringLiteral("tblParCat")).active());
    ASSERT_EQ(w.links().size(), 1);
    EXPECT_EQ(w.dbgItemParast->rowCells(1), (QStringList{BudgetCo::invoice(), u8("Τιμολόγιο Προϋπολογισμού")}));

    // The item with a link and its category are kept.
    dialogs().reset();
    // Both deletes are refused outright, before any Yes/No question is asked.
    w.btDeleteProipItemClick();
    w.btDelProipKatClick();
    EXPECT_EQ(dialogs().messages,
              (QStringList{u8("Δεν μπορείτε να διαγράψετε το συγκεκριμέν Είδος Προϋπολογισμού γιατί περιέχει Παραστατικά."),
                           u8("Δεν μπορείτε να διαγράψετε την συγκεκριμένη κατηγορία Προϋπολογισμού γιατί περιέχει Είδη.")}));

    // Unlink: "No" keeps, "Yes" removes; then the item and the category go the same way.
    dialogs().reset();
    // Each queued answer replies to the next question. The questions are recorded in messages too,
    // so the first unlink question appears even though "No" kept the link.
    dialogs().answers.enqueue(Answer::No);
    w.btDeleteParastClick();
    EXPECT_EQ(w.links().size(), 1);
    dialogs().answers.enqueue(Answer::Yes);
    w.btDeleteParastClick();
    EXPECT_TRUE(w.links().isEmpty());
    dialogs().answers.enqueue(Answer::Yes);
    w.btDeleteProipItemClick();
    dialogs().answers.enqueue(Answer::Yes);
    w.btDelProipKatClick();
    const QString unlink =
        u8("Να γίνει Αποσύνδεση του Παραστατικού : \"Τιμολόγιο Προϋπολογισμού\", από το Είδος του Προυπολογισμού;");
    EXPECT_EQ(dialogs().messages, (QStringList{unlink, unlink, u8("Να γίνει η Διαγραφή του Είδους του Προϋπολογισμού : \"Πωλήσεις\""),
                                               u8("Να γίνει η Διαγραφή της Κατηγορίας του Προϋπολογισμού : \"ΠΩΛΗΣΕΙΣ\"")}));
    EXPECT_TRUE(w.categories().isEmpty());
    EXPECT_TRUE(w.items().isEmpty());
}

TEST(Budget, CategoryEditorTakesNoTypedTypeAndClosesOnEsc) {
    BudgetCo co;
    BudgetStore store(co.db(), 1);
    TfiNewProipKat e(store);
    // Typing into the type combo does not change it; it stays on the prompt at index 0.
    type(e.cbKatType, u8("Έξ"));
    EXPECT_EQ(e.cbKatType->currentIndex(), 0);  // chosen only from the list
    bool closed = false;
    QObject::connect(&e, &QDialog::finished, [&] { closed = true; });
    // Escape in the description closes the dialog without saving anything.
    press(e.edDescr, Qt::Key_Escape);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(store.categories().isEmpty());
}

// ---- the workbook ------------------------------------------------------------------------------

TEST_F(BudgetWindow, WorkbookHoldsTheBudgetWithTheExceededRemainderInRed) {
    BudgetStore store(co.db(), 1);
    const GoldenBudget g = makeGoldenBudget(store);
    int kat2 = 0;
    // The quotes and the ampersand must come back intact from the workbook's XML.
    ASSERT_FALSE(store.insertCategory(u8("ΕΞΟΔΑ \"ΓΡΑΦΕΙΟΥ\" & ΛΟΙΠΑ"), 2, &kat2));
    ASSERT_FALSE(store.insertItem(kat2, u8("Χαρτί"), 80.00));
    TfiProipDiax w;
    // Returns true once the workbook is written; the recording opener then gets its path.
    ASSERT_TRUE(w.btExportToExcelClick());
    EXPECT_EQ(opened, QStringList{workbook()});
    EXPECT_EQ(dialogs().messages, QStringList{xlsx::workbookWrittenMessage(workbook())});
    const auto book = unzip(workbook());
    EXPECT_TRUE(QString::fromUtf8(book.value(QStringLiteral("xl/workbook.xml"))).contains(u8("<sheet name=\"ΕΣΟΔΑ\"")));
    EXPECT_EQ(cell(book, 1, QStringLiteral("B1")), u8("Παρακολούθηση Εκτέλεσης Προϋπολογισμού  (ΕΣΟΔΑ)"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("B2")), u8("ΕΠΩΝΥΜΙΑ : ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("B3")), u8("Α.Φ.Μ.   : ") + afm() + u8(" ,       Δ.Ο.Υ. : Α ΑΘΗΝΩΝ"));
    // Rows 1 to 4 are merged across columns B to E.
    for (const char* range : {"B1:E1", "B2:E2", "B3:E3", "B4:E4"})
        EXPECT_TRUE(sheetXml(book).contains(QStringLiteral("<mergeCell ref=\"%1\"/>").arg(QString::fromLatin1(range)))) << range;
    EXPECT_EQ(cell(book, 1, QStringLiteral("B5")), u8("Περιγραφή Κατηγορίας Προϋπολογισμού"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("C5")), u8("Προϋπολογισθέντα Ποσά"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("D5")), u8("Εκτελεσθέντα Ποσά"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("E5")), u8("Υπολοιπόμενα Ποσά"));
    // Categories two rows apart, their items numbered from 1, amounts as numbers.
    EXPECT_EQ(cell(book, 1, QStringLiteral("B7")), u8("ΠΩΛΗΣΕΙΣ"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("B9")), u8("1. Πωλήσεις εμπορευμάτων"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("C9")), QStringLiteral("1500"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("D9")), QStringLiteral("1736"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("E9")), QStringLiteral("-236"));
    // The negative remainder of −236 gets a red font; the positive one at row 11 has no font
    // colour set.
    EXPECT_EQ(fontColour(book, 1, QStringLiteral("E9")), QStringLiteral("FFFF0000"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("B11")), u8("2. Πωλήσεις μόνο τιμολογίων"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("D11")), QStringLiteral("1860"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("E11")), QStringLiteral("140"));
    EXPECT_EQ(fontColour(book, 1, QStringLiteral("E11")), QString());
    EXPECT_EQ(cell(book, 1, QStringLiteral("B13")), u8("ΕΞΟΔΑ \"ΓΡΑΦΕΙΟΥ\" & ΛΟΙΠΑ"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("B15")), u8("1. Χαρτί"));
    // An item with no links exports an executed amount of 0.
    EXPECT_EQ(cell(book, 1, QStringLiteral("D15")), QStringLiteral("0"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("B16")), QStringLiteral("<none>"));
    // Fitted columns B to F.
    for (const char* col : {"2", "3", "4", "5", "6"})
        EXPECT_TRUE(sheetXml(book).contains(QStringLiteral("<col min=\"%1\" max=\"%1\"").arg(QString::fromLatin1(col)))) << col;
    (void)g;
}

TEST_F(BudgetWindow, AWorkbookOpenElsewhereOrNotWritableIsRefusedAndThePreviousKept) {
    BudgetStore store(co.db(), 1);
    makeGoldenBudget(store);
    TfiProipDiax w;
    // The period of the fields names the file.
    w.edBookStartDate->setDateStr(QStringLiteral("2024/03/01"));
    w.edBookEndDate->setDateStr(QStringLiteral("2024/06/30"));
    const QString path = QDir(paths::dataRoot()).filePath(QStringLiteral("Books/2024/") + afm() +
                                                          QStringLiteral("_Proipologismos_01032024_30062024.xlsx"));
    ASSERT_TRUE(w.btExportToExcelClick());
    ASSERT_TRUE(QFileInfo::exists(path));
    dialogs().reset();
    const auto contents = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    const QByteArray previous = contents();

    // Open in the office suite (its lock file beside it).
    QFile lock(QFileInfo(path).dir().filePath(QStringLiteral(".~lock.") + QFileInfo(path).fileName() + QLatin1Char('#')));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    EXPECT_FALSE(w.btExportToExcelClick());
    EXPECT_EQ(dialogs().messages, QStringList{u8("Έχετε ήδη ανοικτό ένα αρχείο excel με τον προϋπολογισμό του ίδιου έτους. "
                                                 "Παρακαλούμε κλείστε το ανοικτό αρχείο excel και προσπαθείστε ξανά")});
    lock.remove();

    // A write that fails (a folder holds the new workbook's place): a Greek message, the
    // previous workbook whole.
    dialogs().reset();
    // A folder is placed at the new workbook's temporary sibling path. The write fails there while
    // the previous workbook is left whole.
    const QString part = QFileInfo(path).dir().filePath(QStringLiteral(".") + QFileInfo(path).fileName() + QStringLiteral(".part"));
    ASSERT_TRUE(QDir().mkpath(part));
    EXPECT_FALSE(w.btExportToExcelClick());
    QDir(part).removeRecursively();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages.at(0).startsWith(u8("Δεν ήταν δυνατή η εγγραφή του αρχείου"))) << str(dialogs().messages.at(0));
    EXPECT_EQ(contents(), previous);
    // Only the first, successful export opened a workbook.
    EXPECT_EQ(opened.size(), 1);
}

// ---- stored amounts the reading refuses --------------------------------------------------------

// The golden budget with the first item's budget planted in a stored form and its executed and
// remaining amounts as an older run left them (the remaining one a text), then the window opened.
class BudgetStoredAmounts : public BudgetWindow {
protected:
    GoldenBudget g;

    void plant(const StoredForm& f) {
        BudgetStore store(co.db(), 1);
        g = makeGoldenBudget(store);
        // The first item's budget is pasted in as the form's SQL, so its stored type is whatever
        // that SQL makes. The executed amount is 3.5 and the remainder is the text '9z'.
        co.db().exec(QStringLiteral("UPDATE %1 SET ItemPoso = %2, ItemPosoDone = 3.5, ItemPosoRest = '9z' WHERE ItemCode = ?")
                         .arg(co.db().qualified(Scope::Company, QStringLiteral("ProipDet")), QLatin1String(f.sql)),
                     {g.item1});
    }
    // A column of an item as SQLite holds it: its type and its value as SQL quotes it.
    std::string held(int itemCode, const char* column) {
        // Returns the value as "<sqlite type> <quoted value>", for example "real 1736.0" or "text
        // '9z'", so both the type and the value are compared.
        return str(co.db()
                       .scalar(QStringLiteral("SELECT typeof(%1) || ' ' || quote(%1) FROM %2 WHERE ItemCode = ?")
                                   .arg(QLatin1String(column), co.db().qualified(Scope::Company, QStringLiteral("ProipDet"))),
                               {itemCode})
                       .toString());
    }
    // What a run says of the first item's budget planted in f; nothing for a number.
    static QStringList notice(const StoredForm& f) {
        // A form the reading takes as a number gives no notice. Any other form gives the notice
        // head followed by one line naming the item and its unread budget.
        if (f.number) return {};
        return {u8(kUnreadAmountsNoticeHead) + u8("\nΠωλήσεις εμπορευμάτων: ") + unreadAmount("Το προϋπολογισθέν ποσό του είδους", f)};
    }
};

// Opening the window and "Go" run the computation: an item whose budget the reading refuses is
// listed with its three amounts as they stand, keeps them as stored and is named; a budget read
// is worked out as always. The other item is worked out either way.
TEST_F(BudgetStoredAmounts, TheRunLeavesAnItemWithAnUnreadBudgetAsItStandsAndNamesIt) {
    for (const StoredForm& f : kStoredForms) {
        SCOPED_TRACE(f.name);
        // The tables are cleared child first (links, items, categories) so that each form starts
        // from the golden budget alone.
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("ProipDetParast"))));
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("ProipDet"))));
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("ProipMast"))));
        plant(f);
        const std::string poso = held(g.item1, "ItemPoso");
        dialogs().reset();
        TfiProipDiax w;
        showActive(w);
        EXPECT_EQ(dialogs().messages, notice(f));
        // For a number, item 1 is worked out: 1736 executed and the budget less 1736 remaining.
        // Otherwise the stored 3.5 and '9z' are shown as they stand.
        const QStringList first = f.number ? QStringList{u8("Πωλήσεις εμπορευμάτων"), u8(f.shown), QStringLiteral("1.736,00"),
                                                         greek::formatFixed(numberOf(f) - 1736, 2)}
                                           : QStringList{u8("Πωλήσεις εμπορευμάτων"), u8(f.shown), QStringLiteral("3,50"),
                                                         QStringLiteral("9z")};
        EXPECT_EQ(w.dbgEntypa->rowCells(1), first);
        EXPECT_EQ(w.dbgEntypa->rowCells(2),
                  (QStringList{u8("Πωλήσεις μόνο τιμολογίων"), QStringLiteral("2.000,00"), QStringLiteral("1.860,00"), QStringLiteral("140,00")}));

        dialogs().reset();
        // Go is pressed from the keyboard, like a user, and must repeat the same notice.
        w.btGo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.btGo, Qt::Key_Space);
        settle();
        EXPECT_EQ(dialogs().messages, notice(f));
        // The budget keeps its stored type and value after the run.
        EXPECT_EQ(held(g.item1, "ItemPoso"), poso);
        if (f.number) {
            EXPECT_EQ(held(g.item1, "ItemPosoDone"), "real 1736.0");
            EXPECT_DOUBLE_EQ(co.itemAmount(g.item1, "ItemPosoRest"), numberOf(f) - 1736);
        } else {
            EXPECT_EQ(held(g.item1, "ItemPosoDone"), "real 3.5");
            EXPECT_EQ(held(g.item1, "ItemPosoRest"), "text '9z'");
        }
        // Item 2 is computed whatever happens to item 1.
        EXPECT_DOUBLE_EQ(co.itemAmount(g.item2, "ItemPosoRest"), 140);
    }
}

// The item's card through «Μεταβολή Είδους»: the budget as it stands; the description typed and
// the save given from it keeps the budget byte for byte; a budget typed over it replaces it.
TEST_F(BudgetStoredAmounts, TheItemCardShowsAndKeepsAStoredBudget) {
    for (const StoredForm& f : kStoredForms) {
        for (const bool typed : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (typed ? ", a budget typed over it" : ", the description typed"));
            co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("ProipDetParast"))));
            co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("ProipDet"))));
            co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("ProipMast"))));
            plant(f);
            const std::string before = held(g.item1, "ItemPoso");
            TfiProipDiax w;
            showActive(w);
            dialogs().reset();
            QString shown;
            dialogs().modals.enqueue([&](QDialog& d) {
                auto& e = dynamic_cast<TfiNewProipKatItem&>(d);
                showActive(e);
                // Records what the editor shows before anything is typed.
                shown = e.edPoso->text();
                e.edDescr->setFocus(Qt::TabFocusReason);
                // End and then typing append " 2" to the description, so only the description is
                // changed in the first pass.
                QTest::keyClick(e.edDescr, Qt::Key_End);
                type(e.edDescr, QStringLiteral(" 2"));
                if (typed) {
                    e.edPoso->setFocus(Qt::TabFocusReason);
                    // Ctrl+A selects the whole amount, so "7,25" with its Greek decimal comma
                    // replaces it and is stored as 7.25.
                    QTest::keyClick(e.edPoso, Qt::Key_A, Qt::ControlModifier);
                    type(e.edPoso, QStringLiteral("7,25"));
                }
                clickAsDesktop(e.btSaveProipKatItem);
                settle();
                // If the save left the dialog open, it is rejected so the modal returns instead of
                // waiting.
                if (e.isVisible() && e.result() != QDialog::Accepted) e.reject();
                return e.result();
            });
            w.dbgEntypa->setRow(1);
            w.btChangeProipItem->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w.btChangeProipItem, Qt::Key_Space);
            settle();
            // The handler was used, so the change opened exactly one editor.
            EXPECT_TRUE(dialogs().modals.isEmpty());
            EXPECT_EQ(str(shown), f.shown);
            EXPECT_TRUE(dialogs().messages.isEmpty()) << str(dialogs().messages.join(u'|'));
            EXPECT_EQ(held(g.item1, "ItemDescr"), str(u8("text 'Πωλήσεις εμπορευμάτων 2'")));
            if (typed) {
                EXPECT_EQ(held(g.item1, "ItemPoso"), "real 7.25");
                // A typed budget replaces the stored one, so the as-it-stands checks below do not
                // apply.
                continue;
            }
            EXPECT_EQ(held(g.item1, "ItemPoso"), before);
            EXPECT_EQ(w.dbgEntypa->cell(1, 1), u8(f.shown));
        }
    }
}

// The export: a budget, executed or remaining amount the reading refuses goes to its cell as it
// stands, never as 0.
TEST_F(BudgetStoredAmounts, TheWorkbookHoldsAnUnreadAmountAsItStands) {
    for (const StoredForm& f : kStoredForms) {
        // Only forms the reading refuses are exported here; numbers are covered by the workbook
        // test above.
        if (f.number) continue;
        SCOPED_TRACE(f.name);
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("ProipDetParast"))));
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("ProipDet"))));
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("ProipMast"))));
        plant(f);
        TfiProipDiax w;
        dialogs().reset();
        ASSERT_TRUE(w.btExportToExcelClick());
        const auto book = unzip(workbook());
        EXPECT_EQ(cell(book, 1, QStringLiteral("B9")), u8("1. Πωλήσεις εμπορευμάτων"));
        // An empty text leaves the cell empty.
        EXPECT_EQ(cell(book, 1, QStringLiteral("C9")), *f.shown ? u8(f.shown) : QStringLiteral("<none>"));
        // The executed amount is a stored number and goes out as one; the text remainder goes out
        // as its text.
        EXPECT_EQ(cell(book, 1, QStringLiteral("D9")), QStringLiteral("3.5"));
        EXPECT_EQ(cell(book, 1, QStringLiteral("E9")), QStringLiteral("9z"));
        EXPECT_EQ(cell(book, 1, QStringLiteral("C11")), QStringLiteral("2000"));
    }
}

// ---- the command -------------------------------------------------------------------------------

TEST_F(BudgetWindow, CommandShowsTheActiveYearsBudgetAndClosesItsTables) {
    BudgetStore year1(co.db(), 1);
    BudgetStore year2(co.db(), 2);
    makeGoldenBudget(year1);
    // Year 2 has two categories, so the unfiltered table holds three.
    ASSERT_FALSE(year2.insertCategory(u8("ΑΛΛΟ ΕΤΟΣ"), 1));
    ASSERT_FALSE(year2.insertCategory(u8("ΑΛΛΟ ΕΤΟΣ 2"), 1));
    StartupHooks hooks;
    budget::installStartupHooks(hooks);
    TfiMain main(hooks);
    EXPECT_EQ(main.action(QStringLiteral("acProypologismos"))->text(), u8("Κατάρτιση Προϋπολογισμού Εσόδων-Εξόδων"));
    TdmTables& dm = co.root.dm();
    bool shown = false;
    dialogs().modals.enqueue([&](QDialog& d) {
        shown = true;
        EXPECT_EQ(d.objectName(), QStringLiteral("fiProipDiax"));
        EXPECT_EQ(d.windowTitle(), u8("Διαχείριση Προϋπολογισμού Εσόδων - Εξόδων"));
        // While the window is shown, its three tables are open and the categories' table is
        // filtered to year 1.
        for (const char* t : {"tblProipMast", "tblProipDet", "tblProipDetParast"})
            EXPECT_TRUE(dm.tbl(QString::fromLatin1(t)).active()) << t;
        // The categories' table shows the active year's alone.
        EXPECT_EQ(dm.tbl(QStringLiteral("tblProipMast")).recordCount(), 1);
        auto& w = dynamic_cast<TfiProipDiax&>(d);
        EXPECT_EQ(w.dbgEntypa->cell(2, 1), QStringLiteral("1.736,00"));
        // Returning Rejected closes the window as if the user had left it.
        return int(QDialog::Rejected);
    });
    main.runCommand(QStringLiteral("acProypologismos"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dialogs().messages, QStringList{});
    for (const char* t : {"tblProipMast", "tblProipDet", "tblProipDetParast"})
        EXPECT_FALSE(dm.tbl(QString::fromLatin1(t)).active()) << t;
    // The filter went with the window.
    Table& mast = dm.tbl(QStringLiteral("tblProipMast"));
    // Reopened after the window, the table shows every year's categories, 1 + 2 = 3.
    mast.open();
    EXPECT_EQ(mast.recordCount(), 3);
    mast.close();
}

// The budget window over the golden budget, for a person to check under a virtual display
// (scripts/screenshot.sh); elsewhere it is only drawn once.
TEST_F(BudgetWindow, Screenshot) {
    BudgetStore store(co.db(), 1);
    makeGoldenBudget(store);
    TfiProipDiax w;
    test::saveScreenshot(w, QStringLiteral("budget.png"));
    // The item editor is opened for the window's current category, which is the golden budget's
    // only one.
    TfiNewProipKatItem item(store, w.currentCategory()->KatCode);
    test::saveScreenshot(item, QStringLiteral("budget-item-editor.png"));
}

}  // namespace
}  // namespace vlt::test
