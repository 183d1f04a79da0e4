// The E3 figures from the books on small hand-checked years: the golden year G4, its variants,
// the routing of tax-only accounts and the routing by activity.
#include <gtest/gtest.h>

#include "E3Fixture.h"
#include "e3/E3Recalculation.h"

namespace vlt::e3 {
namespace {

using test::E3Line;
using test::firstDifference;
using test::kE3EuAfm;
using test::kE3GreekAfm;

// Each test builds its own company through E3Company, with fiscal year 2024 and one Greek and one
// EU counterparty, and mixes in the gtest fixture so that TEST_F reaches db(), company(),
// document() and compute().
class E3Books : public test::E3Company, public ::testing::Test {
protected:

    // The record the golden year computes into from a cleared record.
    std::unique_ptr<E3Record> goldenComputed() {
        auto r = test::newRecord();
        E3Details& d = r->Details;
        // 161 and 561 are given the same figures line by line. The computation is expected to
        // write both blocks identically.
        for (Pin11* b : {&d.PinCode161, &d.PinCode561}) {
            (*b)[1].set(900);
            (*b)[3].set(200);
            (*b)[5].set(300);
            (*b)[0].set(1400);
        }
        // The single code repeats its breakdown's total. A byte comparison against the computed
        // record fails if the two disagree.
        d.Codes[161].set(1400);
        // 101 and 104 come from the 20.05 (100) and 20.06 (150) stock documents of 31 December.
        d.Codes[101].set(100);
        d.Codes[104].set(150);
        d.PinCode102[1].set(600);
        d.PinCode102[0].set(600);
        d.Codes[102].set(600);
        for (Pin11* b : {&d.PinCode181, &d.PinCode581}) {
            (*b)[1].set(400);
            (*b)[0].set(400);
        }
        d.Codes[181].set(400);
        for (Pin21* b : {&d.PinCode185, &d.PinCode585}) {
            (*b)[14].set(100);
            (*b)[16].set(24);
            (*b)[0].set(124);
        }
        d.Codes[185].set(124);
        // 187 takes the 50 on 66.00, a document with no counterparty.
        d.Codes[187].set(50);
        return r;
    }
};

// Computing into a cleared record must reproduce goldenComputed byte for byte. This proves no
// other field is written.
TEST_F(E3Books, GoldenYearComputesExactlyTheTransferredCodes) {
    goldenYear();
    auto rec = test::newRecord();
    compute(*rec);
    EXPECT_EQ(firstDifference(*rec, *goldenComputed()), "");
}

TEST_F(E3Books, GoldenYearRecalculated) {
    goldenYear();
    auto rec = test::newRecord();
    compute(*rec);
    // RecalculateE3 derives the totals from the transferred codes. For example, 107 = 100 + 600 −
    // 150 = 550, 121 = 1400 − 550 = 850, and 180 matches 400 + 124 + 50, the sums of 181, 185 and
    // 187.
    RecalculateE3(*rec);
    const E3Details& d = rec->Details;
    const struct {
        int code;
        double value;
    } expected[] = {{100, 1400}, {500, 1400}, {107, 550}, {120, 550}, {121, 850}, {126, 850}, {129, 850},
                    {529, 850},  {124, 900}, {524, 900}, {160, 1400}, {560, 1400}, {180, 574}, {580, 574},
                    {130, 850.0 / 1400 * 100}, {132, 850.0 / 1400 * 100}, {131, 850.0 / 550 * 100}};
    for (const auto& e : expected) EXPECT_NEAR(d.Codes[e.code].value(), e.value, 1e-9) << "code " << e.code;
    // The same percentages again, against decimal literals, so a changed formula that agrees with
    // the table's expression still fails.
    EXPECT_NEAR(d.Codes[130].value(), 60.714285714, 1e-8);
    EXPECT_NEAR(d.Codes[131].value(), 154.545454545, 1e-8);
    EXPECT_EQ(d.Code048.value(), 850);
    EXPECT_EQ(d.Code047.value(), 1400);
}

// The year's range is 2024/01/01 to 2024/12/31. Lines dated outside it, though stored in the
// year's tables, leave the result exactly golden.
TEST_F(E3Books, DocumentBeforeTheYearStartChangesNothing) {
    goldenYear();
    // Dated in the previous year but kept in this year's table: outside the range, read past.
    document(QStringLiteral("2023/12/31"), kE3GreekAfm, {{"70.00", 5000}});
    document(QStringLiteral("2025/01/01"), kE3GreekAfm, {{"70.00", 7000}});
    auto rec = test::newRecord();
    compute(*rec);
    EXPECT_EQ(firstDifference(*rec, *goldenComputed()), "");
}

// With NoFPA set, purchases and expenses count gross: 600 + 144 = 744 and 400 + 96 = 496.
TEST_F(E3Books, OutsideVatPurchasesAndExpensesCountWithTheirVat) {
    goldenYear();
    company().NoFPA = 1;
    auto rec = test::newRecord();
    compute(*rec);
    const E3Details& d = rec->Details;
    EXPECT_EQ(d.PinCode102[1].value(), 744);
    EXPECT_EQ(d.PinCode181[1].value(), 496);
    // Income always net; a non-deductible VAT line still splits net and VAT.
    EXPECT_EQ(d.PinCode161[1].value(), 900);
    EXPECT_EQ(d.PinCode185[14].value(), 100);
    EXPECT_EQ(d.PinCode185[16].value(), 24);
}

// A second compute over its own output must change no byte. The run is therefore idempotent on a
// record that already holds transferred figures.
TEST_F(E3Books, SecondRunGivesTheSameRecordAndKeyedLinesSurvive) {
    goldenYear();
    auto rec = test::newRecord();
    compute(*rec);
    // A copy of the first result, computed again in place.
    auto again = std::make_unique<E3Record>(*rec);
    compute(*again);
    EXPECT_EQ(firstDifference(*again, *rec), "");

    // Keyed by the user: line 7 of 161 and line 1 of 185, and a code the transfer does not write.
    rec->Details.PinCode161[7].set(100);
    rec->Details.PinCode185[1].set(30);
    rec->Details.Codes[190].set(12.5);
    compute(*rec);
    const E3Details& d = rec->Details;
    EXPECT_EQ(d.PinCode161[7].value(), 100);
    EXPECT_EQ(d.Codes[161].value(), 1500);
    EXPECT_EQ(d.PinCode561[7].value(), 100);
    EXPECT_EQ(d.PinCode561[0].value(), 1500);
    EXPECT_EQ(d.Codes[185].value(), 154);
    EXPECT_EQ(d.Codes[190].value(), 12.5);
}

TEST_F(E3Books, ComputedColumnsOfOtherActivitiesAreEmptied) {
    goldenYear();
    auto rec = test::newRecord();
    E3Details& d = rec->Details;
    d.PinCode281[1].set(5);
    d.Codes[281].set(5);
    d.PinCode385[14].set(6);
    d.PinCode385[2].set(7);  // a line the transfer does not compute
    d.Codes[486].set(8);
    d.Codes[287].set(9);
    compute(*rec);
    EXPECT_EQ(d.PinCode281[1].value(), 0);
    EXPECT_EQ(d.Codes[281].value(), 0);
    EXPECT_EQ(d.PinCode385[14].value(), 0);
    EXPECT_EQ(d.PinCode385[2].value(), 7);
    EXPECT_EQ(d.PinCode585[2].value(), 7);
    EXPECT_EQ(d.Codes[486].value(), 0);
    EXPECT_EQ(d.Codes[287].value(), 0);
}

// Each case rewrites the routing of account 08.00 (E3 code, breakdown line, sign) and posts net 50
// with VAT 12 to it. An empty or "-" sign gives −50. A code or line the transfer lacks, or a
// malformed code, leaves the record fully cleared.
TEST_F(E3Books, TaxOnlyAccountsRouteByTheirE3Codes) {
    const struct {
        const char* code;
        const char* line;
        const char* sign;
        int wantCode;  // 0: the record stays empty
        int wantLine;
        double amount;
    } cases[] = {
        {"161", "003", "+", 161, 3, 50},
        {"161", "003", "", 161, 3, -50},
        {"161", "003", "-", 161, 3, -50},
        {"161", "", "+", 0, 0, 0},     // the code alone: 161 is taken from its lines
        {"196", "", "+", 196, 0, 50},
        {"070", "", "+", 0, 0, 0},     // not a code of the transfer, and no account group
        {"161", "100", "+", 0, 0, 0},  // no such breakdown line
        {"1a1", "", "+", 0, 0, 0},
        {"000", "", "+", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + "/" + c.line + "/" + c.sign);
        // Lines and documents of earlier cases are deleted, so each case computes over one
        // document only.
        db().exec(QStringLiteral("DELETE FROM %1").arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))));
        db().exec(QStringLiteral("DELETE FROM %1").arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))));
        // INSERT OR REPLACE, so each case's routing replaces the previous one for 08.00.
        taxOnlyRouting(c.code, c.line, c.sign);
        // A tax-only line counts its net whatever the company's VAT status.
        company().NoFPA = 1;
        document(QStringLiteral("2024/03/01"), kE3GreekAfm, {{"08.00", 50, 12}});
        auto rec = test::newRecord();
        compute(*rec);
        auto want = test::newRecord();
        // The expected record. Code 161 needs the same line and total in both 161 and 561, while
        // 196 is a single code.
        if (c.wantCode == 196) {
            want->Details.Codes[196].set(c.amount);
        } else if (c.wantCode == 161) {
            for (Pin11* b : {&want->Details.PinCode161, &want->Details.PinCode561}) {
                (*b)[c.wantLine].set(c.amount);
                (*b)[0].set(c.amount);
            }
            want->Details.Codes[161].set(c.amount);
        }
        EXPECT_EQ(firstDifference(*rec, *want), "");
    }
}

// The second document is of type E3C, whose ParCat sign is "-". Its 20 is subtracted: 50 − 20 =
// 30.
TEST_F(E3Books, CreditNoteOnATaxOnlyAccountReversesIt) {
    taxOnlyRouting("196", "", "+");
    document(QStringLiteral("2024/03/01"), {}, {{"08.00", 50}});
    document(QStringLiteral("2024/03/02"), {}, {{"08.00", 20}}, "E3C");
    auto rec = test::newRecord();
    compute(*rec);
    EXPECT_EQ(rec->Details.Codes[196].value(), 30);
}

TEST_F(E3Books, CountryColumnsAndOtherGroups) {
    document(QStringLiteral("2024/02/01"), kE3EuAfm, {{"70.10", 70}, {"70.01", 11}, {"20.00", 40}, {"10.00", 400}});
    document(QStringLiteral("2024/02/02"), kE3GreekAfm,
             {{"10.14", 1}, {"10.16", 2}, {"10.01", 4}, {"74.00", 8}, {"75.00", 16}, {"75.20", 32}, {"76.03", 64},
              {"77.00", 128}, {"65.01", 3}, {"64.90", 5}, {"61.03", 6}, {"63.97", 7}, {"11.00", 9}});
    // Account codes that are not numbers add nothing.
    document(QStringLiteral("2024/02/03"), kE3GreekAfm, {{"7A.00", 1000}, {"70.x0", 1000}, {"9", 1000}});
    auto rec = test::newRecord();
    compute(*rec);
    const E3Details& d = rec->Details;
    EXPECT_EQ(d.PinCode161[5].value(), 11);  // 70.10 of an EU customer has no column
    EXPECT_EQ(d.Codes[161].value(), 11);
    EXPECT_EQ(d.PinCode102[4].value(), 40);
    EXPECT_EQ(d.PinCode802[3].value(), 400);
    EXPECT_EQ(d.PinCode802[1].value(), 3);
    EXPECT_EQ(d.PinCode802[2].value(), 4);
    // 802 = 400 + 3 + 4 = 407, repeated in slot 0 of 882.
    EXPECT_EQ(d.Codes[802].value(), 407);
    EXPECT_EQ(d.PinCode882[0].value(), 407);
    EXPECT_EQ(d.Codes[196].value(), 8);
    EXPECT_EQ(d.Codes[170].value(), 16);
    EXPECT_EQ(d.PinCode800[1].value(), 32);
    EXPECT_EQ(d.PinCode880[1].value(), 32);
    EXPECT_EQ(d.Codes[163].value(), 64);
    EXPECT_EQ(d.Codes[186].value(), 3);
    EXPECT_EQ(d.PinCode185[7].value(), 5);
    EXPECT_EQ(d.PinCode185[9].value(), 6);
    EXPECT_EQ(d.PinCode185[16].value(), 7);
    EXPECT_EQ(d.Codes[185].value(), 18);
}

// Expense 24.00 goes to 202 or 302, and income 71.00/72.00 to 261 or 361. The choice depends on
// the company flags 727 and 075 and, when both are "1", on the kind of the line's activity: kind 2
// or empty gives 202, kind 3 gives 302, kind 1 or an unknown code gives nothing. Empty flags
// behave like 727 alone.
TEST_F(E3Books, RoutingByActivity) {
    activity("01.11", "2");
    activity("01.12", "3");
    activity("01.12", "2");  // only the first row of a code decides
    activity("01.13", "");
    activity("47.11", "1");
    const struct {
        const char* c727;
        const char* c075;
        const char* mskk;
        const char* account;
        int block;  // 0: nothing
    } cases[] = {
        {"1", "0", "", "24.00", 202},      {"0", "0", "", "24.00", 0},         {"", "", "", "24.00", 202},
        {"0", "1", "", "24.00", 302},      {"1", "1", "01.11", "24.00", 202},  {"1", "1", "01.12", "24.00", 302},
        {"1", "1", "01.13", "24.00", 202}, {"1", "1", "47.11", "24.00", 0},    {"1", "1", "99.99", "24.00", 0},
        {"0", "1", "", "71.00", 361},      {"0", "1", "", "72.00", 361},       {"1", "0", "", "72.00", 261},
        {"1", "1", "01.12", "71.00", 361}, {"0", "0", "", "71.00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.c727) + "/" + c.c075 + "/" + c.mskk + "/" + c.account);
        // Only the lines are deleted. Earlier documents remain with no lines, so they add nothing.
        db().exec(QStringLiteral("DELETE FROM %1").arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))));
        company().Code727 = QString::fromLatin1(c.c727);
        company().Code075 = QString::fromLatin1(c.c075);
        document(QStringLiteral("2024/03/01"), kE3GreekAfm, {{c.account, 80, 0, 0, c.mskk}});
        auto rec = test::newRecord();
        compute(*rec);
        const E3Details& d = rec->Details;
        for (int block : {202, 302, 261, 361}) EXPECT_EQ(d.pinBlock(block)[1].value(), block == c.block ? 80 : 0) << block;
    }
}

// With only 075 set, both 71.00 and 72.00 go to 361 (300 + 200 = 500), and 261 stays empty.
TEST_F(E3Books, AgriculturalFlagSendsBothIncomeGroupsToOneColumn) {
    company().Code727 = QStringLiteral("0");
    company().Code075 = QStringLiteral("1");
    document(QStringLiteral("2024/03/01"), kE3GreekAfm, {{"71.00", 300}, {"72.00", 200}});
    auto rec = test::newRecord();
    compute(*rec);
    EXPECT_EQ(rec->Details.PinCode361[1].value(), 500);
    EXPECT_EQ(rec->Details.Codes[361].value(), 500);
    EXPECT_EQ(rec->Details.Codes[261].value(), 0);
}

// The cells are sums of doubles, so the order of the additions shows in the last bits: amounts of
// the largest stored (L, 99.999.999.999,99) and 2^-17 make it show (2^-17 + L - L is not 2^-17).
// Lines are added in the order of their documents' dates, then the documents' keys, then the line numbers, whatever order the
// documents were keyed in and the lines lie on disk.
TEST_F(E3Books, AmountsAddUpInDateOrderWhateverOrderTheyLieIn) {
    struct Doc {
        const char* date;
        std::vector<double> nets;  // by line number, on 70.00
    };
    // The trace in each case: sorted by date, then key, then line number, the sum order gives
    // `lost` except in the same-date case, where document 0's big meets document 1's −big before
    // its small.
    struct Case {
        const char* what;
        std::vector<Doc> docs;  // keyed in this order
        std::vector<std::pair<int, int>> disk;  // (document, line number) in the order written; empty: as keyed
        const char* from;
        const char* to;
        double code161;
    };
    // small a power of two, which the record's six-byte reals hold exactly, as they hold what is
    // left of it (0 or 2^-16).
    const double big = 99999999999.99, small = 1.0 / 131072;
    // With L = 99999999999.99 the sum small + L rounds, so subtracting L does not give small back.
    const double lost = (small + big) - big;  // small added before the pair cancels
    // Guards the premise: if the rounding vanished, every case would pass whatever the order.
    ASSERT_NE(lost, small);
    const Case cases[] = {
        {"documents keyed against their dates",
         {{"2024/03/01", {-big}}, {"2024/01/01", {big}}, {"2024/02/01", {small}}}, {}, "2024/01/01", "2024/12/31", lost},
        {"a document's lines written last first", {{"2024/01/01", {small, big, -big}}}, {{0, 3}, {0, 2}, {0, 1}},
         "2024/01/01", "2024/12/31", lost},
        {"two documents of a date, their lines interleaved", {{"2024/01/05", {big}}, {"2024/01/05", {-big, small}}},
         {{1, 2}, {0, 1}, {1, 1}}, "2024/01/01", "2024/12/31", small},
        {"a month, a small part of the documents (its lines sought by key)",
         {{"2024/01/01", {1}}, {"2024/01/02", {1}}, {"2024/01/03", {1}}, {"2024/01/04", {1}}, {"2024/01/05", {1}},
          {"2024/03/01", {small, big, -big}}},
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 3}, {5, 2}, {5, 1}}, "2024/03/01", "2024/03/31", lost},
    };
    // The documents' keys in aa follow their keyed order, which is what the same-date case relies
    // on.
    Database& d = db();
    const QString parastat = d.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kiniseis = d.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.exec(QStringLiteral("DELETE FROM %1").arg(kiniseis));
        d.exec(QStringLiteral("DELETE FROM %1").arg(parastat));
        std::vector<qint64> aa;
        for (const Doc& doc : c.docs) {
            d.exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, NoSyn) "
                                  "VALUES (1, 1, ?, 'E3T', ?, ?, 0)")
                       .arg(parastat),
                   {QString::fromLatin1(doc.date), QString::number(aa.size() + 1), kE3GreekAfm});
            aa.push_back(d.lastInsertId());
        }
        // When no disk order is given, lines are written document by document, line by line.
        std::vector<std::pair<int, int>> disk = c.disk;
        if (disk.empty())
            for (size_t i = 0; i < c.docs.size(); ++i)
                for (size_t n = 1; n <= c.docs[i].nets.size(); ++n) disk.push_back({int(i), int(n)});
        for (const auto& [doc, nbr] : disk) {
            // nbr is 1-based, as KinisiNbr is stored.
            const double net = c.docs[size_t(doc)].nets[size_t(nbr - 1)];
            d.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogType, LogPrimeLog, LogSecLog, LogFPAType, "
                                  "LogFPAKat, KathariAxia, AxiaFPA, TotalAxia, EkpFPA, MSKKCode) "
                                  "VALUES (?, ?, '70.00.024', 1, '70', '00', 1, 1, ?, 0, ?, 0, '')")
                       .arg(kiniseis),
                   {aa[size_t(doc)], nbr, net, net});
        }
        auto rec = test::newRecord();
        // Called directly rather than through compute() so that each case can use its own date
        // range, such as March alone in the last case.
        ComputeE3FromBooks(d, company(), QString::fromLatin1(c.from), QString::fromLatin1(c.to), *rec);
        // EXPECT_EQ on doubles on purpose: the expected value is exact to the last bit.
        EXPECT_EQ(rec->Details.PinCode161[1].value(), c.code161);
        EXPECT_EQ(rec->Details.Codes[161].value(), c.code161);
    }
}

// Stock accounts dated 31 December: 24.05 gives 201, 24.06 gives 204, 22.05 gives 312, 22.06 gives
// 315.
TEST_F(E3Books, StockAccountsGiveOpeningAndClosingCodes) {
    document(QStringLiteral("2024/12/31"), {}, {{"24.05", 10}, {"24.06", 20}, {"22.05", 30}, {"22.06", 40}});
    auto rec = test::newRecord();
    compute(*rec);
    const E3Details& d = rec->Details;
    EXPECT_EQ(d.Codes[201].value(), 10);
    EXPECT_EQ(d.Codes[204].value(), 20);
    EXPECT_EQ(d.Codes[312].value(), 30);
    EXPECT_EQ(d.Codes[315].value(), 40);
}

}  // namespace
}  // namespace vlt::e3
