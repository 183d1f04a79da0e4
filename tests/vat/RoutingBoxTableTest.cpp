// The table of the periodic returns' boxes that an account's routing is checked against
// (vat/RoutingBoxTable.cpp, built into the program) is what the probes of the
// computations and the page tables give; and what a page table declares a box to hold (a rate,
// a coefficient, a percentage) is what the computations put there and how the calculation uses it.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "F2Fixture.h"
#include "vat/ComputedBoxes.h"
#include "vat/F2Computation.h"
#include "vat/F2Computation2015.h"
#include "vat/F3Computation.h"
#include "vat/PackedRecord.h"
#include "vat/ReturnPages.h"
#include "vat/ReturnRecords.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"

namespace vlt::vat {
namespace routing_box_table_test {

const PageTable& pageTableOf(PeriodicReturn r) {
    switch (r) {
    case PeriodicReturn::F2Older: return f2PageTable();
    case PeriodicReturn::F2_2015: return f2PageTable2015(F2Layout::TfiF2_2015);
    case PeriodicReturn::F2_2015_New: return f2PageTable2015(F2Layout::TfiF2_2015_New);
    case PeriodicReturn::F2_2016: return f2PageTable2015(F2Layout::TfiF2_2016);
    case PeriodicReturn::F2_2016_New: return f2PageTable2015(F2Layout::TfiF2_2016_New);
    case PeriodicReturn::F3: break;
    }
    return f3PageTable();
}

// The name of a return in the generated file's arrays and in the failures.
const char* nameOf(PeriodicReturn r) {
    switch (r) {
    case PeriodicReturn::F2Older: return "F2Older";
    case PeriodicReturn::F2_2015: return "F2_2015";
    case PeriodicReturn::F2_2015_New: return "F2_2015_New";
    case PeriodicReturn::F2_2016: return "F2_2016";
    case PeriodicReturn::F2_2016_New: return "F2_2016_New";
    case PeriodicReturn::F3: break;
    }
    return "F3";
}

const char* titleOf(PeriodicReturn r) {
    switch (r) {
    case PeriodicReturn::F2Older: return "The F2 of the periods that start by 2015/03/31.";
    case PeriodicReturn::F2_2015: return "The F2 of 2015/04 to 2015/06.";
    case PeriodicReturn::F2_2015_New: return "The F2 of 2015/07 to 2016/03.";
    case PeriodicReturn::F2_2016: return "The F2 of 2016/04 to 2016/06.";
    case PeriodicReturn::F2_2016_New: return "The F2 from 2016/07.";
    case PeriodicReturn::F3: break;
    }
    return "The F3.";
}

// One set of the table: its name in the file, its runs in the table, how it is worked out.
struct TableSet {
    const char* name;
    std::span<const CodeRun> RoutingBoxTable::*runs;
    std::function<QSet<int>(PeriodicReturn)> workedOut;
};

// The amount boxes of the return's window, drawn on its pages or kept out of sight to carry a
// figure through the record (or those of them that hold value).
QSet<int> editsOf(PeriodicReturn r, std::optional<BoxValue> value = std::nullopt) {
    QSet<int> boxes;
    for (const PageItem& i : pageTableOf(r).items)
        if (i.kind == BoxKind::Amount && i.amount > 0 && (!value || i.value == *value)) boxes.insert(i.amount);
    return boxes;
}

const std::vector<TableSet>& tableSets() {
    static const std::vector<TableSet> sets = {
        {"Edits", &RoutingBoxTable::edits, [](PeriodicReturn r) { return editsOf(r); }},
        {"Lost", &RoutingBoxTable::lost, [](PeriodicReturn r) { return probedLostCodes(r); }},
        {"Rates", &RoutingBoxTable::rates, [](PeriodicReturn r) { return editsOf(r, BoxValue::Rate); }},
        {"Coefficients", &RoutingBoxTable::coefficients,
         [](PeriodicReturn r) { return editsOf(r, BoxValue::Coefficient); }},
        {"Percentages", &RoutingBoxTable::percentages, [](PeriodicReturn r) { return editsOf(r, BoxValue::Percentage); }},
    };
    return sets;
}

// The codes as ascending runs, "{301, 311}, {331, 337}", several to a line.
QStringList runsText(const QSet<int>& codes) {
    QList<int> sorted(codes.begin(), codes.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList runs;
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
        runs << QStringLiteral("{%1, %2}").arg(sorted[i]).arg(sorted[j]);
        i = j + 1;
    }
    return runs;
}

// The file vat/RoutingBoxTable.cpp as the probes and the page tables give it now.
QString tableFile() {
    QString text = QStringLiteral(
        "// The boxes of the periodic returns as a tax-only account's routing meets them (ComputedBoxes.h): the\n"
        "// amount boxes of each return's window (drawn or kept out of sight), the codes whose routed amount it\n"
        "// loses, and the boxes that hold a rate, a coefficient or a percentage. Made from the page tables and\n"
        "// the probes of the computations by the test RoutingBoxTable.IsWhatTheProbesAndThePageTablesGive,\n"
        "// which works them out again at every run and, where they differ, fails and prints this file as it\n"
        "// should be (and writes it to the file that VELTRANO_WRITE_ROUTING_TABLE names). Not edited by hand.\n"
        "#include \"vat/ComputedBoxes.h\"\n\nnamespace vlt::vat {\n\nnamespace {\n");
    QStringList rows;
    for (PeriodicReturn r : kPeriodicReturns) {
        text += QStringLiteral("\n// %1\n").arg(QString::fromLatin1(titleOf(r)));
        QStringList fields;
        for (const TableSet& s : tableSets()) {
            const QString array = QStringLiteral("kRouting%1%2").arg(QString::fromLatin1(nameOf(r)), QString::fromLatin1(s.name));
            const QStringList runs = runsText(s.workedOut(r));
            if (runs.isEmpty()) {
                fields << QStringLiteral("{}");
                continue;
            }
            fields << array;
            text += QStringLiteral("constexpr CodeRun %1[] = {").arg(array);
            QString line;
            for (qsizetype i = 0; i < runs.size(); ++i) {
                if (i % 8 == 0) line += QStringLiteral("\n   ");
                line += QLatin1Char(' ') + runs[i] + (i + 1 < runs.size() ? QStringLiteral(",") : QString());
            }
            text += line + QStringLiteral("};\n");
        }
        // The return's entry, its fields wrapped within the width of the code.
        QString row = QStringLiteral("        {");
        QString line = row;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const QString field = fields[i] + (i + 1 < fields.size() ? QStringLiteral(",") : QStringLiteral("},"));
            if (line.size() + field.size() + 1 > 110) {
                row += QStringLiteral("\n         ");
                line = QStringLiteral("         ");
            } else if (i > 0) {
                row += QLatin1Char(' ');
                line += QLatin1Char(' ');
            }
            row += field;
            line += field;
        }
        rows << row;
    }
    text += QStringLiteral(
                "\n}  // namespace\n\nconst RoutingBoxTable& routingBoxTable(PeriodicReturn r) {\n"
                "    static constexpr RoutingBoxTable kTables[] = {\n") +
            rows.join(QLatin1Char('\n')) +
            QStringLiteral("\n    };\n    return kTables[size_t(r)];\n}\n\n}  // namespace vlt::vat\n");
    return text;
}

// The table the program was built with is the one the probes and the page tables give today: a
// change of a computation that changes which codes a return loses (or of a page table, which
// amount boxes its window has and what they hold) fails here, naming the codes, with the table as it should be.
TEST(RoutingBoxTable, IsWhatTheProbesAndThePageTablesGive) {
    QStringList differences;
    for (PeriodicReturn r : kPeriodicReturns) {
        const RoutingBoxTable& table = routingBoxTable(r);
        for (const TableSet& s : tableSets()) {
            const QSet<int> expected = s.workedOut(r);
            QList<int> missing, extra;  // by the table's own look-up
            for (int code = 0; code <= 1000; ++code) {
                const bool inTable = inRuns(table.*s.runs, code);
                if (expected.contains(code) && !inTable) missing << code;
                if (!expected.contains(code) && inTable) extra << code;
            }
            const auto list = [](const QList<int>& codes) {
                return runsText(QSet<int>(codes.begin(), codes.end())).join(QStringLiteral(", "));
            };
            if (!missing.isEmpty())
                differences << QStringLiteral("%1 %2: the table lacks the runs %3").arg(QString::fromLatin1(nameOf(r)),
                                                                              QString::fromLatin1(s.name), list(missing));
            if (!extra.isEmpty())
                differences << QStringLiteral("%1 %2: the table has the runs %3 besides").arg(QString::fromLatin1(nameOf(r)),
                                                                                    QString::fromLatin1(s.name), list(extra));
        }
    }
    const QString wanted = tableFile();
    const QString out = qEnvironmentVariable("VELTRANO_WRITE_ROUTING_TABLE");
    if (!out.isEmpty()) {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << out.toStdString();
        f.write(wanted.toUtf8());
    }
    EXPECT_TRUE(differences.isEmpty()) << differences.join(QLatin1Char('\n')).toStdString()
                                       << "\n\nsrc/vat/RoutingBoxTable.cpp as it should be (or run this test with "
                                          "VELTRANO_WRITE_ROUTING_TABLE=src/vat/RoutingBoxTable.cpp):\n\n"
                                       << wanted.toStdString();
}

// The amount boxes of each return's window are the box lists of its form, drawn or kept out of
// sight, as the forms give them: the F2 up to 2015/03 (218 edits, its outputs as the books give
// them and their VAT as last worked out kept out of sight in 981..986 and 991..996), the four F2
// layouts from 2015/04 (68 and 71 edits, 377 and 981..996 kept out of sight) and the F3 (52 on its
// first page, 147 in the tables of its second).
TEST(RoutingBoxTable, TheEditsAreTheBoxListsOfTheForms) {
    using Runs = std::vector<std::pair<int, int>>;
    const Runs tables = {{601, 606}, {611, 616}, {621, 626}, {631, 636}, {641, 646}, {651, 656}, {661, 666},
                         {620, 620}, {630, 630}, {640, 640}, {650, 650}, {660, 660}, {670, 670}, {701, 709},
                         {711, 719}, {721, 729}, {731, 739}, {741, 749}, {751, 759}, {761, 769}, {720, 720},
                         {770, 770}, {801, 806}, {811, 816}, {821, 826}, {831, 836}, {841, 846}, {820, 820},
                         {830, 830}, {840, 840}, {850, 850}};
    const Runs f2From2015 = {{301, 307}, {310, 312}, {331, 337}, {342, 342}, {345, 345}, {348, 349}, {361, 367},
                             {377, 377}, {381, 387}, {400, 403}, {407, 407}, {410, 411}, {422, 423}, {428, 428},
                             {430, 430}, {470, 470}, {480, 480}, {483, 483}, {502, 503}, {505, 505}, {508, 508},
                             {511, 511}, {981, 986}, {991, 996}};
    const auto with = [](Runs runs, const Runs& more) {
        runs.insert(runs.end(), more.begin(), more.end());
        return runs;
    };
    const struct {
        PeriodicReturn r;
        Runs runs;
        int count;
    } cases[] = {
        {PeriodicReturn::F2Older,
         with({{301, 311}, {331, 337}, {341, 346}, {351, 358}, {371, 378}, {400, 404}, {411, 414}, {420, 420},
               {501, 503}, {511, 514}, {521, 522}, {981, 986}, {991, 996}},
              tables),
         218},
        {PeriodicReturn::F2_2015, with(f2From2015, {{501, 501}}), 68},
        {PeriodicReturn::F2_2015_New, with(f2From2015, {{404, 404}, {906, 908}}), 71},
        {PeriodicReturn::F2_2016, with(f2From2015, {{404, 404}, {906, 908}}), 71},
        {PeriodicReturn::F2_2016_New, with(f2From2015, {{404, 404}, {906, 908}}), 71},
        {PeriodicReturn::F3,
         with({{301, 311}, {331, 337}, {341, 344}, {351, 358}, {371, 378}, {401, 404}, {411, 413}, {420, 420},
               {501, 503}, {511, 513}},
              tables),
         52 + 147},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(nameOf(c.r));
        QSet<int> listed;
        for (const auto& [from, to] : c.runs)
            for (int code = from; code <= to; ++code) listed.insert(code);
        EXPECT_EQ(listed.size(), c.count);
        for (int code = 1; code <= kAmountCount; ++code)
            EXPECT_EQ(inRuns(routingBoxTable(c.r).edits, code), listed.contains(code)) << code;
    }
}

// The look-up of the table's runs: the first and last code of a run and none between two runs.
TEST(RoutingBoxTable, RunsAreLookedUpToTheirEnds) {
    const CodeRun runs[] = {{3, 3}, {10, 12}, {20, 25}};
    const struct {
        int code;
        bool in;
    } cases[] = {{2, false}, {3, true}, {4, false}, {9, false}, {10, true}, {11, true}, {12, true},
                 {13, false}, {19, false}, {20, true}, {25, true}, {26, false}, {0, false}};
    for (const auto& c : cases) EXPECT_EQ(inRuns(runs, c.code), c.in) << c.code;
    EXPECT_FALSE(inRuns({}, 3));
}

// What the computations from the books put in the tables of page 2 stands in the boxes the page
// tables declare for it: the group's VAT rate in the rate column of Β1, Β2 and Γ1, the activity's
// percentages on purchases and on sales in the percentage columns of Β2, their ratio in the
// coefficient column beside them; every other box the computations fill holds an amount.
TEST(RoutingBoxTable, TheComputationsPutRatesAndCoefficientsWhereThePageTablesSay) {
    // Figures no amount of the case takes: the activity's percentages and their ratio.
    constexpr double kOnPurchases = 37, kOnSales = 29.6;
    // A purchase of goods at 23 %: the group's rate of page 2 is 21.
    constexpr double kGroupRate = 21;
    struct Case {
        const char* name;
        PeriodicReturn r;
        int year;
        const char* date;
        std::function<void(test::F2Company&, F2Rec&, F3Rec&)> compute;
    };
    const Case cases[] = {
        {"F2 of 2012", PeriodicReturn::F2Older, 2012, "2012/05/10",
         [](test::F2Company& b, F2Rec& rec, F3Rec&) {
             b.setHeadOfficeCategory("1");  // books of category 1 fill page 2
             const F2PeriodArgs a{1, 2, QStringLiteral("01/04/2012"), QStringLiteral("30/06/2012")};
             F2BooksVat books;
             ComputeFromBooks(b.db(), b.session().CurrentCompany, 1, a, rec, books);
         }},
        {"F3 of 2011", PeriodicReturn::F3, 2011, "2011/02/10",
         [](test::F2Company& b, F2Rec&, F3Rec& rec) {
             F3ComputeArgs a;
             a.XrisiCode = 1;
             a.Period = 1;
             a.DateFrom = QStringLiteral("01/01/2011");
             a.DateTo = QStringLiteral("31/03/2011");
             F3ReturnSums sums;
             ComputeFromBooks(b.db(), b.session().CurrentCompany, a, rec, sums);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::F2Company b(c.year);
        b.addActivity("A", kOnPurchases, kOnSales);
        b.document(QString::fromLatin1(c.date), 2, test::kF2GreekAfm, {{2, "20", 1, 1, 1000, 230, 23, 0, "A"}});
        F2Rec f2;
        F3Rec f3;
        c.compute(b, f2, f3);
        const ReturnRecord& rec = c.r == PeriodicReturn::F3 ? static_cast<const ReturnRecord&>(f3) : f2;
        const double ratio = RoundCents(kOnPurchases / kOnSales);
        std::map<BoxValue, int> seen;
        for (const PageItem& i : pageTableOf(c.r).items) {
            if (i.kind != BoxKind::Amount || i.amount < 600 || i.amount >= 900) continue;
            const double v = rec.Amounts(i.amount);
            if (v == 0) continue;
            ++seen[i.value];
            SCOPED_TRACE(i.amount);
            switch (i.value) {
            case BoxValue::Rate: EXPECT_EQ(v, kGroupRate); break;
            case BoxValue::Percentage: EXPECT_TRUE(v == kOnPurchases || v == kOnSales) << v; break;
            case BoxValue::Coefficient: EXPECT_EQ(v, ratio); break;
            case BoxValue::Amount:
                EXPECT_TRUE(v != kGroupRate && v != kOnPurchases && v != kOnSales && v != ratio) << v;
                break;
            }
        }
        // The rate of Β1, Β2 and Γ1, both percentages of Β2 and their ratio, and amounts.
        EXPECT_EQ(seen[BoxValue::Rate], 3);
        EXPECT_EQ(seen[BoxValue::Percentage], 2);
        EXPECT_EQ(seen[BoxValue::Coefficient], 1);
        EXPECT_GE(seen[BoxValue::Amount], 3);
    }
}

// A rate, a coefficient or a percentage has no currency: put every amount box of a return in
// another unit (ten times each amount) and its calculation gives every amount box ten times what
// it gave, and every box of a rate, a coefficient or a percentage the same. A box declared an
// amount that the calculation uses as a rate or a factor (or the other way round) breaks this.
TEST(RoutingBoxTable, OnlyTheAmountBoxesFollowTheCurrency) {
    constexpr double kUnit = 10;
    // Plausible figures of every kind; the rates are those of the classes of page 2.
    constexpr double kRates[] = {9, 4.5, 19, 6, 3, 13};
    const auto fill = [&](PeriodicReturn r, ReturnRecord& rec, double unit) {
        int n = 0;
        for (const PageItem& i : pageTableOf(r).items) {
            if (i.kind != BoxKind::Amount || i.amount <= 0) continue;
            const int row = i.amount % 10;
            switch (i.value) {
            case BoxValue::Rate: rec.setAmounts(i.amount, kRates[size_t(std::max(0, row - 1) % 6)]); break;
            case BoxValue::Coefficient: rec.setAmounts(i.amount, row % 2 ? 1.5 : 1.1); break;
            case BoxValue::Percentage: rec.setAmounts(i.amount, i.amount / 10 % 10 == 3 ? 25 : 20); break;
            case BoxValue::Amount:
                // Whole hundreds, so that a rate or a factor gives whole cents; the inputs of Β1
                // (611..616) above the costs taken off them, as in a real table.
                rec.setAmounts(i.amount, unit * 100 * (1 + (n++ * 7) % 23) * (i.amount / 10 == 61 ? 100 : 1));
                break;
            }
        }
    };
    const auto calculate = [&](PeriodicReturn r, double unit) -> std::vector<double> {
        std::vector<double> out(size_t(kAmountCount) + 1);
        const std::array<double, 6> rates{24, 13, 6, 17, 9, 4};
        if (r == PeriodicReturn::F3) {
            F3Rec rec;
            fill(r, rec, unit);
            F3CalcOptions o;
            o.VatRates = rates;
            AutoCalcVat(rec, F3ReturnSums{}, o);
            for (int box = 1; box <= kAmountCount; ++box) out[size_t(box)] = rec.Amounts(box);
        } else if (r == PeriodicReturn::F2Older) {
            F2Rec rec;
            fill(r, rec, unit);
            F2CalcContext context;
            context.VatRates = rates;
            AutoCalcVat(rec, F2BooksVat{}, context);
            for (int box = 1; box <= kAmountCount; ++box) out[size_t(box)] = rec.Amounts(box);
        } else {
            const F2Layout layout = r == PeriodicReturn::F2_2015       ? F2Layout::TfiF2_2015
                                    : r == PeriodicReturn::F2_2015_New ? F2Layout::TfiF2_2015_New
                                    : r == PeriodicReturn::F2_2016     ? F2Layout::TfiF2_2016
                                                                       : F2Layout::TfiF2_2016_New;
            F2Rec rec;
            fill(r, rec, unit);
            F2CalcOptions o;
            o.VatRates = rates;
            AutoCalcVat(layout, rec, F2ReturnSums{}, o);
            for (int box = 1; box <= kAmountCount; ++box) out[size_t(box)] = rec.Amounts(box);
        }
        return out;
    };
    for (PeriodicReturn r : kPeriodicReturns) {
        SCOPED_TRACE(nameOf(r));
        const std::vector<double> once = calculate(r, 1), tenfold = calculate(r, kUnit);
        int amounts = 0, others = 0;
        for (const PageItem& i : pageTableOf(r).items) {
            if (i.kind != BoxKind::Amount || i.amount <= 0) continue;
            SCOPED_TRACE(i.amount);
            const double a = once[size_t(i.amount)], b = tenfold[size_t(i.amount)];
            if (i.value == BoxValue::Amount) {
                EXPECT_NEAR(b, kUnit * a, 0.011 * kUnit) << "an amount box";
                amounts += a != 0;
            } else {
                EXPECT_NEAR(b, a, 1e-9) << "a box of a rate, a coefficient or a percentage";
                others += a != 0;
            }
        }
        EXPECT_GT(amounts, 20);
        EXPECT_EQ(others > 0, r == PeriodicReturn::F2Older || r == PeriodicReturn::F3);
    }
}

}  // namespace routing_box_table_test
}  // namespace vlt::vat
