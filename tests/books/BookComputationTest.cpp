// The monthly book's computation and grids on small hand-checked companies.
#include <gtest/gtest.h>

#include <algorithm>

#include <QMap>

#include "BookFixture.h"
#include "books/BookComputation.h"
#include "books/BookGrid.h"

namespace vlt::test {
namespace {

using books::BookGrid;
using books::BookTables;
using books::MonthlyBook;
using books::RowKind;

// Runs the monthly book on the fixture's data module with work tables the caller owns, so a test
// can read what the run leaves in them (such as MinesBiblioy or PwlMast) after it returns.
MonthlyBook computeBook(BookCompany& co, const books::BookRequest& r, BookTables& t) {
    return books::ComputeMonthlyBook(co.root.dm(), r, t);
}

// Gives each call fresh BookTables, so nothing from an earlier run can reach this one.
MonthlyBook computeBook(BookCompany& co, const books::BookRequest& r) {
    BookTables t;
    return computeBook(co, r, t);
}

// Builds the expected month-total label: monthRow("ΜΑΡΤΙΟΣ", 2024) gives "ΣΥΝΟΛΟ ΜΗΝΑ ( ΜΑΡΤΙΟΣ
// 2024 )". The two spaces before the year match the text books::monthRowText is checked against at
// the end of the file.
QString monthRow(const char* month, int year) {
    return u8("ΣΥΝΟΛΟ ΜΗΝΑ ( ") + u8(month) + QStringLiteral("  ") + QString::number(year) + QStringLiteral(" )");
}

// Checks the golden company's income side from January to June: detail columns, every row, the
// summary and the totals grids.
TEST(BookGolden, IncomeSideOfJune) {
    BookCompany co;
    co.addGoldenDocuments();
    const MonthlyBook book = computeBook(co, co.request(QStringLiteral("2024/06/30")));
    const BookGrid& g = book.income.detail;
    EXPECT_TRUE(book.HasBookEntries);
    EXPECT_TRUE(book.problems.isEmpty()) << str(book.problems.join(u'|'));

    // The six columns are date, number, counterparty, one account column (3) and two VAT-rate
    // columns (4 and 5). lastAccountCol marks the last account column.
    ASSERT_EQ(g.colCount(), 6);
    // The two log tables are opened before LogDescr is called, so the account title can be
    // compared with the description read from the data.
    co.root.dm().tbl(QStringLiteral("tblPrimeLog")).open();
    co.root.dm().tbl(QStringLiteral("tblSecLog")).open();
    EXPECT_EQ(g.titles[3], co.root.dm().LogDescr(QStringLiteral("70"), QStringLiteral("00")));
    EXPECT_EQ(g.titles[3], u8("Πωλήσεις εμπορευμάτων ΧΟΝΔΡΙΚΩΣ "));
    EXPECT_EQ(g.titles[4], u8("Φ.Π.Α. 13,00%"));
    EXPECT_EQ(g.titles[5], u8("Φ.Π.Α. 24,00%"));
    EXPECT_EQ(g.lastAccountCol, 3);

    const QString customer = u8("ΠΕΛΑΤΗΣ ΑΕ"), head = u8("(0)ΣΥΝΟΛΑ : ΕΔΡΑΣ"), prog = u8("Προοδευτικό Σύνολο");
    // The expected rows start at grid row 1, because row 0 holds the titles. Each holds the cells
    // from column 2 on: counterparty, account, 13% VAT and 24% VAT. January's 1.000,00 invoice and
    // -100,00 credit give 900,00 and 216,00. April adds 200,00 at 13%, so the running total
    // becomes 1.100,00 / 26,00 / 216,00. Months without documents still get a branch row, a month
    // row and a running-total row.
    const std::vector<QStringList> expected = {
        {customer, u8("1.000,00"), "", u8("240,00")},
        {customer, u8("-100,00"), "", u8("-24,00")},
        {head, u8("900,00"), "", u8("216,00")},
        {monthRow("ΙΑΝΟΥΑΡΙΟΣ", 2024), u8("900,00"), "", u8("216,00")},
        {prog, u8("900,00"), "", u8("216,00")},
        {head, "", "", ""},
        {monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2024), "", "", ""},
        {prog, u8("900,00"), "", u8("216,00")},
        {head, "", "", ""},
        {monthRow("ΜΑΡΤΙΟΣ", 2024), "", "", ""},
        {prog, u8("900,00"), "", u8("216,00")},
        {customer, u8("200,00"), u8("26,00"), ""},
        {head, u8("200,00"), u8("26,00"), ""},
        {monthRow("ΑΠΡΙΛΙΟΣ", 2024), u8("200,00"), u8("26,00"), ""},
        {prog, u8("1.100,00"), u8("26,00"), u8("216,00")},
        {head, "", "", ""},
        {monthRow("ΜΑΙΟΣ", 2024), "", "", ""},
        {prog, u8("1.100,00"), u8("26,00"), u8("216,00")},
        {head, "", "", ""},
        {monthRow("ΙΟΥΝΙΟΣ", 2024), "", "", ""},
        {prog, u8("1.100,00"), u8("26,00"), u8("216,00")},
    };
    // The extra row is the title row, which the expected list leaves out.
    ASSERT_EQ(g.rowCount(), int(expected.size()) + 1);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shownRow(g, int(i) + 1), expected[i]) << "row " << i + 1 << ": " << str(shownRow(g, int(i) + 1).join(u'|'));
    // cellText takes the column first and the row second: column 0 holds the date and column 1 the
    // type and number of the document on row 1.
    EXPECT_EQ(g.cellText(0, 1), QStringLiteral("10/01/2024"));
    EXPECT_EQ(g.cellText(1, 1), u8("ΤΠ 1"));
    // Row 3 comes after the two January documents and is the head office total, which has branch
    // code 0.
    EXPECT_EQ(g.row(3)->kind, RowKind::BranchTotal);
    EXPECT_EQ(g.row(3)->branchCode, 0);
    // There is one month total for each month from January to June, empty months included.
    EXPECT_EQ(rowsOfKind(g, RowKind::MonthTotal).size(), 6u);

    // The summary: one group column and the VAT total.
    const BookGrid& s = book.income.summary;
    // The summary folds the VAT-rate columns into one VAT total column. On row 15, June's running
    // total, that column holds 26,00 + 216,00 = 242,00.
    ASSERT_EQ(s.colCount(), 5);
    EXPECT_EQ(s.titles[4], u8("Συνολικό Φ.Π.Α."));
    EXPECT_EQ(s.lastAccountCol, 3);
    EXPECT_EQ(shownRow(s, 15), (QStringList{prog, u8("1.100,00"), u8("242,00")}));
    EXPECT_EQ(shownRow(s, 2), (QStringList{customer, u8("-100,00"), u8("-24,00")}));

    // The totals grids keep the title row and the total rows only.
    EXPECT_EQ(book.income.totals.rowCount(), 1 + 18);
    EXPECT_EQ(book.income.totals.cellText(0, 0), QString());
    EXPECT_EQ(book.income.totalsSummary.rowCount(), 1 + 18);
}

// The expense side of the same company holds only one document. Its two account columns (3 and 4)
// end at lastAccountCol 4, and a single 24% VAT column follows.
TEST(BookGolden, ExpenseSideTakesOnlyTheExpenseDocument) {
    BookCompany co;
    co.addGoldenDocuments();
    const MonthlyBook book = computeBook(co, co.request(QStringLiteral("2024/06/30")));
    const BookGrid& g = book.expense.detail;
    ASSERT_EQ(g.colCount(), 6);
    EXPECT_EQ(g.titles[5], u8("Φ.Π.Α. 24,00%"));
    EXPECT_EQ(g.lastAccountCol, 4);
    const std::vector<int> docs = rowsOfKind(g, RowKind::Document);
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_EQ(g.cellText(1, docs[0]), u8("ΤΑ 77"));
    // 64.00 takes the gross amount of the line with non-deductible VAT, and no VAT of it.
    EXPECT_EQ(shownRow(g, docs[0]), (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("500,00"), u8("62,00"), u8("120,00")}));
    // The expense document belongs to branch 1, so its branch total row carries code 1 and that
    // branch's name.
    EXPECT_EQ(shownRow(g, docs[0] + 1), (QStringList{u8("(1)ΣΥΝΟΛΑ : ΠΕΙΡΑΙΑΣ"), u8("500,00"), u8("62,00"), u8("120,00")}));
    EXPECT_EQ(g.row(docs[0] + 1)->branchCode, 1);
    // The last row of the grid is the running total, and with a single document it repeats that
    // document's amounts.
    EXPECT_EQ(shownRow(g, g.rowCount() - 1), (QStringList{u8("Προοδευτικό Σύνολο"), u8("500,00"), u8("62,00"), u8("120,00")}));
    EXPECT_EQ(rowsOfKind(g, RowKind::MonthTotal).size(), 6u);
}

// When noFpa is set, the VAT-rate columns are dropped and the account columns hold gross amounts.
TEST(BookGolden, CompanyOutsideVatHasNoVatColumns) {
    BookCompany co;
    co.addGoldenDocuments();
    books::BookRequest r = co.request(QStringLiteral("2024/06/30"));
    r.noFpa = true;
    const MonthlyBook book = computeBook(co, r);
    // Income keeps date, number, counterparty and its one account column (4 columns). Expense
    // keeps its two account columns (5 columns).
    EXPECT_EQ(book.income.detail.colCount(), 4);
    EXPECT_EQ(book.expense.detail.colCount(), 5);
    // Gross amounts: 1.000,00 + 240,00 = 1.240,00, and the credit gives -100,00 - 24,00 = -124,00.
    EXPECT_EQ(shownRow(book.income.detail, 1), (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("1.240,00")}));
    EXPECT_EQ(shownRow(book.income.detail, 2), (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("-124,00")}));
    // The summary still has its VAT total column, without cells.
    EXPECT_EQ(book.income.summary.titles.last(), u8("Συνολικό Φ.Π.Α."));
    EXPECT_EQ(book.income.summary.cellText(4, 1), QString());
}

// Asks for the book to March with January and February finalised. The finalised months shrink to
// one carried-forward row holding February's running total (900,00 / 216,00), and only March's
// rows follow it.
TEST(BookGolden, FinalisedMonthsAreCarriedForward) {
    BookCompany co;
    co.addGoldenDocuments();
    books::BookRequest r = co.request(QStringLiteral("2024/03/31"));
    r.finalisedYear = 2024;
    r.finalisedMonth = 2;
    const BookGrid g = computeBook(co, r).income.detail;
    // There are only three cells per row, because April's 13% document falls outside the range and
    // adds no 13% column.
    const std::vector<QStringList> expected = {
        {u8("Εκ μεταφοράς..."), u8("900,00"), u8("216,00")},
        {u8("(0)ΣΥΝΟΛΑ : ΕΔΡΑΣ"), "", ""},
        {monthRow("ΜΑΡΤΙΟΣ", 2024), "", ""},
        {u8("Προοδευτικό Σύνολο"), u8("900,00"), u8("216,00")},
    };
    ASSERT_EQ(g.rowCount(), int(expected.size()) + 1);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shownRow(g, int(i) + 1), expected[i]) << i;
    EXPECT_EQ(g.row(1)->kind, RowKind::CarriedForward);
}

// Every cell of a grid row as shown, from column 0 on, with its kind.
QStringList wholeRow(const BookGrid& g, int gridRow) {
    // The first entry is the row kind as a number, so comparing two wholeRow lists also compares
    // the kinds of the rows.
    QStringList out{QString::number(int(g.row(gridRow)->kind))};
    for (int c = 0; c < g.colCount(); ++c) out << g.cellText(c, gridRow);
    return out;
}

// The same data is computed once unfinalised and once finalised through February, for the head
// office and for branch 2.
TEST(BookEdges, FinalisedBookShowsTheSameMonthsAsTheBookNeverFinalised) {
    // The months up to the last finalised one are only carried forward: the months after it must
    // come out cell for cell as in the book never finalised, repeated keys and their suffixes
    // included, and the total carried forward is that book's progressive total of the last
    // finalised month. Both sides, the head office and one branch.
    BookCompany co;
    // Branch 2 gives the loop a branch besides the head office and branch 1 used by the golden
    // documents.
    co.addBranch(2, u8("ΘΕΣΣΑΛΟΝΙΚΗ"));
    co.addGoldenDocuments();
    // Each of these pairs shares type, number, date and branch, so repeated keys and their
    // suffixes appear both before and after the finalised month.
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/03"), QStringLiteral("5"), 2, {{"70", "00", 40, 9.6, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/03"), QStringLiteral("5"), 2, {{"70", "00", 4, 0.96, 24}});
    co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/02/11"), QStringLiteral("8"), 2, {{"20", "00", 70, 16.8, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/04/09"), QStringLiteral("5"), 2, {{"70", "00", 30, 3.9, 13}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/04/09"), QStringLiteral("5"), 2, {{"70", "00", 3, 0.72, 24}});
    co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/04/12"), QStringLiteral("8"), 0, {{"20", "00", 12, 2.88, 24}});
    // The branch is passed to request, so the branch-2 pass computes a book for that branch alone.
    for (int branch : {0, 2}) {
        SCOPED_TRACE(branch);
        const books::BookRequest whole = co.request(QStringLiteral("2024/04/30"), branch);
        books::BookRequest finalised = whole;
        finalised.finalisedYear = 2024;
        finalised.finalisedMonth = 2;
        const MonthlyBook a = computeBook(co, whole), b = computeBook(co, finalised);
        // The detail grids of both sides and the income summary are compared pair by pair.
        for (const auto& [x, y] : {std::pair{&a.income.detail, &b.income.detail}, std::pair{&a.expense.detail, &b.expense.detail},
                                   std::pair{&a.income.summary, &b.income.summary}}) {
            ASSERT_EQ(x->titles, y->titles);
            // The never-finalised book's progressive row of February: the row after its month total.
            int february = 0;
            for (int r : rowsOfKind(*x, RowKind::MonthTotal))
                if (x->cellText(2, r) == monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2024)) february = r + 1;
            ASSERT_GT(february, 0);
            ASSERT_EQ(x->row(february)->kind, RowKind::Progressive);
            ASSERT_EQ(y->row(1)->kind, RowKind::CarriedForward);
            // mid(1) drops the label column, because the carried-forward row's label differs from
            // the running-total label while its amounts must match.
            EXPECT_EQ(shownRow(*y, 1).mid(1), shownRow(*x, february).mid(1));
            // The row carried forward, then February's successors.
            ASSERT_EQ(y->rowCount() - 2, x->rowCount() - 1 - february);
            // y's row 2 pairs with x's row february + 1, and so on to the end, with the row kind
            // included.
            for (int r = 2; r < y->rowCount(); ++r) EXPECT_EQ(wholeRow(*y, r), wholeRow(*x, february + r - 1)) << r;
        }
    }
}

TEST(BookEdges, LinesWrittenAfterOtherDocumentsStillComeInTheirOrder) {
    // A document given a line after other documents' lines were written (its lines no longer lie
    // together in the table) books the same as one written at once: its lines in KinisiNbr order.
    const auto book = [](bool later) {
        BookCompany co;
        // When later is true, the first document is written with only its first line. Its other
        // two lines are inserted by hand after the second document.
        const int first = co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/01"), QStringLiteral("1"), 0,
                                          later ? std::vector<BookLine>{{"70", "00", 0.1, 0.024, 24}}
                                                : std::vector<BookLine>{{"70", "00", 0.1, 0.024, 24}, {"70", "00", 0.2, 0.048, 24}, {"70", "00", 0.01, 0.0024, 24}});
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/02"), QStringLiteral("2"), 0, {{"73", "00", 5, 0.65, 13}});
        if (later) {
            // Lines 3 and 2 of the first document, written last and in reverse.
            const QString kin = co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"));
            // The insert fixes TaxisType 0, EkpFPA 0 and LogType 1 for both hand-written lines.
            // TotalAxia is passed as net plus VAT, for example 0.01 + 0.0024 = 0.0124.
            const QString insert = QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogPrimeLog, LogSecLog, KathariAxia, AxiaFPA, "
                                                  "TotalAxia, FPAValue, TaxisType, EkpFPA, LogType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 1)")
                                       .arg(kin);
            co.db().exec(insert, {first, 3, QStringLiteral("70"), QStringLiteral("00"), 0.01, 0.0024, 0.0124, 24.0});
            co.db().exec(insert, {first, 2, QStringLiteral("70"), QStringLiteral("00"), 0.2, 0.048, 0.248, 24.0});
        }
        return computeBook(co, co.request(QStringLiteral("2024/03/31")));
    };
    const MonthlyBook atOnce = book(false), later = book(true);
    for (const auto& [x, y] : {std::pair{&atOnce.income.detail, &later.income.detail}, std::pair{&atOnce.income.summary, &later.income.summary}}) {
        ASSERT_EQ(x->titles, y->titles);
        ASSERT_EQ(x->rowCount(), y->rowCount());
        for (int r = 1; r < x->rowCount(); ++r) {
            EXPECT_EQ(wholeRow(*x, r), wholeRow(*y, r)) << r;
            // To the last bit: the amounts are added in the same order ((0.1 + 0.2) + 0.01 differs
            // from (0.1 + 0.01) + 0.2 in its last bit).
            for (int c = 3; c < x->colCount(); ++c) EXPECT_EQ(x->amountAt(c, r), y->amountAt(c, r)) << r << " " << c;
        }
    }
}

// The fiscal year runs from July 2024 to June 2025. The documents fall in December and February,
// so January 2025 holds none.
TEST(BookGolden, FiscalYearAcrossTheNewYearFillsItsEmptyJanuary) {
    BookCompany co;
    co.setFiscalYear(QStringLiteral("2024/07/01"), QStringLiteral("2025/06/30"));
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/12/05"), QStringLiteral("1"), 0, {{"70", "00", 100.00, 24.00, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2025/02/10"), QStringLiteral("2"), 0, {{"70", "00", 50.00, 12.00, 24}});
    BookTables t;
    const BookGrid g = computeBook(co, co.request(QStringLiteral("2025/02/28")), t).income.detail;
    const std::vector<int> months = rowsOfKind(g, RowKind::MonthTotal);
    // January still gets its month total, between December and February.
    ASSERT_EQ(months.size(), 3u);
    EXPECT_EQ(g.cellText(2, months[0]), monthRow("ΔΕΚΕΜΒΡΙΟΣ", 2024));
    EXPECT_EQ(g.cellText(2, months[1]), monthRow("ΙΑΝΟΥΑΡΙΟΣ", 2025));
    EXPECT_EQ(g.cellText(2, months[2]), monthRow("ΦΕΒΡΟΥΑΡΙΟΣ", 2025));
    // January's running total carries December's 100,00, and February adds 50,00 to reach 150,00.
    EXPECT_EQ(g.cellText(3, months[1] + 1), u8("100,00"));  // January carries December
    EXPECT_EQ(g.cellText(3, months[2] + 1), u8("150,00"));
    // The expense side ran last: its months are in the tables.
    ASSERT_EQ(t.MinesBiblioy.size(), 3u);
    EXPECT_EQ(t.MinesBiblioy.at(2).CurEtos, 2025);
    EXPECT_EQ(t.MinesBiblioy.at(2).CurMinas, 1);

    // Finalised to January 2025, February chosen: December is gone, January carried forward.
    books::BookRequest r = co.request(QStringLiteral("2025/02/28"));
    r.finalisedYear = 2025;
    r.finalisedMonth = 1;
    const BookGrid f = computeBook(co, r).income.detail;
    ASSERT_GE(f.rowCount(), 2);
    EXPECT_EQ(f.row(1)->kind, RowKind::CarriedForward);
    EXPECT_EQ(f.cellText(3, 1), u8("100,00"));
    EXPECT_EQ(rowsOfKind(f, RowKind::MonthTotal).size(), 1u);
}

TEST(BookEdges, ExpenseSideWhoseFirstMonthHoldsOnlySales) {
    // The expense side walks the sales too: its first month then closes without a row of its
    // own, and the next month's first row must still open a month of its own.
    struct Case {
        const char* name;
        bool across;
        int branch;
        const char* end;
        int finalisedYear, finalisedMonth;
        const char* progressive;  // the expense side's progressive total of its last month, account 20.00
    };
    // First case: branch-2 sales from January to March plus a 50,00 expense in February, finalised
    // through March, so June carries 50,00. Second case: no January document, and expenses of
    // 30,00 and 50,00 add up to 80,00.
    const Case cases[] = {
        {"branch 2, January to March finalised, June", false, 2, "2024/06/30", 2024, 3, "50,00"},
        {"head office across the year, no January, March 2025", true, 0, "2025/03/31", 0, 0, "80,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookCompany co;
        co.addBranch(2, u8("ΘΕΣΣΑΛΟΝΙΚΗ"));
        co.addBranch(3, u8("ΠΑΤΡΑ"));
        if (c.across) {
            co.setFiscalYear(QStringLiteral("2024/07/01"), QStringLiteral("2025/06/30"));
            // Here the document number is the day part of the date; in the other branch of the if
            // it is the month part.
            for (const char* d : {"2024/07/03", "2024/11/04", "2024/12/05", "2025/02/06", "2025/03/07"})
                co.addDocument(u8("ΤΠ"), 1, QString::fromLatin1(d), QString::fromLatin1(d).right(2), 0, {{"70", "00", 100, 24, 24}});
            co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/11/20"), QStringLiteral("1"), 0, {{"20", "00", 30, 7.2, 24}});
            co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2025/02/20"), QStringLiteral("2"), 0, {{"20", "00", 50, 12, 24}});
        } else {
            for (const char* d : {"2024/01/10", "2024/02/10", "2024/03/10", "2024/06/10"})
                co.addDocument(u8("ΤΠ"), 1, QString::fromLatin1(d), QString::fromLatin1(d).mid(5, 2), 2, {{"70", "00", 100, 24, 24}});
            co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/02/15"), QStringLiteral("9"), 2, {{"20", "00", 50, 12, 24}});
        }
        books::BookRequest r = co.request(QString::fromLatin1(c.end), c.branch);
        r.finalisedYear = c.finalisedYear;
        r.finalisedMonth = c.finalisedMonth;
        MonthlyBook book;
        // Computing must not throw, even though the expense side's first month holds only sales.
        ASSERT_NO_THROW(book = computeBook(co, r));
        const BookGrid& g = book.expense.detail;
        ASSERT_GE(g.rowCount(), 2);
        // The expense grid must still end on its running-total row, with the expected amount in
        // column 3.
        EXPECT_EQ(g.row(g.rowCount() - 1)->kind, RowKind::Progressive);
        EXPECT_EQ(g.cellText(3, g.rowCount() - 1), QString::fromLatin1(c.progressive));
    }
}

// Two "ΤΠ 9" documents on the same day, at branches 0 and 1, share a key, so one of them is shown
// with a suffix.
TEST(BookEdges, RepeatedDocumentKeyGetsTheMonthCountSuffix) {
    BookCompany co;
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/01"), QStringLiteral("9"), 0, {{"70", "00", 10, 2.4, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/02"), QStringLiteral("10"), 0, {{"70", "00", 10, 2.4, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/01"), QStringLiteral("9"), 1, {{"70", "00", 5, 1.2, 24}});
    BookTables t;
    const BookGrid g = computeBook(co, co.request(QStringLiteral("2024/03/31")), t).income.detail;
    const std::vector<int> docs = rowsOfKind(g, RowKind::Document);
    ASSERT_EQ(docs.size(), 3u);
    QStringList numbers;
    for (int r : docs) numbers << g.cellText(1, r);
    // The suffixed number is "9-1". As the next test's comment says, a third row in the month
    // would take "-2".
    EXPECT_EQ(numbers, (QStringList{u8("ΤΠ 9"), u8("ΤΠ 9-1"), u8("ΤΠ 10")}));
    // Two branch rows with their own totals.
    const std::vector<int> branches = rowsOfKind(g, RowKind::BranchTotal);
    ASSERT_EQ(branches.size(), 2u);
    // The head office total adds its two 10,00 documents to 20,00. Branch 1's total shows its 1,20
    // VAT in column 4.
    EXPECT_EQ(g.cellText(3, branches[0]), u8("20,00"));
    EXPECT_EQ(g.cellText(2, branches[1]), u8("(1)ΣΥΝΟΛΑ : ΠΕΙΡΑΙΑΣ"));
    EXPECT_EQ(g.cellText(4, branches[1]), u8("1,20"));
}

TEST(BookEdges, EachDocumentNamesItsCounterpartyOrItsReason) {
    // Three hundred tax numbers, every seventh not among the counterparties (an empty column),
    // each met twice, a day apart; a document without tax number shows its reason.
    BookCompany co;
    // Maps each document's text in column 1 to the text expected in column 2.
    QMap<QString, QString> expected;  // by document number: the counterparty column
    // All the inserts run in one transaction, which is committed before the book is computed.
    Transaction tx(co.db());
    for (int i = 0; i < 600; ++i) {
        const int who = i % 300;
        // The tax number is "8" followed by who padded to eight digits: who 42 gives "800000042".
        const QString afm = QStringLiteral("8%1").arg(who, 8, 10, QLatin1Char('0'));
        // Counterparties are inserted only in the first pass and never for multiples of 7. Those
        // documents therefore expect an empty column 2 on both of their days.
        if (i < 300 && who % 7 != 0)
            co.db().exec(QStringLiteral("INSERT INTO %1 (Afm, LastName) VALUES (?, ?)").arg(co.db().qualified(Scope::Shared, QStringLiteral("Syn"))),
                         {afm, u8("ΣΥΝΑΛΛΑΣΣΟΜΕΝΟΣ ") + QString::number(who)});
        co.addDocument(u8("ΤΠ"), 1, i < 300 ? QStringLiteral("2024/03/01") : QStringLiteral("2024/03/02"), QString::number(i + 1), 0,
                       {{"70", "00", 10, 2.4, 24}}, afm);
        expected[u8("ΤΠ ") + QString::number(i + 1)] = who % 7 != 0 ? u8("ΣΥΝΑΛΛΑΣΣΟΜΕΝΟΣ ") + QString::number(who) : QString();
    }
    // This document has no tax number and a reason, so column 2 must show the reason.
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/03"), QStringLiteral("601"), 0, {{"70", "00", 10, 2.4, 24}}, QString(),
                   u8("ΛΙΑΝΙΚΗ ΠΩΛΗΣΗ"));
    expected[u8("ΤΠ 601")] = u8("ΛΙΑΝΙΚΗ ΠΩΛΗΣΗ");
    // This one is added with neither a tax number nor a reason, and is expected to show the same
    // counterparty name as the golden rows.
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/03"), QStringLiteral("602"), 0, {{"70", "00", 10, 2.4, 24}});
    expected[u8("ΤΠ 602")] = u8("ΠΕΛΑΤΗΣ ΑΕ");
    tx.commit();
    const BookGrid g = computeBook(co, co.request(QStringLiteral("2024/03/31"))).income.detail;
    QMap<QString, QString> shown;
    for (int r : rowsOfKind(g, RowKind::Document)) shown[g.cellText(1, r)] = g.cellText(2, r);
    EXPECT_EQ(shown, expected);
}

// The third document's lines are added to the "9-2" row instead of opening a row of their own.
TEST(BookEdges, RepeatedKeyWhoseSuffixedNumberIsTakenJoinsThatRow) {
    // The third document repeats "9"; as the month's third row it would become "9-2", which the
    // second document holds already: its lines go on that row, after the row's own.
    BookCompany co;
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/01"), QStringLiteral("9"), 0, {{"70", "00", 10, 2.4, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/01"), QStringLiteral("9-2"), 0, {{"70", "00", 20, 4.8, 24}}, QString(),
                   u8("ΑΙΤΙΑ Β"));
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/03/01"), QStringLiteral("9"), 0, {{"70", "00", 5, 1.2, 24}}, QString(),
                   u8("ΑΙΤΙΑ Γ"));
    BookTables t;
    const BookGrid g = computeBook(co, co.request(QStringLiteral("2024/03/31")), t).income.detail;
    const std::vector<int> docs = rowsOfKind(g, RowKind::Document);
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(g.cellText(1, docs[0]), u8("ΤΠ 9"));
    // The first row keeps only its own line: 10,00 and 2,40.
    EXPECT_EQ(shownRow(g, docs[0]), (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("10,00"), u8("2,40")}));
    EXPECT_EQ(g.cellText(1, docs[1]), u8("ΤΠ 9-2"));
    // The "9-2" row keeps its own reason and adds the third document's amounts: 20,00 + 5,00 =
    // 25,00 and 4,80 + 1,20 = 6,00.
    EXPECT_EQ(shownRow(g, docs[1]), (QStringList{u8("ΑΙΤΙΑ Β"), u8("25,00"), u8("6,00")}));
    // The month total is 10,00 + 25,00 = 35,00 with VAT 2,40 + 6,00 = 8,40.
    EXPECT_EQ(shownRow(g, rowsOfKind(g, RowKind::MonthTotal)[0]).mid(1), (QStringList{u8("35,00"), u8("8,40")}));
}

TEST(BookEdges, DocumentsOfADayOrderByTypeThenTheWholeNumberText) {
    // Numbers that share their first eight characters, Greek letters, characters on both sides
    // of U+00FF, a number that is the start of another: entered in this order, shown in the
    // order of their texts' code units, type first.
    const std::vector<std::pair<const char*, const char*>> entered = {
        {"ΤΠ", "INV-2024-0010"}, {"ΤΠ", "INV-2024-0009"}, {"ΤΠ", "INV-2024-001"}, {"ΤΠ", "ΑΒ12"}, {"ΤΠ", "ΑΒ1"},
        {"ΤΠ", "Α-3"},          {"ΤΠ", "ÿ1"},            {"ΤΠ", "ÿ0"},           {"ΤΠ", "Ā"},    {"ΤΠ", "10"},
        {"ΠΤ", "9"},            {"ΤΠ", "9"},             {"ΤΠ", "09"},           {"ΠΤ", "10"},   {"ΤΠ", "INV-2024-00100"}};
    BookCompany co;
    std::vector<std::pair<QString, QString>> expected;
    for (const auto& [type, nbr] : entered) {
        co.addDocument(u8(type), 1, QStringLiteral("2024/05/07"), u8(nbr), 0, {{"70", "00", 1, 0.24, 24}});
        expected.emplace_back(u8(type), u8(nbr));
    }
    // std::sort on pairs compares the type first, then the number, using QString's operator<,
    // which compares UTF-16 code units. So "09" comes before "10", "10" before "9", and "ΠΤ"
    // before "ΤΠ".
    std::sort(expected.begin(), expected.end());
    const BookGrid g = computeBook(co, co.request(QStringLiteral("2024/05/31"))).income.detail;
    const std::vector<int> docs = rowsOfKind(g, RowKind::Document);
    ASSERT_EQ(docs.size(), expected.size());
    for (size_t i = 0; i < docs.size(); ++i)
        EXPECT_EQ(g.cellText(1, docs[i]), expected[i].first + QLatin1Char(' ') + expected[i].second) << "row " << i;
}

// Every line has rate 0, and some lines carry a last field of 1 or 2. Per the test's comments, the
// lines marked 1 appear under group 83 on income and those marked 2 under group 35 on expense.
TEST(BookEdges, TaxOnlyLinesGoToTheirShiftedGroupsAndRateZeroMakesNoColumn) {
    BookCompany co;
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 0,
                   {{"70", "00", 100, 0, 0}, {"03", "00", 7, 0, 0, 1}, {"05", "00", 3, 0, 0, 2}});
    co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/01/11"), QStringLiteral("2"), 0,
                   {{"05", "01", 4, 0, 0, 2}, {"03", "00", 9, 0, 0, 1}});
    BookTables t;
    const MonthlyBook book = computeBook(co, co.request(QStringLiteral("2024/01/31")), t);
    // The expense side ran last: groups 35 only.
    EXPECT_EQ(t.PwlMast, (std::set<QString>{QStringLiteral("35")}));
    EXPECT_TRUE(t.BookStilesFPA.empty());
    // Income: 70 and 83; the income document's TaxisType 2 line is on the expense side.
    EXPECT_EQ(book.income.detail.colCount(), 5);
    EXPECT_EQ(book.income.detail.cellText(4, 1), u8("7,00"));
    const std::vector<int> expenseDocs = rowsOfKind(book.expense.detail, RowKind::Document);
    ASSERT_EQ(expenseDocs.size(), 2u);
    EXPECT_EQ(book.expense.detail.cellText(1, expenseDocs[0]), u8("ΤΠ 1"));
    // The expense side has one column per 35 detail (00 and 01). Document 1's 3,00 goes in the
    // first and document 2's 4,00 in the second.
    EXPECT_EQ(shownRow(book.expense.detail, expenseDocs[0]).mid(1), (QStringList{u8("3,00"), QString()}));
    EXPECT_EQ(shownRow(book.expense.detail, expenseDocs[1]).mid(1), (QStringList{QString(), u8("4,00")}));
}

// The expense document's only line is marked 1, so the expense side takes none of its lines. The
// document still gets a row in a grid that has only the three leading columns.
TEST(BookEdges, ExpenseInvoiceWithoutTakenLinesStillHasItsRow) {
    BookCompany co;
    co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/01/11"), QStringLiteral("5"), 0, {{"05", "00", 4, 0, 0, 1}});
    const BookGrid g = computeBook(co, co.request(QStringLiteral("2024/01/31"))).expense.detail;
    ASSERT_EQ(rowsOfKind(g, RowKind::Document).size(), 1u);
    EXPECT_EQ(g.colCount(), 3);
}

// The only document is dated after the end of the book, so no entries exist. The detail grid is
// left with its title row, three columns and no title lines.
TEST(BookEdges, SideWithoutDocumentsBeforeTheMonthStaysEmpty) {
    BookCompany co;
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/05/10"), QStringLiteral("1"), 0, {{"70", "00", 100, 24, 24}});
    const MonthlyBook book = computeBook(co, co.request(QStringLiteral("2024/03/31")));
    EXPECT_FALSE(book.HasBookEntries);
    EXPECT_EQ(book.income.detail.rowCount(), 1);
    EXPECT_EQ(book.income.detail.colCount(), 3);
    EXPECT_EQ(book.income.detail.titleLines, 0);
    // Even an empty summary keeps its VAT total title.
    EXPECT_EQ(book.income.summary.titles.last(), u8("Συνολικό Φ.Π.Α."));
}

// Each 0,005 line is shown rounded as 0,01. The summary adds the shown cells, 0,01 + 0,01 = 0,02,
// and not the raw sum 0,01.
TEST(BookEdges, SummaryAddsTheDetailCellsAsShown) {
    BookCompany co;
    co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/01/11"), QStringLiteral("5"), 0,
                   {{"64", "00", 0.005, 0, 0}, {"64", "01", 0.005, 0, 0}});
    const MonthlyBook book = computeBook(co, co.request(QStringLiteral("2024/01/31")));
    EXPECT_EQ(shownRow(book.expense.detail, 1).mid(1), (QStringList{u8("0,01"), u8("0,01")}));
    EXPECT_EQ(book.expense.summary.cellText(3, 1), u8("0,02"));
}

// Both "7Α" and the empty group are non-numeric. Both lines are dropped, yet the problem is listed
// only once, and the valid line is booked alone.
TEST(BookEdges, LineWithoutNumericGroupIsLeftOutAndSaidOnce) {
    BookCompany co;
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 0,
                   {{"7Α", "00", 5, 0, 0}, {"", "00", 6, 0, 0}, {"70", "00", 100, 24, 24}});
    const MonthlyBook book = computeBook(co, co.request(QStringLiteral("2024/01/31")));
    EXPECT_EQ(book.problems, QStringList{books::notANumberGroupProblem()});
    EXPECT_EQ(shownRow(book.income.detail, 1), (QStringList{u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("100,00"), u8("24,00")}));
}

// Branch 7 is not among the company's branches. Its total row keeps the code with an empty name
// and shows its own VAT, and no problem is recorded for it.
TEST(BookEdges, BranchMissingFromTheYearKeepsItsRowAndVat) {
    BookCompany co;
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 7, {{"70", "00", 100, 24, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("2"), 0, {{"70", "00", 10, 2.4, 24}});
    const MonthlyBook book = computeBook(co, co.request(QStringLiteral("2024/01/31")));
    const BookGrid& g = book.income.detail;
    const std::vector<int> branches = rowsOfKind(g, RowKind::BranchTotal);
    ASSERT_EQ(branches.size(), 2u);
    EXPECT_EQ(g.cellText(2, branches[1]), u8("(7)ΣΥΝΟΛΑ : "));
    EXPECT_EQ(g.cellText(4, branches[1]), u8("24,00"));
    EXPECT_EQ(g.cellText(4, branches[0]), u8("2,40"));
    EXPECT_TRUE(book.problems.isEmpty());
}

TEST(BookWorkTables, MonthlyRunLeavesTheJournalExpensePositionsAlone) {
    BookCompany co;
    co.addGoldenDocuments();
    BookTables t;
    // The journal's expense position tables and one month entry are filled before the monthly
    // runs.
    t.PwlThesiMastExo.insert(QStringLiteral("20"));
    t.PwlThesiDetExo.emplace(books::ThesiKey{QStringLiteral("20"), books::secKey(u"00")}, 7);
    t.FPAThesiExo.emplace(books::rateKey(24), 8);
    t.MinesBiblioy[1] = {1999, 1};
    // Two monthly runs on the same tables must leave the three journal tables at their single
    // entries.
    computeBook(co, co.request(QStringLiteral("2024/06/30")), t);
    computeBook(co, co.request(QStringLiteral("2024/06/30")), t);
    EXPECT_EQ(t.PwlThesiMastExo.size(), 1u);
    EXPECT_EQ(t.PwlThesiDetExo.size(), 1u);
    EXPECT_EQ(t.FPAThesiExo.size(), 1u);
    // The month entry at key 1 set to 1999 is replaced, so nothing from before the runs remains.
    EXPECT_EQ(t.MinesBiblioy.at(1).CurEtos, 2024);  // nothing of an earlier run survives
    // After a monthly run, every work table is closed again.
    for (const QString& name : BookTables::allTableNames()) EXPECT_FALSE(t.isOpen(name)) << str(name);

    // The journal's pair opens all 22 and empties no position table.
    t.OpenJournalTables();
    EXPECT_TRUE(t.MinesBiblioy.empty());
    EXPECT_FALSE(t.PwlThesiDet.empty());
    EXPECT_EQ(t.FPAThesiExo.size(), 1u);
    for (const QString& name : BookTables::allTableNames()) EXPECT_TRUE(t.isOpen(name)) << str(name);
    t.CloseJournalTables();
    // Once the journal closes the tables, computing one side directly throws BookTablesClosed.
    EXPECT_THROW(books::ComputeBookSide(co.root.dm(), co.request(QStringLiteral("2024/06/30")), books::Side::Income, t),
                 books::BookTablesClosed);
}

TEST(BookTexts, CountWordsAndTitleWords) {
    const struct {
        const char* text;
        int words;
    } cases[] = {{"", 1}, {"   ", 1}, {"ΕΝΑ", 1}, {"ΕΝΑ ΔΥΟ", 2}, {" ΕΝΑ   ΔΥΟ  ΤΡΙΑ ", 3}};
    // An empty or all-blank text counts as one word, and runs of spaces between words count as
    // single gaps.
    for (const auto& c : cases) EXPECT_EQ(books::CountWords(u8(c.text)), c.words) << c.text;
    // TitleWords splits on runs of spaces and drops the empty pieces between them.
    EXPECT_EQ(books::TitleWords(u8("Φ.Π.Α.  24,00%")), (QStringList{u8("Φ.Π.Α."), u8("24,00%")}));
    // The prefix "(12)ΣΥΝΟΛΑ : " plus this long name is well over 32 characters, so the branch row
    // text comes out at 32 characters.
    EXPECT_EQ(books::branchRowText(12, u8("ΠΟΛΥ ΜΕΓΑΛΗ ΠΕΡΙΓΡΑΦΗ ΥΠΟΚΑΤΑΣΤΗΜΑΤΟΣ")).size(), 32);
    EXPECT_EQ(books::monthRowText(2024, 1), u8("ΣΥΝΟΛΟ ΜΗΝΑ ( ΙΑΝΟΥΑΡΙΟΣ  2024 )"));
}

}  // namespace
}  // namespace vlt::test
