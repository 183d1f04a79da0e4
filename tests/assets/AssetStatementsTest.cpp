// The fixed-asset statements: the register's rows with and without grouping by code, the
// sold-assets statement, the report form's texts and the way both reach the print dialog.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "assets/AssetHooks.h"
#include "assets/AssetStatements.h"
#include "assets/TfiKartelaPagiwn.h"
#include "core/Common.h"
#include "core/startup/TfiMain.h"
#include "documents/DocumentFixture.h"
#include "platform/Storage.h"

using namespace vlt;
using namespace vlt::assets;
using test::u8;

namespace {

using test::havePdfToText;
using test::pdfPages;

// Each test gets a fresh company through co and writes its assets straight into the company
// tables, so the statements read only what the test inserted.
struct AssetStatements : ::testing::Test {
    test::DocumentCompany co;  // fiscal year 2024, code 1

    // Tests below queue scripted answers for modal dialogs and compare the recorded messages with
    // an empty list, so the shared recorder is reset before every test.
    void SetUp() override { test::dialogs().reset(); }

    // One Pag row as a test writes it; branch, soldDate and axiaSold have defaults, so an unsold
    // asset of branch 0 needs only its first five fields.
    struct Asset {
        const char* code;
        const char* buyDate;  // "yyyy/mm/dd"
        const char* descr;
        double synt;
        double axia;
        int branch = 0;
        // Left empty for an asset not sold; the helper then stores an empty SoldDate and a null
        // SoldDateForShow.
        const char* soldDate = "";  // "yyyy/mm/dd"
        double axiaSold = 0;
    };
    // An asset written straight into Pag (its residual as the register keeps it, which the
    // statements do not read); returns its AA.
    int asset(const Asset& a) {
        const QString sold = QString::fromLatin1(a.soldDate);
        // RestAxia is written equal to the purchase value, and BuyDate is kept as given while
        // BuyDateForShow gets the flipped order, so the expected rows can show which of the two
        // the statements print.
        co.db().exec(QStringLiteral("INSERT INTO %1 (YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, "
                                    "BuyDateForShow, SoldDate, SoldDateForShow, AxiaSold) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(co.db().qualified(Scope::Company, QStringLiteral("Pag"))),
                     {a.branch, u8(a.code), u8(a.descr), a.synt, a.axia, a.axia, QString::fromLatin1(a.buyDate),
                      FlipDateOrder(QString::fromLatin1(a.buyDate)), sold, sold.isEmpty() ? QString() : FlipDateOrder(sold),
                      a.axiaSold});
        // The id the database assigned to the insert is the AA that the register lists and aposv
        // take.
        return int(co.db().lastInsertId());
    }
    // One depreciation amount of asset aa for fiscal year code xrisiCode. With the fixture company
    // at code 1, code 0 stands before it and code 2 after it in the data below.
    void aposv(int aa, int xrisiCode, double amount) {
        co.db().exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, ?, ?)")
                         .arg(co.db().qualified(Scope::Company, QStringLiteral("PagAposv"))),
                     {aa, xrisiCode, amount});
    }

    // The register's golden fixture, in the manager's order.
    QVector<int> registerAssets() {
        // Bought in 2023: opening row, this year's and a later year's depreciation.
        const int a = asset({"12.01.001", "2023/03/10", "ΤΟΡΝΟΣ", 20, 10000});
        // An earlier year lowers the residual but is not this year's depreciation: kAssetA shows
        // 1.800,00 for the year and 10.000 − 1.000 − 1.800 = 7.200,00 as its residual.
        aposv(a, 0, 1000);
        aposv(a, 1, 1800);
        aposv(a, 2, 1600);  // a later fiscal year: does not lower R
        // Sold for more than its residual.
        const int b = asset({"12-01-002", "2024/05/01", "ΠΡΕΣΑ", 12.5, 2000, 0, "2024/11/30", 2500});
        // Residual 2.000 − 200 = 1.800; sold for 2.500, so kAssetB's last column is 1.800 − 2.500
        // = −700,00.
        aposv(b, 1, 200);
        // Depreciated beyond its value: R is 0.
        const int c = asset({"14.03.001", "2022/01/15", "ΥΠΟΛΟΓΙΣΤΗΣ", 100, 5000});
        // 5.000 − 4.000 − 2.000 would be −1.000; kAssetC shows 0,00 as its residual and still
        // 2.000,00 as the year's depreciation.
        aposv(c, 0, 4000);
        aposv(c, 1, 2000);
        // Written by a document and not edited yet: no code, no depreciation.
        const int d = asset({"", "2024/06/01", "", 0, 300});
        // Codes that never group: 10 and 8 characters, another separator.
        const int e = asset({"12.01.0010", "2024/01/02", "Ε", 10, 100});
        // Eight characters instead of nine, and unlike 12.01.0010 its code ends in a two-digit
        // group.
        const int f = asset({"12.01.01", "2024/01/03", "Ζ", 10, 50});
        const int g = asset({"12/01/001", "2024/01/04", "Η", 10, 70});
        // The returned order is the list order the register is built from; the expected written
        // rows follow it.
        return {a, b, c, d, e, f, g};
    }

    // Joins each row's cells with '|', one row per line, so a failed comparison prints the rows
    // readably.
    static QString show(const QList<QStringList>& rows) {
        QString s;
        for (const QStringList& r : rows) s += r.join(QLatin1Char('|')) + QLatin1Char('\n');
        return s;
    }
};

// A row of the print buffer as written: Col1..Col10, then the three cells of figures the reading
// refuses as stored (Col11..Col13), empty here.
QStringList asWritten(QStringList cells) { return cells << QString() << QString() << QString(); }

// Cells in order: code, stored purchase date, description, rate, purchase value, this year's
// depreciation, residual, sale value, remaining value (residual less sale value), purchase date as
// dd/mm/yyyy. Figures use '.' for thousands and ',' for decimals.
const QStringList kAssetA = asWritten({u8("12.01.001"), "2023/03/10", u8("ΤΟΡΝΟΣ"), "20", "10.000,00", "1.800,00", "7.200,00", "", "7.200,00", "10/03/2023"});
// The rate 12.5 prints as "12,5", without a fixed number of decimals, while money always has two.
const QStringList kAssetB = asWritten({u8("12-01-002"), "2024/05/01", u8("ΠΡΕΣΑ"), "12,5", "2.000,00", "200,00", "1.800,00", "2.500,00", "-700,00", "01/05/2024"});
const QStringList kAssetC = asWritten({u8("14.03.001"), "2022/01/15", u8("ΥΠΟΛΟΓΙΣΤΗΣ"), "100", "5.000,00", "2.000,00", "0,00", "", "0,00", "15/01/2022"});
// The asset without code or depreciation keeps an empty depreciation cell, and its residual is its
// purchase value, 300,00.
const QStringList kAssetD = asWritten({"", "2024/06/01", "", "0", "300,00", "", "300,00", "", "300,00", "01/06/2024"});
// Assets with no depreciation in year 1 leave that cell empty rather than 0,00.
const QStringList kAssetE = asWritten({"12.01.0010", "2024/01/02", u8("Ε"), "10", "100,00", "", "100,00", "", "100,00", "02/01/2024"});
const QStringList kAssetF = asWritten({"12.01.01", "2024/01/03", u8("Ζ"), "10", "50,00", "", "50,00", "", "50,00", "03/01/2024"});
const QStringList kAssetG = asWritten({"12/01/001", "2024/01/04", u8("Η"), "10", "70,00", "", "70,00", "", "70,00", "04/01/2024"});

TEST_F(AssetStatements, TheRegisterGroupsByCodeWithGroupRowsBeforeTheirAssets) {
    const QVector<int> list = registerAssets();
    // The third argument turns grouping on; 1 is the same value as the fixture's fiscal year code.
    const QList<QStringList> written = BuildAssetRegisterRows(co.root.dm(), list, true, 1);
    // Sums of A and B: 10.000 + 2.000 = 12.000, 1.800 + 200 = 2.000, 7.200 + 1.800 = 9.000, sale
    // 2.500, remaining 7.200 − 700 = 6.500. The dash comes from B, the last of the two in the
    // list.
    const QStringList group1201 = asWritten({"12-01", "", u8("ΤΕΧΝΙΚΕΣ ΕΓΚΑΣΤΑΣΤΑΣΕΙΣ"), "", "12.000,00", "2.000,00", "9.000,00", "2.500,00", "6.500,00", ""});
    // Only A and B have codes under 12, so the two-character group repeats the five-character
    // sums.
    const QStringList group12 = asWritten({"12", "", u8("ΜΗΧΑΝΗΜΑΤΑ - ΛΟΙΠΟΣ ΤΕΧΝΟΛ. ΕΞΟΠΛΙΣΜΟΣ"), "", "12.000,00", "2.000,00", "9.000,00", "2.500,00", "6.500,00", ""});
    // A group whose residuals are 0 and that sold nothing leaves those columns empty.
    const QStringList group1403 = asWritten({"14.03", "", u8("ΗΛΕΚΤΡΟΝΙΚΟΙ ΥΠΟΛΟΓΙΣΤΕΣ"), "", "5.000,00", "2.000,00", "", "", "", ""});
    // Only C falls under 14, and its residual of 0 leaves the residual and remaining cells empty
    // here as in 14.03.
    const QStringList group14 = asWritten({"14", "", u8("ΕΠΙΠΛΑ & ΛΟΙΠΟΣ ΕΞΟΠΛΙΣΜΟΣ"), "", "5.000,00", "2.000,00", "", "", "", ""});
    // As written: the assets in the list's order, then the five- and the two-character groups
    // in the order first met; the group code has the separators of the last asset met.
    EXPECT_EQ(written, (QList<QStringList>{kAssetA, kAssetB, kAssetC, kAssetD, kAssetE, kAssetF, kAssetG, group1201,
                                           group1403, group12, group14}))
        << test::str(show(written));
    // As printed: by code, the empty code first, each group row just before its assets.
    const QList<QStringList> printed = FillAssetBuffer(co.root.dm(), written);
    // Dash and dot codes interleave as if their separators were alike: 12-01 before 12.01.001, and
    // 12.01.0010 before 12-01-002, while the slash code G comes after F.
    EXPECT_EQ(printed, (QList<QStringList>{kAssetD, group12, group1201, kAssetA, kAssetE, kAssetB, kAssetF, kAssetG,
                                           group14, group1403, kAssetC}))
        << test::str(show(printed));
    // The print buffer holds each printed row: seven assets and four group rows.
    EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 11);
}

// The last asset met decides the group code's separators; the group row still prints before
// both of its assets.
TEST_F(AssetStatements, MixedSeparatorsKeepTheGroupRowFirst) {
    // Both codes group under 12 and 12.01 but use different separators.
    const int a = asset({"12.01.001", "2024/01/10", "Α", 10, 100});
    const int b = asset({"12-01-002", "2024/01/11", "Β", 10, 200});
    QStringList codes;
    // The list is b then a, so a, with dots, is the last met and gives the group code 12.01.
    for (const QStringList& r : FillAssetBuffer(co.root.dm(), BuildAssetRegisterRows(co.root.dm(), {b, a}, true, 1)))
        codes << r[0];
    EXPECT_EQ(codes, (QStringList{"12", "12.01", "12.01.001", "12-01-002"}));
}

TEST_F(AssetStatements, WithoutGroupingOnlyTheAssetsPrintAndTheSummaryTotalsThem) {
    const QList<QStringList> printed =
        FillAssetBuffer(co.root.dm(), BuildAssetRegisterRows(co.root.dm(), registerAssets(), false, 1));
    // Without grouping no group rows are written, and the assets alone take the same code order as
    // above.
    EXPECT_EQ(printed, (QList<QStringList>{kAssetD, kAssetA, kAssetE, kAssetB, kAssetF, kAssetG, kAssetC}))
        << test::str(show(printed));

    TfiKartelaPagiwn k(printed);
    // Totals appear only for ungrouped rows, so the flag is set before reading them.
    k.GroupedRows = false;
    // Purchase values, depreciation of the year, residuals.
    EXPECT_EQ(k.totals(), (QStringList{"17.520,00", "4.000,00", "9.520,00"}));
    const report::Report m = k.model();
    EXPECT_TRUE(m.totals);
    EXPECT_EQ(m.totalsCaption, u8("Σ Υ Ν Ο Λ Α :  "));
    QList<int> summed;
    for (int c = 0; c < m.columns.size(); ++c)
        if (m.columns[c].sum) summed << c;
    // Zero-based model columns: purchase value, this year's depreciation and residual, the three
    // figures totals() returns.
    EXPECT_EQ(summed, (QList<int>{4, 5, 6}));
    // qrDate: the stored date shown "dd/mm/yyyy".
    EXPECT_EQ(m.rows[1][1], QStringLiteral("10/03/2023"));

    k.GroupedRows = true;  // grouped: no summary
    EXPECT_FALSE(k.model().totals);
    for (const report::Column& c : k.model().columns) EXPECT_FALSE(c.sum);
    // Grouped rows give three empty totals, not zeros.
    EXPECT_EQ(k.totals(), (QStringList{"", "", ""}));
}

// Both separators give the same title, a five-character code with no title of its own yields an
// empty string, as does a two-character one outside 12, 13, 14 and 16.
TEST(AssetStatementTitles, GroupTitlesMatchBothSeparatorForms) {
    const struct {
        const char* code;
        const char* title;
    } cases[] = {{"12.00", "ΜΗΧΑΝΗΜΑΤΑ"},
                 {"12-00", "ΜΗΧΑΝΗΜΑΤΑ"},
                 {"12-01", "ΤΕΧΝΙΚΕΣ ΕΓΚΑΣΤΑΣΤΑΣΕΙΣ"},
                 {"13.02", "ΑΥΤΟΚΙΝΗΤΑ ΦΟΡΤΗΓΑ"},
                 {"14-08", "ΕΞΟΠΛΙΣΜΟΣ ΤΗΛΕΠΙΚΟΙΝΩΝΙΩΝ"},
                 {"16.17", "ΕΞΟΔΑ ΑΝΑΔΙΟΡΓΑΝΩΣΕΩΣ"},
                 {"12.02", ""},
                 {"1200", ""},
                 {"12", "ΜΗΧΑΝΗΜΑΤΑ - ΛΟΙΠΟΣ ΤΕΧΝΟΛ. ΕΞΟΠΛΙΣΜΟΣ"},
                 {"13", "ΜΕΤΑΦΟΡΙΚΑ ΜΕΣΑ"},
                 {"14", "ΕΠΙΠΛΑ & ΛΟΙΠΟΣ ΕΞΟΠΛΙΣΜΟΣ"},
                 {"16", "ΑΣΩΜΑΤΕΣ ΑΚΙΝΗΤΟΠΟΙΗΣΕΙΣ"},
                 {"15", ""}};
    for (const auto& c : cases) EXPECT_EQ(AssetGroupTitle(u8(c.code)), u8(c.title)) << c.code;
    // Mixed separators inside one code still group; the eight- and ten-character codes and the
    // slash separator do not.
    EXPECT_TRUE(IsGroupedAssetCode(QStringLiteral("12-01.001")));
    EXPECT_FALSE(IsGroupedAssetCode(QStringLiteral("12.01.01")));
    EXPECT_FALSE(IsGroupedAssetCode(QStringLiteral("12.01.0010")));
    EXPECT_FALSE(IsGroupedAssetCode(QStringLiteral("12/01/001")));
}

// More groups than the hundred the old arrays held are all printed.
TEST_F(AssetStatements, EveryGroupPrintsHoweverMany) {
    // i / 100 gives 10 for the first hundred and 11 for the rest, i % 100 padded to two digits, so
    // the codes run 10.00.001 to 10.99.001 and 11.00.001 to 11.19.001.
    QVector<int> list;
    for (int i = 0; i < 120; ++i)
        list << asset({QStringLiteral("%1.%2.001").arg(10 + i / 100).arg(i % 100, 2, 10, QLatin1Char('0')).toLatin1().constData(),
                       "2024/01/01", "", 10, 1});
    const QList<QStringList> rows = BuildAssetRegisterRows(co.root.dm(), list, true, 1);
    // 120 asset rows, 120 distinct five-character groups and the two groups 10 and 11.
    EXPECT_EQ(rows.size(), 120 + 120 + 2);
}

TEST_F(AssetStatements, SoldAssetsOfEveryBranchAndYearWithoutTotals) {
    registerAssets();
    // Sold in 2025 and in branch 1, outside the fixture's year and branch 0, yet still listed.
    asset({"13.01.001", "2025/02/01", "ΑΥΤΟΚΙΝΗΤΟ", 16, 20000, 1, "2025/06/30", 800});  // a branch, a later year
    const QList<QStringList> printed = FillAssetBuffer(co.root.dm(), BuildSoldAssetRows(co.root.dm()));
    // Only the two sold assets print. The sale date takes the residual's cell as dd/mm/yyyy and
    // the sale value its own cell, with the depreciation and remaining cells empty.
    EXPECT_EQ(printed,
              (QList<QStringList>{
                  asWritten({u8("12-01-002"), "2024/05/01", u8("ΠΡΕΣΑ"), "12,5", "2.000,00", "", "30/11/2024", "2.500,00", "", "01/05/2024"}),
                  asWritten({"13.01.001", "2025/02/01", u8("ΑΥΤΟΚΙΝΗΤΟ"), "16", "20.000,00", "", "30/06/2025", "800,00", "", "01/02/2025"})}))
        << test::str(show(printed));
}

// ---- The report and its commands ------------------------------------------------------------------

// A page's text without its blanks and line ends (pdftotext joins letter-spaced words).
QString squeezed(QString page) {
    // Removes every whitespace character, so a letter-spaced caption such as the totals caption
    // reads as one word.
    page.remove(QRegularExpression(QStringLiteral("\\s")));
    return page;
}

TEST(AssetStatementReport, TheColumnTitlesAndTheirReplacements) {
    TfiKartelaPagiwn k;
    // qrXrisiDate becomes the title of the year's depreciation column, as the sixth title shows.
    k.qrXrisiDate = u8("Απόσβεση Χρήσης την (31/12/2024)");
    QStringList titles;
    for (const report::Column& c : k.model().columns) titles << c.title;
    EXPECT_EQ(titles, (QStringList{u8("Κωδικός Παγίου"), u8("Ημερομηνία Αγοράς"), u8("Περιγραφή Παγίου"),
                                   u8("Συντελεστής Απόσβεσης (%)"), u8("Αξία Αρχικής Αγοράς"),
                                   u8("Απόσβεση Χρήσης την (31/12/2024)"), u8("Αναπόσβεστη Αξια Παγίων"),
                                   u8("Αξία Πωλήσεων Παγίων"), u8("Υπολειπόμενη Αξία Παγίων")}));
    EXPECT_EQ(k.qrTitle, u8("ΜΗΤΡΩΟ ΠΑΓΙΩΝ"));
    EXPECT_EQ(TfiKartelaPagiwn::caption(), u8("Κατάσταση Παγίων"));
    EXPECT_EQ(TfiKartelaPagiwn::reportTitle(), u8("Εκτύπωση Κατάστασης Παγίων"));
    EXPECT_EQ(k.model().orientation, QPageLayout::Landscape);
}

// Every page carries the header; the summary closes the last one.
TEST(AssetStatementReport, EveryPageHasTheHeaderAndTheLastTheTotals) {
    // The pages are read back as text by pdftotext, so without it nothing can be checked.
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    QList<QStringList> rows;
    // Seventy nine-cell rows are enough to need at least two landscape pages, which the assertion
    // below requires.
    for (int i = 0; i < 70; ++i)
        rows << QStringList{QStringLiteral("14.00.%1").arg(i, 3, 10, QLatin1Char('0')), "2024/02/29", u8("ΓΡΑΦΕΙΟ"), "10",
                            "1.000,00", "100,00", "900,00", "", "900,00"};
    TfiKartelaPagiwn k(rows);
    k.qrAFM = QStringLiteral("094014201");
    k.qrBigName = u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ");
    k.qrYpokatastima = u8("Έδρα");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("k.pdf"));
    ASSERT_TRUE(k.writePdf(pdf));
    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(pages[i].contains(u8("ΜΗΤΡΩΟ ΠΑΓΙΩΝ")));
        EXPECT_TRUE(pages[i].contains(u8("Α.Φ.Μ. : 094014201")));
        EXPECT_TRUE(pages[i].contains(u8("Επωνυμία : ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ")));
        EXPECT_TRUE(pages[i].contains(u8("Υποκατάστημα : Έδρα")));
        EXPECT_TRUE(pages[i].contains(u8("Κωδικός")));  // the column titles wrap in their cells
        EXPECT_TRUE(pages[i].contains(u8("Υπολειπόμενη")));
        EXPECT_TRUE(pages[i].contains(u8("29/02/2024")));
        // Only the last page carries the totals caption; whitespace is removed first because the
        // caption is letter-spaced.
        EXPECT_EQ(squeezed(pages[i]).contains(u8("ΣΥΝΟΛΑ:")), i == pages.size() - 1);
    }
    // Seventy rows of 1.000,00, 100,00 and 900,00 give 70.000,00, 7.000,00 and 63.000,00.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("70.000,00")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("7.000,00")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("63.000,00")));
    // The last page's footer counts all pages, for example "Σελίδα 2 από 2" on a two-page print.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Σελίδα %1 από %1").arg(pages.size())));
}

TEST_F(AssetStatements, TheFormsTakeTheCompanyAndTheirOwnTexts) {
    // No rows, ungrouped, with a branch name; the tax number and company name come from the
    // fixture company.
    const TfiKartelaPagiwn reg = AssetRegisterForm({}, false, u8("ΚΑΤΑΣΤΗΜΑ ΠΑΤΡΑΣ"));
    EXPECT_EQ(reg.afmLine(), u8("Α.Φ.Μ. : 094014201"));
    EXPECT_EQ(reg.nameLine(), u8("Επωνυμία : ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"));
    EXPECT_EQ(reg.branchLine(), u8("Υποκατάστημα : ΚΑΤΑΣΤΗΜΑ ΠΑΤΡΑΣ"));
    EXPECT_EQ(reg.qrXrisiDate, u8("Απόσβεση Χρήσης την (31/12/2024)"));
    // The year's end as its field shows it, never turned round by its characters' places.
    for (const auto& [stored, shown] : {std::pair{"31/12/2024", "31/12/2024"}, {"2024-12-31", "2024-12-31"}, {"ab", "ab"}}) {
        co.session().CurrentCompany.XrisiEndDate = QString::fromLatin1(stored);
        EXPECT_EQ(AssetRegisterForm({}, false, {}).qrXrisiDate, u8("Απόσβεση Χρήσης την (%1)").arg(QLatin1String(shown)));
    }
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    EXPECT_EQ(reg.qrTitle, u8("ΜΗΤΡΩΟ ΠΑΓΙΩΝ"));
    EXPECT_FALSE(reg.GroupedRows);
    co.session().CurrentCompany.CompanyName = u8("ΑΛΦΑ ΑΕ");
    // The company name is read when a form is built, so the new name appears in a form built after
    // the change.
    EXPECT_EQ(AssetRegisterForm({}, true, {}).qrBigName, u8("ΑΛΦΑ ΑΕ"));

    registerAssets();
    // The sold statement replaces the remaining value's title with the sale date and leaves the
    // year-end, branch and residual texts empty.
    const TfiKartelaPagiwn sold = SoldAssetsForm(FillAssetBuffer(co.root.dm(), BuildSoldAssetRows(co.root.dm())));
    EXPECT_EQ(sold.qrTitle, u8("Κατάσταση Πωληθέντων Παγίων"));
    EXPECT_EQ(sold.qrYpoloipo, u8("Ημερομηνία Πώλησης"));
    EXPECT_EQ(sold.qrXrisiDate, QString());
    EXPECT_EQ(sold.qrYpokatastima, QString());
    EXPECT_EQ(sold.qrRestAxiaPagioy, QString());
    // Its rows count as grouped, which is what keeps the summary off.
    EXPECT_TRUE(sold.GroupedRows);
    EXPECT_FALSE(sold.model().totals);
    if (!havePdfToText()) return;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sold.pdf"));
    ASSERT_TRUE(sold.writePdf(pdf));
    const QStringList pages = pdfPages(pdf);
    // The two sold rows fit on one page.
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text : {u8("Κατάσταση Πωληθέντων Παγίων"), u8("Πώλησης"), u8("30/11/2024"),
                                u8("01/05/2024"), u8("2.500,00"), u8("Επωνυμία : ΑΛΦΑ ΑΕ")})
        EXPECT_TRUE(pages[0].contains(text)) << test::str(text) << "\n" << test::str(pages[0]);
    EXPECT_FALSE(squeezed(pages[0]).contains(u8("ΣΥΝΟΛΑ")));
    // The register's title must not appear in the sold statement.
    EXPECT_FALSE(pages[0].contains(u8("ΜΗΤΡΩΟ ΠΑΓΙΩΝ")));
}

// The register from the manager: the print dialog first (cancelled: nothing printed, the buffer
// filled), then the print on the chosen printer, or the preview.
TEST_F(AssetStatements, TheRegisterGoesThroughThePrintDialog) {
    const QVector<int> list = registerAssets();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("register.pdf"));
    // An accepted print then writes this file, so the test can tell whether anything was printed.
    co.session().PrintSetup.output = report::PrintSetup::PdfFile;
    co.session().PrintSetup.outputFileName = pdf;
    // Ungrouped and not a preview; both flags are switched further down.
    AssetRegisterRequest request{list, false, u8("Έδρα"), false};

    bool dialog = false;
    // The first modal must be the print dialog; rejecting it cancels the print.
    test::dialogs().modals.enqueue([&](QDialog& d) {
        dialog = qobject_cast<QPrintDialog*>(&d) != nullptr;
        return int(QDialog::Rejected);
    });
    PrintAssetRegister(request, nullptr);
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(QFile::exists(pdf));
    // Even a cancelled print leaves the buffer filled with the seven asset rows.
    EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 7);

    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    PrintAssetRegister(request, nullptr);
    // Accepting the one queued answer must not open any further modal, nor show any message.
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    ASSERT_TRUE(QFile::exists(pdf));
    if (havePdfToText()) {
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        const QString& p = pages[0];
        for (const QString& text : {u8("ΜΗΤΡΩΟ ΠΑΓΙΩΝ"), u8("Α.Φ.Μ. : 094014201"), u8("Επωνυμία : ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"),
                                    u8("Υποκατάστημα : Έδρα"), u8("(31/12/2024)"), u8("10/03/2023"), u8("ΤΟΡΝΟΣ"),
                                    u8("-700,00"), u8("17.520,00"), u8("9.520,00")})
            EXPECT_TRUE(p.contains(text)) << test::str(text) << "\n" << test::str(p);
        // After whitespace is removed the caption is followed directly by the three totals, in
        // column order.
        EXPECT_TRUE(squeezed(p).contains(u8("ΣΥΝΟΛΑ:17.520,004.000,009.520,00")));
    }

    // The preview button: the preview follows the dialog.
    request.preview = true;
    request.groupByCode = true;
    QStringList shown;
    // The first answer accepts the print dialog and the second records what opens after it.
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    test::dialogs().modals.enqueue([&](QDialog& d) {
        shown << (qobject_cast<QPrintPreviewDialog*>(&d) ? QStringLiteral("preview") : d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    PrintAssetRegister(request, nullptr);
    EXPECT_EQ(shown, QStringList{QStringLiteral("preview")});
    // Eleven, not seven plus eleven: each run refills the buffer with the grouped rows instead of
    // appending to it.
    EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 11);
}

TEST_F(AssetStatements, TheSoldAssetsCommandPreviewsAfterThePrintDialog) {
    registerAssets();
    StartupHooks hooks;
    // The command exists in TfiMain only once this installer is in its startup hooks.
    hooks.commandInstallers.push_back(registerAssetStatementCommands);
    TfiMain m(hooks);
    QStringList shown;
    // Builds a dialog answer that logs which kind of modal it saw and returns the given result.
    auto record = [&](int result) {
        return [&shown, result](QDialog& d) {
            shown << (qobject_cast<QPrintDialog*>(&d)          ? QStringLiteral("print dialog")
                      : qobject_cast<QPrintPreviewDialog*>(&d) ? QStringLiteral("preview")
                                                               : QString::fromLatin1(d.metaObject()->className()));
            return result;
        };
    };
    test::dialogs().modals.enqueue(record(QDialog::Rejected));
    m.runCommand(QStringLiteral("acSoldPagia"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("print dialog")});
    // The fixture data has one sold asset, B; the cancelled dialog still leaves its row in the
    // buffer.
    EXPECT_EQ(co.count(Scope::Temp, QStringLiteral("TempPrn")), 1);  // kept until the next statement

    test::dialogs().modals.enqueue(record(QDialog::Accepted));
    test::dialogs().modals.enqueue(record(QDialog::Rejected));
    m.runCommand(QStringLiteral("acSoldPagia"));
    // Accepting the print dialog opens the preview, which the second answer closes.
    EXPECT_EQ(shown, (QStringList{"print dialog", "print dialog", "preview"}));
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

}  // namespace
