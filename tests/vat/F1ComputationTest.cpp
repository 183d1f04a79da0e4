// The F1 computation from the books and its automatic calculation, on small hand-checked
// companies: the three layouts' routing, the carry-over of the stored periodic returns, the
// rounding of every kind of box, and the lines no box receives.
#include <gtest/gtest.h>

#include "F1Fixture.h"
#include "core/Common.h"
#include "vat/F1Computation.h"

namespace vlt::vat {
namespace {

using test::F1Company;
using test::u8;

// Boxes compared to the cent.
void expectBoxes(const ReturnRecord& r, std::initializer_list<std::pair<int, double>> boxes) {
    // EXPECT_NEAR with 1e-9 absorbs only binary rounding in the stored doubles: a value off by a
    // cent fails, and the failure names the box.
    for (const auto& [box, v] : boxes) EXPECT_NEAR(r.Amounts(box), v, 1e-9) << "box " << box;
}
// Every box not named is 0.
void expectOnly(const ReturnRecord& r, std::initializer_list<std::pair<int, double>> boxes) {
    expectBoxes(r, boxes);
    // Boxes run from 1 up to but not including kAmountCount. Each box is looked up in the named
    // list, so a box named there is left to expectBoxes whatever its value.
    for (int n = 1; n < kAmountCount; ++n) {
        bool named = false;
        for (const auto& b : boxes) named = named || b.first == n;
        if (!named) {
            // An exact compare: a box the computation should not touch must hold 0, not a small
            // residue.
            EXPECT_EQ(r.Amounts(n), 0.0) << "box " << n;
        }
    }
}

// The golden company of tax year 2010: five documents and two stored F2 returns.
class F1GoldenTest : public ::testing::Test {
protected:
    // Tax year 2010, book category "2". Only this category carries the stored periodic returns
    // over (category "3" carries none), so the fixture depends on it.
    F1Company co{2010, "2"};
    void SetUp() override {
        int d = co.document("10/02/2010", "ΠΩΛ");
        co.line(d, 1, "70", "00", 1, 19, 1000, 190);
        d = co.document("10/08/2010", "ΠΩΛ");
        co.line(d, 1, "70", "00", 1, 23, 2000, 460);
        d = co.document("05/05/2010", "ΑΓΟ", F1Company::kEu);
        co.line(d, 2, "20", "00", 2, 4, 500, 20);
        d = co.document("20/09/2010", "ΑΓΟ");
        co.line(d, 2, "64", "00", 1, 23, 100, 23, 0);
        d = co.document("15/11/2010", "ΠΩΛ");
        co.line(d, 1, "70", "00", 0, 0, 300);
        F2Rec f2;
        // The 511s of the two periods add up in 701 (100 + 200 = 300). Period 1's 401 and period
        // 2's 402 make 703 (10 + 3 = 13). Period 1's 412 makes 708 (5).
        co.periodic(f2, 1, descrInitial(), {{401, 10}, {412, 5}, {511, 100}});
        co.periodic(f2, 2, descrInitial(), {{402, 3}, {511, 200}});
    }
};

TEST_F(F1GoldenTest, FromTheBooksThenCalculated) {
    F1Rec r;
    // The returned list holds the lines no box took. Every line of the fixture has a box, so it
    // must be empty.
    const QList<F1Unrouted> left = ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2010, r, 1);
    EXPECT_TRUE(left.isEmpty());
    // 401 is the taxed sales at 19 % and 23 % (1000 + 2000 = 3000). 403 is the sale at rate 0
    // (300). 910 is named only to assert it stays 0.
    expectOnly(r, {{303, 1000}, {603, 2000}, {561, 500}, {505, 500}, {641, 500}, {613, 500}, {663, 100}, {683, 23},
                   {611, 300}, {701, 300}, {703, 13}, {708, 5}, {401, 3000}, {402, 0}, {403, 300}, {166, 23},
                   {910, 0}});
    EXPECT_TRUE(r.flag(QStringLiteral("sb033"), 1));
    EXPECT_FALSE(r.flag(QStringLiteral("sb033"), 2));
    // The flag's index follows the company's book category, and other tests ask for a different
    // index under another category.
    EXPECT_TRUE(r.flag(QStringLiteral("sb041"), 3));  // book category "2": "Β"
    EXPECT_EQ(r.XrisiCode(), 1);
    EXPECT_EQ(r.Afm(), QStringLiteral("094014201"));
    EXPECT_EQ(r.LastName(), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙΟΣ"));
    EXPECT_EQ(r.text(QStringLiteral("Address")), u8("ΕΡΜΟΥ 12"));
    EXPECT_EQ(r.text(QStringLiteral("DoyCode")), QStringLiteral("1104"));
    // The period is the company's year, in dd/mm/yyyy.
    EXPECT_EQ(r.text(QStringLiteral("DateApo")), QStringLiteral("01/01/2010"));
    EXPECT_EQ(r.text(QStringLiteral("DateEos")), QStringLiteral("31/12/2010"));

    // AutoCalcF1 fills the derived boxes from those the books gave, so it must run after
    // ComputeF1FromBooks. The proportion 407 is 3000 / 3300 × 100 = 90.909, shown as 90.91. 409 is
    // 100 − 408 = 9, and 168 is 23 × 9 / 100 = 2.07.
    AutoCalcF1(F1Year::Y2010, r);
    expectBoxes(r, {{607, 3500}, {612, 3800}, {614, 3300}, {615, 3300}, {333, 190}, {633, 460}, {535, 20},
                    {637, 670}, {581, 20}, {684, 43}, {664, 600}, {404, 3300}, {407, 90.91}, {408, 91},
                    {409, 9}, {167, 9}, {168, 2.07}, {174, 91}, {705, 313}, {709, 5}, {710, 351}, {811, 319},
                    {812, 0}, {813, 319}, {801, 0}, {702, 0}, {706, 0}});
    // The amount in words is written from 813 (319); the next line makes sure it is not empty.
    EXPECT_EQ(r.text(QStringLiteral("Olografos")), AmountInWords(319));
    EXPECT_FALSE(r.text(QStringLiteral("Olografos")).isEmpty());
}

TEST_F(F1GoldenTest, StoredPeriodicReturnsOfOnePeriodAndExtraordinary) {
    F2Rec f2;
    // Period 3: an initial return amended; only the amendment's 402 and 412 count.
    co.periodic(f2, 3, descrInitial(), {{402, 7}, {412, 4}, {511, 50}});
    co.periodic(f2, 3, descrAmending(), {{402, 11}, {412, 6}, {511, 20}});
    co.periodic(f2, 4, descrExtraordinary(), {{402, 99}, {412, 99}, {511, 40}});
    F1Rec r;
    ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2010, r, 1);
    // 703 takes the amendment's 11, not the initial return's 7, and loses the extraordinary
    // return's 40. Neither 99 of the extraordinary return appears in 703 or 708.
    expectBoxes(r, {{701, 300 + 50 + 20 + 40}, {703, 13 + 11 - 40}, {708, 5 + 6}});
}

TEST(F1Computation, NoPeriodicReturnsForOtherBookCategories) {
    // A return stored under book category "3" adds nothing, and with no documents every box, 910
    // included, stays 0.
    F1Company co(2010, "3");
    F2Rec f2;
    co.periodic(f2, 1, descrInitial(), {{401, 10}, {511, 100}});
    F1Rec r;
    ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2010, r, 1);
    expectOnly(r, {});
}

TEST(F1Computation, RoutingOf2010) {
    F1Company co(2010, "2");
    // Tax-only lines of 54.00 take a first code by date and a second code, 663. The trailing "-"
    // gives the second code the line's net and VAT with the sign reversed.
    co.taxOnlyAccount("54", "00", "603", "663", "", "-");
    // A credit note subtracts; a sale to a third country and an EU delivery; 75.20 also to 613.
    int d = co.document("10/02/2010", "ΠΙΣ");
    co.line(d, 1, "70", "00", 1, 19, 100, 19);
    d = co.document("11/02/2010", "ΠΩΛ", F1Company::kThird);
    co.line(d, 1, "70", "00", 1, 19, 70);
    d = co.document("12/02/2010", "ΠΩΛ", F1Company::kEu);
    co.line(d, 1, "70", "00", 0, 0, 80);
    d = co.document("13/02/2010", "ΠΩΛ");
    co.line(d, 1, "75", "20", 1, 9, 40, 3.6);
    co.line(d, 1, "75", "20", 0, 0, 15);
    // Tax-only lines by date: 303, 503, 603; the second code 663 with VAT, negative.
    d = co.document("14/03/2010", "ΑΓΟ");
    co.line(d, 3, "54", "00", 0, 0, 10, 1);
    d = co.document("15/03/2010", "ΑΓΟ");
    co.line(d, 3, "54", "00", 0, 0, 20, 2);
    d = co.document("01/07/2010", "ΑΓΟ");
    co.line(d, 3, "54", "00", 0, 0, 40, 4);
    // Expenses: exempt on 64 (gross to 666 whatever EkpFPA), taxed with EkpFPA 1, a purchase at 4 %
    // in January (no box), an account of another group, a line of another VAT regime.
    d = co.document("20/01/2010", "ΑΓΟ");
    co.line(d, 2, "64", "00", 0, 0, 30, 0, 0);
    co.line(d, 2, "64", "00", 1, 19, 10, 1.9, 1);
    co.line(d, 2, "20", "00", 2, 4, 60, 2.4);
    co.line(d, 2, "54", "00", 1, 19, 999, 0);
    co.line(d, 2, "20", "00", 1, 19, 777, 0, 0, 3);
    d = co.document("21/01/2010", "ΑΓΟ", nullptr);  // no counterparty
    co.line(d, 2, "10", "00", 1, 19, 1000, 190);
    F1Rec r;
    const QList<F1Unrouted> left = ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2010, r, 1);
    // 303 is the credit note's −100 plus the 14/03 tax-only 10. 666 is the exempt 30 plus the
    // deductible gross 10 + 1.9. 401 = 40 − 90 + 20 + 40 = 10. The 999 on 54.00 and the 777 of the
    // other regime reach no box and do not appear among the lines left out.
    expectOnly(r, {{303, -100 + 10}, {301, 40}, {608, 70}, {610, 80}, {642, 80}, {613, 40 + 15}, {611, 15},
                   {503, 20}, {603, 40}, {663, -70}, {683, -7}, {666, 30 + 11.9}, {353, 1000},
                   {401, 40 - 90 + 20 + 40}, {402, 0}, {403, 15}, {166, -7}, {910, 0}});
    // Only the purchase at 4 % in January, before that rate had a box, is left out, with its net
    // of 60 and the account it is listed under.
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].date, QStringLiteral("20/01/2010"));
    EXPECT_EQ(left[0].account, QStringLiteral("20.00.002"));
    EXPECT_DOUBLE_EQ(left[0].amount, 60);
    EXPECT_TRUE(r.flag(QStringLiteral("sb033"), 1));
}

TEST(F1Computation, RateToBoxTables) {
    struct Case {
        F1Year year;
        int kind;
        const char* date;
        double rate;
        int sales, input;
    };
    // Each case gives the box for sales and the box for input of a kind (0 or 1) on a date. 0
    // means the rate has no box in that layout on that date: 4 % on 2010/01/20 has none but on
    // 2010/05/05 has one, and 24 has none before the 2016 layout.
    const Case cases[] = {
        {F1Year::Y2010, 0, "2010/08/10", 23, 603, 653},  {F1Year::Y2010, 0, "2010/02/10", 19, 303, 353},
        {F1Year::Y2010, 1, "2010/05/05", 4, 505, 561},   {F1Year::Y2010, 0, "2010/05/05", 4, 505, 558},
        {F1Year::Y2010, 1, "2010/07/01", 4, 605, 661},   {F1Year::Y2010, 0, "2010/01/20", 4, 0, 0},
        {F1Year::Y2010, 1, "2010/02/01", 5.5, 602, 655}, {F1Year::Y2010, 0, "2010/02/01", 24, 0, 0},
        {F1Year::Y2011, 1, "2012/03/01", 13, 601, 651},  {F1Year::Y2011, 0, "2012/03/01", 6.5, 602, 652},
        {F1Year::Y2011, 0, "2012/03/01", 9, 604, 657},   {F1Year::Y2011, 0, "2012/03/01", 11, 0, 0},
        {F1Year::Y2011, 0, "2012/03/01", 24, 0, 0},      {F1Year::Y2016, 0, "2016/01/10", 23, 503, 553},
        {F1Year::Y2016, 0, "2016/06/10", 24, 603, 653},  {F1Year::Y2016, 1, "2016/06/10", 17, 606, 659},
        {F1Year::Y2016, 0, "2016/06/10", 13, 501, 551},  {F1Year::Y2016, 0, "2016/06/10", 6.5, 0, 0},
        {F1Year::Y2016, 0, "2016/06/10", 5, 0, 0},       {F1Year::Y2016, 0, "2016/06/10", 23.99, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SalesRateToBoxCode(c.year, QString::fromLatin1(c.date), c.rate), c.sales) << c.date << " " << c.rate;
        EXPECT_EQ(RateToBoxCode(c.year, c.kind, QString::fromLatin1(c.date), c.rate), c.input) << c.date << " " << c.rate;
    }
}

// ---- The automatic calculation on records.

TEST(F1AutoCalc, RoundingOfEveryKind) {
    F1Rec r;
    // VAT at 9 % and 19 % is rounded to the cent: 9.0045 gives 9.00, 2.3446 gives 2.34.
    r.setAmounts(301, 100.05);  // 9.0045
    r.setAmounts(303, 12.34);   // 2.3446
    r.setAmounts(401, 45);
    r.setAmounts(403, 55);
    AutoCalcF1(F1Year::Y2010, r);
    // 407 = 45 / (45 + 55) × 100 = 45. In every case here 409 is 100 − 408 and 167 equals 409.
    expectBoxes(r, {{331, 9.00}, {333, 2.34}, {407, 45}, {408, 46}, {409, 54}, {167, 54}});

    // 407 = 98.5 gives 408 99 and 167 1; 168 = -0.125 rounded with sign is -0.13 (plain: -0.12).
    F1Rec s;
    s.setAmounts(401, 98.5);
    s.setAmounts(403, 1.5);
    // 168 is 166 × 409 / 100 = −12.5 × 1 / 100 = −0.125. It is carried to 423, and its opposite
    // goes to 702.
    s.setAmounts(166, -12.5);
    AutoCalcF1(F1Year::Y2010, s);
    expectBoxes(s, {{407, 98.5}, {408, 99}, {409, 1}, {167, 1}, {168, -0.13}, {423, -0.13}, {702, 0.13}});

    // 407 = 100 gives 408 100 and 409 0; a base of 0 gives 0 throughout.
    F1Rec t;
    t.setAmounts(401, 10);
    AutoCalcF1(F1Year::Y2010, t);
    // With only taxed sales the proportion is whole: 408 stays 100 and nothing falls to 409.
    expectBoxes(t, {{407, 100}, {408, 100}, {409, 0}});
    F1Rec z;
    AutoCalcF1(F1Year::Y2010, z);
    // An empty record must compute to zeros and leave the amount in words empty, not the words for
    // zero.
    expectBoxes(z, {{407, 0}, {408, 0}, {409, 0}, {167, 0}, {813, 0}});
    EXPECT_TRUE(z.text(QStringLiteral("Olografos")).isEmpty());
}

TEST(F1AutoCalc, InvestmentGoodsRoundedWithSign) {
    F1Rec r;
    r.setAmounts(170, 1);
    r.setAmounts(171, 1);
    r.setAmounts(174, 80);
    r.setAmounts(181, 60);
    r.setAmounts(182, -3.125);  // difference (80 - 60) x -3.125 / 100 / 5 = -0.125
    r.setAmounts(184, 1000);    // non-deductible 40 x 1000 / 100 x 4 / 5 = 320
    r.setAmounts(186, 500);     // deductible 60 x 500 / 100 x 4 / 5 = 240
    r.setAmounts(176, 200);     // row 1: 20 x 200 / 100 = 40
    r.setAmounts(178, 100);     // row 1: 80
    r.setAmounts(189, 0);
    r.setAmounts(192, 777);  // P = 0: no formula
    // Rounding with sign takes halves away from zero, so 0.125 gives 0.13 and −0.125 gives −0.13.
    r.setAmounts(195, 0.125);  // typed, still rounded with sign
    AutoCalcF1(F1Year::Y2010, r);
    expectBoxes(r, {{174, 80}, {183, -0.13}, {185, 320}, {187, 240}, {177, 40}, {179, 80}, {193, 0}, {195, 0.13},
                    {214, -0.13}, {216, 360}, {218, 320.13}, {507, 39.74}, {702, 39.74}});
    // A ticked X-box zeroes its row's percentage.
    r.setFlag(QStringLiteral("sb500"), 2, true);
    AutoCalcF1(F1Year::Y2010, r);
    expectBoxes(r, {{181, 0}});
}

TEST(F1AutoCalc, AdjustmentsAndBalance) {
    struct Case {
        // Box 501 is taxed at 10 %, so a base of 1000 yields an output VAT of 100 to weigh against
        // 701.
        double base501;  // 10 %: the output VAT
        double paid701;
        int ekproth;
        double b811, b812, b813, b801;
    };
    const Case cases[] = {
        {1000, 97.5, 0, 2.5, 0, 0, 0},         // 811 at most 3 without surcharge: nothing to pay
        {1000, 97.5, 4, 2.5, 0.15, 2.65, 0},   // with 4 months' surcharge
        {500, 80, 0, 0, 0, 0, 30},             // credit
        {1000, 100, 0, 0, 0, 0, 0},            // nothing either way
        {1000, 96, 0, 4, 0, 4, 0},
    };
    for (const Case& c : cases) {
        F1Rec r;
        r.setAmounts(501, c.base501);
        r.setAmounts(701, c.paid701);
        r.setInt32(QStringLiteral("Ekproth"), c.ekproth);
        // 803 is typed before each calculation: the expected values show it kept only when the
        // return ends in a credit.
        r.setAmounts(803, 7);  // kept on a credit, cleared on a payable return
        AutoCalcF1(F1Year::Y2010, r);
        expectBoxes(r, {{811, c.b811}, {812, c.b812}, {813, c.b813}, {801, c.b801}, {802, c.b801},
                        {803, c.b801 > 0 ? 7 : 0}});
        // On a credit the amount in words is empty; otherwise it is the words of 813, including
        // the cases where 813 is 0.
        EXPECT_EQ(r.text(QStringLiteral("Olografos")), c.b801 > 0 ? QString() : AmountInWords(c.b813));
    }
    F1Rec a;
    a.setAmounts(173, 20);  // 423 = 20: no transfer
    a.setAmounts(180, -40);  // 507 = -40: 40 to 706
    AutoCalcF1(F1Year::Y2010, a);
    // A negative 507 of −40 moves 40 to 706 and 709, while an 423 of 20 is not moved.
    expectBoxes(a, {{423, 20}, {507, -40}, {706, 40}, {702, 0}, {709, 40}});
    F1Rec b;
    b.setAmounts(173, 31);
    b.setAmounts(180, -20);
    AutoCalcF1(F1Year::Y2010, b);
    // An 423 of 31 goes to 706, and the −20 of 507 adds nothing there.
    expectBoxes(b, {{423, 31}, {706, 31}, {507, -20}, {702, 0}});
}

TEST(F1AutoCalc, SwitchedOffKeepsEverything) {
    F1Rec r;
    r.setAmounts(301, 100);
    r.setAmounts(331, 1);
    // The Y2011 layout computes in LaterLayouts. Here the record also holds 331 typed and box 999
    // set, and its byte image must come out identical: not one box, 301's VAT included, is
    // written.
    r.setAmounts(999, 1.0);
    const auto before = r.bytes();
    AutoCalcF1(F1Year::Y2011, r);
    EXPECT_EQ(r.bytes(), before);
}

TEST(F1AutoCalc, LaterLayouts) {
    F1Rec r;
    // At 13 %, 1000 gives 631 = 130 and 651 500 gives 671 = 65. At 16 %, 10 gives 636 = 1.6. 647
    // is 641 + 646 = 3.
    r.setAmounts(601, 1000);     // 13 %
    r.setAmounts(602, -100.01);  // 6.5 %: -6.50065 gives -6.49
    r.setAmounts(606, 10);       // 16 %
    r.setAmounts(651, 500);
    r.setAmounts(641, 1);
    r.setAmounts(646, 2);
    AutoCalcF1(F1Year::Y2011, r);
    expectBoxes(r, {{631, 130}, {632, -6.49}, {636, 1.6}, {671, 65}, {637, 130 - 6.49 + 1.6}, {664, 500}, {684, 65},
                    {647, 3}, {615, 0}, {643, 0}});

    F1Rec s;
    s.setAmounts(603, 250);
    // Under the 2016 layout 606 is at 17 %: 149.97 gives 25.4949, shown as 25.49. 653 at 24 %
    // gives 673 = 2.4, and 684 = 2.4 + 371's 2.
    s.setAmounts(606, 149.97);
    s.setAmounts(331, 5);    // typed on a row without a rate
    s.setAmounts(301, 100);  // no VAT computed
    s.setAmounts(602, 100);
    s.setAmounts(653, 10);
    s.setAmounts(371, 2);
    AutoCalcF1(F1Year::Y2016, s);
    // 602 gets no VAT under 2016 (632 = 0). The 331 typed on a row with no rate is kept as typed,
    // and 607 still adds 301 and 602.
    expectBoxes(s, {{633, 60}, {636, 25.49}, {331, 5}, {632, 0}, {637, 90.49}, {673, 2.4}, {684, 4.4},
                    {607, 250 + 149.97 + 100 + 100}});
}

// ---- Later layouts from the books.

TEST(F1Computation, FromTheBooksOf2012) {
    F1Company co(2012, "2");
    // Both codes of the tax-only account are 603, so the line of 7 lands there twice: 603 = 14.
    co.taxOnlyAccount("54", "00", "603", "603");
    int d = co.document("10/03/2012", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 13, 1000, 130);
    co.line(d, 1, "70", "00", 1, 11, 50, 5.5);
    co.line(d, 1, "70", "00", 1, 24, 20, 4.8);
    d = co.document("11/03/2012", "ΠΙΣ");
    co.line(d, 1, "70", "00", 2, 6.5, 100.01, 6.5);
    d = co.document("12/03/2012", "ΑΓΟ", F1Company::kEu);
    co.line(d, 2, "20", "00", 1, 13, 500, 65);
    d = co.document("13/03/2012", "ΑΓΟ");
    co.line(d, 3, "54", "00", 0, 0, 7);
    F1Rec r;
    const QList<F1Unrouted> left = ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2011, r, 1);
    // 601 holds the sale at 13 % and the EU purchase at 13 % (1000 + 500). The credit note's
    // −100.01 goes to 602, and the lines at 11 % and 24 % go to no box.
    expectOnly(r, {{601, 1500}, {602, -100.01}, {651, 500}, {641, 500}, {613, 500}, {603, 14}, {910, 0}});
    ASSERT_EQ(left.size(), 2);
    EXPECT_DOUBLE_EQ(left[0].amount, 50);
    EXPECT_DOUBLE_EQ(left[1].amount, 20);
    const QString message = unroutedMessage(left);
    // Each line left out is shown with date, document, account, amount with a decimal comma, and
    // its rate.
    EXPECT_TRUE(message.contains(u8("10/03/2012 ΠΩΛ 1, λογαριασμός 70.00.001, ποσό 50,00 (συντελεστής Φ.Π.Α. 11%)")))
        << test::str(message);
    EXPECT_TRUE(message.contains(u8("ποσό 20,00 (συντελεστής Φ.Π.Α. 24%)")));
    AutoCalcF1(F1Year::Y2011, r);
    expectBoxes(r, {{631, 195}, {632, -6.49}, {671, 65}});
}

TEST(F1Computation, TaxOnlyCodesOfTheLaterLayouts) {
    // A fiscal year that reaches back to 2010/05/10: the first code 603 stays, the second moves.
    F1Company co(2010, "2");
    co.taxOnlyAccount("54", "00", "603", "603");
    co.taxOnlyAccount("54", "01", "999", "");
    const int d = co.document("10/05/2010", "ΑΓΟ");
    // The line is dated 10/05/2010, so the second code falls on 503 while the first stays 603. The
    // 54.01 line's code 999 is no box: it is left out, its reason naming the code.
    co.line(d, 3, "54", "00", 0, 0, 10);
    co.line(d, 3, "54", "01", 0, 0, 3);
    F1Rec r;
    const QList<F1Unrouted> left = ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2011, r, 1);
    expectBoxes(r, {{603, 10}, {503, 10}});
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].reason, u8("κωδικός «999»"));
    // The 2016 layout skips tax-only lines altogether.
    F1Rec s;
    // Under 2016 the same books yield no left-out lines and leave 603 and 503 at 0.
    EXPECT_TRUE(ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2016, s, 1).isEmpty());
    expectBoxes(s, {{603, 0}, {503, 0}});
}

TEST(F1Computation, FromTheBooksOf2016WithF3) {
    F1Company co(2016, "1");
    int d = co.document("10/06/2016", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 24, 250, 60);
    co.line(d, 1, "70", "00", 1, 17, 149.97, 25.49, 0, 2);
    co.line(d, 1, "70", "00", 1, 23, 10, 2.3);
    co.taxOnlyAccount("54", "00", "603");
    // A tax-only line of 1000 on the 2016 layout reaches no box, so none of it shows below.
    co.line(d, 3, "54", "00", 0, 0, 1000);
    F3Rec f3;
    // The F3's table of outputs: row i holds its rate in box 800 + i and its total in 840 + i
    // (rows 1 to 6; 807 and 847 are no row of it).
    co.periodic(f3, 1, descrInitial(), {{801, 6.5}, {841, 200}, {802, 0}, {842, 50}, {803, 24}, {843, 100},
                                        {804, 0}, {844, 0}, {806, 13}, {846, 40}, {807, 13}, {847, 999},
                                        {511, 12}});
    F1Rec r;
    ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2016, r, 1);
    expectOnly(r, {{603, 250}, {606, 149.97}, {503, 10}, {602, 200}, {611, 50}, {601, 40}, {701, 12},
                   {401, 649.97}, {403, 50}, {910, 0}});
    EXPECT_TRUE(r.flag(QStringLiteral("sb041"), 2));  // book category "1": "Α"
    AutoCalcF1(F1Year::Y2016, r);
    expectBoxes(r, {{633, 60}, {636, 25.49}, {533, 2.3}, {632, 0}});
}

TEST(F1Computation, F3CarryOf2012) {
    F1Company co(2012, "1");
    F3Rec f3;
    // Two returns of period 2: only the second, the period's last, carries its pairs.
    co.periodic(f3, 2, descrInitial(), {{801, 13}, {841, 999}, {511, 5}});
    // The amendment's pairs carry to 602 (6.5 %), 611 (rate 0) and 605 (5 %). Its 402 and 412 give
    // 703 and 708. Both returns' 511s add up in 701 (5 + 7 = 12).
    co.periodic(f3, 2, descrAmending(), {{801, 6.5}, {841, 200}, {802, 24}, {842, 100}, {803, 0}, {843, 50},
                                         {804, 5}, {844, 30}, {402, 8}, {412, 2}, {511, 7}});
    F1Rec r;
    ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2011, r, 1);
    expectOnly(r, {{602, 200}, {611, 50}, {605, 30}, {701, 12}, {703, 8}, {708, 2}, {401, 230}, {403, 50},
                   {910, 0}});
}

// The boxes are sums of doubles, so the order of the additions shows in the last bits: amounts of
// the largest stored (L, 99.999.999.999,99) and 0.015 make it show (0.015 + L - L is not 0.015).
// Lines are added in the order of their documents' dates, then the documents' keys, then the line numbers, whatever order the
// documents were keyed in and the lines lie on disk.
TEST(F1Computation, AmountsAddUpInDateOrderWhateverOrderTheyLieIn) {
    struct Doc {
        const char* date;  // "dd/mm/yyyy"
        std::vector<double> nets;  // by line number, sales at 24 %
    };
    struct Case {
        const char* what;
        std::vector<Doc> docs;  // keyed in this order
        std::vector<std::pair<int, int>> disk;  // (document, line number) in the order written; empty: as keyed
        double box603;
    };
    const double big = 99999999999.99, small = 0.015;
    // lost holds what the pair leaves when small was added first. The ASSERT makes sure the
    // doubles really show the order, or the cases below would prove nothing.
    const double lost = (small + big) - big;  // small added before the pair cancels
    ASSERT_NE(lost, small);
    const Case cases[] = {
        {"documents keyed against their dates", {{"03/01/2016", {-big}}, {"01/01/2016", {big}}, {"02/01/2016", {small}}}, {}, lost},
        {"a document's lines written last first", {{"01/01/2016", {small, big, -big}}}, {{0, 3}, {0, 2}, {0, 1}}, lost},
        {"two documents of a date, their lines interleaved",
         {{"05/01/2016", {big}}, {"05/01/2016", {-big, small}}},
         {{1, 2}, {0, 1}, {1, 1}},
         small},
        {"the year a small part of the documents (its lines sought by key)",
         {{"01/12/2015", {1}}, {"02/12/2015", {1}}, {"03/12/2015", {1}}, {"04/12/2015", {1}}, {"05/12/2015", {1}},
          {"01/03/2016", {small, big, -big}}},
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 3}, {5, 2}, {5, 1}},
         lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        F1Company co(2016, "2");
        std::vector<int> aa;
        for (const Doc& d : c.docs) aa.push_back(co.document(d.date, "ΠΩΛ"));
        std::vector<std::pair<int, int>> disk = c.disk;
        // An empty disk order means the lines are written as keyed, each document's in line-number
        // order.
        if (disk.empty())
            for (size_t i = 0; i < c.docs.size(); ++i)
                for (size_t n = 1; n <= c.docs[i].nets.size(); ++n) disk.push_back({int(i), int(n)});
        for (const auto& [doc, nbr] : disk) {
            const double net = c.docs[size_t(doc)].nets[size_t(nbr - 1)];
            // The raw insert puts lines on disk in the order the case gives, at 24 %, with no VAT
            // and a total equal to the net.
            co.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogType, LogPrimeLog, LogSecLog, LogFPAType, "
                                        "LogFPAKat, FPAValue, KathariAxia, AxiaFPA, TotalAxia, EkpFPA) "
                                        "VALUES (?, ?, '70.00.001', 1, '70', '00', 1, 1, 24, ?, 0, ?, 0)")
                             .arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                         {aa[size_t(doc)], nbr, net, net});
        }
        F1Rec r;
        EXPECT_TRUE(ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2016, r, 1).isEmpty());
        // An exact compare on purpose: only the last bits tell the order of the additions. For the
        // interleaved case, keys then line numbers give big − big + small = small.
        EXPECT_EQ(r.Amounts(603), c.box603);
    }
}

TEST(F1Computation, LinesLeftOutAreListedInDateOrder) {
    F1Company co(2012, "2");
    int d = co.document("02/03/2012", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 11, 50, 5.5);
    // This document is keyed second but dated first, so its two lines lead the list, in
    // line-number order (20 then 10).
    d = co.document("01/03/2012", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 11, 20, 2.2);
    co.line(d, 1, "70", "00", 1, 24, 10, 2.4);
    F1Rec r;
    const QList<F1Unrouted> left = ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2011, r, 1);
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left[0].date, QStringLiteral("01/03/2012"));
    EXPECT_DOUBLE_EQ(left[0].amount, 20);
    EXPECT_DOUBLE_EQ(left[1].amount, 10);
    EXPECT_EQ(left[2].date, QStringLiteral("02/03/2012"));
    EXPECT_DOUBLE_EQ(left[2].amount, 50);
    // The document keyed first is numbered 1 although it is listed last.
    EXPECT_EQ(left[2].document, u8("ΠΩΛ 1"));
    EXPECT_EQ(left[2].account, QStringLiteral("70.00.001"));
}

TEST(F1Computation, MessageListsAtMostFortyLines) {
    QList<F1Unrouted> lines;
    for (int i = 0; i < 45; ++i) lines.append({QStringLiteral("01/01/2012"), QStringLiteral("ΠΩΛ %1").arg(i), QStringLiteral("70.00.001"), 1.5, QStringLiteral("x")});
    const QString m = unroutedMessage(lines);
    // Forty lines are listed. The five beyond are summed in one closing line: 5 × 1.5 = 7,50.
    EXPECT_EQ(m.count(QLatin1Char('\n')), 41);
    EXPECT_TRUE(m.endsWith(u8("και άλλες 5 γραμμές, ποσό 7,50")));
    // An empty list gives an empty message, not a heading alone.
    EXPECT_TRUE(unroutedMessage({}).isEmpty());
}

}  // namespace
}  // namespace vlt::vat
