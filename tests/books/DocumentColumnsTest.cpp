// A document's column lists: kept in key order with one row per key, whether they stay in the
// row's own room or outgrow it, and copied whole.
#include <gtest/gtest.h>

#include <vector>

#include "books/BookTables.h"

using namespace vlt::books;

namespace {

// Copies the group list in its own iteration order, so the comparison below checks the order as
// well as which groups are present.
std::vector<int> groupsOf(const DocumentColumns& c) { return {c.StilesPwlisewnMast.begin(), c.StilesPwlisewnMast.end()}; }

// Flattens the VAT column into (rate, amount) pairs in iteration order, so the loop below can
// check that the rates rise strictly.
std::vector<std::pair<RateKey, double>> vatOf(const DocumentColumns& c) {
    std::vector<std::pair<RateKey, double>> out;
    for (const auto& [rate, v] : c.StilesFPA) out.emplace_back(rate, v);
    return out;
}

}  // namespace

TEST(DocumentColumns, KeepsKeyOrderAndSumsRepeatsInAndBeyondTheirRoom) {
    struct Case {
        std::vector<int> groups;                 // as the lines meet them
        std::vector<int> wantGroups;
    };
    // The first case repeats a group and must end with one row for it. The second gives groups out
    // of order and must end sorted.
    const Case cases[] = {
        {{20, 20}, {20}},
        {{70, 20, 64}, {20, 64, 70}},
        {{73, 71, 20, 64, 20, 85, 10, 71}, {10, 20, 64, 71, 73, 85}},  // outgrows the inline room
    };
    for (const Case& c : cases) {
        DocumentColumns cols;
        RateKey rate = 2400;
        for (int g : c.groups) {
            cols.addGroup(g);
            cols.account(AccountKey{g, 0}) += 1.25;
            cols.vat(rate) += 0.5;
            // Rates cycle 2400→1300→600→2300→900→2400, so the eight-line case meets only five
            // rates and repeats three of them: the VAT keys must still come out unique and
            // ordered.
            rate = rate == 2400 ? 1300 : rate == 1300 ? 600 : rate == 600 ? 2300 : rate == 2300 ? 900 : 2400;
        }
        EXPECT_EQ(groupsOf(cols), c.wantGroups);
        ASSERT_EQ(cols.StilesPwlisewnDet.size(), c.wantGroups.size());
        size_t i = 0;
        double total = 0;
        for (const auto& [k, v] : cols.StilesPwlisewnDet) {
            EXPECT_EQ(k.Omada, c.wantGroups[i++]);
            total += v;
        }
        // Each line added 1.25 whatever its group, so the sum over the merged rows equals 1.25 per
        // line: the eight-line case gives 10.0 across six rows, with nothing lost when groups
        // merge.
        EXPECT_DOUBLE_EQ(total, 1.25 * double(c.groups.size()));
        const auto vat = vatOf(cols);
        for (size_t j = 1; j < vat.size(); ++j) EXPECT_LT(vat[j - 1].first, vat[j].first);
    }
}

// Six groups are added from 90 down, so 40 must come first. Group 10 is added to a only after b is
// copied, which shows the copy shares nothing; after assignment b starts at 10 with 5.0.
TEST(DocumentColumns, CopyIsIndependentAndClearEmpties) {
    DocumentColumns a;
    for (int g : {90, 80, 70, 60, 50, 40}) a.account(AccountKey{g, 1}) += double(g);
    DocumentColumns b = a;
    a.account(AccountKey{10, 1}) += 5;
    ASSERT_EQ(b.StilesPwlisewnDet.size(), 6u);
    EXPECT_EQ(b.StilesPwlisewnDet.begin()->first.Omada, 40);
    EXPECT_EQ(a.StilesPwlisewnDet.size(), 7u);
    b = a;
    EXPECT_EQ(b.StilesPwlisewnDet.size(), 7u);
    EXPECT_EQ(b.StilesPwlisewnDet.begin()->second, 5.0);
    b.StilesPwlisewnDet.clear();
    EXPECT_TRUE(b.StilesPwlisewnDet.empty());
    b.account(AccountKey{20, 1}) += 2;
    EXPECT_EQ(b.StilesPwlisewnDet.size(), 1u);
    EXPECT_EQ(a.StilesPwlisewnDet.size(), 7u);
}
