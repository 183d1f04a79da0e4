// The counterparty window, the movement dialog, the cash book, the bank list, the counterparty
// list window and the main window's four commands that open them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <typeinfo>

#include "DocumentFixture.h"
#include "core/Common.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/DocumentHooks.h"
#include "documents/cash/CashReports.h"
#include "documents/cash/TfiBanks.h"
#include "documents/cash/TfiNewKinisiTameioy.h"
#include "documents/cash/TfiSynKatalog.h"
#include "documents/cash/TfiSynalages.h"
#include "documents/cash/TfiTameio.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/counterparties/TfiIndexSyn.h"
#include "reference/lists/ListGrid.h"
#include "support/KeptDates.h"

using namespace vlt;
using namespace vlt::documents;
using namespace vlt::movements;

namespace {

using test::str;
using test::u8;

// Exercises the cash windows over a test company. Movements are written with add, which fills a
// SynalagRec and stores it through insertMovement; the windows are then built, clicked and read
// back through their grids and fields. Dialogs are scripted: functions queued in modals answer
// modal windows in the order they open, answers and inputs feed questions and prompts, and
// messages records every text shown. SetUp clears all of these so no test inherits another's
// queue. Grid data starts at row 1 because row 0 holds the titles, so a grid with rowCount 1 is
// empty. Amounts are compared as displayed text, with a comma for decimals and a dot for
// thousands.
const QString kCustomer = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
const QString kSupplier = QString::fromLatin1(test::DocumentCompany::kForeignAfm);

class CashWindows : public ::testing::Test {
protected:
    test::DocumentCompany company;
    Database& db() { return company.db(); }
    test::ScriptedDialogs& dlg() { return test::dialogs(); }
    void SetUp() override { dlg().reset(); }

    // KinDateForShow is derived by flipping the stored date, so 2024/02/01 is shown as 01/02/2024.
    // Kind 7 gets its literal type text, and every other kind gets kindText of its number. A
    // non-zero parAA ties the movement to a document, and compBranch sets the company branch.
    // Returns the new movement's KinAA.
    qint64 add(const QString& afm, int kind, const char* date, double poso, int parAA = 0, int compBranch = 0) {
        SynalagRec r;
        r.SynAFM = afm;
        r.SynYpokDescr = u8("Έδρα");
        r.CompYpokCode = compBranch;
        r.KinDate = QString::fromLatin1(date);
        r.KinDateForShow = FlipDateOrder(r.KinDate);
        r.KinisiType = kind;
        r.KinisiTypeStr = kind == 7 ? u8("ΕΙΣΠΡΑΞΗ") : kindText(kind);
        r.Poso = poso;
        r.ParAA = parAA;
        return insertMovement(db(), r);
    }
    // The picker's answer: the counterparty with the tax number.
    void pickCounterparty(const QString& afm) {
        // The tax number is captured by value because the handler runs later, when the window's
        // picker opens. The picker comes up with delete disabled, and the btChange click on the
        // marked row is what hands the counterparty back.
        dlg().modals.enqueue([afm](QDialog& d) {
            auto& picker = dynamic_cast<counterparties::TfiIndexSyn&>(d);
            EXPECT_FALSE(picker.btDelete->isEnabled());
            EXPECT_TRUE(picker.grid->moveTo(afm));
            picker.btChange->click();
            return d.result();
        });
    }
    // Reads one column from row 1 down, skipping the title row.
    static QStringList column(const StringGrid& g, int col) {
        QStringList out;
        for (int r = 1; r < g.rowCount(); ++r) out << g.cell(col, r);
        return out;
    }
};

TEST_F(CashWindows, CounterpartyWindowKeepsTheBalanceBeforeThroughANewReceipt) {
    // The 100 lies before the default period of 2024/01/01 to 2024/12/31, so it appears only as
    // the balance before. The 500 falls inside the period.
    add(kCustomer, 9, "2023/12/31", 100);
    add(kCustomer, 1, "2024/02/01", 500);
    TfiSynalages w;
    EXPECT_EQ(w.windowTitle(), u8("Διαχείριση Συναλλαγών με Συναλλασσόμενους"));
    EXPECT_EQ(w.edDateApo->DateStr(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(w.edDateEos->DateStr(), QStringLiteral("2024/12/31"));
    EXPECT_EQ(w.dbgKiniseis->rowCount(), 1);  // nothing before a counterparty is chosen
    EXPECT_FALSE(w.btNewKinisi->isEnabled());

    pickCounterparty(kCustomer);
    w.sbGetSyn->click();
    EXPECT_EQ(w.edAFM->text(), kCustomer);
    EXPECT_EQ(w.edBigName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ"));
    EXPECT_TRUE(w.btNewKinisi->isEnabled());
    EXPECT_FALSE(w.pnBefore->isHidden());
    EXPECT_EQ(w.lbDateApo->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(w.edYpoloipoBefore->text(), QStringLiteral("100,00"));
    EXPECT_EQ(w.edTzirosPrin->text(), QStringLiteral("100,00"));
    // The running balance starts from the 100 before: 100 + 500 = 600,00, while the turnover
    // inside the period is the 500 alone.
    EXPECT_EQ(column(*w.dbgKiniseis, 4), (QStringList{QStringLiteral("600,00")}));
    EXPECT_EQ(w.edTziros->text(), QStringLiteral("500,00"));
    EXPECT_FALSE(w.btModifyKinisi->isEnabled());  // a document's charge

    // A new receipt: the dialog refuses an empty date and a zero amount, then saves.
    dlg().modals.enqueue([&](QDialog& d) {
        auto& k = dynamic_cast<TfiNewKinisiTameioy&>(d);
        EXPECT_FALSE(k.CashMode);
        EXPECT_EQ(k.lbAitiologia->text(), u8("Παραστατικό :"));
        EXPECT_EQ(k.gbSynData->title(), u8("Στοιχεία Πελάτη"));
        EXPECT_EQ(k.edAFM->text(), kCustomer);
        EXPECT_EQ(k.Items(), counterpartyItemTexts(View::Customer));
        EXPECT_FALSE(k.gbEpitagiData->isEnabled());
        // The first save, with no date, brings the date message. The second, with a date but a
        // zero amount, brings the amount message and still leaves result 0. Only the third save,
        // with amount and reason, is kept.
        k.btSave->click();
        k.edKinDate->setDateStr(QStringLiteral("2024/03/01"));
        k.btSave->click();
        EXPECT_EQ(d.result(), 0);
        k.edPoso->setValue(250);
        k.edAitiologia->setText(QStringLiteral("ΑΠΥ 7"));
        k.btSave->click();
        return d.result();
    });
    w.btNewKinisi->click();
    EXPECT_EQ(dlg().messages, (QStringList{u8("Δεν επιτρέπεται κενή Ημερομηνία Κίνησης. Παρακαλώ πληκτρολογείστε "
                                              "ημερομηνία"),
                                           u8("Το ποσό της κίνησης πρέπει να είναι μεγαλύτερο του 0. Παρακαλώ "
                                              "πληκτρολογείστε το ποσό της κίνησης")}));
    EXPECT_EQ(column(*w.dbgKiniseis, 1), (QStringList{QString(), QStringLiteral("ΑΠΥ 7")}));
    // The receipt of 250 lowers the running balance from 600,00 to 350,00, and its reason shows in
    // column 1.
    EXPECT_EQ(column(*w.dbgKiniseis, 4), (QStringList{QStringLiteral("600,00"), QStringLiteral("350,00")}));
    EXPECT_FALSE(w.pnBefore->isHidden());

    // Changing the receipt offers the cash and cheque items only.
    w.dbgKiniseis->setRow(2);
    EXPECT_TRUE(w.btModifyKinisi->isEnabled());
    dlg().modals.enqueue([](QDialog& d) {
        auto& k = dynamic_cast<TfiNewKinisiTameioy&>(d);
        EXPECT_EQ(k.Items(), counterpartyItemTexts(View::Customer).mid(0, 2));
        // Index 0, the first of the two items offered, matches the receipt entered above.
        EXPECT_EQ(k.rgKinisiType->ItemIndex(), 0);
        EXPECT_EQ(k.edKinDate->DateStr(), QStringLiteral("2024/03/01"));
        return int(QDialog::Rejected);
    });
    w.btModifyKinisi->click();

    dlg().reset();
    // The question names the movement's type and its amount. After Yes the grid is back to the
    // single 600,00 row.
    dlg().answers.enqueue(Answer::Yes);
    w.btDeleteKinisi->click();
    EXPECT_EQ(dlg().messages,
              QStringList{u8("Θέλετε να διαγράψετε τη κίνηση \"Είσπραξη από Πελάτη (Μετρητά)\" - του ποσού των \"250,00\" €;")});
    EXPECT_EQ(column(*w.dbgKiniseis, 4), (QStringList{QStringLiteral("600,00")}));
}

TEST_F(CashWindows, SupplierWithMovementsOnlyAfterThePeriodShowsTheAmountAfter) {
    // Both supplier movements fall in 2025, after the period ending 2024/12/31, so the grid is
    // empty and the before panel is hidden. The after panel shows them: 120 and 20 net to the
    // balance of 100,00, while the turnover after counts the 120 alone.
    add(kSupplier, 2, "2025/02/01", 120);
    add(kSupplier, 5, "2025/02/02", 20);
    TfiSynalages w;
    pickCounterparty(kSupplier);
    w.sbGetSyn->click();
    w.cbXeirismos->setCurrentIndex(1);
    w.cbXeirismosSelect();
    EXPECT_EQ(w.dbgKiniseis->rowCount(), 1);
    EXPECT_TRUE(w.pnBefore->isHidden());
    EXPECT_FALSE(w.pnAfter->isHidden());
    EXPECT_EQ(w.lbDateEos->text(), QStringLiteral("31/12/2024"));
    EXPECT_EQ(w.edYpoloipoAfter->text(), QStringLiteral("100,00"));
    EXPECT_EQ(w.edTzirosMeta->text(), QStringLiteral("120,00"));
    EXPECT_EQ(w.edTziros->text(), QStringLiteral("0,00"));

    // The supplier's dialog.
    dlg().modals.enqueue([](QDialog& d) {
        auto& k = dynamic_cast<TfiNewKinisiTameioy&>(d);
        EXPECT_EQ(k.gbSynData->title(), u8("Στοιχεία Προμηθευτή"));
        EXPECT_EQ(k.Items(), counterpartyItemTexts(View::Supplier));
        return int(QDialog::Rejected);
    });
    w.btNewKinisi->click();
    // The queued handler was used, which shows the new-movement button opened the dialog in its
    // supplier form.
    EXPECT_TRUE(dlg().modals.isEmpty());
}

TEST_F(CashWindows, CounterpartyCardGoesThroughThePrintDialog) {
    add(kCustomer, 1, "2024/02/01", 500);
    TfiSynalages w;
    pickCounterparty(kCustomer);
    w.sbGetSyn->click();
    // Cancelled in the print dialog: nothing is shown.
    dlg().modals.enqueue([](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
        return int(QDialog::Rejected);
    });
    w.btPreviewKartelaSyn->click();
    EXPECT_TRUE(dlg().modals.isEmpty());
    // In the second round the print dialog is accepted by a handler that checks nothing. Only then
    // does the preview open, and it is closed by rejecting it.
    dlg().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    dlg().modals.enqueue([](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&d), nullptr);
        return int(QDialog::Rejected);
    });
    w.btPreviewKartelaSyn->click();
    EXPECT_TRUE(dlg().modals.isEmpty());
    EXPECT_TRUE(dlg().messages.isEmpty());
}

// Before a counterparty is chosen there is no card: whatever the branch lists say, the grid stays
// empty and neither print button prints.
TEST_F(CashWindows, NoCardWithoutACounterpartyWhateverTheBranchLists) {
    add(kCustomer, 1, "2024/02/01", 500);
    add(kSupplier, 2, "2024/02/02", 70);
    TfiSynalages w;
    // Tries every pairing of company branch and counterparty branch. Each is selected through its
    // handler and then shown with the go button.
    for (int company = 0; company < w.cbCompYpokat->count(); ++company)
        for (int branch = 0; branch < w.cbYpokat->count(); ++branch) {
            SCOPED_TRACE(test::str(w.cbCompYpokat->itemText(company) + QStringLiteral(" / ") + w.cbYpokat->itemText(branch)));
            w.cbCompYpokat->setCurrentIndex(company);
            w.cbCompYpokatSelect();
            w.cbYpokat->setCurrentIndex(branch);
            w.cbYpokatSelect();
            w.btGo->click();
            // Only the title row and a zero turnover, though both movements exist, because no
            // counterparty has been chosen.
            EXPECT_EQ(w.dbgKiniseis->rowCount(), 1);
            EXPECT_EQ(w.edTziros->text(), QStringLiteral("0,00"));
            w.btPrintKartelaSyn->click();
            w.btPreviewKartelaSyn->click();
            EXPECT_TRUE(dlg().modals.isEmpty());
        }
    EXPECT_TRUE(dlg().messages.isEmpty());
}

// A tax number typed and Enter: the number stays, the name shows as after the picker, the card
// is loaded and its printout carries both.
TEST_F(CashWindows, ATypedTaxNumberAndEnterShowTheCounterparty) {
    add(kCustomer, 1, "2024/02/01", 500);
    TfiSynalages w;
    w.show();
    w.edAFM->setFocus();
    // The number is typed key by key and confirmed with Return, so the field's own key handling
    // does the lookup instead of the picker.
    test::type(w.edAFM, kCustomer);
    test::press(w.edAFM, Qt::Key_Return);
    EXPECT_EQ(w.edAFM->text(), kCustomer);
    EXPECT_EQ(w.edBigName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ"));
    EXPECT_EQ(column(*w.dbgKiniseis, 4), (QStringList{QStringLiteral("500,00")}));
    EXPECT_TRUE(w.btNewKinisi->isEnabled());
    EXPECT_TRUE(dlg().messages.isEmpty());

    // The printout is checked only where pdftotext can turn the PDF back into text.
    if (test::havePdfToText()) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        auto& setup = company.session().PrintSetup;
        // Sending the output to a PDF file lets the printed card be read back page by page.
        setup.output = report::PrintSetup::PdfFile;
        setup.outputFileName = dir.filePath(QStringLiteral("card.pdf"));
        // The print dialog is accepted so the card goes to the PDF file.
        dlg().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });  // the print dialog
        w.btPrintKartelaSyn->click();
        const QStringList pages = test::pdfPages(setup.outputFileName);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(u8("Α.Φ.Μ. ") + kCustomer)) << test::str(pages[0]);
        EXPECT_TRUE(pages[0].contains(u8("ΠΕΛΑΤΗΣ ΑΕ")));
    }

    // An unknown number says so and shows no card.
    dlg().reset();
    // A number that matches no counterparty keeps its text, clears the name and leaves the grid
    // with only its title row.
    w.edAFM->clear();
    test::type(w.edAFM, QStringLiteral("999999999"));
    test::press(w.edAFM, Qt::Key_Return);
    EXPECT_EQ(dlg().messages, QStringList{u8("Δεν υπάρχει συναλλασσόμενος με Α.Φ.Μ. 999999999")});
    EXPECT_EQ(w.edAFM->text(), QStringLiteral("999999999"));
    EXPECT_TRUE(w.edBigName->text().isEmpty());
    EXPECT_EQ(w.dbgKiniseis->rowCount(), 1);
}

TEST_F(CashWindows, NoNewMovementWithoutACounterparty) {
    TfiSynalages w;
    // Selecting the first company branch enables the new-movement button even with no counterparty
    // chosen. The click is then refused with a message, and nothing is written.
    w.cbCompYpokat->setCurrentIndex(0);
    w.cbCompYpokatSelect();
    ASSERT_TRUE(w.btNewKinisi->isEnabled());
    w.btNewKinisi->click();
    EXPECT_EQ(dlg().messages, QStringList{msg::noCounterparty()});
    EXPECT_EQ(company.count(Scope::Company, QStringLiteral("Synalag")), 0);

    // A cancelled picker leaves the tax number empty: still refused.
    dlg().reset();
    // A cancelled picker leaves the tax number empty, so the second click is refused in the same
    // way.
    dlg().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.sbGetSyn->click();
    w.btNewKinisi->click();
    EXPECT_EQ(dlg().messages, QStringList{msg::noCounterparty()});
}

TEST_F(CashWindows, CashBookShowsDocumentsReceiptsReadOnlyAndChequesInTheTotalView) {
    // Amounts: 1000 on 01/10, 200 on 01/20 from document 5, 300 on 02/01, 120 on 02/05, and 0.50
    // on 01/15 from document 8.
    add(QString(), 7, "2024/01/10", 1000);
    add(kCustomer, 3, "2024/01/20", 200, 5);  // written by document 5
    add(kCustomer, 4, "2024/02/01", 300);
    add(kSupplier, 6, "2024/02/05", 120);
    add(QString(), 7, "2024/01/15", 0.5, 8);  // a document without counterparty, paid in cash
    company.addBranch(1, u8("ΠΑΤΡΑ"));
    TfiTameio w;
    // Open sets the period from 2024/01/10 to 2024/01/20, so only the three movements dated up to
    // 01/20 appear, in date order.
    w.Open();
    EXPECT_EQ(w.windowTitle(), u8("Διαχείριση Ταμείου Εταιρείας"));
    EXPECT_EQ(w.edStartDate->DateStr(), QStringLiteral("2024/01/10"));
    EXPECT_EQ(w.edEndDate->DateStr(), QStringLiteral("2024/01/20"));
    EXPECT_EQ(w.cbCompYpokat->count(), 3);
    EXPECT_EQ(column(*w.dbgKiniseis, 1),
              (QStringList{u8("ΕΙΣΠΡΑΞΗ"), u8("ΕΙΣΠΡΑΞΗ"), u8("Είσπραξη από Πελάτη (Μετρητά)")}));
    EXPECT_EQ(column(*w.dbgKiniseis, 3),
              (QStringList{QStringLiteral("1.000,00"), QStringLiteral("1.000,50"), QStringLiteral("1.200,50")}));
    // Rows 2 and 3 are the movements tied to documents 8 and 5, so they can be neither changed nor
    // deleted here. Row 1 can.
    for (int row : {2, 3}) {
        w.dbgKiniseis->setRow(row);
        EXPECT_FALSE(w.btModifyKinisi->isEnabled()) << row;
        EXPECT_FALSE(w.btDeleteKinisi->isEnabled()) << row;
    }
    w.dbgKiniseis->setRow(1);
    EXPECT_TRUE(w.btModifyKinisi->isEnabled());
    EXPECT_TRUE(w.btDeleteKinisi->isEnabled());

    // With the end moved to 12/31, the view at index 3 adds the 300, reaching 1.500,50, and then
    // the 120, bringing it to 1.380,50.
    w.edEndDate->setDateStr(QStringLiteral("2024/12/31"));
    w.btGoClick();
    w.cbTameioType->setCurrentIndex(3);
    w.cbTameioTypeSelect();
    EXPECT_EQ(column(*w.dbgKiniseis, 3), (QStringList{QStringLiteral("1.000,00"), QStringLiteral("1.000,50"),
                                                      QStringLiteral("1.200,50"), QStringLiteral("1.500,50"),
                                                      QStringLiteral("1.380,50")}));
    EXPECT_TRUE(w.btNewKinisi->isEnabled());
    // View 1 allows no new movement and hides the balance column.
    w.cbTameioType->setCurrentIndex(1);
    w.cbTameioTypeSelect();
    EXPECT_FALSE(w.btNewKinisi->isEnabled());
    EXPECT_TRUE(w.dbgKiniseis->isColumnHidden(3));
    w.cbCompYpokat->setCurrentIndex(1);  // all branches
    w.cbCompYpokatSelect();
    // With all branches selected, neither view 0 nor view 3 allows a new movement.
    for (int view : {0, 3}) {
        w.cbTameioType->setCurrentIndex(view);
        w.cbTameioTypeSelect();
        EXPECT_FALSE(w.btNewKinisi->isEnabled()) << view;
    }

    // A new payment of the branch "ΠΑΤΡΑ" through the dialog in its cash mode.
    w.cbCompYpokat->setCurrentIndex(2);
    w.cbCompYpokatSelect();
    EXPECT_EQ(w.CompBranchCode, 1);
    dlg().modals.enqueue([](QDialog& d) {
        auto& k = dynamic_cast<TfiNewKinisiTameioy&>(d);
        EXPECT_TRUE(k.CashMode);
        EXPECT_TRUE(k.gbSynData->isHidden());
        EXPECT_TRUE(k.gbEpitagiData->isHidden());
        EXPECT_EQ(k.rgKinisiType->title(), u8("Επιλέξτε Είσπραξη / Πληρωμή"));
        EXPECT_EQ(k.Items(), (QStringList{u8("Είσπραξη Μετρητών"), u8("Πληρωμή Μετρητών")}));
        // Item 1 is the cash payment. It is stored as kind 8 under branch 1 and shows in the grid
        // as -45,00.
        k.rgKinisiType->setItemIndex(1);
        k.edKinDate->setDateStr(QStringLiteral("2024/06/01"));
        k.edPoso->setValue(45);
        k.edAitiologia->setText(u8("ΕΝΟΙΚΙΟ"));
        k.btSave->click();
        return d.result();
    });
    w.btNewKinisi->click();
    EXPECT_EQ(column(*w.dbgKiniseis, 1), QStringList{u8("ΕΝΟΙΚΙΟ")});
    EXPECT_EQ(column(*w.dbgKiniseis, 3), QStringList{QStringLiteral("-45,00")});
    EXPECT_EQ(company.count(Scope::Company, QStringLiteral("Synalag"), QStringLiteral("KinisiType = 8 AND CompYpokCode = 1")),
              1);

    // The cash card goes through the print dialog to the preview.
    dlg().modals.enqueue([](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
        return int(QDialog::Accepted);
    });
    dlg().modals.enqueue([](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintPreviewDialog*>(&d), nullptr);
        return int(QDialog::Rejected);
    });
    w.btPreviewTameio->click();
    EXPECT_TRUE(dlg().modals.isEmpty());
}

TEST_F(CashWindows, ReportsCarryTheirTitlesColumnsAndTotals) {
    TfiLixiario lix;
    lix.rows = {{QStringLiteral("31/03/2024"), u8("ΕΘΝΙΚΗ"), QStringLiteral("1"), u8("Α"), QStringLiteral("1.234,50")},
                {QStringLiteral("15/05/2024"), u8("ALPHA"), QStringLiteral("2"), u8("Β"), QStringLiteral("10,00")}};
    // 1.234,50 + 10,00 gives 1244.5: the total is read back from the displayed amount texts.
    EXPECT_DOUBLE_EQ(lix.Total(), 1244.5);
    const report::Report r = lix.report();
    EXPECT_EQ(r.totalsCaption, u8("Σ Υ Ν Ο Λ Ο  Π Ε Ρ Ι Ο Δ Ο Υ"));
    EXPECT_TRUE(r.columns.last().sum);

    TfiPrintSynKatalog kat;
    kat.rows = {{u8("Α"), {}, {}, {}, {}, QStringLiteral("1.200,00")}, {u8("Β"), {}, {}, {}, {}, QStringLiteral("-10,00")}};
    // 1.200,00 and -10,00 give 1190, so negative balances reduce the total.
    EXPECT_DOUBLE_EQ(kat.Total(), 1190);
    // The expected caption is spelled out character by character, including its single Latin O.
    EXPECT_EQ(TfiPrintSynKatalog::summaryCaption(), QStringLiteral("ΣΥΝΟΛ") + QLatin1Char('O') + u8(" ΥΠΟΛΟΙΠΩΝ :  "));
    EXPECT_EQ(kat.report().columns.size(), 6);
    // Without balances the list drops its balance column and its totals row.
    kat.WithBalances = false;
    EXPECT_EQ(kat.report().columns.size(), 5);
    EXPECT_FALSE(kat.report().totals);
}

// The counterparty list heads every page with the company, its AFM and the title; the card and
// the list name their print jobs.
TEST_F(CashWindows, CounterpartyListCarriesItsHeaderOnEveryPage) {
    TfiKartelaSyn card;
    EXPECT_EQ(card.report().jobTitle, u8("Εκτύπωση Καρτέλας Συναλλασόμενου"));
    TfiPrintSynKatalog kat;
    kat.Title = u8("ΚΑΤΑΛΟΓΟΣ ΠΕΛΑΤΩΝ");
    kat.CompanyName = u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ");
    kat.CompanyAFM = QStringLiteral("094014201");
    // 150 rows of 10,00 fill at least three pages and add up to 1.500,00, which the last page must
    // show.
    for (int i = 0; i < 150; ++i)
        kat.rows << QStringList{u8("ΠΕΛΑΤΗΣ %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(100000000 + i), u8("ΕΜΠΟΡΙΟ"),
                                u8("ΕΡΜΟΥ 1"), QStringLiteral("2101234567"), QStringLiteral("10,00")};
    const report::Report r = kat.report();
    EXPECT_EQ(r.jobTitle, u8("Εκτύπωση Καταλόγου Συναλλασσόμενων"));
    if (!test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    ASSERT_TRUE(report::writePdf(r, pdf));
    const QStringList pages = test::pdfPages(pdf);
    ASSERT_GE(pages.size(), 3);
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        // Each header part must appear exactly once on every page, neither missing nor repeated.
        for (const QString& part : {u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"), u8("ΚΑΤΑΛΟΓΟΣ ΠΕΛΑΤΩΝ"), u8("Α.Φ.Μ. : 094014201"),
                                    u8("Εδρα και υποκαταστήματα"), u8("Επώνυμο/ία")})
            EXPECT_EQ(pages[p].count(part), 1) << test::str(part);
    }
    EXPECT_TRUE(pages.last().contains(u8("1.500,00")));
}

TEST_F(CashWindows, BankListInsertsOnceDeletesOnAskAndFeedsTheDialogsPicker) {
    Table& banks = company.root.dm().tbl(QStringLiteral("tblBanks"));
    banks.open();
    {
        TfiBanks w;
        EXPECT_EQ(w.windowTitle(), u8("Επιλογή Τράπεζας"));
        // Each insert reads one input. The second ΕΘΝΙΚΗ is refused as a duplicate with a message.
        // The spaces-only name adds nothing and shows no message beyond its prompt. ALPHA makes
        // the second row.
        dlg().inputs.enqueue(u8("ΕΘΝΙΚΗ"));
        w.btInsert->click();
        dlg().inputs.enqueue(u8("ΕΘΝΙΚΗ"));
        w.btInsert->click();
        dlg().inputs.enqueue(QStringLiteral("  "));
        w.btInsert->click();
        dlg().inputs.enqueue(u8("ALPHA"));
        w.btInsert->click();
        EXPECT_EQ(w.grid->count(), 2);
        const QString prompt = u8("Δώστε Όνομα Τράπεζας :");
        EXPECT_EQ(dlg().messages,
                  (QStringList{prompt, prompt,
                               u8("Η τράπεζα με την ονομασία \"ΕΘΝΙΚΗ\" υπάρχει ήδη. Η διαδικασία ακυρώνεται."), prompt,
                               prompt}));
        ASSERT_TRUE(w.grid->moveTo(QStringLiteral("ALPHA")));
        // After Yes, ALPHA is removed and only ΕΘΝΙΚΗ remains for the picker below.
        dlg().answers.enqueue(Answer::Yes);
        w.btDelete->click();
        EXPECT_EQ(dlg().messages.last(), u8("Είστε σίγουροι ότι θέλετε να διαγράψετε την Τράπεζα : \"ALPHA\";"));
        EXPECT_EQ(w.grid->count(), 1);
    }
    banks.close();

    TfiNewKinisiTameioy k;
    dlg().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<TfiSelectBank&>(d);
        EXPECT_EQ(p.btExit->text(), u8("Έξοδος    "));
        p.btSelect->click();
        return d.result();
    });
    // The movement dialog's bank picker opens the banks table on its own and closes it again.
    // Selecting copies the marked bank's name into the cheque bank field.
    k.sbSelectBankClick();
    EXPECT_EQ(k.edEpitagiBank->text(), u8("ΕΘΝΙΚΗ"));
    EXPECT_FALSE(banks.active());
}

TEST_F(CashWindows, CounterpartyListWindowBuildsTheChosenList) {
    // The customer has two movements, one of 10.0005 and one of 10.
    add(kCustomer, 1, "2024/01/01", 10.0005);
    add(kCustomer, 3, "2024/01/02", 10);
    TfiSynKatalog w;
    EXPECT_EQ(w.windowTitle(), u8("Εκτύπωση Καταλόγου Συναλλασσόμενων"));
    TfiPrintSynKatalog rep;
    // The default choice builds the customer list: one row, no balance column.
    ASSERT_TRUE(w.BuildReport(rep));
    EXPECT_EQ(rep.rows.size(), 1);
    EXPECT_FALSE(rep.WithBalances);
    EXPECT_EQ(rep.Title, u8("ΚΑΤΑΛΟΓΟΣ ΠΕΛΑΤΩΝ"));
    // Choice 2 builds a list with balances, and for these two movements it holds no rows.
    w.rgPrintType->setItemIndex(2);
    TfiPrintSynKatalog only;
    ASSERT_TRUE(w.BuildReport(only));
    EXPECT_TRUE(only.rows.isEmpty());
    EXPECT_TRUE(only.WithBalances);
}

}  // namespace

// The end date of the cash book and of the counterparty window typed as a clerk types it, then
// «Εμφάνιση»: a date that does not exist or is not typed whole is refused where it was typed,
// named as typed, and nothing is computed (the figures stay those of the dates shown before);
// eight digits and six digits are the same date; an empty field stays empty, unsaid.
// The cash book's end date typed over and left by Tab, then another view chosen and the first one
// again with the keys: each choice computes over the dates the window shows, never over those of the
// «Εμφάνιση» before.
TEST_F(CashWindows, AChoiceOfViewComputesOverTheDatesShown) {
    // Three receipts that total 539,40 over the year.
    add(QString(), 7, "2024/01/10", 300);
    add(QString(), 7, "2024/03/16", 200);
    add(QString(), 7, "2024/04/30", 39.40);
    TfiTameio w;
    w.Open();
    w.edEndDate->setDateStr(QStringLiteral("2024/12/31"));
    w.btGoClick();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(column(*w.dbgKiniseis, 3).last(), QStringLiteral("539,40"));
    w.edEndDate->setFocus(Qt::TabFocusReason);
    // The digits go to whichever widget holds focus inside the date field, as a clerk's keystrokes
    // would.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("160324"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Leaving by Tab already turns the six digits into 2024/03/16, before any Εμφάνιση.
    ASSERT_EQ(w.edEndDate->DateStr(), QStringLiteral("2024/03/16"));
    ASSERT_GE(w.cbTameioType->count(), 2);
    const int view = w.cbTameioType->currentIndex();
    w.cbTameioType->setFocus(Qt::TabFocusReason);
    // Two steps in opposite directions, chosen so that neither steps off the end of the list,
    // bring the combo back to the view it started on. Each change runs the view's computation.
    QTest::keyClick(QApplication::focusWidget(), view == 0 ? Qt::Key_Down : Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), view == 0 ? Qt::Key_Up : Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(w.cbTameioType->currentIndex(), view);
    EXPECT_EQ(w.selection().to, QStringLiteral("2024/03/16"));
    // Only the 300 and the 200 are on or before 03/16, so the last balance is 500,00.
    EXPECT_EQ(column(*w.dbgKiniseis, 3).last(), QStringLiteral("500,00"));
}

TEST_F(CashWindows, APeriodIsComputedOnlyOverTheDatesTyped) {
    add(QString(), 7, "2024/01/10", 300);
    add(QString(), 7, "2024/03/16", 200);
    add(QString(), 7, "2024/04/30", 39.40);
    add(kCustomer, 1, "2024/01/10", 300);
    add(kCustomer, 1, "2024/03/16", 200);
    add(kCustomer, 1, "2024/04/30", 39.40);
    // The window is owned through the unique_ptr. end, go and figure point into it and are valid
    // only while it lives.
    struct Opened {
        std::unique_ptr<QDialog> window;
        TMaskEditDate* end = nullptr;
        QPushButton* go = nullptr;
        std::function<QString()> figure;  // the period's last balance or its turnover
    };
    const struct {
        const char* name;
        std::function<Opened()> open;
    } windows[] = {
        {"cash book",
         [] {
             // Each opener leaves the window with a period running to 2024/12/31, so its figure
             // starts at 539,40 before any keys are typed.
             auto* w = new TfiTameio;
             w->Open();
             w->edEndDate->setDateStr(QStringLiteral("2024/12/31"));
             w->btGoClick();
             return Opened{std::unique_ptr<QDialog>(w), w->edEndDate, w->btGo, [w] {
                               const QStringList balances = column(*w->dbgKiniseis, 3);
                               return balances.isEmpty() ? QString() : balances.last();
                           }};
         }},
        {"counterparty movements",
         [this] {
             auto* w = new TfiSynalages;
             pickCounterparty(kCustomer);
             w->sbGetSyn->click();
             return Opened{std::unique_ptr<QDialog>(w), w->edDateEos, w->btGo, [w] { return w->edTziros->text(); }};
         }},
    };
    const QString missing = u8("Η ημερομηνία 31/04/2024 δεν υπάρχει.");
    const QString notWhole = u8("Η ημερομηνία «10/05» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την.");
    const struct {
        const char* keys;
        QString refusal;
        const char* end;     // DateStr after the command
        const char* figure;  // what the window shows after the command
    } cases[] = {
        {"310424", missing, "2024/12/31", "539,40"},     {"1005", notWhole, "2024/12/31", "539,40"},
        {"16032024", {}, "2024/03/16", "500,00"},        {"160324", {}, "2024/03/16", "500,00"},
        {"", {}, "", nullptr},
    };
    for (const auto& win : windows) {
        for (const auto& c : cases) {
            // Each refused case runs a second time with real message boxes, where exactly one box
            // must appear. Accepted cases run only once.
            for (const bool real : {false, true}) {
                if (real && c.refusal.isEmpty()) continue;
                SCOPED_TRACE(std::string(win.name) + " " + c.keys + (real ? " under real boxes" : ""));
                Opened o = win.open();
                o.window->show();
                o.window->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(o.window.get()));
                EXPECT_EQ(o.figure(), QStringLiteral("539,40"));
                dlg().reset();
                o.end->setFocus(Qt::TabFocusReason);
                // With no keys to type, Delete clears the field.
                if (*c.keys) QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
                else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
                if (real) {
                    test::RealBoxes boxes;
                    test::clickAsDesktop(o.go);
                    EXPECT_EQ(boxes.shown(), 1);
                } else {
                    QTest::mouseClick(o.go, Qt::LeftButton);
                }
                QCoreApplication::processEvents();
                EXPECT_EQ(dlg().messages, c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
                EXPECT_EQ(str(o.end->DateStr()), c.end);
                if (c.figure) {
                    EXPECT_EQ(str(o.figure()), c.figure);
                }
                if (!c.refusal.isEmpty()) {
                    // Refused in place: the focus and the text typed stay in the field.
                    EXPECT_EQ(QApplication::focusWidget(), o.end);
                    // The field does not show the previous end date in its shown form, so the text
                    // the clerk typed is still there.
                    EXPECT_NE(o.end->displayText(), FlipDateOrder(QString::fromLatin1(c.end)));
                }
            }
        }
    }
}

// A movement's dates as an older version stored them, each with the shown form it wrote beside it,
// through the movement dialog as the clerk works it: the cash book's receipt (its date) and a
// customer's cheque in the counterparty window (its issue and maturity dates). A date no field
// reads, left alone while the amount is typed, is saved as stored and so is its shown form, and
// the cash book and the cheque register show what was stored; a date the clerk types over it is
// written in both forms. A stored date the fields read is written in both forms whatever its shown
// form was.
TEST_F(CashWindows, AStoredDateKeptAsItStandsKeepsItsShownFormToo) {
    const auto& cases = test::kKeptDateCases;
    // The movements table's name as qualified for the company schema, used by the raw queries
    // below.
    const QString synalag = db().qualified(Scope::Company, QStringLiteral("Synalag"));
    // Reads the named columns of one movement and joins them with '|' for a single comparison.
    const auto stored = [&](qint64 kinAA, const char* columns) {
        const QVariantList r = db().select(QStringLiteral("SELECT %1 FROM %2 WHERE KinAA = ?")
                                               .arg(QLatin1String(columns), synalag),
                                           {kinAA})
                                   .value(0);
        QStringList out;
        for (const QVariant& v : r) out << v.toString();
        return str(out.join(u'|'));
    };
    // The date and its shown form, repeated once for the movement date and twice for the cheque's
    // issue and maturity dates.
    const auto expected = [](const auto& c, int times) {
        QStringList out;
        for (int i = 0; i < times; ++i) out << QString::fromLatin1(c.date) << QString::fromLatin1(c.shown);
        return str(out.join(u'|'));
    };
    // The amount typed over, the dates named typed over too unless the case leaves them alone, F2.
    const auto work = [](TfiNewKinisiTameioy& k, const char* typed, std::initializer_list<TMaskEditDate*> dates) {
        k.show();
        k.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&k));
        k.edPoso->setFocus(Qt::TabFocusReason);
        // Ctrl+A selects the old amount so that typing 75 replaces it rather than adding to it.
        QTest::keyClick(k.edPoso, Qt::Key_A, Qt::ControlModifier);
        test::type(k.edPoso, QStringLiteral("75"));
        if (typed) {
            for (TMaskEditDate* date : dates) {
                date->setFocus(Qt::TabFocusReason);
                test::type(date, QString::fromLatin1(typed));
            }
        }
        // F2 is pressed on whichever widget holds focus after the typing, so the amount or the
        // last date field receives it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        return k.result();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " shown " + c.storedShown + (c.typed ? ", typed over" : ", left alone"));
        db().exec(QStringLiteral("DELETE FROM %1").arg(synalag));
        {
            SCOPED_TRACE("the cash book's receipt");
            SynalagRec r;
            r.KinDate = QString::fromLatin1(c.stored);
            r.KinDateForShow = QString::fromLatin1(c.storedShown);
            r.KinisiType = code(Kind::OtherReceipt);
            r.KinisiTypeStr = u8("ΕΙΣΠΡΑΞΗ");
            r.Poso = 50;
            const qint64 kinAA = insertMovement(db(), r);
            TfiTameio w;
            w.Open();  // over the dates of its rows
            // Two rows: the title row and the one receipt.
            ASSERT_EQ(w.dbgKiniseis->rowCount(), 2);
            // Before any edit, the grid shows the shown form exactly as stored.
            EXPECT_EQ(str(w.dbgKiniseis->cell(0, 1)), c.storedShown);
            ASSERT_TRUE(w.btModifyKinisi->isEnabled());
            dlg().reset();
            dlg().modals.enqueue([&](QDialog& d) {
                auto& k = dynamic_cast<TfiNewKinisiTameioy&>(d);
                return work(k, c.typed, {k.edKinDate});
            });
            w.btModifyKinisi->click();
            EXPECT_TRUE(dlg().modals.isEmpty());
            EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(u'|'));
            EXPECT_EQ(stored(kinAA, "Poso"), "75");
            EXPECT_EQ(stored(kinAA, "KinDate, KinDateForShow"), expected(c, 1));
            // When the date was left alone, the grid after the save shows the case's expected
            // shown form.
            if (!c.typed) {
                ASSERT_EQ(w.dbgKiniseis->rowCount(), 2);
                EXPECT_EQ(str(w.dbgKiniseis->cell(0, 1)), c.shown);
            }
        }
        {
            SCOPED_TRACE("a customer's cheque in the counterparty window");
            SynalagRec r;
            r.SynAFM = kCustomer;
            r.SynYpokDescr = u8("Έδρα");
            r.KinDate = QStringLiteral("2024/03/01");
            r.KinDateForShow = QStringLiteral("01/03/2024");
            r.KinisiType = code(Kind::CustomerCheque);
            r.KinisiTypeStr = kindText(Kind::CustomerCheque);
            r.Poso = 50;
            r.EpitagiBank = u8("ΕΘΝΙΚΗ");
            r.EpitagiNbr = QStringLiteral("1234");
            // The issue and maturity dates both carry the case's stored date and its stored shown
            // form.
            r.EpitagiEkdDate = r.EpitagiLixiDate = QString::fromLatin1(c.stored);
            r.EpitagiEkdDateForShow = r.EpitagiLixiDateForShow = QString::fromLatin1(c.storedShown);
            const qint64 kinAA = insertMovement(db(), r);
            TfiSynalages w;
            pickCounterparty(kCustomer);
            w.sbGetSyn->click();
            w.dbgKiniseis->setRow(1);
            ASSERT_TRUE(w.btModifyKinisi->isEnabled());
            dlg().reset();
            dlg().modals.enqueue([&](QDialog& d) {
                auto& k = dynamic_cast<TfiNewKinisiTameioy&>(d);
                EXPECT_TRUE(k.gbEpitagiData->isEnabled());
                return work(k, c.typed, {k.edEpitagiEkdDate, k.edEpitagiLixiDate});
            });
            w.btModifyKinisi->click();
            EXPECT_TRUE(dlg().modals.isEmpty());
            EXPECT_TRUE(dlg().messages.isEmpty()) << str(dlg().messages.join(u'|'));
            EXPECT_EQ(stored(kinAA, "Poso"), "75");
            // The movement date was never typed over here, so it keeps both its forms in every
            // case.
            EXPECT_EQ(stored(kinAA, "KinDate, KinDateForShow"), "2024/03/01|01/03/2024");
            EXPECT_EQ(stored(kinAA, "EpitagiEkdDate, EpitagiEkdDateForShow, EpitagiLixiDate, EpitagiLixiDateForShow"),
                      expected(c, 2));
            // The received-cheques balance over 2024 feeds the cheque register. Its first column
            // must show the case's expected shown form.
            const QList<QStringList> cheques = fillChequeRegister(
                company.root.dm(),
                movements::ComputeCashBalance(db(), {CashView::ChequesReceived, 0, QStringLiteral("2024/01/01"),
                                                     QStringLiteral("2024/12/31")}));
            ASSERT_EQ(cheques.size(), 1);
            EXPECT_EQ(str(cheques[0].value(0)), c.shown);
        }
    }
}
