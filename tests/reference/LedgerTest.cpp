// Account chooser, ledger card and trial balance on a small hand-checked fiscal year.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QListWidgetItem>
#include <QTest>
#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <vector>

#include "core/PrintBuffer.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/GreekFormat.h"
#include "reference/ReferenceHooks.h"
#include "reference/ledger/LedgerPrints.h"
#include "reference/ledger/TfiChooseLogForPrint.h"
#include "support/DamageChecks.h"
#include "support/PaperFit.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::ledger;
using test::u8;

namespace {

constexpr const char* kCompany = "094014201";
constexpr const char* kEuSupplier = "DE123456789";

class Ledger : public ::testing::Test {
protected:
    test::DataRoot root;

    // The Xrisi row for year 1 is written before createYear builds that year, and the current
    // company's year bounds are set before signing in. Later tests rely on the year running
    // 2024/01/01 to 2024/12/31: 2023/12/31 and 2025/01/01 count as outside it.
    void SetUp() override {
        const QString afm = QString::fromLatin1(kCompany);
        root.createCompany(afm);
        // Year 1 of the company covers 2024. Its AA is the XrisiCode that every doc() row, every
        // LedgerSelection and the reference SQL below use.
        root.db().exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate) VALUES (1, '2024', '2024/01/01', '2024/12/31')")
                           .arg(root.db().qualified(Scope::Company, QStringLiteral("Xrisi"))));
        root.createYear(afm, 1);
        EdraRec& c = root.session().CurrentCompany;
        c.AFM = afm;
        c.LastNameA = u8("ΕΤΑΙΡΕΙΑ");
        c.Name = u8("ΔΟΚΙΜΗΣ");
        c.XrisiStartDate = QStringLiteral("2024/01/01");
        c.XrisiEndDate = QStringLiteral("2024/12/31");
        root.signIn(QStringLiteral("I"));
        // Three document types. ZZ1 and ZZ2 have ParType 2 with Prosimo '+' and '-', and ZZ3 has
        // ParType 1 with '+'. ZZ2 is the type counted negative, as in the card's -30,00 and the
        // 100 - 10 = 90 debit of 64.00.024. No ZZX is inserted, so documents of that type stand
        // for a type missing from ParCat.
        exec(QStringLiteral("INSERT INTO %1 (Code, Descr, ParType, Prosimo) VALUES ('ZZ1', ?, 2, '+'), ('ZZ2', ?, 2, '-'), "
                            "('ZZ3', ?, 1, '+')")
                 .arg(shared("ParCat")),
             {u8("ΤΙΜΟΛΟΓΙΟ ΑΓΟΡΑΣ"), u8("ΠΙΣΤΩΤΙΚΟ ΑΓΟΡΑΣ"), u8("ΤΙΜΟΛΟΓΙΟ ΠΩΛΗΣΗΣ")});
        // This supplier has CountryType 1. The supplier of a later test has CountryType 0 and
        // leaves every country total at zero.
        exec(QStringLiteral("INSERT INTO %1 (Afm, LastName, CountryType) VALUES (?, 'LIEFERANT GMBH', 1)").arg(shared("Syn")),
             {QString::fromLatin1(kEuSupplier)});
        // A tax-only account routed to income, whose VAT goes to sales.
        exec(QStringLiteral("DELETE FROM %1 WHERE Type = 3 AND PrimeLog = '81' AND SecLog = '00' AND FPAType = 1 AND FPAKat = 1")
                 .arg(shared("Log")));
        // Type 3, prime 81, secondary 00, VAT key 1/1: the same keys that line() writes for a code
        // such as 01.00.024.
        exec(QStringLiteral("INSERT INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisType, TaxisFPAPerCode) "
                            "VALUES (3, '81', '00', 1, 1, 1, '301')")
                 .arg(shared("Log")));
    }

    // Gives a shared-scope table's name as the database qualifies it. year() does the same for
    // year-scope tables, and the tests call qualified() directly for the Company and Temp scopes.
    QString shared(const char* t) { return root.db().qualified(Scope::Shared, QString::fromLatin1(t)); }
    QString year(const char* t) { return root.db().qualified(Scope::Year, QString::fromLatin1(t)); }
    // Runs one statement with its positional '?' binds, taken in order.
    void exec(const QString& sql, const QVariantList& binds = {}) { root.db().exec(sql, binds); }

    // Writes a Parastat row for document aa of year 1. The defaults give no counterpart tax
    // number, the head office (branch 0) and number "1". Date and number are stored exactly as
    // given, so tests can write damaged dates and numbers that sort as text.
    void doc(int aa, const char* date, const char* type, const QString& afm = {}, int branch = 0, const char* nbr = "1") {
        exec(QStringLiteral("INSERT INTO %1 (AA, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, CustAFM, Aitia) "
                            "VALUES (?, 1, ?, ?, ?, ?, ?, ?)")
                 .arg(year("Parastat")),
             {aa, branch, QString::fromLatin1(date), QString::fromLatin1(type), QString::fromLatin1(nbr), afm,
              u8("ΔΙΑΦΟΡΑ")});
    }
    // Writes line nbr of document parAA on account code, with VAT key 1/1 and EkpFPA ekp. The
    // prime and secondary parts come from the code: "64.00.024" gives '64' and '00'.
    void line(int parAA, int nbr, const char* code, double net, double vat, int ekp = 0) {
        const QString c = QString::fromLatin1(code);
        // A code starting with '0', such as "01.00.024", is filed under prime '81' so that it
        // matches the tax-only Log row SetUp inserted.
        const QString prime = c.startsWith(QLatin1Char('0')) ? QStringLiteral("81") : c.left(2);
        exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, "
                            "KathariAxia, AxiaFPA, EkpFPA) VALUES (?, ?, ?, ?, ?, 1, 1, ?, ?, ?)")
                 .arg(year("Kiniseis")),
             {parAA, nbr, c, prime, c.mid(3, 2), net, vat, ekp});
    }

    // The year of the trial-balance cases (period March 2024).
    void trialBalanceYear() {
        // March holds documents 1 and 2 on 64.00.024: 100 less the ZZ2 credit's 10 is a 90 debit,
        // and VAT 24 - 2.4 is 21.6. It also holds document 3, whose 6.5 VAT is non-deductible (ekp
        // 1), document 5, the EU supplier's 300 at zero VAT, and document 7, the tax-only account
        // with 40 net and 9.6 VAT. Document 4 falls in February and document 6 in April.
        doc(1, "2024/03/10", "ZZ1");
        line(1, 1, "64.00.024", 100, 24);
        doc(2, "2024/03/12", "ZZ2");
        line(2, 1, "64.00.024", 10, 2.4);
        doc(3, "2024/03/15", "ZZ1");
        line(3, 1, "64.00.013", 50, 6.5, 1);
        doc(4, "2024/02/10", "ZZ3");
        line(4, 1, "71.00.5,5", 200, 11);
        doc(5, "2024/03/20", "ZZ1", QString::fromLatin1(kEuSupplier));
        line(5, 1, "20.00.024", 300, 0);
        doc(6, "2024/04/05", "ZZ1");
        line(6, 1, "64.00.024", 1000, 240);
        doc(7, "2024/03/05", "ZZ3");
        line(7, 1, "01.00.024", 40, 9.6);
    }
};

// Text of a chooser list entry, "code - X". BuildWorkingRows reads such texts, and the printed
// rows show "X" as the account's description.
QStringList item(const char* code) { return {QString::fromUtf8(code) + QStringLiteral(" - X")}; }

}  // namespace

// ---- Pure rules ---------------------------------------------------------------------------------

TEST(LedgerRules, VatAccountOfALine) {
    // Each case gives the account code, its EkpFPA, the tax code of its Log row, and the expected
    // VAT account ("" when there is none).
    const struct {
        const char* code;
        int ekp;
        const char* taxis;
        const char* vat;
    } cases[] = {{"64.00.024", 0, "", "54.00.624"}, {"20.00.024", 0, "", "54.00.224"}, {"10.00.013", 0, "", "54.00.213"},
                 {"71.00.5,5", 0, "", "54.00.755"}, {"71.00.4,5", 0, "", "54.00.745"}, {"64.00.6,5", 0, "", "54.00.665"},
                 {"64.00.024", 1, "", "63.98.900"}, {"01.00.024", 0, "301", "54.00.724"}, {"01.00.013", 0, "355", "54.00.213"},
                 {"01.00.024", 0, "364", "54.00.224"}, {"01.00.024", 0, "307", ""},         {"38.00.024", 0, "", ""}};
    // The VAT account is 54.00. followed by a side digit and the rate with its comma dropped. The
    // side digit is 6 for group 64, 2 for groups 10 and 20, and 7 for group 71, so "71.00.5,5"
    // gives 54.00.755. EkpFPA 1 sends the VAT to 63.98.900 instead. For '0' codes the tax code
    // picks the side: 301 gives sales, 355 and 364 purchases, 307 nothing. Group 38 has no VAT
    // account.
    for (const auto& c : cases)
        EXPECT_EQ(VatAccountOf(QString::fromUtf8(c.code), c.ekp, QString::fromLatin1(c.taxis)), QString::fromLatin1(c.vat))
            << c.code << " " << c.taxis;
}

TEST(LedgerRules, DebitOrCreditByCode) {
    const struct {
        const char* code;
        int side;
    } cases[] = {{"64", 1},        {"20.00.024", 1},  {"54.00.624", 1}, {"54.00.224", 1},          {"54.00.713", 2},
                 {"71.00.6,5", 2}, {"54.00.665", 1},  {"54", 0},        {"54.00", 0},              {"63.98.900", 1},
                 {"71", 2},        {"01", 0},         {"01.00.024(ΕΣΟΔΩΝ)", 2}, {"01.00.024(ΕΞΟΔΩΝ)", 1}};
    // Side 1 is debit and 2 is credit, as the trial balance columns place these accounts. Groups
    // 20 and 64, purchase and expense VAT and 63.98.900 are debit; group 71 and sales VAT
    // 54.00.7xx are credit. The headings 54 and 54.00 and a bare 01 give 0. A '0' code takes its
    // side from its suffix: income is credit, expenses debit.
    for (const auto& c : cases) EXPECT_EQ(BalanceSide(QString::fromUtf8(c.code)), c.side) << c.code;
}

TEST(LedgerRules, BuiltInVatAccountsCoverTwentyRates) {
    // The built-in VAT chart has 63 rows, starting with heading "54". The third row carries the
    // non-deductible VAT description that the trial balance prints against 63.98.900.
    const auto& rows = BuiltInVatAccounts();
    ASSERT_EQ(rows.size(), 63);
    EXPECT_EQ(rows[0].Code, QStringLiteral("54"));
    EXPECT_EQ(rows[2].Descr, u8("Φ.Π.Α. ΔΑΠΑΝΩΝ ΜΗ ΕΚΠΙΠΤΟΜΕΝΟ"));
    // Looks up a row by code, one row at a time. An absent code gives an empty description, which
    // fails the comparisons below.
    auto descrOf = [&](const char* code) {
        for (const auto& r : rows)
            if (r.Code == QLatin1String(code)) return r.Descr;
        return QString();
    };
    EXPECT_EQ(descrOf("54.00.224"), u8("Φ.Π.Α. ΑΓΟΡΩΝ 24 %"));
    EXPECT_EQ(descrOf("54.00.645"), u8("Φ.Π.Α. ΔΑΠΑΝΩΝ 4,5 %"));
    EXPECT_EQ(descrOf("54.00.713"), u8("Φ.Π.Α. ΠΩΛΗΣΕΩΝ 13 %"));
}

// ---- Trial balance ------------------------------------------------------------------------------

TEST_F(Ledger, TrialBalanceOfThePeriod) {
    trialBalanceYear();
    // Working rows are built from the ticked group 64, the ticked sub-group 64.00 and five
    // accounts. 71.00.5,5 enters only as an account, so no group-71 row exists.
    TrialBalanceRun run;
    QStringList logs;
    // The tax-only account is listed with its income suffix. Its printed row below shows the plain
    // code 01.00.024, credited like income.
    for (const char* c : {"64.00.024", "64.00.013", "71.00.5,5", "20.00.024", "01.00.024(ΕΣΟΔΩΝ)"}) logs << item(c);
    run.rows = BuildWorkingRows(item("64"), item("64.00"), logs);
    // Year 1, branch -1, March 2024. Branch -1 applies no branch filter, as the busy-year test's
    // reference SQL shows.
    RunTrialBalance(root.db(), {1, -1, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")}, run);
    // The expected rows follow from trialBalanceYear. 64.00.024 is 100 - 10 = 90, and 64.00 and 64
    // add 64.00.013's 50 for 140. February's document 4 goes to the previous-period credit of
    // 71.00.5,5 (200) and 54.00.755 (11). 54.00.624 is 24 - 2.4 = 21.6. Document 7 credits 40 to
    // 01.00.024 and 9.6 to 54.00.724. April's document 6 adds nothing.
    const QList<QStringList> rows = TrialBalancePrintRows(run.rows);
    // Col1, Col2, prev debit, period debit, total debit, prev credit, period credit, total credit.
    const QList<QStringList> expected = {
        {"64", "X", "", "140,00", "140,00", "", "", ""},
        {"64.00", "X", "", "140,00", "140,00", "", "", ""},
        {"64.00.024", "X", "", "90,00", "90,00", "", "", ""},
        {"64.00.013", "X", "", "50,00", "50,00", "", "", ""},
        {"71.00.5,5", "X", "", "", "", "200,00", "", "200,00"},
        {"20.00.024", "X", "", "300,00", "300,00", "", "", ""},
        {"01.00.024", "X", "", "", "", "", "40,00", "40,00"},
        {"54", u8("ΥΠΟΧΡΕΩΣΕΙΣ ΑΠΟ ΦΟΡΟΥΣ - ΤΕΛΗ"), "", "", "", "", "", ""},
        {"54.00", u8("Φ.Π.Α."), "", "", "", "", "", ""},
        {"63.98.900", u8("Φ.Π.Α. ΔΑΠΑΝΩΝ ΜΗ ΕΚΠΙΠΤΟΜΕΝΟ"), "", "6,50", "6,50", "", "", ""},
        {"54.00.755", u8("Φ.Π.Α. ΠΩΛΗΣΕΩΝ 5,5 %"), "", "", "", "11,00", "", "11,00"},
        {"54.00.624", u8("Φ.Π.Α. ΔΑΠΑΝΩΝ 24 %"), "", "21,60", "21,60", "", "", ""},
        {"54.00.724", u8("Φ.Π.Α. ΠΩΛΗΣΕΩΝ 24 %"), "", "", "", "", "9,60", "9,60"},
    };
    // Each row is compared joined with '|', so a failure shows the whole row along with its index.
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(test::str(rows[i].join(u'|')), test::str(expected[i].join(u'|'))) << i;

    // Document 5's 300 net, from the CountryType 1 supplier, is the only amount reaching these
    // slots; slot 13 stays 0.
    EXPECT_EQ(run.CountryTotals[15], 300);
    EXPECT_EQ(run.CountryTotals[17], 300);
    EXPECT_EQ(run.CountryTotals[13], 0);

    // Totals are summed from the printed rows. 146.5 is group 64's 140 plus the 6.5 on 63.98.900.
    // 20.6 matches 11 + 9.6, the credits of the two sales VAT accounts.
    const auto t = TrialBalanceTotals(rows);
    EXPECT_DOUBLE_EQ(t[3], 146.5);   // 64 and the non-deductible VAT
    EXPECT_DOUBLE_EQ(t[5], 146.5);
    EXPECT_DOUBLE_EQ(t[9], 21.6);    // VAT of expenses: 54.00.624 only
    EXPECT_DOUBLE_EQ(t[4], 40);      // the tax-only income account
    EXPECT_DOUBLE_EQ(t[8], 11);      // VAT of income before the period
    EXPECT_DOUBLE_EQ(t[12], 20.6);
    EXPECT_DOUBLE_EQ(t[2], 0);       // group 71 not ticked

    const QStringList summary = TrialBalanceSummary(t, run.CountryTotals);
    ASSERT_EQ(summary.size(), 8);
    EXPECT_TRUE(summary[0].startsWith(u8("ΣΥΝΟΛΟ ΕΞΟΔΩΝ")));
    EXPECT_TRUE(summary[0].contains(QStringLiteral("146,50")));
    EXPECT_TRUE(summary[4].startsWith(u8("ΕΝΔΟΚΟΙΝΟΤΙΚΕΣ ΑΠΟΚΤΗΣΕΙΣ")));
    EXPECT_TRUE(summary[4].contains(QStringLiteral("300,00")));
    EXPECT_FALSE(summary[6].contains(QStringLiteral(",")));  // no third-country trade: all empty
}

TEST_F(Ledger, OneExpenseLineFeedsItsGroupsAndItsVatAccount) {
    // This supplier has CountryType 0. Document 1 names it, so none of its amounts reach a country
    // slot.
    exec(QStringLiteral("INSERT INTO %1 (Afm, LastName, CountryType) VALUES ('094019245', ?, 0)").arg(shared("Syn")),
         {u8("ΠΡΟΜΗΘΕΥΤΗΣ ΑΕ")});
    doc(1, "2024/03/10", "ZZ1", QStringLiteral("094019245"));
    line(1, 1, "64.00.024", 100, 24);
    line(1, 2, "20.00.024", 50, 12);  // a Greek supplier: no intra-community acquisition
    TrialBalanceRun run;
    // 20.00.024 sends its 12 VAT to 54.00.224 (purchases) and 64.00.024 its 24 to 54.00.624
    // (expenses). Each prints as a period debit after the headings 54 and 54.00.
    run.rows = BuildWorkingRows(item("64"), item("64.00"), item("64.00.024") + item("20.00.024"));
    RunTrialBalance(root.db(), {1, -1, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")}, run);
    QStringList printed;
    for (const QStringList& r : TrialBalancePrintRows(run.rows)) printed << r.join(u'|');
    EXPECT_EQ(test::str(printed.join(u'\n')), "64|X||100,00|100,00|||\n"
                                                "64.00|X||100,00|100,00|||\n"
                                                "64.00.024|X||100,00|100,00|||\n"
                                                "20.00.024|X||50,00|50,00|||\n"
                                                "54|ΥΠΟΧΡΕΩΣΕΙΣ ΑΠΟ ΦΟΡΟΥΣ - ΤΕΛΗ||||||\n"
                                                "54.00|Φ.Π.Α.||||||\n"
                                                "54.00.224|Φ.Π.Α. ΑΓΟΡΩΝ 24 %||12,00|12,00|||\n"
                                                "54.00.624|Φ.Π.Α. ΔΑΠΑΝΩΝ 24 %||24,00|24,00|||");
    // With CountryType 0, every country slot from 13 to 24 stays zero.
    for (int i = 13; i <= 24; ++i) EXPECT_EQ(run.CountryTotals[size_t(i)], 0) << i;
}

TEST_F(Ledger, TrialBalanceFromTheYearsFirstDayHasNoPreviousPeriod) {
    trialBalanceYear();
    TrialBalanceRun run;
    // No group rows, only the account. A period starting on 2024/01/01 takes in February's
    // document 4, so its 200 is a period credit here instead of the previous-period credit of the
    // March run.
    run.rows = BuildWorkingRows({}, {}, item("71.00.5,5"));
    RunTrialBalance(root.db(), {1, -1, QStringLiteral("2024/01/01"), QStringLiteral("2024/03/31")}, run);
    const QList<QStringList> rows = TrialBalancePrintRows(run.rows);
    ASSERT_GE(rows.size(), 1);
    EXPECT_EQ(test::str(rows[0].join(u'|')), "71.00.5,5|X|||||200,00|200,00");
    // TfiIsozigioPerLog builds the report from printed rows and country totals. Its title states
    // the previous period, and a period beginning on the year's first day has none.
    const report::Report r = TfiIsozigioPerLog(rows, run.CountryTotals, QStringLiteral("2024/01/01"), QStringLiteral("2024/03/31"));
    EXPECT_TRUE(r.title.join(u'\n').contains(u8("Προηγούμενη Περίοδος  Δεν υπάρχει")));
    // With a 2024/03/01 start, the title gives the previous period as 01/01/2024 to 01/03/2024,
    // exactly as printed.
    const report::Report later = TfiIsozigioPerLog(rows, run.CountryTotals, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31"));
    EXPECT_TRUE(later.title.join(u'\n').contains(u8("Από : 01/01/2024   Εως : 01/03/2024")));
}

// The ledger card and the trial balance print every column heading whole: the six amount
// headings of the trial balance say which is debit and which credit.
TEST_F(Ledger, PrintoutsCarryTheirColumnHeadingsWhole) {
    // The headings are read back from the PDF through pdftotext, so the test cannot run without
    // it.
    if (!test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // One card row of a '+' type with 100 net, and one eight-cell trial balance row with a 100
    // period and total credit. Both carry account 70.00.024, whose first appearance ends the
    // heading area.
    KartelaRow row;
    row.LogCode = QStringLiteral("70.00.024");
    row.ParDate = QStringLiteral("2024/03/15");
    row.ParNbr = QStringLiteral("17");
    row.ParCatType = u8("ΤΠ");
    row.Descr = u8("ΠΩΛΗΣΕΙΣ");
    row.Prosimo = QStringLiteral("+");
    row.SumKathariAxia = 100;
    // All 25 country totals are zero.
    const std::array<double, 25> countries{};
    const QList<report::Report> printouts = {
        TfiKartelaPerLog({row}, QStringLiteral("2024/01/01"), QStringLiteral("2024/03/31")),
        TfiIsozigioPerLog({{QStringLiteral("70.00.024"), u8("ΠΩΛΗΣΕΙΣ"), QString(), QString(), QString(), QString(),
                            QStringLiteral("100,00"), QStringLiteral("100,00")}},
                          countries, QStringLiteral("2024/01/01"), QStringLiteral("2024/03/31"))};
    for (const report::Report& r : printouts) {
        SCOPED_TRACE(test::str(r.title.value(1)));
        // Both printouts are written to the same file in turn, each replacing the one before.
        const QString pdf = dir.filePath(QStringLiteral("ledger.pdf"));
        ASSERT_TRUE(report::writePdf(r, pdf));
        const QStringList pages = test::pdfPages(pdf);
        ASSERT_GE(pages.size(), 1);
        // The headings stand above the first row.
        const QString head = pages[0].left(pages[0].indexOf(QStringLiteral("70.00.024")));
        // An ellipsis in the heading area would mean a heading was shortened to fit.
        EXPECT_FALSE(head.contains(QStringLiteral("…"))) << test::str(head);
        // Titles are checked word by word, so a heading wrapped over two lines still passes while
        // a dropped word fails.
        for (const report::Column& c : r.columns)
            for (const QString& word : c.title.split(u' ', Qt::SkipEmptyParts))
                EXPECT_TRUE(head.contains(word)) << test::str(word) << "\n" << test::str(head);
        // Eight columns is the trial balance layout: previous, period and total amounts, each
        // under debit and under credit.
        if (r.columns.size() == 8) {
            EXPECT_EQ(head.count(u8("Χρέωση")), 3);
            EXPECT_EQ(head.count(u8("Πίστωση")), 3);
        }
    }
}

// The trial balance of groups 20, 60, 62 and 70 of the shipped chart, its previous period empty:
// every description prints whole, at twelve-digit amounts too, and nothing leaves the page.
TEST_F(Ledger, TrialBalancePrintsTheShippedChartsDescriptionsWhole) {
    if (!test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    // Code and description pairs of the seeded chart for groups 20, 60, 62 and 70. At least 15 are
    // required.
    const QList<QStringList> accounts =
        test::seededChartAccounts(root.dm(), {QStringLiteral("20"), QStringLiteral("60"), QStringLiteral("62"), QStringLiteral("70")});
    ASSERT_GE(accounts.size(), 15);
    QList<QStringList> rows;
    for (int i = 0; i < accounts.size(); ++i) {
        // Odd rows carry the widest amount, ten integer digits with dot separators, and even rows
        // a short one. Each description is thus printed beside both widths.
        const QString amount = i % 2 ? QStringLiteral("9.999.999.999,99") : QStringLiteral("1.234,56");
        rows << QStringList{accounts[i][0], accounts[i][1], QString(), amount, amount, QString(), QString(), QString()};
    }
    std::array<double, 25> countries{};
    // Every country total is twelve integer digits, so the summary lines are at their widest.
    countries.fill(999999999999.99);
    const report::Report r = TfiIsozigioPerLog(rows, countries, QStringLiteral("2024/01/01"), QStringLiteral("2024/03/31"));
    // cutTexts lists each text the report had to shorten. None may be shortened.
    EXPECT_EQ(report::cutTexts(r), QStringList{});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("trial.pdf"));
    ASSERT_TRUE(report::writePdf(r, pdf));
    // wordsOffPaper lists words placed outside the page, and none may be.
    EXPECT_EQ(test::wordsOffPaper(pdf), QStringList{});
    const QString words = test::pdfWordText(pdf);
    for (const QStringList& a : accounts) {
        // Whitespace in the stored description is collapsed before searching the extracted words.
        QString descr = a[1].simplified();
        EXPECT_TRUE(words.contains(descr)) << test::str(descr);
    }
}

TEST_F(Ledger, TrialBalanceWindowGivesTheSameTotalsOnEveryPass) {
    trialBalanceYear();
    TfiChooseLogForPrint w;
    // Mode 0 with the March period, the setup that ledgerShown also uses for the trial balance.
    w.PrintMode = 0;
    w.setPeriod(QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31"));
    w.FillTrialBalanceLists();
    // The tax-only account carries its mark; the account after the period is not listed.
    bool marked = false;
    // The prime-81 account appears as its code with the income suffix, then " - " and its
    // description.
    for (int i = 0; i < w.clLogs->count(); ++i) marked |= w.clLogs->item(i)->text().startsWith(u8("01.00.024(ΕΣΟΔΩΝ) - "));
    EXPECT_TRUE(marked);
    // Nothing is ticked yet, so the click only reports that no account is chosen.
    w.btIsozygioClick(false);
    EXPECT_EQ(test::str(test::dialogs().messages.join(u'|')), "Δεν έχετε επιλέξει κανένα λογαριασμό");
    test::dialogs().messages.clear();

    // Ticks every first-degree account, which ticks everything below it; the card test checks that
    // cascade.
    for (int i = 0; i < w.clPrimeLog->count(); ++i) w.clPrimeLog->item(i)->setCheckState(Qt::Checked);
    // The queued handler answers the modal dialog the click opens, rejecting it so the test goes
    // on.
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btIsozygioClick(true);
    // The same window runs twice. The second summary must equal the first, so nothing from the
    // first pass may carry into the second.
    const QStringList first = w.LastReport.summary;
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btIsozygioClick(true);
    // 446,50 is 140 (group 64) + 300 (group 20) + 6.5 (non-deductible VAT).
    EXPECT_EQ(w.LastReport.summary, first);
    // Groups 64 and 20 and the non-deductible VAT; the tax-only income account. Group 71 moved
    // only before the period, so the period's lists do not hold it.
    EXPECT_TRUE(first[0].contains(QStringLiteral("446,50"))) << test::str(first[0]);
    EXPECT_FALSE(first[1].contains(QStringLiteral("200,00"))) << test::str(first[1]);
    EXPECT_TRUE(first[1].contains(QStringLiteral("40,00"))) << test::str(first[1]);
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

// ---- Ledger card --------------------------------------------------------------------------------

TEST_F(Ledger, LedgerCardRowsAndTicks) {
    // Document A1 has two lines on 64.00.024 and one on 64.01.024. P1 is a ZZ2 credit, B1 books
    // 20.00.024, and C1 has type ZZX, which ParCat lacks.
    doc(1, "2024/03/10", "ZZ1", {}, 0, "A1");
    line(1, 1, "64.00.024", 100, 24);
    line(1, 2, "64.00.024", 50, 12);  // same document, same account: one row
    line(1, 3, "64.01.024", 20, 4.8);
    doc(2, "2024/03/12", "ZZ2", {}, 0, "P1");
    line(2, 1, "64.00.024", 30, 7.2);
    doc(3, "2024/03/13", "ZZ1", {}, 0, "B1");
    line(3, 1, "20.00.024", 70, 16.8);
    doc(4, "2024/03/14", "ZZX", {}, 0, "C1");  // a type missing from the document types
    line(4, 1, "64.00.024", 5, 1.2);

    TfiChooseLogForPrint w;
    // Mode 1, used here with FillLedgerCardLists, lists accounts for the ledger card.
    w.PrintMode = 1;
    w.setPeriod(QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31"));
    w.FillLedgerCardLists();
    // March's accounts are 64.00.024, 64.01.024 and 20.00.024. C1 brings no account of its own.
    ASSERT_EQ(w.clLogs->count(), 3);

    // No third-degree account is ticked: the click gives only this message and builds no rows.
    w.btKartelaClick(true);
    EXPECT_EQ(test::str(test::dialogs().messages.join(u'|')), "Δεν έχετε επιλέξει κανένα τριτοβάθμιο λογαριασμό");
    test::dialogs().messages.clear();

    // Ticking group 64 ticks everything below it, and nothing else.
    for (int i = 0; i < w.clPrimeLog->count(); ++i)
        if (w.clPrimeLog->item(i)->text().startsWith(QStringLiteral("64"))) w.clPrimeLog->item(i)->setCheckState(Qt::Checked);
    // In the second and third lists, an item's tick must match exactly whether its text starts
    // with "64".
    for (QListWidget* l : {w.clSecLog, w.clLogs})
        for (int i = 0; i < l->count(); ++i)
            EXPECT_EQ(l->item(i)->checkState() == Qt::Checked, l->item(i)->text().startsWith(QStringLiteral("64")))
                << test::str(l->item(i)->text());

    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btKartelaClick(true);
    const QList<QStringList>& rows = w.LastReport.rows;
    ASSERT_EQ(rows.size(), 3);
    // A1's two 64.00.024 lines give one row of 150. P1's 30 is negated by its '-' type. Rows go by
    // account first, so A1 shows again under 64.01.024 with 20. 20.00.024 is not ticked and C1's
    // type is missing, so neither gives a row. Columns are date as dd/mm/yyyy, number, type
    // description, reason, amount and account.
    EXPECT_EQ(test::str(rows[0].mid(0, 6).join(u'|')), "10/03/2024|A1|ΤΙΜΟΛΟΓΙΟ ΑΓΟΡΑΣ|ΔΙΑΦΟΡΑ|150,00|64.00.024");
    EXPECT_EQ(test::str(rows[1].mid(0, 6).join(u'|')), "12/03/2024|P1|ΠΙΣΤΩΤΙΚΟ ΑΓΟΡΑΣ|ΔΙΑΦΟΡΑ|-30,00|64.00.024");
    EXPECT_EQ(test::str(rows[2].mid(0, 6).join(u'|')), "10/03/2024|A1|ΤΙΜΟΛΟΓΙΟ ΑΓΟΡΑΣ|ΔΙΑΦΟΡΑ|20,00|64.01.024");
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

// The card's rows straight from qrKartelaLog: ordered by account, date and number as stored
// texts compared byte by byte ("10" before "9"), then by document; one row per document, account
// and chart keys, in the order of the document's first line on them, whatever lines lie between;
// the period's bounds inside; a chosen branch keeps its own documents only.
TEST_F(Ledger, LedgerCardOrderAndGrouping) {
    doc(1, "2024/03/10", "ZZ1", {}, 0, "9");
    line(1, 1, "64.00.024", 10, 2.4);
    line(1, 2, "20.00.024", 5, 1.2);
    line(1, 3, "64.00.024", 7, 1.68);  // after a line of another account: still the first row
    // A line written without AxiaFPA or EkpFPA, on VAT key 1/2.
    exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, KathariAxia) "
                        "VALUES (1, 4, '64.00.024', '64', '00', 1, 2, 3)")
             .arg(year("Kiniseis")));  // the same account under another VAT key: a row of its own
    line(1, 5, "64.01.024", 1000, 240);  // an account not chosen
    doc(2, "2024/03/10", "ZZ2", {}, 0, "10");
    line(2, 1, "64.00.024", 20, 4.8);
    doc(3, "2024/03/10", "ZZ1", {}, 0, "10");  // same date and number: after document 2, whatever its type
    line(3, 1, "64.00.024", 4, 0.96);
    doc(4, "2024/03/01", "ZZ1", {}, 0, "Z");
    line(4, 1, "64.00.024", 1, 0.24);
    doc(5, "2024/03/31", "ZZ1", {}, 1, "A");
    line(5, 1, "64.00.024", 2, 0.48);
    doc(6, "2024/04/01", "ZZ1", {}, 0, "A");
    line(6, 1, "64.00.024", 100, 24);
    doc(7, "2024/02/29", "ZZ1", {}, 0, "A");
    line(7, 1, "20.00.024", 100, 24);
    {
        // The buffer holds the accounts the card is limited to: 64.00.024 and 20.00.024 but not
        // 64.01.024. The block ends its life before the query runs.
        PrintBuffer buf(QStringLiteral("tblTempPrint"));
        buf.clear();
        buf.add({QStringLiteral("64.00.024")});
        buf.add({QStringLiteral("20.00.024")});
        buf.close();
    }
    // Each row is shown as code, stored date, number, type, FPAKat and the signed amount to two
    // decimals with a decimal comma.
    auto card = [&](int branch) {
        QStringList out;
        for (const KartelaRow& r : qrKartelaLog(root.db(), {1, branch, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")}))
            out << QStringList{r.LogCode, r.ParDate, r.ParNbr, r.ParCatType, QString::number(r.LogFPAKat),
                               greek::formatFixed(KartelaAmount(r), 2, false)}
                       .join(u' ');
        return test::str(out.join(u'|'));
    };
    // 20.00.024 sorts first. Under 64.00.024, document 4 of 03/01 leads. On 03/10 the numbers sort
    // as text, "10" before "9", and documents 2 and 3, both "10", go by AA. Document 1's kat-1
    // lines give 10 + 7 = 17, and its kat-2 line a separate 3 after it, since that row's first
    // line is 4. Branch 1's document 5 on 03/31 counts because the end is inclusive, while
    // documents 6 and 7 fall outside.
    EXPECT_EQ(card(-1),
              "20.00.024 2024/03/10 9 ZZ1 1 5,00|"
              "64.00.024 2024/03/01 Z ZZ1 1 1,00|64.00.024 2024/03/10 10 ZZ2 1 -20,00|64.00.024 2024/03/10 10 ZZ1 1 4,00|"
              "64.00.024 2024/03/10 9 ZZ1 1 17,00|64.00.024 2024/03/10 9 ZZ1 2 3,00|64.00.024 2024/03/31 A ZZ1 1 2,00");
    // Branch 1 keeps only document 5.
    EXPECT_EQ(card(1), "64.00.024 2024/03/31 A ZZ1 1 2,00");
}

// The card counts a document negative unless its type's Prosimo is "+": a type stored with a
// blank or any other mark is negative too; the row read whole and the amount read alone agree.
TEST_F(Ledger, LedgerCardCountsATypeNegativeUnlessItsProsimoIsPlus) {
    // Two more types, with Prosimo blank and '*'.
    exec(QStringLiteral("INSERT INTO %1 (Code, Descr, ParType, Prosimo) VALUES ('ZZ4', 'ΚΕΝΟ', 2, ''), ('ZZ5', 'ΑΛΛΟ', 2, '*')")
             .arg(shared("ParCat")));
    const char* const types[] = {"ZZ1", "ZZ2", "ZZ4", "ZZ5"};
    // Document aa has type types[aa-1] and number aa, with one 64.00.024 line of 10 × aa: 10, 20,
    // 30, 40.
    for (int aa = 1; aa <= 4; ++aa) {
        doc(aa, "2024/03/10", types[aa - 1], {}, 0, QByteArray::number(aa).constData());
        line(aa, 1, "64.00.024", 10 * aa, 0);
    }
    {
        PrintBuffer buf(QStringLiteral("tblTempPrint"));
        buf.clear();
        buf.add({QStringLiteral("64.00.024")});
        buf.close();
    }
    // A KartelaLog gives a whole row per index and also the amount alone. Both must give the same
    // signed value.
    const KartelaLog card = qrKartelaLog(root.db(), {1, -1, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")});
    QStringList got;
    for (qsizetype i = 0; i < card.size(); ++i) {
        const KartelaRow r = card.row(i);
        EXPECT_EQ(card.amount(i), KartelaAmount(r)) << test::str(r.ParCatType);
        got << r.ParCatType + u' ' + greek::formatFixed(KartelaAmount(r), 2, false);
    }
    // Only ZZ1's '+' keeps 10 positive; '-', blank and '*' all negate.
    EXPECT_EQ(test::str(got.join(u'|')), "ZZ1 10,00|ZZ2 -20,00|ZZ4 -30,00|ZZ5 -40,00");
}

// A busier year than the hand-made ones, with ties everywhere: few dates and numbers, documents
// of two branches, of the three types and of a type missing from the types, lines of several
// accounts and VAT keys in any order. The card must give the rows that SQLite's own grouping and
// ordering give on the same lines (amounts in quarters, so any order of addition is exact): with
// the lines written document by document, and written shuffled (documents given lines after
// later ones were, a document's lines not by number).
TEST_F(Ledger, LedgerCardAgreesWithSqlsGroupingOnABusyYear) {
    // One pass inserts lines document by document, the other the same lines shuffled. Each pass
    // first empties both tables.
    for (const bool shuffled : {false, true}) {
        SCOPED_TRACE(shuffled ? "lines written shuffled" : "lines written in order");
        exec(QStringLiteral("DELETE FROM %1").arg(year("Kiniseis")));
        exec(QStringLiteral("DELETE FROM %1").arg(year("Parastat")));
        // The seed is fixed, so every run writes the same year. pick(n) returns 0 to n-1.
        std::mt19937 random(58);
        auto pick = [&](int n) { return int(random() % unsigned(n)); };
        const char* const types[] = {"ZZ1", "ZZ2", "ZZ3", "ZZX"};
        const char* const codes[] = {"64.00.024", "64.00.013", "20.00.024", "70.00.024", "64.01.024"};
        // Numbers mix digits, letters and "", so text order ("10" < "9" < "A1") and many ties come
        // into play.
        const char* const numbers[] = {"1", "2", "9", "10", "100", "A1", ""};
        {
            // All 400 documents and their lines are written in one transaction, committed once at
            // the end.
            Transaction t(root.db());
            std::vector<QVariantList> written;  // the lines' values
            for (int aa = 1; aa <= 400; ++aa) {
                // Days 01 to 12 of March, zero-padded to two digits.
                const QString date = QStringLiteral("2024/03/%1").arg(1 + pick(12), 2, 10, QLatin1Char('0'));
                exec(QStringLiteral("INSERT INTO %1 (AA, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, CustAFM, Aitia) "
                                    "VALUES (?, 1, ?, ?, ?, ?, ?, ?)")
                         .arg(year("Parastat")),
                     {aa, pick(2), date, QString::fromLatin1(types[pick(4)]), QString::fromLatin1(numbers[pick(7)]),
                      pick(3) == 0 ? QString::fromLatin1(kEuSupplier) : QString(), u8(pick(2) ? "ΔΙΑΦΟΡΑ" : "ΠΩΛΗΣΗ")});
                // One to five lines per document. Their values are collected first so they can be
                // written in either order.
                const int lines = 1 + pick(5);
                for (int n = 1; n <= lines; ++n) {
                    const QString code = QString::fromLatin1(codes[pick(5)]);
                    // Binds in column order: document, line number, code, prime (first two
                    // characters), secondary (characters 3-4), FPAType 1, FPAKat 1 or 2, and a net
                    // of (0..3999 - 1000) / 4. The net ranges from -250 to 749.75 in quarters,
                    // which doubles add exactly.
                    written.push_back({aa, n, code, code.left(2), code.mid(3, 2), 1, 1 + pick(2), (pick(4000) - 1000) / 4.0});
                }
            }
            // A separate fixed seed shuffles the lines across all documents.
            if (shuffled) std::shuffle(written.begin(), written.end(), std::mt19937(85));
            for (const QVariantList& binds : written)
                exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, "
                                    "KathariAxia) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                         .arg(year("Kiniseis")),
                     binds);
            t.commit();
        }
        {
            PrintBuffer buf(QStringLiteral("tblTempPrint"));
            buf.clear();
            // Four of the five codes are chosen; 64.01.024 stays out.
            for (const char* code : {"70.00.024", "64.00.024", "20.00.024", "64.00.013"}) buf.add({QString::fromLatin1(code)});
            buf.close();
        }
        // Ten text columns, then FPAKat, FPAType and the sum to two decimals. Both sides are
        // formatted the same way.
        auto cells = [](const QStringList& texts, int kat, int type, double sum) {
            return (texts + QStringList{QString::number(kat), QString::number(type), QString::number(sum, 'f', 2)}).join(u'|');
        };
        // Four selections: all branches over March, the head office from 03/03 to 03/09, branch 1
        // on a single day, and April, which holds no document.
        for (const LedgerSelection& sel : {LedgerSelection{1, -1, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")},
                                           LedgerSelection{1, 0, QStringLiteral("2024/03/03"), QStringLiteral("2024/03/09")},
                                           LedgerSelection{1, 1, QStringLiteral("2024/03/05"), QStringLiteral("2024/03/05")},
                                           LedgerSelection{1, -1, QStringLiteral("2024/04/01"), QStringLiteral("2024/04/30")}}) {
            SCOPED_TRACE(test::str(sel.periodStart + QLatin1Char(' ') + QString::number(sel.branchCode)));
            QVariantList binds{sel.periodStart, sel.periodEnd};
            QString branch;
            // Branch -1 adds no condition; any other value filters on CompYpokCode with one more
            // bind.
            if (sel.branchCode != -1) {
                branch = QStringLiteral(" AND p.CompYpokCode = ?");
                binds << sel.branchCode;
            }
            QStringList expected;
            // Reference query. The inner join on ParCat drops ZZX documents. Rows group by
            // document, account and the chart and VAT keys, summing net. They are ordered by
            // account, date, number and AA, then by the group's first line number, compared as
            // SQLite compares the stored values.
            for (const QVariantList& r : root.db().select(
                     QStringLiteral("SELECT k.LogCode, p.ParDate, p.ParNbr, p.ParCatType, p.CustAFM, p.Aitia, c.Descr, c.Prosimo, "
                                    "k.LogPrimeLog, k.LogSecLog, k.LogFPAKat, k.LogFPAType, SUM(k.KathariAxia) "
                                    "FROM %1 p JOIN %2 k ON k.ParAA = p.AA JOIN %3 c ON c.Code = p.ParCatType "
                                    "WHERE p.XrisiCode = 1 AND p.ParDate >= ? AND p.ParDate <= ?%4 "
                                    "AND k.LogCode IN (SELECT Col1 FROM %5) "
                                    "GROUP BY p.AA, k.LogCode, k.LogPrimeLog, k.LogSecLog, k.LogFPAKat, k.LogFPAType "
                                    "ORDER BY k.LogCode, p.ParDate, p.ParNbr, p.AA, MIN(k.KinisiNbr)")
                         .arg(year("Parastat"), year("Kiniseis"), shared("ParCat"), branch,
                              root.db().qualified(Scope::Temp, QStringLiteral("TempPrn"))),
                     binds)) {
                QStringList texts;
                for (int i = 0; i < 10; ++i) texts << r.value(i).toString();
                expected << cells(texts, r.value(10).toInt(), r.value(11).toInt(), r.value(12).toDouble());
            }
            QStringList got;
            for (const KartelaRow& k : qrKartelaLog(root.db(), sel))
                got << cells({k.LogCode, k.ParDate, k.ParNbr, k.ParCatType, k.CustAFM, k.Aitia, k.Descr, k.Prosimo, k.LogPrimeLog,
                              k.LogSecLog},
                             k.LogFPAKat, k.LogFPAType, k.SumKathariAxia);
            EXPECT_EQ(test::str(got.join(u'\n')), test::str(expected.join(u'\n')));
            // April must give nothing. Every other selection must give more than 20 rows, so
            // matching is never trivially met.
            if (sel.periodStart == QStringLiteral("2024/04/01")) EXPECT_TRUE(got.isEmpty());
            else EXPECT_GT(got.size(), 20);
        }
    }
}

TEST_F(Ledger, BranchChoiceResetsThePeriodToTheBranchsDocuments) {
    // Branch AA 1 of year 1. Documents are one at the head office on 02/01 and two at branch 1 on
    // 05/02 and 06/03.
    exec(QStringLiteral("INSERT INTO %1 (XrisiCode, AA, Descr) VALUES (1, 1, ?)")
             .arg(root.db().qualified(Scope::Company, QStringLiteral("Ypokat"))),
         {u8("ΘΕΣΣΑΛΟΝΙΚΗ")});
    doc(1, "2024/02/01", "ZZ1", {}, 0);
    line(1, 1, "64.00.024", 10, 2.4);
    doc(2, "2024/05/02", "ZZ1", {}, 1);
    line(2, 1, "20.00.024", 10, 2.4);
    doc(3, "2024/06/03", "ZZ1", {}, 1);
    line(3, 1, "20.00.024", 10, 2.4);
    TfiChooseLogForPrint w;
    w.PrintMode = 1;
    // With no period set, the chooser proposes the first and last document dates over all
    // branches.
    EXPECT_EQ(test::str(w.periodStart()), "2024/02/01");
    EXPECT_EQ(test::str(w.periodEnd()), "2024/06/03");
    // Three branch entries: index 1 is the head office and index 2 is branch 1. Index 0 gives back
    // the period over every document, as the damaged-date test shows.
    ASSERT_EQ(w.cbYpokat->count(), 3);
    // A start typed by hand, which the branch choice then replaces.
    w.edBookStartDate->setText(QStringLiteral("05/01/2024"));
    // Branch 1's documents run 2024/05/02 to 2024/06/03. The start becomes 02/05/2024 and only
    // 20.00.024 is listed.
    w.cbYpokatSelect(2);
    EXPECT_EQ(w.BranchCode, 1);
    EXPECT_EQ(test::str(w.edBookStartDate->text()), "02/05/2024");
    EXPECT_EQ(w.clLogs->count(), 1);
    w.cbYpokatSelect(1);  // "Έδρα": the head office only
    EXPECT_EQ(w.BranchCode, 0);
    // The head office has one document, 2024/02/01, which becomes the end as well.
    EXPECT_EQ(test::str(w.periodEnd()), "2024/02/01");
}

// A date Tabbed through (or left by Enter) unchanged keeps the lists and the accounts ticked in
// them; a date changed fills them again for the new period.
TEST_F(Ledger, ADateLeftUnchangedKeepsTheAccountsTicked) {
    // Documents of 03/10 (64.00.024 and 64.01.024) and 03/20 (20.00.024).
    doc(1, "2024/03/10", "ZZ1", {}, 0, "A1");
    line(1, 1, "64.00.024", 100, 24);
    line(1, 2, "64.01.024", 20, 4.8);
    doc(2, "2024/03/20", "ZZ1", {}, 0, "A2");
    line(2, 1, "20.00.024", 70, 16.8);
    // One pass leaves each date by Tab, the other by Return.
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        // No setPeriod: the proposed 03/10 to 03/20 period holds all three accounts.
        TfiChooseLogForPrint w;
        w.PrintMode = 1;
        w.FillLedgerCardLists();
        // The window is shown and made active so that key clicks and focus changes reach the date
        // fields.
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        ASSERT_EQ(w.clLogs->count(), 3);
        // Ticks the second account, which must survive leaving each date unchanged.
        w.clLogs->item(1)->setCheckState(Qt::Checked);
        for (QLineEdit* date : {w.edBookStartDate, w.edBookEndDate}) {
            date->setFocus(Qt::TabFocusReason);
            QTest::keyClick(date, Qt::Key(key));
            // Focus is also dropped after the key, so both ways of leaving the field happen
            // without a change.
            date->clearFocus();
            EXPECT_EQ(w.clLogs->count(), 3);
            EXPECT_EQ(w.clLogs->item(1)->checkState(), Qt::Checked) << test::str(date->objectName());
        }
        EXPECT_EQ(test::str(w.periodStart()), "2024/03/10");
        EXPECT_EQ(test::str(w.periodEnd()), "2024/03/20");
        // Another end: the lists of the new period, nothing ticked.
        w.edBookEndDate->setFocus(Qt::TabFocusReason);
        w.edBookEndDate->selectAll();
        // The six digits "150324" give 15/03/2024. Only document 1 remains, so two accounts are
        // listed, both unticked after the refill.
        test::type(w.edBookEndDate, QStringLiteral("150324"));
        QTest::keyClick(w.edBookEndDate, Qt::Key(key));
        w.edBookEndDate->clearFocus();
        EXPECT_EQ(test::str(w.periodEnd()), "2024/03/15");
        ASSERT_EQ(w.clLogs->count(), 2);
        EXPECT_EQ(w.clLogs->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(w.clLogs->item(1)->checkState(), Qt::Unchecked);
    }
}

// One document with a damaged date among the year's: the chooser still proposes the first and
// last sound dates of the year, and the accounts of that period to tick.
TEST_F(Ledger, TheProposedPeriodComesFromSoundDatesOnly) {
    trialBalanceYear();  // 2024/02/10 .. 2024/04/05
    // Empty, blank, text, a day February lacks, dashes for slashes, out-of-range parts, and the
    // days just before and just after the year.
    const char* const damaged[] = {"", " ", "abc", "2024/02/30", "2024-03-12", "9999/99/99", "2023/12/31", "2025/01/01"};
    for (const char* date : damaged) {
        SCOPED_TRACE(date);
        // Document 8 books a new account, 62.00.024, so counting its date would change the
        // proposed period and lists.
        doc(8, date, "ZZ1");
        line(8, 1, "62.00.024", 999, 99);
        // Clears dialog state recorded by the previous pass.
        test::dialogs().reset();
        TfiChooseLogForPrint w;
        EXPECT_EQ(test::str(w.periodStart()), "2024/02/10");
        EXPECT_EQ(test::str(w.periodEnd()), "2024/04/05");
        EXPECT_EQ(test::str(w.edBookStartDate->text()), "10/02/2024");
        EXPECT_EQ(test::str(w.edBookEndDate->text()), "05/04/2024");
        // Fills the lists for the proposed period.
        w.RefillLists();
        EXPECT_GT(w.clLogs->count(), 0);  // the period's accounts to tick
        w.cbYpokatSelect(0);              // the same again from the branch choice
        EXPECT_EQ(test::str(w.periodStart()), "2024/02/10");
        EXPECT_EQ(test::str(w.periodEnd()), "2024/04/05");
        // Document 8 and its line are removed before the next damaged date.
        exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = 8").arg(year("Kiniseis")));
        exec(QStringLiteral("DELETE FROM %1 WHERE AA = 8").arg(year("Parastat")));
    }
    // Only damaged dates: nothing is proposed.
    exec(QStringLiteral("UPDATE %1 SET ParDate = ''").arg(year("Parastat")));
    TfiChooseLogForPrint w;
    EXPECT_EQ(test::str(w.periodStart()), "");
    EXPECT_EQ(test::str(w.periodEnd()), "");
}

// The chooser's end date typed as a clerk types it, then the trial balance's preview clicked: the
// same digits are the same date as in every date field (eight digits: the year as typed, six: 20yy),
// and a date that does not exist or is not typed whole is refused where it was typed, named as
// typed, with no report over another period.
TEST_F(Ledger, TheChoosersDatesReadAsEveryDateFieldOrAreRefused) {
    trialBalanceYear();  // 2024/02/10 .. 2024/04/05
    // The exact refusals: one for a day that does not exist, and one for an entry lacking day,
    // month and year, which asks to complete the date or clear it.
    const QString missing = u8("Η ημερομηνία 31/02/2024 δεν υπάρχει.");
    const QString notWhole = u8("Η ημερομηνία «10/05» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την.");
    // Keys typed, the refusal expected, and the end after the click. The cases are eight and six
    // digits for 16/03/2024, 31/02/24, four digits without a year, and Delete on its own. After a
    // refusal the end stays at the proposed 2024/04/05.
    const struct {
        const char* keys;
        QString refusal;
        const char* end;  // the period's end after the click
    } cases[] = {
        {"16032024", {}, "2024/03/16"}, {"160324", {}, "2024/03/16"}, {"310224", missing, "2024/04/05"},
        {"1005", notWhole, "2024/04/05"}, {"", {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        TfiChooseLogForPrint w;
        w.PrintMode = 0;
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // The lists of the proposed period, every first-degree account ticked.
        w.FillTrialBalanceLists();
        for (int i = 0; i < w.clPrimeLog->count(); ++i) w.clPrimeLog->item(i)->setCheckState(Qt::Checked);
        // Messages and modals are cleared before any key is typed.
        test::dialogs().reset();
        w.edBookEndDate->setFocus(Qt::TabFocusReason);
        // Keys go to whichever widget holds focus after setFocus, as a user's keystrokes would.
        if (*c.keys) QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        // Tab takes an accepted date, which refills the lists and clears their ticks, so they are
        // ticked again. The queued handler rejects the preview's dialog.
        if (c.refusal.isEmpty() && *c.keys) {
            // Taken: the lists of the new period, to tick again.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            for (int i = 0; i < w.clPrimeLog->count(); ++i) w.clPrimeLog->item(i)->setCheckState(Qt::Checked);
            test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
        }
        // The preview click is where a refused date shows: one message, focus back on the field,
        // and no report.
        QTest::mouseClick(w.btIsozygioPreview, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(test::str(w.periodEnd()), c.end);
        // The field's own date string must equal the period's end.
        EXPECT_EQ(test::str(w.edBookEndDate->DateStr()), c.end);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(test::dialogs().messages, QStringList{c.refusal});
            EXPECT_EQ(QApplication::focusWidget(), w.edBookEndDate);
            EXPECT_TRUE(w.LastReport.title.isEmpty());  // nothing computed
        } else if (*c.keys) {
            EXPECT_TRUE(test::dialogs().messages.isEmpty()) << test::str(test::dialogs().messages.join(u'|'));
            EXPECT_TRUE(w.LastReport.title.join(u'|').contains(QStringLiteral("Εως : 16/03/2024")))
                << test::str(w.LastReport.title.join(u'|'));
            // An eight-digit entry cut to six digits would read 16/03/20, a 2020 date, so the
            // title must show no such year.
            EXPECT_FALSE(w.LastReport.title.join(u'|').contains(QStringLiteral("2020")));
        } else {
            // An empty end: no period, no lists to choose from, nothing computed.
            EXPECT_EQ(w.clPrimeLog->count(), 0);
            EXPECT_TRUE(w.LastReport.title.isEmpty());
        }
    }
}

TEST(LedgerRules, DateFieldsArePaddedOrEmptied) {
    // A day and month padded with a space still count as complete. A blank day or a partly typed
    // year does not.
    EXPECT_TRUE(TfiChooseLogForPrint::IsDateComplete(QStringLiteral("1 /2 /2024")));
    EXPECT_FALSE(TfiChooseLogForPrint::IsDateComplete(QStringLiteral("  /02/2024")));
    EXPECT_FALSE(TfiChooseLogForPrint::IsDateComplete(QStringLiteral("01/02/20  ")));
    // Single-digit parts are zero-padded. A day the month lacks gives empty text.
    EXPECT_EQ(test::str(TfiChooseLogForPrint::NormalizeDate(QStringLiteral("1 /2 /2024"))), "01/02/2024");
    EXPECT_EQ(test::str(TfiChooseLogForPrint::NormalizeDate(QStringLiteral("31/02/2024"))), "");
}

// ---- Commands -----------------------------------------------------------------------------------

TEST_F(Ledger, LauncherRowsOpenTheChooserInTheirMode) {
    trialBalanceYear();
    // The reference startup hooks supply the commands that runCommand runs.
    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    struct Seen {
        bool kartela = false, isozygio = false, logSet = false;
        int logs = 0;
    };
    // look(s) makes a modal handler that records which buttons and groups the chooser shows and
    // how many accounts it lists, then rejects it. The handler keeps a reference to s, so s must
    // outlive the command run.
    auto look = [](Seen& s) {
        return [&s](QDialog& d) {
            // The modal is taken to be the chooser.
            auto& w = static_cast<TfiChooseLogForPrint&>(d);
            EXPECT_EQ(w.windowTitle(), u8("Επιλογή Λογαριασμών"));
            s.kartela = !w.btKartela->isHidden();
            s.isozygio = !w.btIsozygio->isHidden();
            s.logSet = !w.rgLogSet->isHidden();
            s.logs = w.clLogs->count();
            return int(QDialog::Rejected);
        };
    };
    Seen trial, card;
    test::dialogs().modals.enqueue(look(trial));
    // Each command opens the chooser modally, and the queued handlers answer in order, the first
    // for the first command.
    m.runCommand(QStringLiteral("acIsozygio"));
    test::dialogs().modals.enqueue(look(card));
    m.runCommand(QStringLiteral("acKartelaLog"));
    EXPECT_TRUE(trial.isozygio);
    EXPECT_FALSE(trial.kartela);
    EXPECT_TRUE(trial.logSet);
    EXPECT_TRUE(card.kartela);
    EXPECT_FALSE(card.isozygio);
    EXPECT_FALSE(card.logSet);
    // The year's first to last document: five accounts moved.
    EXPECT_EQ(trial.logs, 5);
    EXPECT_EQ(card.logs, 5);
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

// ---- Damaged rows -------------------------------------------------------------------------------

namespace {

// What the chooser, the trial balance and the ledger card of March show, and the messages each
// showed.
struct LedgerShown {
    // The texts of all three lists of the trial balance window, its printed rows and summary, and
    // the card's printed rows.
    QStringList lists, balanceRows, balanceSummary, cardRows;
    // listMessages holds both windows' list-filling messages, the trial balance window's first.
    QStringList listMessages, balanceMessages, cardMessages;
};

// Each row is joined with '|', so rows compare as single strings.
QStringList joinedRows(const QList<QStringList>& rows) {
    QStringList out;
    for (const QStringList& r : rows) out << r.join(u'|');
    return out;
}

// Runs both windows over March: fill the lists, tick every first-degree account (trial balance) or
// every account (card), click, and reject the dialog. Messages are cleared before each phase so
// every field holds only that phase's messages, and once more at the end so the caller starts
// clean.
LedgerShown ledgerShown() {
    LedgerShown s;
    auto& d = test::dialogs();
    TfiChooseLogForPrint tb;
    tb.PrintMode = 0;
    tb.setPeriod(QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31"));
    d.messages.clear();
    tb.FillTrialBalanceLists();
    s.listMessages = d.messages;
    // List texts in order: prime, then secondary, then accounts.
    for (QListWidget* l : {tb.clPrimeLog, tb.clSecLog, tb.clLogs})
        for (int i = 0; i < l->count(); ++i) s.lists << l->item(i)->text();
    for (int i = 0; i < tb.clPrimeLog->count(); ++i) tb.clPrimeLog->item(i)->setCheckState(Qt::Checked);
    d.messages.clear();
    d.modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    tb.btIsozygioClick(true);
    s.balanceMessages = d.messages;
    s.balanceRows = joinedRows(tb.LastReport.rows);
    s.balanceSummary = tb.LastReport.summary;

    TfiChooseLogForPrint card;
    card.PrintMode = 1;
    card.setPeriod(QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31"));
    d.messages.clear();
    card.FillLedgerCardLists();
    s.listMessages << d.messages;
    for (int i = 0; i < card.clLogs->count(); ++i) card.clLogs->item(i)->setCheckState(Qt::Checked);
    d.messages.clear();
    d.modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    card.btKartelaClick(true);
    s.cardMessages = d.messages;
    s.cardRows = joinedRows(card.LastReport.rows);
    d.messages.clear();
    return s;
}

}  // namespace

// A damaged document or line among the year's: the chooser's lists, the trial balance and the
// ledger card each name it once and show the rest as they are without it (a line is tested on all
// its amounts, its rate, its coefficient and its number wherever it is read, a document on all its
// own amounts wherever it is read: the lists, which read no amounts, and the card, which reads the
// net, leave out the same documents and lines as the trial balance).
TEST_F(Ledger, DamagedRowsAreNamedOnceAndLeftOut) {
    trialBalanceYear();
    // The run without damage. Each damaged run must match it exactly apart from the messages.
    const LedgerShown clean = ledgerShown();
    ASSERT_FALSE(clean.balanceRows.isEmpty());
    ASSERT_FALSE(clean.cardRows.isEmpty());
    // The sound year must raise no message anywhere.
    ASSERT_TRUE(clean.listMessages.isEmpty() && clean.balanceMessages.isEmpty() && clean.cardMessages.isEmpty());

    const QString kiniseis = year("Kiniseis");
    const auto rawLine = [&](const char* net, const char* vat) {
        exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, "
                            "KathariAxia, AxiaFPA, EkpFPA) VALUES (1, 2, '64.00.024', '64', '00', 1, 1, %2, %3, 0)")
                 .arg(kiniseis, QString::fromUtf8(net), QString::fromUtf8(vat)));
    };
    // Each case holds a name, the writes that damage the year, the text that names the damage, and
    // whether the lists and the card must report it.
    struct Case {
        const char* name;
        std::function<void()> damage;
        QString said;
        bool lists, card;  // whether the lists and the card meet it
    };
    const std::vector<Case> cases = {
        {"document dated before the year",
         [&] {
             // Document 8 is dated a day before the year, with a 999 line that would show in any
             // total if counted.
             doc(8, "2023/12/31", "ZZ1");
             line(8, 1, "64.00.024", 999, 99);
         },
         u8("(κλειδί 8): ημερομηνία 31/12/2023 εκτός της χρήσης"), true, true},
        {"malformed date",
         [&] {
             doc(8, "2024-03-12", "ZZ1");
             line(8, 1, "64.00.024", 999, 99);
         },
         u8("(κλειδί 8): μη έγκυρη ημερομηνία «2024-03-12»"), true, true},
        {"net that is text", [&] { rawLine("'12,5 ευρώ'", "3"); },
         u8("(κλειδί 1), γραμμή 2: ποσό που δεν είναι αριθμός («12,5 ευρώ»)"), true, true},
        {"infinite net", [&] { rawLine("9e999", "3"); }, u8("(κλειδί 1), γραμμή 2: ποσό που δεν είναι πεπερασμένο (+inf)"),
         true, true},
        {"infinite VAT", [&] { rawLine("5", "-9e999"); }, u8("(κλειδί 1), γραμμή 2: ποσό που δεν είναι πεπερασμένο (-inf)"),
         true, true},
        {"total that is text",
         [&] {
             rawLine("5", "1");
             // The line's TotalAxia, a column the sound lines leave unset, is set to text.
             exec(QStringLiteral("UPDATE %1 SET TotalAxia = 'abc' WHERE ParAA = 1 AND KinisiNbr = 2").arg(kiniseis));
         },
         u8("(κλειδί 1), γραμμή 2: ποσό που δεν είναι αριθμός («abc»)"), true, true},
        {"line number that is text",
         [&] {
             rawLine("5", "1");
             // The line number itself becomes text. Cleanup finds the line by its non-integer
             // type.
             exec(QStringLiteral("UPDATE %1 SET KinisiNbr = 'x' WHERE ParAA = 1 AND KinisiNbr = 2").arg(kiniseis));
         },
         u8("(κλειδί 1): αριθμός γραμμής που δεν είναι ακέραιος («x»)"), true, true},
        // A rate and a coefficient none of them reads: each leaves the line out all the same.
        {"rate that is text",
         [&] {
             rawLine("5", "1");
             exec(QStringLiteral("UPDATE %1 SET FPAValue = 'x' WHERE ParAA = 1 AND KinisiNbr = 2").arg(kiniseis));
         },
         u8("(κλειδί 1), γραμμή 2: συντελεστής ΦΠΑ που δεν είναι αριθμός («x»)"), true, true},
        {"infinite coefficient",
         [&] {
             rawLine("5", "1");
             exec(QStringLiteral("UPDATE %1 SET MSKK = 9e999 WHERE ParAA = 1 AND KinisiNbr = 2").arg(kiniseis));
         },
         u8("(κλειδί 1), γραμμή 2: συντελεστής ΜΣΚΚ που δεν είναι πεπερασμένος (+inf)"), true, true},
        // A document's own amounts, which none of them reads: each leaves it out with its lines.
        {"infinite document net",
         [&] {
             doc(8, "2024/03/12", "ZZ1");
             line(8, 1, "64.00.024", 999, 99);
             // Document 8's own net is made infinite while its line stays sound.
             exec(QStringLiteral("UPDATE %1 SET KathariAxia = 9e999 WHERE AA = 8").arg(year("Parastat")));
         },
         u8("(κλειδί 8): ποσό που δεν είναι πεπερασμένο (+inf)"), true, true},
        {"document total that is text",
         [&] {
             doc(8, "2024/03/12", "ZZ1");
             line(8, 1, "64.00.024", 999, 99);
             exec(QStringLiteral("UPDATE %1 SET TotalAxia = 'abc' WHERE AA = 8").arg(year("Parastat")));
         },
         u8("(κλειδί 8): ποσό που δεν είναι αριθμός («abc»)"), true, true},
    };
    for (const Case& c : cases) {
        // Write the damage, run both windows, then check the messages and that every output equals
        // the undamaged run.
        c.damage();
        const LedgerShown s = ledgerShown();
        if (c.lists) {
            // One list message per window, each naming the damage.
            ASSERT_EQ(s.listMessages.size(), 2) << c.name;  // one for each window's lists
            test::expectDamageNamedOnce({s.listMessages[0]}, c.said, c.name);
            test::expectDamageNamedOnce({s.listMessages[1]}, c.said, c.name);
        } else {
            test::expectNoDamage(s.listMessages, c.name);
        }
        test::expectDamageNamedOnce(s.balanceMessages, c.said, c.name);
        if (c.card) {
            test::expectDamageNamedOnce(s.cardMessages, c.said, c.name);
        } else {
            test::expectNoDamage(s.cardMessages, c.name);
        }
        EXPECT_EQ(s.lists, clean.lists) << c.name;
        EXPECT_EQ(s.balanceRows, clean.balanceRows) << c.name;
        EXPECT_EQ(s.balanceSummary, clean.balanceSummary) << c.name;
        EXPECT_EQ(s.cardRows, clean.cardRows) << c.name;
        exec(QStringLiteral("DELETE FROM %1 WHERE AA = 8").arg(year("Parastat")));
        exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = 8 OR (ParAA = 1 AND (KinisiNbr = 2 OR typeof(KinisiNbr) <> 'integer'))").arg(kiniseis));
    }
}
