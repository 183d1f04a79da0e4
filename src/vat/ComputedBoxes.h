#pragma once
// The boxes of the periodic returns as a tax-only account's routing meets them. An amount routed
// to a box that the return's calculation sets itself is overwritten and reaches no box of the
// return; one routed to a box that holds the VAT rate of a row, a coefficient or a percentage
// would stand there for that figure. The account editor refuses such a code, and the computation
// of a return names every account routed there with its amounts, instead of letting them vanish
// or pass for a rate.
//
// The codes a return loses are found from the computations themselves, never listed by hand: an
// amount is routed to each code in turn as a tax-only line is routed, the record is rebuilt from
// the form's boxes and calculated as the window does, and a code whose amount changes no box of
// the return is one the return loses (probedLostCodes). What a box holds is declared by the page
// tables beside each box. Both are worked out when the program is built, not while a clerk waits:
// the table of RoutingBoxTable.cpp holds them, and a test works them out again from the probes and
// the page tables and fails, printing the table as it should be, where they differ.
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <span>
#include <utility>

#include "core/RoutingCodes.h"
#include "vat/F2Computation2015.h"

namespace vlt::vat {

// The periodic returns whose boxes a routing code names: the F2 of the periods that start by
// 2015/03/31, the four F2 layouts from 2015/04 and the F3.
enum class PeriodicReturn { F2Older, F2_2015, F2_2015_New, F2_2016, F2_2016_New, F3 };
inline constexpr PeriodicReturn kPeriodicReturns[] = {PeriodicReturn::F2Older,     PeriodicReturn::F2_2015,
                                                      PeriodicReturn::F2_2015_New, PeriodicReturn::F2_2016,
                                                      PeriodicReturn::F2_2016_New, PeriodicReturn::F3};
PeriodicReturn periodicReturnOf(F2Layout layout);

// The codes from..to.
struct CodeRun {
    int from = 0;
    int to = 0;
};

// What the program knows of one return's boxes, ascending runs of codes: the amount boxes its
// pages draw; the codes 1..999 whose routed amount it loses (a box its calculation sets, or none
// of its boxes); the drawn boxes that hold a rate, a coefficient or a percentage.
struct RoutingBoxTable {
    std::span<const CodeRun> drawn, lost, rates, coefficients, percentages;
};
// The table made when the program was built (RoutingBoxTable.cpp).
const RoutingBoxTable& routingBoxTable(PeriodicReturn r);
bool inRuns(std::span<const CodeRun> runs, int code);

// Whether the return loses an amount routed to code (from the table).
bool lostCode(PeriodicReturn r, int code);
// What the return's box of that code holds (Amount also for a code that is no box of it).
BoxValue boxValue(PeriodicReturn r, int code);

// The probes, worked out at each call (the program reads the table; the tests compare the two):
// the codes 1..999 whose routed amount the return loses.
QSet<int> probedLostCodes(PeriodicReturn r);

// A box of the returns filed today (the F2 of the newest layout, the F3) that each of them having
// it sets in its own calculation: no routing code may name it.
bool computedPeriodicBox(int code);
// What the periodic returns hold in the box of that code: the rate, coefficient or percentage of
// the layouts that draw it so (none of the layouts draws a code as two of them), else Amount.
BoxValue periodicBoxValue(int code);

// The accounts a computation routed to a code its return loses, with their amounts: one entry per
// account and code, net and VAT summed over the period's lines.
class LostRoutes {
public:
    explicit LostRoutes(PeriodicReturn r) : m_return(r) {}
    // Whether the return loses an amount routed to code: a box its calculation sets, none of its
    // boxes, or a box that holds a rate, a coefficient or a percentage.
    bool loses(int code) const;
    // Whether an amount routed to code may be added to its box: never to a rate, a coefficient
    // or a percentage, which keeps what it holds.
    bool takesAmount(int code) const;
    void add(const QString& account, int code, double net, double vat);
    bool isEmpty() const { return m_routes.empty(); }
    // One line per account and code, naming why: «Λογαριασμός 54.00.000, κωδικός 307 (πεδίο που
    // υπολογίζει η ίδια η δήλωση): καθαρή αξία 1.000,00, Φ.Π.Α. 240,00»; a code none of the
    // return's drawn boxes has «(δεν είναι πεδίο της δήλωσης)»; a box of a rate «(πεδίο
    // συντελεστή Φ.Π.Α., όχι ποσού)», of a coefficient «(πεδίο συντελεστή, όχι ποσού)», of a
    // percentage «(πεδίο ποσοστού, όχι ποσού)».
    QStringList lines() const;

private:
    PeriodicReturn m_return;
    std::map<std::pair<QString, int>, std::pair<double, double>> m_routes;
};

}  // namespace vlt::vat
