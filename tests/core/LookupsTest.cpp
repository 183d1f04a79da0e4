/*
 * Tests the data module's account and VAT-rate lookups against a fixture database. It covers
 * account-group and category descriptions, including the folding of related group codes, and
 * descriptions and codes that carry the rate valid on a date. It also covers the choice of a rate
 * set for a date, counterparty names found by tax number, and the tax-return codes of an account.
 * SetUp replaces the chart of accounts and opens both chart tables before each test. Tests that
 * need known rates call ownRates first, while the last two tests check the shipped rates as they
 * are. Several tests also check which tables a lookup leaves open or closed and where it leaves
 * their cursors.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/Common.h"
#include "platform/GreekFormat.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

using test::str;

using Rates = std::array<double, 6>;

// A data root with a small chart of accounts, counterparties and, unless the shipped rates are
// wanted, rate sets of its own in place of the shipped ones.
class Lookups : public ::testing::Test {
protected:
    test::DataRoot root;
    // A reference into root, so root must be declared first: members are initialised in
    // declaration order.
    TdmTables& dm = root.dm();

    // Qualifies a shared-scope table name for the raw SQL below, so the inserts and deletes reach
    // the tables the data module reads.
    QString q(const char* table) { return root.db().qualified(Scope::Shared, QString::fromLatin1(table)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { root.db().exec(sql, binds); }

    void addGroup(const QString& code, const QString& descr) {
        exec(QStringLiteral("INSERT INTO %1 (Code, Descr) VALUES (?, ?)").arg(q("PrimeLog")), {code, descr});
    }
    // A category row is keyed by its group and its own code, so the same code under two groups
    // gives two separate rows.
    void addCategory(const QString& group, const QString& code, const QString& descr) {
        exec(QStringLiteral("INSERT INTO %1 (PrimeLogCode, Code, Descr) VALUES (?, ?, ?)").arg(q("SecLog")),
             {group, code, descr});
    }
    // One row per end date, type and class; a set is all the rows that share one end date.
    void addRate(const QString& date, int type, int kat, double value) {
        exec(QStringLiteral("INSERT INTO %1 (FPADate, FPAType, FPAKat, Value) VALUES (?, ?, ?, ?)").arg(q("FpaValues")),
             {date, type, kat, value});
    }
    void addSet(const QString& date, const Rates& r) {
        // Index i goes to type 1 + i / 3 and class 1 + i % 3; for example i = 4 gives type 2,
        // class 2, so r[4] is the second rate of type 2.
        for (int i = 0; i < 6; ++i) addRate(date, 1 + i / 3, 1 + i % 3, r[size_t(i)]);
    }

    void SetUp() override {
        // The shipped starter chart gives way to the fixture's own.
        for (const char* t : {"Log", "SecLog", "PrimeLog"}) exec(QStringLiteral("DELETE FROM %1").arg(q(t)));
        // Groups 05, 20 and 70 are the targets of the folding cases; there is no 00, so codes that
        // fold to 00 find nothing.
        addGroup(QStringLiteral("05"), QStringLiteral("Φ.Π.Α."));
        addGroup(QStringLiteral("20"), QStringLiteral("Αγορές εμπορευμάτων"));
        addGroup(QStringLiteral("70"), QStringLiteral("Πωλήσεις"));
        addCategory(QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("Εκροών"));
        addCategory(QStringLiteral("20"), QStringLiteral("00"), QStringLiteral("Εσωτερικού"));
        addCategory(QStringLiteral("70"), QStringLiteral("00"), QStringLiteral("Εμπορευμάτων"));
        // A category whose code exists under another group only.
        addCategory(QStringLiteral("05"), QStringLiteral("00"), QStringLiteral("Εισροών"));
        // Both chart tables are open before any lookup runs, so the cursor checks start from
        // opened tables.
        dm.tbl(QStringLiteral("tblPrimeLog")).open();
        dm.tbl(QStringLiteral("tblSecLog")).open();
    }

    // Replaces the shipped rates with three full sets and one that lacks rows.
    void ownRates() {
        // Each date is the last day its set serves; a date between two end dates takes the later
        // set.
        exec(QStringLiteral("DELETE FROM %1").arg(q("FpaValues")));
        addSet(QStringLiteral("2010/06/30"), {21, 10, 5, 15, 7, 3.5});
        addSet(QStringLiteral("2015/07/19"), {23, 13, 6.5, 16, 9, 5});
        // A set holding only type 1 class 1, so its other five rates are absent rows.
        addRate(QStringLiteral("2016/05/31"), 1, 1, 23);
        // The far-future set serves every later date, and the two class 0 rows added below give
        // the no-VAT rate of 0 for both types.
        addSet(QStringLiteral("2099/12/31"), {24, 13, 6, 17, 9, 4});
        addRate(QStringLiteral("2099/12/31"), 1, 0, 0);
        addRate(QStringLiteral("2099/12/31"), 2, 0, 0);
    }

    Rates vatRates(const QString& date) {
        Rates r;
        // The 99 prefill makes any slot GetVatRates leaves untouched visible, since the tests
        // expect 0 for absent rows.
        r.fill(99);
        dm.GetVatRates(date, r);
        return r;
    }
};

// Codes 35 and 85 both resolve to group 05, and 80 resolves to 00, which the fixture lacks. The
// result is the group description, a space, the category description and a trailing space. It is
// empty unless both the group and the category are found.
TEST_F(Lookups, LogDescrFoldsTheBooksGroupCodes) {
    struct Case {
        const char* prime;
        const char* sec;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"85", "01", "Φ.Π.Α. Εκροών "},  // income side of a tax-only group
        {"35", "01", "Φ.Π.Α. Εκροών "},  // expense side
        {"05", "01", "Φ.Π.Α. Εκροών "},
        {"20", "00", "Αγορές εμπορευμάτων Εσωτερικού "},
        {"20", "01", ""},  // no such category: the group's description is dropped too
        {"21", "00", ""},  // no such group
        {"20", "", ""},
        {"80", "01", ""},  // folds to "00", which does not exist
        {"70", "00", "Πωλήσεις Εμπορευμάτων "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(dm.LogDescr(QString::fromUtf8(c.prime), QString::fromUtf8(c.sec))), c.expected)
            << c.prime << "/" << c.sec;
}

// After 35/01 the group cursor rests on the folded code 05, not on 35, and the category cursor
// rests on the 05/01 row, so fields read after the call come from the rows found.
TEST_F(Lookups, LogDescrLeavesTheCursorsOnWhatItFound) {
    dm.LogDescr(QStringLiteral("35"), QStringLiteral("01"));
    Table& prime = dm.tbl(QStringLiteral("tblPrimeLog"));
    Table& sec = dm.tbl(QStringLiteral("tblSecLog"));
    EXPECT_TRUE(prime.active());
    EXPECT_TRUE(sec.active());
    EXPECT_EQ(str(prime.asString(QStringLiteral("Code"))), "05");
    EXPECT_EQ(str(sec.asString(QStringLiteral("PrimeLogCode"))), "05");
    EXPECT_EQ(str(sec.asString(QStringLiteral("Code"))), "01");
}

TEST_F(Lookups, FirstLevelCodeThatIsNoWholeNumberRaises) {
    // A letter, a comma, a leading space or an empty string fails the whole-number conversion with
    // ConversionError instead of counting as not found.
    for (const char* code : {"", "Α5", "2x", "7,5", " 20"}) {
        EXPECT_THROW(dm.LogDescr(QString::fromUtf8(code), QStringLiteral("00")), greek::ConversionError) << code;
        // The empty code is tried on LogDescr only; PrimeLogDescr returns an empty description for
        // it, as the next test shows.
        if (*code) {
            EXPECT_THROW(dm.PrimeLogDescr(QString::fromUtf8(code)), greek::ConversionError) << code;
        }
    }
}

TEST_F(Lookups, PrimeLogDescrFoldsAtTheEdgesOfTheBooksRanges) {
    // Extra groups at the edges of the folded ranges show which codes move and which stay.
    addGroup(QStringLiteral("00"), QStringLiteral("Ομάδα 00"));
    addGroup(QStringLiteral("09"), QStringLiteral("Ομάδα 09"));
    addGroup(QStringLiteral("29"), QStringLiteral("Ομάδα 29"));
    addGroup(QStringLiteral("40"), QStringLiteral("Ομάδα 40"));
    addGroup(QStringLiteral("79"), QStringLiteral("Ομάδα 79"));
    struct Case {
        const char* code;
        const char* expected;
    };
    // Codes 30 to 39 and 80 to 89 drop their tens digit: 30 gives 00, 39 gives 09 and 85 gives the
    // fixture's 05. Codes 29, 40 and 79 lie outside those ranges and resolve to themselves.
    const std::vector<Case> cases = {
        {"85", "Φ.Π.Α."}, {"80", "Ομάδα 00"}, {"89", "Ομάδα 09"}, {"30", "Ομάδα 00"}, {"39", "Ομάδα 09"},
        {"29", "Ομάδα 29"}, {"40", "Ομάδα 40"}, {"79", "Ομάδα 79"}, {"20", "Αγορές εμπορευμάτων"},
        {"21", ""},       {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(str(dm.PrimeLogDescr(QString::fromUtf8(c.code))), c.expected) << c.code;
}

TEST_F(Lookups, LogDescrAndCodeWithTheRateOfTheDate) {
    ownRates();
    dm.tbl(QStringLiteral("tblFpaValues")).open();
    struct Case {
        const char* prime;
        const char* sec;
        int kat, type;
        const char* date;
        const char* descr;
        const char* code;
    };
    // A whole rate is padded to three digits in the code (24 gives 024, 9 gives 009, 0 gives 000),
    // while a fractional rate keeps its decimal comma unpadded (6.5 gives 6,5). For example,
    // 2012/05/05 falls to the set ending 2015/07/19, whose type 1 class 3 rate is 6.5.
    const std::vector<Case> cases = {
        {"70", "00", 1, 1, "2020/01/01", "Πωλήσεις Εμπορευμάτων ( με ΦΠΑ 24% )", "70.00.024"},
        {"70", "00", 3, 1, "2012/05/05", "Πωλήσεις Εμπορευμάτων ( με ΦΠΑ 6,5% )", "70.00.6,5"},
        {"70", "00", 2, 2, "2099/12/31", "Πωλήσεις Εμπορευμάτων ( με ΦΠΑ 9% )", "70.00.009"},
        {"70", "00", 0, 1, "2099/12/31", "Πωλήσεις Εμπορευμάτων ( με ΦΠΑ 0% )", "70.00.000"},
        {"70", "00", 3, 2, "2010/06/30", "Πωλήσεις Εμπορευμάτων ( με ΦΠΑ 3,5% )", "70.00.3,5"},
        {"70", "00", 3, 2, "2010/07/01", "Πωλήσεις Εμπορευμάτων ( με ΦΠΑ 5% )", "70.00.005"},
        {"20", "00", 1, 2, "2014/01/01", "Αγορές εμπορευμάτων Εσωτερικού ( με ΦΠΑ 16% )", "20.00.016"},
        {"70", "00", 2, 1, "2016/05/31", "", ""},  // the set lacks the class
        {"70", "00", 5, 1, "2020/01/01", "", ""},  // no such class
        {"70", "01", 1, 1, "2020/01/01", "", ""},  // no such category
        {"20", "01", 1, 1, "2020/01/01", "", ""},  // the category exists under another group only
        {"71", "00", 1, 1, "2020/01/01", "", ""},  // no such group
        {"85", "01", 1, 1, "2020/01/01", "", ""},  // no folding here
        {"", "00", 1, 1, "2020/01/01", "", ""},
        {"70", "", 1, 1, "2020/01/01", "", ""},
        {"70", "00", -1, 1, "2020/01/01", "", ""},
        {"70", "00", 1, -1, "2020/01/01", "", ""},
    };
    for (const auto& c : cases) {
        const QString prime = QString::fromUtf8(c.prime), sec = QString::fromUtf8(c.sec);
        const QString date = QString::fromLatin1(c.date);
        // Both outputs are prefilled so the cases ending in "" prove a failed lookup clears them
        // and does not leave them as they were.
        QString descr = QStringLiteral("παλιό"), code = QStringLiteral("παλιό");
        // The struct lists the class before the type, and the call takes them in that same order.
        dm.LogDescrAndCode(prime, sec, descr, code, c.kat, c.type, date);
        EXPECT_EQ(str(descr), c.descr) << c.prime << "." << c.sec << " " << c.kat << "/" << c.type << " " << c.date;
        EXPECT_EQ(str(code), c.code) << c.prime << "." << c.sec << " " << c.kat << "/" << c.type << " " << c.date;
        QString alone = QStringLiteral("παλιό");
        // LogDescrWithVat must give exactly the description of LogDescrAndCode for every case,
        // failures included.
        dm.LogDescrWithVat(prime, sec, alone, c.kat, c.type, date);
        EXPECT_EQ(alone, descr) << c.prime << "." << c.sec << " " << c.kat << "/" << c.type << " " << c.date;
    }
    // A rate table the caller opened stays open through all the lookups.
    EXPECT_TRUE(dm.tbl(QStringLiteral("tblFpaValues")).active());
}

TEST_F(Lookups, AccountLookupWorksAfterGetVatRatesClosedTheRateTable) {
    ownRates();
    Table& fpa = dm.tbl(QStringLiteral("tblFpaValues"));
    fpa.open();
    Rates rates{};
    // GetVatRates takes a day-first date, unlike the year-first dates of the account lookups.
    dm.GetVatRates(QStringLiteral("01/01/2020"), rates);
    ASSERT_FALSE(fpa.active());
    QString descr, code;
    // The rate table is closed at this point, so the lookup must reach the rates on its own.
    dm.LogDescrAndCode(QStringLiteral("70"), QStringLiteral("00"), descr, code, 1, 1, QStringLiteral("2020/01/01"));
    EXPECT_EQ(str(code), "70.00.024");
    EXPECT_FALSE(fpa.active()) << "a table opened for the lookup is closed again";
}

TEST_F(Lookups, GetVatRatesTakesTheFirstSetEndingOnOrAfterTheDate) {
    ownRates();
    const Rates s2010 = {21, 10, 5, 15, 7, 3.5}, s2015 = {23, 13, 6.5, 16, 9, 5}, partial = {23, 0, 0, 0, 0, 0},
                now = {24, 13, 6, 17, 9, 4};
    struct Case {
        const char* date;
        Rates expected;
    };
    // Each date takes the first set whose end date is on or after it; a date past every end date
    // still takes the last set.
    const std::vector<Case> cases = {
        {"01/01/2000", s2010},   // before every set: the oldest
        {"30/06/2010", s2010},   // the last day of a set
        {"01/07/2010", s2015},   // the day after: the next set
        {"19/07/2015", s2015},
        {"20/07/2015", partial},  // missing rows stay 0
        {"01/06/2016", now},
        {"15/05/2025", now},
        {"31/12/2099", now},
        {"01/01/2100", now},  // after every set: the last
    };
    for (const auto& c : cases) {
        const Rates got = vatRates(QString::fromLatin1(c.date));
        for (size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.date << " rate " << i + 1;
    }
}

TEST_F(Lookups, GetVatRatesClosesTheRateTableAndIgnoresTheCallersRange) {
    ownRates();
    Table& fpa = dm.tbl(QStringLiteral("tblFpaValues"));
    fpa.open();
    // A range limited to the first set would give its rates; getting the far-future set's rates
    // shows GetVatRates reads the whole table.
    fpa.setRange({QStringLiteral("2010/06/30")}, {QStringLiteral("2010/06/30")});
    const Rates got = vatRates(QStringLiteral("01/06/2016"));
    EXPECT_FALSE(fpa.active());
    EXPECT_DOUBLE_EQ(got[0], 24);
    EXPECT_DOUBLE_EQ(got[5], 4);

    // The plain array form behaves like the std::array form: the 1s are overwritten, and the
    // absent rows of the partial set come back as 0.
    double plain[6] = {1, 1, 1, 1, 1, 1};
    dm.GetVatRates(QStringLiteral("20/07/2015"), plain);
    EXPECT_DOUBLE_EQ(plain[0], 23);
    for (int i = 1; i < 6; ++i) EXPECT_DOUBLE_EQ(plain[i], 0) << i;
    EXPECT_FALSE(fpa.active());
}

TEST_F(Lookups, GetVatRatesOnAnEmptyTableGivesZeros) {
    exec(QStringLiteral("DELETE FROM %1").arg(q("FpaValues")));
    // With no rows, every slot is still written: none of the 99 prefill survives.
    for (double r : vatRates(QStringLiteral("01/01/2020"))) EXPECT_DOUBLE_EQ(r, 0);
}

TEST_F(Lookups, SynLastName) {
    // Two counterparties, so the second lookup must move the cursor away from the first.
    exec(QStringLiteral("INSERT INTO %1 (Afm, LastName) VALUES (?, ?), (?, ?)").arg(q("Syn")),
         {QStringLiteral("094019245"), QStringLiteral("Παπαδόπουλος Α.Ε."), QStringLiteral("999999999"),
          QStringLiteral("Άλφα")});
    Table& syn = dm.tbl(QStringLiteral("tblSyn"));
    syn.open();
    EXPECT_EQ(str(dm.SynLastName(QStringLiteral("094019245"))), "Παπαδόπουλος Α.Ε.");
    // A hit leaves the cursor on the matching row.
    EXPECT_EQ(str(syn.asString(QStringLiteral("Afm"))), "094019245");
    // An unknown tax number and an empty one both give an empty name.
    EXPECT_EQ(str(dm.SynLastName(QStringLiteral("123456789"))), "");
    EXPECT_EQ(str(dm.SynLastName(QString())), "");
    // A window that lists counterparties by name keeps its index; the lookup still finds by number.
    syn.setIndexName(QStringLiteral("LastNameIdx"));
    EXPECT_EQ(str(dm.SynLastName(QStringLiteral("999999999"))), "Άλφα");
    // The lookup restores the caller's index after searching by number.
    EXPECT_EQ(str(syn.indexName()), "LastNameIdx");
}

TEST_F(Lookups, GetLogTaxisCodes) {
    // The first row fills every tax-return field; the second shares its key except for FPAKat = 2
    // and sets only TaxisType.
    exec(QStringLiteral("INSERT INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisType, TaxisFPAPer, "
                        "TaxisFPAPerCode, TaxisFPAEka, TaxisFPAEkaCode, TaxisE3, TaxisE3Code, TaxisE3Prosimo, "
                        "TaxisE3Code2, TaxisE3Code2Prosimo, TaxisEnimSyn, TaxisFPAPerCode2) "
                        "VALUES (3, '05', '01', 1, 1, 2, 1, '361', 1, '351', 1, '561', '+', '003', '-', 2, '999')")
             .arg(q("Log")));
    exec(QStringLiteral("INSERT INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisType) "
                        "VALUES (3, '05', '01', 1, 2, 1)")
             .arg(q("Log")));
    dm.tbl(QStringLiteral("tblLog")).open();

    const LogTaxisRec r = dm.GetLogTaxisCodes(3, QStringLiteral("05"), QStringLiteral("01"), 1, 1);
    EXPECT_EQ(r.TaxisType, 2);
    EXPECT_TRUE(r.TaxisFPAPer);
    EXPECT_EQ(str(r.TaxisFPAPerCode), "361");
    EXPECT_TRUE(r.TaxisFPAEka);
    EXPECT_EQ(str(r.TaxisFPAEkaCode), "351");
    EXPECT_TRUE(r.TaxisE3);
    EXPECT_EQ(str(r.TaxisE3Code), "561");
    EXPECT_EQ(str(r.TaxisE3Prosimo), "+");
    EXPECT_EQ(str(r.TaxisE3Code2), "003");
    EXPECT_EQ(str(r.TaxisE3Code2Prosimo), "-");
    EXPECT_EQ(r.TaxisEnimSyn, 2);
    // The cursor is left on the row that matched, the FPAKat 1 row.
    EXPECT_EQ(dm.tbl(QStringLiteral("tblLog")).asInteger(QStringLiteral("FPAKat")), 1);

    // Each key field takes part: a neighbour differing in one of them is another account.
    const LogTaxisRec other = dm.GetLogTaxisCodes(3, QStringLiteral("05"), QStringLiteral("01"), 1, 2);
    EXPECT_EQ(other.TaxisType, 1);
    EXPECT_FALSE(other.TaxisFPAPer);
    EXPECT_EQ(str(other.TaxisE3Code), "");

    struct Key {
        int type;
        const char* prime;
        const char* sec;
        int fpaType, fpaKat;
    };
    // Each key changes one field of 3/05/01/1/1 (type, group, category, VAT type, class), and none
    // of them matches a row.
    for (const Key& k : std::vector<Key>{{1, "05", "01", 1, 1}, {3, "06", "01", 1, 1}, {3, "05", "02", 1, 1},
                                         {3, "05", "01", 2, 1}, {3, "05", "01", 1, 3}}) {
        const LogTaxisRec none = dm.GetLogTaxisCodes(k.type, QString::fromLatin1(k.prime),
                                                     QString::fromLatin1(k.sec), k.fpaType, k.fpaKat);
        // A miss gives zero numbers, false flags and empty strings, not the fields of a near row.
        EXPECT_EQ(none.TaxisType, 0);
        EXPECT_FALSE(none.TaxisFPAPer || none.TaxisFPAEka || none.TaxisE3);
        EXPECT_TRUE(none.TaxisFPAPerCode.isEmpty() && none.TaxisFPAEkaCode.isEmpty() && none.TaxisE3Code.isEmpty() &&
                    none.TaxisE3Prosimo.isEmpty() && none.TaxisE3Code2.isEmpty() &&
                    none.TaxisE3Code2Prosimo.isEmpty());
        EXPECT_EQ(none.TaxisEnimSyn, 0);
    }
}

// The shipped rates (data/FpaValues.tsv, seeded into every new shared database).

TEST_F(Lookups, ShippedRatesFollowTheHistory) {
    struct Case {
        const char* date;
        Rates expected;
    };
    // The dates come in pairs around each change: the last day one set serves and the first day of
    // the next, so an off-by-one in the on-or-after choice fails here.
    const std::vector<Case> cases = {
        {"01/01/2005", {18, 8, 4, 13, 6, 3}},        {"31/03/2005", {18, 8, 4, 13, 6, 3}},
        {"01/04/2005", {19, 9, 4.5, 13, 6, 3}},      {"14/03/2010", {19, 9, 4.5, 13, 6, 3}},
        {"15/03/2010", {21, 10, 5, 15, 7, 3.5}},     {"30/06/2010", {21, 10, 5, 15, 7, 3.5}},
        {"01/07/2010", {23, 11, 5.5, 16, 8, 4}},     {"31/12/2010", {23, 11, 5.5, 16, 8, 4}},
        {"01/01/2011", {23, 13, 6.5, 16, 9, 5}},     {"19/07/2015", {23, 13, 6.5, 16, 9, 5}},
        {"20/07/2015", {23, 13, 6, 16, 9, 4}},       {"31/05/2016", {23, 13, 6, 16, 9, 4}},
        {"01/06/2016", {24, 13, 6, 17, 9, 4}},       {"02/06/2016", {24, 13, 6, 17, 9, 4}},
        {"01/01/2026", {24, 13, 6, 17, 9, 4}},       {"31/12/2099", {24, 13, 6, 17, 9, 4}},
    };
    for (const auto& c : cases) {
        const Rates got = vatRates(QString::fromLatin1(c.date));
        for (size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.date << " rate " << i + 1;
    }
}

TEST_F(Lookups, ShippedRatesCoverEveryDateWithCompleteSets) {
    const auto dates = root.db().select(
        QStringLiteral("SELECT DISTINCT FPADate FROM %1 ORDER BY FPADate").arg(q("FpaValues")));
    ASSERT_FALSE(dates.isEmpty());
    // Comparing the strings orders them as dates because the year/month/day form is zero-padded;
    // the length check below keeps that true for every set checked.
    ASSERT_GE(dates.last().value(0).toString(), QStringLiteral("2026/12/31")) << "the last set must reach past 2026";
    // Every date maps to the first set ending on or after it, so the sets that serve 2005/01/01 to
    // 2026/12/31 are those from the first ending on or after 2005/01/01 up to the first ending on
    // or after 2026/12/31; each of them must give six rates.
    int checked = 0;
    for (const auto& row : dates) {
        const QString end = row.value(0).toString();
        // Sets ending before the checked period serve none of its dates.
        if (end < QStringLiteral("2005/01/01")) continue;
        ASSERT_EQ(end.size(), 10);
        // FlipDateOrder turns the stored year-first end date into the day-first form GetVatRates
        // takes.
        const QString shown = FlipDateOrder(end);
        for (double r : vatRates(shown)) EXPECT_GT(r, 0) << str(end);
        // Classes 0 and 4..6 are in every set: no VAT, and the rates before 15/03/2010.
        const auto rows = root.db().select(
            QStringLiteral("SELECT FPAType, FPAKat, Value FROM %1 WHERE FPADate = ? ORDER BY FPAType, FPAKat")
                .arg(q("FpaValues")),
            {end});
        ASSERT_EQ(rows.size(), 14) << str(end);
        // Indexed by type minus 1 and class minus 4; for example, type 2 class 5 reads old[1][1],
        // which is 6.
        const double old[2][3] = {{19, 9, 4.5}, {13, 6, 3}};
        for (const auto& r : rows) {
            const int type = r[0].toInt(), kat = r[1].toInt();
            // Only types 1 and 2 are allowed, so the old table index stays in range.
            ASSERT_TRUE(type == 1 || type == 2) << str(end);
            if (kat == 0) {
                EXPECT_DOUBLE_EQ(r[2].toDouble(), 0) << str(end);
            } else if (kat >= 4) {
                EXPECT_DOUBLE_EQ(r[2].toDouble(), old[type - 1][kat - 4]) << str(end) << " " << type << "/" << kat;
            }
        }
        ++checked;
        // The first set reaching the end date is the last one any checked date can fall to.
        if (end >= QStringLiteral("2026/12/31")) break;
    }
    // At least seven sets must be checked between the two dates.
    EXPECT_GE(checked, 7);
}

}  // namespace
