#include "vat/ComputedBoxes.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <climits>
#include <cmath>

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

// The account a probe of what a return's calculation reads of a code (kReadProbeNet) is routed
// under through the code's rule: one of no chart.
const QString kProbeAccount = QStringLiteral("\u0001");

// The codes 1..999 that some set of codes holds, for a look-up of one bit.
using CodeBits = std::bitset<1000>;

}  // namespace

PeriodicReturn periodicReturnOf(F2Layout layout) {
    switch (layout) {
    case F2Layout::TfiF2_2015: return PeriodicReturn::F2_2015;
    case F2Layout::TfiF2_2015_New: return PeriodicReturn::F2_2015_New;
    case F2Layout::TfiF2_2016: return PeriodicReturn::F2_2016;
    case F2Layout::TfiF2_2016_New: break;
    }
    return PeriodicReturn::F2_2016_New;
}

namespace {

// The F2 layout of a return from 2015/04 (periodicReturnOf turned round).
F2Layout layoutOf(PeriodicReturn r) {
    switch (r) {
    case PeriodicReturn::F2_2015: return F2Layout::TfiF2_2015;
    case PeriodicReturn::F2_2015_New: return F2Layout::TfiF2_2015_New;
    case PeriodicReturn::F2_2016: return F2Layout::TfiF2_2016;
    default: break;
    }
    return F2Layout::TfiF2_2016_New;
}

}  // namespace

bool inRuns(std::span<const CodeRun> runs, int code) {
    // Ascending runs: the first that ends at or after the code holds it, or none does.
    const auto it = std::lower_bound(runs.begin(), runs.end(), code, [](const CodeRun& r, int c) { return r.to < c; });
    return it != runs.end() && it->from <= code;
}

bool lostCode(PeriodicReturn r, int code) { return inRuns(routingBoxTable(r).lost, code); }

BoxValue boxValue(PeriodicReturn r, int code) {
    const RoutingBoxTable& t = routingBoxTable(r);
    if (inRuns(t.rates, code)) return BoxValue::Rate;
    if (inRuns(t.coefficients, code)) return BoxValue::Coefficient;
    if (inRuns(t.percentages, code)) return BoxValue::Percentage;
    return BoxValue::Amount;
}

QSet<int> probedLostCodes(PeriodicReturn r) {
    switch (r) {
    case PeriodicReturn::F2Older: return lostCodesOf([](int code) { return probedOldF2(code); });
    case PeriodicReturn::F3: return lostCodesOf([](int code) { return probedF3(code); });
    case PeriodicReturn::F2_2015: return lostCodesOf([](int code) { return probedF2(F2Layout::TfiF2_2015, code); });
    case PeriodicReturn::F2_2015_New:
        return lostCodesOf([](int code) { return probedF2(F2Layout::TfiF2_2015_New, code); });
    case PeriodicReturn::F2_2016: return lostCodesOf([](int code) { return probedF2(F2Layout::TfiF2_2016, code); });
    case PeriodicReturn::F2_2016_New: break;
    }
    return lostCodesOf([](int code) { return probedF2(F2Layout::TfiF2_2016_New, code); });
}

bool computedPeriodicBox(int code) {
    // A box of the returns filed today that none of them having it keeps: the F2's 503 is typed
    // where the F3's is its settlement, and it stays a routing code. A few hundred look-ups in
    // the table, once.
    static const CodeBits computed = [] {
        const std::span<const int> f2 = f2Boxes(F2Layout::TfiF2_2016_New);
        const std::span<const int> p1 = f3Page1Boxes(), p2 = f3Page2Boxes();
        CodeBits inF2, inF3;
        for (int box : f2) inF2.set(size_t(box));
        for (int box : p1) inF3.set(size_t(box));
        for (int box : p2) inF3.set(size_t(box));
        CodeBits lost;
        for (int box = 1; box < 1000; ++box) {
            if (!inF2[size_t(box)] && !inF3[size_t(box)]) continue;
            const bool f2Keeps = inF2[size_t(box)] && !lostCode(PeriodicReturn::F2_2016_New, box);
            const bool f3Keeps = inF3[size_t(box)] && !lostCode(PeriodicReturn::F3, box);
            if (!f2Keeps && !f3Keeps) lost.set(size_t(box));
        }
        return lost;
    }();
    return code > 0 && code < 1000 && computed[size_t(code)];
}

BoxValue periodicBoxValue(int code) {
    for (PeriodicReturn r : kPeriodicReturns)
        if (const BoxValue v = boxValue(r, code); v != BoxValue::Amount) return v;
    return BoxValue::Amount;
}

int routedBox(PeriodicReturn r, int code) {
    const bool laterF2 = r != PeriodicReturn::F2Older && r != PeriodicReturn::F3;
    return laterF2 && code >= 351 && code <= 357 ? 361 : code;
}

bool routeCarriesVat(PeriodicReturn r, int code) {
    // A line of VAT alone, of the sales' book and of the expenses' book, through the code's rule:
    // its VAT reaches a box or a sum of the books, or nothing.
    const auto reaches = [](const ReturnRecord& rec, std::initializer_list<double> sums) {
        for (int box = 1; box <= kAmountCount; ++box)
            if (rec.Amounts(box) != 0) return true;
        return std::any_of(sums.begin(), sums.end(), [](double v) { return v != 0; });
    };
    for (const int taxisType : {1, 2}) {
        switch (r) {
        case PeriodicReturn::F2Older: {
            F2Rec rec;
            F2BooksVat books;
            applyOldF2RoutingCode(rec, books, code, 0, 1, taxisType);
            if (reaches(rec, {books.BooksOutputVat, books.BooksInputVat, books.AccountsTo402})) return true;
            break;
        }
        case PeriodicReturn::F3: {
            F3Rec rec;
            F3ReturnSums sums;
            applyF3RoutingCode(rec, sums, code, 0, 1, taxisType);
            if (reaches(rec, {sums.BooksOutputVat, sums.BooksInputVat, sums.BooksOtherAdditions})) return true;
            break;
        }
        default: {
            F2Rec rec;
            F2ReturnSums sums;
            applyF2RoutingCode(layoutOf(r), rec, sums, code, 0, 1, taxisType);
            if (reaches(rec, {sums.BooksOutputVat, sums.BooksInputVat, sums.BooksOtherAdditions, sums.TurnoverExclusion}))
                return true;
        }
        }
    }
    return false;
}

bool LostRoutes::takesAmount(int code) const { return boxValue(m_return, code) == BoxValue::Amount; }

void LostRoutes::add(const QString& account, int code, double net, double vat, int taxisType, double appliedNet,
                     double lineVat) {
    auto& sums = m_routes[{account, code}];
    sums.first += net;
    sums.second += vat;
    Applied& applied = m_applied[{account, code, taxisType}];
    applied.taxisType = taxisType;
    applied.net += appliedNet;
    applied.vat += vat;
    applied.lineVat += lineVat;
}

void LostRoutes::forEachRemoved(const Removed& removed, const std::function<void(int, const Applied&, int)>& f) const {
    for (const auto& [key, parts] : removed) {
        const auto& [account, code] = key;
        if (parts & RoutedProbe) {
            // Applied with the opposite sign: the probe's amount taken away through the rule.
            Applied probe;
            probe.net = kReadProbeNet;
            f(code, probe, RoutedBoxes);
            continue;
        }
        for (auto it = m_applied.lower_bound({account, code, INT_MIN});
             it != m_applied.end() && std::get<0>(it->first) == account && std::get<1>(it->first) == code; ++it)
            f(code, it->second, parts);
    }
}

std::pair<int, int> LostRoutes::booksBoxes() const {
    const bool older = m_return == PeriodicReturn::F2Older || m_return == PeriodicReturn::F3;
    return {402, older ? 412 : 422};
}

LostRoutes::Settled LostRoutes::settle(const Shown& shown) const {
    Settled out;
    if (m_routes.empty()) return out;
    // Each removal's boxes, worked out once.
    std::map<Removed, std::vector<double>> made;
    const auto boxesOf = [&](const Removed& removed) -> const std::vector<double>& {
        auto it = made.find(removed);
        if (it == made.end()) {
            std::vector<double> boxes(size_t(kAmountCount) + 1, 0.0);
            shown(removed, boxes);
            it = made.emplace(removed, std::move(boxes)).first;
        }
        return it->second;
    };
    const RoutingBoxTable& table = routingBoxTable(m_return);
    // Each code's accounts, and why its accounts are named (none yet: the return counts its amount).
    std::map<int, QStringList> accountsOf;
    for (const auto& [key, sums] : m_routes) accountsOf[key.second] << key.first;
    std::map<int, QString> why;
    const auto name = [&](int code, const QString& reason) {
        why[code] = reason;
        for (const QString& account : accountsOf[code]) out.removed[{account, code}] = RoutedBoxes;
    };
    for (const auto& [code, accounts] : accountsOf) {
        if (inRuns(table.rates, code))
            name(code, QStringLiteral("πεδίο συντελεστή Φ.Π.Α., όχι ποσού"));
        else if (inRuns(table.coefficients, code))
            name(code, QStringLiteral("πεδίο συντελεστή, όχι ποσού"));
        else if (inRuns(table.percentages, code))
            name(code, QStringLiteral("πεδίο ποσοστού, όχι ποσού"));
        else if (!inRuns(table.edits, routedBox(m_return, code)))
            name(code, QStringLiteral("δεν είναι πεδίο της δήλωσης"));
    }
    // The return counts a code's amount when the amount routed stands in the code's box: the box
    // as shown and stored with the code's routes against the same box without them (their boxes
    // taken out), whatever the size of the period's figures. An amount that leaves the box where it
    // is was dropped by the calculation (a box it sets from other figures, 521 zeroed below its
    // bounds, a floor the period's other figures already hold) and is named. Only an amount too
    // small to move the box (nothing, a fraction of a cent the window rounds away) counts in a box
    // the calculation passes on: the probe's amount taken away through the code's rule moves it.
    const auto counts = [&](const Removed& current, const std::vector<double>& built, int code) {
        const size_t box = size_t(routedBox(m_return, code));
        Removed without = current;
        for (const QString& account : accountsOf[code]) without[{account, code}] = RoutedBoxes;
        if (std::fabs(boxesOf(without)[box] - built[box]) >= 0.005) return true;
        Removed probed = current;
        probed[{kProbeAccount, code}] = RoutedProbe;
        return std::fabs(boxesOf(probed)[box] - built[box]) >= 0.005;
    };
    // The return as built leaves out every code named, and a code whose box the return sets or
    // keeps by the figures (the settlement's 503 of a credit quarter) is judged on those figures:
    // so every code is judged again once another is named, until none is.
    for (bool namedMore = true; namedMore;) {
        namedMore = false;
        const Removed current = out.removed;
        const std::vector<double>& built = boxesOf(current);
        for (const auto& [code, accounts] : accountsOf) {
            if (why.count(code) || counts(current, built, code)) continue;
            name(code, QStringLiteral("πεδίο που υπολογίζει η ίδια η δήλωση"));
            namedMore = true;
        }
    }
    out.lines = namedLines(why, out.removed, boxesOf(out.removed), boxesOf);
    return out;
}

QStringList LostRoutes::namedLines(const std::map<int, QString>& why, const Removed& removed,
                                   const std::vector<double>& built, const BoxesOfRemoval& boxesOf) const {
    // What the return as built counts of each named account: its VAT, through the difference from
    // the books. The amounts one account's VAT moves the boxes of the difference by, each with the
    // others kept, add up to what the return holds because of all of them unless a floor of those
    // boxes lies between (the return with none of them against the return as built): then each
    // box is stated once, for all of them.
    const auto [box402, boxBooks] = booksBoxes();
    const int booksBoxesOf[] = {box402, boxBooks};
    struct Named {
        std::pair<QString, int> key;
        QString why;
        double net, vat;
        std::map<int, double> moved;  // by the account's VAT alone, the others kept
    };
    std::vector<Named> named;
    Removed none = removed;
    for (const auto& [key, sums] : m_routes) {
        const auto reason = why.find(key.second);
        if (reason == why.end()) continue;
        Removed whole = removed;
        whole[key] = RoutedWhole;
        none[key] = RoutedWhole;
        const std::vector<double>& without = boxesOf(whole);
        Named n{key, reason->second, sums.first, sums.second, {}};
        for (const int box : booksBoxesOf)
            if (const double moved = built[size_t(box)] - without[size_t(box)]; std::fabs(moved) >= 0.005) n.moved[box] = moved;
        named.push_back(std::move(n));
    }
    if (named.empty()) return {};
    const std::vector<double>& withNone = boxesOf(none);
    std::map<int, double> total, summed;
    bool adds = true;
    for (const int box : booksBoxesOf) {
        total[box] = built[size_t(box)] - withNone[size_t(box)];
        for (const Named& n : named)
            if (const auto it = n.moved.find(box); it != n.moved.end()) summed[box] += it->second;
        if (std::fabs(summed[box] - total[box]) >= 0.005) adds = false;
    }
    QStringList lines;
    if (!adds) {
        QStringList boxes;
        for (const int box : booksBoxesOf)
            if (std::fabs(total[box]) >= 0.005 || std::fabs(summed[box]) >= 0.005)
                boxes << QStringLiteral("κωδ. %1: %2").arg(box).arg(routedAmount(total[box]));
        lines << QStringLiteral("Ο Φ.Π.Α. των λογαριασμών που ακολουθούν λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από "
                                "βιβλία όλος μαζί (%1)")
                     .arg(boxes.join(QStringLiteral(", ")));
    }
    for (const Named& n : named) {
        QString line = QStringLiteral("Λογαριασμός %1, κωδικός %2 (%3): καθαρή αξία %4")
                           .arg(n.key.first, QString::number(n.key.second), n.why, routedAmount(n.net));
        if (!routeCarriesVat(m_return, n.key.second)) {
            // The rule takes no VAT of the line (the turnover's exclusion, the other additions).
        } else if (n.moved.empty()) {
            line += QStringLiteral(", Φ.Π.Α. %1").arg(routedAmount(n.vat));
        } else if (!adds) {
            line += QStringLiteral("· ο Φ.Π.Α. %1 λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία μαζί με των άλλων "
                                   "(σύνολο πιο πάνω)")
                        .arg(routedAmount(n.vat));
        } else {
            QStringList counted;
            for (const auto& [box, moved] : n.moved) counted << QStringLiteral("κωδ. %1: %2").arg(box).arg(routedAmount(moved));
            line += QStringLiteral("· ο Φ.Π.Α. %1 λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία (%2)")
                        .arg(routedAmount(n.vat), counted.join(QStringLiteral(", ")));
        }
        lines << line;
    }
    return lines;
}

}  // namespace vlt::vat
