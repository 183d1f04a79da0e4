// The F2 return of the layouts from April 2015 without its window: the filling from the books on
// small hand-checked companies, the record rebuilt from the boxes and the automatic calculation.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "F2Fixture.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/Storage.h"
#include "vat/F2Computation2015.h"
#include "vat/PeriodDocuments.h"

namespace vlt::vat {
namespace {

using test::u8;
using Boxes = std::map<int, double>;

const QString kGreek = test::kF2GreekAfm;
const QString kEu = test::kF2EuAfm;
const QString kThird = test::kF2ThirdAfm;
// A fixed date, so KataxDate ("20/10/2024") and the date-driven parts of the recalculation repeat
// from run to run.
const QDate kToday(2024, 10, 20);

// Wraps a fixture company of the given year and keeps the layout, record, sums and named accounts
// of its last compute, which recalc and expectBoxes then work on.
class F2New : public test::F2Company {
public:
    explicit F2New(int year) : F2Company(year) {}

    // ComputeFromBooks; the message of a computation that could not go on, else empty.
    QString compute(F2Layout l, const QString& from, const QString& to, int period = 3, double credit = 0) {
        // Kept so that recalc and shownAs use the layout of the last compute.
        layout = l;
        // Record and sums are reset, so a second compute on the same company, as in
        // MonthlyPeriodAndCodesThatAreNoNumber, does not build on the amounts of the first.
        rec.clear();
        sums = F2ReturnSums{};
        F2ComputeArgs a;
        a.XrisiCode = 1;
        a.Period = period;
        a.DateFrom = from;
        a.DateTo = to;
        // The credit from the previous period; the "carried credit 200" variant passes 200 here
        // and expects 502 = 200 − 161 = 39.
        a.CarriedCredit = credit;
        // What reaches a box is judged on the return as a new return's window recalculates it.
        const F2ShownAs shownAs = [this](F2Rec& r, const F2ReturnSums& s) {
            F2CalcOptions o;
            o.newReturn = true;
            RecalculateReturn(*session().dmTables, layout, r, s, o, kToday);
        };
        // A ReturnComputeError becomes its message; on success the result is empty and `named`
        // holds the accounts the computation listed.
        try {
            named = ComputeFromBooks(db(), 1, l, a, rec, sums, shownAs);
        } catch (const ReturnComputeError& e) {
            return e.message();
        }
        return {};
    }
    // Recalculates rec with an optional pro-rata; newReturn = false is used to check that a stored
    // return keeps a typed box.
    void recalc(double prorata = 0, bool newReturn = true) {
        F2CalcOptions o;
        o.XrisiProrata = prorata;
        o.newReturn = newReturn;
        RecalculateReturn(*session().dmTables, layout, rec, sums, o, kToday);
    }
    // Each listed box is compared within 1e-9; boxes that are not listed are not checked.
    void expectBoxes(const Boxes& expected, const char* what) const {
        for (const auto& [box, v] : expected) EXPECT_NEAR(rec.Amounts(box), v, 1e-9) << what << ": box " << box;
    }

    F2Layout layout = F2Layout::TfiF2_2016_New;
    F2Rec rec;
    F2ReturnSums sums;
    QStringList named;  // the accounts the computation named
};

// The third quarter of 2024, in the dd/MM/yyyy form that compute passes to F2ComputeArgs.
const QString kQ3From = QStringLiteral("01/07/2024");
const QString kQ3To = QStringLiteral("30/09/2024");

// The golden quarter 01/07/2024-30/09/2024 (G1); d5Vat: the VAT of D5.
void goldenQuarter(F2New& b, double d5Vat = 96) { test::goldenQuarter2024(b, d5Vat); }

TEST(F2Return2016, GoldenQuarterComputedAndRecalculated) {
    F2New b(2024);
    goldenQuarter(b);
    ASSERT_EQ(b.compute(F2Layout::TfiF2_2016_New, kQ3From, kQ3To), QString());
    b.expectBoxes({{301, 500}, {303, 900}, {342, 300}, {361, 500}, {381, 120}, {377, 24}, {981, 500}, {983, 900}},
                  "computed");
    // Output VAT 281 matches box 337 after the recalculation (331 at 65 + 333 at 216), and input
    // VAT 120 matches box 430.
    EXPECT_NEAR(b.sums.BooksOutputVat, 281, 1e-9);
    EXPECT_NEAR(b.sums.BooksInputVat, 120, 1e-9);
    EXPECT_EQ(b.sums.TurnoverExclusion, 0);
    EXPECT_TRUE(b.rec.flag(QStringLiteral("sb110"), 1));  // sb523_1: an EU document
    EXPECT_FALSE(b.rec.flag(QStringLiteral("sb110"), 2));
    EXPECT_TRUE(b.rec.flag(QStringLiteral("sb008Trimhno"), 3));
    EXPECT_EQ(b.rec.Afm(), test::kF2CompanyAfm);
    EXPECT_EQ(b.rec.LastName(), u8("ΕΤΑΙΡΕΙΑ "));  // no company name: LastNameA, a blank, LastNameB
    EXPECT_EQ(b.rec.text(QStringLiteral("DoyDescr")), u8("Α΄ ΑΘΗΝΩΝ"));
    EXPECT_EQ(b.rec.text(QStringLiteral("DateEos")), kQ3To);

    // After recalc: 307 = 301 + 303 = 500 + 900 = 1400, 480 = 337 − 430 = 281 − 120 = 161, passed
    // on to 511; 991 and 993 repeat 331 and 333, as 981 and 983 repeated 301 and 303.
    b.recalc();
    b.expectBoxes({{307, 1400}, {311, 1700}, {312, 1700}, {331, 65}, {333, 216}, {337, 281}, {367, 500},
                   {387, 120}, {402, 0}, {422, 0}, {411, 0}, {430, 120}, {480, 161}, {470, 0}, {511, 161},
                   {502, 0}, {991, 65}, {993, 216}},
                  "recalculated");
    // A new return gets its description and, from kToday, its entry date.
    EXPECT_EQ(b.rec.Descr(), u8("Αρχική"));
    EXPECT_EQ(b.rec.KataxDate(), QStringLiteral("20/10/2024"));
    EXPECT_TRUE(sb523Enabled(b.rec));
}

TEST(F2Return2016, VariantsOfTheGoldenQuarter) {
    // One variant of the golden quarter: a pro-rata, a carried credit, the VAT of D5, extra
    // documents added by `more`, the boxes expected after recalc and the expected input VAT from
    // the books.
    struct Variant {
        const char* what;
        double prorata = 0;
        double credit = 0;
        double d5Vat = 96;
        std::function<void(F2New&)> more;
        Boxes expected;
        double booksInput = 120;
    };
    using L = test::F2Line;
    // Pro-rata 50 gives 411 = 12, so 430 = 120 − 12 = 108 and 511 = 281 − 108 = 173; D5 VAT 95.99
    // leaves 0.01 in 422, so 430 = 119.99 and 511 = 281 − 119.99 = 161.01; the tax-only line of 10
    // goes to 402, making 430 = 130 and 511 = 151 while the input VAT from the books stays 120.
    const Variant variants[] = {
        {"pro-rata 50", 50, 0, 96, {}, {{411, 12}, {430, 108}, {511, 173}}},
        {"carried credit 200", 0, 200, 96, {}, {{502, 39}, {511, 0}}},
        {"D5 VAT 95.99", 0, 0, 95.99, {}, {{402, 0}, {422, 0.01}, {430, 119.99}, {511, 161.01}}, 119.99},
        {"EU purchase",
         0,
         0,
         96,
         [](F2New& b) {
             // The EU purchase of 200 with VAT 48 adds to both sides: 303 = 900 + 200 = 1100, 337
             // = 281 + 48 = 329, 430 = 120 + 48 = 168, so 511 stays 329 − 168 = 161.
             b.document(QStringLiteral("2024/08/10"), 2, kEu, {L{2, "20", 1, 1, 200, 48, 24, 0, "", "20.00.024"}});
         },
         {{303, 1100}, {364, 200}, {384, 48}, {312, 1700}, {337, 329}, {430, 168}, {511, 161}},
         168},
        {"tax-only to 402",
         0,
         0,
         96,
         [](F2New& b) { b.document(QStringLiteral("2024/08/11"), 2, {}, {L{3, "54", 1, 0, 10, 0}}); },
         {{402, 10}, {430, 130}, {511, 151}}},
    };
    for (const Variant& v : variants) {
        F2New b(2024);
        goldenQuarter(b, v.d5Vat);
        // `more` runs after the golden quarter is booked, so its documents add to it.
        if (v.more) v.more(b);
        ASSERT_EQ(b.compute(F2Layout::TfiF2_2016_New, kQ3From, kQ3To, 3, v.credit), QString()) << v.what;
        EXPECT_NEAR(b.sums.BooksInputVat, v.booksInput, 1e-9) << v.what;
        b.recalc(v.prorata);
        b.expectBoxes(v.expected, v.what);
    }
}

// The net of 1.02 at type 1 category 1 gives 0.25 on TfiF2_2016_New, 0.24 on TfiF2_2015_New and an
// unrounded 0.2346 on TfiF2_2015, so the layout picks the rounding; on TfiF2_2015_New the date
// picks the rate, 6.5 on 30/09/2015 and 6 on 01/10/2015.
TEST(F2Return2015, EstimatedInputVatByLayout) {
    struct Case {
        F2Layout layout;
        int fpaType, fpaKat;
        double net;
        const char* date;
        double expected;
    } cases[] = {
        {F2Layout::TfiF2_2016_New, 1, 1, 1.02, "2024/07/01", 0.25},
        {F2Layout::TfiF2_2016_New, 1, 1, -1.02, "2024/07/01", -0.24},  // 0.05 is added after the sign
        {F2Layout::TfiF2_2016_New, 1, 1, 10.02, "2024/07/01", 2.41},
        {F2Layout::TfiF2_2016_New, 2, 3, 100, "2024/07/01", 4},
        {F2Layout::TfiF2_2015_New, 1, 2, 2.50, "2015/08/01", 0.33},
        {F2Layout::TfiF2_2016, 1, 2, 2.50, "2016/05/01", 0.33},
        {F2Layout::TfiF2_2015_New, 1, 1, 1.02, "2015/08/01", 0.24},
        {F2Layout::TfiF2_2016, 1, 1, -1.02, "2016/05/01", -0.23},
        {F2Layout::TfiF2_2015, 1, 2, 2.50, "2015/05/01", 0.325},  // not rounded
        {F2Layout::TfiF2_2015, 1, 1, 1.02, "2015/05/01", 0.2346},
        {F2Layout::TfiF2_2015, 1, 1, -1.02, "2015/05/01", -0.2346},
        {F2Layout::TfiF2_2015_New, 1, 3, 100, "2015/09/30", 6.5},
        {F2Layout::TfiF2_2015_New, 1, 3, 100, "2015/10/01", 6},
        {F2Layout::TfiF2_2015_New, 2, 3, 100, "2015/09/30", 5},
        {F2Layout::TfiF2_2015_New, 2, 3, 100, "2015/10/01", 4},
        {F2Layout::TfiF2_2015, 1, 3, 100, "2015/05/01", 6.5},
        {F2Layout::TfiF2_2016, 2, 1, 100, "2016/05/01", 16},
    };
    // The date is passed in yyyy/MM/dd form as a byte view.
    for (const Case& c : cases)
        EXPECT_NEAR(EstimatedInputVat(c.layout, c.fpaType, c.fpaKat, c.net, QByteArrayView(c.date)), c.expected, 1e-12)
            << int(c.layout) << " " << c.net << " " << c.date;
}

TEST(F2Return2015, EstimatesReachTheBoxesLineByLine) {
    F2New b(2024);
    using L = test::F2Line;
    // The document of type F2C counts against the first, so box 381 is the difference of the
    // estimates, 2.41 − 0.24, while the books' input VAT adds the booked VAT instead: 2.40 − 0.24
    // + 4 = 6.16.
    b.document(QStringLiteral("2024/07/01"), 2, kGreek, {L{2, "20", 1, 1, 10.02, 2.40, 24}});
    b.document(QStringLiteral("2024/07/02"), 2, kGreek, {L{2, "20", 1, 1, 1.02, 0.24, 24}}, "F2C");
    b.document(QStringLiteral("2024/07/03"), 2, kThird, {L{2, "20", 2, 3, 100, 4, 4}});
    ASSERT_EQ(b.compute(F2Layout::TfiF2_2016_New, kQ3From, kQ3To), QString());
    EXPECT_NEAR(b.rec.Amounts(381), 2.41 - 0.24, 1e-9);
    EXPECT_NEAR(b.sums.BooksInputVat, 2.40 - 0.24 + 4, 1e-9);
    b.expectBoxes({{363, 100}, {383, 4}}, "third country");

    // The unrounded estimate of the first layout shows to cents after the first rebuild.
    F2New o(2015);
    // On the first layout the estimates stay unrounded: 381 = 0.325 − 0.2346 = 0.0904.
    o.document(QStringLiteral("2015/05/01"), 2, kGreek, {L{2, "20", 1, 2, 2.50, 0.33, 13}});
    o.document(QStringLiteral("2015/05/02"), 2, kGreek, {L{2, "20", 1, 1, 1.02, 0.23, 23}}, "F2C");
    ASSERT_EQ(o.compute(F2Layout::TfiF2_2015, QStringLiteral("01/04/2015"), QStringLiteral("30/06/2015"), 2), QString());
    EXPECT_NEAR(o.rec.Amounts(381), 0.325 - 0.2346, 1e-12);
    // Rebuilding rounds each box to cents: 0.325 becomes 0.33 and −0.2346 becomes −0.23.
    F2Rec shown = o.rec;
    shown.setAmounts(381, 0.325);
    shown.setAmounts(382, -0.2346);
    ControlsToRecord(F2Layout::TfiF2_2015, shown, kToday);
    EXPECT_EQ(shown.Amounts(381), 0.33);
    EXPECT_EQ(shown.Amounts(382), -0.23);
}

TEST(F2Return2015, VatAmountAndRateDate) {
    struct Case {
        double base, rate, expected;
    } cases[] = {{100.005, 24, 24.00}, {1.00, 24, 0.24}, {-1.00, 24, -0.23}, {-10.00, 13, -1.29}, {1250, 23, 287.5}};
    // 100.005 at 24 gives 24.00 and 1250 at 23 gives 287.5; the negative bases are expected as
    // −0.23 and −1.29.
    for (const Case& c : cases) EXPECT_EQ(VatAmount(c.base, c.rate), c.expected) << c.base << " at " << c.rate;

    F2Rec r;
    F2ReturnSums sums;
    r.setText(QStringLiteral("DateApo"), QStringLiteral("01/04/2016"));
    r.setText(QStringLiteral("DateEos"), QStringLiteral("30/06/2016"));
    // Both 2016 layouts take 31/03/2016, the day before DateApo; TfiF2_2015_New takes DateEos and
    // TfiF2_2015 takes DateApo.
    EXPECT_EQ(f2RateDate(F2Layout::TfiF2_2016, r, sums), QStringLiteral("31/03/2016"));
    EXPECT_EQ(f2RateDate(F2Layout::TfiF2_2016_New, r, sums), QStringLiteral("31/03/2016"));
    EXPECT_EQ(f2RateDate(F2Layout::TfiF2_2015_New, r, sums), QStringLiteral("30/06/2016"));
    EXPECT_EQ(f2RateDate(F2Layout::TfiF2_2015, r, sums), QStringLiteral("01/04/2016"));
    // An extraordinary return shows no end date: the rates of the period's last day.
    r.setText(QStringLiteral("DateEos"), QString());
    // With DateEos empty, TfiF2_2015_New falls back to sums.PeriodEnd.
    sums.PeriodEnd = QStringLiteral("31/12/2015");
    EXPECT_EQ(f2RateDate(F2Layout::TfiF2_2015_New, r, sums), QStringLiteral("31/12/2015"));

    // The quarter ending 30/06/2016 is recalculated at the rates of 31/03/2016 (23 %, not 24 %).
    F2New b(2016);
    b.document(QStringLiteral("2016/05/02"), 1, kGreek, {test::F2Line{1, "70", 1, 1, 100, 24, 24}});
    ASSERT_EQ(b.compute(F2Layout::TfiF2_2016, QStringLiteral("01/04/2016"), QStringLiteral("30/06/2016"), 2), QString());
    b.recalc();
    // A sale of 100 recalculated at the rates of 31/03/2016 gives 333 = 23.
    EXPECT_NEAR(b.rec.Amounts(333), 23, 1e-9);
}

// Settlements A, B and C from typed boxes: 470 and 480 come from 337 (box 303 at a rate of
// 100 %) and 430 (box 381), with the corrections from the books off.
TEST(F2Return2015, Settlements) {
    // One settlement case: the expected 470 and 480, the typed 401, 403 and 505, and the
    // settlement boxes expected afterwards.
    struct Case {
        F2Layout layout;
        double b470, b480, b401, b403, b505;
        Boxes expected;
    } cases[] = {
        {F2Layout::TfiF2_2015, 50, 0, 0, 0, 80, {{501, 50}, {502, 0}, {511, 30}}},
        {F2Layout::TfiF2_2015, 0, 100, 0, 0, 80, {{501, 0}, {502, 0}, {511, 100}}},
        {F2Layout::TfiF2_2015, 50, 0, 0, 0, 20, {{501, 50}, {502, 30}, {511, 0}}},
        {F2Layout::TfiF2_2015_New, 50, 0, 0, 10, 0, {{502, 40}, {511, 0}}},
        {F2Layout::TfiF2_2016, 0, 30, 50, 0, 0, {{502, 20}, {511, 0}}},
        {F2Layout::TfiF2_2016_New, 50, 0, 0, 10, 0, {{502, 60}, {511, 0}}},
        {F2Layout::TfiF2_2016_New, 0, 0, 0, 0, 0, {{470, 0}, {480, 0}, {502, 0}, {511, 0}}},
    };
    // 505 at 80 against 470 at 50 leaves 511 = 30; 505 at 20 leaves 502 = 50 − 20 = 30; 403 at 10
    // with 470 at 50 gives 502 = 40 on TfiF2_2015_New but 60 on TfiF2_2016_New; 401 at 50 with 480
    // at 30 gives 502 = 20.
    for (const Case& c : cases) {
        F2Rec r;
        // Built so that 303 minus 381 gives the wanted result: 470 = 50 comes from 303 = 100 and
        // 381 = 150, 480 = 100 from 303 = 100 and 381 = 0, and the all-zero case from 100 on both.
        r.setAmounts(303, c.b480 > 0 ? c.b480 : 100);
        r.setAmounts(381, c.b470 > 0 ? 100 + c.b470 : c.b480 > 0 ? 0 : 100);
        r.setAmounts(401, c.b401);
        r.setAmounts(403, c.b403);
        r.setAmounts(505, c.b505);
        F2CalcOptions o;
        // A rate of 100 in the first place makes box 303 its own VAT.
        o.VatRates = {100, 0, 0, 0, 0, 0};
        o.noCalc402_412 = true;
        AutoCalcVat(c.layout, r, F2ReturnSums{}, o);
        EXPECT_NEAR(r.Amounts(470), c.b470, 1e-9) << int(c.layout);
        EXPECT_NEAR(r.Amounts(480), c.b480, 1e-9) << int(c.layout);
        for (const auto& [box, v] : c.expected) EXPECT_NEAR(r.Amounts(box), v, 1e-9) << int(c.layout) << " box " << box;
    }

    // The small debit carried from the previous period goes to box 483 and into the debit.
    F2Rec r;
    // 303 at 100 and 381 at 90 leave a debit of 10; the carried 2.5 lands in 483 and raises 511 to
    // 12.5.
    r.setAmounts(303, 100);
    r.setAmounts(381, 90);
    F2CalcOptions o;
    o.VatRates = {100, 0, 0, 0, 0, 0};
    F2ReturnSums sums;
    sums.BooksOutputVat = 100;
    sums.BooksInputVat = 90;
    sums.CarriedSmallDebit = 2.5;
    AutoCalcVat(F2Layout::TfiF2_2016_New, r, sums, o);
    EXPECT_NEAR(r.Amounts(483), 2.5, 1e-9);
    EXPECT_NEAR(r.Amounts(511), 12.5, 1e-9);

    // The switch that turns the calculation off.
    r.setAmounts(kAmountCount, 1);
    r.setAmounts(303, 1000);
    AutoCalcVat(F2Layout::TfiF2_2016_New, r, sums, o);
    EXPECT_NEAR(r.Amounts(307), 100, 1e-9);
}

// One line each, from the edges of the rules.
TEST(F2Return2015, OneLineCases) {
    using L = test::F2Line;
    // One routing case: setUp books the line, then the boxes and the four book sums are expected,
    // the sums defaulting to zero.
    struct Case {
        const char* what;
        F2Layout layout;
        std::function<void(F2New&)> setUp;
        Boxes expected;
        double booksOut = 0, booksIn = 0, other = 0, exclusion = 0;
    };
    // Routes account 55 to the given code and books one line of 100 with VAT 24 on it; in these
    // cases taxisType 1 puts the VAT in the output total and 2 in the input total.
    const auto taxOnly = [](const char* code, int taxisType) {
        return [=](F2New& b) {
            b.taxOnlyAccount("55", code, taxisType);
            b.document(QStringLiteral("2024/07/05"), 2, {}, {L{3, "55", 1, 0, 100, 24}});
        };
    };
    const F2Layout N = F2Layout::TfiF2_2016_New;
    // Code 357 fills 361 with 100 and both 377 and 381 with 24; code 312 fills no box but lowers
    // the turnover exclusion by 100; code 402 puts 100 in 402 and in the other additions; code 0
    // reaches no box.
    const Case cases[] = {
        {"code 357", N, taxOnly("357", 2), {{377, 24}, {361, 100}, {381, 24}}, 0, 24},
        {"code 312", N, taxOnly("312", 1), {{312, 0}}, 0, 0, 0, -100},
        // A box the calculation works out itself (312 before 2016/07, 410) takes no routed amount:
        // the account is named and its amount stands in no box; its VAT stays in the books.
        {"code 312 before 2016/07", F2Layout::TfiF2_2016, taxOnly("312", 1), {{312, 0}}, 24},
        {"code 365", N, taxOnly("365", 2), {{365, 100}, {385, 24}}, 0, 24},
        {"code 402", N, taxOnly("402", 2), {{402, 100}}, 0, 0, 100},
        {"code 410", N, taxOnly("410", 1), {{410, 0}}, 24},
        {"code 410 input side", F2Layout::TfiF2_2015_New, taxOnly("410", 2), {{410, 0}}, 0, 24},
        {"code 0", N, taxOnly("0", 1), {{410, 0}}},
        {"two codes with their signs",
         N,
         [](F2New& b) {
             // Two codes on one account: 100 goes to 361, and the "-" makes the second code take
             // −100 in 402 and −100 in the other additions.
             b.taxOnlyAccount2("56", "361", "", "402", "-", 2);
             b.document(QStringLiteral("2024/07/05"), 2, {}, {L{3, "56", 1, 0, 100, 24}});
         },
         {{361, 100}, {381, 24}, {402, -100}},
         0,
         24,
         -100},
        {"TaxisFPAPer false",
         N,
         [](F2New& b) {
             // With the last argument false, the account routes nothing and the VAT of 24 is not
             // counted.
             b.taxOnlyAccount2("56", "361", "", "", "", 2, false);
             b.document(QStringLiteral("2024/07/05"), 2, {}, {L{3, "56", 1, 0, 100, 24}});
         },
         {{361, 0}, {381, 0}}},
        {"missing account",
         N,
         [](F2New& b) { b.document(QStringLiteral("2024/07/05"), 2, {}, {L{3, "57", 1, 0, 100, 24}}); },
         {{361, 0}}},
        {"missing type",
         N,
         [](F2New& b) { b.document(QStringLiteral("2024/07/05"), 1, kGreek, {L{1, "70", 1, 1, 100, 24}}, "ZZZ"); },
         {{303, 100}},
         24},
        {"missing counterparty",
         N,
         [](F2New& b) {
             // A tax number with no counterparty record: the sale still reaches 303, but 342 stays
             // empty.
             b.document(QStringLiteral("2024/07/05"), 1, QStringLiteral("555555555"), {L{1, "70", 1, 1, 100, 24}});
         },
         {{303, 100}, {342, 0}},
         24},
        {"no counterparty (NoSyn)",
         N,
         [](F2New& b) {
             b.document(QStringLiteral("2024/07/05"), 1, kEu, {L{1, "70", 1, 1, 100, 24}});
             // Sets NoSyn on every document of the year's Parastat table, so the EU sale counts as
             // having no counterparty and 342 stays empty.
             b.db().exec(QStringLiteral("UPDATE %1 SET NoSyn = 1")
                             .arg(b.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
         },
         {{303, 100}, {342, 0}},
         24},
        {"group 73 to the EU",
         N,
         [](F2New& b) { b.document(QStringLiteral("2024/07/05"), 1, kEu, {L{1, "73", 1, 1, 100, 0}}); },
         {{345, 100}, {342, 0}, {303, 0}}},
        {"export",
         F2Layout::TfiF2_2015,
         [](F2New& b) { b.document(QStringLiteral("2024/07/05"), 1, kThird, {L{1, "70", 1, 0, 100, 0}}); },
         {{348, 100}}},
        {"exempt domestic sale and purchase",
         N,
         [](F2New& b) {
             // The exempt sale of 100 reaches 310, while the exempt purchase of 70 leaves 361
             // empty.
             b.document(QStringLiteral("2024/07/05"), 1, kGreek, {L{1, "70", 1, 0, 100, 0}});
             b.document(QStringLiteral("2024/07/06"), 2, kGreek, {L{2, "20", 1, 0, 70, 0}});
         },
         {{310, 100}, {361, 0}}},
        {"exempt EU purchase not deductible",
         N,
         [](F2New& b) { b.document(QStringLiteral("2024/07/05"), 2, kEu, {L{2, "20", 1, 0, 100, 0, 0, 1}}); },
         {{364, 100}}},
        {"non-deductible purchase",
         N,
         [](F2New& b) { b.document(QStringLiteral("2024/07/05"), 2, kGreek, {L{2, "64", 1, 1, 100, 24, 24, 1}}); },
         {{377, 0}, {361, 0}, {381, 0}}},
        {"taxed on the recipient",
         N,
         [](F2New& b) {
             // The VAT is charged to the recipient, so 100 and its VAT of 24 show on both sides
             // (303 and 366/386), and the exclusion is 100.
             b.document(QStringLiteral("2024/07/05"), 2, kGreek, {L{2, "20", 1, 1, 100, 24, 24, 0, "", "20.14.024"}});
         },
         {{303, 100}, {366, 100}, {386, 24}, {361, 0}},
         24,
         24,
         0,
         100},
        {"investment goods",
         N,
         [](F2New& b) {
             // On TfiF2_2016_New investment goods go to 362/382; the same line under TfiF2_2016
             // goes to 361/381.
             b.document(QStringLiteral("2024/07/05"), 2, kGreek, {L{2, "10", 1, 2, 100, 13, 13, 0, "", "10.00.013"}});
         },
         {{362, 100}, {382, 13}, {361, 0}},
         0,
         13},
        {"investment goods before 2016/07",
         F2Layout::TfiF2_2016,
         [](F2New& b) {
             b.document(QStringLiteral("2024/07/05"), 2, kGreek, {L{2, "10", 1, 2, 100, 13, 13, 0, "", "10.00.013"}});
         },
         {{361, 100}, {381, 13}, {362, 0}},
         0,
         13},
        {"EU acquisition of the islands",
         F2Layout::TfiF2_2015_New,
         [](F2New& b) { b.document(QStringLiteral("2024/07/05"), 2, kEu, {L{2, "20", 2, 2, 100, 9, 9}}); },
         {{304, 100}, {364, 100}, {384, 9}},
         9,
         9,
         0,
         100},
        {"unknown regime",
         N,
         [](F2New& b) { b.document(QStringLiteral("2024/07/05"), 1, kGreek, {L{1, "70", 3, 1, 100, 24}}); },
         {{303, 0}, {310, 0}}},
    };
    // Each case runs on a fresh 2024 company over the third quarter, and all four book sums are
    // checked, including the ones the case leaves at zero.
    for (const Case& c : cases) {
        F2New b(2024);
        c.setUp(b);
        ASSERT_EQ(b.compute(c.layout, kQ3From, kQ3To), QString()) << c.what;
        b.expectBoxes(c.expected, c.what);
        EXPECT_NEAR(b.sums.BooksOutputVat, c.booksOut, 1e-9) << c.what;
        EXPECT_NEAR(b.sums.BooksInputVat, c.booksIn, 1e-9) << c.what;
        EXPECT_NEAR(b.sums.BooksOtherAdditions, c.other, 1e-9) << c.what;
        EXPECT_NEAR(b.sums.TurnoverExclusion, c.exclusion, 1e-9) << c.what;
    }

    // Code 312 lowers the exclusion, so box 312 of a new return grows; a stored return keeps
    // its box 312.
    F2New b(2024);
    // Code 312 with a sale of 1000: the recalculated 312 is 1000 plus the 100 taken out of the
    // exclusion, 1100.
    taxOnly("312", 1)(b);
    b.document(QStringLiteral("2024/07/06"), 1, kGreek, {L{1, "70", 1, 1, 1000, 240, 24}});
    ASSERT_EQ(b.compute(N, kQ3From, kQ3To), QString());
    b.recalc();
    EXPECT_NEAR(b.rec.Amounts(312), 1100, 1e-9);
    // A typed 55 survives a recalculation done as a stored return.
    b.rec.setAmounts(312, 55);
    b.recalc(0, false);
    EXPECT_NEAR(b.rec.Amounts(312), 55, 1e-9);
}

// A code of a box the layout lacks is named, and its amount is in no box of the record, before the
// first rebuild or after; its VAT stays in the books' output VAT.
TEST(F2Return2015, ABoxTheLayoutLacksIsNamedAndInNoBox) {
    F2New b(2024);
    b.taxOnlyAccount("55", "600", 1);
    b.document(QStringLiteral("2024/07/05"), 2, {}, {test::F2Line{3, "55", 1, 0, 100, 24}});
    ASSERT_EQ(b.compute(F2Layout::TfiF2_2016_New, kQ3From, kQ3To), QString());
    // Exactly one account is named, and its message starts with the account, the code and the net
    // value checked below.
    ASSERT_EQ(b.named.size(), 1);
    EXPECT_TRUE(b.named[0].startsWith(u8("Λογαριασμός 55.09, κωδικός 600 (δεν είναι πεδίο της δήλωσης): καθαρή αξία 100,00")))
        << test::str(b.named[0]);
    EXPECT_EQ(b.rec.Amounts(600), 0);
    EXPECT_NEAR(b.sums.BooksOutputVat, 24, 1e-9);
    // The recalculation leaves box 600 at zero as well.
    b.recalc();
    EXPECT_EQ(b.rec.Amounts(600), 0);
}

TEST(F2Return2015, RecordRebuiltAsTheFormRebuildsIt) {
    F2Rec r;
    r.setXrisiCode(3);
    r.setPeriod(2);
    r.setAA(7);
    r.setAfm(QStringLiteral("094014201"));
    // 200 characters of notes are cut to 177 by the rebuild; Title and Olografos have no edit and
    // are cleared.
    r.setText(QStringLiteral("Notes"), QString(200, QLatin1Char('x')));
    r.setText(QStringLiteral("Title"), QStringLiteral("no edit"));
    r.setText(QStringLiteral("Olografos"), QStringLiteral("no edit"));
    r.setFlag(QStringLiteral("sb010"), 1, true);
    r.setFlag(QStringLiteral("sb010"), 2, true);  // not a box of these layouts
    r.setFlag(QStringLiteral("sb504"), 5, true);
    r.setFlag(QStringLiteral("sb110"), 2, true);
    // Each box gets its own number plus 0.004, which the rebuild rounds to the whole number, e.g.
    // 401.004 becomes 401.
    for (int box : {401, 404, 412, 501, 906, 999}) r.setAmounts(box, box + 0.004);
    // 999 is set to 1, which TfiF2_2016_New keeps and which the TfiF2_2015 case below resets to 0
    // and expects to stay 0.
    r.setAmounts(999, 1);

    F2Rec later = r;
    // TfiF2_2016_New keeps 401, 404 and 906, drops 412 and 501, and keeps 999.
    ControlsToRecord(F2Layout::TfiF2_2016_New, later, kToday);
    EXPECT_EQ(later.XrisiCode(), 3);
    EXPECT_EQ(later.Period(), 2);
    EXPECT_EQ(later.AA(), 7);
    EXPECT_EQ(later.Afm(), QStringLiteral("094014201"));
    EXPECT_EQ(later.text(QStringLiteral("Notes")).size(), 177);
    EXPECT_EQ(later.text(QStringLiteral("Title")), QString());
    EXPECT_EQ(later.text(QStringLiteral("Olografos")), QString());
    EXPECT_TRUE(later.flag(QStringLiteral("sb010"), 1));
    EXPECT_FALSE(later.flag(QStringLiteral("sb010"), 2));
    EXPECT_TRUE(later.flag(QStringLiteral("sb504"), 5));
    EXPECT_TRUE(later.flag(QStringLiteral("sb110"), 2));
    // The description follows the flags: with sb010 button 1 the 2016_New rebuild sets this text,
    // and with sb012 button 1 the TfiF2_2015 rebuild below sets another.
    EXPECT_EQ(later.Descr(), u8("Τροποποιητική"));
    EXPECT_EQ(later.KataxDate(), QStringLiteral("20/10/2024"));
    EXPECT_EQ(later.Amounts(401), 401.0);
    EXPECT_EQ(later.Amounts(404), 404.0);
    EXPECT_EQ(later.Amounts(906), 906.0);
    EXPECT_EQ(later.Amounts(412), 0);
    EXPECT_EQ(later.Amounts(501), 0);
    EXPECT_EQ(later.Amounts(999), 1);

    F2Rec first = r;
    first.setFlag(QStringLiteral("sb010"), 1, false);
    first.setFlag(QStringLiteral("sb012"), 1, true);
    first.setAmounts(999, 0);
    // TfiF2_2015 keeps 501 but drops 404.
    ControlsToRecord(F2Layout::TfiF2_2015, first, kToday);
    EXPECT_EQ(first.Descr(), u8("Έκτακτη"));
    EXPECT_EQ(first.Amounts(501), 501.0);
    EXPECT_EQ(first.Amounts(404), 0);
    EXPECT_EQ(first.Amounts(999), 0);

    // The two layouts carry 68 and 71 boxes.
    EXPECT_EQ(f2Boxes(F2Layout::TfiF2_2015).size(), 68u);
    EXPECT_EQ(f2Boxes(F2Layout::TfiF2_2016_New).size(), 71u);
    // Layouts change on 2015/07/01 and 2016/07/01, and 2016/04/01 already falls under TfiF2_2016.
    EXPECT_EQ(f2LayoutOf(QStringLiteral("2015/06/30")), F2Layout::TfiF2_2015);
    EXPECT_EQ(f2LayoutOf(QStringLiteral("2015/07/01")), F2Layout::TfiF2_2015_New);
    EXPECT_EQ(f2LayoutOf(QStringLiteral("2016/04/01")), F2Layout::TfiF2_2016);
    EXPECT_EQ(f2LayoutOf(QStringLiteral("2016/07/01")), F2Layout::TfiF2_2016_New);
}

TEST(F2Return2015, MonthlyPeriodAndCodesThatAreNoNumber) {
    F2New b(2025);
    ASSERT_EQ(b.compute(F2Layout::TfiF2_2016_New, QStringLiteral("01/01/2025"), QStringLiteral("31/01/2025"), 1),
              QString());
    // Period 1 sets the month flag and none of the four quarter flags.
    EXPECT_TRUE(b.rec.flag(QStringLiteral("sb008Month"), 1));
    for (int q = 1; q <= 4; ++q) EXPECT_FALSE(b.rec.flag(QStringLiteral("sb008Trimhno"), q));

    using L = test::F2Line;
    // A code that is not a number stops the computation with a message naming the code and the
    // account.
    b.taxOnlyAccount("55", "4Α1", 1);
    b.document(QStringLiteral("2025/01/05"), 1, kGreek, {L{1, "70", 1, 1, 100, 24}});
    b.document(QStringLiteral("2025/01/06"), 2, {}, {L{3, "55", 1, 0, 100, 24, 0, 0, "", "55.09.000"}});
    EXPECT_EQ(b.compute(F2Layout::TfiF2_2016_New, QStringLiteral("01/01/2025"), QStringLiteral("31/01/2025"), 1),
              u8("Ο κωδικός \"4Α1\" της περιοδικής δήλωσης ΦΠΑ στον λογαριασμό 55.09.000 δεν είναι αριθμός. "
                 "Διορθώστε τον στο λογιστικό σχέδιο και συντάξτε ξανά τη δήλωση."));
    // An empty code: skipped by the two-code layout, no number for the one-code layouts.
    b.taxOnlyAccount("55", "", 1);
    // An empty code passes on the two-code layout but stops TfiF2_2016 with a message.
    EXPECT_EQ(b.compute(F2Layout::TfiF2_2016_New, QStringLiteral("01/01/2025"), QStringLiteral("31/01/2025"), 1),
              QString());
    EXPECT_NE(b.compute(F2Layout::TfiF2_2016, QStringLiteral("01/01/2025"), QStringLiteral("31/01/2025"), 1),
              QString());

    F2New g(2025);
    // A group that is not a number also stops it, with a message giving the account and the line's
    // date.
    g.document(QStringLiteral("2025/01/05"), 2, kGreek, {L{2, "6Χ", 1, 1, 100, 24, 24, 0, "", "6Χ.00.024"}});
    EXPECT_EQ(g.compute(F2Layout::TfiF2_2016_New, QStringLiteral("01/01/2025"), QStringLiteral("31/01/2025"), 1),
              u8("Η ομάδα \"6Χ\" του λογαριασμού 6Χ.00.024 (γραμμή παραστατικού της 05/01/2025) δεν είναι αριθμός. "
                 "Διορθώστε τη γραμμή και συντάξτε ξανά τη δήλωση."));
}

}  // namespace
}  // namespace vlt::vat
