// The withheld special taxes: the certificate's and the declaration's sums over the expense
// documents, their printed values, the analytic rows and their statement, and both windows'
// refusals and report paths.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "support/KeptAmounts.h"
#include "support/LooseTables.h"
#include "support/PaperFit.h"
#include "support/TestSupport.h"
#include "core/PrintBuffer.h"
#include "core/startup/TfiMain.h"
#include "kepyo/forms/FormsHooks.h"
#include "core/widgets/QxEdits.h"
#include "documents/DocumentFixture.h"
#include "kepyo/forms/WithheldTax.h"
#include "kepyo/forms/WithheldTaxWindows.h"
#include "platform/Storage.h"

namespace vlt::kepyo {
namespace {

using test::u8;

// Tests the withheld special tax certificate and declaration, from sums over expense documents to
// printed PDFs. Documents go straight into the fiscal year's Parastat table through doc();
// certificateTotals and declarationTotals sum them, certificateLabels and declarationLabels turn
// the sums and the company into label values, and analyticReport lays out the rows
// declarationTotals writes into a PrintBuffer. The windows TfiFAEEP and TfiFErgol are driven
// through their buttons, F3 pickers and the main window's commands, with each modal answered by a
// closure queued in test::dialogs() in the order the dialogs open. kSupplier is the fixture
// counterparty's tax number, which the pickers and the analytic rows turn into its name, job, tax
// office and address.
constexpr const char* kSupplier = "094019245";  // the fixture's counterparty "ΠΕΛΑΤΗΣ ΑΕ"

// A company whose fiscal year starts in 2022, with expense and income documents carrying
// special taxes.
struct Withheld : ::testing::Test {
    // A company whose fiscal year has code 1, the code the tests pass to the totals functions.
    test::DocumentCompany co{2022};
    // The special tax most documents carry, in the first or the second tax slot.
    QString tax = u8("ΠΑΡΑΚΡΑΤΗΣΗ 20% ΑΜΟΙΒΩΝ");

    void SetUp() override {
        co.session().CurrentCompany.SubmitDoy = u8("Δ ΑΘΗΝΩΝ");
        co.session().CurrentCompany.ActDescr = u8("ΕΜΠΟΡΙΟ ΕΙΔΩΝ");
        co.session().CurrentCompany.Odos = u8("ΣΤΑΔΙΟΥ");
        co.session().CurrentCompany.Arithmos = QStringLiteral("5");
        co.session().CurrentCompany.TK = QStringLiteral("10562");
        co.session().CurrentCompany.Dhmos = u8("ΑΘΗΝΑ");
        co.session().CurrentCompany.Phone = QStringLiteral("2101111111");
        // Reset last, so nothing queued or collected before this test is seen.
        test::dialogs().reset();
    }

    // A document of the fiscal year: side (1 income, 2 expense), date "yyyy/mm/dd", counterparty,
    // net value and its two special taxes.
    void doc(int parType, const char* date, const QString& afm, double net, const QString& tax1, double amount1,
             const QString& tax2 = {}, double amount2 = 0, int xrisi = 1) {
        // Values are bound as parameters; only the table name is formatted into the text,
        // qualified for the year scope.
        co.db().exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, "
                                    "KathariAxia, EForosDescr, EForosPoso, EForosDescr2, EForosPoso2) "
                                    "VALUES (?, ?, ?, 'ZZ', ?, ?, ?, ?, ?, ?, ?)")
                         .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                     {parType, xrisi, QString::fromLatin1(date), QString::number(++m_nbr), afm, net, tax1, amount1,
                      tax2, amount2});
    }
    // The three certificate documents of the supplier and one that carries the tax second.
    void certificateDocuments(const QString& afm, const QString& taxName) {
        // The certificate sums the first three: net 100 + 200 + 300 = 600 and tax 20 + 40 + 60 =
        // 120.
        doc(2, "2022/02/10", afm, 100, taxName, 20);
        doc(2, "2022/05/10", afm, 200, taxName, 40);
        doc(2, "2022/09/10", afm, 300, taxName, 60);
        // This document carries the tax in the second slot, with net 1000 and tax 200; the
        // declaration counts it and the certificate does not.
        doc(2, "2022/10/10", afm, 1000, u8("ΑΛΛΟΣ ΦΟΡΟΣ"), 5, taxName, 200);
    }
    // Answers the print dialog (confirmed or not).
    static void printDialog(bool confirm) {
        // Checks the title so that a different dialog arriving first fails, then returns Accepted
        // or Rejected as the exec result.
        test::dialogs().modals.enqueue([confirm](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), u8("Εκτύπωση"));
            return int(confirm ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    // Prints into a PDF file through the session's print setup.
    QString pdfSetup(const char* name) {
        const QString path = co.root.path() + QLatin1Char('/') + QString::fromLatin1(name);
        // Points the session's printing into a file under the data root for every later print in
        // this test.
        co.session().PrintSetup.output = report::PrintSetup::PdfFile;
        co.session().PrintSetup.outputFileName = path;
        return path;
    }

private:
    // Incremented before each insert, so document numbers start at 1.
    int m_nbr = 0;
};

TEST_F(Withheld, CertificateSumsOnlyTheFirstTaxOfTheSuppliersExpenseDocumentsOfTheYear) {
    certificateDocuments(QString::fromLatin1(kSupplier), tax);
    // Excluded because it is an income document.
    doc(1, "2022/03/01", QString::fromLatin1(kSupplier), 5000, tax, 1000);       // income
    // Excluded because it belongs to another counterparty.
    doc(2, "2022/03/01", QStringLiteral("999999999"), 700, tax, 140);            // another supplier
    // Excluded because its fiscal year code is 2 rather than the 1 passed to the totals.
    doc(2, "2021/12/01", QString::fromLatin1(kSupplier), 800, tax, 160, {}, 0, 2);  // another year's code
    const WithheldTotals t = certificateTotals(co.db(), 1, QString::fromLatin1(kSupplier), tax);
    // Only the three first-slot documents count: 600 net and 120 tax.
    EXPECT_DOUBLE_EQ(t.net, 600);
    EXPECT_DOUBLE_EQ(t.tax, 120);

    CertificateInput in;
    in.bigName = u8("ΠΕΛΑΤΗΣ ΑΕ");
    in.afm = QString::fromLatin1(kSupplier);
    // The rate as text, comma decimal; it prints wrapped as "x 20,00 %".
    in.pososto = QStringLiteral("20,00");
    in.kategory = u8("ΔΙΚΗΓΟΡΩΝ");
    in.diplotipo = QStringLiteral("1234");
    const auto l = certificateLabels(co.session().CurrentCompany, in, t);
    // The year comes from the company's fiscal year.
    EXPECT_EQ(l.value(QStringLiteral("qrEtos")), QStringLiteral("2022"));
    // Amounts print with a comma for decimals.
    EXPECT_EQ(l.value(QStringLiteral("qrKatharoPoso")), QStringLiteral("600,00"));
    EXPECT_EQ(l.value(QStringLiteral("qrPosoForoy")), QStringLiteral("120,00"));
    EXPECT_EQ(l.value(QStringLiteral("qrPososto")), QStringLiteral("x 20,00 %"));
    // The category fills both the title label and the category label.
    EXPECT_EQ(l.value(QStringLiteral("qrForosTitle")), u8("ΔΙΚΗΓΟΡΩΝ"));
    EXPECT_EQ(l.value(QStringLiteral("qrKategory")), u8("ΔΙΚΗΓΟΡΩΝ"));
    EXPECT_EQ(l.value(QStringLiteral("qrCompDOY")), u8("Δ ΑΘΗΝΩΝ"));
    EXPECT_EQ(l.value(QStringLiteral("qrDiplotipo")), QStringLiteral("1234"));
}

TEST_F(Withheld, CertificateWindowRefusesWhatIsMissingAndPrintsTheSums) {
    certificateDocuments(QString::fromLatin1(kSupplier), tax);
    TfiFAEEP w;
    // Tag 1 is the preview path; with no counterparty the first refusal is shown and nothing
    // opens.
    w.btPreviewClick(1);
    w.edAFM->setText(QString::fromLatin1(kSupplier));
    w.btPreviewClick(1);
    w.edEForosDescr->setText(u8("ΦΟΡΟΣ ΧΩΡΙΣ ΠΑΡΑΣΤΑΤΙΚΑ"));
    // A tax that no expense document of this counterparty carries gives the third refusal, naming
    // the tax in quotes.
    w.btPreviewClick(1);
    EXPECT_EQ(test::dialogs().messages,
              (QStringList{u8("Δεν έχετε επιλέξει συναλλασσόμενο."), u8("Δεν έχετε επιλέξει Ειδικό Φόρο."),
                           u8("Ο συναλλασσόμενος που επιλέξατε δεν σχετίζεται με τον ειδικό φόρο \"ΦΟΡΟΣ ΧΩΡΙΣ "
                              "ΠΑΡΑΣΤΑΤΙΚΑ\".")}));
    // None of the refusals opened a dialog.
    EXPECT_TRUE(test::dialogs().modals.isEmpty());

    // A cancelled print dialog shows nothing; a confirmed one previews (tag 1) or prints (tag 2).
    test::dialogs().reset();
    w.edEForosDescr->setText(tax);
    w.edBigName->setText(u8("ΠΕΛΑΤΗΣ ΑΕ"));
    w.edPososto->setValue(20);
    w.edKategory->setText(u8("ΔΙΚΗΓΟΡΩΝ"));
    printDialog(false);
    w.btPreviewClick(1);
    // The rejected print dialog consumed its answer and nothing else opened.
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    bool previewed = false;
    printDialog(true);
    // A confirmed print dialog leads to the preview dialog, whose rejection closes it.
    test::dialogs().modals.enqueue([&](QDialog& d) {
        previewed = qobject_cast<QPrintPreviewDialog*>(&d) != nullptr;
        return int(QDialog::Rejected);
    });
    w.btPreviewClick(1);
    EXPECT_TRUE(previewed);
    const QString pdf = pdfSetup("certificate.pdf");
    printDialog(true);
    // The print button prints through the session's setup, into the PDF named above.
    w.btPrint->click();
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    ASSERT_TRUE(QFile::exists(pdf));
    // The skip comes only after the file check, so the print path is still tested without
    // pdftotext.
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    const QString text = test::pdfPages(pdf).join(QLatin1Char('\n'));
    // The certificate prints the sums, the category joined to the rate, the year and the
    // counterparty's name.
    for (const char* s : {"ΒΕΒΑΙΩΣΗ ΑΠΟΔΟΣΗΣ ΠΑΡΑΚΡΑΤΗΘΕΝΤΟΣ ΦΟΡΟΥ", "600,00", "120,00", "ΔΙΚΗΓΟΡΩΝ x 20,00 %",
                          "ημερολογιακού έτους 2022", "ΠΕΛΑΤΗΣ ΑΕ"})
        EXPECT_TRUE(text.contains(u8(s))) << s << "\n" << test::str(text);
}

TEST_F(Withheld, QuotesInTheTaxNumberOrTaxNameAreValuesNotFilterText) {
    // A quote in the tax number and quotes plus further text in the tax name must be matched as
    // plain values.
    const QString quotedAfm = QStringLiteral("12'34");
    const QString quotedTax = u8("ΦΟΡΟΣ 'Α' ΟR 1=1");
    certificateDocuments(quotedAfm, quotedTax);
    // A document of another counterparty and another tax, counted by neither total.
    doc(2, "2022/04/01", QString::fromLatin1(kSupplier), 50, tax, 10);
    const WithheldTotals c = certificateTotals(co.db(), 1, quotedAfm, quotedTax);
    // Only the three first-slot documents with the quoted number and tax count: 600 and 120.
    EXPECT_DOUBLE_EQ(c.net, 600);
    EXPECT_DOUBLE_EQ(c.tax, 120);
    PrintBuffer rows(co.root.dm(), QStringLiteral("tblTempPrint"));
    // Empties the print buffer so only rows from this call are in it.
    rows.clear();
    const WithheldTotals d =
        declarationTotals(co.db(), 1, quotedTax, QStringLiteral("2022/01/01"), QStringLiteral("2022/12/31"), rows);
    // The declaration adds the second-slot document: net 600 + 1000 = 1600 and tax 120 + 200 =
    // 320.
    EXPECT_DOUBLE_EQ(d.net, 1600);
    EXPECT_DOUBLE_EQ(d.tax, 320);
}

TEST_F(Withheld, DeclarationCountsTheTaxFirstOrSecondAndListsDocumentsWithACounterparty) {
    const QString known = QString::fromLatin1(kSupplier);
    const QString unknown = QStringLiteral("111111111");
    doc(2, "2022/03/20", known, 1234.5, tax, 246.9);                     // first tax
    // The second slot is counted with its own amount, 40, and not the first slot's 9.
    doc(2, "2022/03/05", unknown, 200, u8("ΑΛΛΟΣ ΦΟΡΟΣ"), 9, tax, 40);   // second tax, its own amount
    // Counted in the sums but given no analytic row.
    doc(2, "2022/03/10", QString(), 300, tax, 60);                       // no counterparty
    // Counted, and its row shows an empty amount.
    doc(2, "2022/03/12", known, 0, tax, 0);                              // a zero net value
    doc(1, "2022/03/15", known, 900, tax, 180);                          // income: never
    doc(2, "2022/04/01", known, 500, tax, 100);                          // after the period
    doc(2, "2022/03/18", known, 700, u8("ΑΛΛΟΣ ΦΟΡΟΣ"), 140);           // another tax
    PrintBuffer rows(co.root.dm(), QStringLiteral("tblTempPrint"));
    rows.clear();
    const WithheldTotals t =
        declarationTotals(co.db(), 1, tax, QStringLiteral("2022/03/01"), QStringLiteral("2022/03/31"), rows);
    // Net 1234.5 + 200 + 300 + 0 = 1734.5.
    EXPECT_DOUBLE_EQ(t.net, 1734.5);
    // Tax 246.9 + 40 + 60 + 0 = 346.9, compared with a tolerance because the floating sum of these
    // values need not be exact.
    EXPECT_NEAR(t.tax, 346.9, 1e-9);

    // Reopens the buffer on the Col1 index, so the rows come back ordered by the year-first date.
    rows.reopen(QStringLiteral("Col1Idx"));
    const QStringList cols = {QStringLiteral("Col1"), QStringLiteral("Col2"), QStringLiteral("Col3"), QStringLiteral("Col4"),
                              QStringLiteral("Col5"), QStringLiteral("Col6"), QStringLiteral("Col7")};
    const QList<QStringList> got = rows.rows(cols);
    const QList<QStringList> want = {
        {QStringLiteral("2022/03/05"), QString(), QString(), QString(), QString(), QString(), QStringLiteral("200,00")},
        {QStringLiteral("2022/03/12"), u8("ΠΕΛΑΤΗΣ ΑΕ "), u8("ΕΜΠΟΡΙΟ"), u8("Α ΑΘΗΝΩΝ"), known, u8("ΕΡΜΟΥ 10, ") + u8(" - "),
         QString()},
        {QStringLiteral("2022/03/20"), u8("ΠΕΛΑΤΗΣ ΑΕ "), u8("ΕΜΠΟΡΙΟ"), u8("Α ΑΘΗΝΩΝ"), known, u8("ΕΡΜΟΥ 10, ") + u8(" - "),
         QStringLiteral("1.234,50")}};
    // Three rows for four counted documents: the one without a counterparty is absent.
    EXPECT_EQ(got, want);

    // The statement: dates as shown, the columns in the printed order, the net total of every
    // counted document (the one without a counterparty included).
    const report::Report r = analyticReport(rows, t.net);
    ASSERT_EQ(r.rows.size(), 2 + 1);
    // In the statement dates show day first, and the tax number moves before the job and tax
    // office.
    EXPECT_EQ(r.rows[2], (QStringList{QStringLiteral("20/03/2022"), u8("ΠΕΛΑΤΗΣ ΑΕ "), known, u8("ΕΜΠΟΡΙΟ"),
                                      u8("Α ΑΘΗΝΩΝ"), u8("ΕΡΜΟΥ 10,  - "), QStringLiteral("1.234,50"), QString()}));
    // The total is the net of every counted document, the one without a row included.
    EXPECT_EQ(r.summary, QStringList{u8("Σ Υ Ν Ο Λ Ο :  1.734,50")});
    EXPECT_EQ(r.orientation, QPageLayout::Landscape);
}

TEST_F(Withheld, DeclarationPrintsNextYearTheStartMonthAndTheTotalWithTheAdditionalTax) {
    // A period starting in March 2022, with tax 120 and an additional tax of 15.
    const auto l = declarationLabels(co.session().CurrentCompany, QStringLiteral("01/03/2022"), QStringLiteral("20,00"),
                                     QStringLiteral("15,00"), 15, WithheldTotals{600, 120});
    // The tax year is the calendar year after the period's start.
    EXPECT_EQ(l.value(QStringLiteral("qrEtos")), QStringLiteral("2023"));
    EXPECT_EQ(l.value(QStringLiteral("qrMinas")), u8("ΜΑΡΤΙΟΣ 2022"));
    // Tax plus additional tax: 120 + 15 = 135.
    EXPECT_EQ(l.value(QStringLiteral("qrSynolo")), QStringLiteral("135,00"));
    EXPECT_EQ(l.value(QStringLiteral("qrPosoForoy")), QStringLiteral("120,00"));
    EXPECT_EQ(l.value(QStringLiteral("qrKatharoPoso")), QStringLiteral("600,00"));
    EXPECT_EQ(l.value(QStringLiteral("qrProsthetosForos")), QStringLiteral("15,00"));
    EXPECT_EQ(l.value(QStringLiteral("qrBigName")), u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"));
    // Street and number, a comma, then postcode and municipality joined by " - ".
    EXPECT_EQ(l.value(QStringLiteral("qrAddress")), u8("ΣΤΑΔΙΟΥ 5, 10562 - ΑΘΗΝΑ"));
    EXPECT_EQ(l.value(QStringLiteral("qrCompDOY")), u8("Δ ΑΘΗΝΩΝ"));
    co.session().CurrentCompany.CompanyName = u8("ΕΜΠΟΡΙΚΗ ΑΕ");
    // The month takes the period start's month and year.
    EXPECT_EQ(declarationLabels(co.session().CurrentCompany, QStringLiteral("15/12/2022"), {}, {}, 0, {})
                  .value(QStringLiteral("qrMinas")),
              u8("ΔΕΚΕΜΒΡΙΟΣ 2022"));
    // A set CompanyName replaces the company's default name.
    EXPECT_EQ(declarationLabels(co.session().CurrentCompany, {}, {}, {}, 0, {}).value(QStringLiteral("qrBigName")),
              u8("ΕΜΠΟΡΙΚΗ ΑΕ"));
    const QStringList months = {u8("ΙΑΝΟΥΑΡΙΟΣ"), u8("ΦΕΒΡΟΥΑΡΙΟΣ"), u8("ΜΑΡΤΙΟΣ"),   u8("ΑΠΡΙΛΙΟΣ"),
                                u8("ΜΑΙΟΣ"),      u8("ΙΟΥΝΙΟΣ"),    u8("ΙΟΥΛΙΟΣ"),   u8("ΑΥΓΟΥΣΤΟΣ"),
                                u8("ΣΕΠΤΕΜΒΡΙΟΣ"), u8("ΟΚΤΩΒΡΙΟΣ"), u8("ΝΟΕΜΒΡΙΟΣ"), u8("ΔΕΚΕΜΒΡΙΟΣ")};
    // Months are numbered from 1; 0 gives an empty name.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(monthName(m), months[m - 1]);
    EXPECT_EQ(monthName(0), QString());
}

TEST_F(Withheld, DeclarationWindowRefusesMissingDatesOrTaxAndPreviewsEitherReport) {
    doc(2, "2022/03/20", QString::fromLatin1(kSupplier), 100, tax, 20);
    TfiFErgol w;
    // Tag 1 with no dates gives the date refusal.
    w.btPreviewClick(1);
    w.edStartDate->setDateStr(QStringLiteral("2022/03/01"));
    // With only the start date, tag 2 gives the same refusal.
    w.btPreviewClick(2);
    w.edEndDate->setDateStr(QStringLiteral("2022/03/31"));
    // With both dates but no tax, the tax refusal.
    w.btPreviewClick(1);
    EXPECT_EQ(test::dialogs().messages,
              (QStringList{u8("Δεν έχετε συμπληρώσει σωστά τις ημερομηνίες έναρξης ή/και λήξης"),
                           u8("Δεν έχετε συμπληρώσει σωστά τις ημερομηνίες έναρξης ή/και λήξης"),
                           u8("Δεν έχετε επιλέξει Ειδικό Φόρο.")}));
    test::dialogs().reset();
    w.edEForosDescr->setText(tax);
    // Both buttons are run with the same answers: a confirmed print dialog, then a preview dialog
    // that is rejected.
    for (QPushButton* b : {w.btPreview, w.btPrint}) {
        int previews = 0;
        printDialog(true);
        test::dialogs().modals.enqueue([&](QDialog& d) {
            previews += qobject_cast<QPrintPreviewDialog*>(&d) != nullptr;
            return int(QDialog::Rejected);
        });
        b->click();
        // Each button opens exactly one preview.
        EXPECT_EQ(previews, 1);
        // The analytic rows stay in the buffer until the next statement empties it.
        EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 1);
    }
    printDialog(false);
    // A rejected print dialog ends the preview with no further dialog or message.
    w.btPreview->click();
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

}  // namespace
}  // namespace vlt::kepyo

namespace vlt::kepyo {
namespace {

TEST_F(Withheld, PickersFillTheCounterpartyAndTheTaxAndF3OpensThem) {
    const QString eforoi = co.db().qualified(Scope::Shared, QStringLiteral("EForoi"));
    // The shared tax list is emptied and given a single tax at 20, so the picker's first row is
    // that tax.
    co.db().exec(QStringLiteral("DELETE FROM %1").arg(eforoi));
    co.db().exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto) VALUES (?, 20)").arg(eforoi), {tax});
    TfiFAEEP w;
    // The counterparty list in its primary order: the picker leaves the cursor on its first row.
    test::dialogs().modals.enqueue([](QDialog& d) {
        // The counterparty list is identified by object name; accepting it takes the row the
        // cursor is on.
        EXPECT_EQ(d.objectName(), QStringLiteral("fiIndexSyn"));
        return int(QDialog::Accepted);
    });
    w.edAFM->setFocus();
    // F3 in the tax number box opens the counterparty list.
    test::press(w.edAFM, Qt::Key_F3);
    EXPECT_EQ(w.edAFM->text(), QString::fromLatin1(kSupplier));
    // The name keeps the trailing space it has in the fixture.
    EXPECT_EQ(w.edBigName->text(), u8("ΠΕΛΑΤΗΣ ΑΕ "));
    EXPECT_EQ(w.edJob->text(), u8("ΕΜΠΟΡΙΟ"));
    EXPECT_EQ(w.edDOY->text(), u8("Α ΑΘΗΝΩΝ"));
    EXPECT_TRUE(w.edAddress->text().startsWith(u8("ΕΡΜΟΥ 10, ")));
    // The counterparty table is closed again once the picker returns.
    EXPECT_FALSE(co.root.dm().tbl(QStringLiteral("tblSyn")).active());
    // A cancelled list changes nothing.
    w.edAFM->setText(QStringLiteral("1"));
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    // The picker button opens the same list; cancelling it leaves the typed "1".
    w.sbGetSyn->click();
    EXPECT_EQ(w.edAFM->text(), QStringLiteral("1"));

    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    // F3 in the tax box opens the tax list and fills the rate as well as the name.
    test::press(w.edEForosDescr, Qt::Key_F3);
    EXPECT_EQ(w.edEForosDescr->text(), tax);
    EXPECT_DOUBLE_EQ(w.edPososto->Value(), 20);
    // The tax table is likewise closed after the pick.
    EXPECT_FALSE(co.root.dm().tbl(QStringLiteral("tblEForoi")).active());

    TfiFErgol e;
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    // The declaration window's tax picker fills its own name and rate the same way.
    test::press(e.edEForosDescr, Qt::Key_F3);
    EXPECT_EQ(e.edEForosDescr->text(), tax);
    EXPECT_DOUBLE_EQ(e.edPososto->Value(), 20);
    // Every queued answer was consumed and no message was shown.
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

}  // namespace
}  // namespace vlt::kepyo

namespace vlt::kepyo {
namespace {

// Dates typed into the declaration's window and then its buttons used at once, with the mouse:
// the picker of the special tax (which takes no focus, and whose list takes the window's
// activation while it shows) and the preview find both dates as shown.
TEST_F(Withheld, TypedDatesCountForThePickerAndThePreviewThatFollow) {
    const QString eforoi = co.db().qualified(Scope::Shared, QStringLiteral("EForoi"));
    co.db().exec(QStringLiteral("DELETE FROM %1").arg(eforoi));
    co.db().exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto) VALUES (?, 20)").arg(eforoi), {tax});
    doc(2, "2022/03/20", QString::fromLatin1(kSupplier), 100, tax, 20);
    // Runs once with the tax taken from the picker and once with the tax typed beforehand and the
    // picker cancelled.
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked ? "tax picked" : "picker left");
        test::dialogs().reset();
        TfiFErgol w;
        w.show();
        w.activateWindow();
        // The window must be active for typed keys and Tab to reach the date boxes.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        if (!picked) w.edEForosDescr->setText(tax);
        w.edStartDate->setFocus(Qt::TabFocusReason);
        // Eight digits typed into the mask make day, month and year.
        QTest::keyClicks(w.edStartDate, QStringLiteral("01032022"));
        QTest::keyClick(w.edStartDate, Qt::Key_Tab);
        // Tab moved focus to the end date, so the start date was left after being typed.
        ASSERT_TRUE(w.edEndDate->hasFocus());
        QTest::keyClicks(w.edEndDate, QStringLiteral("31032022"));
        test::dialogs().modals.enqueue([picked](QDialog& d) {
            // The picker's dialog is shown and activated so it takes the window's activation, as
            // it does when it shows for real.
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            d.hide();
            return int(picked ? QDialog::Accepted : QDialog::Rejected);
        });
        // A mouse click, so the picker opens without taking focus from the end date just typed.
        QTest::mouseClick(w.sbGetEForo, Qt::LeftButton);
        // Either path ends with the tax in the box: picked, or kept as typed when the picker is
        // cancelled.
        EXPECT_EQ(w.edEForosDescr->text(), tax);
        // The preview's print dialog is rejected; reaching it without a refusal shows both dates
        // were read.
        printDialog(false);
        QTest::mouseClick(w.btPreview, Qt::LeftButton);
        EXPECT_EQ(test::dialogs().messages, QStringList{});
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        // The dates are stored year first.
        EXPECT_EQ(w.edStartDate->DateStr(), QStringLiteral("2022/03/01"));
        EXPECT_EQ(w.edEndDate->DateStr(), QStringLiteral("2022/03/31"));
    }
}

// The certificate's three labels break over lines instead of being cut: the tax office and every
// receipt number print whole, and a long category keeps its rate; the declaration keeps "ΕΥΡΩ"
// and "<<" of its amount labels.
TEST_F(Withheld, CertificateAndDeclarationPrintEveryLabelWhole) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    EdraRec& c = co.session().CurrentCompany;
    // Long texts in every wrapping label, to check they break over lines rather than being cut.
    c.CompanyName = u8("ΕΜΠΟΡΙΚΗ ΕΤΑΙΡΕΙΑ ΤΡΟΦΙΜΩΝ ΚΑΙ ΠΟΤΩΝ ΑΝΩΝΥΜΗ ΕΤΑΙΡΕΙΑ ΧΟΝΔΡΙΚΟΥ ΚΑΙ ΛΙΑΝΙΚΟΥ ΕΜΠΟΡΙΟΥ ΑΘΗΝΩΝ");
    c.ActDescr = u8("ΧΟΝΔΡΙΚΟ ΚΑΙ ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ ΤΡΟΦΙΜΩΝ, ΠΟΤΩΝ, ΚΑΠΝΟΥ ΚΑΙ ΕΙΔΩΝ ΠΑΝΤΟΠΩΛΕΙΟΥ ΚΑΙ ΑΛΛΩΝ ΕΙΔΩΝ");
    c.SubmitDoy = u8("ΦΑΕ ΑΘΗΝΩΝ (ΦΟΡΟΛΟΓΙΚΗ ΑΡΧΗ)");
    c.Odos = u8("ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΣΟΦΙΑΣ ΚΑΙ ΜΕΣΟΓΕΙΩΝ");
    CertificateInput in;
    in.bigName = u8("ΠΑΠΑΔΟΠΟΥΛΟΣ ΚΩΝΣΤΑΝΤΙΝΟΣ ΤΟΥ ΓΕΩΡΓΙΟΥ");
    in.afm = QString::fromLatin1(kSupplier);
    in.job = u8("ΔΙΚΗΓΟΡΟΣ ΠΑΡ' ΑΡΕΙΩ ΠΑΓΩ ΚΑΙ ΣΥΜΒΟΥΛΟΣ ΕΠΙΧΕΙΡΗΣΕΩΝ");
    in.doy = u8("ΚΕΦΟΔΕ ΑΤΤΙΚΗΣ");
    in.address = u8("ΛΕΩΦΟΡΟΣ ΚΗΦΙΣΙΑΣ 124, 11526 - ΑΘΗΝΑ");
    in.pososto = QStringLiteral("20,00");
    in.kategory = u8("ΕΛΕΥΘΕΡΩΝ ΕΠΑΓΓΕΛΜΑΤΙΩΝ ΚΑΙ ΤΕΧΝΙΚΩΝ ΣΥΜΒΟΥΛΩΝ ΜΕΛΕΤΗΤΩΝ ΔΗΜΟΣΙΩΝ ΕΡΓΩΝ");
    in.diplotipo = QStringLiteral("1234567, 2345678, 3456789, 4567890");
    const QString pdf = co.root.path() + QStringLiteral("/cert.pdf");
    {
        // Sums of twelve integer digits test the widest amounts.
        const report::Report r = certificateReport(certificateLabels(c, in, WithheldTotals{999999999999.99, 199999999999.99}));
        // An empty list means no label text is cut.
        EXPECT_EQ(report::cutTexts(r), QStringList{});
        ASSERT_TRUE(report::writePdf(r, pdf));
        // No word falls outside the paper.
        EXPECT_EQ(test::wordsOffPaper(pdf), QStringList{});
        const QString words = test::pdfWordText(pdf);
        // Each sentence is read from the PDF's word text, so a wrapped label still reads as one
        // run of words.
        for (const QString& s : {u8("Το ποσό του παραπάνω φόρου αμοιβής ΕΛΕΥΘΕΡΩΝ ΕΠΑΓΓΕΛΜΑΤΙΩΝ"),
                                 u8("αποδώθηκε στη Δ.Ο.Υ. ΦΑΕ ΑΘΗΝΩΝ (ΦΟΡΟΛΟΓΙΚΗ ΑΡΧΗ)"),
                                 u8("με τα διπλότυπα αρ. 1234567, 2345678, 3456789, 4567890"), u8("x 20,00 %"),
                                 QStringLiteral("999.999.999.999,99")})
            EXPECT_TRUE(words.contains(s)) << test::str(s) << "\n" << test::str(words);
    }
    {
        const report::Report r = declarationReport(declarationLabels(c, QStringLiteral("01/03/2022"), QStringLiteral("20,00"),
                                                                     QStringLiteral("15.000,00"), 15000,
                                                                     WithheldTotals{999999999999.99, 199999999999.99}));
        EXPECT_EQ(report::cutTexts(r), QStringList{});
        ASSERT_TRUE(report::writePdf(r, pdf));
        EXPECT_EQ(test::wordsOffPaper(pdf), QStringList{});
        const QString words = test::pdfWordText(pdf);
        EXPECT_TRUE(words.contains(u8("προμήθεια ............................. ΕΥΡΩ"))) << test::str(words);
        // Both "<<" marks of the amount labels appear.
        EXPECT_EQ(words.count(QStringLiteral("<<")), 2) << test::str(words);
        // The long company name's last word is printed, so the name is not cut short.
        EXPECT_TRUE(words.contains(c.CompanyName.str().split(u' ').last())) << test::str(words);
    }
}

}  // namespace
}  // namespace vlt::kepyo

namespace vlt::kepyo {
namespace {

// A fiscal year from July to June holds months of two calendar years: the declaration's month
// and tax year come from the period's own start date, not from the fiscal year's start.
TEST_F(Withheld, DeclarationOfAFiscalYearAcrossTwoCalendarYearsNamesThePeriodsMonthAndYear) {
    co.session().CurrentCompany.XrisiStartDate = QStringLiteral("2024/07/01");
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2025/06/30");
    // The fiscal year table is updated as well as the company record, so both give the same year.
    co.db().exec(QStringLiteral("UPDATE %1 SET StartDate = '2024/07/01', EndDate = '2025/06/30' WHERE AA = 1")
                     .arg(co.db().qualified(Scope::Company, QStringLiteral("Xrisi"))));
    const struct {
        // For each period start: the month label expected and the tax year expected.
        const char *start, *month, *taxYear;
    } cases[] = {{"01/07/2024", "ΙΟΥΛΙΟΣ 2024", "2025"},
                 {"15/12/2024", "ΔΕΚΕΜΒΡΙΟΣ 2024", "2025"},
                 {"01/01/2025", "ΙΑΝΟΥΑΡΙΟΣ 2025", "2026"},
                 {"01/03/2025", "ΜΑΡΤΙΟΣ 2025", "2026"},
                 {"30/06/2025", "ΙΟΥΝΙΟΣ 2025", "2026"}};
    for (const auto& c : cases) {
        const auto l = declarationLabels(co.session().CurrentCompany, QString::fromLatin1(c.start), {}, {}, 0, {});
        EXPECT_EQ(l.value(QStringLiteral("qrMinas")), u8(c.month)) << c.start;
        EXPECT_EQ(l.value(QStringLiteral("qrEtos")), QString::fromLatin1(c.taxYear)) << c.start;
    }

    // Through the window: March 2025 typed, the declaration previewed and drawn into a PDF.
    doc(2, "2025/03/20", QString::fromLatin1(kSupplier), 100, tax, 20);
    TfiFErgol w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.edEForosDescr->setText(tax);
    w.edStartDate->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.edStartDate, QStringLiteral("01032025"));
    QTest::keyClick(w.edStartDate, Qt::Key_Tab);
    QTest::keyClicks(w.edEndDate, QStringLiteral("31032025"));
    const QString pdf = co.root.path() + QStringLiteral("/declaration.pdf");
    printDialog(true);
    // The preview is printed to PDF through its own widget, since the declaration goes through the
    // preview and not the session's print setup.
    test::dialogs().modals.enqueue([&](QDialog& d) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(&d);
        EXPECT_NE(preview, nullptr);
        if (!preview) return int(QDialog::Rejected);
        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
        preview->printer()->setOutputFileName(pdf);
        if (auto* widget = d.findChild<QPrintPreviewWidget*>()) widget->print();
        // Rejected after printing, which closes the preview.
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(w.btPreview, Qt::LeftButton);
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    // The file exists only if the preview widget printed it.
    ASSERT_TRUE(QFile::exists(pdf));
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    const QString text = test::pdfPages(pdf).join(QLatin1Char('\n'));
    // The month, the tax year, and the document's net and tax.
    for (const char* s : {"Μήνας ΜΑΡΤΙΟΣ 2025", "Οικονομικό έτος 2026", "100,00", "20,00"})
        EXPECT_TRUE(text.contains(u8(s))) << s << "\n" << test::str(text);
}

}  // namespace
}  // namespace vlt::kepyo

namespace vlt::kepyo {
namespace {

// The tax's rate as an older version or another program stored it, planted by SQL in each stored
// form, picked by F3 in the tax field of each window opened from the main window: the rate field
// shows it as it stands (a text whole, never empty or 0, nor the number its first characters
// make), and the certificate and the declaration print it so ("x 12a %"); no figure is worked out
// from it, so both print their sums as always.
TEST_F(Withheld, ARateTheReadingRefusesIsShownAndPrintedAsItStands) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    // The forms' hooks are installed so the main window can run the certificate and declaration
    // commands.
    StartupHooks hooks;
    installFormsHooks(hooks);
    TfiMain main(hooks);
    Database& db = co.db();
    const QString eforoi = db.qualified(Scope::Shared, QStringLiteral("EForoi"));
    // Allows NULL in the tax table, so the stored forms can include a NULL rate.
    test::allowNulls(db, QStringLiteral("EForoi"), Scope::Shared);
    db.exec(QStringLiteral("DELETE FROM %1").arg(eforoi));
    db.exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto) VALUES (?, 20)").arg(eforoi), {tax});
    // The same four documents as the certificate test: the certificate sums 600 net and the
    // declaration over the whole year 1600.
    certificateDocuments(QString::fromLatin1(kSupplier), tax);
    const QString pdf = co.root.path() + QStringLiteral("/withheld.pdf");
    // The certificate prints through the session's setup into this file; the declaration writes it
    // from the preview.
    co.session().PrintSetup.output = report::PrintSetup::PdfFile;
    co.session().PrintSetup.outputFileName = pdf;
    for (const test::StoredForm& form : test::kStoredFormsWithNull) {
        // The stored form's SQL is formatted into the statement, so each rate is written exactly
        // as the form gives it.
        db.exec(QStringLiteral("UPDATE %1 SET ForosPososto = %2").arg(eforoi, QLatin1String(form.sql)));
        for (const bool certificate : {true, false}) {
            SCOPED_TRACE(std::string(form.name) + (certificate ? ", the certificate" : ", the declaration"));
            test::dialogs().reset();
            // Removed each round, so the existence check below proves this round wrote it.
            QFile::remove(pdf);
            QString shown;
            // runCommand opens the window as a modal; this closure drives it while it is open and
            // returns its result.
            test::dialogs().modals.enqueue([&](QDialog& d) {
                d.show();
                d.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
                QLineEdit* taxField = certificate ? dynamic_cast<TfiFAEEP&>(d).edEForosDescr : dynamic_cast<TfiFErgol&>(d).edEForosDescr;
                TEditReal* rate = certificate ? dynamic_cast<TfiFAEEP&>(d).edPososto : dynamic_cast<TfiFErgol&>(d).edPososto;
                // Queued from inside the running closure, so this answer goes to the tax list the
                // F3 below opens.
                test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });  // its one tax
                taxField->setFocus(Qt::TabFocusReason);
                test::press(taxField, Qt::Key_F3);
                // The rate field's text as shown after the pick, compared with the stored form's
                // expected display.
                shown = rate->text();
                if (certificate) {
                    auto& w = dynamic_cast<TfiFAEEP&>(d);
                    // Accepting the counterparty list takes its first row, the fixture
                    // counterparty.
                    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });  // its first counterparty
                    w.edAFM->setFocus(Qt::TabFocusReason);
                    test::press(w.edAFM, Qt::Key_F3);
                    // The print dialog is confirmed, and the certificate goes to the PDF through
                    // the session's setup.
                    printDialog(true);
                    QTest::mouseClick(w.btPrint, Qt::LeftButton);
                } else {
                    auto& w = dynamic_cast<TfiFErgol&>(d);
                    w.edStartDate->setFocus(Qt::TabFocusReason);
                    // The whole fiscal year, so the declaration sums all four documents.
                    QTest::keyClicks(w.edStartDate, QStringLiteral("01012022"));
                    QTest::keyClick(w.edStartDate, Qt::Key_Tab);
                    QTest::keyClicks(w.edEndDate, QStringLiteral("31122022"));
                    printDialog(true);
                    // The preview dialog is answered by printing its widget to the PDF, then
                    // rejected.
                    test::dialogs().modals.enqueue([&](QDialog& p) {
                        auto* preview = qobject_cast<QPrintPreviewDialog*>(&p);
                        EXPECT_NE(preview, nullptr);
                        if (!preview) return int(QDialog::Rejected);
                        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                        preview->printer()->setOutputFileName(pdf);
                        if (auto* widget = p.findChild<QPrintPreviewWidget*>()) widget->print();
                        return int(QDialog::Rejected);
                    });
                    QTest::mouseClick(w.btPreview, Qt::LeftButton);
                }
                // The window is closed once driven.
                return int(QDialog::Rejected);
            });
            // Opens the window through the main window's command by name, as a menu action would.
            main.runCommand(QString::fromLatin1(certificate ? "acFAEEP" : "acErgolavos"));
            EXPECT_TRUE(test::dialogs().modals.isEmpty());
            EXPECT_EQ(test::dialogs().messages, QStringList{}) << test::str(test::dialogs().messages.join(u'|'));
            EXPECT_EQ(test::str(shown), form.shown);
            ASSERT_TRUE(QFile::exists(pdf));
            const QString words = test::pdfWordText(pdf);
            // simplified() collapses runs of spaces, so a display that is empty or holds spaces
            // matches the PDF's word text.
            const QString printed = (u8("x ") + u8(form.shown) + u8(" %")).simplified();
            EXPECT_TRUE(words.contains(printed)) << test::str(printed) << "\n" << test::str(words);
            // The sums print as always: 600,00 for the certificate and 1.600,00 for the
            // declaration.
            EXPECT_TRUE(words.contains(certificate ? QStringLiteral("600,00") : QStringLiteral("1.600,00"))) << test::str(words);
        }
    }
}

}  // namespace
}  // namespace vlt::kepyo
