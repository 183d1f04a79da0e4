#pragma once
// The boxes of the periodic returns as a tax-only account's routing meets them. An amount routed
// to a box that the return's calculation sets itself is overwritten and reaches no box of the
// return; one routed to a box that holds the VAT rate of a row, a coefficient or a percentage
// would stand there for that figure. The account editor refuses such a code, and a return built
// from the books names every account whose routed amount does not stand in its box, with its
// amounts, instead of letting them vanish or pass for a rate (LostRoutes).
//
// What the account editor refuses is found from the computations themselves, never listed by
// hand: an amount is routed to each code in turn as a tax-only line is routed, the record is
// rebuilt from the form's boxes and calculated as the window does, and a code whose amount changes
// no box of an empty return is one the return loses (probedLostCodes). What a box holds is
// declared by the page tables beside each box. Both are worked out when the program is built, not
// while a clerk waits: the table of RoutingBoxTable.cpp holds them, and a test works them out
// again from the probes and the page tables and fails, printing the table as it should be, where
// they differ. A return being built does not go by that table: what it names is decided on the
// period's own figures (LostRoutes::lines).
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "core/RoutingCodes.h"
#include "vat/F2Computation2015.h"
#include "vat/RoutedParts.h"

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

// What the program knows of one return's boxes, ascending runs of codes: the amount boxes of its
// window, drawn on its pages or kept out of sight to carry a figure through the record (377 and
// 981..996 of the F2); the codes 1..999 whose routed amount it loses (a box its calculation sets,
// or none of its boxes); the boxes that hold a rate, a coefficient or a percentage.
struct RoutingBoxTable {
    std::span<const CodeRun> edits, lost, rates, coefficients, percentages;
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

// The box of the return that an amount routed to code is added to: the code's own box, but for
// the F2 from 2015/04, which adds the codes 351 to 357 of the older layouts to its box 361.
int routedBox(PeriodicReturn r, int code);

// Whether a code's rule adds a routed line's VAT anywhere (asked of the rule itself): not where it
// routes the net alone, to the other additions of the books (402) or, on the F2 from 2016/07, to
// the turnover's exclusion (312).
bool routeCarriesVat(PeriodicReturn r, int code);

// Every tax-only account a computation routed, with its amounts: one entry per account and code,
// net and VAT summed over the period's lines, and what the computation added for them, so that the
// period's figures can be made again without an account's routed amounts (RoutedParts.h).
//
// Which of them the return leaves out is decided on the period's own figures by the return's own
// calculation (settle): an account's routed amount counts when the box of its code is an amount
// box of the return's window (drawn or kept out of sight) and the amount routed changes a figure
// of the return as built, shown and stored (through its box, the turnover's exclusion, the other
// additions of the books), whatever the size of the period's figures; an amount that changes none
// is named, the return the same without it, unless it is too small to change a figure in a box
// the calculation passes on (nothing, a fraction of a cent). Every other account is named with its
// amounts, and taken out of the return by its boxes: the return as built is the return without
// them, in every box it shows, stores (hidden boxes too), prints or sends. What it still counts of a named account is the
// account's VAT, which stays in the books' sums; where the difference from the books (402, and 412
// or 422) carries it, the account's line says so, with the box and the amount, or, where a floor
// of those boxes keeps the accounts' amounts from adding up, one line says it for all of them. So
// a box the calculation sets from other figures (the outputs of table Γ1, the settlement of a
// debit quarter, a row of table Β2 filled from the purchases) names what was routed there on the
// figures that set it, and a box that keeps what was routed (503 of a credit quarter, 371 of the
// F3 of early 2010) names nothing.
class LostRoutes {
public:
    explicit LostRoutes(PeriodicReturn r) : m_return(r) {}
    // Whether an amount routed to code may be added to its box: never to a rate, a coefficient
    // or a percentage, which keeps what it holds.
    bool takesAmount(int code) const;
    // One tax-only line routed to code: its net and VAT as named, and what the computation added
    // for it (appliedNet: the net added to the box, 0 where the box takes no amount; lineVat: the
    // VAT at the line's own rate the computation of two rate sets keeps beside the books' sums).
    void add(const QString& account, int code, double net, double vat, int taxisType, double appliedNet,
             double lineVat = 0);
    bool isEmpty() const { return m_routes.empty(); }

    // What the computation added for one account's lines routed to a code under one TaxisType.
    struct Applied {
        int taxisType = 0;
        double net = 0;
        double vat = 0;
        double lineVat = 0;
    };
    // The parts (RoutedParts) of each account's routes to a code taken out of the return.
    using Removed = std::map<std::pair<QString, int>, int>;
    // f(code, applied, parts) for every route that removed takes out, to be applied with the
    // opposite sign.
    void forEachRemoved(const Removed& removed, const std::function<void(int, const Applied&, int)>& f) const;

    // The return's boxes 1..999 (at their own index) as its window shows and stores them, made
    // from the period's figures with the removed parts taken out.
    using Shown = std::function<void(const Removed& removed, std::vector<double>& boxes)>;

    struct Settled {
        Removed removed;    // what the return as built leaves out: the boxes of the named routes
        QStringList lines;  // one per named account and code
    };
    // The accounts whose routed amount reaches no box of the return, each as one line:
    // «Λογαριασμός 54.00.000, κωδικός 307 (πεδίο που υπολογίζει η ίδια η δήλωση): καθαρή αξία
    // 1.000,00, Φ.Π.Α. 240,00»; a code whose box the return does not draw «(δεν είναι πεδίο της
    // δήλωσης)»; a box of a rate «(πεδίο συντελεστή Φ.Π.Α., όχι ποσού)», of a coefficient «(πεδίο
    // συντελεστή, όχι ποσού)», of a percentage «(πεδίο ποσοστού, όχι ποσού)». Where the return
    // counts the account's VAT through its difference from the books, the line says so in place
    // of the VAT: «…: καθαρή αξία 500,00· ο Φ.Π.Α. 120,00 λογίζεται στη δήλωση ως διαφορά Φ.Π.Α.
    // από βιβλία (κωδ. 422: 120,00)»; where the accounts' amounts in a box of that difference do
    // not add up to what the box holds because of them, a line before theirs states each box once
    // («Ο Φ.Π.Α. των λογαριασμών που ακολουθούν λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία
    // όλος μαζί (κωδ. 402: 631,53, κωδ. 422: 0,00)») and each of theirs says «…· ο Φ.Π.Α. 717,56
    // λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία μαζί με των άλλων (σύνολο πιο πάνω)». A
    // code whose rule takes no VAT states none. Each removal is asked of shown once.
    Settled settle(const Shown& shown) const;

private:
    // The boxes of the difference from the books: 402, and 412 or 422.
    std::pair<int, int> booksBoxes() const;
    // The lines naming the accounts of the codes named (why), on the return as built without
    // their boxes (removed, built).
    using BoxesOfRemoval = std::function<const std::vector<double>&(const Removed&)>;
    QStringList namedLines(const std::map<int, QString>& why, const Removed& removed, const std::vector<double>& built,
                           const BoxesOfRemoval& boxesOf) const;

    PeriodicReturn m_return;
    std::map<std::pair<QString, int>, std::pair<double, double>> m_routes;
    // By account, code and TaxisType.
    std::map<std::tuple<QString, int, int>, Applied> m_applied;
};

// A computation's LostRoutes::Shown: its figures made with the removed parts taken out (make),
// then as its window shows and stores them (shownAs; none: the record as computed).
template <class Rec, class Sums>
LostRoutes::Shown shownFigures(std::function<void(const LostRoutes::Removed&, Rec&, Sums&)> make,
                               const std::function<void(Rec&, const Sums&)>& shownAs) {
    return [make = std::move(make), &shownAs](const LostRoutes::Removed& removed, std::vector<double>& boxes) {
        Rec rec;
        Sums sums;
        make(removed, rec, sums);
        if (shownAs) shownAs(rec, sums);
        for (int box = 1; box <= kAmountCount; ++box) boxes[size_t(box)] = rec.Amounts(box);
    };
}

// A computation's routes settled (LostRoutes::settle): the lines naming its accounts, and rec and
// sums left as the return is built, without the boxes of the named routes. make(removed, rec,
// sums): the period's figures with the removed parts taken out (none: as computed); shownAs: the
// window's calculation (none: the record as computed).
template <class Rec, class Sums>
QStringList settleRoutes(const LostRoutes& lost, const std::function<void(const LostRoutes::Removed&, Rec&, Sums&)>& make,
                         const std::function<void(Rec&, const Sums&)>& shownAs, Rec& rec, Sums& sums) {
    if (lost.isEmpty()) return {};
    const LostRoutes::Settled settled = lost.settle(shownFigures<Rec, Sums>(make, shownAs));
    if (!settled.removed.empty()) {
        Rec built;
        Sums builtSums;
        make(settled.removed, built, builtSums);
        rec = built;
        sums = builtSums;
    }
    return settled.lines;
}

}  // namespace vlt::vat
