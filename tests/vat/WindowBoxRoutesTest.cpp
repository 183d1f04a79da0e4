// A tax-only account's routed amount on the boxes of the periodic return's window, drawn or kept
// out of sight (377 and 981..996 of the F2, which carry their figures through the record), and on
// the boxes whose calculation drops what was routed: the return counts an amount that stands in
// its box, whatever the size of the period's figures, and names one its calculation leaves out, the
// return the same with it and without it. Built as the clerk builds them: the documents through the
// document store, the routing made in the account editor (or stored as an older version stored a
// code the editor refuses), the return through its command and chooser, shown, saved and read back.
#include <ostream>
#include <set>
#include <vector>

#include "RoutedReturns.h"

namespace vlt::vat {
namespace routed_amounts_test {

namespace {

const QString kHead = QStringLiteral("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\n");
const char* const kComputed = "πεδίο που υπολογίζει η ίδια η δήλωση";

// Each box of a return as shown and as stored against the figure worked by hand.
void expectBoxes(const Built& b, std::initializer_list<std::pair<int, double>> boxes) {
    for (const auto& [box, figure] : boxes) {
        EXPECT_NEAR(b.stored.at(box), figure, 0.001) << "stored box " << box;
        ASSERT_TRUE(b.shown.count(box)) << box;
        EXPECT_NEAR(*b.shown.at(box), figure, 0.001) << "shown box " << box;
    }
}

// Every box of two returns the same, as stored and as the edits hold them.
void expectSameReturn(const Built& a, const Built& b) {
    for (const auto& [box, d] : storedMoves(a, b)) ADD_FAILURE() << "stored box " << box << " differs by " << d;
    for (const auto& [box, d] : shownMoves(a, b)) ADD_FAILURE() << "shown box " << box << " differs by " << d;
}

}  // namespace

// ---- 377: an edit kept out of sight that the calculation reads into 411.

// A quarter of each F2 layout from 2015/04: a sale of 1.000,00 and an expense (64.00) of 100,00
// at the normal rate, and a tax-only line of 500,00 + 120,00 on 08.00, routed to 377 "+" in the
// account editor, of the expenses' book, the sales' book or neither; the fiscal year's pro-rata
// 30 % or none. By the calculation's own steps, worked by hand (r the normal rate, 24 % or, up to
// 2016/06, 23 %; P the pro-rata; S the estimated input VAT of 381, r % of 100,00):
//   377 = r + 500,00;  411 = 377 × P ÷ 100;  402 = the books' input VAT − S (120,00 of the
//   expenses' book);  422 = the books' output VAT − 337 (120,00 of the sales' book);
//   428 = 411 + 422;  430 = 387 + 410 − 428;  480 = 511 = 337 − 430 (a debit quarter).
TEST_F(CountedRoutes, ARouteTo377CountsOnEveryLayoutAnd411ReadsIt) {
    const ReturnKind k2016Q2{"F2 of 2016/04", "acF2", 2016, 2};
    struct Quarter {
        const ReturnKind* kind;
        double rate;
    };
    const Quarter quarters[] = {{&kF2_2015, 23}, {&kF2_2015_New, 23}, {&k2016Q2, 23}, {&kF2_2016_Q3, 24}, {&kF2_2024_Q1, 24}};
    struct Case {
        double rate;
        double prorata;
        int taxisType;
        std::initializer_list<std::pair<int, double>> boxes;
    };
    const Case cases[] = {
        {24, 30, 2, {{377, 524}, {411, 157.20}, {402, 120}, {410, 120}, {422, 0}, {428, 157.20}, {430, -13.20}, {480, 253.20}, {511, 253.20}}},
        {24, 30, 1, {{377, 524}, {411, 157.20}, {402, 0}, {410, 0}, {422, 120}, {428, 277.20}, {430, -253.20}, {480, 493.20}, {511, 493.20}}},
        {24, 30, 0, {{377, 524}, {411, 157.20}, {402, 0}, {410, 0}, {422, 0}, {428, 157.20}, {430, -133.20}, {480, 373.20}, {511, 373.20}}},
        {24, 0, 2, {{377, 524}, {411, 0}, {402, 120}, {410, 120}, {422, 0}, {428, 0}, {430, 144}, {480, 96}, {511, 96}}},
        {24, 0, 1, {{377, 524}, {411, 0}, {402, 0}, {410, 0}, {422, 120}, {428, 120}, {430, -96}, {480, 336}, {511, 336}}},
        {24, 0, 0, {{377, 524}, {411, 0}, {402, 0}, {410, 0}, {422, 0}, {428, 0}, {430, 24}, {480, 216}, {511, 216}}},
        {23, 30, 2, {{377, 523}, {411, 156.90}, {402, 120}, {410, 120}, {422, 0}, {428, 156.90}, {430, -13.90}, {480, 243.90}, {511, 243.90}}},
        {23, 30, 1, {{377, 523}, {411, 156.90}, {402, 0}, {410, 0}, {422, 120}, {428, 276.90}, {430, -253.90}, {480, 483.90}, {511, 483.90}}},
        {23, 30, 0, {{377, 523}, {411, 156.90}, {402, 0}, {410, 0}, {422, 0}, {428, 156.90}, {430, -133.90}, {480, 363.90}, {511, 363.90}}},
        {23, 0, 2, {{377, 523}, {411, 0}, {402, 120}, {410, 120}, {422, 0}, {428, 0}, {430, 143}, {480, 87}, {511, 87}}},
        {23, 0, 1, {{377, 523}, {411, 0}, {402, 0}, {410, 0}, {422, 120}, {428, 120}, {430, -97}, {480, 327}, {511, 327}}},
        {23, 0, 0, {{377, 523}, {411, 0}, {402, 0}, {410, 0}, {422, 0}, {428, 0}, {430, 23}, {480, 207}, {511, 207}}},
    };
    for (const Quarter& q : quarters) {
        for (const Case& c : cases) {
            if (c.rate != q.rate) continue;
            SCOPED_TRACE(testing::Message() << q.kind->name << ", pro-rata " << c.prorata << ", TaxisType " << c.taxisType);
            company(*q.kind, c.prorata);
            makeAccount("377", false, nullptr, false, c.taxisType);
            const double r = q.rate;
            enter(day(*q.kind, 2), 1, test::kF2GreekAfm, 1, "70", 1, 1000, 10 * r, r);
            enter(day(*q.kind, 5), 2, test::kF2GreekAfm, 2, "64", 1, 100, r, r);
            enterLines(*q.kind, {{QuarterLine::Made0800, 500, 120}});
            const Built b = build(*q.kind);
            EXPECT_TRUE(b.message.isEmpty()) << test::str(b.message);
            expectBoxes(b, {{303, 1000}, {333, 10 * r}, {337, 10 * r}, {361, 100}, {381, r}, {387, r}, {470, 0}});
            expectBoxes(b, c.boxes);
        }
    }
}

// ---- Every amount box of the F2's window from 2015/04, drawn or kept out of sight.

// The layouts' amount edits, and those the calculation sets itself on a new return of a debit
// quarter: the totals, the output VAT and its copies aside (991..996), the pro-rata's 411, the
// books' difference 422 and the small debit carried (483), the settlement, the turnover 312 of
// the layouts that take a route to 312 into the box (the newest takes it into the turnover's
// exclusion), and the outputs copied aside as the books give them (981..986).
struct LayoutBoxes {
    const ReturnKind* kind;
    std::vector<int> edits;
    std::set<int> computed;
};

std::vector<int> codeRuns(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> codes;
    for (const auto& [from, to] : runs)
        for (int c = from; c <= to; ++c) codes.push_back(c);
    return codes;
}

const std::vector<int>& commonEdits() {
    static const std::vector<int> codes = codeRuns(
        {{301, 307}, {310, 312}, {331, 337}, {342, 342}, {345, 345}, {348, 349}, {361, 367}, {377, 377}, {381, 387},
         {400, 403}, {407, 407}, {410, 411}, {422, 423}, {428, 428}, {430, 430}, {470, 470}, {480, 480}, {483, 483},
         {502, 503}, {505, 505}, {508, 508}, {511, 511}, {981, 986}, {991, 996}});
    return codes;
}

std::set<int> computedCodes(bool exclusionTakes312, bool settlementA) {
    std::vector<int> codes = codeRuns({{307, 307}, {311, 311}, {331, 337}, {367, 367}, {387, 387}, {410, 411}, {422, 422},
                                       {428, 428}, {430, 430}, {470, 470}, {480, 480}, {483, 483}, {502, 502}, {511, 511},
                                       {981, 986}, {991, 996}});
    if (!exclusionTakes312) codes.push_back(312);
    if (settlementA) codes.push_back(501);
    return {codes.begin(), codes.end()};
}

LayoutBoxes layoutBoxes(const ReturnKind& k) {
    LayoutBoxes l{&k, commonEdits(), computedCodes(&k == &kF2_2016_New, &k == &kF2_2015)};
    if (&k == &kF2_2015)
        l.edits.push_back(501);
    else
        for (int c : {404, 906, 907, 908}) l.edits.push_back(c);
    return l;
}

struct EveryBoxCase {
    const ReturnKind* kind;
    int taxisType;
};
void PrintTo(const EveryBoxCase& c, std::ostream* os) { *os << c.kind->name << ", TaxisType " << c.taxisType; }

class EveryBoxOfTheWindow : public RoutedAmounts, public ::testing::WithParamInterface<EveryBoxCase> {};

// Each box of the layout's window, drawn or kept out of sight, with a pro-rata of 30 % (and 377
// also with none, the one box the pro-rata reads): an amount routed to a box the calculation keeps
// stands in it, as its edit holds it and as it is stored, and names nothing (377 read into 411 by
// the pro-rata); one routed to a box the calculation sets is named as such, and moves nothing of
// the return but what its line says the difference from the books counts of its VAT. In every
// return 411 is 377 by the pro-rata.
TEST_P(EveryBoxOfTheWindow, TakesTheRouteOrNamesItAsComputed) {
    const EveryBoxCase& p = GetParam();
    const LayoutBoxes layout = layoutBoxes(*p.kind);
    for (const double prorata : {30.0, 0.0}) {
        open(*p.kind, {false, false}, p.taxisType, prorata);
        route(0);
        const Built without = build(*p.kind);
        ASSERT_TRUE(without.message.isEmpty()) << test::str(without.message);
        for (const int code : prorata > 0 ? layout.edits : std::vector<int>{377}) {
            SCOPED_TRACE(testing::Message() << p.kind->name << ", TaxisType " << p.taxisType << ", pro-rata " << prorata
                                            << ", code " << code);
            route(code);
            const Built with = build(*p.kind);
            EXPECT_NEAR(with.stored.at(411), RoundCents(with.stored.at(377) * prorata / 100), 0.001);
            const std::map<int, double> stored = storedMoves(with, without), shown = shownMoves(with, without);
            const QString line = namedLine(with.message, code);
            if (!layout.computed.count(code)) {
                EXPECT_TRUE(line.isEmpty()) << test::str(with.message);
                EXPECT_NEAR(stored.count(code) ? stored.at(code) : 0, kRoutedNet, 0.001);
                EXPECT_NEAR(shown.count(code) ? shown.at(code) : 0, kRoutedNet, 0.001);
                if (code == 377) {
                    EXPECT_NEAR(stored.count(411) ? stored.at(411) : 0, RoundCents(kRoutedNet * prorata / 100), 0.011);
                }
                continue;
            }
            EXPECT_TRUE(line.startsWith(u8("Λογαριασμός 55.09, κωδικός %1 (%2): καθαρή αξία 623,45").arg(code).arg(u8(kComputed))))
                << test::str(with.message);
            const std::map<int, double> counted = countedIn(line);
            for (const auto& moves : {stored, shown}) {
                for (const auto& [box, amount] : counted)
                    EXPECT_NEAR(moves.count(box) ? moves.at(box) : 0, amount, 0.005) << "box " << box;
                for (const auto& [box, d] : moves)
                    EXPECT_TRUE(counted.count(box) ||
                                (!counted.empty() && test_named::booksDifferenceAndOn(PeriodicReturn::F2_2016_New).count(box)))
                        << "box " << box << " moved by " << d << ": " << test::str(line);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    F2From2015, EveryBoxOfTheWindow,
    ::testing::Values(EveryBoxCase{&kF2_2015, 1}, EveryBoxCase{&kF2_2015, 2}, EveryBoxCase{&kF2_2015, 0},
                      EveryBoxCase{&kF2_2015_New, 1}, EveryBoxCase{&kF2_2015_New, 2}, EveryBoxCase{&kF2_2015_New, 0},
                      EveryBoxCase{&kF2_2016, 1}, EveryBoxCase{&kF2_2016, 2}, EveryBoxCase{&kF2_2016, 0},
                      EveryBoxCase{&kF2_2016_New, 1}, EveryBoxCase{&kF2_2016_New, 2}, EveryBoxCase{&kF2_2016_New, 0}),
    [](const ::testing::TestParamInfo<EveryBoxCase>& info) {
        std::string name = info.param.kind->name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name + "_TaxisType" + std::to_string(info.param.taxisType);
    });

// The F2 up to 2015/03 carries its outputs as the books give them (981..986) and their VAT as last
// worked out (991..996) in edits kept out of sight, which its calculation sets: a route there is
// named as such, not as a box the return lacks.
TEST_F(RoutedAmounts, TheOlderF2NamesARouteToItsHiddenBoxesAsComputed) {
    open(kF2Older, {false, false});
    for (const int code : codeRuns({{981, 986}, {991, 996}})) {
        SCOPED_TRACE(code);
        route(code);
        const Built with = build(kF2Older);
        EXPECT_TRUE(namedLine(with.message, code)
                        .startsWith(u8("Λογαριασμός 55.09, κωδικός %1 (%2): καθαρή αξία 623,45").arg(code).arg(u8(kComputed))))
            << test::str(with.message);
    }
}

// ---- Named by what the return does with the amount routed.

// The F2 up to 2015/03 keeps a first instalment (521) only above 300,00 and not below 0,4 × 511;
// in every other case it sets 521 and 522 to 0. A quarter of a sale of 5.000,00 and a purchase of
// 1.000,00 at 23 % is a debit of 920,00 (511; 0,4 × 511 = 368,00): 100,00, 299,99, 300,00, 0,005
// and 300,01 routed there are dropped, the account named and the return the one without it; 400,00
// stands: 522 = 520,00, 514 = 10,40, 513 = 930,40. A debit of 460,00 (a sale of 3.000,00) keeps
// 300,01: 522 = 159,99, 514 = 3,20, 513 = 463,20.
TEST_F(RoutedAmounts, AFirstInstalmentItsRuleZeroesIsNamed) {
    const struct {
        double sale;
        double instalment;
        bool kept;
        std::initializer_list<std::pair<int, double>> boxes;
    } cases[] = {
        {5000, 100, false, {{511, 920}, {521, 0}, {522, 0}, {514, 0}, {513, 920}}},
        {5000, 299.99, false, {{511, 920}, {521, 0}, {522, 0}, {514, 0}, {513, 920}}},
        {5000, 300, false, {{511, 920}, {521, 0}, {522, 0}, {514, 0}, {513, 920}}},
        {5000, 0.005, false, {{511, 920}, {521, 0}, {522, 0}, {514, 0}, {513, 920}}},
        {5000, 300.01, false, {{511, 920}, {521, 0}, {522, 0}, {514, 0}, {513, 920}}},
        {5000, 400, true, {{511, 920}, {521, 400}, {522, 520}, {514, 10.40}, {513, 930.40}}},
        {3000, 300.01, true, {{511, 460}, {521, 300.01}, {522, 159.99}, {514, 3.20}, {513, 463.20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sale " << c.sale << ", 521 routed " << c.instalment);
        company(kF2Older);
        co->taxOnlyAccount("55", "521", 0);
        enter(day(kF2Older, 3), 1, test::kF2GreekAfm, 1, "70", 1, c.sale, RoundCents(c.sale * 0.23), 23);
        enter(day(kF2Older, 10), 2, test::kF2GreekAfm, 2, "20", 1, 1000, 230, 23);
        enter(day(kF2Older, 20), 1, test::kF2GreekAfm, 3, "55", 0, c.instalment, 0, 0);
        const Built with = build(kF2Older);
        expectBoxes(with, c.boxes);
        const QString line = namedLine(with.message, 521);
        if (c.kept) {
            EXPECT_TRUE(with.message.isEmpty()) << test::str(with.message);
            continue;
        }
        EXPECT_TRUE(line.startsWith(u8("Λογαριασμός 55.09, κωδικός 521 (%1): καθαρή αξία ").arg(u8(kComputed))))
            << test::str(with.message);
        route(0);
        expectSameReturn(with, build(kF2Older));
    }
}

// The turnover's exclusion of the F2 from 2016/07 beyond any probe of a fixed size: eleven
// tax-only lines of 99.999.999.999,99 (each within the largest amount the store keeps) on one
// account routed 711 "+" (a box the layout lacks) and 312 "-" (the exclusion), beside a sale of
// 1.000,00. The exclusion passes 311, so 312 = 0,00, counted; only the 711 route is named.
TEST_F(RoutedAmounts, AnExclusionOfAnySizeIsCounted) {
    company(kF2_2024_Q1);
    co->taxOnlyAccount2("55", "711", "", "312", "-", 0);
    enter(day(kF2_2024_Q1, 2), 1, test::kF2GreekAfm, 1, "70", 1, 1000, 240, 24);
    for (int n = 0; n < 11; ++n) enter(day(kF2_2024_Q1, 4 + n), 1, test::kF2GreekAfm, 3, "55", 0, 99999999999.99, 0, 0);
    const Built b = build(kF2_2024_Q1);
    expectBoxes(b, {{303, 1000}, {311, 1000}, {312, 0}, {333, 240}, {337, 240}, {480, 240}, {511, 240}});
    EXPECT_EQ(b.message, kHead + u8("Λογαριασμός 55.09, κωδικός 711 (δεν είναι πεδίο της δήλωσης): καθαρή αξία "
                                    "1.099.999.999.999,89, Φ.Π.Α. 0,00"));
}

// The exclusion of an intra-community acquisition (2.000,00 + 480,00) above the quarter's turnover
// (311 = 1.800,00 after a credit note of 1.200,00): 312 = 0,00 with or without 100,00 more routed
// to 312 "-". What was routed changes nothing, so the account is named, and its line states no VAT:
// the rule of 312 takes none. The return is the one without the account.
TEST_F(RoutedAmounts, AnExclusionAFloorAlreadyHoldsIsNamedWithoutVat) {
    company(kF2_2024_Q1);
    co->taxOnlyAccount2("55", "312", "-", "", "", 1);
    enter(day(kF2_2024_Q1, 2), 1, test::kF2GreekAfm, 1, "70", 1, 1000, 240, 24);
    enter(day(kF2_2024_Q1, 4), 1, test::kF2GreekAfm, 1, "70", 1, 1200, 288, 24, "", nullptr, true);
    enter(day(kF2_2024_Q1, 6), 2, test::kF2EuAfm, 2, "20", 1, 2000, 480, 24);
    enter(day(kF2_2024_Q1, 8), 1, test::kF2GreekAfm, 3, "55", 0, 100, 24, 0);
    const Built with = build(kF2_2024_Q1);
    expectBoxes(with, {{303, 1800}, {311, 1800}, {312, 0}});
    EXPECT_EQ(with.message, kHead + u8("Λογαριασμός 55.09, κωδικός 312 (%1): καθαρή αξία -100,00").arg(u8(kComputed)));
    co->taxOnlyAccount2("55", "312", "-", "", "", 1, false);
    expectSameReturn(with, build(kF2_2024_Q1));
}

// An amount too small to move its box as shown (a line of VAT alone, a net of a fraction of a
// cent) in a box the calculation keeps (303): nothing is named, and the box is what the books give.
TEST_F(RoutedAmounts, AnAmountTooSmallToShowIsNotNamed) {
    const struct {
        double net, vat;
        std::initializer_list<std::pair<int, double>> boxes;
    } cases[] = {
        {0, 24, {{303, 1000}, {333, 240}, {422, 24}, {480, 264}}},
        {0.004, 0, {{303, 1000}, {333, 240}, {422, 0}, {480, 240}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "net " << c.net << ", VAT " << c.vat);
        company(kF2_2024_Q1);
        co->taxOnlyAccount("55", "303", 1);
        enter(day(kF2_2024_Q1, 2), 1, test::kF2GreekAfm, 1, "70", 1, 1000, 240, 24);
        enter(day(kF2_2024_Q1, 8), 1, test::kF2GreekAfm, 3, "55", 0, c.net, c.vat, 0);
        const Built b = build(kF2_2024_Q1);
        EXPECT_TRUE(b.message.isEmpty()) << test::str(b.message);
        expectBoxes(b, c.boxes);
    }
}

}  // namespace routed_amounts_test
}  // namespace vlt::vat
