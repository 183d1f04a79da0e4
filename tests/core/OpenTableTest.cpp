#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/OpenTable.h"

namespace vlt {
namespace {

// Keys numbered through the table, kept in a vector as the callers keep them.
template <class Hash>
struct Numbered {
    OpenTable<int, Hash> table;
    std::vector<int> keys;
    std::pair<std::uint32_t, bool> insert(int k) {
        const auto r = table.insert(k, [this](std::uint32_t n, int key) { return keys[n] == key; });
        if (r.second) keys.push_back(k);
        return r;
    }
    std::uint32_t find(int k) const {
        return table.find(k, [this](std::uint32_t n, int key) { return keys[n] == key; });
    }
};

struct IdentityHash {
    size_t operator()(int k) const { return size_t(k); }
};
// Every key on the same slot and the same tag: each lookup walks the whole run.
struct ConstantHash {
    size_t operator()(int) const { return 7; }
};
// Keys in pairs on one hash (the test's keys go in steps of 3): tags agree, keys differ.
struct PairsHash {
    size_t operator()(int k) const { return size_t(k / 6); }
};

template <class Hash>
void numbersAsFirstMet(int count) {
    Numbered<Hash> t;
    EXPECT_EQ(t.find(5), (OpenTable<int, Hash>::kAbsent));
    for (int i = 0; i < count; ++i) {
        const auto [n, added] = t.insert(i * 3);
        ASSERT_TRUE(added);
        ASSERT_EQ(n, std::uint32_t(i));
    }
    // Met again after every growth: the first number, nothing added.
    for (int i = count - 1; i >= 0; --i) {
        const auto [n, added] = t.insert(i * 3);
        ASSERT_FALSE(added);
        ASSERT_EQ(n, std::uint32_t(i));
        ASSERT_EQ(t.find(i * 3), std::uint32_t(i));
        ASSERT_EQ(t.find(i * 3 + 1), (OpenTable<int, Hash>::kAbsent));
    }
    EXPECT_EQ(t.table.size(), size_t(count));
    EXPECT_EQ(t.find(-1), (OpenTable<int, Hash>::kAbsent));
}

TEST(OpenTableTest, NumbersKeysAsFirstMetThroughGrowthAndCollisions) {
    numbersAsFirstMet<IdentityHash>(5000);
    numbersAsFirstMet<ConstantHash>(300);
    numbersAsFirstMet<PairsHash>(3000);
}

TEST(OpenTableTest, ClearForgetsTheKeysAndReserveKeepsThem) {
    Numbered<ConstantHash> t;
    t.table.reserve(100);
    for (int k : {10, 20, 30}) t.insert(k);
    t.table.reserve(1000);
    EXPECT_EQ(t.find(20), 1u);
    t.table.clear();
    t.keys.clear();
    EXPECT_EQ(t.table.size(), 0u);
    EXPECT_EQ(t.find(20), (OpenTable<int, ConstantHash>::kAbsent));
    EXPECT_EQ(t.insert(30), std::make_pair(std::uint32_t(0), true));
    EXPECT_EQ(t.insert(20), std::make_pair(std::uint32_t(1), true));
}

TEST(OpenTableTest, InternedBytesKeepsEachTextOnceEvenEmptyOrPrefixed) {
    InternedBytes texts;
    std::vector<std::string> made;
    for (int i = 0; i < 2000; ++i) made.push_back(std::to_string(i % 700) + "/12/2024");
    made.push_back("");
    made.push_back("1");
    made.push_back("12");
    for (const std::string& s : made) texts.insert(QByteArrayView(s.data(), qsizetype(s.size())));
    EXPECT_EQ(texts.size(), 703u);
    EXPECT_EQ(texts.find("5/12/2024"), 5u);
    EXPECT_EQ(texts.text(5), QByteArrayView("5/12/2024"));
    EXPECT_EQ(texts.find(""), 700u);
    EXPECT_EQ(texts.text(700), QByteArrayView(""));
    EXPECT_EQ(texts.find("12"), 702u);
    EXPECT_EQ(texts.find("5/12/202"), (OpenTable<QByteArrayView, BytesHash>::kAbsent));
    EXPECT_EQ(texts.insert("12"), std::make_pair(std::uint32_t(702), false));
}

}  // namespace
}  // namespace vlt
