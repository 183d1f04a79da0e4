// Texts made into shared blocks behave as texts of their own: each ends with its zero, changing
// one leaves its neighbours alone, and they outlive their maker.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "books/TextBlocks.h"

using vlt::books::TextBlockStore;
using vlt::books::TextBlocks;

TEST(TextBlocks, TextsOfASharedBlockAreTextsOfTheirOwn) {
    std::vector<QString> texts;
    {
        TextBlocks blocks;
        // Enough texts to fill more than one block, and one longer than a block.
        for (int i = 0; i < 30000; ++i) texts.push_back(blocks.make(QStringLiteral("ΤΠ %1").arg(i)));
        texts.push_back(blocks.make(QString(70000, QLatin1Char('x'))));
        texts.push_back(blocks.make(QString()));
    }
    for (int i = 0; i < 30000; ++i) {
        ASSERT_EQ(texts[size_t(i)], QStringLiteral("ΤΠ %1").arg(i));
        ASSERT_EQ(texts[size_t(i)].utf16()[texts[size_t(i)].size()], 0);
    }
    EXPECT_EQ(texts[30000], QString(70000, QLatin1Char('x')));
    EXPECT_TRUE(texts[30001].isEmpty());

    // Changing a text in place, or growing it, touches no neighbour.
    QString changed = texts[10];
    changed[0] = QLatin1Char('X');
    texts[11].append(QStringLiteral("-1"));
    texts[12].resize(1);
    texts[13].squeeze();
    texts[14].prepend(QLatin1Char('>'));
    EXPECT_EQ(changed, QStringLiteral("XΠ 10"));
    EXPECT_EQ(texts[10], QStringLiteral("ΤΠ 10"));
    EXPECT_EQ(texts[11], QStringLiteral("ΤΠ 11-1"));
    EXPECT_EQ(texts[12], QStringLiteral("Τ"));
    EXPECT_EQ(texts[13], QStringLiteral("ΤΠ 13"));
    EXPECT_EQ(texts[14], QStringLiteral(">ΤΠ 14"));
    EXPECT_EQ(texts[15], QStringLiteral("ΤΠ 15"));

    // The last holder of a block may change its text where it lies.
    QString last = texts[20];
    texts.clear();
    last.append(QStringLiteral(" και άλλα"));
    EXPECT_EQ(last, QStringLiteral("ΤΠ 20 και άλλα"));
}

// A block is made into again once none of its texts is left, never while one is: the texts kept
// keep their characters, and the new texts are whole.
TEST(TextBlocks, ABlockIsUsedAgainOnlyOnceItsTextsAreGone) {
    const auto firstOf = [](const QString& text) { return text.constData(); };
    // A size no other test makes, so that the block found is this test's own.
    const QString longText(123457, QLatin1Char('y'));
    const QChar* first = nullptr;
    QString kept;
    {
        TextBlocks blocks;
        kept = blocks.make(longText);
        first = firstOf(kept);
    }
    {
        TextBlocks blocks;
        const QString again = blocks.make(longText);
        EXPECT_NE(firstOf(again), first);  // the first block still has a text
        EXPECT_EQ(kept, longText);
    }
    kept.clear();
    {
        TextBlocks blocks;
        const QString again = blocks.make(QString(123457, QLatin1Char('z')));
        EXPECT_EQ(firstOf(again), first);  // its texts gone, the block is made into again
        EXPECT_EQ(again, QString(123457, QLatin1Char('z')));
        const QString next = blocks.make(QStringLiteral("ΤΠΥ 1"));
        EXPECT_EQ(next, QStringLiteral("ΤΠΥ 1"));
        EXPECT_EQ(next.utf16()[next.size()], 0);
    }
    EXPECT_LE(TextBlockStore::instance().keptUnits(), TextBlockStore::kKeptUnits);
}
