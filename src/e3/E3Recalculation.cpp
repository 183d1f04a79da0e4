#include "e3/E3Recalculation.h"

#include <cstring>
#include <initializer_list>
#include <memory>

#include "core/Common.h"
#include "platform/Dialogs.h"

namespace vlt::e3 {

namespace {

class Recalculation {
public:
    explicit Recalculation(E3Record& rec) : r(rec), d(rec.Details) {}

    void run() {
        if (d.CalcOff != 0) return;
        sales();
        grossProfit();
        results();
        percentages();
        timingDifferences();
        taxableResults();
        incomeAndExpenses();
        buildingContracts();
    }

private:
    // An amount beyond what the record keeps to the cent is read and written as it was worked
    // out, never as the 6-byte real rounds it.
    long double V(int n) const { return r.amount(d.Codes[n]); }
    void S(int n, long double v) { setCodeAmount(r, d.Codes[n], v, n); }
    // [5yy] := [1yy] + [2yy] + [3yy] + [4yy].
    void totalColumn(int yy) { S(500 + yy, V(100 + yy) + V(200 + yy) + V(300 + yy) + V(400 + yy)); }
    // [x yy] for x = 1 to 4 (to 5 with withTotal).
    template <typename F>
    void columns(int last, F f) {
        for (int x = 1; x <= last; ++x) f(x * 100);
    }

    // 1. Sales.
    void sales() {
        S(100, V(161));
        S(200, V(261));
        S(300, V(361));
        S(400, V(461));
        S(500, V(100) + V(200) + V(300) + V(400));
    }

    // 2. Cost of sales and gross profit.
    void grossProfit() {
        S(107, V(101) + V(102) - V(103) - V(104) + V(105) - V(106));
        S(206, V(201) + V(202) - V(203) - V(204) - V(205));
        S(306, V(301) + V(302) - V(303) - V(304) - V(305));
        S(211, V(207) - V(208) - V(209) - V(210));
        S(311, V(307) - V(308) - V(309) - V(310));
        S(213, V(206) + V(211) + V(212));
        S(316, V(312) + V(313) - V(314) - V(315));
        S(319, V(316) + V(317) - V(318));
        S(120, V(107));
        S(220, V(213));
        S(320, V(306) + V(311) + V(319));
        S(420, V(401));
        S(520, V(120) + V(220) + V(320) + V(420));
        columns(5, [&](int x) { S(x + 21, V(x) - V(x + 20)); });
    }

    // 3. Results.
    void results() {
        columns(4, [&](int x) {
            S(x + 22, V(x + 62) + V(x + 64) + V(x + 65) + V(x + 66) + V(x + 67) + V(x + 68) + V(x + 70));
        });
        totalColumn(22);
        totalColumn(23);
        totalColumn(25);
        columns(5, [&](int x) { S(x + 26, V(x + 21) + V(x + 22) - V(x + 23) - V(x + 25)); });
        columns(4, [&](int x) { S(x + 24, V(x + 26) + V(x + 87)); });
        S(524, V(526) + V(187) + V(287) + V(387) + V(487));
        columns(4, [&](int x) { S(x + 27, V(x + 63)); });
        totalColumn(27);
        columns(4, [&](int x) { S(x + 28, V(x + 86)); });
        totalColumn(28);
        columns(5, [&](int x) { S(x + 29, V(x + 26) + V(x + 27) - V(x + 28)); });
        r.setAmount(d.Code048, V(529));
    }

    // 4. Percentages, 0 where the divisor is not above 0.
    void percentages() {
        const auto percent = [](long double a, long double b) -> long double { return b > 0 ? a / b * 100 : 0; };
        columns(5, [&](int x) { S(x + 30, percent(V(x + 21), V(x))); });
        columns(4, [&](int x) { S(x + 31, percent(V(x + 21), V(x + 20))); });
        columns(4, [&](int x) { S(x + 32, percent(V(x + 29), V(x))); });
    }

    // 5. Timing differences between the accounting and the tax base.
    void timingDifferences() {
        if (V(706) > V(714)) {
            S(722, 0);
            S(730, V(706) - V(714));
        } else {
            S(722, V(714) - V(706));
            S(730, 0);
        }
        if (V(707) > V(715)) {
            S(723, V(707) - V(715));
            S(731, 0);
        } else {
            S(723, 0);
            S(731, V(715) - V(707));
        }
        S(732, V(722) + V(723));
        S(733, V(730) + V(731));
    }

    // 6. Taxable results of a sole proprietorship; emptied for any other business.
    void taxableResults() {
        if (d.CompIsAtomiki == 0) {
            for (auto* block : {&d.PinCode144, &d.PinCode244, &d.PinCode344, &d.PinCode444, &d.PinCode544})
                std::memset(static_cast<void*>(block), 0, sizeof *block);
            for (auto* block : {&d.PinCode150, &d.PinCode250, &d.PinCode350, &d.PinCode450, &d.PinCode550})
                std::memset(static_cast<void*>(block), 0, sizeof *block);
            const auto clear = [&](int from, int to) {
                for (int n = from; n <= to; ++n) S(n, 0);
            };
            clear(140, 152);
            clear(156, 158);
            clear(240, 252);
            clear(256, 259);
            clear(340, 352);
            clear(356, 358);
            clear(440, 453);
            clear(456, 458);
            clear(540, 559);
            return;
        }
        columns(5, [&](int x) { S(x + 40, V(x + 29)); });
        const auto taxable = [&](int x) {
            return V(x + 40) + V(x + 41) - V(x + 42) + V(x + 43) - V(x + 44) - V(x + 45) - V(x + 46) - V(x + 47) -
                   V(x + 48) - V(x + 49) - V(x + 50) - V(x + 57) - V(x + 51) - V(x + 58) - V(x + 56);
        };
        columns(3, [&](int x) { S(x + 52, taxable(x)); });
        // Services: box 007 (article 12 paragraph 2 (f) of law 4172/2013) moves the result to 453.
        if (d.Code007 != 0) {
            S(453, taxable(400));
            S(452, 0);
        } else {
            S(452, taxable(400));
            S(453, 0);
        }
        for (int yy : {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 57, 51, 58, 56}) totalColumn(yy);
        S(552, V(152) + V(252) + V(452));
        S(559, V(259));
        S(553, V(352));
        S(554, V(453));
        S(555, V(552) + V(553) + V(554));
    }

    // 7. Income, expenses and other information.
    void incomeAndExpenses() {
        columns(4, [&](int x) {
            long double t = 0;
            for (int yy = 61; yy <= 70; ++yy) t += V(x + yy);
            S(x + 60, t);
        });
        totalColumn(60);
        r.setAmount(d.Code047, V(560));
        for (int yy = 61; yy <= 70; ++yy) totalColumn(yy);
        columns(4, [&](int x) {
            long double t = 0;
            for (int yy = 81; yy <= 90; ++yy) t += V(x + yy);
            S(x + 80, t);
        });
        totalColumn(80);
        for (int yy = 81; yy <= 90; ++yy) totalColumn(yy);
        totalColumn(95);
        totalColumn(96);
        S(597, V(197) + V(297) + V(497));
        for (int n = 880; n <= 883; ++n) S(n, V(n - 80) + V(n - 60) + V(n - 40) + V(n - 20));
        totalColumn(98);
    }

    // 8. Net profits of the building contracts: gross income of row k (656 to 659) by the row's
    // coefficient.
    void buildingContracts() {
        for (int k = 1; k <= 4; ++k) {
            PString<8>& coefficient = d.BuildingContracts[k - 1].KathSynt;
            QString text = coefficient.value();
            // The text is checked (and a decimal comma made a point) before it is read, so that
            // "1,5" counts as 1.5 per cent at once.
            const bool ok = CheckShare(text);
            double n = 0, dd = 0;
            if (ok)
                ParseShare(text, n, dd);
            else
                text.clear();
            coefficient.set(text);
            S(660 + k, dd > 0 ? V(655 + k) * n / dd : 0);
        }
        S(655, V(651) + V(652) + V(653) + V(654));
        S(660, V(656) + V(657) + V(658) + V(659));
        S(665, V(661) + V(662) + V(663) + V(664));
    }

    E3Record& r;
    E3Details& d;
};

}  // namespace

void RecalculateE3(E3Record& rec) {
    if (rec.Details.CalcOff != 0) return;
    // Computed on a copy, so that a result beyond the 6-byte real's range leaves the record whole.
    auto work = std::make_unique<E3Record>(rec);
    try {
        Recalculation(*work).run();
    } catch (const E3AmountOverflow& e) {
        Dialogs::message(e3AmountOverflowMessage(e.code()), Icon::Warning);
        return;
    }
    rec = *work;
}

}  // namespace vlt::e3
