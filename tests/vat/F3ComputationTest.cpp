// The F3 return without its window: the filling from the quarter's purchases on small
// hand-checked companies, the record rebuilt from the boxes and the automatic calculation.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "F2Fixture.h"
#include "support/KeptAmounts.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/Storage.h"
#include "vat/F3Computation.h"
#include "vat/PeriodDocuments.h"

namespace vlt::vat {
namespace {

using test::u8;
using Boxes = std::map<int, double>;
using L = test::F2Line;

// Counterparty AFMs from the F2 fixture: purchase() uses the Greek one unless told otherwise, and
// a purchase from kEu is the only case in EdgesOfTheComputation expected to set flag sb110 at 1
// rather than at 2.
const QString kGreek = test::kF2GreekAfm;
const QString kEu = test::kF2EuAfm;
// A fixed date handed to RecalculateReturn and ControlsToRecord, so the rebuilt record's KataxDate
// is always 20/04/2011 whatever the clock says.
const QDate kToday(2011, 4, 20);

// One company of one year whose rec and sums persist between calls: compute fills them from the
// books, and recalc and expectBoxes then work on that same record, so recalc must follow a
// compute.
class F3New : public test::F2Company {
public:
    // The year is kept to date the quarter in compute and each purchase on 10 February of that
    // year, which lies inside the quarter.
    explicit F3New(int year) : F2Company(year), m_year(year) {}

    // The first quarter of the year; the message of a computation that could not go on, else empty.
    QString compute(bool transitional = false, double box412 = 0, double credit = 0) {
        // Both outputs are emptied first so a second compute in the same test, such as the carried
        // debit in GoldenQuarterOf2011, starts from nothing rather than adding to the earlier
        // record.
        rec.clear();
        sums = F3ReturnSums{};
        F3ComputeArgs a;
        a.XrisiCode = 1;
        a.Period = 1;
        a.DateFrom = QStringLiteral("01/01/%1").arg(m_year);
        a.DateTo = QStringLiteral("31/03/%1").arg(m_year);
        // EdgesOfTheComputation passes a credit of 50; with only income documents it surfaces
        // unchanged in box 401.
        a.CarriedCredit = credit;
        a.Box412Amount = box412;
        try {
            const EdraRec& c = session().CurrentCompany;
            // notice is assigned only when the computation returns; a ReturnComputeError ends it
            // and its message is returned instead, as CodesAndGroupsThatAreNoNumber expects.
            notice = transitional ? ComputeFromBooks2010(db(), c, a, rec, sums) : ComputeFromBooks(db(), c, a, rec, sums);
        } catch (const ReturnComputeError& e) {
            return e.message();
        }
        return {};
    }
    void recalc(int ekproth = 0) {
        // Ekproth is the surcharge percentage: with 10 on a payable 57.5, box 512 becomes 5.75 and
        // box 513 becomes 63.25.
        rec.setInt32(QStringLiteral("Ekproth"), ekproth);
        RecalculateReturn(*session().dmTables, session().CurrentCompany, rec, sums, F3CalcOptions{}, kToday);
    }
    void purchase(const L& line, const char* type = "F2T", const QString& afm = kGreek) {
        // A one-line document of type F2T, or F2C for the credit-note case.
        document(QStringLiteral("%1/02/10").arg(m_year), 2, afm, {line}, type);
    }
    void expectBoxes(const Boxes& expected, const char* what) const {
        // A tolerance of 1e-9 demands the exact amount; each failing box is reported with the
        // stage it belongs to.
        for (const auto& [box, v] : expected) EXPECT_NEAR(rec.Amounts(box), v, 1e-9) << what << ": box " << box;
    }

    F3Rec rec;
    F3ReturnSums sums;
    QString notice;

private:
    int m_year;
};

TEST(F3Return, GoldenQuarterOf2011) {
    F3New b(2011);
    b.addActivity("A", 25, 20);
    // 1000 net with 230 VAT at 23 % under activity A, whose coefficients are 25 and 20: box 751 =
    // 25 / 20 = 1.25, and box 811 = 1000 × 1.25 = 1250.
    b.purchase(L{2, "20", 1, 1, 1000, 230, 23, 0, "A"});
    ASSERT_EQ(b.compute(), QString());
    EXPECT_EQ(b.notice, QString());
    b.expectBoxes({{353, 1000}, {601, 21}, {701, 21}, {801, 21}, {611, 1000}, {711, 1000}, {731, 25}, {741, 20},
                   {751, 1.25}, {811, 1250}},
                  "computed");
    // The books' input VAT is the purchase's own 230.
    EXPECT_NEAR(b.sums.BooksInputVat, 230, 1e-9);
    EXPECT_FALSE(b.rec.flag(QStringLiteral("sb110"), 1));
    EXPECT_TRUE(b.rec.flag(QStringLiteral("sb110"), 2));
    EXPECT_TRUE(b.rec.flag(QStringLiteral("sb008Trimhno"), 1));
    EXPECT_EQ(b.rec.text(QStringLiteral("Address")), u8("ΕΡΜΟΥ 12"));
    EXPECT_EQ(b.rec.text(QStringLiteral("DoyCode")), QStringLiteral("1104"));

    F3Rec computed = b.rec;
    b.recalc();
    // Traced: 303 = 1250, 333 = 1250 × 23 % = 287.5, 373 = 230, so 511 = 287.5 − 230 = 57.5; 412
    // is 0 because compute was given no carried amount.
    b.expectBoxes({{620, 1000}, {670, 1000}, {720, 1000}, {761, 1250}, {770, 1250}, {841, 1250}, {850, 1250},
                   {303, 1250}, {307, 1250}, {311, 1250}, {333, 287.5}, {337, 287.5}, {358, 1000}, {373, 230},
                   {378, 230}, {420, 230}, {402, 0}, {412, 0}, {511, 57.5}, {513, 57.5}, {512, 0}},
                  "recalculated");
    EXPECT_FALSE(b.rec.flag(QStringLiteral("sb201"), 1));
    // Box 721 holds no margin, so the quotient 1.25 is the one applied, and it is marked by the
    // second sb201 flag.
    EXPECT_TRUE(b.rec.flag(QStringLiteral("sb201"), 2));
    EXPECT_EQ(b.rec.text(QStringLiteral("Olografos")), AmountInWords(57.5));
    EXPECT_EQ(b.rec.Descr(), u8("Αρχική"));

    b.recalc(10);
    b.expectBoxes({{512, 5.75}, {513, 63.25}}, "surcharge 10 %");
    EXPECT_EQ(b.rec.text(QStringLiteral("Olografos")), AmountInWords(63.25));

    // The small debit carried from the previous quarter stays in box 412.
    ASSERT_EQ(b.compute(false, 2.5), QString());
    b.recalc();
    // A second recalc must give the same figures, so 412 is not subtracted twice.
    b.recalc();
    b.expectBoxes({{412, 2.5}, {420, 227.5}, {511, 60}}, "carried 2.50");
}

TEST(F3Return, TransitionalQuarterOf2010) {
    F3New b(2010);
    b.addActivity("A", 25, 20);
    // A second purchase at 21 %: 500 net with 105 VAT, which lands in the second row (602, 612,
    // and 812 = 500 × 1.25 = 625).
    b.purchase(L{2, "20", 1, 1, 1000, 190, 19, 0, "A"});
    b.purchase(L{2, "20", 1, 4, 500, 105, 21, 0, "A"});
    ASSERT_EQ(b.compute(true), QString());
    b.expectBoxes({{601, 19}, {602, 21}, {611, 1000}, {612, 500}, {811, 1250}, {812, 625}, {353, 1500}}, "computed");
    // 190 + 105 = 295, kept for the old rates.
    EXPECT_NEAR(b.sums.OldRatesInputVat[2], 295, 1e-9);
    b.recalc();
    // Each row is taxed at its own rate: 1250 × 19 % + 625 × 21 % = 237.5 + 131.25 = 368.75, and
    // 511 = 368.75 − 295 = 73.75.
    b.expectBoxes({{303, 1875}, {333, 368.75}, {373, 295}, {511, 73.75}}, "recalculated");

    EdraRec c;
    c.XrisiStartDate = QStringLiteral("2010/01/01");
    // With a year starting on 2010/01/01 and Code072 "0", only the period ending 2010/03/31 counts
    // as old-rate; Code072 "1" extends this to 2010/06/30, and a year starting in 2009 is never
    // old-rate.
    c.Code072 = QStringLiteral("0");
    EXPECT_TRUE(IsF3OldRatePeriod(c, QStringLiteral("2010/03/31")));
    EXPECT_FALSE(IsF3OldRatePeriod(c, QStringLiteral("2010/06/30")));
    c.Code072 = QStringLiteral("1");
    EXPECT_TRUE(IsF3OldRatePeriod(c, QStringLiteral("2010/06/30")));
    c.XrisiStartDate = QStringLiteral("2009/01/01");
    EXPECT_FALSE(IsF3OldRatePeriod(c, QStringLiteral("2010/03/31")));

    // An extraordinary return shows no end date: the rule applies to the period's last day.
    b.rec.setText(QStringLiteral("DateEos"), QString());
    b.recalc();
    EXPECT_NEAR(b.rec.Amounts(333), 368.75, 1e-9);
}

// Page 2 and the settlement from typed boxes, at a rate of 100 % for box 303.
TEST(F3Return, TablesAndSettlementFromTypedBoxes) {
    // Per row i: margin in 72i, coefficients in 73i/74i, the expected quotient in 75i, both sb201
    // flags, and the outputs in 76i.
    struct Row {
        double margin, onPurchases, onSales;
        double quotient;
        bool first, second;
        double outputs;
    } rows[] = {{1.25, 30, 20, 1.5, false, true, 1500},
                {1.60, 30, 20, 1.5, true, false, 1600},
                {0, 10, 30, 0.33, false, true, 333},
                {0, 10, 0, 0, false, false, 0}};
    F3Rec r;
    for (int i = 1; i <= 4; ++i) {
        const Row& row = rows[i - 1];
        // 1000 of purchases in each of boxes 711 to 714.
        r.setAmounts(710 + i, 1000);
        r.setAmounts(720 + i, row.margin);
        r.setAmounts(730 + i, row.onPurchases);
        r.setAmounts(740 + i, row.onSales);
    }
    // Two rows of table Γ1 at 13 % add up in box 306.
    r.setAmounts(801, 13);
    r.setAmounts(811, 100);
    r.setAmounts(802, 13);
    r.setAmounts(812, 50);
    F3CalcOptions o;
    // Default options and empty sums, so only the typed boxes feed the calculation.
    AutoCalcVat(r, F3ReturnSums{}, o);
    for (int i = 1; i <= 4; ++i) {
        const Row& row = rows[i - 1];
        EXPECT_NEAR(r.Amounts(750 + i), row.quotient, 1e-9) << i;
        EXPECT_EQ(r.flag(QStringLiteral("sb201"), 2 * i - 1), row.first) << i;
        EXPECT_EQ(r.flag(QStringLiteral("sb201"), 2 * i), row.second) << i;
        EXPECT_NEAR(r.Amounts(760 + i), row.outputs, 1e-9) << i;
    }
    EXPECT_NEAR(r.Amounts(770), 1500 + 1600 + 333, 1e-9);
    EXPECT_NEAR(r.Amounts(306), 150, 1e-9);

    struct Settlement {
        double output, input;
        int ekproth;
        Boxes expected;
        bool words;
    } cases[] = {{3.00, 0, 0, {{511, 3}, {512, 0}, {513, 0}}, true},
                 {3.01, 0, 0, {{511, 3.01}, {513, 3.01}}, true},
                 {100, 0, 10, {{511, 100}, {512, 10}, {513, 110}}, true},
                 {3, 10, 5, {{501, 7}, {502, 7}, {511, 0}, {512, 0}, {513, 0}}, false}};
    for (const Settlement& c : cases) {
        F3Rec s;
        s.setAmounts(303, c.output);
        s.setAmounts(353, c.input);
        s.setInt32(QStringLiteral("Ekproth"), c.ekproth);
        // A non-empty value, so the check below proves Olografos is rewritten, or cleared in the
        // credit case.
        s.setText(QStringLiteral("Olografos"), QStringLiteral("πριν"));
        F3CalcOptions so;
        // A 100 % rate makes box 333 equal to box 303.
        so.VatRates = {100, 0, 0, 0, 0, 0};
        so.noCalc402_412 = true;
        AutoCalcVat(s, F3ReturnSums{}, so);
        for (const auto& [box, v] : c.expected) EXPECT_NEAR(s.Amounts(box), v, 1e-9) << c.output << " box " << box;
        EXPECT_EQ(s.text(QStringLiteral("Olografos")), c.words ? AmountInWords(s.Amounts(513)) : QString()) << c.output;
    }
}

TEST(F3Return, EdgesOfTheComputation) {
    struct Case {
        const char* what;
        int year;
        // Each case's setUp adds documents to a company that already has activity A (25, 20);
        // booksOut and booksIn are the expected book VAT sums, and eu says which sb110 flag is
        // set.
        std::function<void(F3New&)> setUp;
        Boxes expected;
        double booksOut = 0, booksIn = 0;
        bool eu = false;
    };
    const Case cases[] = {
        {"income documents only",
         2011,
         [](F3New& b) { b.document(QStringLiteral("2011/02/10"), 1, kGreek, {L{1, "70", 1, 1, 1000, 230, 23}}); },
         {{303, 0}, {353, 0}, {601, 0}, {401, 50}}},
        {"standard rate in 2009",
         2009,
         [](F3New& b) { b.purchase(L{2, "20", 1, 1, 100, 19, 19, 0, "A"}); },
         {{601, 19}, {701, 19}, {801, 19}},
         0,
         19},
        {"standard rate in 2011",
         2011,
         [](F3New& b) { b.purchase(L{2, "20", 1, 1, 100, 23, 23, 0, "A"}); },
         {{601, 21}},
         0,
         23},
        {"one activity at two rates",
         2011,
         [](F3New& b) {
             b.purchase(L{2, "20", 1, 1, 100, 23, 23, 0, "A"});
             b.purchase(L{2, "20", 1, 2, 200, 26, 13, 0, "A"});
         },
         {{601, 10}, {611, 200}, {602, 21}, {612, 100}, {701, 10}, {711, 200}, {702, 21}, {711, 200}, {712, 100}},
         0,
         49},
        {"credit note",
         2011,
         [](F3New& b) {
             b.purchase(L{2, "20", 1, 1, 1000, 230, 23, 0, "A"});
             b.purchase(L{2, "20", 1, 1, 200, 46, 23, 0, "A"}, "F2C");
         },
         {{353, 800}, {611, 800}, {711, 800}, {811, 1000}},
         0,
         184},
        {"non-deductible expense and goods",
         2011,
         [](F3New& b) {
             // The last argument 1 leaves the expense out of 357/377, while the goods line still
             // counts in 353 and 711.
             b.purchase(L{2, "64", 1, 1, 100, 23, 23, 1});
             b.purchase(L{2, "20", 1, 1, 100, 23, 23, 1, "A"});
         },
         {{357, 0}, {377, 0}, {353, 100}, {711, 100}},
         0,
         23},
        {"deductible expense",
         2011,
         [](F3New& b) { b.purchase(L{2, "64", 1, 1, 100, 23, 23}); },
         {{357, 100}, {377, 23}, {353, 0}}},
        {"EU purchase of goods",
         2011,
         [](F3New& b) { b.purchase(L{2, "20", 1, 1, 100, 23, 23, 0, "A"}, "F2T", kEu); },
         {{353, 100}, {303, 100}, {341, 100}},
         23,
         23,
         true},
        {"fixed asset",
         2011,
         [](F3New& b) { b.purchase(L{2, "10", 2, 2, 100, 8, 8}); },
         {{354, 100}, {344, 100}, {601, 0}},
         0,
         8},
        {"exempt goods",
         2011,
         [](F3New& b) { b.purchase(L{2, "20", 1, 0, 100, 0, 0, 0, "A"}); },
         {{310, 100}, {601, 0}, {611, 100}, {701, 0}, {711, 100}}},
        {"activity the company lacks",
         2011,
         [](F3New& b) { b.purchase(L{2, "20", 1, 1, 100, 23, 23, 0, "ZZ"}); },
         {{711, 100}, {731, 0}, {741, 0}, {751, 0}, {811, 0}},
         0,
         23},
        {"tax-only code 357",
         2011,
         [](F3New& b) {
             // taxOnlyAccount ties account 55 to the return code it routes to; the second case
             // does the same with 303, where the 23 counts as output VAT.
             b.taxOnlyAccount("55", "357", 2);
             b.document(QStringLiteral("2011/02/10"), 2, {}, {L{3, "55", 1, 0, 100, 23}});
         },
         {{357, 100}, {377, 23}}},
        {"tax-only code 402",
         2011,
         [](F3New& b) { b.document(QStringLiteral("2011/02/10"), 2, {}, {L{3, "54", 1, 0, 100, 0}}); },
         {{402, 100}}},
        {"tax-only code 303",
         2011,
         [](F3New& b) {
             b.taxOnlyAccount("55", "303", 1);
             b.document(QStringLiteral("2011/02/10"), 2, {}, {L{3, "55", 1, 0, 100, 23}});
         },
         {{303, 100}},
         23},
    };
    for (const Case& c : cases) {
        F3New b(c.year);
        b.addActivity("A", 25, 20);
        c.setUp(b);
        // Every case computes with a carried credit of 50 and must not stop with an error.
        ASSERT_EQ(b.compute(false, 0, 50), QString()) << c.what;
        b.expectBoxes(c.expected, c.what);
        EXPECT_NEAR(b.sums.BooksOutputVat, c.booksOut, 1e-9) << c.what;
        EXPECT_NEAR(b.sums.BooksInputVat, c.booksIn, 1e-9) << c.what;
        EXPECT_EQ(b.rec.flag(QStringLiteral("sb110"), 1), c.eu) << c.what;
        // Exactly one of the two sb110 flags is set.
        EXPECT_EQ(b.rec.flag(QStringLiteral("sb110"), 2), !c.eu) << c.what;
    }
}

// An activity whose coefficient on purchases or on sales is stored as no number: its purchases take
// no row of page 2 (never worked out at a coefficient of 0) and the return names them with it;
// another activity's row is the first.
TEST(F3Return, AnActivityWhoseCoefficientTheReadingRefusesIsLeftOutOfPageTwoByName) {
    // F4 and F5 are the activity's two coefficient columns; every stored form that is not a number
    // is written into M1's column in turn.
    for (const char* column : {"F4", "F5"}) {
        for (const test::StoredForm& form : test::kStoredForms) {
            if (form.number) continue;
            SCOPED_TRACE(std::string(column) + ", " + form.name);
            F3New b(2011);
            b.addActivity("M1", 20, 20);
            b.addActivity("M2", 30, 25);
            b.db().exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE F2 = 'M1'")
                            .arg(b.db().qualified(Scope::Company, QStringLiteral("Mskk")), QLatin1String(column),
                                 QLatin1String(form.sql)));
            // M1 with 100 and M2 with 200, both at 23 %; only M2 can take a row.
            b.purchase(L{2, "20", 1, 1, 100, 0, 23, 0, "M1"});
            b.purchase(L{2, "20", 1, 1, 200, 0, 23, 0, "M2"});
            ASSERT_EQ(b.compute(), QString());
            const char* which = QByteArray(column) == "F4" ? "ο συντελεστής στις αγορές της δραστηριότητας"
                                                           : "ο συντελεστής στις πωλήσεις της δραστηριότητας";
            EXPECT_EQ(test::str(b.notice),
                      test::str(u8("Οι πίνακες της δεύτερης σελίδας δεν έχουν γραμμή για τα παρακάτω, που έμειναν εκτός "
                                   "δήλωσης:\nΔραστηριότητα M1 με συντελεστή 21%: αγορές 100,00 (") +
                                test::unreadAmount(which, form) + u8(")")));
            // M2 takes the first row: 751 = 30 / 25 = 1.2 and 811 = 200 × 1.2 = 240; nothing is in
            // 712.
            b.expectBoxes({{711, 200}, {731, 30}, {741, 25}, {751, 1.2}, {712, 0}, {611, 200}, {811, 240}}, form.name);
            // The whole return is the one whose purchase of M1 names no activity.
            F3New without(2011);
            without.addActivity("M2", 30, 25);
            without.purchase(L{2, "20", 1, 1, 100, 0, 23, 0, ""});
            without.purchase(L{2, "20", 1, 1, 200, 0, 23, 0, "M2"});
            ASSERT_EQ(without.compute(), QString());
            EXPECT_EQ(without.notice, QString());
            // Leaving M1 out must produce the same record as a purchase that names no activity.
            EXPECT_EQ(b.rec.Details(), without.rec.Details());
        }
    }
}

TEST(F3Return, WhatTheTablesHaveNoRowForIsNamed) {
    F3New b(2011);
    for (int a = 1; a <= 12; ++a) {
        const QByteArray code = QByteArray("M") + QByteArray::number(a);
        b.addActivity(code.constData(), 20, 20);
        // Activity Mk buys 10 × k, and the coefficients 20 / 20 give a quotient of 1.
        b.purchase(L{2, "20", 1, 1, 10.0 * a, 0, 23, 0, code.constData()});
    }
    ASSERT_EQ(b.compute(), QString());
    for (int k = 1; k <= 9; ++k) EXPECT_NEAR(b.rec.Amounts(710 + k), 10.0 * k, 1e-9) << k;
    // Only the first nine rows fit: 10 + 20 + … + 90 = 450, and at a quotient of 1 box 811 equals
    // it.
    EXPECT_NEAR(b.rec.Amounts(611), 450, 1e-9);
    EXPECT_NEAR(b.rec.Amounts(811), 450, 1e-9);
    EXPECT_EQ(b.rec.Amounts(720), 0);  // the total box, not a tenth row
    EXPECT_EQ(b.notice, u8("Οι πίνακες της δεύτερης σελίδας δεν έχουν γραμμή για τα παρακάτω, που έμειναν εκτός "
                           "δήλωσης:\n"
                           "Δραστηριότητα M10 με συντελεστή 21%: αγορές 100,00 (ο πίνακας Β2 έχει εννέα γραμμές)\n"
                           "Δραστηριότητα M11 με συντελεστή 21%: αγορές 110,00 (ο πίνακας Β2 έχει εννέα γραμμές)\n"
                           "Δραστηριότητα M12 με συντελεστή 21%: αγορές 120,00 (ο πίνακας Β2 έχει εννέα γραμμές)"));

    // Seven rate groups in the transitional computation: the seventh has no row of Β1 and Γ1.
    F3New t(2010);
    t.addActivity("A", 20, 20);
    const struct {
        int type, kat;
        double rate;
    } rates[] = {{1, 1, 19}, {1, 2, 9}, {1, 3, 4.5}, {2, 1, 13}, {2, 2, 6}, {2, 3, 3}, {1, 1, 21}};
    for (const auto& r : rates) t.purchase(L{2, "20", r.type, r.kat, 100, 0, r.rate, 0, "A"});
    ASSERT_EQ(t.compute(true), QString());
    for (int j = 1; j <= 6; ++j) EXPECT_NE(t.rec.Amounts(600 + j), 0) << j;
    EXPECT_EQ(t.rec.Amounts(607), 0);
    EXPECT_EQ(t.rec.Amounts(617), 0);
    EXPECT_EQ(t.rec.Amounts(707), 0);
    EXPECT_NE(t.notice.indexOf(u8("Συντελεστής 21%: δραστηριότητες A, αγορές 100,00")), -1) << t.notice.toStdString();
}

TEST(F3Return, CodesAndGroupsThatAreNoNumber) {
    F3New b(2011);
    // An empty return code on account 55 stops the computation with the message below.
    b.taxOnlyAccount("55", "", 1);
    b.document(QStringLiteral("2011/02/10"), 2, {}, {L{3, "55", 1, 0, 100, 23}});
    EXPECT_EQ(b.compute(), u8("Ο κωδικός \"\" της περιοδικής δήλωσης ΦΠΑ στον λογαριασμό 55.09 δεν είναι αριθμός. "
                              "Διορθώστε τον στο λογιστικό σχέδιο και συντάξτε ξανά τη δήλωση."));
    F3New g(2011);
    // A group that is not a number also stops it, and the message names the group.
    g.purchase(L{2, "2Χ", 1, 1, 100, 23, 23});
    EXPECT_NE(g.compute().indexOf(u8("Η ομάδα \"2Χ\"")), -1);
}

TEST(F3Return, RecordRebuiltAsTheFormRebuildsIt) {
    F3Rec r;
    r.setXrisiCode(2);
    r.setPeriod(4);
    r.setAA(9);
    r.setText(QStringLiteral("Olografos"), QStringLiteral("ΛΕΞΕΙΣ"));
    r.setText(QStringLiteral("Code013"), QStringLiteral("ΛΟΓΟΣ"));
    r.setInt32(QStringLiteral("Ekproth"), 7);
    r.setFlag(QStringLiteral("sb010"), 2, true);
    r.setFlag(QStringLiteral("sb201"), 1, true);
    // Flags 1 and 2 of sb201 are both set here.
    r.setFlag(QStringLiteral("sb201"), 2, true);  // both: shown, and so kept, as the first
    r.setFlag(QStringLiteral("sb201"), 4, true);
    // Each amount has 0.126 added, and the rebuild rounds it to two decimals, as in 311.13; boxes
    // 600 and 851 are not kept and come back as 0.
    for (int box : {311, 513, 600, 620, 711, 770, 850, 851}) r.setAmounts(box, box + 0.126);
    ControlsToRecord(r, kToday);
    EXPECT_EQ(r.XrisiCode(), 2);
    EXPECT_EQ(r.Period(), 4);
    EXPECT_EQ(r.AA(), 9);
    EXPECT_EQ(r.text(QStringLiteral("Olografos")), u8("ΛΕΞΕΙΣ"));
    EXPECT_EQ(r.text(QStringLiteral("Code013")), u8("ΛΟΓΟΣ"));
    EXPECT_EQ(r.int32(QStringLiteral("Ekproth")), 7);
    EXPECT_EQ(r.Descr(), u8("Ανακλητική"));
    // The entry date is kToday as dd/MM/yyyy.
    EXPECT_EQ(r.KataxDate(), QStringLiteral("20/04/2011"));
    EXPECT_TRUE(r.flag(QStringLiteral("sb201"), 1));
    EXPECT_FALSE(r.flag(QStringLiteral("sb201"), 2));
    EXPECT_FALSE(r.flag(QStringLiteral("sb201"), 3));
    EXPECT_TRUE(r.flag(QStringLiteral("sb201"), 4));
    for (int box : {311, 513, 620, 711, 770, 850}) EXPECT_EQ(r.Amounts(box), box + 0.13) << box;
    EXPECT_EQ(r.Amounts(600), 0);
    EXPECT_EQ(r.Amounts(851), 0);
    // The counts of boxes on the two pages that the rebuild keeps.
    EXPECT_EQ(f3Page1Boxes().size(), 52u);
    EXPECT_EQ(f3Page2Boxes().size(), 147u);
}

}  // namespace
}  // namespace vlt::vat
