// The arithmetic of the document lines: VAT and total from the net, the typed total and VAT, the
// special taxes, the automatic net, the account set of the line picker and the item text.
#include <gtest/gtest.h>

#include <array>

#include "documents/entry/LineMath.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::documents::lines;

namespace {

using test::str;

// Formats a line as "net / vat / total" for the failure messages, since the comparison alone would
// not show which amount differs.
std::string show(const LineAmounts& a) {
    return std::to_string(a.net) + " / " + std::to_string(a.vat) + " / " + std::to_string(a.total);
}

// VAT is the rate's share of the net, rounded to cents, and the total is net plus VAT. For
// example, 6.5% of 33.33 is 2.16645, which rounds to 2.17 for a total of 35.50. A negative net
// gives a negative VAT and total, and a zero rate or a zero net gives no VAT.
TEST(LineMath, VatAndTotalFromTheNet) {
    const struct {
        double rate, net;
        LineAmounts expected;
    } cases[] = {
        {24, 100.00, {100.00, 24.00, 124.00}},
        {13, 0.10, {0.10, 0.01, 0.11}},     // 0.013 rounds to one cent
        {6.5, 33.33, {33.33, 2.17, 35.50}},  // 2.16645
        {0, 80.00, {80.00, 0, 80.00}},
        {24, -50.00, {-50.00, -12.00, -62.00}},
        {24, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const LineAmounts a = fromNet(c.rate, c.net);
        EXPECT_EQ(a, c.expected) << c.rate << "% of " << c.net << ": " << show(a);
    }
}

// A typed total is split back into net and VAT only when net and VAT are both zero: 10.00 at 13%
// gives 10 / 1.13 = 8.849…, so 8.85 net and 1.15 VAT. On a filled line, a total at or above net
// plus VAT is taken as typed, with net and VAT kept. A total below it, even by one cent, empties
// the whole line.
TEST(LineMath, TypedTotalSplitsOnlyAnEmptyLineAndEmptiesALoweredOne) {
    const struct {
        const char* what;
        double rate, net, vat, total;
        LineAmounts expected;
    } cases[] = {
        {"empty line at 24", 24, 0, 0, 124.00, {100.00, 24.00, 124.00}},
        {"empty line at 13", 13, 0, 0, 10.00, {8.85, 1.15, 10.00}},
        {"empty line at 0", 0, 0, 0, 50.00, {50.00, 0, 50.00}},
        {"a cent at 24", 24, 0, 0, 0.05, {0.04, 0.01, 0.05}},
        {"raised", 24, 100.00, 24.00, 130.00, {100.00, 24.00, 130.00}},
        {"unchanged", 24, 100.00, 24.00, 124.00, {100.00, 24.00, 124.00}},
        {"lowered by a cent", 24, 100.00, 24.00, 123.99, {0, 0, 0}},
        {"emptied", 24, 100.00, 24.00, 0, {0, 0, 0}},
        {"net alone, total raised", 0, 40.00, 0, 45.00, {40.00, 0, 45.00}},
    };
    for (const auto& c : cases) {
        const LineAmounts a = fromTotal(c.rate, c.net, c.vat, c.total);
        EXPECT_EQ(a, c.expected) << c.what << ": " << show(a);
    }
}

// A VAT typed on a line without a net leaves the line empty. With a net of 100, the typed 23.00 is
// kept as it is, and the total becomes 123.00.
TEST(LineMath, TypedVatNeedsANet) {
    EXPECT_EQ(fromVat(0, 5.00), (LineAmounts{0, 0, 0}));
    EXPECT_EQ(fromVat(100.00, 23.00), (LineAmounts{100.00, 23.00, 123.00}));
}

// Each calculation type chooses its bases. Type 3 takes the tax out of the net: 120·20/(100+20) =
// 20. Type 1 applies both rates to the net: 200·10% = 20 and 200·5% = 10. Type 2 applies only the
// first rate to the total: 124·2% = 2.48. Types 0 and 4 give neither tax. With type 3 and -100,
// the divisor is zero, and the case expects 0 rather than an infinite value.
TEST(LineMath, SpecialTaxesByCalculationType) {
    const struct {
        int type;
        double p1, p2, netBase, totalBase;
        std::optional<double> first, second;
    } cases[] = {
        {3, 20, 0, 120.00, 144.00, 20.00, std::nullopt},  // the tax inside the net
        {1, 10, 5, 200.00, 248.00, 20.00, 10.00},         // both taxes on the net
        {2, 2, 7, 100.00, 124.00, 2.48, std::nullopt},    // on the total; the second untouched
        {0, 10, 5, 100.00, 124.00, std::nullopt, std::nullopt},
        {4, 10, 5, 100.00, 124.00, std::nullopt, std::nullopt},
        {3, -100, 0, 50.00, 50.00, 0.0, std::nullopt},  // no value: 0, never infinite
    };
    for (const auto& c : cases) {
        const SpecialTaxAmounts a = specialTaxes(c.type, c.p1, c.p2, c.netBase, c.totalBase);
        // The presence of each amount is asserted first, so a missing optional is never
        // dereferenced below. The values are then compared after rounding to cents.
        ASSERT_EQ(a.first.has_value(), c.first.has_value()) << "type " << c.type;
        ASSERT_EQ(a.second.has_value(), c.second.has_value()) << "type " << c.type;
        if (c.first) {
            EXPECT_EQ(cents(*a.first), *c.first) << "type " << c.type;
        }
        if (c.second) {
            EXPECT_EQ(cents(*a.second), *c.second) << "type " << c.type;
        }
    }
}

TEST(LineMath, AutomaticNetTakesWhatTheLinesBetweenLeave) {
    QList<double> nets(20, 0.0);
    nets[0] = 1000.00;
    nets[1] = 300.00;
    nets[2] = 200.00;
    nets[3] = 999.00;  // line 4's own net is replaced
    const struct {
        int line;
        std::optional<double> net;
    } cases[] = {{1, std::nullopt}, {2, std::nullopt}, {3, 700.00}, {4, 500.00}, {20, 1000.00 - 300 - 200 - 999},
                 {21, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(autoNet(nets, c.line), c.net) << "line " << c.line;
}

// Holds only the two fields that groupPairs reads from each group entry.
struct Group {
    QString PrimeLog;
    QString SecLog;
};

TEST(LineMath, AccountFilterOfTheLinePicker) {
    // The type's groups end at the first entry without a group, and count 100 at most.
    std::array<Group, 120> groups{};
    // All 120 entries are filled, so only the cap of 100 stops the list.
    for (int i = 0; i < 120; ++i) groups[size_t(i)] = {QStringLiteral("70"), QString::number(i)};
    EXPECT_EQ(groupPairs(groups).size(), 100);
    // Clearing entry 3's PrimeLog ends the list after three pairs. The third pair's category is
    // entry 2's SecLog, "2".
    groups[3].PrimeLog.clear();
    const QList<chart::AccountFilter::Pair> pairs = groupPairs(groups);
    ASSERT_EQ(pairs.size(), 3);
    EXPECT_EQ(pairs[2].category, QStringLiteral("2"));

    const struct {
        const char* code072;
        bool noSyn;
        int kathFPA, parType;
        bool firstClassesOnly;
        std::optional<int> regime;
        int side;
    } cases[] = {
        {"1", false, 1, 1, false, 1, chart::Income},
        {"2", false, 2, 1, true, 2, chart::Income},     // classes 0..3 only
        {"", false, 1, 2, true, 1, chart::Expense},
        {"1", true, 2, 2, false, std::nullopt, chart::Expense},  // no counterparty: no regime
        {"1", false, 1, 0, false, 1, chart::Expense},   // any other type: the expense side
    };
    // Every filter keeps the three pairs. The regime is kathFPA unless there is no counterparty.
    // Type 1 selects the income side, and type 2 or any other type selects the expense side.
    for (const auto& c : cases) {
        const chart::AccountFilter f = accountFilter(pairs, QString::fromLatin1(c.code072), c.noSyn, c.kathFPA, c.parType);
        EXPECT_EQ(f.pairs.size(), 3);
        EXPECT_EQ(f.firstClassesOnly, c.firstClassesOnly) << c.code072;
        EXPECT_EQ(f.regime, c.regime) << c.code072 << " " << c.noSyn;
        EXPECT_EQ(f.side, c.side) << c.parType;
    }
}

// "@@@" marks the petrol quantity and "###" marks the diesel quantity, and the code is whatever
// comes before the marker. Because "@@@" is sought first, "A###1@@@2" keeps "A###1" as its code.
// Empty text gives an empty result.
TEST(LineMath, ItemTextSplitsAtTheFirstMarker) {
    const struct {
        const char* text;
        ItemText expected;
    } cases[] = {
        {"", {}},
        {"ΠΕΤΡ-01", {QStringLiteral("ΠΕΤΡ-01"), {}, {}}},
        {"ΠΕΤΡ-01@@@150,5", {QStringLiteral("ΠΕΤΡ-01"), QStringLiteral("150,5"), {}}},
        {"DSL###20", {QStringLiteral("DSL"), {}, QStringLiteral("20")}},
        {"A###1@@@2", {QStringLiteral("A###1"), QStringLiteral("2"), {}}},  // "@@@" is looked for first
        {"@@@7", {{}, QStringLiteral("7"), {}}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitItemText(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Only the code of the ticked line is kept, with trailing blanks trimmed. A petrol quantity wins
// over a diesel one ("1" and "2" give "DSL@@@1"). With no ticked line, the result is empty even
// when a quantity is given. The joined text stops at 50 characters: a 46-character code plus
// "@@@12345" keeps 46 + 3 + 1. A 47-character code loses its own text entirely but still takes
// "@@@5".
TEST(LineMath, ItemTextIsBuiltFromTheTickedLine) {
    const QString code46(46, QLatin1Char('K'));
    const QString code47(47, QLatin1Char('K'));
    const struct {
        QString line, petrol, diesel, expected;
    } cases[] = {
        {itemListLine(QStringLiteral("ΠΕΤΡ-01"), test::u8("Πετρέλαιο")), {}, {}, QStringLiteral("ΠΕΤΡ-01")},
        {itemListLine(QStringLiteral("ΠΕΤΡ-01"), test::u8("Πετρέλαιο")), QStringLiteral("150"), {},
         QStringLiteral("ΠΕΤΡ-01@@@150")},
        {itemListLine(QStringLiteral("DSL"), QStringLiteral("Diesel")), {}, QStringLiteral("20"), QStringLiteral("DSL###20")},
        {itemListLine(QStringLiteral("DSL"), QStringLiteral("Diesel")), QStringLiteral("1"), QStringLiteral("2"),
         QStringLiteral("DSL@@@1")},
        {itemListLine(QStringLiteral("AB  "), QStringLiteral("x")), {}, {}, QStringLiteral("AB")},  // trailing blanks go
        {{}, QStringLiteral("150"), {}, {}},  // nothing ticked: no item and no quantity
        {itemListLine(code46, QStringLiteral("x")), {}, {}, code46},
        {itemListLine(code47, QStringLiteral("x")), {}, {}, {}},  // its "---" is cut off
        {itemListLine(code47, QStringLiteral("x")), QStringLiteral("5"), {}, QStringLiteral("@@@5")},
        {itemListLine(code46, QStringLiteral("x")), QStringLiteral("12345"), {}, (code46 + QStringLiteral("@@@1"))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(joinItemText(c.line, c.petrol, c.diesel), c.expected) << str(c.line) << " / " << str(c.petrol);
    // Even when the description itself holds "---", only the code is taken from a list line, and
    // the code's trailing blank is dropped.
    EXPECT_EQ(listLineCode(itemListLine(QStringLiteral("ΠΕΤΡ-01 "), QStringLiteral("a --- b"))), QStringLiteral("ΠΕΤΡ-01"));
}

}  // namespace
