// The split of page 4's expense totals over the activity columns by turnover.
#include <gtest/gtest.h>

#include "E3Fixture.h"
#include "e3/E3Allocation.h"
#include "e3/E3Recalculation.h"
#include "platform/GreekFormat.h"

namespace vlt::e3 {
namespace {

using test::firstDifference;

TEST(E3Allocation, TwoColumnsWithTurnoverEmptyTheColumnsAfterThem) {
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    d.PinCode585[1].set(1000);
    d.PinCode385[1].set(50);  // left from an earlier split
    d.PinCode485[16].set(7);
    d.PinCode581[2].set(10);
    d.Codes[586].set(200);
    d.Codes[387].set(5);
    // Lines past each table's last (4 of 181, 17 of 185) are not touched.
    d.PinCode581[4].set(99);
    d.PinCode181[4].set(3);
    d.PinCode585[17].set(99);
    d.PinCode185[17].set(4);
    AllocateExpenses(*rec, {600, 400, 0, 0, 1000});
    EXPECT_EQ(d.PinCode185[1].value(), 600);
    EXPECT_EQ(d.PinCode285[1].value(), 400);
    EXPECT_EQ(d.PinCode385[1].value(), 0);
    EXPECT_EQ(d.PinCode485[1].value(), 0);
    EXPECT_EQ(d.PinCode485[16].value(), 0);
    EXPECT_EQ(d.PinCode181[2].value(), 6);
    EXPECT_EQ(d.PinCode281[2].value(), 4);
    EXPECT_EQ(d.Codes[186].value(), 120);
    EXPECT_EQ(d.Codes[286].value(), 80);
    EXPECT_EQ(d.Codes[387].value(), 0);
    EXPECT_EQ(d.PinCode181[4].value(), 3);
    EXPECT_EQ(d.PinCode185[17].value(), 4);
    // Totals of each column: element 0 and the code.
    EXPECT_EQ(d.PinCode185[0].value(), 600);
    EXPECT_EQ(d.Codes[185].value(), 600);
    EXPECT_EQ(d.PinCode385[0].value(), 0);
    EXPECT_EQ(d.Codes[385].value(), 0);
    EXPECT_EQ(d.Codes[181].value(), 6);
    EXPECT_EQ(d.Codes[281].value(), 4);
    // The totals of column 5 are not touched by the split, and the recalculation adds the
    // columns up to them again.
    EXPECT_EQ(d.PinCode585[0].value(), 0);
    RecalculateE3(*rec);
    EXPECT_EQ(d.Codes[585].value(), 1000);
    EXPECT_EQ(d.Codes[586].value(), 200);
    EXPECT_EQ(d.Codes[581].value(), 10);
}

TEST(E3Allocation, ThreeColumnsTakeTheRemainderInTheLast) {
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    d.Codes[587].set(100);
    AllocateExpenses(*rec, {1000, 1000, 1000, 0, 3000});
    const double c1 = d.Codes[187].value(), c2 = d.Codes[287].value(), c3 = d.Codes[387].value();
    EXPECT_NEAR(c1, 100.0 / 3, 1e-9);
    EXPECT_EQ(c2, c1);
    EXPECT_EQ((long double)c1 + c2 + c3, 100.0L);
    for (double c : {c1, c2, c3}) EXPECT_EQ(greek::formatFixed(c), QStringLiteral("33,33"));
}

TEST(E3Allocation, OneColumnWithTurnover) {
    const struct {
        Turnover t;
        int column;
    } cases[] = {{{500, 0, 0, 0, 0}, 1}, {{500, 0, 0, 0, 9999}, 1}, {{0, 0, 0, 500, 500}, 4}};
    for (const auto& c : cases) {
        auto rec = test::newRecord();
        E3Details& d = rec->Details;
        d.PinCode585[3].set(1000);
        for (int x = 1; x <= 4; ++x) d.pinBlock(x * 100 + 85)[3].set(1);
        AllocateExpenses(*rec, c.t);
        for (int x = 1; x <= 4; ++x)
            EXPECT_EQ(d.pinBlock(x * 100 + 85)[3].value(), x == c.column ? 1000 : 0) << c.column << " " << x;
    }
}

TEST(E3Allocation, WithoutTurnoverNothingChanges) {
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    d.PinCode585[1].set(1000);
    d.PinCode185[1].set(1);
    d.Codes[586].set(5);
    const E3Record before = *rec;
    AllocateExpenses(*rec, {0, 0, 0, 0, 0});
    EXPECT_EQ(firstDifference(*rec, before), "");
}

TEST(E3Allocation, AShareBeyondTheRangeStopsWithItsCodeAndChangesNothing) {
    // A 500 far below its columns (as a damaged record can show) makes a share too large for the
    // 6-byte real: in the 185 table, in the 181 table, in the code 186.
    struct Case {
        int line181, line185;
        double c586;
        int code;
    };
    const Case cases[] = {{0, 1, 0, 185}, {2, 0, 0, 181}, {0, 0, 1e36, 186}};
    for (const Case& c : cases) {
        test::dialogs().reset();
        auto rec = test::newRecord();
        E3Details& d = rec->Details;
        d.PinCode185[2].set(70);
        if (c.line185) d.PinCode585[c.line185].set(1e36);
        if (c.line181) d.PinCode581[c.line181].set(1e36);
        d.Codes[586].set(c.c586 != 0 ? c.c586 : 50);
        const E3Record before = *rec;
        EXPECT_NO_THROW(AllocateExpenses(*rec, {1000, 1, 0, 0, 0.001})) << c.code;
        EXPECT_EQ(firstDifference(*rec, before), "") << c.code;
        EXPECT_EQ(test::dialogs().messages, QStringList{e3AmountOverflowMessage(c.code)}) << c.code;
    }
}

}  // namespace
}  // namespace vlt::e3
