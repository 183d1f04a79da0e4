// Every printout keeps its words whole and on its paper at the longest values a company's data
// reach: the company's name and activity at their field widths, the shipped chart's longest
// descriptions, twelve-digit amounts with grouping, long tax-office names, several receipt
// numbers and a branch description. The report layer's cut log stays empty and no word of the
// PDF (read back with pdftotext -bbox) leaves the printable area.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPdfWriter>
#include <QToolButton>
#include <QTemporaryDir>
#include <functional>

#include "assets/TfiKartelaPagiwn.h"
#include "books/BookGrid.h"
#include "books/BookPrintout.h"
#include "books/BookTextReport.h"
#include "books/ErgoBook.h"
#include "books/JournalPrintout.h"
#include "books/ProBook.h"
#include "books/TextPrintout.h"
#include "core/Records.h"
#include "core/widgets/QxEdits.h"
#include "documents/DocumentFixture.h"
#include "documents/cash/CashReports.h"
#include "documents/doclist/TfiPrnKin.h"
#include "documents/entry/DocumentPrint.h"
#include "kepyo/forms/RegistryForms.h"
#include "kepyo/forms/WithheldTax.h"
#include "kepyo/legacy/FuelStatement.h"
#include "kepyo/legacy/KepyoPrintouts.h"
#include "platform/AmountLimit.h"
#include "platform/report/Printout.h"
#include "platform/report/Report.h"
#include "reference/chart/TfiPrnLS.h"
#include "reference/items/TfiPrnApografi.h"
#include "reference/items/TfiPrnEidh.h"
#include "reference/ledger/LedgerPrints.h"
#include "reference/ledger/TfiChooseLogForPrint.h"
#include "statements/ListPrintouts.h"
#include "statements/StatementReports.h"
#include "support/PaperFit.h"
#include "support/TestSupport.h"
#include "vat/F1Printout.h"
#include "vat/F21Printout.h"
#include "vat/Logistis.h"
#include "vat/ReturnPrintouts.h"
#include "vat/ReturnRecords.h"
#include "vat/VatStatementReports.h"

namespace vlt::test {
namespace {

// The longest values of the company's and the documents' fields.
const QString kName = u8("ΕΜΠΟΡΙΚΗ ΕΤΑΙΡΕΙΑ ΤΡΟΦΙΜΩΝ ΚΑΙ ΠΟΤΩΝ ΑΝΩΝΥΜΗ ΕΤΑΙΡΕΙΑ ΧΟΝΔΡΙΚΟΥ ΚΑΙ ΛΙΑΝΙΚΟΥ ΕΜΠΟΡΙΟΥ ΑΘΗΝΑΣ ΠΕΙΡΑΙΩΣ").left(100);
// Cut to 100 characters, the width of the activity field; if the text were shorter, left() would
// return it whole.
const QString kActivity =
    u8("ΧΟΝΔΡΙΚΟ ΚΑΙ ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ ΤΡΟΦΙΜΩΝ, ΠΟΤΩΝ, ΚΑΠΝΟΥ ΚΑΙ ΕΙΔΩΝ ΠΑΝΤΟΠΩΛΕΙΟΥ ΚΑΙ ΑΛΛΩΝ ΕΙΔΩΝ ΟΙΚΙΑΚΗΣ ΧΡΗΣΗΣ").left(100);
const QString kDoy = u8("ΦΑΕ ΘΕΣΣΑΛΟΝΙΚΗΣ (ΦΟΡΟΛΟΓΙΚΗ ΑΡΧΗ)");
const QString kBranch = u8("ΥΠΟΚΑΤΑΣΤΗΜΑ ΘΕΣΣΑΛΟΝΙΚΗΣ ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΟΛΓΑΣ ΚΑΙ ΑΡΙΣΤΟΤΕΛΟΥΣ");
const QString kAddress = u8("ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΣΟΦΙΑΣ ΚΑΙ ΜΕΣΟΓΕΙΩΝ 124, 11526 - ΑΘΗΝΑ");
// Twelve integer digits with dots between thousands and a comma before the decimals. This is the
// form the ungroupedAmounts check in expectWhole accepts as grouped.
const QString kAmount = QStringLiteral("999.999.999.999,99");
// The same value without grouping, for forms handed raw cell texts (the documents journal, the
// assets register). Those forms must group it themselves, or expectWhole's grouping check reports
// it.
const QString kRawAmount = QStringLiteral("999999999999,99");
// Four seven-digit receipt numbers in one text, put in the certificate's duplicate field so that
// the field holds several numbers at once.
const QString kReceipts = QStringLiteral("1234567, 2345678, 3456789, 4567890");

// The company in the session carries the long constants, and the shipped chart's descriptions
// serve as further long texts. Every printout goes through one of the expectWhole overloads, so
// each one gets the same cut-log, box, paper and grouping checks.
class PaperFit : public ::testing::Test {
protected:
    DocumentCompany co;
    // QTemporaryDir removes its folder, and every PDF written into it, when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QStringList chart;  // the shipped chart's descriptions, the longest first

    void SetUp() override {
        // Every check below reads the words back out of the PDF with pdftotext, so without it the
        // test cannot judge anything and is skipped.
        if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        EdraRec& c = co.session().CurrentCompany;
        c.CompanyName = kName;
        c.ActDescr = kActivity;
        c.SubmitDoy = kDoy;
        c.Odos = u8("ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΣΟΦΙΑΣ ΚΑΙ ΜΕΣΟΓΕΙΩΝ");
        c.Arithmos = QStringLiteral("124");
        c.TK = QStringLiteral("11526");
        c.Dhmos = u8("ΑΘΗΝΑ");
        c.Phone = QStringLiteral("2101234567");
        // Column 1 of each seeded account is its description, the same column the chart printout
        // uses below; the order is kept as returned.
        for (const QStringList& a : seededChartAccounts(co.root.dm())) chart << a[1];
    }

    // A long text for a text cell of a listing, in turn.
    QString longText(int n) const {
        // Seven long texts. chart.value() returns an empty string where the chart has fewer
        // entries, so an empty chart only shortens some cells.
        const QStringList pool = {kName, chart.value(0), kAddress, kDoy, kBranch, chart.value(1), kActivity};
        // Cycles through the pool: n = 8 gives 8 % 7 = 1, the chart's first description.
        return pool[n % pool.size()];
    }
    // Rows for a listing: twelve-digit amounts (negative in every other row) in its amount
    // columns, the long texts in its text columns (the group key kept).
    QList<QStringList> longRows(const report::Report& r, int count = 6) const {
        // largeAmountRows supplies the rows with their amount cells already at twelve digits; only
        // the text cells are overwritten here.
        QList<QStringList> rows = largeAmountRows(r, count);
        for (int i = 0; i < rows.size(); ++i)
            for (int c = 0; c < r.columns.size(); ++c) {
                const report::Column& col = r.columns[c];
                // A negative cell index means the column reads the cell at its own position.
                const int cell = col.cell < 0 ? c : col.cell;
                // Amount and sum cells keep their numbers. The group key is skipped because
                // longText(i + c) changes with the row, which would give each row a different key.
                // Offsetting by the row makes neighbouring rows differ: column 2 gets pool[2] in
                // row 0 and pool[3] in row 1.
                if (!col.amount && !col.sum && cell != r.group.keyCell) rows[i][cell] = longText(i + c);
            }
        return rows;
    }

    // A printout painted into a PDF: nothing noted in the cut log, no word off the paper.
    void expectWhole(const char* name, const std::function<bool(const QString& pdf)>& write) {
        // Every failure reported below carries the printout's name.
        SCOPED_TRACE(name);
        // One PDF per printout, named after it, so a failing file can be opened from the temporary
        // folder while the test runs.
        const QString pdf = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
        // Both logs are made before write runs, because they collect what is cut and drawn while
        // they exist; made after it, they would stay empty and the checks would pass without
        // looking.
        report::CutLog log;
        report::DrawLog drawn;
        // A failed write stops this printout here, before any of the read-back checks runs against
        // a missing file.
        ASSERT_TRUE(write(pdf));
        EXPECT_TRUE(log.cut.isEmpty()) << log.cut.join(QStringLiteral("\n")).toStdString();
        // Each text of a painted form whole inside its cell, not cut at its edges nor run into
        // its neighbour.
        QList<PlacedText> placed;
        // Each drawn text keeps its page and box, so textsOutsideTheirBoxes can look for it on
        // that page, within that box.
        for (const report::DrawLog::Entry& e : drawn.drawn) placed << PlacedText{e.text, e.page, e.box};
        const QStringList outside = textsOutsideTheirBoxes(pdf, placed);
        // Failure messages are cut to a few thousand characters so that one bad printout does not
        // flood the output.
        EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral("\n")).left(3000).toStdString();
        const QStringList off = wordsOffPaper(pdf);
        EXPECT_TRUE(off.isEmpty()) << off.join(QStringLiteral("\n")).left(2000).toStdString();
        // Amounts grouped in thousands, whatever form the rows hand them over in.
        const QStringList ungrouped = ungroupedAmounts(pdf);
        EXPECT_TRUE(ungrouped.isEmpty()) << ungrouped.join(QStringLiteral("\n")).left(2000).toStdString();
    }
    void expectWhole(const char* name, const report::Report& r) {
        // The band engine's listings are written straight to PDF by the report layer.
        expectWhole(name, [&r](const QString& pdf) { return report::writePdf(r, pdf); });
    }
    // A text printout through its report form.
    void expectWhole(const char* name, const books::BookTextReport& form) {
        // Text printouts are painted through their report form onto a PDF writer; the write counts
        // as done only if paint returns more than zero.
        expectWhole(name, [&form](const QString& pdf) {
            QPdfWriter writer(pdf);
            return form.paint(writer) > 0;
        });
    }
};

// Each band-engine listing is built from empty input, so most come back with no rows and get long
// ones in the loop below; listings that do build rows keep their own.
TEST_F(PaperFit, ListingsOfTheBandEngine) {
    using Maker = std::function<report::Report()>;
    // Each entry holds a name and a maker, so that every report is built only when the loop
    // reaches it.
    QList<std::pair<const char*, Maker>> listings = {
        {"parastatika", [] { return statements::TfiPrnParastatika({}); }},
        {"companies by tax number", [] { return statements::TfiCompsByAFM({}, statements::CompanyOrder::LastAfmDigit); }},
        {"companies by tax office", [] { return statements::TfiCompsByAFM({}, statements::CompanyOrder::Doy); }},
        {"companies by postal code", [] { return statements::TfiCompsByTK({}); }},
        {"vat payable", [] { return vat::TfiPrnEikonaFPA({}); }},
        {"special taxes", [] { return vat::TfiPrnEForoys({}, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")); }},
        {"heating oil",
         [] {
             kepyo::FuelHeader h{QStringLiteral("2024/01/01"), QStringLiteral("2024/06/30"), kName, kActivity,
                                 QStringLiteral("094014201"), QStringLiteral("2101234567"), u8("ΘΕΣΣΑΛΟΝΙΚΗ"),
                                 u8("ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΟΛΓΑΣ"), QStringLiteral("124"), QStringLiteral("54645")};
             return kepyo::fuelReport(h, {});
         }},
        {"ledger card", [] { return ledger::TfiKartelaPerLog(QList<ledger::KartelaRow>{}, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")); }},
    };
    // The project book: its heading and its rows (number, date, document, counterparty, four
    // amounts and the items).
    listings << std::pair<const char*, Maker>{"project book", [] {
        books::ErgoReportHeading h;
        h.certified = true;
        h.afm = QStringLiteral("094014201");
        h.bigName = kName;
        h.doy = kDoy;
        h.project = kActivity;
        h.startText = QStringLiteral("01/01/2024");
        h.endText = QStringLiteral("31/12/2024");
        std::vector<books::ErgoRow> rows;
        // Six rows. The document number is zero-padded to three digits, so row 4 reads "004", and
        // the items text is wrapped in parentheses.
        for (int i = 1; i <= 6; ++i)
            rows.push_back({i, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("10/02/2024"),
                            u8("ΤΑ 1234567890"), kName, kAmount, kAmount, kAmount, kAmount,
                            QStringLiteral("(") + kActivity + QStringLiteral(")")});
        return books::ergoBookReport(rows, h);
    }};
    // The cash and counterparty printouts and the item lists, their headings at the longest.
    listings << std::pair<const char*, Maker>{"counterparty card", [] {
        // Only the headings are set here; the rows come from longRows in the loop.
        documents::TfiKartelaSyn k;
        k.Title = u8("ΚΑΡΤΕΛΑ ΠΡΟΜΗΘΕΥΤΗ");
        k.SynAFM = QStringLiteral("094019245");
        k.SynName = kName;
        k.CompanyName = kName;
        k.CompanyAFM = QStringLiteral("094014201");
        return k.report();
    }};
    listings << std::pair<const char*, Maker>{"counterparty list", [] {
        documents::TfiPrintSynKatalog k;
        k.Title = u8("ΚΑΤΑΛΟΓΟΣ ΠΡΟΜΗΘΕΥΤΩΝ");
        k.CompanyAFM = QStringLiteral("094014201");
        k.CompanyName = kName;
        return k.report();
    }};
    listings << std::pair<const char*, Maker>{"cash card", [] {
        documents::TfiKartelaTameioy k;
        k.qrAFM = QStringLiteral("094014201");
        k.qrBigName = kName;
        k.qrYpokatastima = kBranch;
        k.From = u8("Από : 01/01/2024");
        k.To = u8("Εως : 31/12/2024");
        return k.report();
    }};
    listings << std::pair<const char*, Maker>{"cheque register", [] {
        documents::TfiLixiario k;
        k.Title = u8("ΛΗΞΙΑΡΙΟ ΕΠΙΤΑΓΩΝ ΠΛΗΡΩΤΕΩΝ");
        k.qrAFM = QStringLiteral("094014201");
        k.qrBigName = kName;
        k.qrYpokatastima = kBranch;
        k.From = u8("Από : 01/01/2024");
        k.To = u8("Εως : 31/12/2024");
        return k.report();
    }};
    listings << std::pair<const char*, Maker>{"items", [] {
        items::TfiPrnEidh k({});
        k.qrlEpwnymia = kName;
        k.qrlAFM = QStringLiteral("094014201");
        return k.report();
    }};
    // The inventory book with its total at twelve digits and the warehouse shown with the long
    // branch text.
    listings << std::pair<const char*, Maker>{"inventory book", [] {
        items::TfiPrnApografi k({});
        k.Certified = true;
        k.qrlEpwnymia = kName;
        k.qrlAFM = QStringLiteral("094014201");
        k.qrlValueTitle = u8("Αξία Απογραφής την (31/12/2024)");
        k.qrlTotal = kAmount;
        k.qrlApothiki = kBranch;
        k.qrlCity = u8("ΘΕΣΣΑΛΟΝΙΚΗ");
        k.qrlOdos = u8("ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΟΛΓΑΣ - 124");
        k.qrlTK = QStringLiteral("54645");
        return k.report();
    }};
    // The statements over documents and the VAT check, over the year.
    const QString a = QStringLiteral("2024/01/01"), b = QStringLiteral("2024/12/31");
    listings << std::pair<const char*, Maker>{"sales by item", [a, b] { return statements::TfiPrnPwlAnaEidos({}, a, b).report; }};
    listings << std::pair<const char*, Maker>{"cost centres", [a, b] { return statements::TfiPrnKentraKostoys({}, a, b).report; }};
    listings << std::pair<const char*, Maker>{"movements by mode", [a, b] { return statements::TfiPrnKinAnaMSKK({}, a, b).report; }};
    listings << std::pair<const char*, Maker>{"movements by mode, totals",
                                              [a, b] { return statements::TfiPrnKinAnaMSKKTotals({}, a, b).report; }};
    listings << std::pair<const char*, Maker>{"movements by item", [a, b] { return statements::TfiPrnKinAnaEidos({}, a, b).report; }};
    listings << std::pair<const char*, Maker>{"vat not deducted", [a, b] { return statements::TfiPrnMhEkpFPA({}, a, b).report; }};
    listings << std::pair<const char*, Maker>{"deliveries", [a, b] { return statements::TfiPrnEndokParad({}, a, b, true).report; }};
    listings << std::pair<const char*, Maker>{"receipts", [a, b] { return statements::TfiPrnEndokParad({}, a, b, false).report; }};
    listings << std::pair<const char*, Maker>{"coefficients",
                                              [a, b] { return statements::TfiPrnKinAnaAnamorfosi({}, a, b).report; }};
    listings << std::pair<const char*, Maker>{"coefficients, totals by category", [a, b] {
        return statements::TfiPrnKinAnaAnamorfosiTotals({}, a, b, true).report;
    }};
    listings << std::pair<const char*, Maker>{"coefficients, totals", [a, b] {
        return statements::TfiPrnKinAnaAnamorfosiTotals({}, a, b, false).report;
    }};
    // The VAT check for branch 1, with the long branch description in its heading.
    listings << std::pair<const char*, Maker>{"vat check", [a, b] { return vat::TfiPrnApodosiFPA({}, a, b, 1, kBranch).report; }};
    // Structured bindings take each name and maker; a listing whose rows are still empty gets six
    // long rows, longRows' default.
    for (const auto& [name, make] : listings) {
        report::Report r = make();
        // Rows a listing builds itself are kept, so its own cell layout is what gets checked.
        if (r.rows.isEmpty()) r.rows = longRows(r);
        expectWhole(name, r);
    }
    // The ledger card of the account with the chart's longest description: its group caption.
    QList<ledger::KartelaRow> card;
    // The first seeded account is the one with the longest description, which ends up in the
    // card's group caption.
    const QList<QStringList> accounts = seededChartAccounts(co.root.dm());
    // Four rows of the same account, so that they form a single group under a single caption.
    for (int i = 0; i < 4; ++i) {
        ledger::KartelaRow row;
        row.LogCode = accounts[0][0];
        row.LogPrimeLog = accounts[0][2];
        row.LogSecLog = accounts[0][3];
        row.LogFPAKat = accounts[0][4].toInt();
        row.LogFPAType = accounts[0][5].toInt();
        row.ParDate = QStringLiteral("2024/03/15");
        row.ParNbr = QStringLiteral("1234567890");
        row.ParCatType = u8("ΤΠ");
        row.Descr = kName;
        row.Aitia = kActivity;
        row.Prosimo = QStringLiteral("+");
        // The net value at twelve digits, the widest amount the card shows.
        row.SumKathariAxia = 999999999999.99;
        card << row;
    }
    const report::Report cardReport = ledger::TfiKartelaPerLog(card, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
    // The header is called just below, so its presence is checked first.
    ASSERT_TRUE(bool(cardReport.group.header));
    // A caption of at least 80 characters makes sure the fit check below covers a genuinely long
    // caption.
    EXPECT_GE(cardReport.group.header(cardReport.rows[0]).size(), 80) << cardReport.group.header(cardReport.rows[0]).toStdString();
    expectWhole("ledger card of an account", cardReport);
}

// Every page of a group says what it lists: in the listings that name their group in the page
// heading, a group whose rows run over several pages has its caption on each of them.
TEST_F(PaperFit, EveryPageOfAGroupNamesIt) {
    const QString a = QStringLiteral("2024/01/01"), b = QStringLiteral("2024/12/31");
    // Each of these listings puts its group's caption in the page heading.
    QList<std::pair<const char*, report::Report>> listings = {
        {"special taxes", vat::TfiPrnEForoys({}, a, b)},
        {"vat check", vat::TfiPrnApodosiFPA({}, a, b, 1, kBranch).report},
        {"companies by tax number", statements::TfiCompsByAFM({}, statements::CompanyOrder::LastAfmDigit)},
        {"companies by tax office", statements::TfiCompsByAFM({}, statements::CompanyOrder::Doy)},
        {"companies by postal code", statements::TfiCompsByTK({})},
        {"coefficients", statements::TfiPrnKinAnaAnamorfosi({}, a, b).report},
    };
    for (auto& [name, r] : listings) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(bool(r.group.header));
        // 90 long rows, enough for each listing to run past one page, which is asserted below.
        r.rows = longRows(r, 90);
        // Simplified, so that line breaks and runs of spaces compare the same way as the
        // simplified page text.
        const QString caption = r.group.header(r.rows[0]).simplified();
        const QString pdf = dir.filePath(QString::fromLatin1(name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(report::writePdf(r, pdf));
        // The text of each page, one entry per page, read from the PDF.
        const QStringList pages = pdfPages(pdf);
        ASSERT_GE(pages.size(), 2);
        // Exactly once per page: zero means the caption is missing from a continuation page, two
        // means it was repeated.
        for (int p = 0; p < pages.size(); ++p)
            EXPECT_EQ(pages[p].simplified().count(caption), 1) << "page " << p + 1 << " of " << pages.size() << ": "
                                                               << caption.toStdString();
    }
}

TEST_F(PaperFit, TrialBalanceOfTheWholeShippedChart) {
    QList<QStringList> rows;
    const QList<QStringList> accounts = seededChartAccounts(co.root.dm());
    for (int i = 0; i < accounts.size(); ++i) {
        // i % 3 is zero for rows 0, 3, 6…, so those rows leave columns 2 and 5 empty and two of
        // every three rows fill them.
        const QString a = i % 3 ? kAmount : QString();
        rows << QStringList{accounts[i][0], accounts[i][1], a, kAmount, kAmount, a, kAmount, kAmount};
    }
    // All 25 country totals at the widest negative amount, sign included.
    std::array<double, 25> countries{};
    countries.fill(-999999999999.99);
    // Every account of the shipped chart in one balance, so that each description, however long,
    // is printed.
    expectWhole("trial balance",
                ledger::TfiIsozigioPerLog(rows, countries, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")));
}

TEST_F(PaperFit, WithheldTaxForms) {
    kepyo::CertificateInput in;
    in.bigName = kName;
    in.afm = QStringLiteral("094019245");
    in.job = kActivity;
    in.doy = kDoy;
    in.address = kAddress;
    in.pososto = QStringLiteral("20,00");
    in.kategory = u8("ΕΛΕΥΘΕΡΩΝ ΕΠΑΓΓΕΛΜΑΤΙΩΝ ΚΑΙ ΤΕΧΝΙΚΩΝ ΣΥΜΒΟΥΛΩΝ ΜΕΛΕΤΗΤΩΝ ΔΗΜΟΣΙΩΝ ΕΡΓΩΝ");
    in.diplotipo = kReceipts;
    // The totals at twelve digits, the second one smaller.
    const kepyo::WithheldTotals t{999999999999.99, 199999999999.99};
    // A reference to the fixture's company, so both forms show the long name and activity from
    // SetUp.
    const EdraRec& c = co.session().CurrentCompany;
    expectWhole("certificate", kepyo::certificateReport(kepyo::certificateLabels(c, in, t)));
    expectWhole("declaration", kepyo::declarationReport(kepyo::declarationLabels(
                                   c, QStringLiteral("01/03/2024"), QStringLiteral("20,00"), kAmount, 999999999999.99, t)));
}

TEST_F(PaperFit, BookTextPrintoutsOnTheirForms) {
    books::TextTable t;
    // Two blank titles, then a comment column; the four chart descriptions appended next make
    // seven titles.
    t.titles = {QString(), QString(), u8("Σχόλια")};
    for (int c = 0; c < 4; ++c) t.titles << chart.value(c);
    for (int r = 0; r < 8; ++r) {
        // Odd rows carry a 40-character name, even rows the month's row text.
        QStringList row{QStringLiteral("31/01/2024"), u8("ΤΠ 1234567"), r % 2 ? kName.left(40) : books::monthRowText(2024, 2)};
        // Odd rows get negative amounts, so that the minus sign widens every amount column.
        for (int c = 0; c < 4; ++c) row << (r % 2 ? QStringLiteral("-") + kAmount : kAmount);
        t.rows.push_back(row);
    }
    // Paper 1 is A4 with 94-character lines and the company block; paper 2 is A3 with
    // 190-character lines.
    for (int paper : {1, 2}) {
        books::BookPrintSettings s;
        s.provisional = true;
        s.printerType = 2;
        s.paperSize = paper;
        s.lineWidth = paper == 1 ? 94 : 190;
        s.category = 2;
        s.afm = QStringLiteral("094014201");
        s.companyName = kName;
        s.actDescr = kActivity;
        s.branchDescr = kBranch;
        s.periodStart = QStringLiteral("2024/02/01");
        s.periodEnd = QStringLiteral("2024/02/29");
        books::TextPrintout out;
        // Written in memory; lines() is read only after close().
        out.openInMemory();
        // The same table is given for both sides of the book.
        books::WriteBookSides(out, t, t, s);
        out.close();
        books::BookTextReport form;
        form.lines = out.lines();
        form.a3 = paper == 2;
        form.companyBlock = paper == 1;
        form.afm = s.afm;
        form.bigName = kName;
        form.doy = kDoy;
        expectWhole(paper == 1 ? "monthly book A4" : "monthly book A3", form);
    }
    // The book's pre-printed pages: the title, the company's lines and a six-digit page number.
    books::ProBookPages pro;
    pro.title = u8("ΒΙΒΛΙΟ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ ΧΡΗΣΗΣ 2024");
    pro.name = kName;
    pro.afm = QStringLiteral("094014201");
    pro.doy = kDoy;
    // The last two pages of a six-digit numbering; the digit count is taken from pro.to, giving 6.
    pro.from = 999998;
    pro.to = 999999;
    pro.digits = books::pageNumberDigits(pro.to);
    expectWhole("book pages", [&pro](const QString& pdf) {
        QPdfWriter writer(pdf);
        return books::paintProBook(pro, writer) > 0;
    });

    books::JournalPrintSettings j;
    // The journal's line width for type 2, which is printed on A3 below.
    j.lineWidth = books::journalLineWidth(2);
    j.afm = QStringLiteral("094014201");
    j.companyName = kName;
    j.actDescr = kActivity;
    j.doy = kDoy;
    j.branchDescr = kBranch;
    j.periodStart = QStringLiteral("2024/02/01");
    j.periodEnd = QStringLiteral("2024/02/29");
    books::TextPrintout out;
    out.openInMemory();
    // The write of the journal's side 1 must succeed before its lines are painted.
    ASSERT_TRUE(books::PrintJournalSideText(out, t, 1, j));
    out.close();
    books::BookTextReport form;
    form.lines = out.lines();
    form.a3 = true;
    expectWhole("journal A3", form);
}

TEST_F(PaperFit, PaintedForms) {
    QList<QStringList> kin;
    // Nine cells per row: date, document type, number, tax number, name and four raw amounts.
    for (int i = 0; i < 6; ++i)
        kin << QStringList{QStringLiteral("2024/02/10"), u8("ΤΠ"), QStringLiteral("1234567890"), QStringLiteral("094019245"),
                           kName, kRawAmount, kRawAmount, kRawAmount, kRawAmount};
    documents::TfiPrnKin prnKin(kin);
    // The heading gets the long company, the branch and the period in dd/MM/yyyy.
    prnKin.setHeading(co.session().CurrentCompany, kBranch, QStringLiteral("01/02/2024"), QStringLiteral("29/02/2024"));
    expectWhole("documents journal", [&](const QString& pdf) { return prnKin.writePdf(pdf); });

    kepyo::TfiPrnMYF myf;
    myf.doyCode = QStringLiteral("1101");
    myf.year = QStringLiteral("2024");
    myf.name = kName;
    myf.job = kActivity;
    myf.address = kAddress;
    myf.phone = QStringLiteral("2101234567");
    myf.afm = QStringLiteral("094014201");
    for (int i = 0; i < 6; ++i) {
        kepyo::DiskPartyRow r;
        r.AA = i + 1;
        r.AFM = QStringLiteral("094019245");
        r.Name = kName;
        r.Job = kActivity;
        r.City = u8("ΘΕΣΣΑΛΟΝΙΚΗ");
        r.Odos = u8("ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΟΛΓΑΣ");
        r.Arithmos = QStringLiteral("124");
        r.ZipCode = QStringLiteral("54645");
        // A six-digit document count and a twelve-digit value in each of the six rows.
        r.ArFSt = 999999;
        r.Axia = 999999999999.99;
        myf.rows << r;
    }
    expectWhole("customer statement", [&](const QString& pdf) { return myf.writePdf(pdf); });

    kepyo::TfiPerilipsi cover;
    cover.sheet.fileNames = QStringLiteral("IL01 IL01.PIS");
    cover.sheet.debit = cover.sheet.credit = true;
    // The four values of the cover sheet are set through pointers in one loop, and the four counts
    // in the next.
    for (QString* v : {&cover.sheet.debitCustValue, &cover.sheet.debitSuppValue, &cover.sheet.creditCustValue,
                       &cover.sheet.creditSuppValue})
        *v = kAmount;
    for (QString* v : {&cover.sheet.debitCustCount, &cover.sheet.debitSuppCount, &cover.sheet.creditCustCount,
                       &cover.sheet.creditSuppCount})
        *v = QStringLiteral("999.999");
    cover.listYear = QStringLiteral("2024");
    cover.doyCode = QStringLiteral("1101");
    cover.doyName = kDoy;
    cover.afm = QStringLiteral("094014201");
    cover.name = kName;
    cover.job = kActivity;
    cover.address = kAddress;
    cover.phone = QStringLiteral("2101234567");
    expectWhole("list cover sheet", [&](const QString& pdf) { return cover.writePdf(pdf); });

    // The fixed assets' register: Col1..Col9 (code, date, description, rate and five amounts).
    QList<QStringList> assetRows;
    for (int i = 0; i < 6; ++i)
        assetRows << QStringList{QStringLiteral("0123456789"), QStringLiteral("2024/02/10"), kName,   QStringLiteral("100,00"),
                                 kRawAmount,                  kRawAmount,                   kRawAmount, kRawAmount,
                                 kRawAmount};
    // The trailing underscore is needed because register is a C++ keyword.
    assets::TfiKartelaPagiwn register_(assetRows);
    register_.qrAFM = QStringLiteral("094014201");
    register_.qrBigName = kName;
    register_.qrYpokatastima = kBranch;
    register_.qrXrisiDate = u8("Απόσβεση Χρήσης την (31/12/2024)");
    expectWhole("fixed assets register", [&](const QString& pdf) { return register_.writePdf(pdf); });
    // The sold assets' statement over the same form, its own headings.
    assets::TfiKartelaPagiwn sold(assetRows);
    sold.qrTitle = u8("Κατάσταση Πωληθέντων Παγίων");
    sold.qrYpoloipo = u8("Ημερομηνία Πώλησης");
    // The sold statement clears this heading and groups its rows, so the same form is checked in
    // its second arrangement.
    sold.qrRestAxiaPagioy.clear();
    sold.GroupedRows = true;
    sold.qrAFM = QStringLiteral("094014201");
    sold.qrBigName = kName;
    expectWhole("sold assets", [&](const QString& pdf) { return sold.writePdf(pdf); });

    // The chart: Col1..Col12 of the print buffer (type, code with its class, code, description
    // and the routing), the shipped chart's longest descriptions.
    QList<QStringList> chartRows;
    const QList<QStringList> accounts = seededChartAccounts(co.root.dm());
    // At most 40 accounts, enough to fill the chart printout's pages with long descriptions.
    for (int i = 0; i < accounts.size() && i < 40; ++i)
        chartRows << QStringList{u8("Εξόδων"),
                                 accounts[i][0].left(6) + QStringLiteral("00"),
                                 accounts[i][0],
                                 accounts[i][1],
                                 QStringLiteral("NAI"),
                                 QString(),
                                 QStringLiteral("362"),
                                 QStringLiteral("353 (+)"),
                                 QStringLiteral("102 ( + )"),
                                 u8("Χρεώνει"),
                                 QStringLiteral("364 (-)"),
                                 QStringLiteral("561 (-)")};
    chart::TfiPrnLS chartList(chartRows);
    expectWhole("chart of accounts", [&](const QString& pdf) { return chartList.writePdf(pdf); });
}

// The registry forms' printed pages: every box filled to its typing limit with words, every
// tax number's nine squares, every tick pressed. Each value, caption and heading shows whole in
// its own place of the picture.
TEST_F(PaperFit, RegistryFormPages) {
    // The three long texts joined into one run of words, with whitespace collapsed to single
    // spaces.
    const QString words = (kName + QLatin1Char(' ') + kActivity + QLatin1Char(' ') + kAddress).simplified();
    const QList<std::pair<const char*, std::function<kepyo::TRegistryForm*()>>> forms = {
        {"M1", [] { return new kepyo::TfiM1; }}, {"M2", [] { return new kepyo::TfiM2; }},
        {"M3", [] { return new kepyo::TfiM3; }}, {"M4", [] { return new kepyo::TfiM4; }},
        {"M6", [] { return new kepyo::TfiM6; }}, {"N1599", [] { return new kepyo::TfiEntypoN1599; }},
    };
    for (const auto& [name, make] : forms) {
        SCOPED_TRACE(name);
        // Each form is created with new and owned here, so it is deleted at the end of its turn of
        // the loop.
        std::unique_ptr<kepyo::TRegistryForm> f(make());
        for (const QString& box : f->editNames()) {
            QLineEdit* e = f->edit(box);
            // A date box at the widest date it shows.
            if (auto* date = qobject_cast<TMaskEditDate*>(e)) {
                // Dates get their own text and skip the typing limit that applies to the other
                // boxes.
                date->setDateStr(QStringLiteral("2028/08/28"));
                continue;
            }
            // The typingLimit property wins when it is positive; otherwise the edit's maxLength
            // applies. With a limit of 30, the box gets the first 30 characters of words, trimmed.
            const int limit = e->property("typingLimit").toInt() > 0 ? e->property("typingLimit").toInt() : e->maxLength();
            // Trimmed, so that a cut ending on a space leaves no trailing blank.
            e->setText(words.left(qMin(limit, int(words.size()))).trimmed());
        }
        // Runs after the filling loop, so the nine-square tax number boxes end with nine digits
        // instead of the words put there first.
        for (int n = 1; n <= f->pageCount(); ++n)
            for (const kepyo::ReplicaItem& i : f->page(n).layout.items)
                if (i.kind == kepyo::ItemKind::Nine) f->edit(i.name)->setText(QStringLiteral("094014201"));
        // Every tick is pressed, so its mark is printed as well.
        for (const QString& b : f->buttonNames()) f->button(b)->setChecked(true);
        for (int n = 1; n <= f->pageCount(); ++n) {
            // Each page's printout is built from the edits filled above; a missing one stops this
            // form.
            const auto prn = f->FillPrintPage(n);
            ASSERT_TRUE(prn);
            // Names such as "M1-page1", so that each PDF and trace names its form and page.
            const QByteArray page = QByteArray(name) + "-page" + QByteArray::number(n);
            expectWhole(page.constData(), [&prn](const QString& pdf) { return prn->writePdf(pdf); });
        }
    }
}

// The printed sales document at the longest values of its fields: the issuer's name and
// activity, address, telephones and e-mail of the company at their widths, a counterparty of 60
// characters, item descriptions of 100 and thirteen-digit amounts. Every text shows whole inside
// its own box of the form, and the headings of the VAT analysis stay apart between their rules.
TEST_F(PaperFit, DocumentPrintKeepsEveryTextInItsBox) {
    EdraRec& c = co.session().CurrentCompany;
    // Each company field is cut to its width with left(): 40, 60 or 50 characters.
    c.AEK = u8("ΕΜΠΟΡΙΟ ΤΡΟΦΙΜΩΝ ΠΟΤΩΝ ΚΑΙ ΕΙΔΩΝ ΠΑΝΤΟΠΩΛΕΙΟΥ").left(40);
    c.Odos = u8("ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΣΟΦΙΑΣ ΚΑΙ ΜΕΣΟΓΕΙΩΝ ΚΑΙ ΚΗΦΙΣΙΑΣ ΑΜΠΕΛΟΚΗΠ").left(60);
    c.Arithmos = QStringLiteral("124-126 ΚΑΙ 128");
    c.TK = QStringLiteral("11526 ΑΘΗΝΑ 11");
    c.Dhmos = u8("ΔΗΜΟΣ ΑΘΗΝΑΙΩΝ ΚΑΙ ΔΗΜΟΤΙΚΗ ΕΝΟΤΗΤΑ ΑΜΠΕΛΟΚΗΠΩΝ ΚΑΙ ΓΚΥΖΗ ΑΤ").left(60);
    c.Phone = QStringLiteral("210123456789012");
    c.Kinito = QStringLiteral("694123456789012");
    c.email = QStringLiteral("logistirio.emporikis.etaireias.trofimon@example.gr").left(50);
    c.AFM = QStringLiteral("094014201");
    c.SubmitDoy = u8("ΦΑΕ ΘΕΣΣΑΛΟΝΙΚΗΣ (ΦΟΡΟΛΟΓΙΚΗ ΑΡΧΗ ΜΕΓΑΛΩΝ)").left(40);
    // SetUp put kName, already cut to 100, into CompanyName; this confirms that the issuer's name
    // is printed at the field's full width.
    ASSERT_EQ(QString(c.CompanyName).size(), 100);

    const QString amount = QStringLiteral("9.999.999.999.999,99");  // thirteen digits
    documents::PrnTIMData d;
    // The issuer's fields are taken from the company first; the document's own fields are set
    // after it.
    documents::FillPrnTIMIssuer(c, d);
    d.InvoiceType = u8("ΤΙΜΟΛΟΓΙΟ ΠΩΛΗΣΗΣ ΚΑΙ ΔΕΛΤΙΟ ΑΠΟΣΤΟΛΗΣ ΑΓ").left(40);
    d.ParDate = QStringLiteral("31/12/2024");
    d.ParSeira = u8("ΑΒΓΔΕ");
    d.ParAA = QStringLiteral("1234567890");
    // The prefix and the digits together are cut to 37 characters.
    d.InvoiceMARK = (u8("ΜΑΡΚ : ") + QStringLiteral("400001234567890123456789012345678901234567890")).left(37);
    d.BigName = u8("ΚΑΤΑΣΤΗΜΑΤΑ ΛΙΑΝΙΚΗΣ ΠΩΛΗΣΗΣ ΕΙΔΩΝ ΦΩΤΙΣΜΟΥ ΚΑΙ ΗΛΕΚΤΡΟΛΟΓΙΚΟΥ ΥΛΙΚΟΥ").left(60);
    d.Job = u8("ΧΟΝΔΡΙΚΟ ΕΜΠΟΡΙΟ ΗΛΕΚΤΡΟΛΟΓΙΚΟΥ ΥΛΙΚΟΥ ΚΑΙ ΕΙΔΩΝ ΦΩΤΙΣΜΟΥ ΓΕΝΙΚΑ").left(60);
    d.Address = u8("ΛΕΩΦΟΡΟΣ ΑΛΕΞΑΝΔΡΑΣ ΚΑΙ ΚΗΦΙΣΙΑΣ 1234567890").left(40);
    d.DOY = u8("ΚΕΝΤΡΟ ΦΟΡΟΛΟΓΙΚΗΣ ΔΙΟΙΚΗΣΗΣ ΜΕΣΑΙΩΝ ΕΠΙΧΕΙΡΗΣΕΩΝ ΑΤΤΙΚΗΣ ΚΑΙ").left(60);
    // A twelve-character tax number with its country prefix, wider than the nine digits used
    // elsewhere.
    d.AFM = QStringLiteral("EL0940142019");
    for (int k = 0; k < 5; ++k) {
        // Each of the five item lines gets a chart description followed by the activity, cut to
        // 100 characters. Where the chart has no kth entry, value() returns an empty string and
        // kName is used instead.
        d.EidosDescr[size_t(k)] = chart.value(k).isEmpty() ? kName : (chart.value(k) + QLatin1Char(' ') + kActivity).left(100);
        d.EidosKathariAxia[size_t(k)] = amount;
        d.EidosFPAValue[size_t(k)] = QStringLiteral("24");
    }
    // Three VAT rates, one per row of the VAT analysis, each with thirteen-digit sums.
    const QString rates[] = {QStringLiteral("24"), QStringLiteral("13"), QStringLiteral("6")};
    for (int r = 0; r < 3; ++r) {
        d.TotalKathAxia[size_t(r)] = amount;
        d.FPAType[size_t(r)] = rates[r];
        d.TotalAxiaFPA[size_t(r)] = amount;
        d.TotalAxia[size_t(r)] = amount;
    }
    d.ForosType1 = u8("ΠΑΡΑΚΡΑΤΗΣΗ ΦΟΡΟΥ ΕΙΣΟΔΗΜΑΤΟΣ ΕΛΕΥΘΕΡΙΩΝ ΕΠΑΓΓΕΛΜΑΤΙΩΝ").left(50);
    d.ForosType2 = u8("ΧΑΡΤΟΣΗΜΟ ΚΑΙ ΕΙΣΦΟΡΑ ΟΓΑ ΕΠΙ ΤΟΥ ΧΑΡΤΟΣΗΜΟΥ ΣΥΜΒΑΣΕΩΝ").left(50);
    d.ForosPoso1 = amount;
    d.ForosPoso2 = amount;
    // The total payable is negative, so the sign widens the widest amount.
    d.TotalPliroteo = QStringLiteral("-") + amount;

    const documents::TfiPrnTIM form(d);
    const QString pdf = dir.filePath(QStringLiteral("document.pdf"));
    // Made before the write, so it collects every text the form cuts.
    report::CutLog log;
    ASSERT_TRUE(form.writePdf(pdf));
    EXPECT_TRUE(log.cut.isEmpty()) << log.cut.join(QStringLiteral("\n")).toStdString();
    const QStringList off = wordsOffPaper(pdf, 5);
    EXPECT_TRUE(off.isEmpty()) << off.join(QStringLiteral("\n")).toStdString();
    QList<BoxedText> boxed;
    for (const documents::FormText& t : form.texts()) boxed << BoxedText{t.text, t.box};
    // At least 60 placed texts, so that the box check covers the whole form and cannot pass on an
    // almost empty list.
    ASSERT_GE(boxed.size(), 60);
    const QStringList outside = textsOutsideTheirBoxes(pdf, boxed, documents::kFormWidthPx);
    EXPECT_TRUE(outside.isEmpty()) << outside.join(QStringLiteral("\n")).toStdString();
    // The issuer's whole name, as one run of words.
    EXPECT_TRUE(pdfWordText(pdf).contains(kName)) << pdfWordText(pdf).toStdString();
}

// The VAT returns' printed pages: the company at its field widths, a period's widest sums
// (thirteen digits, either sign) in every box of the forms and the amount in words at its longest.
TEST_F(PaperFit, VatReturnPages) {
    vat::F1Rec rec;
    rec.setAfm(QStringLiteral("094014201"));
    rec.setText(QStringLiteral("Phone"), QStringLiteral("2101234567"));
    // Every code from 100 to 999 gets the largest period sum: odd codes positive, even codes
    // negative, so 101 is positive and 100 negative.
    for (int code = 100; code < 1000; ++code) rec.setAmounts(code, code % 2 ? kLargestPeriodSum : -kLargestPeriodSum);
    rec.setText(QStringLiteral("Olografos"),
                u8("ΕΝΝΙΑΚΟΣΙΑ ΕΝΕΝΗΝΤΑ ΕΝΝΕΑ ΔΙΣΕΚΑΤΟΜΜΥΡΙΑ ΕΝΝΙΑΚΟΣΙΑ ΕΝΕΝΗΝΤΑ ΕΝΝΕΑ ΕΚΑΤΟΜΜΥΡΙΑ ΕΝΝΙΑΚΟΣΙΕΣ ΕΝΕΝΗΝΤΑ "
                   "ΕΝΝΕΑ ΧΙΛΙΑΔΕΣ ΕΝΝΙΑΚΟΣΙΑ ΕΝΕΝΗΝΤΑ ΕΝΝΕΑ ΕΥΡΩ ΚΑΙ ΕΝΕΝΗΝΤΑ ΕΝΝΕΑ ΛΕΠΤΑ"));
    vat::LogistisData logistis;
    logistis.setField(1, vat::LogistisRec::BigName, kName);
    logistis.setField(1, vat::LogistisRec::AFM, QStringLiteral("111111111"));
    // A copy, so that changing its fiscal year's end leaves the fixture's company as it is.
    EdraRec company = co.session().CurrentCompany;
    company.XrisiEndDate = QStringLiteral("2016/12/31");
    const vat::F1Printout f1(rec, company, logistis, 1);
    // Pages 1 and 2 of the annual return are written into one PDF.
    expectWhole("annual vat return", [&](const QString& pdf) { return f1.writePdf({1, 2}, pdf); });

    // The periodic returns' pages over the same values.
    vat::F2Rec f2;
    vat::F3Rec f3;
    // Both periodic records are filled through their common base, with the same tax number, sums
    // and amount in words.
    for (vat::ReturnRecord* r : std::initializer_list<vat::ReturnRecord*>{&f2, &f3}) {
        r->setAfm(QStringLiteral("094014201"));
        for (int code = 100; code < 1000; ++code) r->setAmounts(code, code % 2 ? kLargestPeriodSum : -kLargestPeriodSum);
        r->setText(QStringLiteral("Olografos"), rec.text(QStringLiteral("Olografos")));
    }
    // Six rates, taken only by the newest layout of the periodic return.
    const std::array<double, 6> rates{24, 13, 6, 17, 9, 4};
    const vat::TfiEntypoF21Prn f21Old(f2, company, logistis, 1);
    expectWhole("periodic vat return up to 2015", [&](const QString& pdf) { return f21Old.writePdf(pdf); });
    const vat::TfiEntypoF21Prn_2015 f21(f2, company, logistis, 1);
    expectWhole("periodic vat return 2015", [&](const QString& pdf) { return f21.writePdf(pdf); });
    const vat::TfiEntypoF21Prn_2015_New f21New(f2, company, logistis, 1, rates);
    expectWhole("periodic vat return", [&](const QString& pdf) { return f21New.writePdf(pdf); });
    const vat::TfiEntypoF31Prn f31(f3, company, logistis, 1);
    // The recapitulative return's page over the F3 record, at the same widest sums.
    expectWhole("recapitulative vat return", [&](const QString& pdf) { return f31.writePdf(pdf); });
}

}  // namespace
}  // namespace vlt::test
