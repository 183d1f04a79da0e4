// The fixed-asset manager: the store's writes (opening rows, the last depreciation, deletion,
// sale) with the refusals that keep purchase value = residual + depreciation, the manager's
// selections, its dialogs and buttons, the main window's command and the document save's offer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../documents/DocumentFixture.h"
#include "assets/AssetDialogs.h"
#include "assets/AssetHooks.h"
#include "assets/FixedAssets.h"
#include "assets/TfiPagia.h"
#include "core/AssetBounds.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/DocumentHooks.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/StringGrid.h"
#include "reference/chart/TfiOpenLog.h"

namespace vlt {
namespace {

using assets::AssetInput;
using assets::TfiPagia;
using test::str;
using test::u8;

using Rows = QList<QPair<int, double>>;

// Every test gets a new company. SetUp clears the dialog script shared by all tests, so queued
// answers and recorded messages never leak from one test into the next. year is year 1, the
// calendar year 2024.
class AssetFixture : public ::testing::Test {
protected:
    test::DocumentCompany co;
    const assets::AssetYear year{1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")};

    void SetUp() override { test::dialogs().reset(); }

    Database& db() { return co.db(); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    QString pag() { return db().qualified(Scope::Company, QStringLiteral("Pag")); }
    QString aposv() { return db().qualified(Scope::Company, QStringLiteral("PagAposv")); }

    // Every asset gets the code "14.03.001" and, unless told otherwise, a rate of 10.
    static AssetInput input(const char* descr, const char* buyDate, double purchase, double residual, double synt = 10) {
        AssetInput in;
        in.Code = QStringLiteral("14.03.001");
        in.Descr = u8(descr);
        in.Synt = synt;
        in.AxiaAgoras = purchase;
        in.RestAxia = residual;
        in.BuyDate = QString::fromLatin1(buyDate);
        return in;
    }
    // A negative residual means the residual equals the purchase value, so no opening row is
    // written. The default branch is 0, the head office. A refused save fails the test but still
    // returns the outcome's AA.
    int add(const char* descr, const char* buyDate, double purchase, double residual = -1, int branch = 0) {
        const assets::AssetOutcome o =
            assets::SaveAsset(db(), branch, input(descr, buyDate, purchase, residual < 0 ? purchase : residual));
        EXPECT_TRUE(o.ok) << str(o.message);
        return o.AA;
    }
    // A depreciation row as the run writes it: the row, and the residual lowered by it.
    void depreciate(int aa, int code, double amount) {
        db().exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, ?, ?)").arg(aposv()),
                  {aa, code, amount});
        db().exec(QStringLiteral("UPDATE %1 SET RestAxia = RestAxia - ? WHERE AA = ?").arg(pag()), {amount, aa});
    }
    void sell(int aa, const char* date, double amount) {
        ASSERT_TRUE(assets::sellAsset(db(), aa, QString::fromLatin1(date), amount).ok);
    }
    // Returns pairs of year code and amount, ordered by code. Code 0 is the opening row in these
    // tests.
    Rows rows(int aa) {
        Rows out;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT XrisiCode, AposvAxia FROM %1 WHERE PagioAA = ? ORDER BY XrisiCode")
                             .arg(aposv()),
                         {aa}))
            out.append({r[0].toInt(), r[1].toDouble()});
        return out;
    }
    // The tests read AA 0 as "no such asset", for example after a deletion.
    assets::AssetRow asset(int aa) { return assets::readAsset(db(), aa); }
    int assetCount() { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(pag())).toInt(); }
    // Checks the rule every write must keep: the residual plus all depreciation rows equals the
    // purchase value, within 1e-6 to allow for doubles.
    void expectBalanced(int aa) {
        const assets::AssetRow a = asset(aa);
        double sum = a.RestAxia;
        for (const auto& r : rows(aa)) sum += r.second;
        EXPECT_NEAR(sum, a.AxiaAgoras, 1e-6) << "asset " << aa;
    }
    // Adds year aa, the calendar year 2025, so rows can exist after the year shown.
    void addYear(int aa, const char* descr) {
        db().exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate) VALUES (?, ?, '2025/01/01', "
                                 "'2025/12/31')")
                      .arg(db().qualified(Scope::Company, QStringLiteral("Xrisi"))),
                  {aa, QString::fromLatin1(descr)});
    }
    std::unique_ptr<TfiPagia> manager(int branch = 0) { return std::make_unique<TfiPagia>(db(), year, branch); }
    static QStringList descrs(const TfiPagia& m) {
        QStringList out;
        for (const assets::AssetRow& a : m.list().rows()) out << a.Descr;
        return out;
    }
    // The list counts from 0, while grid row 0 is the header, hence i + 1. ASSERT_GE stops the
    // test if the asset is not listed.
    static void select(TfiPagia& m, int aa) {
        const int i = m.list().indexOf(aa);
        ASSERT_GE(i, 0);
        m.DBGrid1->setRow(i + 1);
        ASSERT_EQ(m.currentAsset().AA, aa);
    }
};

// ---- The store -------------------------------------------------------------------------------

using AssetStore = AssetFixture;

// A purchase of 1000 with residual 600 gets an opening row with year code 0 and amount 400. The
// shown date is dd/mm/yyyy. A hand entry has ParAA 0.
TEST_F(AssetStore, AHandEntryBelowItsPurchaseValueGetsItsOpeningRow) {
    const int a = add("ΜΗΧΑΝΗ", "2024/02/01", 1000, 600);
    EXPECT_EQ(rows(a), (Rows{{0, 400}}));
    const assets::AssetRow r = asset(a);
    EXPECT_EQ(r.BuyDateForShow, QStringLiteral("01/02/2024"));
    EXPECT_EQ(r.ParAA, 0);
    EXPECT_DOUBLE_EQ(r.RestAxia, 600);
    const int whole = add("ΕΠΙΠΛΟ", "2024/02/01", 1000, 1000);
    EXPECT_TRUE(rows(whole).isEmpty());
}

// The cases cover an empty date, a purchase value of 0 or below, and a residual above the purchase
// value by 0.01. Each one is refused with its message, and after the loop the table still has no
// asset.
TEST_F(AssetStore, TheDialogChecksRefuseAndWriteNothing) {
    struct Case {
        AssetInput in;
        QString message;
    };
    const Case cases[] = {
        {input("Α", "", 1000, 600), assets::msg::emptyBuyDate()},
        {input("Α", "2024/02/01", 0, 0), assets::msg::purchaseNotPositive()},
        {input("Α", "2024/02/01", -5, -5), assets::msg::purchaseNotPositive()},
        {input("Α", "2024/02/01", 1000, 1000.01), assetmsg::residualAbovePurchase(1000.01, 1000)},
    };
    for (const Case& c : cases) {
        const assets::AssetOutcome o = assets::SaveAsset(db(), 0, c.in);
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message, c.message);
    }
    EXPECT_EQ(assetCount(), 0);
    EXPECT_EQ(str(assets::msg::emptyBuyDate()),
              "Δεν επιτρέπεται κενή Ημερομηνία Αγοράς. Παρακαλώ πληκτρολογείστε ημερομηνία");
    EXPECT_EQ(str(assets::msg::purchaseNotPositive()),
              "Η αξία αγοράς παγίου πρέπει να είναι μεγαλύτερη του 0. παρακαλώ πληκτρολογείστε την αξία αγοράς παγίου");

    // A residual above the purchase value of an existing asset is refused too.
    const int a = add("Β", "2024/02/01", 1000);
    AssetInput change = input("Β", "2024/02/01", 1000, 1200);
    change.AA = a;
    EXPECT_FALSE(assets::SaveAsset(db(), 0, change).ok);
    EXPECT_DOUBLE_EQ(asset(a).RestAxia, 1000);
}

// The direct INSERT writes an asset the way a document save does: no code, no description, ParAA
// 7. The first SaveAsset completes it, with residual 700 and an opening row of 300.
TEST_F(AssetStore, ChangingAnAssetWithoutDepreciationWritesItsOpeningRow) {
    // An asset written by a document save, completed later in the manager.
    db().exec(QStringLiteral("INSERT INTO %1 (YpokCode, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow, ParAA) "
                             "VALUES (0, 1000, 1000, '2024/03/15', '15/03/2024', 7)")
                  .arg(pag()));
    const int a = int(db().lastInsertId());
    AssetInput in = input("ΥΠΟΛΟΓΙΣΤΗΣ", "2024/03/15", 1000, 700, 20);
    in.AA = a;
    ASSERT_TRUE(assets::SaveAsset(db(), 0, in).ok);
    EXPECT_EQ(rows(a), (Rows{{0, 300}}));
    EXPECT_EQ(asset(a).Descr, u8("ΥΠΟΛΟΓΙΣΤΗΣ"));
    EXPECT_EQ(asset(a).ParAA, 7);  // still the document's
    expectBalanced(a);

    // Once it has rows its figures stay; code, description and rate change.
    in.AxiaAgoras = 5000;
    in.RestAxia = 100;
    in.BuyDate = QStringLiteral("2020/01/01");
    in.Descr = u8("ΛΑΠΤΟΠ");
    in.Synt = 25;
    ASSERT_TRUE(assets::SaveAsset(db(), 0, in).ok);
    const assets::AssetRow r = asset(a);
    EXPECT_DOUBLE_EQ(r.AxiaAgoras, 1000);
    EXPECT_DOUBLE_EQ(r.RestAxia, 700);
    EXPECT_EQ(r.BuyDate, QStringLiteral("2024/03/15"));
    EXPECT_EQ(r.Descr, u8("ΛΑΠΤΟΠ"));
    EXPECT_DOUBLE_EQ(r.Synt, 25);
    EXPECT_EQ(rows(a), (Rows{{0, 300}}));
}

// Start: purchase 1000, opening row 400, year-1 row 250, residual 350. With year 1 shown, the
// opening row is not the last, so changing or deleting it is refused and the rows stay.
TEST_F(AssetStore, OnlyTheLastDepreciationChangesAndTheResidualTakesTheDifference) {
    const int a = add("ΜΗΧΑΝΗ", "2023/01/01", 1000, 600);
    depreciate(a, 1, 250);
    EXPECT_EQ(assets::changeLastDepreciation(db(), a, 0, 1, 100).message, assets::msg::onlyLastChange());
    EXPECT_EQ(assets::deleteLastDepreciation(db(), a, 0, 1).message, assets::msg::onlyLastDelete());
    EXPECT_EQ(rows(a), (Rows{{0, 400}, {1, 250}}));

    ASSERT_TRUE(assets::changeLastDepreciation(db(), a, 1, 1, 200).ok);
    EXPECT_EQ(rows(a), (Rows{{0, 400}, {1, 200}}));
    EXPECT_DOUBLE_EQ(asset(a).RestAxia, 400);  // 350 + 50
    // Not above 0, or above the residual before it: refused.
    EXPECT_EQ(assets::changeLastDepreciation(db(), a, 1, 1, 0).message, assets::msg::noNewDepreciation());
    EXPECT_EQ(assets::changeLastDepreciation(db(), a, 1, 1, 600.01).message, assets::msg::noNewDepreciation());
    EXPECT_TRUE(assets::changeLastDepreciation(db(), a, 1, 1, 600).ok);
    EXPECT_DOUBLE_EQ(asset(a).RestAxia, 0);
    ASSERT_TRUE(assets::changeLastDepreciation(db(), a, 1, 1, 250).ok);

    // Deleting the year-1 row gives 250 back (350 to 600). Deleting the opening row then gives 400
    // back (600 to 1000).
    ASSERT_TRUE(assets::deleteLastDepreciation(db(), a, 1, 1).ok);
    EXPECT_EQ(rows(a), (Rows{{0, 400}}));
    EXPECT_DOUBLE_EQ(asset(a).RestAxia, 600);
    // The opening row, once it is the only one, can go as well.
    ASSERT_TRUE(assets::deleteLastDepreciation(db(), a, 0, 1).ok);
    EXPECT_TRUE(rows(a).isEmpty());
    EXPECT_DOUBLE_EQ(asset(a).RestAxia, 1000);
    expectBalanced(a);
}

// Rows for years 1 and 2 of 100 each leave a residual of 800. With year 1 shown, its row counts as
// last even though year 2 has one. Raising it to 150 takes the residual to 750, and the year-2 row
// cannot be changed from year 1.
TEST_F(AssetStore, TheLastRowIsTheLastOneOfTheYearShown) {
    const int a = add("ΜΗΧΑΝΗ", "2023/01/01", 1000);
    addYear(2, "2025");
    depreciate(a, 1, 100);
    depreciate(a, 2, 100);
    // Shown up to 2024: the row of 2024 is its last.
    ASSERT_TRUE(assets::changeLastDepreciation(db(), a, 1, 1, 150).ok);
    EXPECT_EQ(rows(a), (Rows{{1, 150}, {2, 100}}));
    EXPECT_EQ(assets::changeLastDepreciation(db(), a, 1, 2, 150).message, assets::msg::onlyLastChange());
    expectBalanced(a);
}

// Only the deleted asset's rows go; the other asset's opening row of 100 is untouched.
TEST_F(AssetStore, DeletingAnAssetTakesItsRowsWithIt) {
    const int a = add("ΜΗΧΑΝΗ", "2023/01/01", 1000, 600);
    const int other = add("ΑΛΛΗ", "2023/01/01", 1000, 900);
    depreciate(a, 1, 100);
    assets::deleteAsset(db(), a);
    EXPECT_EQ(asset(a).AA, 0);
    EXPECT_TRUE(rows(a).isEmpty());
    EXPECT_EQ(rows(other), (Rows{{0, 100}}));
}

// A zero, negative or missing amount, or an empty date, is refused and leaves the asset unsold. A
// date with a positive amount sells it. Both empty clears the date, its shown form and the amount.
TEST_F(AssetStore, ASaleNeedsItsDateAndAmountAndBothEmptyUndoIt) {
    const int a = add("ΜΗΧΑΝΗ", "2023/01/01", 1000);
    EXPECT_EQ(assets::sellAsset(db(), a, QStringLiteral("2024/05/01"), 0).message, assets::msg::saleIncomplete());
    EXPECT_EQ(assets::sellAsset(db(), a, QString(), 300).message, assets::msg::saleIncomplete());
    EXPECT_EQ(assets::sellAsset(db(), a, QStringLiteral("2024/05/01"), -3).message, assets::msg::saleIncomplete());
    EXPECT_TRUE(asset(a).SoldDate.isEmpty());

    ASSERT_TRUE(assets::sellAsset(db(), a, QStringLiteral("2024/05/01"), 300).ok);
    EXPECT_EQ(asset(a).SoldDate, QStringLiteral("2024/05/01"));
    EXPECT_EQ(asset(a).SoldDateForShow, QStringLiteral("01/05/2024"));
    EXPECT_DOUBLE_EQ(asset(a).AxiaSold, 300);

    ASSERT_TRUE(assets::sellAsset(db(), a, QString(), 0).ok);
    EXPECT_TRUE(asset(a).SoldDate.isEmpty());
    EXPECT_TRUE(asset(a).SoldDateForShow.isEmpty());
    EXPECT_DOUBLE_EQ(asset(a).AxiaSold, 0);
}

// ---- The manager ----------------------------------------------------------------------------

using AssetManager = AssetFixture;

// For the head office and 2024, an asset is listed only if it was bought by the end of the year
// and not sold before the start. So the sale of 2023/11/30 drops out, while a sale inside the
// year, or on its first day, stays. The 2025 purchase and the branch-3 asset are left out. The
// list runs by purchase date.
TEST_F(AssetManager, TheOpeningListsTheYearsAssetsOfTheBranchAndAChosenBranchAllOfThem) {
    add("ΠΡΙΝ ΤΗ ΧΡΗΣΗ", "2022/05/01", 1000);
    const int soldBefore = add("ΠΩΛΗΘΗΚΕ ΠΡΙΝ", "2021/05/01", 1000);
    const int soldInside = add("ΠΩΛΗΘΗΚΕ ΜΕΣΑ", "2021/06/01", 1000);
    const int soldFirstDay = add("ΠΩΛΗΘΗΚΕ 1/1", "2021/07/01", 1000);
    add("ΜΕΤΑ ΤΗ ΧΡΗΣΗ", "2025/01/01", 1000);
    add("ΥΠΟΚΑΤΑΣΤΗΜΑ", "2024/03/01", 1000, -1, 3);
    add("ΑΓΟΡΑ 2024", "2024/03/01", 1000);
    sell(soldBefore, "2023/11/30", 10);
    sell(soldInside, "2024/11/30", 10);
    sell(soldFirstDay, "2024/01/01", 10);

    auto m = manager();
    EXPECT_EQ(m->windowTitle(), u8("Διαχείριση Παγίων"));
    EXPECT_EQ(descrs(*m), (QStringList{u8("ΠΩΛΗΘΗΚΕ ΜΕΣΑ"), u8("ΠΩΛΗΘΗΚΕ 1/1"), u8("ΠΡΙΝ ΤΗ ΧΡΗΣΗ"), u8("ΑΓΟΡΑ 2024")}));
    // The first six cells of the first row are the purchase date, code, description, rate,
    // purchase value and residual.
    EXPECT_EQ(m->DBGrid1->rowCells(1).mid(0, 6),
              (QStringList{QStringLiteral("01/06/2021"), QStringLiteral("14.03.001"), u8("ΠΩΛΗΘΗΚΕ ΜΕΣΑ"),
                           QStringLiteral("10,00"), QStringLiteral("1.000,00"), QStringLiteral("1.000,00")}));

    // Choosing the head office: the branch alone, whatever the year and sale.
    m->cbYpokat->setCurrentIndex(0);
    m->cbYpokatSelect();
    // All six head-office assets are listed, whatever their year or sale.
    EXPECT_EQ(m->list().count(), 6);
    EXPECT_TRUE(m->list().branchOnly());
}

// The list shows the purchase value and the residual grouped in thousands, as the depreciation
// grid and the printouts do; the rate stays a plain number.
TEST_F(AssetManager, TheListShowsItsAmountsGrouped) {
    // 1800 less 234.5 gives the residual 1565.50, shown as "1.565,50". Columns 3, 4 and 5 are the
    // rate, purchase value and residual.
    const int a = add("ΤΟΡΝΟΣ", "2024/03/10", 1800, -1);
    depreciate(a, 1, 234.5);
    const auto m = manager();
    select(*m, a);
    EXPECT_EQ(m->DBGrid1->cell(3, 1), QStringLiteral("10,00"));
    EXPECT_EQ(m->DBGrid1->cell(4, 1), QStringLiteral("1.800,00"));
    EXPECT_EQ(m->DBGrid1->cell(5, 1), QStringLiteral("1.565,50"));
}

TEST_F(AssetManager, OpenedForABranchAndADateItShowsThatBranchOnTheFirstAssetFromTheDate) {
    // The two branches together with the head office give the combo its three entries. Only branch
    // 3's three assets are listed. The one of 2024/05/12 is the first from 2024/05/10 on, so it is
    // current, and the head-office asset of the same day is not listed.
    co.addBranch(2, u8("ΥΠΟΚ. ΘΕΣΣΑΛΟΝΙΚΗΣ"));
    co.addBranch(3, u8("ΥΠΟΚ. ΠΕΙΡΑΙΑ"));
    add("ΦΕΒΡΟΥΑΡΙΟΣ", "2024/02/01", 100, -1, 3);
    const int may = add("ΜΑΪΟΣ", "2024/05/12", 100, -1, 3);
    add("ΑΥΓΟΥΣΤΟΣ", "2024/08/01", 100, -1, 3);
    add("ΕΔΡΑ", "2024/05/12", 100);

    bool shown = false;
    dlg().modals.enqueue([&](QDialog& d) {
        shown = true;
        auto& m = dynamic_cast<TfiPagia&>(d);
        EXPECT_EQ(m.BranchCode, 3);
        EXPECT_EQ(m.cbYpokat->currentText(), u8("ΥΠΟΚ. ΠΕΙΡΑΙΑ"));
        EXPECT_EQ(m.cbYpokat->itemText(0), u8("Έδρα"));
        EXPECT_EQ(m.cbYpokat->count(), 3);
        EXPECT_EQ(m.list().count(), 3);
        EXPECT_EQ(m.currentAsset().AA, may);
        EXPECT_EQ(m.dbedAA->text(), QString::number(may));
        return int(QDialog::Rejected);
    });
    assets::OpenFixedAssets(nullptr, 3, QStringLiteral("2024/05/10"));
    EXPECT_TRUE(shown);

    // A code that names no branch of the year: "Έδρα" in the combo, the list by that code.
    const int lost = add("ΧΩΡΙΣ ΥΠΟΚ.", "2024/04/01", 100, -1, 7);
    auto m = manager(7);
    EXPECT_EQ(m->cbYpokat->currentIndex(), 0);
    EXPECT_EQ(m->BranchCode, 7);
    ASSERT_EQ(m->list().count(), 1);
    EXPECT_EQ(m->currentAsset().AA, lost);
    // With no asset from the date on, the last one.
    m->locateNearest(QStringLiteral("2024/12/01"));
    EXPECT_EQ(m->currentAsset().AA, lost);
}

// A new asset's purchase value re-entered and left unchanged (Tab or Enter) keeps the residual
// typed; a changed purchase value is copied again.
TEST(AssetDialogs, APurchaseValueLeftUnchangedKeepsTheResidualTyped) {
    // For each key, the first time the field is left the purchase value is copied into the
    // residual. Re-entering 1000 and leaving keeps the typed 600. Changing it to 1200 copies
    // again.
    test::DocumentCompany co;
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        assets::TfiNewPagio p;
        p.show();
        QApplication::setActiveWindow(&p);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
        p.edAxiaAgoras->setFocus(Qt::TabFocusReason);
        test::type(p.edAxiaAgoras, QStringLiteral("1000"));
        QTest::keyClick(p.edAxiaAgoras, Qt::Key(key));
        ASSERT_EQ(p.edRestAxia->Value(), 1000);
        p.edRestAxia->setFocus(Qt::TabFocusReason);
        test::type(p.edRestAxia, QStringLiteral("600"));
        p.edAxiaAgoras->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.edAxiaAgoras, Qt::Key(key));
        EXPECT_EQ(p.edRestAxia->Value(), 600);
        p.edAxiaAgoras->setFocus(Qt::TabFocusReason);
        test::type(p.edAxiaAgoras, QStringLiteral("1200"));
        QTest::keyClick(p.edAxiaAgoras, Qt::Key(key));
        EXPECT_EQ(p.edRestAxia->Value(), 1200);
    }
}

// The printer of 1000 with residual 600 gets an opening row of 400. The first save, without a
// date, is refused with one message and the dialog stays open. The second save, with a date,
// closes it, and the manager then shows the new asset with its rows.
TEST_F(AssetManager, ANewAssetTypedInTheDialogGetsItsOpeningRowAndIsShown) {
    add("ΠΑΛΙΟ", "2024/01/10", 100);
    auto m = manager();
    dlg().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
        EXPECT_EQ(p.windowTitle(), u8("Επεξεργασία Παγίου"));
        EXPECT_TRUE(p.edAA->text().isEmpty());
        p.edCode->setText(QStringLiteral("14.03.002"));
        p.edDescr->setText(u8("ΕΚΤΥΠΩΤΗΣ"));
        p.edSynt->setValue(20);
        p.edAxiaAgoras->setValue(1000);
        p.edAxiaAgorasExit();  // leaving the purchase value of a new asset copies it
        EXPECT_DOUBLE_EQ(p.edRestAxia->Value(), 1000);
        p.edRestAxia->setValue(600);
        // Without a date: the message, the dialog stays.
        p.btSaveClick();
        EXPECT_EQ(p.result(), int(QDialog::Rejected));
        p.edBuyDate->setDateStr(QStringLiteral("2024/03/05"));
        p.btSaveClick();
        return p.result();
    });
    m->btInsertPagClick();
    EXPECT_EQ(dlg().messages, QStringList{assets::msg::emptyBuyDate()});
    const assets::AssetRow a = m->currentAsset();
    EXPECT_EQ(a.Descr, u8("ΕΚΤΥΠΩΤΗΣ"));
    EXPECT_EQ(rows(a.AA), (Rows{{0, 400}}));
    EXPECT_FALSE(m->sgPagAposv->isHidden());
    // The opening row's grid cells are an empty year, the amount, the asset's AA and the year code
    // 0.
    EXPECT_EQ(m->sgPagAposv->rowCells(1), (QStringList{QString(), QStringLiteral("400,00"), QString::number(a.AA),
                                                       QStringLiteral("0")}));
    EXPECT_EQ(m->sgPagAposv->rowCells(0).mid(0, 2), (QStringList{u8("Χρήση"), u8("Αποσβ. Αξία")}));

    // A residual above the purchase value: the dialog refuses it.
    dlg().reset();
    dlg().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
        p.edAxiaAgoras->setValue(500);
        p.edRestAxia->setValue(800);
        p.edBuyDate->setDateStr(QStringLiteral("2024/03/05"));
        p.btSaveClick();
        EXPECT_EQ(p.result(), int(QDialog::Rejected));
        return int(QDialog::Rejected);
    });
    m->btInsertPagClick();
    // The refused insert adds nothing, so the list keeps ΠΑΛΙΟ and the printer.
    EXPECT_EQ(dlg().messages, QStringList{assetmsg::residualAbovePurchase(800, 500)});
    EXPECT_EQ(m->list().count(), 2);
}

// The asset with an opening row opens with purchase value, residual and date read only, and the
// date is left out of the Tab chain. Only the description change is saved.
TEST_F(AssetManager, AnAssetWithDepreciationShowsItsFiguresReadOnly) {
    const int a = add("ΜΗΧΑΝΗ", "2024/02/01", 1000, 600);
    const int free = add("ΕΛΕΥΘΕΡΟ", "2024/03/01", 1000);
    auto m = manager();
    select(*m, a);
    dlg().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
        EXPECT_TRUE(p.amountsLocked());
        EXPECT_TRUE(p.edAxiaAgoras->isReadOnly());
        EXPECT_TRUE(p.edRestAxia->isReadOnly());
        EXPECT_TRUE(p.edBuyDate->isReadOnly());
        EXPECT_FALSE(p.edBuyDate->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(p.edBuyDate->DateStr(), QStringLiteral("2024/02/01"));
        p.edDescr->setText(u8("ΜΗΧΑΝΗ ΝΕΑ"));
        p.btSaveClick();
        return p.result();
    });
    m->btModifyPagioClick();
    EXPECT_EQ(asset(a).Descr, u8("ΜΗΧΑΝΗ ΝΕΑ"));
    EXPECT_EQ(m->currentAsset().AA, a);

    // The asset without rows has its grid hidden and its depreciation button disabled. Saving it
    // with residual 900 writes an opening row of 100, and the grid then appears.
    select(*m, free);
    EXPECT_TRUE(m->sgPagAposv->isHidden());
    EXPECT_FALSE(m->btModifyAposv->isEnabled());
    dlg().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
        EXPECT_FALSE(p.amountsLocked());
        EXPECT_FALSE(p.edRestAxia->isReadOnly());
        EXPECT_EQ(p.edAA->text().isEmpty(), false);
        p.edRestAxia->setValue(900);
        p.btSaveClick();
        return p.result();
    });
    m->btModifyPagioClick();
    EXPECT_EQ(rows(free), (Rows{{0, 100}}));
    EXPECT_FALSE(m->sgPagAposv->isHidden());
}

TEST_F(AssetManager, OnlyTheLastDepreciationIsChangedOrDeletedWithThePartsMessages) {
    const int a = add("ΜΗΧΑΝΗ", "2023/01/01", 1000, 600);
    depreciate(a, 1, 250);
    auto m = manager();
    select(*m, a);
    // Three grid rows: the header, the opening row and the year-1 row. Column 2 shows the year as
    // "2024" and the amount as "250,00".
    ASSERT_EQ(m->sgPagAposv->rowCount(), 3);
    EXPECT_EQ(m->sgPagAposv->cell(0, 2), QStringLiteral("2024"));
    EXPECT_EQ(m->sgPagAposv->cell(1, 2), QStringLiteral("250,00"));

    // Both the change and the delete on the opening row are refused, each with its own message. No
    // dialog opens and the rows stay as they were.
    m->sgPagAposv->setRow(1);  // the opening row
    m->btModifyAposvClick();
    m->btDeleteAposvClick();
    EXPECT_EQ(dlg().messages, (QStringList{u8("Επιτρέπεται να τροποιήσετε μόνο την τελευταία αξία απόσβεσης. Η "
                                              "διαδικασία ακυρώνεται"),
                                           u8("Επιτρέπεται να διαγράψετε μόνο την τελευταία αξία απόσβεσης. Η "
                                              "διαδικασία ακυρώνεται")}));
    EXPECT_EQ(rows(a), (Rows{{0, 400}, {1, 250}}));

    // 250.00 to 200.00: the residual 50.00 higher.
    dlg().reset();
    m->sgPagAposv->setRow(2);
    dlg().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<assets::TfiNewAposv&>(d);
        EXPECT_EQ(p.windowTitle(), u8("Μεταβολή Αποσβεσθείσας Αξίας"));
        // The dialog shows the residual before the row, 350 + 250 = 600, with 350 left and 250 as
        // the depreciation.
        EXPECT_DOUBLE_EQ(p.edRestAxia->Value(), 600);   // before this depreciation
        EXPECT_DOUBLE_EQ(p.edNewAnaposv->Value(), 350);
        EXPECT_DOUBLE_EQ(p.edNewAposv->Value(), 250);
        EXPECT_EQ(p.edXrisi->text(), QStringLiteral("2024"));
        // Above the residual before it: 0 on leaving, and the save refuses.
        p.edNewAposv->setValue(700);
        p.edNewAposvExit();
        EXPECT_DOUBLE_EQ(p.edNewAposv->Value(), 0);
        EXPECT_DOUBLE_EQ(p.edNewAnaposv->Value(), 600);
        p.btSaveClick();
        EXPECT_EQ(p.result(), int(QDialog::Rejected));
        // 200 leaves 400, which is what the table and the list's residual cell show afterwards.
        p.edNewAposv->setValue(200);
        p.edNewAposvExit();
        EXPECT_DOUBLE_EQ(p.edNewAnaposv->Value(), 400);
        p.btSaveClick();
        return p.result();
    });
    m->btModifyAposvClick();
    EXPECT_EQ(dlg().messages, (QStringList{assets::msg::depreciationPutBack(QStringLiteral("700,00"), QStringLiteral("600,00")),
                                           u8("Δεν δώσατε νέα αξία απόσβεσης. Παρακαλούμε πληκτρολογήστε νέα αξία "
                                              "απόσβεσης.")}));
    EXPECT_EQ(rows(a), (Rows{{0, 400}, {1, 200}}));
    EXPECT_DOUBLE_EQ(asset(a).RestAxia, 400);
    EXPECT_EQ(m->DBGrid1->cell(5, 1), QStringLiteral("400,00"));

    // Deleting it gives the 200.00 back, after the question.
    dlg().reset();
    m->sgPagAposv->setRow(2);
    // No keeps the row. Yes deletes it, so the question is recorded twice. The 200 goes back to
    // the residual (400 to 600) and the grid keeps the header and the opening row.
    dlg().answers.enqueue(Answer::No);
    m->btDeleteAposvClick();
    EXPECT_EQ(rows(a).size(), 2);
    dlg().answers.enqueue(Answer::Yes);
    m->btDeleteAposvClick();
    EXPECT_EQ(dlg().messages, (QStringList(2, u8("Θέλετε να διαγράψετε την απόσβεση του παγίου \"ΜΗΧΑΝΗ\";"))));
    EXPECT_EQ(rows(a), (Rows{{0, 400}}));
    EXPECT_DOUBLE_EQ(asset(a).RestAxia, 600);
    EXPECT_EQ(m->sgPagAposv->rowCount(), 2);
    expectBalanced(a);
}

// The recorded question keeps its two blanks. After the delete, the next asset b becomes current.
// Deleting b empties the list, disables both buttons and hides the grid.
TEST_F(AssetManager, DeletingAnAssetAsksWithTwoBlanksAndMovesToTheNext) {
    const int a = add("ΜΗΧΑΝΗ", "2023/01/01", 1000, 600);
    const int b = add("ΕΠΟΜΕΝΗ", "2023/02/01", 1000);
    auto m = manager();
    select(*m, a);
    dlg().answers.enqueue(Answer::Yes);
    m->btDeletePagioClick();
    EXPECT_EQ(dlg().messages, QStringList{u8("Θέλετε να διαγράψετε το πάγιο  \"ΜΗΧΑΝΗ\";")});
    EXPECT_EQ(asset(a).AA, 0);
    EXPECT_TRUE(rows(a).isEmpty());
    EXPECT_EQ(m->currentAsset().AA, b);

    dlg().answers.enqueue(Answer::Yes);
    m->btDeletePagioClick();
    EXPECT_TRUE(m->list().isEmpty());
    EXPECT_FALSE(m->btModifyPagio->isEnabled());
    EXPECT_FALSE(m->btDeletePagio->isEnabled());
    EXPECT_TRUE(m->sgPagAposv->isHidden());
}

// A date without an amount is refused with a message and the dialog stays open. Adding the amount
// accepts the sale. Sold within the year, the asset stays listed and current.
TEST_F(AssetManager, TheSaleDialogWantsBothFieldsOrNeither) {
    const int a = add("ΜΗΧΑΝΗ", "2023/01/01", 1000);
    auto m = manager();
    dlg().modals.enqueue([](QDialog& d) {
        auto& s = dynamic_cast<assets::TfiPagioSold&>(d);
        EXPECT_EQ(s.windowTitle(), u8("Πώληση Παγίου"));
        EXPECT_EQ(s.btApodoxi->text(), u8("Αποδοχή"));
        s.edPagioSoldDate->setDateStr(QStringLiteral("2024/06/30"));
        s.btApodoxiClick();  // no amount
        EXPECT_EQ(s.result(), int(QDialog::Rejected));
        s.edAxiaSold->setValue(450);
        s.btApodoxiClick();
        return s.result();
    });
    m->btPagioSoldClick();
    EXPECT_EQ(dlg().messages, QStringList{assets::msg::saleIncomplete()});
    EXPECT_EQ(asset(a).SoldDate, QStringLiteral("2024/06/30"));
    EXPECT_DOUBLE_EQ(asset(a).AxiaSold, 450);
    EXPECT_EQ(m->currentAsset().AA, a);  // sold inside the year: still listed

    dlg().reset();
    // The second opening shows the stored sale. Clearing both fields undoes it without any
    // message.
    dlg().modals.enqueue([](QDialog& d) {
        auto& s = dynamic_cast<assets::TfiPagioSold&>(d);
        EXPECT_EQ(s.edPagioSoldDate->DateStr(), QStringLiteral("2024/06/30"));
        EXPECT_DOUBLE_EQ(s.edAxiaSold->Value(), 450);
        s.edPagioSoldDate->setDateStr(QString());
        s.edAxiaSold->setValue(0);
        s.btApodoxiClick();
        return s.result();
    });
    m->btPagioSoldClick();
    EXPECT_EQ(dlg().messages, QStringList{});
    EXPECT_TRUE(asset(a).SoldDate.isEmpty());
    EXPECT_DOUBLE_EQ(asset(a).AxiaSold, 0);
}

TEST_F(AssetManager, TheRegisterButtonsAskAboutGroupingAndKeepTheAnswer) {
    add("ΜΗΧΑΝΗ", "2023/01/01", 1000);
    auto m = manager();
    // The Tag property tells the two buttons apart: 1 on preview, 0 on print.
    EXPECT_EQ(m->btPreviewPagia->property("Tag").toInt(), 1);
    EXPECT_EQ(m->btPrintPagia->property("Tag").toInt(), 0);
    // The first code form in Greek capital chi, the second in Latin X, and a blank at the end.
    const QString question = u8("Θέλετε να γίνει ομαδοποίηση των παγίων με βάση τον κωδικό τους; (μορφή κωδικού : "
                                "\"ΧΧ.ΧΧ.ΧΧΧ\" ή \"XX-XX-XXX\") ");
    // The register's print dialog, cancelled: the buffer shows what the manager handed over
    // (with grouping the asset 14.03.001 and its groups 14.03 and 14; without, the asset alone).
    const auto cancelPrint = [&] { dlg().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); }); };
    // Each press asks the question once, and the answer is kept in GroupByCode. The print dialog
    // that follows is cancelled, so only the TempPrn buffer shows what was handed over.
    dlg().answers.enqueue(Answer::Yes);
    cancelPrint();
    m->btPrintPagiaClick(m->btPreviewPagia);
    EXPECT_TRUE(m->GroupByCode);
    EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 3);
    dlg().answers.enqueue(Answer::No);
    cancelPrint();
    m->btPrintPagiaClick(m->btPrintPagia);
    EXPECT_FALSE(m->GroupByCode);
    EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 1);
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_EQ(dlg().messages, (QStringList{question, question}));
    // Each of the two code forms, "ΧΧ.ΧΧ.ΧΧΧ" and "XX-XX-XXX", has seven letters, counted
    // separately in Greek and in Latin.
    EXPECT_EQ(assets::msg::groupingQuestion().count(QChar(0x03A7)), 7);
    EXPECT_EQ(assets::msg::groupingQuestion().count(QLatin1Char('X')), 7);
}

TEST_F(AssetManager, EscInTheBranchComboClosesAndTypingChoosesNothing) {
    co.addBranch(3, u8("ΥΠΟΚ. ΠΕΙΡΑΙΑ"));
    auto m = manager();
    // Typing a letter that starts the branch's name leaves the head office chosen. Escape in the
    // combo then closes the whole manager.
    test::type(m->cbYpokat, u8("Υ"));
    EXPECT_EQ(m->cbYpokat->currentIndex(), 0);
    m->show();
    test::press(m->cbYpokat, Qt::Key_Escape);
    EXPECT_FALSE(m->isVisible());
}

// ---- The main window and the document save ---------------------------------------------------

TEST_F(AssetManager, TheCommandOpensTheManagerModallyOnTheHeadOffice) {
    // The main window's acPagia command opens the modal named fiPagia for branch 0. Only the
    // head-office asset is listed, and no message appears.
    add("ΕΔΡΑ", "2024/05/12", 100);
    add("ΥΠΟΚ.", "2024/05/12", 100, -1, 3);
    StartupHooks hooks;
    assets::installStartupHooks(hooks);
    TfiMain main(hooks);
    bool shown = false;
    dlg().modals.enqueue([&](QDialog& d) {
        shown = true;
        EXPECT_EQ(d.objectName(), QStringLiteral("fiPagia"));
        auto& m = dynamic_cast<TfiPagia&>(d);
        EXPECT_EQ(m.BranchCode, 0);
        EXPECT_EQ(m.list().count(), 1);
        return int(QDialog::Rejected);
    });
    main.runCommand(QStringLiteral("acPagia"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dlg().messages, QStringList{});

    // The opener the document save calls: the document's branch and date.
    const documents::FixedAssetsOpener& open = documents::fixedAssetsOpener();
    ASSERT_TRUE(static_cast<bool>(open));
    shown = false;
    dlg().modals.enqueue([&](QDialog& d) {
        shown = true;
        auto& m = dynamic_cast<TfiPagia&>(d);
        EXPECT_EQ(m.BranchCode, 3);
        EXPECT_EQ(m.currentAsset().Descr, u8("ΥΠΟΚ."));
        return int(QDialog::Rejected);
    });
    open(3, QStringLiteral("2024/05/10"));
    EXPECT_TRUE(shown);
}

TEST_F(AssetManager, TheAssetDialogsKeys) {
    {
        // Purchase value and date are set so the save can pass. Return in the code field adds no
        // text, and F2 from there accepts the card with an empty code.
        assets::TfiNewPagio p;
        p.show();
        p.edAxiaAgoras->setValue(100);
        p.edBuyDate->setDateStr(QStringLiteral("2024/02/01"));
        p.edCode->setFocus();
        test::press(p.edCode, Qt::Key_Return);
        EXPECT_TRUE(p.edCode->text().isEmpty());  // the Enter character never reaches the edit
        test::press(p.edCode, Qt::Key_F2);
        EXPECT_EQ(p.result(), int(QDialog::Accepted));
    }
    {
        // Escape rejects and hides each dialog, and none of them records a message.
        assets::TfiNewPagio p;
        p.show();
        test::press(p.edDescr, Qt::Key_Escape);
        EXPECT_EQ(p.result(), int(QDialog::Rejected));
        EXPECT_FALSE(p.isVisible());
    }
    {
        assets::TfiNewAposv a;
        a.show();
        test::press(a.edNewAposv, Qt::Key_Escape);
        EXPECT_FALSE(a.isVisible());
    }
    EXPECT_EQ(dlg().messages, QStringList{});
}

// A depreciation above the residual before it, typed: put back to 0 with the reason; the save
// button clicked at once does not run (nothing stored, the focus back in the amount), Tab moves on.
TEST_F(AssetManager, ADepreciationPutBackToZeroSaysWhyAndStopsTheSave) {
    const int a = add("ΜΗΧΑΝΗ", "2023/01/01", 1000, 600);
    depreciate(a, 1, 250);
    auto m = manager();
    select(*m, a);
    // Both runs type 700 where the ceiling is 600, then either click the save button or press Tab.
    // Either way the message appears once, the field empties and 600 is left. The focus stays in
    // the amount only after the click. The rows are unchanged after each run.
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "the save button at once" : "Tab");
        dlg().reset();
        m->sgPagAposv->setRow(2);
        dlg().modals.enqueue([this, save](QDialog& d) {
            auto& p = dynamic_cast<assets::TfiNewAposv&>(d);
            p.show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
            p.edNewAposv->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("700"));
            if (save) QTest::mouseClick(p.btSave, Qt::LeftButton);
            else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Three rounds of processEvents let the work queued by the leave handling and the
            // click run before the checks.
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            EXPECT_EQ(dlg().messages,
                      QStringList{assets::msg::depreciationPutBack(QStringLiteral("700,00"), QStringLiteral("600,00"))});
            EXPECT_EQ(p.edNewAposv->text(), QString());
            EXPECT_DOUBLE_EQ(p.edNewAnaposv->Value(), 600);
            EXPECT_EQ(QApplication::focusWidget() == p.edNewAposv, save);
            EXPECT_TRUE(p.isVisible());
            p.reject();
            return p.result();
        });
        m->btModifyAposvClick();
        EXPECT_EQ(rows(a), (Rows{{0, 400}, {1, 250}}));
    }
}

// The two assets from January and June, plus the one the document save writes, make three
// head-office assets.
TEST_F(AssetManager, TheDocumentSavesYesOpensTheManagerOnTheDocumentsAsset) {
    add("ΙΑΝΟΥΑΡΙΟΣ", "2024/01/10", 100);
    add("ΙΟΥΝΙΟΣ", "2024/06/01", 100);
    StartupHooks hooks;
    documents::installStartupHooks(hooks);
    assets::installStartupHooks(hooks);
    TfiMain main(hooks);
    main.show();
    main.runCommand(QStringLiteral("acNewKinPolisi"));
    auto* w = main.findChild<TfiTimologia*>(QStringLiteral("fiTimologia"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    dlg().reset();

    // After typing, the focus moves to edParSeira, or to edParNbr when filling edParSeira itself.
    // So every field is left as Tab leaves it, and its leave handling runs.
    const auto fill = [&](QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        test::type(field, text);
        (field == w->edParSeira ? static_cast<QWidget*>(w->edParNbr) : w->edParSeira)->setFocus(Qt::TabFocusReason);
    };
    fill(w->edParCat, u8("ΤΑ"));
    fill(w->edParDate, QStringLiteral("15032024"));
    fill(w->edParNbr, QStringLiteral("55"));
    fill(w->edCustAFM, QString::fromLatin1(test::DocumentCompany::kCustomerAfm));
    // The account picker script selects the row whose first cell is "10.00.024" on whichever page
    // is current, and chooses it.
    dlg().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<chart::TfiOpenLog&>(d);
        StringGrid* g = p.pcLogs->currentIndex() == 0 ? p.sgLogs : p.sgTaxis;
        for (int r = g->fixedRows(); r < g->rowCount(); ++r)
            if (g->cell(0, r) == QStringLiteral("10.00.024")) g->setRow(r);
        p.btSelectClick();
        return p.result();
    });
    w->PickLineAccount(1);
    fill(w->L[1].edKathariAxia, QStringLiteral("1000,00"));

    // Yes answers the save's question, which opens the manager on the new asset. It has the
    // document's date, a positive ParAA, a purchase value of 1000 and no code.
    dlg().answers.enqueue(Answer::Yes);
    bool shown = false;
    dlg().modals.enqueue([&](QDialog& d) {
        shown = true;
        auto& m = dynamic_cast<TfiPagia&>(d);
        EXPECT_EQ(m.BranchCode, 0);
        EXPECT_EQ(m.list().count(), 3);
        const assets::AssetRow a = m.currentAsset();
        EXPECT_EQ(a.BuyDate, QStringLiteral("2024/03/15"));
        EXPECT_GT(a.ParAA, 0);
        EXPECT_DOUBLE_EQ(a.AxiaAgoras, 1000);
        EXPECT_TRUE(a.Code.isEmpty());
        return int(QDialog::Rejected);
    });
    main.runCommand(QStringLiteral("acSave"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(dlg().messages, QStringList{documents::msg::fixedAssetsQuestion()});
}


// ---- Pictures ----------------------------------------------------------------------------------

// The manager with a few assets and a depreciated one chosen, and its three dialogs, for a person
// to check under a virtual display (scripts/screenshot.sh); elsewhere each is only drawn once.
TEST_F(AssetManager, Screenshot) {
    // The machine of 10000 has an opening row of 2000 and a year-1 row of 1000, so its residual is
    // 7000. The editor below is filled with the same figures.
    add("ΗΛΕΚΤΡΟΝΙΚΟΣ ΥΠΟΛΟΓΙΣΤΗΣ ΓΡΑΦΕΙΟΥ", "2023/02/10", 1250, 1000);
    add("ΕΠΙΒΑΤΙΚΟ ΑΥΤΟΚΙΝΗΤΟ", "2024/03/10", 18500);
    const int machine = add("ΜΗΧΑΝΗ ΣΥΣΚΕΥΑΣΙΑΣ", "2024/05/20", 10000, 8000);
    depreciate(machine, 1, 1000);
    auto m = manager();
    select(*m, machine);
    test::saveScreenshot(*m, QStringLiteral("fixed-assets.png"));

    assets::TfiNewPagio asset;
    asset.edCode->setText(QStringLiteral("12.01.001"));
    asset.edDescr->setText(u8("ΜΗΧΑΝΗ ΣΥΣΚΕΥΑΣΙΑΣ"));
    asset.edSynt->setValue(10);
    asset.edAxiaAgoras->setValue(10000);
    asset.edRestAxia->setValue(7000);
    asset.edBuyDate->setDateStr(QStringLiteral("2024/05/20"));
    test::saveScreenshot(asset, QStringLiteral("fixed-asset-editor.png"));
    assets::TfiNewAposv change;
    test::saveScreenshot(change, QStringLiteral("fixed-asset-depreciation.png"));
    assets::TfiPagioSold sale;
    test::saveScreenshot(sale, QStringLiteral("fixed-asset-sale.png"));
}

}  // namespace
}  // namespace vlt
