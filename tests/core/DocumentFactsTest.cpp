// The per-type facts of documents looked up for many codes at once, and documents put in date
// order by ranking their distinct dates.
#include <gtest/gtest.h>

#include "core/DateRanking.h"
#include "core/DocumentTypeFacts.h"
#include "support/TestSupport.h"

using namespace vlt;

TEST(DateRanking, PlacesComeByTheBytesOfTheirDatesAndInTheirOrderWithinADate) {
    DateRanking dates;
    const char* met[] = {"2026/03/01", "2026/01/15", "2026/03/01", "2026/01/15", "", "2026/12/31", "2026/01/15"};
    std::vector<quint32> dateOf;
    for (const char* d : met) dateOf.push_back(dates.numberOf(QByteArrayView(d)));
    // Numbered as met, a date met again keeps its number.
    EXPECT_EQ(dateOf, (std::vector<quint32>{0, 1, 0, 1, 2, 3, 1}));
    EXPECT_EQ(dates.size(), 4u);
    EXPECT_EQ(dates.ranks(), (std::vector<quint32>{2, 1, 0, 3}));
    EXPECT_EQ(dates.inDateOrder(dateOf.size(), [&](size_t i) { return dateOf[i]; }),
              (std::vector<quint32>{4, 1, 3, 6, 0, 2, 5}));
    EXPECT_TRUE(DateRanking().inDateOrder(0, [](size_t) { return 0u; }).empty());
}

TEST(DocumentTypeFacts, SignKindAndListFlagOfEveryCodeAskedAndDefaultsForAMissingOne) {
    test::DataRoot root;
    Database& db = root.db();
    const QString parCat = db.qualified(Scope::Shared, QStringLiteral("ParCat"));
    db.exec(QStringLiteral("DELETE FROM %1").arg(parCat));
    // More types than one look-up binds, so that the codes go in several batches.
    InternedBytes codes;
    for (int i = 0; i < 600; ++i) {
        const QString code = QStringLiteral("T%1").arg(i);
        db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr, ParType, Prosimo, MYF) VALUES (?, ?, ?, ?, ?)").arg(parCat),
                {code, QStringLiteral("ΤΥΠΟΣ %1").arg(i), 1 + i % 2, i % 3 == 0 ? QStringLiteral("-") : QStringLiteral("+"),
                 i % 5 == 0 ? 1 : 0});
        codes.insert(code.toUtf8());
    }
    codes.insert(QByteArrayView("ΧΧΧ"));  // no such type
    const std::vector<DocumentTypeFacts> facts = documentTypeFacts(db, codes);
    ASSERT_EQ(facts.size(), 601u);
    for (int i = 0; i < 600; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(facts[size_t(i)].found);
        EXPECT_EQ(facts[size_t(i)].sign, i % 3 == 0 ? -1 : 1);
        EXPECT_EQ(facts[size_t(i)].parType, 1 + i % 2);
        EXPECT_EQ(facts[size_t(i)].listed, i % 5 == 0);
        EXPECT_EQ(facts[size_t(i)].descr, QStringLiteral("ΤΥΠΟΣ %1").arg(i));
    }
    EXPECT_FALSE(facts[600].found);
    EXPECT_EQ(facts[600].sign, 1);
    EXPECT_EQ(facts[600].parType, 0);
}
