// The boxes a tax-only account's periodic routing code names: the account editor takes the amount
// boxes of the periodic layouts' page tables (every F2 layout, F3) and no other code. A return
// whose account is routed to any of those codes puts the account's amount into a box that its
// own layout has or names the account, so nothing the editor takes vanishes from the return
// without a word.
#include <gtest/gtest.h>

#include <QDate>
#include <QSet>
#include <algorithm>
#include <functional>

#include "F2Fixture.h"
#include "core/RoutingCodes.h"
#include "vat/F2Computation.h"
#include "vat/F2Computation2015.h"
#include "vat/F3Computation.h"
#include "vat/ReturnPages.h"
#include "vat/ReturnRecords.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/VatHooks.h"

namespace vlt::vat {
namespace routing_boxes_test {

// The boxes a layout draws (its amount boxes kept out of sight, the books' figures among them,
// are none an account is routed to), and every amount box its record keeps.
QSet<int> amountBoxesOfTable(const PageTable& t, bool drawnOnly = true) {
    QSet<int> boxes;
    for (const PageItem& i : t.items)
        if (i.kind == BoxKind::Amount && (i.ruled || !drawnOnly)) boxes.insert(i.amount);
    return boxes;
}

// One periodic return: its window's page table, the quarter it is computed for and its
// computation, which gives the record's amounts of boxes 1 to 998 as computed, then as the window
// shows a new return (recalculated, for the layouts whose boxes follow the books' sums).
struct ReturnKind {
    const char* name;
    int year;
    const char* from;  // "dd/mm/yyyy"
    const char* to;
    std::function<const PageTable&()> table;
    std::function<void(test::F2Company&, const ReturnKind&, std::vector<double>&, std::vector<double>&, QString&)> compute;
};

void olderF2(test::F2Company& b, const ReturnKind& k, std::vector<double>& amounts, std::vector<double>& shown,
             QString& named) {
    F2PeriodArgs a;
    a.XrisiCode = 1;
    a.Period = 2;
    a.StartDate = QString::fromLatin1(k.from);
    a.EndDate = QString::fromLatin1(k.to);
    F2Rec rec;
    F2BooksVat books;
    const EdraRec& c = b.session().CurrentCompany;
    const QString to = a.EndDate;
    const QString stored = to.mid(6, 4) + QLatin1Char('/') + to.mid(3, 2) + QLatin1Char('/') + to.left(2);
    if (IsF2Period2010(c, stored))
        named = ComputeFromBooks2010(b.db(), c, 2, a, rec, books).join(QLatin1Char('\n'));
    else
        named = ComputeFromBooks(b.db(), c, 2, a, rec, books).join(QLatin1Char('\n'));
    for (int box = 1; box <= 998; ++box) amounts[size_t(box)] = shown[size_t(box)] = rec.Amounts(box);
}

std::function<void(test::F2Company&, const ReturnKind&, std::vector<double>&, std::vector<double>&, QString&)> laterF2(
    F2Layout layout) {
    return [layout](test::F2Company& b, const ReturnKind& k, std::vector<double>& amounts, std::vector<double>& shown,
                    QString& named) {
        F2ComputeArgs a;
        a.XrisiCode = 1;
        a.Period = 2;
        a.DateFrom = QString::fromLatin1(k.from);
        a.DateTo = QString::fromLatin1(k.to);
        F2Rec rec;
        F2ReturnSums sums;
        F2CalcOptions o;
        o.newReturn = true;
        // What reaches a box is judged on the return as recalculated below.
        const F2ShownAs shownAs = [&](F2Rec& r, const F2ReturnSums& s) {
            RecalculateReturn(*b.session().dmTables, layout, r, s, o, QDate(2024, 10, 20));
        };
        named = ComputeFromBooks(b.db(), 1, layout, a, rec, sums, shownAs).join(QLatin1Char('\n'));
        for (int box = 1; box <= 998; ++box) amounts[size_t(box)] = rec.Amounts(box);
        RecalculateReturn(*b.session().dmTables, layout, rec, sums, o, QDate(2024, 10, 20));
        for (int box = 1; box <= 998; ++box) shown[size_t(box)] = rec.Amounts(box);
    };
}

std::function<void(test::F2Company&, const ReturnKind&, std::vector<double>&, std::vector<double>&, QString&)> f3(
    bool transitional) {
    return [transitional](test::F2Company& b, const ReturnKind& k, std::vector<double>& amounts, std::vector<double>& shown,
                          QString& named) {
        F3ComputeArgs a;
        a.XrisiCode = 1;
        a.Period = 1;
        a.DateFrom = QString::fromLatin1(k.from);
        a.DateTo = QString::fromLatin1(k.to);
        F3Rec rec;
        F3ReturnSums sums;
        const EdraRec& c = b.session().CurrentCompany;
        named = transitional ? ComputeFromBooks2010(b.db(), c, a, rec, sums) : ComputeFromBooks(b.db(), c, a, rec, sums);
        for (int box = 1; box <= 998; ++box) amounts[size_t(box)] = shown[size_t(box)] = rec.Amounts(box);
    };
}

const std::vector<ReturnKind>& returnKinds() {
    static const std::vector<ReturnKind> kinds = {
        {"F2 of 2012", 2012, "01/04/2012", "30/06/2012", []() -> const PageTable& { return f2PageTable(); }, olderF2},
        {"F2 of 2010", 2010, "01/01/2010", "31/03/2010", []() -> const PageTable& { return f2PageTable(); }, olderF2},
        {"F2 of 2015/04", 2015, "01/04/2015", "30/06/2015",
         []() -> const PageTable& { return f2PageTable2015(F2Layout::TfiF2_2015); }, laterF2(F2Layout::TfiF2_2015)},
        {"F2 of 2015/07", 2015, "01/07/2015", "30/09/2015",
         []() -> const PageTable& { return f2PageTable2015(F2Layout::TfiF2_2015_New); }, laterF2(F2Layout::TfiF2_2015_New)},
        {"F2 of 2016/04", 2016, "01/04/2016", "30/06/2016",
         []() -> const PageTable& { return f2PageTable2015(F2Layout::TfiF2_2016); }, laterF2(F2Layout::TfiF2_2016)},
        {"F2 of 2016/07", 2016, "01/07/2016", "30/09/2016",
         []() -> const PageTable& { return f2PageTable2015(F2Layout::TfiF2_2016_New); }, laterF2(F2Layout::TfiF2_2016_New)},
        {"F3 of 2011", 2011, "01/01/2011", "31/03/2011", []() -> const PageTable& { return f3PageTable(); }, f3(false)},
        {"F3 of 2010", 2010, "01/01/2010", "31/03/2010", []() -> const PageTable& { return f3PageTable(); }, f3(true)},
    };
    return kinds;
}

// The editor's list of periodic codes is the page tables' boxes but those the returns filed today
// compute themselves and those that hold a rate, a coefficient or a percentage: each other box of
// a layout is taken, and a code no layout has is not. The computed ones are the totals, the VAT
// worked out from the outputs and the settlement; box 312, which the newest F2 takes as an
// exclusion from the turnover, the boxes whose amounts the calculation adds up (301, 304, the
// additions 400..403) and the F2's 503 (the F3's settlement) are routing codes. The rates of the
// rows of page 2 (601, 701, 801), the coefficients (631, 721) and the activities' percentages
// (731, 741) are none, while the amounts beside them (611, 711, 811) are.
TEST(RoutingBoxes, ThePeriodicCodesAreTheLayoutsBoxesButTheComputedOnes) {
    installRoutingBoxes();
    const RoutingCodeLists& lists = routingCodeLists();
    ASSERT_TRUE(lists.periodicBox);
    ASSERT_TRUE(lists.periodicComputed);
    ASSERT_TRUE(lists.periodicValue);
    QSet<int> all;
    for (const ReturnKind& k : returnKinds()) all += amountBoxesOfTable(k.table());
    for (int code = 0; code <= 1000; ++code)
        EXPECT_EQ(lists.periodicBox(code), all.contains(code) && !lists.periodicComputed(code) &&
                                               lists.periodicValue(code) == BoxValue::Amount)
            << code;
    for (int code : {307, 311, 331, 332, 333, 334, 335, 336, 337, 367, 387, 410, 411, 428, 430, 470, 480, 502, 511})
        EXPECT_TRUE(lists.periodicComputed(code) && !lists.periodicBox(code)) << code;
    for (int code : {301, 304, 306, 310, 312, 342, 361, 381, 400, 401, 402, 403, 407, 423, 503, 505, 611, 711, 811})
        EXPECT_TRUE(lists.periodicBox(code) && !lists.periodicComputed(code)) << code;
    const struct {
        int code;
        BoxValue value;
    } held[] = {{601, BoxValue::Rate},        {606, BoxValue::Rate},        {701, BoxValue::Rate},
                {709, BoxValue::Rate},        {801, BoxValue::Rate},        {631, BoxValue::Coefficient},
                {721, BoxValue::Coefficient}, {731, BoxValue::Percentage}, {741, BoxValue::Percentage},
                {304, BoxValue::Amount},      {611, BoxValue::Amount}};
    for (const auto& h : held) {
        EXPECT_EQ(lists.periodicValue(h.code), h.value) << h.code;
        if (h.value != BoxValue::Amount) { EXPECT_FALSE(lists.periodicBox(h.code) || lists.periodicComputed(h.code)) << h.code; }
    }
}

// For each periodic layout, an account routed to each amount box the layout shows: the quarter's
// return puts the account's amount in a box of that layout or names the account, never both, and
// puts it in no box the layout has not. (A
// box of a rate, a coefficient or a percentage keeps what it holds: the account is named instead,
// ReturnCodesTest.AnAccountRoutedToARateIsNamedWhenTheReturnIsBuilt.)
TEST(RoutingBoxes, EveryCodeOfALayoutReachesABoxOfIt) {
    for (const ReturnKind& k : returnKinds()) {
        SCOPED_TRACE(k.name);
        test::F2Company b(k.year);
        const QString date = QStringLiteral("%1/%2/%3").arg(QString::fromLatin1(k.from).mid(6, 4),
                                                            QString::fromLatin1(k.from).mid(3, 2), QStringLiteral("15"));
        b.document(date, 2, {}, {{3, "54", 1, 0, 1000, 0}});
        const QSet<int> boxes = amountBoxesOfTable(k.table());
        const QSet<int> kept = amountBoxesOfTable(k.table(), false);
        QList<int> codes;
        for (const PageItem& i : k.table().items)
            if (i.kind == BoxKind::Amount && i.ruled && i.value == BoxValue::Amount) codes << i.amount;
        std::sort(codes.begin(), codes.end());
        std::vector<double> amounts(999), shown(999);
        for (const int code : codes) {
            SCOPED_TRACE(code);
            b.db().exec(QStringLiteral("UPDATE %1 SET TaxisFPAPerCode = ? WHERE Type = 3 AND PrimeLog = '54'")
                            .arg(b.db().qualified(Scope::Shared, QStringLiteral("Log"))),
                        {QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'))});
            std::fill(amounts.begin(), amounts.end(), 0.0);
            std::fill(shown.begin(), shown.end(), 0.0);
            QString named;
            k.compute(b, k, amounts, shown, named);
            for (int box = 1; box <= 998; ++box)
                if (amounts[size_t(box)] != 0) {
                    EXPECT_TRUE(kept.contains(box)) << "an amount in box " << box << ", which the layout has not";
                }
            // In a box the layout shows, as computed or (box 312 of the later layouts, which
            // follows the turnover's exclusions) once recalculated.
            bool inABox = false;
            for (int box = 1; box <= 998; ++box)
                inABox = inABox || ((amounts[size_t(box)] != 0 || shown[size_t(box)] != 0) && boxes.contains(box));
            const bool isNamed = named.contains(QStringLiteral("κωδικός %1 (").arg(code));
            EXPECT_NE(inABox, isNamed) << (inABox ? "in a box the layout shows and named: " : "in no box and not named: ")
                                       << named.toStdString();
        }
    }
}

}  // namespace routing_boxes_test
}  // namespace vlt::vat
