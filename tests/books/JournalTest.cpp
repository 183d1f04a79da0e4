// The journal by document: its year grids, the period cut and the summaries, on small
// hand-checked companies.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "BookFixture.h"
#include "books/Journal.h"

namespace vlt::test {
namespace {

using books::BookGrid;
using books::JournalPositions;
using books::RowKind;
using books::Side;

QString monthRow(const char* month, int year) {
    return u8("ΣΥΝΟΛΟ ΜΗΝΑ ( ") + u8(month) + QStringLiteral("  ") + QString::number(year) + QStringLiteral(" )");
}

books::JournalRequest journalRequest(int branch = -1, const QString& end = QStringLiteral("2024/12/31")) {
    books::JournalRequest r;
    r.xrisiCode = 1;
    r.branchCode = branch;
    r.periodEnd = end;
    return r;
}

struct Side2 {
    BookGrid year;
    JournalPositions positions;
    QStringList problems;
};

Side2 yearGrid(BookCompany& co, Side side, const books::JournalRequest& r = journalRequest()) {
    Side2 s;
    s.year = books::BuildJournalYearGrid(co.root.dm(), r, side, s.positions, s.problems);
    return s;
}

std::vector<QStringList> shownRows(const BookGrid& g) {
    std::vector<QStringList> out;
    for (int r = 1; r < g.rowCount(); ++r) out.push_back(shownRow(g, r));
    return out;
}

// Income on 70.00 at 24 %: nets 100 on 05/01, 200 on 10/01, 300 on 03/02, 400 on 20/02.
class JournalPeriod : public ::testing::Test {
protected:
    void SetUp() override {
        int i = 0;
        for (auto [date, net] : {std::pair{"2024/01/05", 100.0}, {"2024/01/10", 200.0}, {"2024/02/03", 300.0}, {"2024/02/20", 400.0}})
            co.addDocument(u8("ΤΠ"), 1, QString::fromLatin1(date), QString::number(++i), 0,
                           {{"70", "00", net, net * 0.24, 24}});
        income = yearGrid(co, Side::Income);
    }
    BookCompany co;
    Side2 income;
};

TEST_F(JournalPeriod, YearGridHasEveryDocumentWithMonthAndProgressiveRows) {
    const BookGrid& y = income.year;
    EXPECT_TRUE(income.problems.isEmpty());
    ASSERT_EQ(books::journalColCount(y), 6);
    EXPECT_EQ(books::journalCellText(y, 0, 0), u8("ΑΑ Άρθρου"));
    EXPECT_EQ(books::journalCellText(y, 2, 0), u8("Κ.Κ.-Παρ/κό"));
    EXPECT_EQ(books::journalCellText(y, 5, 0), u8("Φ.Π.Α. 24,00%"));
    // Column 0: AA and article, "-0" before numbering; columns 1-2 the date and type + number.
    EXPECT_EQ(books::journalCellText(y, 0, 1), QStringLiteral("1-0"));
    EXPECT_EQ(books::journalCellText(y, 1, 1), QStringLiteral("05/01/2024"));
    EXPECT_EQ(books::journalCellText(y, 2, 1), u8("ΤΠ 1"));
    const QString c = u8("ΠΕΛΑΤΗΣ ΑΕ"), prog = u8("Προοδευτικό Σύνολο");
    const std::vector<QStringList> expected = {
        {c, u8("100,00"), u8("24,00")},
        {c, u8("200,00"), u8("48,00")},
        {monthRow("ΙΑΝΟΥΑΡΙΟΣ", 2024), u8("300,00"), u8("72,00")},
        {prog, u8("300,00"), u8("72,00")},
        {c, u8("300,00"), u8("72,00")},
        {c, u8("400,00"), u8("96,00")},
        {monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2024), u8("700,00"), u8("168,00")},
        {prog, u8("1.000,00"), u8("240,00")},
    };
    // The period's end is the year's: the months up to December follow, empty, carrying the total.
    ASSERT_EQ(y.rowCount(), 1 + int(expected.size()) + 2 * 10);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shownRow(y, int(i) + 1), expected[i]) << i;
    EXPECT_EQ(shownRow(y, y.rowCount() - 2), (QStringList{monthRow("ΔΕΚΕΜΒΡΙΟΣ", 2024), "", ""}));
    EXPECT_EQ(shownRow(y, y.rowCount() - 1), (QStringList{prog, u8("1.000,00"), u8("240,00")}));
    // No expense document: the expense side is its titles only.
    const Side2 expense = yearGrid(co, Side::Expense);
    EXPECT_EQ(expense.year.rowCount(), 1);
    EXPECT_EQ(books::journalColCount(expense.year), 4);
}

TEST_F(JournalPeriod, CutInsideAMonthCarriesForwardAndStarsTheMonth) {
    struct Case {
        const char* start;
        const char* end;
        std::vector<QStringList> rows;
    };
    const QString c = u8("ΠΕΛΑΤΗΣ ΑΕ"), prog = u8("Προοδευτικό Σύνολο"), carried = u8("Εκ μεταφοράς...");
    const std::vector<Case> cases = {
        {"2024/02/01", "2024/02/10",
         {{carried, u8("300,00"), u8("72,00")},
          {c, u8("300,00"), u8("72,00")},
          {monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2024) + u8("*"), u8("300,00"), u8("72,00")},
          {prog, u8("600,00"), u8("144,00")}}},
        {"2024/02/01", "2024/02/28",
         {{carried, u8("300,00"), u8("72,00")},
          {c, u8("300,00"), u8("72,00")},
          {c, u8("400,00"), u8("96,00")},
          {monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2024), u8("700,00"), u8("168,00")},
          {prog, u8("1.000,00"), u8("240,00")}}},
        // From the year's first document: nothing carried.
        {"2024/01/05", "2024/01/31",
         {{c, u8("100,00"), u8("24,00")},
          {c, u8("200,00"), u8("48,00")},
          {monthRow("ΙΑΝΟΥΑΡΙΟΣ", 2024), u8("300,00"), u8("72,00")},
          {prog, u8("300,00"), u8("72,00")}}},
        // Inside February between its documents: carried, then February up to the range's end.
        {"2024/02/05", "2024/02/10",
         {{carried, u8("600,00"), u8("144,00")},
          {monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2024) + u8("*"), u8("300,00"), u8("72,00")},
          {prog, u8("600,00"), u8("144,00")}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.start + std::string(" ") + k.end);
        const std::optional<BookGrid> v = books::CutJournalPeriod(income.year, QString::fromLatin1(k.start), QString::fromLatin1(k.end));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(shownRows(*v), k.rows);
        EXPECT_EQ(v->titles, income.year.titles);
    }
    // Ranges without documents hide the grid.
    EXPECT_FALSE(books::CutJournalPeriod(income.year, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31")));
    EXPECT_FALSE(books::CutJournalPeriod(income.year, QStringLiteral("2023/12/01"), QStringLiteral("2024/01/04")));
}

TEST_F(JournalPeriod, SummaryHasOneColumnPerGroupAndTheVatTotal) {
    const std::optional<BookGrid> v = books::CutJournalPeriod(income.year, QStringLiteral("2024/02/01"), QStringLiteral("2024/02/10"));
    ASSERT_TRUE(v);
    const BookGrid s = books::BuildJournalSummaryGrid(co.root.dm(), income.positions, *v);
    co.root.dm().tbl(QStringLiteral("tblPrimeLog")).open();
    ASSERT_EQ(s.colCount(), 5);
    EXPECT_EQ(s.titles[3], co.root.dm().PrimeLogDescr(QStringLiteral("70")));
    EXPECT_EQ(s.titles[4], u8("Συνολικό Φ.Π.Α."));
    EXPECT_EQ(shownRows(s)[1], (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("300,00"), u8("72,00")}));
    EXPECT_EQ(shownRows(s)[3], (QStringList{u8("Προοδευτικό Σύνολο"), u8("600,00"), u8("144,00")}));
    EXPECT_EQ(books::journalCellText(s, 0, 2), books::journalCellText(*v, 0, 2));
}

TEST(JournalYear, NetAndVatApartTaxOnlyLinesAndSigns) {
    BookCompany co;
    co.session().CurrentCompany.NoFPA = 1;
    // An income document with a tax-only line of group 03 for each side, and a credit note.
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("5"), 0,
                   {{"70", "00", 100.00, 24.00, 24}, {"03", "00", 10.00, 0.00, 0, 1}, {"03", "00", 7.00, 0.00, 0, 2}});
    co.addDocument(u8("ΠΤ"), 1, QStringLiteral("2024/01/20"), QStringLiteral("6"), 0, {{"70", "00", 50.00, 12.00, 24}});
    // An expense line with non-deductible VAT keeps the VAT apart too.
    co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/01/15"), QStringLiteral("77"), 1, {{"64", "00", 50.00, 12.00, 24, 0, 1}});
    const Side2 income = yearGrid(co, Side::Income);
    // Columns: 70.00, 83.00, VAT 24 %.
    ASSERT_EQ(income.year.colCount(), 6);
    EXPECT_EQ(income.positions.det.count(books::ThesiKey{QStringLiteral("83"), books::secKey(u"00")}), 1u);
    EXPECT_EQ(shownRow(income.year, 1), (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("100,00"), u8("10,00"), u8("24,00")}));
    EXPECT_EQ(shownRow(income.year, 2), (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("-50,00"), "", u8("-12,00")}));
    EXPECT_EQ(shownRow(income.year, 3), (QStringList{monthRow("ΙΑΝΟΥΑΡΙΟΣ", 2024), u8("50,00"), u8("10,00"), u8("12,00")}));

    // The expense side: the expense document and, with its own date and number, the income
    // document's TaxisType 2 line under group 33.
    const Side2 expense = yearGrid(co, Side::Expense);
    ASSERT_EQ(expense.year.colCount(), 6);
    EXPECT_EQ(expense.positions.det.count(books::ThesiKey{QStringLiteral("33"), books::secKey(u"00")}), 1u);
    EXPECT_EQ(books::journalCellText(expense.year, 2, 1), u8("ΤΠ 5"));
    EXPECT_EQ(shownRow(expense.year, 1), (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("7,00"), "", ""}));
    EXPECT_EQ(shownRow(expense.year, 2), (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), "", u8("50,00"), u8("12,00")}));
    // Branch choice: the head office only leaves the branch's expense document out.
    const Side2 head = yearGrid(co, Side::Expense, journalRequest(0));
    EXPECT_EQ(head.year.rowCount(), 1);  // no expense document of the head office
}

TEST(JournalYear, EmptyMonthsUpToThePeriodEndAndDuplicateNumbers) {
    BookCompany co;
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 0, {{"70", "00", 100.00, 24.00, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 1, {{"70", "00", 1.00, 0.24, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/04/02"), QStringLiteral("2"), 0, {{"70", "00", 10.00, 0.00, 24}});
    const Side2 income = yearGrid(co, Side::Income, journalRequest(-1, QStringLiteral("2024/06/30")));
    const QString prog = u8("Προοδευτικό Σύνολο");
    std::vector<QString> texts;
    for (int r = 1; r < income.year.rowCount(); ++r) texts.push_back(income.year.cellText(2, r));
    const QString c = u8("ΠΕΛΑΤΗΣ ΑΕ");
    EXPECT_EQ(texts, (std::vector<QString>{c, c, monthRow("ΙΑΝΟΥΑΡΙΟΣ", 2024), prog, monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2024), prog,
                                           monthRow("ΜΑΡΤΙΟΣ", 2024), prog, c, monthRow("ΑΠΡΙΛΙΟΣ", 2024), prog,
                                           monthRow("ΜΑΙΟΣ", 2024), prog, monthRow("ΙΟΥΝΙΟΣ", 2024), prog}));
    // Both documents with the same number show it; the empty months carry January's total.
    EXPECT_EQ(income.year.cellText(1, 1), u8("ΤΠ 1"));
    EXPECT_EQ(income.year.cellText(1, 2), u8("ΤΠ 1"));
    EXPECT_EQ(shownRow(income.year, 5), (QStringList{monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2024), "", ""}));
    EXPECT_EQ(shownRow(income.year, 6), (QStringList{prog, u8("101,00"), u8("24,24")}));
    // A rate whose VAT sums to 0 still shows 0,00 on the document row.
    EXPECT_EQ(shownRow(income.year, 9), (QStringList{c, u8("10,00"), u8("0,00")}));
    // Head office only: the branch's document is left out.
    const Side2 head = yearGrid(co, Side::Income, journalRequest(0, QStringLiteral("2024/06/30")));
    EXPECT_EQ(shownRow(head.year, 2), (QStringList{monthRow("ΙΑΝΟΥΑΡΙΟΣ", 2024), u8("100,00"), u8("24,00")}));
}

// Within a day the rows follow type and number as text, whatever order the documents were
// entered in; each row keeps its own amounts and identity.
TEST(JournalYear, RowsOfADayInNumberOrderWithTheirOwnAmounts) {
    BookCompany co;
    for (const char* nbr : {"9", "10", "1"})
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/05"), QString::fromLatin1(nbr), 0,
                       {{"70", "00", QString::fromLatin1(nbr).toDouble(), 0.00, 24}});
    const Side2 income = yearGrid(co, Side::Income, journalRequest(-1, QStringLiteral("2024/03/31")));
    ASSERT_EQ(income.year.rowCount(), 6);
    std::vector<QStringList> rows;
    for (int r = 1; r <= 3; ++r)
        rows.push_back({books::journalCellText(income.year, 2, r), income.year.cellText(3, r)});
    EXPECT_EQ(rows, (std::vector<QStringList>{{u8("ΤΠ 1"), u8("1,00")}, {u8("ΤΠ 10"), u8("10,00")}, {u8("ΤΠ 9"), u8("9,00")}}));
    // The identities run against the entry order: the last entered comes first.
    const QString first = books::journalCellText(income.year, 0, 1), last = books::journalCellText(income.year, 0, 3);
    EXPECT_GT(first.section(QLatin1Char('-'), 0, 0).toInt(), last.section(QLatin1Char('-'), 0, 0).toInt());
    EXPECT_EQ(shownRow(income.year, 4), (QStringList{monthRow("ΜΑΡΤΙΟΣ", 2024), u8("20,00"), ""}));
}

// A day's rows in the order of their numbers' texts, whatever their form: short and long, digits,
// letters Latin and Greek, slashes, a number that goes on in ParNbrPart2.
TEST(JournalYear, RowsOfADayInTheOrderOfTheirNumbersTexts) {
    const std::vector<QString> numbers{QStringLiteral("123456789"), QStringLiteral("12345678"), QStringLiteral("1"),
                                       u8("Α1"),                    QStringLiteral("A"),        QStringLiteral("a"),
                                       QStringLiteral("1/2"),       QStringLiteral("12345678901"), QStringLiteral("1234567"),
                                       QStringLiteral("2"),         QStringLiteral("10"),       QStringLiteral("0")};
    BookCompany co;
    for (const QString& n : numbers)
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/05"), n, 0, {{"70", "00", 1.00, 0.00, 24}});
    const Side2 income = yearGrid(co, Side::Income, journalRequest(-1, QStringLiteral("2024/03/31")));
    ASSERT_EQ(income.year.rowCount(), int(numbers.size()) + 3);
    std::vector<QString> expected;
    for (const QString& n : numbers) expected.push_back(u8("ΤΠ ") + n);
    std::sort(expected.begin(), expected.end());
    std::vector<QString> shown;
    for (int r = 1; r <= int(numbers.size()); ++r) shown.push_back(books::journalCellText(income.year, 2, r));
    EXPECT_EQ(shown, expected);
}

// Documents entered out of date order, one with two lines on one account, one without lines and
// one from another customer: each row carries its own lines and names, the months their sums.
TEST(JournalYear, LinesFollowTheirDocumentsWhateverTheEntryOrder) {
    BookCompany co;
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/10"), QStringLiteral("1"), 0,
                   {{"70", "00", 100.00, 24.00, 24}, {"70", "00", 5.25, 1.26, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("2"), 0, {{"70", "00", 7.00, 1.68, 24}}, QString(),
                   u8("ΛΙΑΝΙΚΗ"));
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/05"), QStringLiteral("3"), 0, {});
    const Side2 income = yearGrid(co, Side::Income, journalRequest(-1, QStringLiteral("2024/03/31")));
    const QString c = u8("ΠΕΛΑΤΗΣ ΑΕ"), prog = u8("Προοδευτικό Σύνολο");
    EXPECT_EQ(shownRows(income.year),
              (std::vector<QStringList>{{c, "", ""},
                                        {u8("ΛΙΑΝΙΚΗ"), u8("7,00"), u8("1,68")},
                                        {monthRow("ΙΑΝΟΥΑΡΙΟΣ", 2024), u8("7,00"), u8("1,68")},
                                        {prog, u8("7,00"), u8("1,68")},
                                        {monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2024), "", ""},
                                        {prog, u8("7,00"), u8("1,68")},
                                        {c, u8("105,25"), u8("25,26")},
                                        {monthRow("ΜΑΡΤΙΟΣ", 2024), u8("105,25"), u8("25,26")},
                                        {prog, u8("112,25"), u8("26,94")}}));
    EXPECT_EQ(books::journalCellText(income.year, 2, 1), u8("ΤΠ 3"));
    EXPECT_EQ(books::journalCellText(income.year, 1, 7), QStringLiteral("10/03/2024"));
}

// The year as read: documents in date order, one date's documents in AA
// order, each with the run of its own lines in number order, whatever order they were entered in.
TEST(JournalYear, ReadInDateThenAAOrderEachWithItsOwnLines) {
    BookCompany co;
    const int march = co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/10"), QStringLiteral("1"), 0,
                                     {{"70", "00", 100.00, 24.00, 24}, {"70", "01", 5.25, 1.26, 24}});
    const int janLater = co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/01/10"), QStringLiteral("2"), 0,
                                        {{"64", "00", 7.00, 1.68, 24}});
    const int empty = co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("3"), 0, {});
    const int first = co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/05"), QStringLiteral("4"), 0,
                                     {{"70", "00", 1.00, 0.13, 13}, {"70", "00", 2.00, 0.26, 13}, {"71", "00", 3.00, 0.00, 0}});
    const int february = co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/01"), QStringLiteral("5"), 0,
                                        {{"70", "00", 9.00, 0.00, 0}});
    const books::JournalYear year = books::ReadJournalYear(co.root.dm(), journalRequest());
    std::vector<qint64> order;
    for (const books::JournalDocument& d : year.documents) order.push_back(d.aa);
    EXPECT_EQ(order, (std::vector<qint64>{first, janLater, empty, february, march}));
    ASSERT_EQ(year.documents.size(), 5u);
    std::vector<std::vector<double>> nets;
    for (const books::JournalDocument& d : year.documents) {
        std::vector<double> n;
        for (const books::JournalLine& l : year.linesOf(d)) n.push_back(l.net);
        nets.push_back(n);
    }
    EXPECT_EQ(nets, (std::vector<std::vector<double>>{{1.00, 2.00, 3.00}, {7.00}, {}, {9.00}, {100.00, 5.25}}));
    EXPECT_EQ(year.stored(year.documents[0]), QStringLiteral("2024/01/05"));
    EXPECT_EQ(year.documents[1].parType, 2);
    EXPECT_EQ(year.kinds[year.linesOf(year.documents[4])[1].kind].sec, books::secKey(QStringLiteral("01")));
    EXPECT_EQ(year.lines.size(), 7u);
    // Dates and types kept once, in the order of their texts; lines of one account and rate
    // share their kind.
    EXPECT_EQ(year.dates, (std::vector<QString>{QStringLiteral("2024/01/05"), QStringLiteral("2024/01/10"),
                                                QStringLiteral("2024/02/01"), QStringLiteral("2024/03/10")}));
    EXPECT_EQ(year.documents[1].date, year.documents[2].date);
    EXPECT_EQ(year.types, (std::vector<QString>{u8("ΤΑ"), u8("ΤΠ")}));
    EXPECT_EQ(year.documents[2].nbr(), QStringLiteral("3"));
    const auto firstLines = year.linesOf(year.documents[0]);
    EXPECT_EQ(firstLines[0].kind, firstLines[1].kind);
    EXPECT_NE(firstLines[0].kind, firstLines[2].kind);
    EXPECT_EQ(year.kinds[firstLines[0].kind].rate, 13.0);
}

// The lines of documents saved again lie after those of later documents, and a document's lines
// may be stored out of their numbers' order: the year reads each document's lines in number order
// all the same, and its grids are those of the same documents stored in order, cell for cell.
TEST(JournalYear, LinesStoredOutOfKeyOrderReadAsStoredInOrder) {
    const auto fill = [](BookCompany& co) {
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 0,
                       {{"70", "00", 1.10, 0.26, 24}, {"70", "01", 2.20, 0.29, 13}, {"71", "00", 3.30, 0.00, 0}});
        co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/01/10"), QStringLiteral("2"), 0, {{"64", "00", 4.40, 1.06, 24}});
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/01"), QStringLiteral("3"), 0,
                       {{"70", "00", 5.50, 1.32, 24}, {"70", "00", 6.60, 1.58, 24}});
    };
    BookCompany inOrder, scrambled;
    fill(inOrder);
    fill(scrambled);
    // Every line written again, the last first: the table holds them in reverse key order.
    Database& db = scrambled.db();
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const QString cols = QStringLiteral("ParAA, KinisiNbr, LogPrimeLog, LogSecLog, KathariAxia, AxiaFPA, TotalAxia, FPAValue, TaxisType, EkpFPA, LogType");
    const QList<QVariantList> rows = db.select(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC").arg(cols, kin));
    db.exec(QStringLiteral("DELETE FROM %1").arg(kin));
    for (const QVariantList& row : rows)
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(kin, cols), row);

    const books::JournalYear year = books::ReadJournalYear(scrambled.root.dm(), journalRequest());
    std::vector<std::vector<double>> nets;
    for (const books::JournalDocument& d : year.documents) {
        std::vector<double> n;
        for (const books::JournalLine& l : year.linesOf(d)) n.push_back(l.net);
        nets.push_back(n);
    }
    EXPECT_EQ(nets, (std::vector<std::vector<double>>{{1.10, 2.20, 3.30}, {4.40}, {5.50, 6.60}}));
    for (Side side : {Side::Income, Side::Expense}) {
        const Side2 expected = yearGrid(inOrder, side), actual = yearGrid(scrambled, side);
        ASSERT_EQ(actual.year.rowCount(), expected.year.rowCount());
        ASSERT_EQ(actual.year.colCount(), expected.year.colCount());
        for (int r = 0; r < expected.year.rowCount(); ++r)
            for (int c = 0; c < books::journalColCount(expected.year); ++c)
                EXPECT_EQ(books::journalCellText(actual.year, c, r), books::journalCellText(expected.year, c, r)) << r << ' ' << c;
    }
}

// A document's lines stored out of order whose numbers do not fit 32 bits are read in the order
// of their whole numbers (cut to 32 bits, 2^32 + 1 would come before 2).
TEST(JournalYear, LinesOfWideNumbersStoredOutOfOrderReadInNumberOrder) {
    BookCompany co;
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 0, {{"70", "00", 1.00, 0.24, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/11"), QStringLiteral("2"), 0, {{"70", "00", 3.00, 0.72, 24}});
    Database& db = co.db();
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    for (const auto& [nbr, net] : {std::pair<qint64, double>{(qint64(1) << 32) + 1, 9.00}, {2, 2.00}})
        db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogPrimeLog, LogSecLog, KathariAxia, FPAValue) "
                               "VALUES ((SELECT MIN(AA) FROM %2), ?, '70', '00', ?, 0)")
                    .arg(kin, par),
                {nbr, net});
    const books::JournalYear year = books::ReadJournalYear(co.root.dm(), journalRequest());
    std::vector<std::vector<double>> nets;
    for (const books::JournalDocument& d : year.documents) {
        std::vector<double> n;
        for (const books::JournalLine& l : year.linesOf(d)) n.push_back(l.net);
        nets.push_back(n);
    }
    EXPECT_EQ(nets, (std::vector<std::vector<double>>{{1.00, 2.00, 9.00}, {3.00}}));
}

// A row's comment: the counterparty's name when the document names a tax number (empty when the
// counterparties do not hold it), its reason when it names none; a number longer than ParNbr
// holds goes on in ParNbrPart2 and shows whole.
TEST(JournalYear, CommentsByTaxNumberOrReasonAndNumbersInTwoParts) {
    struct Case {
        const char* afm;
        const char* aitia;
        const char* nbr;
        const char* comment;
    };
    const std::vector<Case> cases{{BookCompany::kCustomerAfm, "", "1", "ΠΕΛΑΤΗΣ ΑΕ"},
                                  {"999999999", "ΠΩΛΗΣΗ", "2", ""},
                                  {"", "ΛΙΑΝΙΚΗ", "3", "ΛΙΑΝΙΚΗ"},
                                  {BookCompany::kCustomerAfm, "ΠΩΛΗΣΗ", "1234567890ΑΒ", "ΠΕΛΑΤΗΣ ΑΕ"}};
    BookCompany co;
    for (const Case& k : cases)
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QString::fromUtf8(k.nbr), 0, {{"70", "00", 1.00, 0.24, 24}},
                       QString::fromUtf8(k.afm), QString::fromUtf8(k.aitia));
    const Side2 income = yearGrid(co, Side::Income);
    ASSERT_GE(income.year.rowCount(), int(cases.size()) + 1);
    std::map<QString, QString> byNumber;
    for (int r = 1; r <= int(cases.size()); ++r)
        byNumber[books::journalCellText(income.year, 2, r)] = books::journalCellText(income.year, 3, r);
    for (const Case& k : cases)
        EXPECT_EQ(byNumber[u8("ΤΠ ") + QString::fromUtf8(k.nbr)], QString::fromUtf8(k.comment)) << k.nbr;
}

// Many counterparties (more than one look-up of names asks for): every row shows its own
// counterparty's name.
TEST(JournalYear, EveryCounterpartysNameAmongMany) {
    BookCompany co;
    Database& db = co.db();
    const int count = 300;
    db.begin();
    for (int i = 0; i < count; ++i) {
        const QString afm = QStringLiteral("1%1").arg(i, 8, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO %1 (Afm, LastName) VALUES (?, ?)").arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))),
                {afm, u8("ΠΕΛΑΤΗΣ ") + QString::number(i)});
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QString::number(100000 + i), 0, {{"70", "00", 1.00, 0.24, 24}}, afm);
    }
    db.commit();
    const Side2 income = yearGrid(co, Side::Income, journalRequest(-1, QStringLiteral("2024/01/31")));
    ASSERT_EQ(income.year.rowCount(), count + 3);
    int wrong = 0;
    for (int r = 1; r <= count; ++r) {
        const int i = books::journalCellText(income.year, 2, r).section(QLatin1Char(' '), 1).toInt() - 100000;
        if (books::journalCellText(income.year, 3, r) != u8("ΠΕΛΑΤΗΣ ") + QString::number(i)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace vlt::test
