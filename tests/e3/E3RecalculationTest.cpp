// The derived codes of the E3 on typed records: the automatic calculation switch, the commercial
// column, the timing differences, the taxable results and the building contracts.
#include <gtest/gtest.h>

#include "E3Fixture.h"
#include "e3/E3Recalculation.h"
#include "platform/GreekFormat.h"

#include <utility>
#include <vector>

namespace vlt::e3 {
namespace {

using test::firstDifference;
using test::u8;

// Checks RecalculateE3, which fills the derived codes of an E3Record's Details from the typed
// ones. Each test starts from test::newRecord(), sets a few cells of Details.Codes or the
// breakdown arrays, recalculates, and compares the derived cells with hand-worked numbers. Many
// inputs are powers of two, so a total shows by its value which inputs it took. firstDifference
// returns an empty string when two records match, which proves that nothing changed;
// test::dialogs() collects the messages shown and is reset before each call whose messages are
// checked.
TEST(E3Recalculation, SwitchedOffChangesNothing) {
    auto rec = test::newRecord();
    rec->Details.Codes[161].set(1000);
    rec->Details.Codes[102].set(600);
    rec->Details.Codes[107].set(1);
    // CalcOff is set after inputs that recalculation would change (107 holds 1 while 102 holds
    // 600), so an unchanged record shows that the switch stopped everything.
    rec->Details.CalcOff = 1;
    const E3Record before = *rec;
    RecalculateE3(*rec);
    EXPECT_EQ(firstDifference(*rec, before), "");
}

TEST(E3Recalculation, CommercialColumn) {
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    d.Codes[161].set(1000);
    d.Codes[102].set(600);
    RecalculateE3(*rec);
    // 100 takes the sales of 161; 107 collects the cost inputs, here only 102, and 120 follows
    // 107; 121 is 161 − 120 = 1000 − 600 = 400.
    EXPECT_EQ(d.Codes[100].value(), 1000);
    EXPECT_EQ(d.Codes[107].value(), 600);
    EXPECT_EQ(d.Codes[120].value(), 600);
    EXPECT_EQ(d.Codes[121].value(), 400);
    // 130 and 132 give 121 as a percentage of sales: 400 / 1000 × 100 = 40.
    EXPECT_EQ(d.Codes[130].value(), 40);
    // 131 relates 121 to 120 instead: 400 / 600 × 100 = 66.666…, which is not exact in binary,
    // hence the tolerance; with two decimals and the Greek comma it reads 66,67.
    EXPECT_NEAR(d.Codes[131].value(), 400.0 / 600 * 100, 1e-9);
    EXPECT_EQ(greek::formatFixed(d.Codes[131].value()), u8("66,67"));
    EXPECT_EQ(d.Codes[132].value(), 40);

    // Without sales the percentages on sales are 0, not a division by zero.
    d.Codes[161].set(0);
    RecalculateE3(*rec);
    EXPECT_EQ(d.Codes[130].value(), 0);
    EXPECT_EQ(d.Codes[132].value(), 0);
    // 131 still divides by 120, which is 600: 121 becomes 0 − 600 = −600, and −600 / 600 × 100 =
    // −100.
    EXPECT_EQ(d.Codes[131].value(), -100);
}

TEST(E3Recalculation, DepreciationEntersEbitda) {
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    d.Codes[461].set(2000);
    d.Codes[487].set(300);
    d.Codes[187].set(40);
    RecalculateE3(*rec);
    // Column 4's EBITDA adds depreciation 487 to 461, 2000 + 300 = 2300; the total 524 also takes
    // column 1's EBITDA, 0 + 40 from 187, giving 2340.
    EXPECT_EQ(d.Codes[424].value(), 2300);
    EXPECT_EQ(d.Codes[524].value(), 2340);
}

TEST(E3Recalculation, TimingDifferences) {
    const struct {
        double c706, c714, c722, c730;
    } cases[] = {{1000, 1250, 250, 0}, {1250, 1000, 0, 250}, {500, 500, 0, 0}};
    for (const auto& c : cases) {
        auto rec = test::newRecord();
        E3Details& d = rec->Details;
        d.Codes[706].set(c.c706);
        d.Codes[714].set(c.c714);
        d.Codes[707].set(c.c714);  // the expense side mirrors: 723 when 707 is the larger
        d.Codes[715].set(c.c706);
        RecalculateE3(*rec);
        EXPECT_EQ(d.Codes[722].value(), c.c722) << c.c706;
        EXPECT_EQ(d.Codes[730].value(), c.c730) << c.c706;
        EXPECT_EQ(d.Codes[723].value(), c.c722) << c.c706;
        EXPECT_EQ(d.Codes[731].value(), c.c730) << c.c706;
        // 732 and 733 sum the two sides, 722 + 723 and 730 + 731; the sides are equal here, hence
        // the doubling.
        EXPECT_EQ(d.Codes[732].value(), 2 * c.c722);
        EXPECT_EQ(d.Codes[733].value(), 2 * c.c730);
    }
}

TEST(E3Recalculation, OtherThanSoleProprietorshipLosesTheTaxableResults) {
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    // CompIsAtomiki stays 0 from newRecord, so the record is not a sole proprietorship; breakdowns
    // 144, 544, 150 and 550 each get one element set, some at the first index and some deep
    // inside.
    d.PinCode144[20].set(1);
    d.PinCode544[0].set(2);
    d.PinCode150[3].set(3);
    d.PinCode550[10].set(4);
    // Each code holds its own number, so a failure names its code; the neighbours set next must
    // survive, which catches a range cleared too wide.
    for (int n : {140, 152, 156, 158, 240, 259, 340, 358, 440, 453, 456, 458, 540, 559}) d.Codes[n].set(n);
    for (int n : {153, 155, 159, 253, 353, 459}) d.Codes[n].set(n);
    RecalculateE3(*rec);
    for (const Real48& v : d.PinCode144.e) EXPECT_EQ(v.value(), 0);
    for (const Real48& v : d.PinCode544.e) EXPECT_EQ(v.value(), 0);
    for (const Real48& v : d.PinCode150.e) EXPECT_EQ(v.value(), 0);
    for (const Real48& v : d.PinCode550.e) EXPECT_EQ(v.value(), 0);
    for (int n : {140, 152, 156, 158, 240, 259, 340, 358, 440, 453, 456, 458, 540, 559})
        EXPECT_EQ(d.Codes[n].value(), 0) << n;
    // Codes between the emptied ranges keep their amounts.
    for (int n : {153, 155, 159, 253, 353, 459}) EXPECT_EQ(d.Codes[n].value(), n) << n;
}

TEST(E3Recalculation, SoleProprietorshipServicesResult) {
    for (bool box007 : {true, false}) {
        auto rec = test::newRecord();
        E3Details& d = rec->Details;
        // With a sole proprietorship the taxable results are kept; box 007 decides whether column
        // 4's result, 1000 from 461 through 440, goes to 453 and 554 or to 452.
        d.CompIsAtomiki = 1;
        d.Code007 = box007 ? 1 : 0;
        d.Codes[461].set(1000);
        d.Codes[161].set(500);
        d.Codes[141].set(20);   // added
        d.Codes[156].set(70);   // subtracted
        d.Codes[259].set(9);
        d.PinCode144[1].set(5);  // kept for a sole proprietorship
        RecalculateE3(*rec);
        EXPECT_EQ(d.Codes[440].value(), 1000);
        EXPECT_EQ(d.Codes[453].value(), box007 ? 1000 : 0);
        EXPECT_EQ(d.Codes[452].value(), box007 ? 0 : 1000);
        EXPECT_EQ(d.Codes[554].value(), box007 ? 1000 : 0);
        // 152 is 161 plus 141 less 156, 500 + 20 − 70 = 450, while 541 and 556 carry 141 and 156
        // into the totals.
        EXPECT_EQ(d.Codes[152].value(), 450);
        EXPECT_EQ(d.Codes[541].value(), 20);
        EXPECT_EQ(d.Codes[556].value(), 70);
        // 552 adds 452 to 152: 450 + 0 with box 007, 450 + 1000 without it.
        EXPECT_EQ(d.Codes[552].value(), box007 ? 450 : 1450);
        EXPECT_EQ(d.Codes[559].value(), 9);
        // 555 sums 552, 553 and 554; 559 stays out.
        EXPECT_EQ(d.Codes[555].value(), 1450);
        EXPECT_EQ(d.PinCode144[1].value(), 5);
    }
}

TEST(E3Recalculation, ColumnsTwoToFourAndTheTotals522To528) {
    // Each case sets only its inputs on an empty record; the amounts differ enough that a term
    // left out, a sign turned or a code mistyped changes the result.
    struct Case {
        int code;
        std::vector<std::pair<int, double>> inputs;
        double expected;
    };
    // Worked sums: 206 is 201 + 202 − 203 − 204 − 205 = 1000 + 200 − 30 − 4 − 0.5 = 1165.5; 211 is
    // 207 − 208 − 209 − 210 = 766; 420 takes 401 and leaves 402 out; 524 is 1001 + 2 + 4 + 8 =
    // 1015 because column 1's EBITDA adds 161 to 187; 526 sums each column's EBIT, 1000 + 200 − 30
    // − 4 = 1166.
    std::vector<Case> cases = {
        {206, {{201, 1000}, {202, 200}, {203, 30}, {204, 4}, {205, 0.5}}, 1165.5},
        {306, {{301, 1000}, {302, 200}, {303, 30}, {304, 4}, {305, 0.5}}, 1165.5},
        {211, {{207, 1000}, {208, 200}, {209, 30}, {210, 4}}, 766},
        {311, {{307, 1000}, {308, 200}, {309, 30}, {310, 4}}, 766},
        {213, {{201, 1000}, {207, 200}, {212, 30}}, 1230},
        {316, {{312, 1000}, {313, 200}, {314, 30}, {315, 4}}, 1166},
        {319, {{312, 1000}, {317, 200}, {318, 30}}, 1170},
        {220, {{201, 1000}, {207, 200}, {212, 30}}, 1230},
        {320, {{301, 1000}, {307, 200}, {312, 30}, {317, 4}}, 1234},
        {420, {{401, 1000}, {402, 200}}, 1000},
        {522, {{162, 1}, {262, 2}, {362, 4}, {462, 8}}, 15},
        {523, {{123, 1}, {223, 2}, {323, 4}, {423, 8}}, 15},
        {524, {{161, 1000}, {187, 1}, {287, 2}, {387, 4}, {487, 8}}, 1015},
        {525, {{125, 1}, {225, 2}, {325, 4}, {425, 8}}, 15},
        {526, {{161, 1000}, {262, 200}, {323, 30}, {425, 4}}, 1166},
        {527, {{163, 1}, {263, 2}, {363, 4}, {463, 8}}, 15},
        {528, {{186, 1}, {286, 2}, {386, 4}, {486, 8}}, 15},
    };
    // The rows of the activity columns, the same in columns 2, 3 and 4 (x the column's hundreds).
    for (int x = 200; x <= 400; x += 100) {
        // c maps a row to the column's code, so in column 3 c(61) is 361 and c(1) is 301.
        const auto c = [x](int yy) { return x + yy; };
        // Gross profit: sales less the column's cost of sales.
        cases.push_back({c(21), {{c(61), 5000}, {c(1), 1000}}, 4000});
        // Other income: every income but sales, interest and income tax.
        cases.push_back({c(22),
                         {{c(61), 512}, {c(62), 1}, {c(63), 128}, {c(64), 2}, {c(65), 4}, {c(66), 8}, {c(67), 16},
                          {c(68), 32}, {c(69), 256}, {c(70), 64}},
                         127});
        cases.push_back({c(26), {{c(61), 1000}, {c(62), 200}, {c(23), 30}, {c(25), 4}}, 1166});  // EBIT
        cases.push_back({c(24), {{c(61), 1000}, {c(87), 5}}, 1005});                              // EBITDA
        cases.push_back({c(27), {{c(63), 7}}, 7});
        cases.push_back({c(28), {{c(86), 7}}, 7});
        // Before tax is sales plus 63 less 86: 1000 + 200 − 30 = 1170.
        cases.push_back({c(29), {{c(61), 1000}, {c(63), 200}, {c(86), 30}}, 1170});  // before tax
    }
    for (const Case& c : cases) {
        auto rec = test::newRecord();
        for (const auto& [code, v] : c.inputs) rec->Details.Codes[code].set(v);
        RecalculateE3(*rec);
        EXPECT_EQ(rec->Details.Codes[c.code].value(), c.expected) << c.code;
    }
}

TEST(E3Recalculation, AResultBeyondTheRangeStopsWithItsCodeAndChangesNothing) {
    struct Case {
        std::vector<std::pair<int, double>> inputs;
        int code;
    };
    // Each case overflows in a different kind of step: 1e38 + 1e38 for 107; for 130, a 121 of
    // about 1e35 (sales less a cost of −1e35) divided by sales of 1e-20, times 100, near 1e57; for
    // 730, 1.5e38 − (−1.5e38) = 3e38.
    const Case cases[] = {
        {{{101, 1.0e38}, {102, 1.0e38}}, 107},             // a sum
        {{{161, 1e-20}, {101, -1e35}}, 130},                // a percentage on tiny sales
        {{{706, 1.5e38}, {714, -1.5e38}}, 730},             // a timing difference
    };
    for (const Case& c : cases) {
        test::dialogs().reset();
        auto rec = test::newRecord();
        for (const auto& [code, v] : c.inputs) rec->Details.Codes[code].set(v);
        const E3Record before = *rec;
        // The overflow must not escape as an exception, the record must come back unchanged, and
        // exactly one message must name the code where the calculation stopped.
        EXPECT_NO_THROW(RecalculateE3(*rec)) << c.code;
        EXPECT_EQ(firstDifference(*rec, before), "") << c.code;
        EXPECT_EQ(test::dialogs().messages, QStringList{e3AmountOverflowMessage(c.code)}) << c.code;
    }
}

TEST(E3Recalculation, IncomeAndExpenseTotals) {
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    // Powers of two again, so each total shows which inputs entered: 580 = 24 is 181's 8 plus
    // 290's 16, and 597 = 256 shows that 397's 128 stayed out.
    d.Codes[162].set(1);
    d.Codes[269].set(2);
    d.Codes[370].set(4);
    d.Codes[181].set(8);
    d.Codes[290].set(16);
    d.Codes[395].set(32);
    d.Codes[496].set(64);
    d.Codes[397].set(128);  // column 3 does not enter 597
    d.Codes[297].set(256);
    d.Codes[820].set(3);
    d.Codes[863].set(5);
    d.Codes[398].set(7);
    RecalculateE3(*rec);
    EXPECT_EQ(d.Codes[160].value(), 1);
    EXPECT_EQ(d.Codes[260].value(), 2);
    EXPECT_EQ(d.Codes[360].value(), 4);
    // 560 sums the column totals 160, 260 and 360, 1 + 2 + 4 = 7, and Code047 repeats it.
    EXPECT_EQ(d.Codes[560].value(), 7);
    EXPECT_EQ(d.Code047.value(), 7);
    EXPECT_EQ(d.Codes[569].value(), 2);
    EXPECT_EQ(d.Codes[580].value(), 24);
    EXPECT_EQ(d.Codes[595].value(), 32);
    EXPECT_EQ(d.Codes[596].value(), 64);
    EXPECT_EQ(d.Codes[597].value(), 256);
    EXPECT_EQ(d.Codes[880].value(), 3);
    EXPECT_EQ(d.Codes[883].value(), 5);
    EXPECT_EQ(d.Codes[598].value(), 7);
}

TEST(E3Recalculation, BuildingContracts) {
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    const char* coefficients[4] = {"15", "1/8", "150", "2,5"};
    for (int k = 0; k < 4; ++k) {
        d.BuildingContracts[k].KathSynt.set(QString::fromLatin1(coefficients[k]));
        // 651 to 654 hold 10000 to 40000, and 656 to 659 hold 10000 each, which is the base the
        // coefficients apply to.
        d.Codes[651 + k].set(10000 * (k + 1));
        d.Codes[656 + k].set(10000);
    }
    test::dialogs().reset();
    RecalculateE3(*rec);
    // 15 % of 10000 is 1500; 1/8 of 10000 is 1250; 150 is refused and gives 0; 2,5 % of 10000 is
    // 250.
    EXPECT_EQ(d.Codes[661].value(), 1500);
    EXPECT_EQ(d.Codes[662].value(), 1250);
    EXPECT_EQ(d.Codes[663].value(), 0);
    EXPECT_EQ(d.Codes[664].value(), 250);
    EXPECT_EQ(test::dialogs().messages, QStringList{u8("Δεν έχετε δηλώσει σωστά τα ποσοστά")});
    // Accepted coefficients stay, the comma one rewritten with a point; the refused one is
    // emptied.
    EXPECT_EQ(d.BuildingContracts[0].KathSynt.value(), QStringLiteral("15"));
    EXPECT_EQ(d.BuildingContracts[2].KathSynt.value(), QString());
    EXPECT_EQ(d.BuildingContracts[3].KathSynt.value(), QStringLiteral("2.5"));
    // 655 sums 651 to 654 into 100000, 660 sums 656 to 659 into 40000, and 665 sums 661 to 664:
    // 1500 + 1250 + 0 + 250 = 3000.
    EXPECT_EQ(d.Codes[655].value(), 100000);
    EXPECT_EQ(d.Codes[660].value(), 40000);
    EXPECT_EQ(d.Codes[665].value(), 3000);

    // The emptied coefficient asks nothing the next time.
    test::dialogs().reset();
    // With the refused coefficient emptied, a second run finds nothing to complain about and
    // yields the same 3000.
    RecalculateE3(*rec);
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
    EXPECT_EQ(d.Codes[665].value(), 3000);
}

}  // namespace
}  // namespace vlt::e3
