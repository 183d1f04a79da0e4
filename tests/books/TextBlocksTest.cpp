// Texts made into shared blocks behave as texts of their own: each keeps its characters whatever
// its neighbours become, they outlive their maker, and a block's room goes back only with its
// last text.
#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "books/TextBlocks.h"
#include "platform/MemoryRooms.h"

using vlt::books::BlockText;
using vlt::books::TextBlocks;

TEST(TextBlocks, TextsOfASharedBlockAreTextsOfTheirOwn) {
    std::vector<BlockText> texts;
    {
        TextBlocks blocks;
        // Enough texts to fill more than one block, and one longer than a block.
        for (int i = 0; i < 30000; ++i) texts.push_back(blocks.make(QStringLiteral("ΤΠ %1").arg(i)));
        texts.push_back(blocks.make(QString(70000, QLatin1Char('x'))));
        texts.push_back(blocks.make(QString()));
    }
    for (int i = 0; i < 30000; ++i) ASSERT_EQ(texts[size_t(i)].toString(), QStringLiteral("ΤΠ %1").arg(i));
    EXPECT_EQ(texts[30000].view(), QString(70000, QLatin1Char('x')));
    EXPECT_TRUE(texts[30001].isEmpty());
    EXPECT_FALSE(texts[30001].toString().isNull());  // an empty text, not a missing one
    EXPECT_TRUE(BlockText().toString().isNull());

    // Copies, moves and assignments hold the same characters; clearing one leaves the rest.
    BlockText copy = texts[10];
    BlockText moved = std::move(texts[11]);
    EXPECT_TRUE(texts[11].isEmpty());
    texts[12] = texts[13];
    texts[13].clear();
    texts[14] = BlockText(QStringView(u"δικό του"));
    EXPECT_EQ(copy, QStringView(u"ΤΠ 10"));
    EXPECT_EQ(moved, QStringView(u"ΤΠ 11"));
    EXPECT_EQ(texts[12], QStringView(u"ΤΠ 13"));
    EXPECT_TRUE(texts[13].isEmpty());
    EXPECT_EQ(texts[14].toString(), QStringLiteral("δικό του"));
    EXPECT_EQ(texts[15], texts[15]);
    EXPECT_FALSE(texts[15] == texts[16]);

    // The last holder of a block keeps its characters.
    const BlockText last = texts[20];
    texts.clear();
    copy.clear();
    moved.clear();
    EXPECT_EQ(last.toString(), QStringLiteral("ΤΠ 20"));
}

// A block's room is kept for later rooms once its last text is gone, and not before.
TEST(TextBlocks, ABlockGoesBackWithItsLastText) {
    if (!vlt::memory::mappedRooms()) GTEST_SKIP() << "rooms are plain allocations";
    const QString longText(1500000, QLatin1Char('y'));  // 3 MB: a block on 2 MB pages of its own
    vlt::memory::releaseKeptRooms();  // nothing kept before, so none is let go to make room
    const std::size_t before = vlt::memory::keptRoomBytes();
    BlockText kept;
    {
        TextBlocks blocks;
        kept = blocks.make(longText);
    }
    EXPECT_EQ(vlt::memory::keptRoomBytes(), before);  // the text still holds its block
    EXPECT_EQ(kept.view(), longText);
    kept.clear();
    EXPECT_GE(vlt::memory::keptRoomBytes(), before + longText.size() * sizeof(char16_t));
}
