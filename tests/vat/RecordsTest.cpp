// Return records: the packed-record codec, the byte images of F1, F2 and F3, their store, and the
// rounding of the return forms.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Storage.h"
#include "support/TestSupport.h"
#include "vat/PackedRecord.h"
#include "vat/ReturnRecords.h"
#include "vat/ReturnStore.h"

namespace vlt::vat {
namespace {

using test::u8;

// Returns `count` bytes of the record's Details from `offset` as spaced upper-case hex, so an
// expectation reads as a byte dump.
QString hexAt(const ReturnRecord& r, int offset, int count) {
    return QString::fromLatin1(r.Details().mid(offset, count).toHex(' ').toUpper());
}

TEST(ReturnRecords, LayoutSizes) {
    EXPECT_EQ(F1Rec().bytes().size(), 9206u);
    EXPECT_EQ(F2Rec().bytes().size(), 9113u);
    EXPECT_EQ(F3Rec().bytes().size(), 9086u);
    // Every Details field lies inside its layout and no two overlap.
    for (const Layout* l : {&f1Layout(), &f2Layout(), &f3Layout()}) {
        // Each Details byte records the index of the field that claims it (-1 while unclaimed), so
        // a second claim on a byte fails and names both the layout and the field.
        std::vector<int> owner(size_t(l->detailsSize), -1);
        for (int k = 0; k < int(l->fields.size()); ++k) {
            const Field& f = l->fields[size_t(k)];
            ASSERT_LE(f.offset + f.size(), l->detailsSize) << l->table << " " << f.name;
            for (int b = f.offset; b < f.offset + f.size(); ++b) {
                EXPECT_EQ(owner[size_t(b)], -1) << l->table << " " << f.name << " at " << b;
                owner[size_t(b)] = k;
            }
        }
    }
}

TEST(ReturnRecords, F2GoldenBytes) {
    F2Rec r;
    r.setDescr(u8("Τροποποιητική"));
    r.setText(QStringLiteral("DoyDescr"), u8("ΕΔΡΑ"));
    r.setText(QStringLiteral("DateApo"), QStringLiteral("01/04/2012"));
    r.setFlag(QStringLiteral("sb008Trimhno"), 2, true);
    r.setInt32(QStringLiteral("Ekproth"), 2);
    r.setAmounts(303, 1000.0);
    r.setAmounts(999, 1.0);
    // Box 999's amount is checked at 8934 and box 303's at 3366, which are 8 × 696 bytes apart. So
    // the amounts are 8-byte slots in box order, box 1 is at 950, and box 999's slot ends Details
    // at 8942.
    ASSERT_EQ(r.Details().size(), 8942);
    EXPECT_EQ(hexAt(r, 0, 5), QStringLiteral("04 C5 C4 D1 C1"));
    EXPECT_EQ(hexAt(r, 67, 11), QStringLiteral("0A 30 31 2F 30 34 2F 32 30 31 32"));
    EXPECT_EQ(hexAt(r, 101, 4), QStringLiteral("00 01 00 00"));
    EXPECT_EQ(hexAt(r, 946, 4), QStringLiteral("02 00 00 00"));
    EXPECT_EQ(hexAt(r, 3366, 8), QStringLiteral("00 00 00 00 00 40 8F 40"));
    EXPECT_EQ(hexAt(r, 8934, 8), QStringLiteral("00 00 00 00 00 00 F0 3F"));
    // The column part: Descr's length byte and first letter (Τ = D4) after XrisiCode, Period,
    // AA, Afm and LastName.
    EXPECT_EQ(r.bytes()[4 + 4 + 4 + 16 + 101], 13);
    EXPECT_EQ(r.bytes()[4 + 4 + 4 + 16 + 101 + 1], 0xD4);
}

TEST(ReturnRecords, F1AndF3AmountsAtTheirOffsets) {
    F1Rec f1;
    f1.setAmounts(1, -2.5);
    f1.setAmounts(999, 1.0);
    // Box 1 is at 781 and box 999 at 781 + 8 × 998 = 8765, so F1 keeps the same 8-byte slots from
    // 781 as F2 does from 950.
    ASSERT_EQ(f1.Details().size(), 9039);
    EXPECT_EQ(hexAt(f1, 781, 8), QStringLiteral("00 00 00 00 00 00 04 C0"));
    EXPECT_EQ(hexAt(f1, 781 + 8 * 998, 8), QStringLiteral("00 00 00 00 00 00 F0 3F"));
    f1.setFlag(QStringLiteral("sb080"), 5, true);
    // Flag 5 of sb080 sits on F1's last Details byte, 9038.
    EXPECT_EQ(uchar(f1.Details()[9038]), 1);
    F3Rec f3;
    f3.setAmounts(1, 0.5);
    f3.setFlag(QStringLiteral("sb201"), 18, true);
    ASSERT_EQ(f3.Details().size(), 8915);
    EXPECT_EQ(hexAt(f3, 905, 8), QStringLiteral("00 00 00 00 00 00 E0 3F"));
    // F3's amounts start at 905, and flag 18 of sb201 sits on its last Details byte, 8914.
    EXPECT_EQ(uchar(f3.Details()[8914]), 1);
}

TEST(ReturnRecords, TextsAreCutAndDecodedInCodePage1253) {
    F1Rec r;
    r.setLastName(QString(120, QChar(u'Ω')));
    // LastName holds 100 characters, so a 120-character name keeps only its first 100.
    EXPECT_EQ(r.LastName(), QString(100, QChar(u'Ω')));
    r.setText(QStringLiteral("Tk"), QStringLiteral("1234567"));
    // Tk is 6 wide: a length byte at 328 and six text bytes, so "1234567" reads back as "123456".
    EXPECT_EQ(r.text(QStringLiteral("Tk")), QStringLiteral("123456"));
    // A shorter text zeroes what the longer one left, so equal texts give equal bytes.
    r.setText(QStringLiteral("Tk"), QStringLiteral("12"));
    EXPECT_EQ(hexAt(r, 328, 7), QStringLiteral("02 31 32 00 00 00 00"));
    // A character the code page lacks becomes "?"; a length byte past the width reads the width.
    r.setText(QStringLiteral("Year"), QStringLiteral("2€1✓"));
    EXPECT_EQ(r.text(QStringLiteral("Year")), QStringLiteral("2€1?"));
}

TEST(ReturnRecords, Real48) {
    using namespace packed;
    byte b[6];
    // The values cover zero, both signs, a fraction with no exact binary form, a large and a tiny
    // magnitude, and a value just above the smallest Real48.
    const double cases[] = {0.0, 1.0, -1.0, 100.0, 0.1, -1234567.89, 1e30, 2.9e-39 * 4};
    for (double v : cases) {
        setReal48(b, v);
        // Six bytes keep about eleven significant digits, so the test checks closeness relative to
        // the value and not exact equality.
        EXPECT_NEAR(real48(b), v, std::fabs(v) * 1e-11) << v;
    }
    setReal48(b, 1.0);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(b), 6).toHex(), QByteArray("810000000000"));
    setReal48(b, -0.5);
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(b), 6).toHex(), QByteArray("800000000080"));
    // A value too small for the format is stored as zero rather than raising, while a value too
    // large throws overflow_error.
    setReal48(b, 1e-40);  // below the smallest Real48
    EXPECT_EQ(real48(b), 0.0);
    EXPECT_THROW(setReal48(b, 1e40), std::overflow_error);
}

TEST(ReturnRounding, TheFourCases) {
    EXPECT_DOUBLE_EQ(RoundCents(1.005), 1.00);
    EXPECT_DOUBLE_EQ(RoundCents(-1.005), -0.99);
    EXPECT_DOUBLE_EQ(RoundCents(-6.50065), -6.49);
    EXPECT_DOUBLE_EQ(RoundCents(230.0069), 230.01);
    // Thousandths round at the fourth decimal: 2.0004 goes down to 2.0 and 2.0006 goes up to
    // 2.001.
    EXPECT_DOUBLE_EQ(RoundThousandths(2.0004), 2.0);
    EXPECT_DOUBLE_EQ(RoundThousandths(2.0006), 2.001);
}

class ReturnStoreTest : public ::testing::Test {
protected:
    test::DataRoot root;
    void SetUp() override { root.createCompany(QStringLiteral("094014201")); }
    // Returns the raw Details blob of the row numbered `aa` in the company-scoped table, so a test
    // can compare stored bytes with the record's own.
    QByteArray blob(const char* table, int aa) {
        return root.db()
            .scalar(QStringLiteral("SELECT Details FROM %1 WHERE AA = ?")
                        .arg(root.db().qualified(Scope::Company, QString::fromLatin1(table))),
                    {aa})
            .toByteArray();
    }
};

TEST_F(ReturnStoreTest, StoreLoadStoreGivesTheSameBytes) {
    F2Rec r;
    r.setXrisiCode(3);
    r.setPeriod(2);
    r.setAA(77);  // a stale number: the insert takes the table's
    // An AA of 0 makes saveReturn insert and write back the number the table gave: 1 here and 2
    // for the copy below.
    r.setAA(0);
    r.setAfm(QStringLiteral("094014201"));
    r.setLastName(QString(120, QChar(u'Α')));
    r.setDescr(u8("Τροποποιητική"));
    r.setKataxDate(QStringLiteral("31/03/2012"));
    r.setText(QStringLiteral("DoyDescr"), u8("ΕΔΡΑ"));
    r.setAmounts(303, 1000.0);
    // Byte 119 belongs to no setter used here. Finding it again after the round trip shows that
    // load and save carry every Details byte.
    r.details()[119] = 0x5A;  // a reserved byte survives
    ASSERT_EQ(saveReturn(root.db(), r), SaveOutcome::Inserted);
    EXPECT_EQ(r.AA(), 1);
    F2Rec second = r;
    second.setAA(0);
    ASSERT_EQ(saveReturn(root.db(), second), SaveOutcome::Inserted);
    EXPECT_EQ(second.AA(), 2);

    F2Rec loaded;
    ASSERT_TRUE(loadReturn(root.db(), loaded, 1));
    EXPECT_EQ(loaded.bytes(), r.bytes());
    // The name set with 120 characters was stored and loaded with 100.
    EXPECT_EQ(loaded.LastName().size(), 100);
    EXPECT_EQ(blob("F2", 1), r.Details());
    const QByteArray first = blob("F2", 2);
    F2Rec again;
    ASSERT_TRUE(loadReturn(root.db(), again, 2));
    // Row 2 is the table's last row, so saving it unchanged overwrites it in place, and the later
    // blob check shows the bytes stay the same.
    ASSERT_EQ(saveReturn(root.db(), again), SaveOutcome::Overwritten);
    EXPECT_EQ(blob("F2", 2), first);
    EXPECT_EQ(root.db()
                  .scalar(QStringLiteral("SELECT LastName FROM %1 WHERE AA = 1")
                              .arg(root.db().qualified(Scope::Company, QStringLiteral("F2"))))
                  .toString()
                  .size(),
              100);
}

TEST_F(ReturnStoreTest, OverwriteOnlyTheLastRow) {
    F1Rec a;
    a.setXrisiCode(1);
    ASSERT_EQ(saveReturn(root.db(), a), SaveOutcome::Inserted);
    F1Rec b;
    b.setXrisiCode(1);
    ASSERT_EQ(saveReturn(root.db(), b), SaveOutcome::Inserted);
    a.setAmounts(301, 5);
    // Only the last row may be overwritten, and b was saved after a. So saving a is refused, and
    // the reload shows box 301 is still 0.
    EXPECT_EQ(saveReturn(root.db(), a), SaveOutcome::NotLast);
    F1Rec check;
    ASSERT_TRUE(loadReturn(root.db(), check, a.AA()));
    EXPECT_EQ(check.Amounts(301), 0.0);
    EXPECT_EQ(lastReturn(root.db(), f1Layout()), (std::optional<ReturnKey>(ReturnKey{1, 0, b.AA()})));
    QList<int> seen;
    // Visits fiscal year 1's F1 rows in number order, a before b.
    forEachReturn(root.db(), f1Layout(), 1, [&](const ReturnRecord& r) {
        seen << r.AA();
        return true;
    });
    EXPECT_EQ(seen, (QList<int>{a.AA(), b.AA()}));
    // A later fiscal year's row is the last even when inserted first.
    F1Rec later;
    later.setXrisiCode(2);
    ASSERT_EQ(saveReturn(root.db(), later), SaveOutcome::Inserted);
    // Once a fiscal-year-2 row exists, it is the last row, so b, which was last before, can no
    // longer be saved.
    EXPECT_EQ(saveReturn(root.db(), b), SaveOutcome::NotLast);
    EXPECT_EQ(saveReturn(root.db(), later), SaveOutcome::Overwritten);
}

TEST_F(ReturnStoreTest, ShortBlobLeavesTheRestZero) {
    F3Rec stale;
    // Fills every box with 9, so any amount the short load leaves untouched would show as 9 and
    // not 0.
    for (int box = 1; box <= 999; ++box) stale.setAmounts(box, 9);
    root.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Period, Details) VALUES (1, 1, ?)")
                       .arg(root.db().qualified(Scope::Company, QStringLiteral("F3"))),
                   {QByteArray(10, '\x01')});
    // The row's Details is only ten 0x01 bytes: loading copies those ten and zeroes the rest of
    // the record's Details.
    ASSERT_TRUE(loadReturn(root.db(), stale, int(root.db().lastInsertId())));
    EXPECT_EQ(uchar(stale.details()[9]), 1);
    EXPECT_EQ(uchar(stale.details()[10]), 0);
    EXPECT_EQ(stale.Amounts(500), 0.0);
    // Period comes from the row's column, 1, and not from the blob.
    EXPECT_EQ(stale.Period(), 1);
}

}  // namespace
}  // namespace vlt::vat
