// The statements over documents on small hand-checked fixtures: the rows as the reports read
// them from the print buffer.
#include <gtest/gtest.h>

#include <limits>

#include "StatementFixture.h"
#include "core/DataModule.h"
#include "core/PrintBuffer.h"
#include "statements/Statements.h"
#include "support/LooseTables.h"

using namespace vlt;
using namespace vlt::statements;
using test::u8;

namespace {

using Rows = QList<QStringList>;
using L = test::StatementCompany::Line;

struct Statements : ::testing::Test {
    test::StatementCompany co;
    const Period year{QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"), -1};
    TdmTables& dm() { return dmTables(); }
};

std::string show(const Rows& rows) {
    QString s;
    for (const QStringList& r : rows) s += QLatin1Char('[') + r.join(QLatin1Char('|')) + QStringLiteral("]\n");
    return s.toStdString();
}

#define EXPECT_ROWS(actual, ...) EXPECT_EQ(show(actual), show(Rows(__VA_ARGS__)))

TEST_F(Statements, PurchasesAndSalesPerItemSumSignedNetByItemAndBranch) {
    int a = co.doc("ZZ2", 2, "2024/02/01", "1");
    co.line(a, L{"20.00.24", 50, 0, QStringLiteral("I01")});
    a = co.doc("ZZ1", 1, "2024/03/01", "2");
    co.line(a, L{"70.00.24", 100, 0, QStringLiteral("I01")});
    a = co.doc("ZZ1C", 1, "2024/03/05", "3");
    co.line(a, L{"70.00.24", 20, 0, QStringLiteral("I01@@@ΧΧΧ")});
    // Ignored: a cost centre, an item not in the table, an account outside 2, 7 and 0.
    co.line(a, L{"70.00.24", 999, 0, QStringLiteral("C01")});
    co.line(a, L{"70.00.24", 999, 0, QStringLiteral("NOPE")});
    // A tax-only account with TaxisType 2 buys; one in a branch counts only for all branches.
    a = co.doc("ZZ2", 2, "2024/04/01", "4", {}, 0, 1);
    co.line(a, L{"00.00.00", 5, 0, QStringLiteral("I01###1"), {}, 0, 0, 2});
    EXPECT_ROWS(BuildItemSalesStatement(dm(), year), {{"I01", u8("ΕΙΔΟΣ ΕΝΑ"), "55,00", "80,00", "25,00"}});

    Period head = year;
    head.branch = 0;
    EXPECT_ROWS(BuildItemSalesStatement(dm(), head), {{"I01", u8("ΕΙΔΟΣ ΕΝΑ"), "50,00", "80,00", "30,00"}});
    Period branch = year;
    branch.branch = 1;
    // An item never sold shows a negative profit and an empty sales cell.
    EXPECT_ROWS(BuildItemSalesStatement(dm(), branch), {{"I01", u8("ΕΙΔΟΣ ΕΝΑ"), "5,00", "", "-5,00"}});
}

TEST_F(Statements, CostCentresCountExpensesOfGroupSixAndEveryBranch) {
    int a = co.doc("ZZ2", 2, "2024/02/01", "1", {}, 0, 1);
    co.line(a, L{"64.00.24", 300, 0, QStringLiteral("C01")});
    co.line(a, L{"20.00.24", 40, 0, QStringLiteral("C01")});       // goods: no expense here
    co.line(a, L{"64.00.24", 40, 0, QStringLiteral("C01@@@1")});   // not found
    co.line(a, L{"64.00.24", 40, 0, QStringLiteral("I01")});       // an ordinary item
    a = co.doc("ZZ1", 1, "2024/03/01", "2");
    co.line(a, L{"70.00.24", 500, 0, QStringLiteral("C01")});
    Period head = year;
    head.branch = 0;  // the cost centres take every branch whatever is asked
    EXPECT_ROWS(BuildCostCentreStatement(dm(), head), {{"C01", u8("ΚΕΝΤΡΟ ΕΝΑ"), "300,00", "500,00", "200,00"}});
}

TEST_F(Statements, MovementsPerActivityCodeDetailAndIncomeTotals) {
    co.activity(QStringLiteral("X"), u8("ΕΜΠΟΡΙΟ"));
    int a = co.doc("ZZ1", 1, "2024/05/02", "7");
    co.line(a, L{"70.00.24", 100, 0, {}, QStringLiteral("X")});
    co.line(a, L{"70.00.24", 30, 0, {}, QStringLiteral("Y")});
    co.line(a, L{"70.00.24", 20, 0, {}, QStringLiteral("Y")});
    co.line(a, L{"70.00.24", 10});  // no activity code
    a = co.doc("ZZ2", 2, "2024/05/01", "8");
    co.line(a, L{"64.00.24", 60, 0, {}, QStringLiteral("X")});
    a = co.doc("ZZ1C", 1, "2024/06/01", "9");
    co.line(a, L{"70.00.24", 50, 0, {}, QStringLiteral("Y")});
    EXPECT_ROWS(BuildKadStatement(dm(), year), {{"", "2024/05/02", "ZZ1 - 7", "10,00"},
                                                {"X", "2024/05/01", "ZZ2 - 8", "60,00"},
                                                {"X", "2024/05/02", "ZZ1 - 7", "100,00"},
                                                {"Y", "2024/05/02", "ZZ1 - 7", "50,00"},
                                                {"Y", "2024/06/01", "ZZ1C - 9", "-50,00"}});
    // Income only; no code first; a code missing from Mskk; sales summing to 0 print empty.
    EXPECT_ROWS(BuildKadTotalsStatement(dm(), year),
                {{" - ", "10,00", ""}, {u8("X - ΕΜΠΟΡΙΟ"), "100,00", ""}, {"Y - ", "", ""}});
}

TEST_F(Statements, ItemCheckListsDocumentsWithItemLinesInDateOrder) {
    int late = co.doc("ZZ1", 1, "2024/07/01", "1");
    co.line(late, L{"70.00.24", 800, 0, QStringLiteral("I01")});
    co.line(late, L{"70.00.24", 200});
    int none = co.doc("ZZ1", 1, "2024/06/01", "2");
    co.line(none, L{"70.00.24", 300});
    int zero = co.doc("ZZ1", 1, "2024/06/02", "3", {}, 0, 1);
    co.line(zero, L{"70.00.24", 40, 0, QStringLiteral("I01")});
    co.line(zero, L{"70.00.24", -40, 0, QStringLiteral("I01")});
    int credit = co.doc("ZZ1C", 1, "2024/06/03", "4");
    co.line(credit, L{"70.00.24", 1200.5, 0, QStringLiteral("I01")});
    EXPECT_ROWS(BuildItemCheckStatement(dm(), year),
                {{QString::number(zero), "2024/06/02", "ZZ1 - 3", "", ""},
                 {QString::number(credit), "2024/06/03", "ZZ1C - 4", "-1.200,50", "-1.200,50"},
                 {QString::number(late), "2024/07/01", "ZZ1 - 1", "1.000,00", "800,00"}});
}

TEST_F(Statements, NonDeductibleVatSumsTheNonDeductibleLinesPerDocumentInDateOrder) {
    int a = co.doc("ZZ2", 2, "2024/03/10", "11", QString::fromLatin1(test::DocumentCompany::kCustomerAfm));
    co.line(a, L{"64.00.24", 100, 24, {}, {}, 0, 1});
    co.line(a, L{"64.00.24", 50, 12, {}, {}, 0, 1});
    co.line(a, L{"64.00.24", 30, 7.2, {}, {}, 0, 1});
    co.line(a, L{"64.00.24", 1000, 240, {}, {}, 0, 0});
    int b = co.doc("ZZ2C", 2, "2024/03/01", "12", QStringLiteral("999999999"), 0, 1, u8("ΕΠΙΣΤΡΟΦΗ"));
    co.line(b, L{"64.00.24", 10, 2.4, {}, {}, 0, 1});
    EXPECT_ROWS(BuildNonDeductibleVatStatement(dm(), year),
                {{"2024/03/01", "2024/03/01", "ZZ2C - 12", u8("ΕΠΙΣΤΡΟΦΗ"), "-10,00", "-2,40"},
                 {"2024/03/10", "2024/03/10", "ZZ2 - 11", u8("ΠΕΛΑΤΗΣ ΑΕ "), "180,00", "43,20"}});
    const Period april{QStringLiteral("2024/04/01"), QStringLiteral("2024/04/30"), -1};
    EXPECT_TRUE(BuildNonDeductibleVatStatement(dm(), april).isEmpty());
}

TEST_F(Statements, IntraCommunityStatementsTakeEuCounterpartiesByTheirCurrentRow) {
    const QString eu = QString::fromLatin1(test::StatementCompany::kEuAfm);
    const QString greek = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
    co.doc("ZZ1", 1, "2024/01/10", "1", eu, 1000);
    co.doc("ZZ1", 1, "2024/01/11", "2", eu, 500, 1);
    co.doc("ZZ1C", 1, "2024/01/12", "3", eu, 200);
    co.doc("ZZ1", 1, "2024/01/13", "4", greek, 70);
    co.doc("ZZ1", 1, "2024/01/14", "5", {}, 70);
    co.doc("ZZ2", 2, "2024/01/15", "6", eu, 300);
    const QStringList row{eu, QStringLiteral("LIEFERANT GMBH "), {}, QStringLiteral("DE")};
    EXPECT_ROWS(BuildIntraCommunityDeliveries(dm(), year), {row + QStringList{"1.300,00"}});
    EXPECT_ROWS(BuildIntraCommunityAcquisitions(dm(), year), {row + QStringList{"300,00"}});
}

TEST_F(Statements, AdjustmentStatementGroupsExpenseLinesByCoefficientOrCategory) {
    int a = co.doc("ZZ2", 2, "2024/02/01", "21");
    co.line(a, L{"64.00.24", 400, 0, {}, QStringLiteral("A1"), 5});
    co.line(a, L{"64.00.24", 100, 0, {}, QStringLiteral("A2"), 10});
    co.line(a, L{"64.00.24", 60, 0, {}, QStringLiteral("A1"), 0});   // no coefficient: totals only
    co.line(a, L{"64.00.24", 77, 0, {}, QStringLiteral("A9"), 5});   // not a category
    int income = co.doc("ZZ1", 1, "2024/02/02", "22");
    co.line(income, L{"70.00.24", 900, 0, {}, QStringLiteral("A1"), 5});
    int credit = co.doc("ZZ2C", 2, "2024/03/01", "23");
    co.line(credit, L{"64.00.24", 40, 0, {}, QStringLiteral("A1"), 5});
    co.line(credit, L{"64.00.24", 10, 0, {}, QStringLiteral("A1"), 5});

    // Text order of the group: 10,00 before 5,00.
    EXPECT_ROWS(BuildAdjustmentStatement(dm(), year, false),
                {{"10,00", "2024/02/01", "ZZ2 - 21", "100,00", "10,00", "10,00"},
                 {"5,00", "2024/02/01", "ZZ2 - 21", "400,00", "20,00", "20,00"},
                 {"5,00", "2024/03/01", "ZZ2C - 23", "-50,00", "-2,50", "-2,50"}});
    EXPECT_ROWS(BuildAdjustmentStatement(dm(), year, true),
                {{u8("ΑΥΤΟΚΙΝΗΤΑ"), "2024/02/01", "ZZ2 - 21", "400,00", "20,00", "20,00"},
                 {u8("ΑΥΤΟΚΙΝΗΤΑ"), "2024/03/01", "ZZ2C - 23", "-50,00", "-2,50", "-2,50"},
                 {u8("ΔΩΡΑ"), "2024/02/01", "ZZ2 - 21", "100,00", "10,00", "10,00"}});
    // Totals by coefficient: the empty coefficient first, then 05,00 and 10,00.
    EXPECT_ROWS(BuildAdjustmentTotals(dm(), year, false),
                {{"", "60,00", ""}, {"05,00", "350,00", "17,50"}, {"10,00", "100,00", "10,00"}});
    // By category the coefficient is the group's first line's (5 for A1).
    EXPECT_ROWS(BuildAdjustmentTotals(dm(), year, true),
                {{u8("A1 - ΑΥΤΟΚΙΝΗΤΑ (5,00%)"), "410,00", "20,50"}, {u8("A2 - ΔΩΡΑ (10,00%)"), "100,00", "10,00"}});
}

TEST_F(Statements, LinesWrittenAfterLaterDocumentsCountInTheirNumbersPlace) {
    // The first line of the February document is written last, after a later document and a
    // back-dated one: the category's coefficient is still its first line's by number (5, not 10),
    // and the documents come by date.
    const auto line = [&](int aa, int nbr, double net, double mskk) {
        co.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, MSKKCode, MSKK) "
                                    "VALUES (?, ?, '64.00.24', ?, 'A1', ?)")
                         .arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                     {aa, nbr, net, mskk});
    };
    const int feb = co.doc("ZZ2", 2, "2024/02/01", "31");
    line(feb, 2, 100, 10);
    const int mar = co.doc("ZZ2", 2, "2024/03/01", "32");
    line(mar, 1, 40, 10);
    const int jan = co.doc("ZZ2", 2, "2024/01/20", "33");
    line(jan, 1, 20, 8);
    line(feb, 1, 400, 5);
    EXPECT_ROWS(BuildAdjustmentStatement(dm(), year, true),
                {{u8("ΑΥΤΟΚΙΝΗΤΑ"), "2024/01/20", "ZZ2 - 33", "20,00", "1,60", "1,60"},
                 {u8("ΑΥΤΟΚΙΝΗΤΑ"), "2024/02/01", "ZZ2 - 31", "500,00", "25,00", "25,00"},
                 {u8("ΑΥΤΟΚΙΝΗΤΑ"), "2024/03/01", "ZZ2 - 32", "40,00", "4,00", "4,00"}});
    // By category the totals take the coefficient of the category's first line in date order.
    EXPECT_ROWS(BuildAdjustmentTotals(dm(), year, true), {{u8("A1 - ΑΥΤΟΚΙΝΗΤΑ (5,00%)"), "560,00", "44,80"}});
}

TEST_F(Statements, ABranchLimitsTheAdjustmentStatementAndAnEmptyPeriodGivesNoRows) {
    int a = co.doc("ZZ2", 2, "2024/02/01", "21", {}, 0, 1);
    co.line(a, L{"64.00.24", 400, 0, {}, QStringLiteral("A1"), 5});
    Period head = year;
    head.branch = 0;
    EXPECT_TRUE(BuildAdjustmentStatement(dm(), head, false).isEmpty());
    head.branch = 1;
    EXPECT_EQ(BuildAdjustmentStatement(dm(), head, false).size(), 1);
    // A start after the end selects nothing.
    EXPECT_TRUE(BuildAdjustmentStatement(dm(), Period{QStringLiteral("2024/12/31"), QStringLiteral("2024/01/01"), -1}, false)
                    .isEmpty());
}

// The buffer keeps what any text a statement writes and gives its rows back in the order its
// index reads them, whatever the texts hold (quotes, escapes, controls, Greek, a pair of
// surrogates, more than a cell's width, a NUL), and in the given order on the key.
TEST_F(Statements, TheBufferGivesBackEveryTextInTheOrderOfItsIndex) {
    const QString longText = QString(300, QLatin1Char('x'));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString nul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    for (const bool withNul : {false, true}) {
        SCOPED_TRACE(withNul);
        Rows rows{{u8("β"), QStringLiteral("2")},
                  {u8("Α"), QStringLiteral("q\"uote"), {}, QStringLiteral("tail")},
                  {QStringLiteral("a\\b"), QStringLiteral("tab\there\nline")},
                  {u8("β"), QStringLiteral("1")},
                  {emoji, longText},
                  {{}, {}},
                  {u8("α"), withNul ? nul : QStringLiteral("plain")}};
        for (const QString& index : {QStringLiteral("Col1Idx"), QStringLiteral("Col1_2Idx"), QString()}) {
            SCOPED_TRACE(index.toStdString());
            const Rows got = fillBuffer(dm(), QStringLiteral("tblTempPrint"), rows, index, 4);
            PrintBuffer buf(dm(), QStringLiteral("tblTempPrint"));
            buf.reopen(index);
            const QStringList fields{QStringLiteral("Col1"), QStringLiteral("Col2"), QStringLiteral("Col3"),
                                     QStringLiteral("Col4")};
            EXPECT_ROWS(got, buf.rows(fields));
            buf.reopen(QString());
            Rows written;
            for (const QStringList& r : rows) {
                QStringList cells;
                for (int c = 0; c < 4; ++c) cells << r.value(c).left(255);
                written << cells;
            }
            EXPECT_ROWS(buf.rows(fields), written);
        }
    }
}

}  // namespace

namespace {

// Every statement of the year, each with the message naming the damaged rows it left out.
struct StatementOutput {
    const char* name;
    Rows rows;
    QString damage;
};

std::vector<StatementOutput> everyStatement(TdmTables& dm, Period period) {
    std::vector<StatementOutput> out;
    const auto take = [&](const char* name, const std::function<Rows(const Period&)>& build) {
        QString damage;
        period.damage = &damage;
        Rows rows = build(period);
        out.push_back({name, rows, damage});
    };
    take("item sales", [&](const Period& p) { return BuildItemSalesStatement(dm, p); });
    take("cost centres", [&](const Period& p) { return BuildCostCentreStatement(dm, p); });
    take("activity codes", [&](const Period& p) { return BuildKadStatement(dm, p); });
    take("activity code totals", [&](const Period& p) { return BuildKadTotalsStatement(dm, p); });
    take("item check", [&](const Period& p) { return BuildItemCheckStatement(dm, p); });
    take("non-deductible VAT", [&](const Period& p) { return BuildNonDeductibleVatStatement(dm, p); });
    take("intra-community acquisitions", [&](const Period& p) { return BuildIntraCommunityAcquisitions(dm, p); });
    take("adjustment", [&](const Period& p) { return BuildAdjustmentStatement(dm, p, false); });
    take("adjustment totals", [&](const Period& p) { return BuildAdjustmentTotals(dm, p, true); });
    return out;
}

}  // namespace

// A damaged document or line: each statement that reads it names it once in its message and
// gives the rows it gives without it; the others say nothing (the intra-community statement reads
// no lines, the activity-code totals only income's, the adjustment totals only expenses').
TEST_F(Statements, DamagedRowsAreNamedOnceAndLeftOut) {
    const int expense = co.doc("ZZ2", 2, "2024/02/01", "1", QString::fromLatin1(test::StatementCompany::kEuAfm), 140);
    co.line(expense, L{"64.00.24", 100, 24, QStringLiteral("C01"), QStringLiteral("A1"), 5, 1});
    co.line(expense, L{"20.00.24", 40, 0, QStringLiteral("I01"), QStringLiteral("A2"), 10});
    const int income = co.doc("ZZ1", 1, "2024/03/01", "2", {}, 200);
    co.line(income, L{"70.00.24", 200, 48, QStringLiteral("I01"), QStringLiteral("A1")});
    const std::vector<StatementOutput> clean = everyStatement(dm(), year);
    for (const StatementOutput& s : clean) {
        EXPECT_TRUE(s.damage.isEmpty()) << s.name;
        EXPECT_FALSE(s.rows.isEmpty()) << s.name;
    }

    Database& db = co.db();
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kiniseis = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const auto rawLine = [&](int aa, const char* net) {
        db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, AxiaFPA, EidosKinisis, MSKKCode, MSKK, "
                               "EkpFPA, TaxisType) VALUES (%2, 9, '64.00.24', %3, 1, 'I01', 'A1', 5, 1, 0)")
                    .arg(kiniseis)
                    .arg(aa)
                    .arg(QString::fromUtf8(net)));
        return aa;
    };
    const QStringList all{"item sales", "cost centres", "activity codes", "activity code totals", "item check",
                          "non-deductible VAT", "intra-community acquisitions", "adjustment", "adjustment totals"};
    QStringList expenses = all;
    expenses.removeOne(QStringLiteral("activity code totals"));
    const QStringList expenseLines{"item sales", "cost centres", "activity codes", "item check", "non-deductible VAT", "adjustment",
                                   "adjustment totals"};
    // An expense line of 5 whose column is then stored as SQL (with its bound values).
    const auto damagedLine = [&](const char* column, const char* value, const QVariantList& binds = {}) {
        rawLine(expense, "5");
        db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ParAA = %4 AND KinisiNbr = 9")
                    .arg(kiniseis, QLatin1String(column), QLatin1String(value))
                    .arg(expense),
                binds);
        return expense;
    };
    // An intra-community acquisition with a sound line, its net then stored as SQL: every
    // statement that reads expense documents leaves it out with its line and names it, whether it
    // reads the document's own net (the intra-community one, the item check, the non-deductible
    // VAT and the adjustment) or only its lines.
    const auto damagedNet = [&](const char* value, const QVariantList& binds = {}) {
        const int aa = co.doc("ZZ2", 2, "2024/02/05", "8", QString::fromLatin1(test::StatementCompany::kEuAfm), 999);
        co.line(aa, L{"64.00.24", 999, 99, QStringLiteral("C01"), QStringLiteral("A1"), 5, 1});
        db.exec(QStringLiteral("UPDATE %1 SET KathariAxia = %2 WHERE AA = %3").arg(parastat, QLatin1String(value)).arg(aa), binds);
        return aa;
    };
    struct Case {
        const char* name;
        std::function<int()> damage;  // answers the damaged row's document
        QString said;                 // %1 its document's key
        QStringList naming;           // the statements that meet it
    };
    const std::vector<Case> cases = {
        {"expense document dated after the year",
         [&] {
             const int aa = co.doc("ZZ2", 2, "2025/01/03", "7", QString::fromLatin1(test::StatementCompany::kEuAfm), 999);
             co.line(aa, L{"64.00.24", 999, 99, QStringLiteral("C01"), QStringLiteral("A1"), 5, 1});
             return aa;
         },
         QStringLiteral("(κλειδί %1): ημερομηνία 03/01/2025 εκτός της χρήσης"), all},
        {"income document with a malformed date",
         [&] {
             const int aa = co.doc("ZZ1", 1, "2024-03-01", "7", {}, 999);
             co.line(aa, L{"70.00.24", 999, 99, QStringLiteral("I01"), QStringLiteral("A1")});
             return aa;
         },
         QStringLiteral("(κλειδί %1): μη έγκυρη ημερομηνία «2024-03-01»"), all},
        {"expense net that is text", [&] { return rawLine(expense, "'12,5 ευρώ'"); },
         QStringLiteral("(κλειδί %1), γραμμή 9: ποσό που δεν είναι αριθμός («12,5 ευρώ»)"),
         {"item sales", "cost centres", "activity codes", "item check", "non-deductible VAT", "adjustment", "adjustment totals"}},
        {"infinite income net", [&] { return rawLine(income, "9e999"); },
         QStringLiteral("(κλειδί %1), γραμμή 9: ποσό που δεν είναι πεπερασμένο (+inf)"),
         {"item sales", "cost centres", "activity codes", "activity code totals", "item check", "non-deductible VAT",
          "adjustment"}},
        // A total no statement reads: each that reads the line leaves it out all the same.
        {"expense total that is text", [&] { return damagedLine("TotalAxia", "'abc'"); },
         QStringLiteral("(κλειδί %1), γραμμή 9: ποσό που δεν είναι αριθμός («abc»)"), expenseLines},
        {"expense NaN VAT",
         [&] {
             test::allowNulls(db, QStringLiteral("Kiniseis"));
             return damagedLine("AxiaFPA", "?", {std::numeric_limits<double>::quiet_NaN()});
         },
         QStringLiteral("(κλειδί %1), γραμμή 9: ποσό που λείπει"), expenseLines},
        {"expense line number that is text", [&] { return damagedLine("KinisiNbr", "'x'"); },
         QStringLiteral("(κλειδί %1): αριθμός γραμμής που δεν είναι ακέραιος («x»)"), expenseLines},
        {"acquisition net that is text", [&] { return damagedNet("'abc'"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι αριθμός («abc»)"), expenses},
        {"infinite acquisition net", [&] { return damagedNet("9e999"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι πεπερασμένο (+inf)"), expenses},
        {"NaN acquisition net",
         [&] {
             test::allowNulls(db, QStringLiteral("Parastat"));
             return damagedNet("?", {std::numeric_limits<double>::quiet_NaN()});
         },
         QStringLiteral("(κλειδί %1): ποσό που λείπει"), expenses},
    };
    for (const Case& c : cases) {
        const QString said = c.said.arg(c.damage());
        const std::vector<StatementOutput> got = everyStatement(dm(), year);
        ASSERT_EQ(got.size(), clean.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const std::string what = std::string(c.name) + " / " + got[i].name;
            EXPECT_ROWS(got[i].rows, clean[i].rows) << what;
            if (c.naming.contains(QLatin1String(got[i].name))) {
                EXPECT_TRUE(got[i].damage.startsWith(u8("Βρέθηκαν εγγραφές με σφάλμα"))) << what;
                EXPECT_EQ(got[i].damage.count(said), 1) << what << ": " << test::str(got[i].damage);
            } else {
                EXPECT_TRUE(got[i].damage.isEmpty()) << what << ": " << test::str(got[i].damage);
            }
        }
        db.exec(QStringLiteral("DELETE FROM %1 WHERE AA > %2").arg(parastat).arg(income));
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA > %2 OR KinisiNbr = 9 OR typeof(KinisiNbr) <> 'integer'").arg(kiniseis).arg(income));
    }
}
