// The grids' store of amounts and the in-place reordering of a year's arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "books/BookGrid.h"
#include "core/LargeArrays.h"

namespace vlt::test {
namespace {

using books::BookGrid;
using books::BookRow;
using books::RowKind;

TEST(BookGridStore, AnEmptyCellIsNotAZeroAndEachRowKeepsItsOwnAmounts) {
    BookGrid g;
    g.setWidth(3);
    BookRow a;
    a.text = QStringLiteral("α");
    const size_t r0 = g.addRow(a);
    const size_t r1 = g.addRow(BookRow{});
    g.setAmount(r0, 3, 0.0);
    g.addAmount(r0, 4, 1.25);
    g.addAmount(r0, 4, -0.25);
    g.addAmount(r1, 5, -2.5);
    EXPECT_EQ(g.amount(r0, 3), 0.0);  // a zero that was set shows
    EXPECT_EQ(g.amount(r0, 4), 1.0);  // an empty cell adds as 0
    EXPECT_FALSE(g.amount(r0, 5));
    EXPECT_FALSE(g.amount(r1, 3));
    EXPECT_EQ(g.amountAt(5, 2), -2.5);
    EXPECT_EQ(g.cellText(3, 1), QStringLiteral("0,00"));
    EXPECT_EQ(g.cellText(5, 1), QString());
    // Outside the amounts: columns 0..2, past the width, rows past the last.
    EXPECT_FALSE(g.amount(r0, 2));
    EXPECT_FALSE(g.amount(r0, 6));
    EXPECT_FALSE(g.amount(7, 3));
    EXPECT_FALSE(g.amountAt(3, 0));
    g.setAmount(r0, 6, 9.0);  // ignored, not written over the next row
    EXPECT_FALSE(g.amount(r1, 3));

    // A wider grid keeps every row's amounts in their columns; a copy into another grid carries them.
    g.setWidth(4);
    EXPECT_EQ(g.amount(r0, 4), 1.0);
    EXPECT_EQ(g.amount(r1, 5), -2.5);
    EXPECT_FALSE(g.amount(r1, 6));
    g.setAmount(r0, 3, std::nullopt);
    EXPECT_FALSE(g.amount(r0, 3));
    BookGrid copy;
    copy.setWidth(4);
    copy.addRowFrom(g, r1);
    copy.addRowFrom(g, r0);
    EXPECT_EQ(copy.rows[1].text, QStringLiteral("α"));
    EXPECT_EQ(copy.amount(0, 5), -2.5);
    EXPECT_EQ(copy.amount(1, 4), 1.0);
    EXPECT_FALSE(copy.amount(1, 3));

    // A row put into `rows` directly has empty amounts, and the next row added keeps its own.
    copy.rows.push_back(BookRow{});
    EXPECT_FALSE(copy.amount(2, 3));
    copy.setAmount(2, 3, 1.0);
    EXPECT_FALSE(copy.amount(2, 3));
    const size_t r3 = copy.addRow(BookRow{});
    EXPECT_EQ(r3, 3u);
    copy.setAmount(r3, 6, 4.0);
    EXPECT_EQ(copy.amountAt(6, 4), 4.0);
    EXPECT_FALSE(copy.amount(2, 6));
    EXPECT_EQ(copy.amount(1, 4), 1.0);
}

// A grid that takes another's rows shares them until either changes its own: then each keeps what
// it had, and the amounts were never shared.
TEST(BookGridStore, GridsShareTheirRowsUntilOneIsChanged) {
    BookGrid detail;
    detail.setWidth(2);
    for (int i = 0; i < 3; ++i) {
        BookRow r;
        r.text = QString::number(i);
        r.keyAA = 100 + i;
        detail.setAmount(detail.addRow(r), 3, double(i));
    }
    BookGrid summary;
    summary.setWidth(1);
    summary.shareRows(detail);
    EXPECT_TRUE(summary.rows.sharedWith(detail.rows));
    ASSERT_EQ(summary.rows.size(), 3u);
    EXPECT_EQ(std::as_const(summary).rows[2].keyAA, 102);
    EXPECT_FALSE(summary.amount(2, 3));  // the amounts are the summary's own, empty
    summary.setAmount(2, 3, 7.0);
    EXPECT_EQ(detail.amount(2, 3), 2.0);

    const BookGrid& readOnly = summary;
    EXPECT_EQ(readOnly.rows[1].text, QStringLiteral("1"));
    EXPECT_TRUE(summary.rows.sharedWith(detail.rows));  // read, not copied

    summary.rows[1].text = QStringLiteral("αλλαγή");
    EXPECT_FALSE(summary.rows.sharedWith(detail.rows));
    EXPECT_EQ(detail.rows[1].text, QStringLiteral("1"));
    EXPECT_EQ(summary.rows[1].text, QStringLiteral("αλλαγή"));
    detail.addRow(BookRow{});
    EXPECT_EQ(detail.rows.size(), 4u);
    EXPECT_EQ(summary.rows.size(), 3u);
    summary.rows.clear();
    EXPECT_TRUE(summary.rows.empty());
    EXPECT_EQ(detail.rows[0].text, QStringLiteral("0"));
}

TEST(BookGridStore, AJournalRowShowsItsDocumentAsAAAndArticle) {
    BookRow r;
    EXPECT_EQ(r.key(), QString());
    r.keyAA = 12345678901;
    r.keyArticle = 7;
    EXPECT_EQ(r.key(), QStringLiteral("12345678901-7"));
}

TEST(BookGridStore, MoveIntoOrderPutsEachItemInItsPlace) {
    const std::vector<std::vector<unsigned>> cases = {
        {},
        {0},
        {0, 1, 2, 3},
        {3, 2, 1, 0},
        {1, 2, 3, 0},           // one cycle through all
        {1, 0, 3, 2, 4},        // two swaps and a fixed item
        {2, 0, 1, 5, 3, 4, 6},  // two cycles of three
    };
    for (const auto& perm : cases) {
        std::vector<std::string> items(perm.size());
        for (size_t i = 0; i < items.size(); ++i) items[i] = "item" + std::to_string(i);
        std::vector<unsigned> from = perm;
        moveIntoOrder(items, from);
        for (size_t k = 0; k < perm.size(); ++k) EXPECT_EQ(items[k], "item" + std::to_string(perm[k])) << k;
    }
}

// Arrays on either side of the sizes that move them from the heap to mappings of their own and
// to 2 MB pages: reserved or grown by doubling across them, they keep every item, and a large
// one begins on a 2 MB boundary.
TEST(BookGridStore, ALargeVectorKeepsItsItemsOnEitherSideOfTheLargePageSize) {
    const size_t threshold = memory::kLargePageBytes / 2 / sizeof(double);
    const size_t mapped = memory::kOwnMappingBytes / sizeof(double);  // the least on a mapping of its own
    struct Case {
        size_t count;
        bool reserved;
    };
    const std::vector<Case> cases = {{0, true},           {1, false},          {mapped - 1, true},      {mapped, true},
                                     {mapped + 1, false}, {threshold - 1, true}, {threshold, true},     {threshold + 1, false},
                                     {5 * threshold + 3, false}, {5 * threshold + 3, true}};
    for (const Case& c : cases) {
        LargeVector<double> v;
        if (c.reserved) v.reserve(c.count);
        for (size_t i = 0; i < c.count; ++i) v.push_back(double(i));
        ASSERT_EQ(v.size(), c.count) << c.count;
        EXPECT_EQ(std::accumulate(v.begin(), v.end(), 0.0), c.count ? double(c.count) * double(c.count - 1) / 2 : 0.0) << c.count;
        if (memory::onLargePages(v.capacity() * sizeof(double))) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % memory::kLargePageBytes, 0u) << c.count;
        }
        LargeVector<double>().swap(v);  // let go
    }
    // Texts that share their characters survive the move from the heap to a mapping of its own.
    LargeVector<QString> texts;
    const QString shared = QStringLiteral("ΤΙΜ 0001");
    for (int i = 0; i < 200000; ++i) texts.push_back(i % 2 ? shared : QString::number(i));
    EXPECT_EQ(texts[199999], shared);
    EXPECT_EQ(texts[199998], QStringLiteral("199998"));
    EXPECT_EQ(texts[0], QStringLiteral("0"));
}

}  // namespace
}  // namespace vlt::test
