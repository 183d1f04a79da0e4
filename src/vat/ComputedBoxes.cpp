#include "vat/ComputedBoxes.h"

#include <algorithm>
#include <array>

#include "platform/GreekFormat.h"
#include "vat/F2Computation.h"
#include "vat/F3Computation.h"
#include "vat/ReturnRecords.h"

namespace vlt::vat {

namespace {

// The rates and the amount of the probe: any rates of every class, an amount no calculation
// gives by itself.
constexpr std::array<double, 6> kProbeRates{24, 13, 6, 17, 9, 4};
constexpr double kProbeNet = 1000;

bool sameBoxes(const ReturnRecord& a, const ReturnRecord& b) {
    // Box 999 is the switch of the calculation, no amount.
    for (int box = 1; box < kAmountCount; ++box)
        if (a.Amounts(box) != b.Amounts(box)) return false;
    return true;
}

// The F2 of the layout as its window shows it after the computation and the first calculation,
// with the probe's net routed to code (0: nothing routed).
F2Rec probedF2(F2Layout layout, int code) {
    F2Rec rec;
    F2ReturnSums sums;
    if (code > 0) applyF2RoutingCode(layout, rec, sums, code, kProbeNet, 0, 0);
    copyOutputsAside(rec);
    ControlsToRecord(layout, rec);
    F2CalcOptions options;
    options.VatRates = kProbeRates;
    options.newReturn = true;
    AutoCalcVat(layout, rec, sums, options);
    return rec;
}

F3Rec probedF3(int code) {
    F3Rec rec;
    F3ReturnSums sums;
    if (code > 0) applyF3RoutingCode(rec, sums, code, kProbeNet, 0, 0);
    ControlsToRecord(rec);
    F3CalcOptions options;
    options.VatRates = kProbeRates;
    AutoCalcVat(rec, sums, options);
    return rec;
}

F2Rec probedOldF2(int code) {
    F2Rec rec;
    F2BooksVat books;
    if (code > 0) applyOldF2RoutingCode(rec, books, code, kProbeNet, 0, 0);
    for (int k = 1; k <= 6; ++k) rec.setAmounts(980 + k, rec.Amounts(300 + k));
    F2CalcContext context;
    context.VatRates = kProbeRates;
    AutoCalcVat(rec, books, context);
    return rec;
}

template <class Probe>
QSet<int> lostCodesOf(Probe probe) {
    const auto untouched = probe(0);
    QSet<int> lost;
    for (int code = 1; code <= kAmountCount; ++code)
        if (sameBoxes(probe(code), untouched)) lost.insert(code);
    return lost;
}

QString routedAmount(double v) { return greek::formatFixed(v, 2, true); }

}  // namespace

const QSet<int>& f2LostCodes(F2Layout layout) {
    static const std::array<QSet<int>, 4> lost = [] {
        std::array<QSet<int>, 4> sets;
        for (F2Layout l : {F2Layout::TfiF2_2015, F2Layout::TfiF2_2015_New, F2Layout::TfiF2_2016, F2Layout::TfiF2_2016_New})
            sets[size_t(l)] = lostCodesOf([l](int code) { return probedF2(l, code); });
        return sets;
    }();
    return lost[size_t(layout)];
}

const QSet<int>& f3LostCodes() {
    static const QSet<int> lost = lostCodesOf([](int code) { return probedF3(code); });
    return lost;
}

const QSet<int>& oldF2LostCodes() {
    static const QSet<int> lost = lostCodesOf([](int code) { return probedOldF2(code); });
    return lost;
}

bool computedPeriodicBox(int code) {
    // A box of the returns filed today that none of them having it keeps: the F2's 503 is typed
    // where the F3's is its settlement, and it stays a routing code.
    static const QSet<int> computed = [] {
        const std::span<const int> f2 = f2Boxes(F2Layout::TfiF2_2016_New);
        QSet<int> f3(f3Page1Boxes().begin(), f3Page1Boxes().end());
        f3.unite(QSet<int>(f3Page2Boxes().begin(), f3Page2Boxes().end()));
        QSet<int> boxes(f2.begin(), f2.end());
        boxes.unite(f3);
        QSet<int> lost;
        for (int box : boxes) {
            const bool f2Keeps = std::find(f2.begin(), f2.end(), box) != f2.end() &&
                                 !f2LostCodes(F2Layout::TfiF2_2016_New).contains(box);
            const bool f3Keeps = f3.contains(box) && !f3LostCodes().contains(box);
            if (!f2Keeps && !f3Keeps) lost.insert(box);
        }
        return lost;
    }();
    return computed.contains(code);
}

void LostRoutes::add(const QString& account, int code, double net, double vat) {
    auto& sums = m_routes[{account, code}];
    sums.first += net;
    sums.second += vat;
}

QStringList LostRoutes::lines(const QSet<int>& boxesOfReturn) const {
    QStringList out;
    for (const auto& [key, sums] : m_routes) {
        const QString why = boxesOfReturn.contains(key.second) ? QStringLiteral("πεδίο που υπολογίζει η ίδια η δήλωση")
                                                                : QStringLiteral("δεν είναι πεδίο της δήλωσης");
        out << QStringLiteral("Λογαριασμός %1, κωδικός %2 (%3): καθαρή αξία %4, Φ.Π.Α. %5")
                   .arg(key.first, QString::number(key.second), why, routedAmount(sums.first), routedAmount(sums.second));
    }
    return out;
}

}  // namespace vlt::vat
