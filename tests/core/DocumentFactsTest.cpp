// The per-type facts of documents looked up for many codes at once, and documents put in date
// order by ranking their distinct dates.
#include <gtest/gtest.h>

#include "core/DateRanking.h"
#include "core/DocumentTypeFacts.h"
#include "support/TestSupport.h"

using namespace vlt;

// The dates are numbered 0 to 3 in the order first met. By their bytes they run: number 2 (the
// empty date), then 1 ("2026/01/15"), then 0 ("2026/03/01"), then 3 ("2026/12/31"). That gives
// ranks {2, 1, 0, 3}, indexed by date number.
TEST(DateRanking, PlacesComeByTheBytesOfTheirDatesAndInTheirOrderWithinADate) {
    DateRanking dates;
    const char* met[] = {"2026/03/01", "2026/01/15", "2026/03/01", "2026/01/15", "", "2026/12/31", "2026/01/15"};
    std::vector<quint32> dateOf;
    for (const char* d : met) dateOf.push_back(dates.numberOf(QByteArrayView(d)));
    // Numbered as met, a date met again keeps its number.
    EXPECT_EQ(dateOf, (std::vector<quint32>{0, 1, 0, 1, 2, 3, 1}));
    EXPECT_EQ(dates.size(), 4u);
    EXPECT_EQ(dates.ranks(), (std::vector<quint32>{2, 1, 0, 3}));
    // Positions are sorted by the rank of their date, keeping their order within a date. Rank 0 is
    // position 4; rank 1 is positions 1, 3 and 6; rank 2 is positions 0 and 2; rank 3 is position
    // 5.
    EXPECT_EQ(dates.inDateOrder(dateOf.size(), [&](size_t i) { return dateOf[i]; }),
              (std::vector<quint32>{4, 1, 3, 6, 0, 2, 5}));
    // With nothing to order and no dates numbered, the result is empty, and the getter is never
    // needed.
    EXPECT_TRUE(DateRanking().inDateOrder(0, [](size_t) { return 0u; }).empty());
}

TEST(DocumentTypeFacts, SignKindAndListFlagOfEveryCodeAskedAndDefaultsForAMissingOne) {
    test::DataRoot root;
    Database& db = root.db();
    const QString parCat = db.qualified(Scope::Shared, QStringLiteral("ParCat"));
    // Emptying the shared table leaves only the rows this test stores, so every other code is
    // missing.
    db.exec(QStringLiteral("DELETE FROM %1").arg(parCat));
    // More types than one look-up binds, so that the codes go in several batches.
    InternedBytes codes;
    for (int i = 0; i < 600; ++i) {
        const QString code = QStringLiteral("T%1").arg(i);
        // The stored Prosimo is "-" exactly when i % 3 == 0, and MYF is 1 exactly when i % 5 == 0.
        // For example, T15 is stored with sign -1, is listed, and has ParType 2.
        db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr, ParType, Prosimo, MYF) VALUES (?, ?, ?, ?, ?)").arg(parCat),
                {code, QStringLiteral("ΤΥΠΟΣ %1").arg(i), 1 + i % 2, i % 3 == 0 ? QStringLiteral("-") : QStringLiteral("+"),
                 i % 5 == 0 ? 1 : 0});
        codes.insert(code.toUtf8());
    }
    codes.insert(QByteArrayView("ΧΧΧ"));  // no such type
    // The facts come back one per interned code and in interning order, so index i is code "T<i>"
    // and the last index is the missing code.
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
    // A code with no stored row still gets its place, with the default facts: a sign of 1 and
    // ParType 0.
    EXPECT_FALSE(facts[600].found);
    EXPECT_EQ(facts[600].sign, 1);
    EXPECT_EQ(facts[600].parType, 0);
}

// Every way of asking gives the same facts of a stored row, the stored list flags and myDATA
// facts as they are, and both sign rules: "-" alone counts negative, or anything stored but "+".
TEST(DocumentTypeFacts, TheWholeTableAndOneCodeGiveTheFactsOfTheBatchedLookUp) {
    test::DataRoot root;
    Database& db = root.db();
    const QString parCat = db.qualified(Scope::Shared, QStringLiteral("ParCat"));
    db.exec(QStringLiteral("DELETE FROM %1").arg(parCat));
    // sign and signUnlessPlus hold the two rules' expected results for prosimo. isParoxi is stored
    // as an int and read back as a bool.
    struct Case {
        const char* code;
        QVariant prosimo;
        int myf, myfNew;
        int sign, signUnlessPlus;
        int isParoxi, parEidosMyData;
    };
    // Only "-" gives sign -1. Under signUnlessPlus, everything but "+" is negative, so "", "*" and
    // " " give 1 by one rule and -1 by the other.
    const Case cases[] = {
        {"ΤΔΑ", QStringLiteral("+"), 1, 1, 1, 1, 1, 5},   {"ΠΙΣ", QStringLiteral("-"), 4, 2, -1, -1, 0, 3},
        {"ΚΕΝΟ", QStringLiteral(""), 0, 1, 1, -1, 0, 0},  {"ΑΛΛΟ", QStringLiteral("*"), 2, 0, 1, -1, 1, 0},
        {"ΜΕΓΑΛΟ7", QStringLiteral(" "), 3, 3, 1, -1, 0, 1},
    };
    InternedBytes codes;
    for (const Case& c : cases) {
        db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr, ParType, Prosimo, MYF, MYFNew, IsParoxi, ParEidosMyData) "
                               "VALUES (?, ?, 2, ?, ?, ?, ?, ?)")
                    .arg(parCat),
                {QString::fromUtf8(c.code), QStringLiteral("Περιγραφή %1").arg(QString::fromUtf8(c.code)), c.prosimo, c.myf,
                 c.myfNew, c.isParoxi, c.parEidosMyData});
        codes.insert(QByteArrayView(c.code));
    }
    const std::vector<DocumentTypeFacts> batched = documentTypeFacts(db, codes);
    // The whole table is read once here, and then each code is looked up in it.
    const DocumentTypeTable table(db);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.code);
        const DocumentTypeFacts one = documentTypeFacts(db, QByteArrayView(c.code));
        // The batched look-up, the table and the one-code look-up must each give the same facts.
        for (const DocumentTypeFacts* f : {&batched[i], &table.of(QByteArrayView(c.code)), &one}) {
            EXPECT_TRUE(f->found);
            EXPECT_EQ(f->sign, c.sign);
            EXPECT_EQ(f->signUnlessPlus(), c.signUnlessPlus);
            EXPECT_EQ(DocumentTypeFacts::signUnlessPlus(f->prosimo), c.signUnlessPlus);
            EXPECT_EQ(f->isParoxi, c.isParoxi != 0);
            EXPECT_EQ(f->parEidosMyData, c.parEidosMyData);
            EXPECT_EQ(f->parType, 2);
            EXPECT_EQ(f->myf, c.myf);
            EXPECT_EQ(f->myfNew, c.myfNew);
            // listed follows MYF alone, whatever MYFNew holds: "ΑΛΛΟ" has MYF 2 and MYFNew 0, so
            // it is listed.
            EXPECT_EQ(f->listed, c.myf != 0);
            EXPECT_EQ(f->prosimo, c.prosimo.toString());
            EXPECT_EQ(f->descr, QStringLiteral("Περιγραφή %1").arg(QString::fromUtf8(c.code)));
        }
    }
    // A code not stored, and a stored code but for case or a blank, get the defaults.
    for (const char* missing : {"ΑΓΝΩΣΤΟ", "τδα", "ΤΔΑ ", ""}) {
        SCOPED_TRACE(missing);
        // The look-ups match the stored code exactly, with no case folding or trimming, so "τδα"
        // and "ΤΔΑ " miss just as the empty code does.
        for (const DocumentTypeFacts& f : {table.of(QByteArrayView(missing)), documentTypeFacts(db, QByteArrayView(missing))}) {
            EXPECT_FALSE(f.found);
            EXPECT_EQ(f.sign, 1);
            EXPECT_EQ(f.signUnlessPlus(), 1);
            EXPECT_EQ(f.parType, 0);
            EXPECT_EQ(f.myf, 0);
            EXPECT_EQ(f.myfNew, 0);
            EXPECT_FALSE(f.isParoxi);
            EXPECT_EQ(f.parEidosMyData, 0);
        }
    }
}
