// The F2 return of periods up to 2015/03/31 without its window: the filling from the books on
// small hand-checked companies, and the automatic calculation on typed boxes.
#include <gtest/gtest.h>

#include "F2Fixture.h"
#include "support/KeptAmounts.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/Storage.h"
#include "vat/F2Computation.h"

namespace vlt::vat {
namespace {

using test::u8;

using Line = test::F2Line;

class F2Books : public test::F2Company {
public:
    explicit F2Books(int year) : F2Company(year) {}

    QStringList compute(const QString& from, const QString& to, int period, double previousCredit = 0,
                        int bookCategory = 2) {
        F2PeriodArgs a;
        a.XrisiCode = 1;
        a.Period = period;
        a.StartDate = from;
        a.EndDate = to;
        a.PreviousCredit = previousCredit;
        rec.clear();
        const EdraRec& c = session().CurrentCompany;
        const QString stored = to.mid(6, 4) + QLatin1Char('/') + to.mid(3, 2) + QLatin1Char('/') + to.left(2);
        twoSets = IsF2Period2010(c, stored);
        return twoSets ? ComputeFromBooks2010(db(), c, bookCategory, a, rec, books)
                       : ComputeFromBooks(db(), c, bookCategory, a, rec, books);
    }
    void calc(int ekproth = 0) {
        rec.setInt32(QStringLiteral("Ekproth"), ekproth);
        F2CalcContext ctx;
        session().dmTables->GetVatRates(rec.text(QStringLiteral("DateApo")), ctx.VatRates);
        ctx.period2010 = twoSets;
        AutoCalcVat(rec, books, ctx);
    }

    F2Rec rec;
    F2BooksVat books;
    bool twoSets = false;
};

const QString kGreek = test::kF2GreekAfm;

// The quarter 01/04/2012-30/06/2012 of a head office with category-2 books.
TEST(F2ComputationTest, QuarterFromTheBooksThenCalculated) {
    F2Books b(2012);
    b.goldenQuarter();

    EXPECT_TRUE(b.compute(QStringLiteral("01/04/2012"), QStringLiteral("30/06/2012"), 2, 50).isEmpty());
    F2Rec& r = b.rec;
    EXPECT_DOUBLE_EQ(b.books.BooksOutputVat, 463);
    EXPECT_DOUBLE_EQ(b.books.BooksInputVat, 345);
    EXPECT_DOUBLE_EQ(b.books.AccountsTo402, 20);
    EXPECT_EQ(r.Afm(), test::kF2CompanyAfm);
    EXPECT_EQ(r.LastName(), u8("ΕΤΑΙΡΕΙΑ "));
    EXPECT_EQ(r.Period(), 2);
    EXPECT_EQ(r.text(QStringLiteral("DateApo")), QStringLiteral("01/04/2012"));
    b.calc();

    const std::vector<std::pair<int, double>> expected = {
        {301, 200},  {303, 1900}, {307, 2100}, {308, 400},  {309, 300},  {310, 0},   {311, 2800}, {331, 26},
        {333, 437},  {337, 463},  {341, 1000}, {342, 300},  {345, 300},  {351, 0},   {353, 1500}, {357, 100},
        {358, 1600}, {373, 345},  {377, 23},   {378, 368},  {401, 50},   {402, 20},  {404, 70},   {412, 0},
        {413, 0},    {420, 438},  {501, 0},    {511, 25},   {512, 0},    {513, 0},   {981, 200},  {983, 1900},
        {991, 26},   {993, 437}};
    for (const auto& [box, v] : expected) EXPECT_NEAR(r.Amounts(box), v, 1e-9) << box;
    EXPECT_TRUE(r.flag(QStringLiteral("sb008Trimhno"), 2));
    for (int m = 1; m <= 12; ++m) EXPECT_FALSE(r.flag(QStringLiteral("sb008Month"), m));
    EXPECT_TRUE(r.flag(QStringLiteral("sb110"), 1));  // "ΝΑΙ": an EU counterparty
    EXPECT_FALSE(r.flag(QStringLiteral("sb110"), 2));
    EXPECT_TRUE(r.flag(QStringLiteral("sb111"), 1));  // "Β"

    b.calc(2);
    EXPECT_NEAR(r.Amounts(512), 0.75, 1e-9);
    EXPECT_NEAR(r.Amounts(513), 25.75, 1e-9);
    EXPECT_EQ(r.text(QStringLiteral("Olografos")), AmountInWords(25.75));
}

// Page 2 of a head office with category-1 books: a purchase of goods of an activity.
TEST(F2ComputationTest, PurchasesOfAnActivityFillPageTwo) {
    F2Books b(2012);
    b.setHeadOfficeCategory("1");
    b.addActivity("52.11", 30, 25);
    b.document(QStringLiteral("2012/05/10"), 2, kGreek, {{2, "20", 1, 1, 1000, 230, 23, 0, "52.11"}});
    EXPECT_TRUE(b.compute(QStringLiteral("01/04/2012"), QStringLiteral("30/06/2012"), 2, 0, 1).isEmpty());
    F2Rec& r = b.rec;
    EXPECT_FALSE(r.flag(QStringLiteral("sb111"), 1));
    b.calc();
    const std::vector<std::pair<int, double>> expected = {{601, 21}, {801, 21}, {611, 1000}, {701, 21},  {711, 1000},
                                                          {731, 30}, {741, 25}, {751, 1.2},  {811, 1200}, {303, 1200},
                                                          {333, 276}, {373, 230}, {511, 46}};
    for (const auto& [box, v] : expected) EXPECT_NEAR(r.Amounts(box), v, 1e-9) << box;
    EXPECT_TRUE(r.flag(QStringLiteral("sb201"), 2));  // margin not typed, ratio 1.20: the second mark
    EXPECT_NEAR(r.Amounts(761), 1200, 1e-9);

    r.setAmounts(721, 1.25);
    b.calc();
    EXPECT_TRUE(r.flag(QStringLiteral("sb201"), 1));
    EXPECT_FALSE(r.flag(QStringLiteral("sb201"), 2));
    EXPECT_NEAR(r.Amounts(761), 1250, 1e-9);
    EXPECT_NEAR(r.Amounts(303), 1200, 1e-9);
    EXPECT_NEAR(r.Amounts(333), 276, 1e-9);
    EXPECT_NEAR(r.Amounts(511), 46, 1e-9);
}

// An activity whose coefficient on purchases or on sales is stored as no number: its purchases take
// no row of page 2 (never worked out at a coefficient of 0) and the return names them with it.
TEST(F2ComputationTest, AnActivityWhoseCoefficientTheReadingRefusesIsLeftOutOfPageTwoByName) {
    for (const char* column : {"F4", "F5"}) {
        for (const test::StoredForm& form : test::kStoredForms) {
            if (form.number) continue;
            SCOPED_TRACE(std::string(column) + ", " + form.name);
            F2Books b(2012);
            b.setHeadOfficeCategory("1");
            b.addActivity("52.11", 30, 25);
            b.db().exec(QStringLiteral("UPDATE %1 SET %2 = %3")
                            .arg(b.db().qualified(Scope::Company, QStringLiteral("Mskk")), QLatin1String(column),
                                 QLatin1String(form.sql)));
            b.document(QStringLiteral("2012/05/10"), 2, kGreek, {{2, "20", 1, 1, 1000, 230, 23, 0, "52.11"}});
            const QStringList left = b.compute(QStringLiteral("01/04/2012"), QStringLiteral("30/06/2012"), 2, 0, 1);
            const char* which = QByteArray(column) == "F4" ? "ο συντελεστής στις αγορές της δραστηριότητας"
                                                           : "ο συντελεστής στις πωλήσεις της δραστηριότητας";
            EXPECT_EQ(test::str(left.join(u'\n')),
                      test::str(u8("Δραστηριότητα 52.11 με συντελεστή 21%: αγορές 1.000,00 (") + test::unreadAmount(which, form) +
                                u8(")")));
            b.calc();
            for (int box : {611, 711, 731, 741, 751, 811, 303, 333}) EXPECT_EQ(b.rec.Amounts(box), 0) << box;
            EXPECT_NEAR(b.rec.Amounts(373), 230, 1e-9);
            // The whole return is the one whose purchase names no activity.
            F2Books without(2012);
            without.setHeadOfficeCategory("1");
            without.document(QStringLiteral("2012/05/10"), 2, kGreek, {{2, "20", 1, 1, 1000, 230, 23, 0, ""}});
            EXPECT_EQ(without.compute(QStringLiteral("01/04/2012"), QStringLiteral("30/06/2012"), 2, 0, 1), QStringList{});
            without.calc();
            EXPECT_EQ(b.rec.Details(), without.rec.Details());
        }
    }
}

// Both rate sets of 2010: the VAT of each line at its own rate.
TEST(F2ComputationTest, SecondQuarterOf2010TakesTheVatLineByLine) {
    F2Books b(2010);
    b.document(QStringLiteral("2010/05/10"), 1, kGreek, {{1, "70", 1, 4, 200, 42, 21}});
    b.document(QStringLiteral("2010/05/11"), 2, kGreek, {{2, "20", 1, 1, 100, 19, 19}});
    b.compute(QStringLiteral("01/04/2010"), QStringLiteral("30/06/2010"), 2);
    ASSERT_TRUE(b.twoSets);
    EXPECT_NEAR(b.books.LineOutputVat[2], 42, 1e-9);
    EXPECT_NEAR(b.books.LineInputVat[2], 19, 1e-9);
    b.calc();
    EXPECT_NEAR(b.rec.Amounts(303), 200, 1e-9);
    EXPECT_NEAR(b.rec.Amounts(993), 42, 1e-9);
    EXPECT_NEAR(b.rec.Amounts(333), 42, 1e-9);
    EXPECT_NEAR(b.rec.Amounts(373), 19, 1e-9);

    // Without Code072 the quarter ends after the first rate set: one set.
    b.session().CurrentCompany.Code072 = QStringLiteral("0");
    b.compute(QStringLiteral("01/04/2010"), QStringLiteral("30/06/2010"), 2);
    EXPECT_FALSE(b.twoSets);
    EXPECT_NEAR(b.rec.Amounts(303), 0, 1e-9);  // category 4 belongs to the second set only
    EXPECT_NEAR(b.rec.Amounts(353), 100, 1e-9);
}

TEST(F2Period2010, BothRateSetsOf2010) {
    EdraRec c;
    c.XrisiStartDate = QStringLiteral("2010/01/01");
    c.Code072 = QStringLiteral("1");
    EXPECT_TRUE(IsF2Period2010(c, QStringLiteral("2010/03/31")));
    EXPECT_TRUE(IsF2Period2010(c, QStringLiteral("2010/06/30")));
    EXPECT_FALSE(IsF2Period2010(c, QStringLiteral("2010/07/31")));
    EXPECT_FALSE(IsF2Period2010(c, QString()));  // an extraordinary return has no end date
    c.Code072 = QStringLiteral("0");
    EXPECT_TRUE(IsF2Period2010(c, QStringLiteral("2010/03/31")));
    EXPECT_FALSE(IsF2Period2010(c, QStringLiteral("2010/05/31")));
    c.XrisiStartDate = QStringLiteral("2009/07/01");
    EXPECT_FALSE(IsF2Period2010(c, QStringLiteral("2010/03/31")));
}

TEST(F2ComputationTest, PeriodBoxFollowsTheDates) {
    F2Books b(2012);
    struct Case {
        const char* from;
        const char* to;
        int period;
        const char* field;
        int flag;
    } cases[] = {{"01/05/2012", "31/05/2012", 5, "sb008Month", 5},
                 {"01/03/2012", "31/03/2012", 3, "sb008Month", 3},  // month 3 of a monthly year
                 {"01/07/2012", "30/09/2012", 3, "sb008Trimhno", 3},
                 {"01/10/2012", "31/12/2012", 4, "sb008Trimhno", 4}};
    for (const Case& c : cases) {
        b.compute(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.period);
        int ticks = 0;
        for (int n = 1; n <= 12; ++n) ticks += b.rec.flag(QStringLiteral("sb008Month"), n);
        for (int n = 1; n <= 4; ++n) ticks += b.rec.flag(QStringLiteral("sb008Trimhno"), n);
        EXPECT_EQ(ticks, 1) << c.from;
        EXPECT_TRUE(b.rec.flag(QString::fromLatin1(c.field), c.flag)) << c.from;
    }
}

// Lines the Part leaves open: a code without its activity row, a branch without its row, a
// routing code that names no box, activities past the room of page 2.
TEST(F2ComputationTest, NothingIsDroppedSilently) {
    F2Books b(2012);
    b.setHeadOfficeCategory("1");
    b.addBranch(1, 1);  // category-1 books
    b.addActivity("A1", 30, 25);
    // Line 2's code has no row: coefficients 0, not those of line 1.
    b.document(QStringLiteral("2012/04/02"), 2, kGreek,
               {{2, "20", 1, 1, 100, 23, 23, 0, "A1"}, {2, "20", 1, 1, 50, 11.5, 23, 0, "ZZ"}});
    // A branch that has no row of the year: no book category, so no activity.
    b.document(QStringLiteral("2012/04/03"), 2, kGreek, {{2, "20", 1, 1, 70, 16.1, 23, 0, "A1"}}, "F2T", 7);
    b.document(QStringLiteral("2012/04/04"), 2, kGreek, {{2, "20", 1, 1, 30, 6.9, 23, 0, "A1"}}, "F2T", 1);
    // Eleven codes at one rate (9 more plus A1 and ZZ).
    for (int i = 1; i <= 9; ++i)
        b.document(QStringLiteral("2012/04/05"), 2, kGreek,
                   {{2, "20", 1, 1, 10.0 * i, 0, 23, 0, QString(QStringLiteral("C%1")).arg(i).toLatin1().constData()}});
    b.taxOnlyAccount("55", "X1", 1);  // a routing code that names no box
    b.document(QStringLiteral("2012/04/06"), 2, {}, {{3, "55", 1, 0, 12, 0}});

    const QStringList dropped = b.compute(QStringLiteral("01/04/2012"), QStringLiteral("30/06/2012"), 2, 0, 3);
    const F2Rec& r = b.rec;
    EXPECT_TRUE(r.flag(QStringLiteral("sb111"), 3));  // "ΑΒ"
    EXPECT_NEAR(r.Amounts(353), 100 + 50 + 70 + 30 + 450, 1e-9);
    // A1 (100 + 30 from the branch), ZZ with ratio 0, C1..C7 in the nine rows.
    EXPECT_NEAR(r.Amounts(711), 130, 1e-9);
    EXPECT_NEAR(r.Amounts(712), 50, 1e-9);
    EXPECT_NEAR(r.Amounts(732), 0, 1e-9);
    EXPECT_NEAR(r.Amounts(752), 0, 1e-9);
    EXPECT_NEAR(r.Amounts(719), 70, 1e-9);  // C7
    EXPECT_NEAR(r.Amounts(611), 130 + 50 + 280, 1e-9);
    EXPECT_NEAR(r.Amounts(811), 130 * 1.2, 1e-9);
    ASSERT_EQ(dropped.size(), 3) << dropped.join(u'\n').toStdString();
    EXPECT_TRUE(dropped[0].contains(QStringLiteral("\"X1\""))) << dropped[0].toStdString();
    EXPECT_TRUE(dropped[1].contains(QStringLiteral("C8 "))) << dropped[1].toStdString();  // past the nine rows
    EXPECT_TRUE(dropped[2].contains(QStringLiteral("C9 "))) << dropped[2].toStdString();  // the eleventh code
    EXPECT_TRUE(dropped[2].contains(QStringLiteral("90,00")));
}

// The automatic calculation on typed boxes (a return whose books are not looked at).
class F2CalcTest : public ::testing::Test {
protected:
    F2Rec r;
    F2BooksVat books;
    F2CalcContext ctx;
    void SetUp() override {
        ctx.VatRates = {23, 13, 6.5, 16, 9, 5};
        ctx.noCalc402_412 = true;
    }
    void calc() { AutoCalcVat(r, books, ctx); }
};

TEST_F(F2CalcTest, VatOfABaseIsRoundedToCents) {
    for (const auto& [base, vat] : std::vector<std::pair<double, double>>{{1000, 230}, {1000.01, 230}, {1000.03, 230.01}}) {
        r.setAmounts(303, base);
        calc();
        EXPECT_NEAR(r.Amounts(333), vat, 1e-9) << base;
    }
    r.setAmounts(kAmountCount, 1.0);  // calculation switched off
    r.setAmounts(303, 2000);
    calc();
    EXPECT_NEAR(r.Amounts(333), 230.01, 1e-9);
}

TEST_F(F2CalcTest, DebitSurchargeAndInstalments) {
    struct Case {
        double output, input, instalment;
        int ekproth;
        double e511, e512, e513, e514, e521, e522;
    } cases[] = {
        {500, 0, 350, 0, 500, 0, 503, 3, 350, 150},
        {500, 0, 250, 0, 500, 0, 500, 0, 0, 0},
        {230, 100, 400, 0, 130, 0, 130, 0, 400, 0},  // 522 below 0 becomes 0
        {230, 100, 0, 2, 130, 3.9, 133.9, 0, 0, 0},
        {25, 0, 0, 0, 25, 0, 0, 0, 0, 0},
        {30, 0, 0, 0, 30, 0, 0, 0, 0, 0},
        {30.01, 0, 0, 0, 30.01, 0, 30.01, 0, 0, 0},
    };
    for (const Case& c : cases) {
        r.clear();
        // The output VAT comes from a base at 100 %: box 303 with a rate of 100.
        ctx.VatRates = {100, 13, 6.5, 16, 9, 5};
        r.setAmounts(303, c.output);
        r.setAmounts(401, c.input);
        r.setAmounts(521, c.instalment);
        r.setInt32(QStringLiteral("Ekproth"), c.ekproth);
        calc();
        EXPECT_NEAR(r.Amounts(511), c.e511, 1e-9) << c.output;
        EXPECT_NEAR(r.Amounts(512), c.e512, 1e-9) << c.output;
        EXPECT_NEAR(r.Amounts(513), c.e513, 1e-9) << c.output;
        EXPECT_NEAR(r.Amounts(514), c.e514, 1e-9) << c.output;
        EXPECT_NEAR(r.Amounts(521), c.e521, 1e-9) << c.output;
        EXPECT_NEAR(r.Amounts(522), c.e522, 1e-9) << c.output;
        EXPECT_EQ(r.Amounts(501), 0);
        EXPECT_EQ(r.text(QStringLiteral("Olografos")), AmountInWords(c.e513)) << c.output;
    }
}

TEST_F(F2CalcTest, CreditKeepsTheTypedRefund) {
    ctx.VatRates = {100, 13, 6.5, 16, 9, 5};
    r.setAmounts(303, 100);
    r.setAmounts(401, 150);
    r.setAmounts(503, 20);
    r.setAmounts(511, 99);
    r.setAmounts(521, 400);
    r.setText(QStringLiteral("Olografos"), QStringLiteral("X"));
    calc();
    EXPECT_NEAR(r.Amounts(501), 50, 1e-9);
    EXPECT_NEAR(r.Amounts(502), 50, 1e-9);
    EXPECT_NEAR(r.Amounts(503), 20, 1e-9);
    for (int b : {511, 512, 513, 514, 521, 522}) EXPECT_EQ(r.Amounts(b), 0) << b;
    EXPECT_TRUE(r.text(QStringLiteral("Olografos")).isEmpty());
}

TEST_F(F2CalcTest, CorrectionsFromTheBooks) {
    ctx.noCalc402_412 = false;
    books.AccountsTo402 = 5;
    books.CarriedDebit = 7;
    r.setAmounts(351, 2000);  // 260.00 at 13 %
    books.BooksInputVat = 270;
    calc();
    EXPECT_NEAR(r.Amounts(371), 260, 1e-9);
    EXPECT_NEAR(r.Amounts(402), 15, 1e-9);
    EXPECT_NEAR(r.Amounts(412), 7, 1e-9);
    books.BooksInputVat = 250;
    r.setAmounts(402, 3);
    calc();
    EXPECT_NEAR(r.Amounts(402), 3, 1e-9);  // kept
    EXPECT_NEAR(r.Amounts(412), 17, 1e-9);
    ctx.noCalc402_412 = true;
    r.setAmounts(412, 1);
    calc();
    EXPECT_NEAR(r.Amounts(412), 1, 1e-9);
}

TEST_F(F2CalcTest, RetailTablesFeedTheOutputs) {
    // Table Γ1 row of rate 10 adds its total to the books' base of 301, whatever was typed.
    r.setAmounts(801, 10);
    r.setAmounts(811, 300);
    r.setAmounts(821, 200);
    r.setAmounts(981, 2000);
    r.setAmounts(301, 5);
    calc();
    EXPECT_NEAR(r.Amounts(841), 500, 1e-9);
    EXPECT_NEAR(r.Amounts(301), 2500, 1e-9);
    EXPECT_NEAR(r.Amounts(331), 325, 1e-9);
    EXPECT_NEAR(r.Amounts(820), 300, 1e-9);
    EXPECT_NEAR(r.Amounts(830), 200, 1e-9);
    EXPECT_NEAR(r.Amounts(850), 500, 1e-9);
    // Table Β1: cost of wholesale and inputs for presumed retail sales.
    r.setAmounts(611, 1000);
    r.setAmounts(621, 300);
    r.setAmounts(631, 0.755);
    r.setAmounts(651, 10);
    calc();
    EXPECT_NEAR(r.Amounts(641), 226.5, 1e-9);
    EXPECT_NEAR(r.Amounts(661), 763.5, 1e-9);
    EXPECT_NEAR(r.Amounts(620), 1000, 1e-9);
    EXPECT_NEAR(r.Amounts(670), 763.5, 1e-9);
    // Table Β2: a margin below the ratio takes the ratio to thousandths.
    r.setAmounts(711, 1000);
    r.setAmounts(721, 1.1);
    r.setAmounts(731, 40);
    r.setAmounts(741, 30);
    calc();
    EXPECT_NEAR(r.Amounts(751), 1.33, 1e-9);
    EXPECT_TRUE(r.flag(QStringLiteral("sb201"), 2));
    EXPECT_NEAR(r.Amounts(761), 1333, 1e-9);
    EXPECT_NEAR(r.Amounts(720), 1000, 1e-9);
    EXPECT_NEAR(r.Amounts(770), 1333, 1e-9);
    r.setAmounts(741, 0);  // no margin on sales: no ratio, no division
    r.setAmounts(721, 0);
    calc();
    EXPECT_EQ(r.Amounts(751), 0);
    EXPECT_EQ(r.Amounts(761), 0);
    EXPECT_FALSE(r.flag(QStringLiteral("sb201"), 1));
    EXPECT_FALSE(r.flag(QStringLiteral("sb201"), 2));
}

}  // namespace
}  // namespace vlt::vat

namespace vlt::vat {
namespace {

TEST(F2DroppedMessage, ListsThirtyAndCountsTheRest) {
    QStringList lines;
    for (int i = 1; i <= 32; ++i) lines << QStringLiteral("L%1").arg(i);
    const QString m = droppedMessage(lines);
    EXPECT_TRUE(m.startsWith(test::u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\nL1\nL2\n")));
    EXPECT_TRUE(m.contains(QStringLiteral("\nL30\n")));
    EXPECT_FALSE(m.contains(QStringLiteral("L31")));
    EXPECT_TRUE(m.endsWith(test::u8("... και άλλα 2")));
    EXPECT_EQ(droppedMessage({QStringLiteral("A")}), test::u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\nA"));
}

}  // namespace
}  // namespace vlt::vat
