// The E3 record's bytes and its row of the company's table E3.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "E3Fixture.h"
#include "platform/GreekFormat.h"
#include "platform/Table.h"
#include "vat/PackedRecord.h"

namespace vlt::e3 {
namespace {

using test::firstDifference;
using test::kE3CompanyAfm;
using test::u8;

class E3Store : public test::E3Company, public ::testing::Test {
protected:
    Table& tbl() { return root.dm().tbl(QStringLiteral("tblE3")); }
    QString table() { return db().qualified(Scope::Company, QStringLiteral("E3")); }
    QByteArray storedDetails(int year) {
        return db().scalar(QStringLiteral("SELECT Details FROM %1 WHERE XrisiCode = ?").arg(table()), {year}).toByteArray();
    }
    void insertRow(int year, const QByteArray& details) {
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, AFM, BigName, Company, Details) VALUES (?, ?, ?, ?, ?)").arg(table()),
                  {year, kE3CompanyAfm, u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"), u8("ΟΙΚΟΔΟΜΙΚΗ"), details});
    }
};

TEST(E3Real48, MatchesThePackedCodecAndRoundTripsCents) {
    for (double v : {0.0, 1.0, -1.0, 0.1, 1234.56, -1234.56, 1e-12, 123456789012.34, 1e-39, 3e-39, 1e38}) {
        Real48 a;
        a.set(v);
        vat::packed::byte b[6];
        vat::packed::setReal48(b, v);
        EXPECT_EQ(std::memcmp(a.b, b, 6), 0) << v;
    }
    Real48 r;
    r.set(1234.56);
    EXPECT_EQ(greek::formatFixed(r.value(), 2, false), QStringLiteral("1234,56"));
    EXPECT_NEAR(r.value(), 1234.56, 1e-8);
    EXPECT_THROW(r.set(1e39), std::overflow_error);
}

TEST(E3Real48, ExtendedPrecisionIsRoundedOnce) {
    // 1 + 2^-40 - 2^-60 lies below the halfway point between two 6-byte reals; made a double
    // first it would become that halfway point and round up.
    const long double v = 1.0L + std::ldexp(1.0L, -40) - std::ldexp(1.0L, -60);
    Real48 r;
    r.set(v);
    EXPECT_EQ(r.value(), 1.0);
    r.set(double(v));
    EXPECT_EQ(r.value(), 1.0 + std::ldexp(1.0, -39));
}

TEST(E3Real48, AnAmountBeyondTheRangeNamesItsCodeAndLeavesTheCell) {
    auto rec = test::newRecord();
    Real48& cell = rec->Details.Codes[107];
    cell.set(12.5);
    try {
        setCodeAmount(*rec, cell, 1e39L, 107);
        ADD_FAILURE() << "no overflow";
    } catch (const E3AmountOverflow& e) {
        EXPECT_EQ(e.code(), 107);
    }
    EXPECT_EQ(cell.value(), 12.5);
    setCodeAmount(*rec, cell, -3.25L, 107);
    EXPECT_EQ(cell.value(), -3.25);
    EXPECT_EQ(e3AmountOverflowMessage(7),
              u8("Ο υπολογισμός σταμάτησε στον κωδικό 007: το ποσό του ξεπερνά το μεγαλύτερο ποσό που δέχεται η "
                 "δήλωση. Η δήλωση έμεινε όπως ήταν· ελέγξτε τα ποσά από τα οποία προκύπτει."));
}

// An amount beyond what the 6-byte real keeps to the cent is read back as it was written, to the
// cent, while the cell still holds it; a percentage, or an amount within the limit, is read as the
// cell holds it; a cell written over by other means is read as it now holds.
TEST(E3Real48, AnAmountBeyondTheCentLimitIsReadBackAsWrittenWhileItsCellHoldsIt) {
    auto rec = test::newRecord();
    Real48& sales = rec->Details.Codes[161];
    rec->setAmount(sales, 9000001400.01L);
    EXPECT_NE(greek::roundShown(sales.value(), 2), 9000001400.01) << "the cell alone is a cent off";
    EXPECT_EQ(double(rec->amount(sales)), 9000001400.01);
    // Copied with the record; the stored bytes are those of the cell.
    auto copy = test::newRecord();
    *copy = *rec;
    EXPECT_EQ(double(copy->amount(copy->Details.Codes[161])), 9000001400.01);
    EXPECT_EQ(double(copy->amount(copy->Details.PinCode161[0])), 0);
    // Written over directly: the note no longer counts.
    copy->Details.Codes[161].set(12.5);
    EXPECT_EQ(double(copy->amount(copy->Details.Codes[161])), 12.5);
    // Within the limit again: read as the cell holds it, the note gone.
    rec->setAmount(sales, 100.25L);
    EXPECT_EQ(double(rec->amount(sales)), 100.25);
    EXPECT_EQ(rec->Exact.count, 0);
    // A percentage keeps the real's value, noted never.
    rec->setAmount(rec->Details.Codes[131], 9999999900.005L);
    EXPECT_FALSE(rec->heldExactly(rec->Details.Codes[131]));
    EXPECT_EQ(double(rec->amount(rec->Details.Codes[131])), rec->Details.Codes[131].value());
    EXPECT_TRUE(e3AmountsNotKept(*rec).isEmpty());
    for (int code : {130, 230, 330, 430, 530, 131, 231, 331, 431, 132, 232, 332, 432}) EXPECT_TRUE(isRatioCode(code)) << code;
    for (int code : {30, 129, 133, 531, 532, 630, 121}) EXPECT_FALSE(isRatioCode(code)) << code;
}

TEST(E3Real48, TheFirstStoredAmountBeyondTheLimitIsNamedByItsField) {
    struct Case {
        std::function<void(E3Details&, double)> put;
        const char* field;
    };
    const Case cases[] = {
        {[](E3Details& d, double v) { d.Codes[1].set(v); }, "κωδικός 001"},
        {[](E3Details& d, double v) { d.Codes[999].set(v); }, "κωδικός 999"},
        {[](E3Details& d, double v) { d.PinCode185[0].set(v); }, "ανάλυση του κωδικού 185, σύνολο"},
        {[](E3Details& d, double v) { d.PinCode550[10].set(v); }, "ανάλυση του κωδικού 550, γραμμή 10"},
        {[](E3Details& d, double v) { d.YearFigures[2].Kiklos.set(v); }, "κύκλος εργασιών τρέχοντος έτους"},
        {[](E3Details& d, double v) { d.YearFigures[0].MOStaff.set(v); }, "μέσος όρος προσωπικού προπροηγούμενου έτους"},
        {[](E3Details& d, double v) { d.TotalPososto.set(v); }, "σύνολο ποσοστών"},
        {[](E3Details& d, double v) { d.Code048.set(v); }, "κωδικός 048"},
        {[](E3Details& d, double v) { d.TotalEnoikia.set(v); }, "σύνολο ενοικίων"},
        {[](E3Details& d, double v) { d.Transactions[3].SynoloAxiasMetr.set(v); },
         "συναλλαγές, γραμμή 4, αξία με μετρητά"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        auto rec = test::newRecord();
        // At the limit, either sign, the record is sound; just beyond it the field is named.
        c.put(rec->Details, -kE3StoredAmountLimit);
        EXPECT_EQ(e3AmountBeyondLimit(*rec), QString());
        c.put(rec->Details, kE3StoredAmountLimit);
        EXPECT_EQ(e3AmountBeyondLimit(*rec), QString());
        c.put(rec->Details, -kE3StoredAmountLimit * 1.001);
        EXPECT_EQ(e3AmountBeyondLimit(*rec), u8(c.field));
        c.put(rec->Details, 1.7e38);
        EXPECT_EQ(e3AmountBeyondLimit(*rec), u8(c.field));
    }
    EXPECT_EQ(e3AmountBeyondLimit(*test::newRecord()), QString());
}

TEST_F(E3Store, EmptyDetailsLoadAsZeros) {
    insertRow(1, QByteArray());
    auto rec = test::newRecord();
    std::memset(static_cast<void*>(rec.get()), 0xAB, sizeof(E3Record));
    ASSERT_TRUE(LoadE3Year(tbl(), 1, *rec));
    EXPECT_EQ(rec->XrisiCode.value(), 1);
    EXPECT_EQ(rec->AFM.value(), kE3CompanyAfm);
    EXPECT_EQ(rec->BigName.value(), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    EXPECT_EQ(rec->Company.value(), u8("ΟΙΚΟΔΟΜΙΚΗ"));
    auto want = test::newRecord();
    want->XrisiCode.set(1);
    want->AFM.set(kE3CompanyAfm);
    want->BigName.set(u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    want->Company.set(u8("ΟΙΚΟΔΟΜΙΚΗ"));
    EXPECT_EQ(firstDifference(*rec, *want), "");

    // A year without a row leaves the record cleared.
    EXPECT_FALSE(LoadE3Year(tbl(), 2, *rec));
    EXPECT_EQ(firstDifference(*rec, *test::newRecord()), "");
}

TEST_F(E3Store, OldLayoutRowBecomesCurrentLayout) {
    QByteArray old(kE3DetailsOldSize, Qt::Uninitialized);
    for (int i = 0; i < old.size(); ++i) old[i] = char(i % 251 + 1);
    insertRow(1, old);
    // The upgrade's order: the row loaded in the older layout, then stored over itself.
    Table& t = tbl();
    t.open();
    ASSERT_TRUE(t.findKey({1}));
    auto rec = test::newRecord();
    std::memset(static_cast<void*>(rec.get()), 0xCD, sizeof(E3Record));
    LoadE3RecordOldLayout(*rec, t);
    t.edit();
    StoreE3Record(*rec, t);
    t.post();
    t.close();
    const QByteArray stored = storedDetails(1);
    ASSERT_EQ(stored.size(), kE3DetailsSize);
    EXPECT_EQ(stored.left(kE3DetailsOldSize), old);
    EXPECT_EQ(stored.mid(kE3DetailsOldSize), QByteArray(kE3DetailsSize - kE3DetailsOldSize, '\0'));

    // The current layout's loader takes the whole BLOB back unchanged.
    auto again = test::newRecord();
    ASSERT_TRUE(LoadE3Year(tbl(), 1, *again));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&again->Details), kE3DetailsSize), stored);
}

TEST_F(E3Store, StoreCutsTextsAndKeepsEveryByte) {
    auto rec = test::newRecord();
    rec->XrisiCode.set(1);
    rec->AFM.set(kE3CompanyAfm);
    rec->Company.set(QString(45, u'Ω'));
    rec->Phone.set(QStringLiteral("2101234567"));
    rec->Details.Codes[1].set(1.0);
    rec->Details.Codes[999].set(-2.0);
    rec->Details.Codes[500].set(1234.56);
    rec->Details.CalcOff = 0x5A;
    rec->Details.FP = 0x6B;
    rec->Details.Code144.set(0x01020304);
    rec->Details.PinCode550[0].set(0.5);
    rec->Details.Sxolia[9].set(u8("σχόλιο"));
    StoreE3Year(tbl(), *rec);

    const QList<QVariantList> rows =
        db().select(QStringLiteral("SELECT XrisiCode, AFM, Company, Phone, Details FROM %1").arg(table()));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][2].toString(), QString(40, u'Ω'));
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("2101234567"));
    const QByteArray b = rows[0][4].toByteArray();
    ASSERT_EQ(b.size(), kE3DetailsSize);
    const auto bytes = [&](int at, int n) { return b.mid(at, n); };
    EXPECT_EQ(bytes(813, 6), QByteArray("\x81\0\0\0\0\0", 6));       // Codes[1] = 1
    EXPECT_EQ(bytes(6801, 6), QByteArray("\x82\0\0\0\0\x80", 6));    // Codes[999] = -2
    EXPECT_EQ(bytes(7817, 1), QByteArray("\x5A", 1));                // CalcOff
    EXPECT_EQ(bytes(11550, 1), QByteArray("\x6B", 1));               // FP
    EXPECT_EQ(bytes(12354, 4), QByteArray("\x04\x03\x02\x01", 4));   // Code144
    EXPECT_EQ(bytes(13256, 6), QByteArray("\x80\0\0\0\0\0", 6));     // PinCode550[0] = 0.5
    EXPECT_EQ(bytes(6807 + 101 * 9, 1), QByteArray("\x06", 1));      // Sxolia line 10, 6 characters

    // Stored again over its row, and loaded: the same record.
    rec->Details.Codes[500].set(1234.56);
    StoreE3Year(tbl(), *rec);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table())).toInt(), 1);
    auto loaded = test::newRecord();
    ASSERT_TRUE(LoadE3Year(tbl(), 1, *loaded));
    EXPECT_EQ(firstDifference(*loaded, *rec), "");
    EXPECT_EQ(greek::formatFixed(loaded->Details.Codes[500].value()), u8("1.234,56"));
}

TEST(E3RecordLayout, BlocksByCode) {
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    const auto at = [&](int code) {
        return int(reinterpret_cast<const char*>(d.pinBlock(code).data()) - reinterpret_cast<const char*>(&d));
    };
    EXPECT_EQ(at(102), 7818);
    EXPECT_EQ(at(723), 8412);
    EXPECT_EQ(at(585), 9774);
    EXPECT_EQ(at(883), 11484);
    EXPECT_EQ(at(444), 12740);
    EXPECT_EQ(at(550), 13256);
    EXPECT_EQ(d.pinBlock(185).size(), 21u);
    EXPECT_EQ(d.pinBlock(150).size(), 11u);
    EXPECT_TRUE(d.pinBlock(100).empty());
    int blocks = 0;
    for (int code = 1; code <= 999; ++code) blocks += d.pinBlock(code).empty() ? 0 : 1;
    EXPECT_EQ(blocks, 62);
}

}  // namespace
}  // namespace vlt::e3
