// The journal by document's window: the period cut, the branch choice, the rebuild from outside
// and the double click into the entry window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "BookFixture.h"
#include "books/BookGridView.h"
#include "books/BookHooks.h"
#include "books/TfiBookEEByParast.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/DocumentStore.h"
#include "documents/entry/TfiTimologia.h"

namespace vlt::test {
namespace {

using books::TfiBookEEByParast;

// Fixture for the journal-window tests. SetUp fills the company with four head-office documents,
// opens the journal through its command and keeps a pointer to the window; each test then drives
// the date edits, branch combo and grid double clicks.
class JournalWindow : public ::testing::Test {
protected:
    BookCompany co;
    std::unique_ptr<TfiMain> main;
    // Not owned: the window belongs to main's widget tree, so it is only valid while main lives
    // and stays null if the command opened nothing.
    TfiBookEEByParast* w = nullptr;

    void SetUp() override {
        int i = 0;
        // Documents get numbers 1 to 4 in date order through ++i, all for branch 0, two in January
        // and two in February, each with 24% VAT on its net: 100 gives 24, 300 gives 72.
        for (auto [date, net] : {std::pair{"2024/01/05", 100.0}, {"2024/01/10", 200.0}, {"2024/02/03", 300.0}, {"2024/02/20", 400.0}})
            co.addDocument(u8("ΤΠ"), 1, QString::fromLatin1(date), QString::number(++i), 0, {{"70", "00", net, net * 0.24, 24}});
        StartupHooks hooks;
        books::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        // Clears any dialog text recorded while main was being built, so each test checks only the
        // messages its own steps raise.
        dialogs().reset();
        main->runCommand(QStringLiteral("acHmerologio"));
        w = main->findChild<TfiBookEEByParast*>(QStringLiteral("fiBookEEByParast"));
    }
    void TearDown() override {
        // Destroys the main window and its MDI children first, while the company data the windows
        // read still exist.
        main.reset();
    }
    // Sets both dates as text and clicks the run button, which is what rebuilds the grids for the
    // new period.
    void range(const char* start, const char* end) {
        w->edBookStartDate->setDateStr(QString::fromLatin1(start));
        w->edBookEndDate->setDateStr(QString::fromLatin1(end));
        w->btGo->click();
    }
    QStringList column(books::BookGridView* g, int col) {
        QStringList out;
        // Starts at row 1 to skip the header row; a grid that does not exist yet gives an empty
        // list.
        for (int r = 1; g->grid() && r < g->grid()->rowCount(); ++r) out << g->cell(col, r);
        return out;
    }
    // The grid row of the document with this AA.
    int rowOf(int aa) {
        // Row keys look like "AA-AAArticle", so the part before the first dash is the document's
        // AA. The function returns -1 when no row has that AA.
        const books::BookGrid* g = w->sgBookEE->grid();
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->row(r)->key().section(QLatin1Char('-'), 0, 0).toInt() == aa) return r;
        return -1;
    }
};

TEST_F(JournalWindow, OpensOnTheFiscalYearAndCutsTheChosenRange) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u8("Βιβλίο Εσόδων - Εξόδων"));
    EXPECT_EQ(w->edBookStartDate->DateStr(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(w->edBookEndDate->DateStr(), QStringLiteral("2024/12/31"));
    EXPECT_EQ(w->cbYpokat->itemText(0), u8("Έδρα"));
    EXPECT_EQ(w->cbYpokat->itemText(1), u8("Συνολικά (Έδρα και Υποκ/τα)"));
    EXPECT_EQ(w->cbYpokat->itemText(2), u8("ΠΕΙΡΑΙΑΣ"));
    // Branch code 0 means the head office.
    EXPECT_EQ(main->BookBranchCode, 0);
    EXPECT_EQ(dialogs().messages, QStringList{});
    // A second use brings it forward.
    main->runCommand(QStringLiteral("acHmerologio"));
    // Running the command again must not create a second journal window.
    EXPECT_EQ(main->mdiChildCount(), 1);

    range("2024/02/01", "2024/02/10");
    EXPECT_EQ(w->PrintStartDate, QStringLiteral("2024/02/01"));
    EXPECT_EQ(column(w->sgBookEE, 2), (QStringList{u8("Εκ μεταφοράς..."), u8("ΠΕΛΑΤΗΣ ΑΕ"),
                                                   u8("ΣΥΝΟΛΟ ΜΗΝΑ ( ΦΕΒΡΟΥΑΡΙΟΣ  2024 )*"), u8("Προοδευτικό Σύνολο")}));
    // The carried amount 300,00 is January's 100 + 200. The only document is AA 3 at 300, and the
    // running total is 300 + 300 = 600.
    EXPECT_EQ(column(w->sgBookEE, 3), (QStringList{u8("300,00"), u8("300,00"), u8("300,00"), u8("600,00")}));
    // The VAT follows the same path: 24 + 48 is carried, 72 is February's, and 144 is the running
    // total.
    EXPECT_EQ(column(w->sgBookEESyn, 4), (QStringList{u8("72,00"), u8("72,00"), u8("72,00"), u8("144,00")}));
    EXPECT_EQ(w->sgBookEESyn->cell(4, 0), u8("Συνολικό Φ.Π.Α."));
    // A range without documents hides the detailed grid; no expense at all hides the expense one.
    range("2024/03/01", "2024/03/31");
    EXPECT_TRUE(w->sgBookEE->isHidden());
    EXPECT_TRUE(w->sgBookExoEE->isHidden());
    EXPECT_EQ(w->sgBookEESyn->cell(4, 0), u8("Συνολικό Φ.Π.Α."));

    w->miCloseClick();
    // Closing the window only schedules its deletion, so deferred deletes must run before the
    // child count drops.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->mdiChildCount(), 0);
    // Closing the journal also clears the period start kept on main.
    EXPECT_TRUE(main->PeriodStartDate.str().isEmpty());
}

TEST_F(JournalWindow, BranchChoiceAndOutsideRebuildShowStoredChanges) {
    ASSERT_NE(w, nullptr);
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/05"), QStringLiteral("9"), 1, {{"70", "00", 50.0, 12.0, 24}});
    range("2024/02/01", "2024/02/28");
    // Not rebuilt yet, and the branch's document is not the head office's.
    EXPECT_EQ(w->sgBookEE->cell(3, 4), u8("700,00"));
    w->cbYpokat->setCurrentIndex(1);
    w->cbYpokatSelect(1);
    EXPECT_EQ(main->BookBranchCode, -1);
    // With head office and branches together, the branch row pushes the total down one row to 750
    // = 700 + 50.
    EXPECT_EQ(w->sgBookEE->cell(3, 5), u8("750,00"));
    w->cbYpokatSelect(2);
    EXPECT_EQ(main->BookBranchCode, 1);
    EXPECT_EQ(main->BookBranchDescr, u8("Υποκατ.ΠΕΙΡΑΙΑΣ"));
    // The branch has only that document in the year, so every row shows 50,00.
    EXPECT_EQ(column(w->sgBookEE, 3), (QStringList{u8("50,00"), u8("50,00"), u8("50,00")}));
    w->cbYpokatSelect(1);

    // A document stored (or changed) while the journal is open shows after the rebuild that the
    // entry window invokes by name; the edits keep their range.
    const int aa = co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/04"), QStringLiteral("10"), 0, {{"70", "00", 5.0, 1.2, 24}});
    // The call goes by name, so RecomputeJournal must stay invokable through Qt's meta-object
    // system.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "RecomputeJournal"));
    EXPECT_EQ(w->edBookStartDate->DateStr(), QStringLiteral("2024/02/01"));
    ASSERT_GT(rowOf(aa), 0);
    EXPECT_EQ(w->sgBookEE->cell(1, rowOf(aa)), u8("ΤΠ 10"));
    co.db().exec(QStringLiteral("UPDATE %1 SET KathariAxia = 6 WHERE ParAA = ?").arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                 {aa});
    // What every save, change or deletion of a document calls.
    documents::recomputeOpenJournal();
    EXPECT_EQ(w->sgBookEE->cell(3, rowOf(aa)), u8("6,00"));
    EXPECT_EQ(dialogs().messages, QStringList{});
}

TEST_F(JournalWindow, DoubleClickOpensTheDocumentUnlessFinalisedOrWithoutRights) {
    ASSERT_NE(w, nullptr);
    const QString parastat = co.db().qualified(Scope::Year, QStringLiteral("Parastat"));
    co.db().exec(QStringLiteral("UPDATE %1 SET AAArticle = 7 WHERE AA = 1").arg(parastat));
    co.db().exec(QStringLiteral("UPDATE %1 SET InvoiceMARK = '400001234567' WHERE AA = 3").arg(parastat));
    w->RecomputeJournal();
    // AAArticle 7 on AA 1 shows up in its key; a document without an article has 0.
    EXPECT_EQ(w->sgBookEE->grid()->row(rowOf(1))->key(), QStringLiteral("1-7"));
    EXPECT_EQ(w->sgBookEE->grid()->row(rowOf(2))->key(), QStringLiteral("2-0"));

    // A month total row does nothing.
    w->sgBookEEDblClick(w->sgBookEE, 3);
    EXPECT_EQ(dialogs().messages, QStringList{});
    EXPECT_EQ(main->mdiChildCount(), 1);
    // A nonzero article marks the document as finalised, so it cannot be edited and no entry
    // window opens.
    w->sgBookEEDblClick(w->sgBookEE, rowOf(1));
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Το παραστατικό που επιλέξατε για Μεταβολή είναι οριστικοποιημένο. Η διαδικασία ακυρώνεται")});
    dialogs().reset();
    // With the rights set to "V" the user is refused; "D" below lets the entry window open.
    co.session().CurrentUser.Rights = QStringLiteral("V");
    w->sgBookEEDblClick(w->sgBookEE, rowOf(2));
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν έχετε δικαιώματα για αυτήν την εργασία. Συνδεθείτε στην εφαρμογή με "
                                                  "χρήστη που έχει τα κατάλληλα δικαιώματα.")});
    EXPECT_EQ(main->mdiChildCount(), 1);

    dialogs().reset();
    co.session().CurrentUser.Rights = QStringLiteral("D");
    w->sgBookEEDblClick(w->sgBookEE, rowOf(3));
    EXPECT_EQ(main->mdiChildCount(), 2);
    auto* entry = main->findChild<TfiTimologia*>();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->edParNbr->text(), QStringLiteral("3"));
    EXPECT_FALSE(entry->lbInvoiceMARK->isHidden());
    EXPECT_EQ(entry->lbInvoiceMARK->text(), u8("ΜΑΡΚ : 400001234567"));
    // Opening the entry window sets the period end on main to the journal's end date.
    EXPECT_EQ(main->PeriodEndDate.str(), QStringLiteral("2024/12/31"));
    // Another document replaces it in the same entry window.
    w->sgBookEEDblClick(w->sgBookEE, rowOf(2));
    EXPECT_EQ(main->mdiChildCount(), 2);
    EXPECT_EQ(entry->edParNbr->text(), QStringLiteral("2"));
    // The MARK label shows only for a document that has one, so reloading AA 2 must hide it again.
    EXPECT_TRUE(entry->lbInvoiceMARK->isHidden());
    EXPECT_EQ(dialogs().messages, QStringList{});
}

}  // namespace
}  // namespace vlt::test
