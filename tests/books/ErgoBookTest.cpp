// The building cost book, the book page pre-print, and the launchers of their windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "BookFixture.h"
#include "books/BookHooks.h"
#include "books/ErgoBook.h"
#include "books/ErgoBookWindows.h"
#include "books/ProBook.h"
#include "books/TfiBookEEByParast.h"
#include "books/TextPrintout.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/Storage.h"
#include "platform/report/Report.h"
#include "support/TestSupport.h"

namespace vlt::test {
namespace {

using namespace vlt::books;

// One line of a cost document: its account code, net, VAT and an item code that ends up in
// EidosKinisis (empty when none).
struct CostLine {
    const char* logCode;
    double net;
    double vat;
    const char* item = "";
};

// Each test gets a fresh company with the project branch and two items, E1 and E2. Their
// descriptions show in parentheses on the rows whose lines name them.
class ErgoBookTest : public ::testing::Test {
protected:
    BookCompany co;
    // Branch code of the project the book is computed for; documents of any other branch (branch 1
    // in the golden set) must stay out of it.
    static constexpr int kProject = 2;

    void SetUp() override {
        co.addBranch(kProject, u8("ΟΙΚΟΔΟΜΗ ΠΑΤΗΣΙΩΝ"));
        co.db().exec(QStringLiteral("INSERT INTO %1 (Code, Descr) VALUES ('E1', ?)").arg(co.db().qualified(Scope::Company, QStringLiteral("Eidh"))),
                     {u8("ΤΣΙΜΕΝΤΟ")});
        co.db().exec(QStringLiteral("INSERT INTO %1 (Code, Descr) VALUES ('E2', ?)").arg(co.db().qualified(Scope::Company, QStringLiteral("Eidh"))),
                     {u8("ΣΙΔΗΡΟΣ")});
    }
    // A project document with its lines (account code, net, VAT, item).
    void addCostDocument(const QString& type, const QString& date, const QString& nbr, const std::vector<CostLine>& lines,
                         int branch = kProject) {
        // The document is added with no lines, and its lines are written directly so that LogCode
        // and the item can be set. KinisiNbr counts 1, 2, … in the order the lines are given.
        const int aa = co.addDocument(type, 2, date, nbr, branch, {});
        int n = 0;
        for (const CostLine& l : lines)
            co.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, AxiaFPA, EidosKinisis) "
                                        "VALUES (?, ?, ?, ?, ?, ?)")
                             .arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                         {aa, ++n, QString::fromLatin1(l.logCode), l.net, l.vat, QString::fromLatin1(l.item)});
    }
    // For the default March period, the 10 January document is carried forward, 5 March gives a
    // row, and 6 March has only a non-cost account. The 7 March document is on another branch and
    // 2 April falls after the end, so exactly two rows are expected.
    void addGoldenProject() {
        addCostDocument(u8("ΤΑ"), QStringLiteral("2024/01/10"), QStringLiteral("4"), {{"05.01.024", 1000, 240}});
        addCostDocument(u8("ΤΑ"), QStringLiteral("2024/03/05"), QStringLiteral("5"),
                        {{"05.02.000", 300, 0, "E1"}, {"05.01.024", 100, 24, "E2"}, {"20.00.024", 999, 239.76}});
        addCostDocument(u8("ΤΑ"), QStringLiteral("2024/03/06"), QStringLiteral("6"), {{"20.00.024", 50, 12}});  // no cost line
        addCostDocument(u8("ΤΑ"), QStringLiteral("2024/03/07"), QStringLiteral("7"), {{"05.01.024", 70, 16.8}}, 1);  // another branch
        addCostDocument(u8("ΤΑ"), QStringLiteral("2024/04/02"), QStringLiteral("8"), {{"05.01.024", 10, 2.4}});  // after the end
    }
    std::vector<ErgoRow> compute(const QString& start = QStringLiteral("2024/03/01"), const QString& end = QStringLiteral("2024/03/31")) {
        return ComputeErgoBook(co.db(), {kProject, start, end});
    }
};

TEST_F(ErgoBookTest, RowsCarryForwardAndRunTheProjectCost) {
    addGoldenProject();
    const std::vector<ErgoRow> rows = compute();
    // The carried-forward row followed by document 5: document 6 adds nothing because its only
    // line is on account 20.00.024.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].cells(), (QStringList{QString(), QString(), QString(), u8("Εκ Μεταφοράς ..."), u8("1.000,00"),
                                            u8("240,00"), QString(), u8("1.240,00"), QString()}));
    // Document 5 puts 100 + 24 in the VAT columns and 300 in the column without VAT; its 20.00.024
    // line is not a cost. The running cost is 1,240 + 124 + 300 = 1,664, and the items appear in
    // line order.
    EXPECT_EQ(rows[1].cells(), (QStringList{u8("001"), u8("05/03/2024"), u8("ΤΑ 5"), u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("100,00"), u8("24,00"),
                                            u8("300,00"), u8("1.664,00"), u8("(ΤΣΙΜΕΝΤΟ, ΣΙΔΗΡΟΣ)")}));
    // Totals include the carried row: with VAT 1,000 + 100 = 1,100 and VAT 240 + 24 = 264. The
    // cost total is the last running value, 1,664, not a sum of the column.
    const ErgoTotals t = ergoTotals(rows);
    EXPECT_EQ(ergoAmount(t.withVat), u8("1.100,00"));
    EXPECT_EQ(ergoAmount(t.vat), u8("264,00"));
    EXPECT_EQ(ergoAmount(t.withoutVat), u8("300,00"));
    EXPECT_EQ(ergoAmount(t.cost), u8("1.664,00"));

    // The report: the same totals in its grand-total line, Col8 the last value.
    const report::Report r = ergoBookReport(rows, {});
    // Column 8 is the running cost, so its total is flagged to take the last value. Column 9 of
    // the report joins the counterparty and the items in one cell.
    EXPECT_TRUE(r.columns[7].lastValue);
    EXPECT_EQ(r.rows[1][9], u8("ΠΕΛΑΤΗΣ ΑΕ (ΤΣΙΜΕΝΤΟ, ΣΙΔΗΡΟΣ)"));

    // A credit document lowers the cost; a document without a counterparty shows its reason.
    addCostDocument(u8("ΠΤ"), QStringLiteral("2024/03/20"), QStringLiteral("9"), {{"05.01.024", 50, 12}});
    // A document with no counterparty but with a text, followed by a line attached through MAX(AA)
    // to the document just added. Its 20 with no VAT raises the cost to 1,622.
    co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/03/21"), QStringLiteral("10"), kProject, {}, QString(), u8("ΕΡΓΑΤΙΚΑ"));
    co.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia) VALUES ((SELECT MAX(AA) FROM %2), 1, '05.03.000', 20)")
                     .arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis")), co.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
    const std::vector<ErgoRow> more = compute();
    ASSERT_EQ(more.size(), 4u);
    EXPECT_EQ(more[2].cells(), (QStringList{u8("002"), u8("20/03/2024"), u8("ΠΤ 9"), u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("-50,00"), u8("-12,00"),
                                            QString(), u8("1.602,00"), QString()}));
    EXPECT_EQ(more[3].col4, u8("ΕΡΓΑΤΙΚΑ"));
    EXPECT_EQ(more[3].col8, u8("1.622,00"));

    // From the first document on: no carried-forward row.
    EXPECT_EQ(compute(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")).front().col1, u8("001"));
    // A branch with no documents gives no rows at all, not even a carried-forward row.
    EXPECT_TRUE(ComputeErgoBook(co.db(), {7, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")}).empty());
}

// The report's totals of 0 print nothing, as the rows' amounts of 0 do: a book without VAT and
// without costs free of VAT shows only the costs with VAT and the project cost.
TEST_F(ErgoBookTest, TotalsOfZeroPrintEmpty) {
    // Only the amount with VAT and the cost are set, so every other column, and its total, must
    // print nothing rather than 0,00.
    ErgoRow row;
    row.col1 = QStringLiteral("001");
    row.col2 = QStringLiteral("05/03/2024");
    row.col3 = u8("ΤΑ 5");
    row.col4 = u8("ΠΕΛΑΤΗΣ ΑΕ");
    row.col5 = QStringLiteral("12,34");
    row.col8 = QStringLiteral("12,34");
    const report::Report r = ergoBookReport({row}, {});
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ergo.pdf"));
    ASSERT_TRUE(report::writePdf(r, pdf));
    const QStringList pages = test::pdfPages(pdf);
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    const QString all = pages.join(QString());
    // Four occurrences: the row's two amounts and the two matching totals.
    EXPECT_EQ(all.count(QStringLiteral("12,34")), 4) << all.toStdString();  // the row and the totals
    EXPECT_FALSE(all.contains(QStringLiteral("0,00"))) << all.toStdString();
}

TEST_F(ErgoBookTest, TheThousandthEntryFollowsTheNineHundredNinetyNinth) {
    // One transaction around the 1,000 inserts, committed before computing so the book sees them.
    Transaction tr(co.db());
    for (int i = 0; i < 1000; ++i)
        addCostDocument(u8("ΤΑ"), QStringLiteral("2024/05/%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')), QString::number(i + 1),
                        {{"05.01.024", 1, 0.24}});
    tr.commit();
    const std::vector<ErgoRow> rows = compute(QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"));
    ASSERT_EQ(rows.size(), 1000u);
    // Entry numbers are padded to three digits up to 999; the thousandth shows all four digits
    // instead of being cut or wrapped.
    EXPECT_EQ(rows[998].col1, QStringLiteral("999"));
    EXPECT_EQ(rows[999].col1, QStringLiteral("1000"));
    // Each document adds 1 + 0.24, so 1,000 of them run the cost to 1,240.00.
    EXPECT_EQ(rows[999].col8, u8("1.240,00"));
}

TEST_F(ErgoBookTest, DocumentsRunByDateThenEntryAndLinesByTheirNumber) {
    // Entered out of date order, two on one date whose type and number sort the other way, and a
    // document whose lines were written out of their order, one of them from another document
    // in between: the book runs by date, then by entry, each document's lines by number.
    const QString kin = co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"));
    // Entered first but dated 9 March, so it must come last. The two 2 March documents are entered
    // ΤΑ 9 and then ΑΑ 1, so entry order rather than type or number puts ΤΑ 9 first.
    const int late = co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/03/09"), QStringLiteral("1"), kProject, {});
    const int first = co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/03/02"), QStringLiteral("9"), kProject, {}, QStringLiteral("000000000"));
    const int second = co.addDocument(u8("ΑΑ"), 2, QStringLiteral("2024/03/02"), QStringLiteral("1"), kProject, {}, QString(), u8("ΑΜΟΙΒΗ"));
    const auto line = [&](int aa, int nbr, const char* code, double net, double vat, const char* item = "") {
        co.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, AxiaFPA, EidosKinisis) VALUES (?, ?, ?, ?, ?, ?)").arg(kin),
                     {aa, nbr, QString::fromLatin1(code), net, vat, QString::fromLatin1(item)});
    };
    line(first, 3, "05.01.024", 0.1, 0.02, "E2");
    line(late, 1, "05.01.000", 7, 0);
    line(first, 1, "05.01.000", 0.2, 0, "E1");
    line(second, 1, "05.00.024", 5, 1.2, "XX");  // an item not in the list shows nothing
    line(first, 2, "05.01.024", 0.3, 0.07);
    // With this line left out, document 9 gives with VAT 0.3 + 0.1 = 0.40, VAT 0.07 + 0.02 = 0.09
    // and without VAT 0.20, so its cost is 0.69.
    line(first, 4, "60.00.024", 900, 216);  // not a cost: left out
    const std::vector<ErgoRow> rows = compute();
    ASSERT_EQ(rows.size(), 3u);
    // Running on: ΑΑ 1 adds 6.20 to reach 6.89, then the late document's 7 without VAT reaches
    // 13.89. The first row's counterparty cell is empty for the tax number given.
    EXPECT_EQ(rows[0].cells(), (QStringList{u8("001"), u8("02/03/2024"), u8("ΤΑ 9"), QString(), u8("0,40"), u8("0,09"), u8("0,20"),
                                            u8("0,69"), u8("(ΤΣΙΜΕΝΤΟ, ΣΙΔΗΡΟΣ)")}));
    EXPECT_EQ(rows[1].cells(), (QStringList{u8("002"), u8("02/03/2024"), u8("ΑΑ 1"), u8("ΑΜΟΙΒΗ"), u8("5,00"), u8("1,20"), QString(),
                                            u8("6,89"), QString()}));
    EXPECT_EQ(rows[2].cells(), (QStringList{u8("003"), u8("09/03/2024"), u8("ΤΑ 1"), u8("ΠΕΛΑΤΗΣ ΑΕ"), QString(), QString(), u8("7,00"),
                                            u8("13,89"), QString()}));
}

TEST_F(ErgoBookTest, ManyCounterpartiesAreNamedFromTheirFile) {
    // Of 600 documents with their own tax numbers, those on file show the surname, the others
    // nothing.
    Database& d = co.db();
    const QString syn = d.qualified(Scope::Shared, QStringLiteral("Syn"));
    Transaction tr(d);
    for (int i = 0; i < 600; ++i) {
        // Nine-digit tax numbers 100000000 to 100000599; every third (i divisible by 3) is left
        // off file.
        const QString afm = QStringLiteral("%1").arg(100000000 + i);
        if (i % 3 != 0) d.exec(QStringLiteral("INSERT INTO %1 (Afm, LastName) VALUES (?, ?)").arg(syn), {afm, QStringLiteral("N%1").arg(i)});
        const int aa = co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/03/10"), QString::number(i), kProject, {}, afm);
        d.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia) VALUES (?, 1, '05.01.024', 1)")
                   .arg(d.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
               {aa});
    }
    tr.commit();
    const std::vector<ErgoRow> rows = compute();
    ASSERT_EQ(rows.size(), 600u);
    for (const ErgoRow& r : rows) {
        // All documents share one date, so rows are matched back to i through the document number
        // rather than their position.
        const int i = r.col3.mid(3).toInt();  // "ΤΑ i"
        EXPECT_EQ(r.col4, i % 3 != 0 ? QStringLiteral("N%1").arg(i) : QString()) << i;
    }
}

TEST_F(ErgoBookTest, PeriodEndsBeyondAsciiCompareAsTexts) {
    // Ends that are not plain digits are compared as texts, as the book always compared them: a
    // document dated after the start's text is shown, one before it carried forward.
    addGoldenProject();
    // A private-use character after the date makes the bounds non-digit texts. As texts,
    // "2024/03/01" + U+E000 sorts after any document dated 2024/03/01, so the book should match a
    // plain period from 2 March.
    const QString start = QStringLiteral("2024/03/01") + QChar(0xE000);
    const std::vector<ErgoRow> odd = compute(start, QStringLiteral("2024/03/31") + QChar(0xE000));
    const std::vector<ErgoRow> plain = compute(QStringLiteral("2024/03/02"), QStringLiteral("2024/03/31"));
    ASSERT_EQ(odd.size(), plain.size());
    for (size_t i = 0; i < odd.size(); ++i) EXPECT_EQ(odd[i].cells(), plain[i].cells()) << i;
    // With empty bounds no document falls in the period, and no rows are returned.
    EXPECT_TRUE(compute(QString(), QString()).empty());
}

// In these cases 0.004 and −0.0049 show as 0,00 and print empty, while 0.005 rounds away from zero
// to 0,01. The value 999.995 carries into a new thousands group, 1.000,00.
TEST(ErgoAmountTest, WritesTheShownAmountOrNothing) {
    // The book's amounts read exactly as formatAmount writes them, empty where the shown amount
    // is 0: ties of the third decimal, signs, grouping, large and tiny amounts.
    const std::vector<std::pair<double, const char*>> cases = {
        {0.0, ""},           {-0.0, ""},          {0.004, ""},          {-0.0049, ""},         {0.005, "0,01"},
        {-0.005, "-0,01"},   {7.175, "7,18"},     {-7.175, "-7,18"},    {2.675, "2,68"},       {1.005, "1,01"},
        {0.1 + 0.2, "0,30"}, {999.995, "1.000,00"}, {1234567.891, "1.234.567,89"}, {-1000, "-1.000,00"},
        {12345678901234.56, "12.345.678.901.234,60"}, {1e16, "10.000.000.000.000.000,00"}};
    for (const auto& [x, text] : cases) EXPECT_EQ(ergoAmount(x), QString::fromUtf8(text)) << x;
    // Sums of cents and their thirds, as running totals make them.
    double running = 0;
    // 20,000 running sums of cents and thirds, each checked with its negation and three other
    // series. ASSERT stops at the first mismatch instead of reporting thousands.
    for (int i = 0; i < 20000; ++i) {
        running += (i % 7 - 3) * 0.01 + (i % 13) * 10.07 / 3;
        for (const double x : {running, -running, i / 1000.0, i * 0.005, i * 1.115}) {
            const QString expected = shownAmount(x) == 0.0 ? QString() : formatAmount(x);
            ASSERT_EQ(ergoAmount(x), expected) << x;
        }
    }
}

TEST_F(ErgoBookTest, TextModeHasTheHeadingsAndTwentyFourRowsAPage) {
    addGoldenProject();
    const QStringList lines =
        written([&](TextPrintout& out) { PrintErgoBookText(out, compute(), QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024")); });
    // The heading is twelve lines: a SI control character, five blank lines, two period lines, a
    // blank, two title lines and a blank.
    const QStringList head = {
        QString(QChar(15)), QString(), QString(), QString(), QString(), QString(),
        sp(103) + u8("Περίοδος από : 01/03/2024"), sp(103) + u8("         έως : 31/03/2024"), QString(),
        u8("   Α/Α    Ημερομηνία    Παραστατικό               Σχόλια                 Δαπάνες με       Φ.Π.Α.      Δαπάνες  "
           "     Κόστος Έργου"),
        sp(76) + u8("Φ.Π.Α.") + sp(18) + u8("χωρίς Φ.Π.Α."), QString()};
    // After the heading come two lines per row (the amounts, then the items line) and three
    // closing lines: a blank, the totals and a form feed.
    ASSERT_EQ(lines.size(), head.size() + 4 + 3);
    EXPECT_EQ(lines.mid(0, head.size()), head);
    EXPECT_EQ(lines[12], sp(6) + sp(4) + sp(14) + sp(14) + u8("Εκ Μεταφοράς ...") + sp(17) + sp(4) + u8("1.000,00") + sp(7) +
                             u8("240,00") + sp(16) + sp(8) + u8("1.240,00"));
    // The carried-forward row has no items, so its second line is only the 38-space indent.
    EXPECT_EQ(lines[13], sp(38));
    EXPECT_EQ(lines[14], sp(3) + u8("001") + sp(4) + u8("05/03/2024") + sp(4) + u8("ΤΑ 5") + sp(10) + u8("ΠΕΛΑΤΗΣ ΑΕ") + sp(23) +
                             sp(6) + u8("100,00") + sp(8) + u8("24,00") + sp(10) + u8("300,00") + sp(8) + u8("1.664,00"));
    EXPECT_EQ(lines[15], sp(38) + u8("(ΤΣΙΜΕΝΤΟ, ΣΙΔΗΡΟΣ)"));
    EXPECT_EQ(lines[16], QString());
    EXPECT_EQ(lines[17], sp(50) + u8("Σύνολα : ") + sp(12) + sp(4) + u8("1.100,00") + sp(7) + u8("264,00") + sp(10) +
                             u8("300,00") + sp(8) + u8("1.664,00"));
    EXPECT_EQ(lines[18], QString(QChar(12)));

    // 25 rows: a form feed after the 24th, and the heading again.
    std::vector<ErgoRow> many(25);
    for (int i = 0; i < 25; ++i) many[size_t(i)].col4 = QString::number(i);
    const QStringList pages = written([&](TextPrintout& out) { PrintErgoBookText(out, many, QString(), QString()); });
    // Index 0 is SI, then 11 more heading lines and 24 rows of two lines each: the form feed falls
    // right after the 24th row.
    EXPECT_EQ(pages.indexOf(QString(QChar(12))), 1 + 11 + 48);
    // One form feed closes the first page and one closes the last, with the heading printed again
    // for the 25th row.
    EXPECT_EQ(pages.count(QString(QChar(12))), 2);
    EXPECT_EQ(pages.filter(u8("Περίοδος από")).size(), 2);
}

// A document of the project with a damaged date: the project's first and last sound dates are
// proposed.
TEST_F(ErgoBookTest, TheProposedPeriodComesFromSoundDatesOnly) {
    addGoldenProject();  // 2024/01/10 .. 2024/04/02
    const QString parastat = co.db().qualified(Scope::Year, QStringLiteral("Parastat"));
    StartupHooks hooks;
    books::installStartupHooks(hooks);
    TfiMain main(hooks);
    // Each date is damaged in a different way: empty, not a date, a day that does not exist,
    // impossible, or just outside the year. None may move the proposal away from the golden range
    // 2024/01/10..2024/04/02.
    for (const char* date : {"", "abc", "2024/02/30", "9999/99/99", "2023/12/31", "2025/01/01"}) {
        SCOPED_TRACE(date);
        const int aa = co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/03/03"), QStringLiteral("77"), kProject, {});
        co.db().exec(QStringLiteral("UPDATE %1 SET ParDate = ? WHERE AA = ?").arg(parastat), {QString::fromLatin1(date), aa});
        // A new window for each date so the proposal is made afresh. The document is deleted at
        // the end of the loop so only one damaged document exists at a time.
        TfiErgoBook w(main);
        // Index 2 is the project's entry, as the window test below checks through ProjectCode.
        w.cbYpokat->setCurrentIndex(2);
        w.cbYpokatSelect();
        EXPECT_EQ(w.edBookStartDate->DateStr(), QStringLiteral("2024/01/10"));
        EXPECT_EQ(w.edBookEndDate->DateStr(), QStringLiteral("2024/04/02"));
        co.db().exec(QStringLiteral("DELETE FROM %1 WHERE AA = ?").arg(parastat), {aa});
    }
}

TEST_F(ErgoBookTest, WindowFillsTheDatesAndPrintsInTextMode) {
    addGoldenProject();
    StartupHooks hooks;
    books::installStartupHooks(hooks);
    TfiMain main(hooks);
    TfiErgoBook w(main);
    EXPECT_EQ(w.windowTitle(), u8("Βιβλίο Κοστολογίου Οικοδομών"));
    ASSERT_EQ(w.cbYpokat->count(), 3);
    EXPECT_EQ(w.cbYpokat->itemText(0), u8("Επιλέξτε Έργο (Υποκατάστημα)"));
    // Printing stays disabled until a project is chosen.
    EXPECT_FALSE(w.btBookPrint->isEnabled());
    w.cbYpokat->setCurrentIndex(2);
    w.cbYpokatSelect();
    EXPECT_EQ(w.ProjectCode, kProject);
    EXPECT_TRUE(w.btBookPrint->isEnabled());
    EXPECT_EQ(w.edBookStartDate->DateStr(), QStringLiteral("2024/01/10"));
    EXPECT_EQ(w.edBookEndDate->DateStr(), QStringLiteral("2024/04/02"));
    // Choosing the project also sets the main window's period end to the proposed end.
    EXPECT_EQ(main.PeriodEndDate.str(), QStringLiteral("2024/04/02"));

    QTemporaryDir tmp;
    const QString log = tmp.filePath(QStringLiteral("args"));
    // A stub print command records its arguments in the log. Clearing the command afterwards keeps
    // it from reaching later prints.
    ASSERT_TRUE(installPrintQueueStub(tmp.filePath(QStringLiteral("lp")), log));
    w.edBookStartDate->setDateStr(QStringLiteral("2024/03/01"));
    w.cbPrintOnKroystiko->setChecked(true);
    w.btBookPreview->click();
    setPrintQueueCommand(QString());
    EXPECT_EQ(dialogs().messages, QStringList{});
    // From 1 March to 2 April: the carried January document, document 5 and the 2 April document
    // 8.
    ASSERT_EQ(w.Rows.size(), 3u);
    const QString file = textPrintFile('E', QString::fromLatin1(DocumentCompany::kCompanyAfm));
    QFile args(log);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The text book is written to the company's 'E' print file, and only that path is passed to
    // the print command.
    EXPECT_EQ(QString::fromUtf8(args.readAll()).trimmed(), file);
    QFile e(file);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    // The file opens with the SI character and uses CRLF line ends, matching the heading's first
    // lines.
    EXPECT_TRUE(e.readAll().startsWith("\x0f\r\n\r\n"));

    // The report on a PDF file.
    w.cbPrintOnKroystiko->setChecked(false);
    co.session().PrintSetup.output = report::PrintSetup::PdfFile;
    co.session().PrintSetup.outputFileName = tmp.filePath(QStringLiteral("ergo.pdf"));
    // The print dialog is answered by a queued handler that accepts it, so the PDF is written
    // without user input.
    dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    w.btBookPrint->click();
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("ergo.pdf"))));
    EXPECT_EQ(dialogs().messages, QStringList{});
}

// A start typed after the end: the window refuses it by name and computes nothing; the
// computation called so gives no rows rather than a book that drops the carried documents.
TEST_F(ErgoBookTest, StartAfterEndIsRefused) {
    addGoldenProject();
    // Computed directly with a start after the end, the book gives no rows. It does not produce a
    // book from which the carried documents are dropped.
    EXPECT_TRUE(compute(QStringLiteral("2024/03/31"), QStringLiteral("2024/03/01")).empty());
    EXPECT_TRUE(ergoPeriodReversed({kProject, QStringLiteral("2024/03/02"), QStringLiteral("2024/03/01")}));
    EXPECT_FALSE(ergoPeriodReversed({kProject, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/01")}));
    // An equal start and end is a valid one-day period and still gives rows.
    EXPECT_FALSE(compute(QStringLiteral("2024/03/01"), QStringLiteral("2024/03/01")).empty());

    StartupHooks hooks;
    books::installStartupHooks(hooks);
    TfiMain main(hooks);
    TfiErgoBook w(main);
    // The window must be shown and active so the typed keys reach its date edits.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.cbYpokat->setCurrentIndex(2);
    w.cbYpokatSelect();
    w.cbPrintOnKroystiko->setChecked(true);
    // Focus the edit, go to its start, type ddmmyyyy digits and confirm with Return.
    const auto type = [](QWidget* edit, const QString& digits) {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClicks(edit, digits);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    type(w.edBookStartDate, QStringLiteral("31032024"));
    type(w.edBookEndDate, QStringLiteral("01032024"));
    EXPECT_EQ(w.edBookStartDate->DateStr(), QStringLiteral("2024/03/31"));
    EXPECT_EQ(w.edBookEndDate->DateStr(), QStringLiteral("2024/03/01"));
    dialogs().reset();
    QTest::mouseClick(w.btBookPreview, Qt::LeftButton);
    // Exactly the reversal message, no rows, and no print dialog asked.
    EXPECT_EQ(dialogs().messages, QStringList{ergoPeriodReversedMessage()});
    EXPECT_TRUE(w.Rows.empty());
    EXPECT_TRUE(dialogs().modals.isEmpty());

    // Mended, the book is made.
    QTemporaryDir tmp;
    // Text mode prints through the command, so a stub is needed before the mended period is
    // printed.
    ASSERT_TRUE(installPrintQueueStub(tmp.filePath(QStringLiteral("lp")), tmp.filePath(QStringLiteral("args"))));
    type(w.edBookStartDate, QStringLiteral("01032024"));
    type(w.edBookEndDate, QStringLiteral("31032024"));
    dialogs().reset();
    QTest::mouseClick(w.btBookPreview, Qt::LeftButton);
    EXPECT_EQ(dialogs().messages, QStringList{});
    ASSERT_EQ(w.Rows.size(), 2u);
    const std::vector<ErgoRow> mended = w.Rows;

    // A cost line whose amount is a text: left out of the book and named.
    co.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, AxiaFPA) VALUES (2, 9, '05.01.024', 'x', 1)")
                     .arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    dialogs().reset();
    QTest::mouseClick(w.btBookPreview, Qt::LeftButton);
    setPrintQueueCommand(QString());
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].contains(u8("«ΤΑ 5» (κλειδί 2), γραμμή 9: ποσό που δεν είναι αριθμός («x»)")))
        << str(dialogs().messages[0]);
    // The damaged line is named in the message but leaves every row as it was before it was added.
    ASSERT_EQ(w.Rows.size(), mended.size());
    for (size_t i = 0; i < mended.size(); ++i) EXPECT_EQ(w.Rows[i].cells(), mended[i].cells());
}

// ---- Pre-print -----------------------------------------------------------------------------------

TEST(ProBookTest, NumbersDigitsAndTheTextPage) {
    // Page numbers are zero-padded to the digit count given.
    EXPECT_EQ(pageNumberText(1, 2), QStringLiteral("01"));
    EXPECT_EQ(pageNumberText(3, 2), QStringLiteral("03"));
    EXPECT_EQ(pageNumberText(150, 3), QStringLiteral("150"));
    // The count never drops below 2 and grows with the digits of the number: 99 needs 2, 100 needs
    // 3.
    for (const auto& [n, d] : std::vector<std::pair<int, int>>{{1, 2}, {99, 2}, {100, 3}, {150, 3}, {1000, 4}, {10000, 5}, {100000, 6}})
        EXPECT_EQ(pageNumberDigits(n), d) << n;

    ProBookPages p{u8("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ"), u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"), QStringLiteral("094014201"), u8("Α ΑΘΗΝΩΝ"), 7, 7, 2};
    const QStringList page = written([&](TextPrintout& out) { PrintProBookText(out, p, 135); });
    // One page for number 7: SI, the title, a blank, the name, the tax number line ending in "07",
    // the tax office line, and a form feed.
    EXPECT_EQ(page, (QStringList{QString(QChar(15)), sp(51) + u8("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ"), QString(),
                                 u8("Επωνυμία : ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"), u8("  Α.Φ.Μ. : 094014201") + sp(105) + u8("07"),
                                 u8("  Δ.Ο.Υ. : Α ΑΘΗΝΩΝ"), QString(QChar(12))}));
    EXPECT_EQ(page[4].size(), 127);  // the number ends in column 127
    // Pages 1 to 3 print three pages, each ending in its own number and followed by its own form
    // feed.
    p.from = 1;
    p.to = 3;
    const QStringList three = written([&](TextPrintout& out) { PrintProBookText(out, p, 135); });
    EXPECT_EQ(three.filter(QRegularExpression(QStringLiteral("0[123]$"))).size(), 3);
    EXPECT_EQ(three.count(QString(QChar(12))), 3);
    // A last number below the first prints only the leading SI line.
    p.to = 0;
    EXPECT_EQ(written([&](TextPrintout& out) { PrintProBookText(out, p, 135); }).size(), 1);
}

TEST(ProBookTest, WindowRaisesTheDigitsAndPrintsOnePagePerNumber) {
    DocumentCompany co;
    StartupHooks hooks;
    books::installStartupHooks(hooks);
    TfiMain main(hooks);
    TfiProBook w(main);
    EXPECT_EQ(w.windowTitle(), u8("Προεκτύπωση Βιβλίου Εσόδων - Εξόδων"));
    EXPECT_EQ(w.edPsifia->value(), 2);
    w.edApoNo->setValue(150);
    w.edApoNoExit();
    // Leaving the first-number field with 150 raises the digits to 3 and makes 3 the least
    // allowed, so fewer digits cannot be chosen.
    EXPECT_EQ(w.edPsifia->value(), 3);
    EXPECT_EQ(w.edPsifia->minimum(), 3);

    QTemporaryDir tmp;
    co.session().PrintSetup.output = report::PrintSetup::PdfFile;
    co.session().PrintSetup.outputFileName = tmp.filePath(QStringLiteral("pages.pdf"));
    w.edApoNo->setValue(1);
    w.edEosNo->setValue(3);
    dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    w.btPrintProBook->click();
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("pages.pdf"))));
    EXPECT_EQ(dialogs().messages, QStringList{});
    // A last number below the first prints nothing and asks nothing.
    w.edApoNo->setValue(5);
    w.edEosNo->setValue(4);
    w.btPrintProBook->click();
    EXPECT_TRUE(dialogs().modals.isEmpty());
}

// A page number re-entered and left unchanged (Tab or Enter), or typed again as it was, keeps the
// digits the clerk chose; a changed number sets them from itself again.
TEST(ProBookTest, ANumberLeftUnchangedKeepsTheDigitsChosen) {
    DocumentCompany co;
    StartupHooks hooks;
    books::installStartupHooks(hooks);
    TfiMain main(hooks);
    for (const int key : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        TfiProBook w(main);
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.edEosNo->setFocus(Qt::TabFocusReason);
        test::type(w.edEosNo, QStringLiteral("1500"));
        QTest::keyClick(w.edEosNo, Qt::Key(key));
        // 1,500 needs four digits, which the edit sets on leaving the field.
        ASSERT_EQ(w.edPsifia->value(), 4);
        w.edPsifia->setValue(7);
        for (TEditInt* number : {w.edApoNo, w.edEosNo}) {
            number->setFocus(Qt::TabFocusReason);
            QTest::keyClick(number, Qt::Key(key));
            EXPECT_EQ(w.edPsifia->value(), 7) << test::str(number->objectName());
        }
        // The same number typed again is no change either.
        w.edEosNo->setFocus(Qt::TabFocusReason);
        test::type(w.edEosNo, QStringLiteral("1500"));
        QTest::keyClick(w.edEosNo, Qt::Key(key));
        EXPECT_EQ(w.edPsifia->value(), 7);
        w.edApoNo->setFocus(Qt::TabFocusReason);
        test::type(w.edApoNo, QStringLiteral("150"));
        QTest::keyClick(w.edApoNo, Qt::Key(key));
        // 150 differs from the number held, so the digits are set from it alone, to 3. They are
        // not kept at the 4 that the last number 1,500 needs.
        EXPECT_EQ(w.edPsifia->value(), 3);
    }
}

// ---- Launchers -----------------------------------------------------------------------------------

struct LauncherRow {
    const char* action;
    const char* window;
    std::function<void(QWidget&)> check;  // presets in place while it shows; may be empty
    // When set, the command leaves an MDI child open, found by object name, instead of a modal
    // dialog the test answers.
    bool mdi = false;                      // an MDI child left open rather than a modal window
};

TEST(BookLaunchers, EachCommandOpensItsWindowModally) {
    DocumentCompany co;
    // The tax office is set so the pre-print window's preset can be checked.
    co.session().CurrentCompany.SubmitDoy = u8("Α ΑΘΗΝΩΝ");
    StartupHooks hooks;
    books::installStartupHooks(hooks);
    TfiMain main(hooks);
    const QList<LauncherRow> rows = {
        {"acErgoBook", "fiErgoBook", {}},
        {"acProBook", "fiProBook",
         [](QWidget& d) {
             auto& p = dynamic_cast<TfiProBook&>(d);
             EXPECT_EQ(p.edTitle->text(), u8("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ"));
             EXPECT_EQ(p.edEpwnymia->text(), u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"));
             EXPECT_EQ(p.edAFM->text(), QString::fromLatin1(DocumentCompany::kCompanyAfm));
             EXPECT_EQ(p.edDOY->text(), u8("Α ΑΘΗΝΩΝ"));
         }},
        {"acHmerologio", "fiBookEEByParast",
         [](QWidget& w) {
             auto& j = dynamic_cast<books::TfiBookEEByParast&>(w);
             EXPECT_EQ(j.edBookStartDate->DateStr(), QStringLiteral("2024/01/01"));
             EXPECT_EQ(j.edBookEndDate->DateStr(), QStringLiteral("2024/12/31"));
             EXPECT_EQ(j.PrintEndDate, QStringLiteral("2024/12/31"));
         },
         true},
    };
    for (const LauncherRow& r : rows) {
        SCOPED_TRACE(r.action);
        dialogs().reset();
        bool shown = false;
        if (r.mdi) {
            main.runCommand(QString::fromLatin1(r.action));
            QWidget* w = main.findChild<QWidget*>(QString::fromLatin1(r.window));
            ASSERT_NE(w, nullptr);
            if (r.check) r.check(*w);
            EXPECT_EQ(dialogs().messages, QStringList{});
            continue;
        }
        // The queued handler records that a dialog appeared, checks its name and presets, then
        // rejects it so the command returns.
        dialogs().modals.enqueue([&](QDialog& d) {
            shown = true;
            EXPECT_EQ(d.objectName(), QString::fromLatin1(r.window));
            if (r.check) r.check(d);
            return int(QDialog::Rejected);
        });
        main.runCommand(QString::fromLatin1(r.action));
        EXPECT_TRUE(shown);
        EXPECT_EQ(dialogs().messages, QStringList{});
    }
    // The pre-print's menu entry is hidden and never enabled.
    main.acmMainUpdate();
    EXPECT_FALSE(main.action(QStringLiteral("acProBook"))->isVisible());
    EXPECT_FALSE(main.action(QStringLiteral("acProBook"))->isEnabled());
    EXPECT_EQ(main.action(QStringLiteral("acErgoBook"))->text(), u8("Βιβλίο Κοστολογίου Οικοδομών"));
}

}  // namespace
}  // namespace vlt::test
