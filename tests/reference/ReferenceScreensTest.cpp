// Pictures of the counterparty editor, the special-tax editor and the inventory window, for a
// person to check under a virtual display (scripts/screenshot.sh); elsewhere each window is only
// drawn once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include "core/DataModule.h"
#include "core/Records.h"
#include "platform/report/Report.h"
#include "reference/items/TfiPrnApografi.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/counterparties/TfiNewSyn.h"
#include "reference/eforoi/TfiEForoi.h"
#include "reference/items/Items.h"
#include "reference/items/TfiApografi.h"
#include "reference/chart/TfiOpenLog.h"
#include "reference/chart/TfiViewLog.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

using test::u8;

// Draws reference windows to image files and writes the inventory book as PDFs, so a person can
// check them. Screenshot seeds a company, a year and rights, then saves a counterparty with one
// branch and positions tblSyn on it so the editor can show it. It then adds an item, a warehouse
// and an inventory line for the inventory window, and fills the account picker with a filter
// without running it. Each window is built in its own block, so it is destroyed before the next is
// made and before the tables it used are closed. InventoryBookPdf runs only when
// VELTRANO_SCREENSHOTS names a directory.
void save(QWidget& w, const QString& name) { test::saveScreenshot(w, name); }

}  // namespace

TEST(ReferenceScreens, Screenshot) {
    test::DataRoot root;
    root.createCompany(QStringLiteral("099999999"));
    root.createYear(QStringLiteral("099999999"), 1);
    root.session().CurrentUser.Rights = QStringLiteral("D");
    Database& db = root.db();

    counterparties::SynRec syn;
    syn.Afm = QStringLiteral("094014201");
    syn.LastName = u8("ΕΜΠΟΡΙΚΗ ΑΙΓΑΙΟΥ Α.Ε.");
    syn.Profession = u8("Χονδρεμπόριο τροφίμων");
    syn.Country = u8("ΕΛΛΑΔΑ");
    syn.CountryCode = QStringLiteral("EL");
    syn.Dhmos = u8("Πειραιάς");
    syn.Odos = u8("Ακτή Μιαούλη");
    syn.Arithmos = QStringLiteral("45");
    syn.TK = QStringLiteral("18536");
    syn.Tel1 = QStringLiteral("2104123456");
    syn.DOY = u8("Α' ΠΕΙΡΑΙΑ");
    syn.DOYCode = QStringLiteral("4211");
    // Inserted, not some other result, confirms the Afm was new in the fresh company; the branch
    // below hangs off the same Afm.
    ASSERT_EQ(counterparties::saveCounterparty(db, syn, false), counterparties::SaveResult::Inserted);
    counterparties::SynYpokRec branch{syn.Afm, u8("Κατάστημα Βόλου"), u8("ΕΛΛΑΔΑ"), u8("Βόλος"), u8("Ιάσονος"),
                                      QStringLiteral("12"), QStringLiteral("38221"), 1, 0, 1};
    ASSERT_EQ(counterparties::saveBranch(db, branch, false), counterparties::SaveResult::Inserted);

    Table& t = root.dm().tbl(QStringLiteral("tblSyn"));
    t.open();
    root.dm().tbl(QStringLiteral("tblSynYpok")).open();
    // Puts tblSyn's current record on the saved counterparty, which ShowCurrentSyn then displays;
    // tblSynYpok is open so the editor can reach the branch.
    ASSERT_TRUE(t.findKey({syn.Afm}));
    {
        counterparties::TfiNewSyn w;
        w.ShowCurrentSyn();
        save(w, QStringLiteral("counterparty-editor.png"));
    }
    // Closed only after the editor's block has ended, in reverse order of opening.
    root.dm().tbl(QStringLiteral("tblSynYpok")).close();
    t.close();

    {
        eforoi::TfiEForoi w;
        save(w, QStringLiteral("special-taxes.png"));
    }

    using namespace items;
    // The line's value agrees with the item's price: 120 × 8.5 = 1020.
    ASSERT_TRUE(insertItem(db, Item{QStringLiteral("A-100"), u8("Λάδι ελαιόλαδο 1 λίτρου"), u8("ΤΕΜ"), 8.5, {}, 0}).ok);
    ASSERT_TRUE(insertWarehouse(db, Warehouse{1, u8("Κεντρική αποθήκη"), u8("Βόλος"), u8("Ιωλκού"), QStringLiteral("3"),
                                              QStringLiteral("38221"), 0})
                    .ok);
    ASSERT_TRUE(insertLine(db, InventoryLine{1, u8("Κεντρική αποθήκη"), QStringLiteral("A-100"), 120, 1020}).ok);
    {
        TfiApografi w;
        save(w, QStringLiteral("inventory.png"));
    }

    // The chart of accounts and the account picker: every account code whole.
    {
        chart::TfiViewLog w;
        save(w, QStringLiteral("chart-window.png"));
    }
    {
        chart::TfiOpenLog w;
        chart::AccountFilter f;
        // Two code pairs and regime 1 give the picker more than one group of accounts, so the
        // picture shows each code in full.
        f.pairs = {{QStringLiteral("70"), QStringLiteral("00")}, {QStringLiteral("73"), QStringLiteral("01")}};
        f.side = chart::Income;
        f.regime = 1;
        // Filling the lists directly shows the picker without running it modally, so no handler is
        // needed.
        w.FillAccountLists(f);
        save(w, QStringLiteral("account-picker.png"));
    }
}

// The inventory book as a PDF, for a person to check (only when the pictures are asked for).
TEST(ReferenceScreens, InventoryBookPdf) {
    const QString dir = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
    // Without a target directory the test is skipped rather than failing.
    if (dir.isEmpty()) GTEST_SKIP();
    test::DataRoot root;
    root.createCompany(QStringLiteral("099999999"));
    root.createYear(QStringLiteral("099999999"), 1);
    // A reference into the session, so the name, AFM and year end set here are what InventoryBook
    // reads.
    EdraRec& c = root.session().CurrentCompany;
    c.AFM = QStringLiteral("099999999");
    c.CompanyName = u8("ΑΛΦΑ ΤΡΟΦΙΜΑ Ο.Ε.");
    c.XrisiEndDate = QStringLiteral("2025/12/31");
    using namespace items;
    Database& db = root.db();
    ASSERT_TRUE(insertItem(db, Item{QStringLiteral("A-100"), u8("Λάδι ελαιόλαδο 1 λίτρου"), u8("ΤΕΜ"), 8.5, {}, 0}).ok);
    ASSERT_TRUE(insertItem(db, Item{QStringLiteral("B-200"), u8("Φέτα ΠΟΠ"), u8("ΚΙΛ"), 9.2, {}, 0}).ok);
    ASSERT_TRUE(insertWarehouse(db, Warehouse{1, u8("Κεντρική αποθήκη"), u8("Βόλος"), u8("Ιωλκού"), QStringLiteral("3"),
                                              QStringLiteral("38221"), 0})
                    .ok);
    // The values again follow price × quantity: 1200 × 8.5 = 10200 and, on the next line, 35.5 ×
    // 9.2 = 326.6.
    ASSERT_TRUE(insertLine(db, InventoryLine{1, u8("Κεντρική αποθήκη"), QStringLiteral("A-100"), 1200, 10200}).ok);
    ASSERT_TRUE(insertLine(db, InventoryLine{1, u8("Κεντρική αποθήκη"), QStringLiteral("B-200"), 35.5, 326.6}).ok);
    // Both the plain and the certified book are built from the same data and written to separate
    // files.
    for (const bool certified : {false, true}) {
        const auto book = InventoryBook(root.dm(), c, 1, u8("Κεντρική αποθήκη"), certified);
        ASSERT_TRUE(book.has_value());
        EXPECT_TRUE(report::writePdf(book->report(), QDir(dir).filePath(certified ? QStringLiteral("inventory-book-certified.pdf")
                                                                                 : QStringLiteral("inventory-book.pdf"))));
    }
}
