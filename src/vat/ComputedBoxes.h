#pragma once
// The boxes that a periodic return's calculation sets itself. An amount a tax-only account routes
// there is overwritten as the return is calculated and reaches no box of the return: the account
// editor refuses such a code, and the computation of a return names every account routed there
// with its amounts, instead of letting them vanish.
//
// The codes are found from the computations themselves, never listed by hand: an amount is routed
// to each code in turn as a tax-only line is routed, the record is rebuilt from the form's boxes
// and calculated as the window does, and a code whose amount changes no box of the return is one
// the return loses.
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

#include "vat/F2Computation2015.h"

namespace vlt::vat {

// The codes 1..999 whose routed amount the return of the layout loses: a box its calculation sets
// (307, 337, ...) or a code that is no box of it.
const QSet<int>& f2LostCodes(F2Layout layout);
const QSet<int>& f3LostCodes();
// The same for the F2 of the periods that start by 2015/03/31 (one layout; its calculation
// outside the months of the two rate sets of 2010).
const QSet<int>& oldF2LostCodes();

// A box of the returns filed today (the F2 of the newest layout, the F3) that each of them having
// it sets in its own calculation: no routing code may name it.
bool computedPeriodicBox(int code);

// The accounts a computation routed to a code its return loses, with their amounts: one entry per
// account and code, net and VAT summed over the period's lines.
class LostRoutes {
public:
    void add(const QString& account, int code, double net, double vat);
    bool isEmpty() const { return m_routes.empty(); }
    // One line per account and code, naming the box: «Λογαριασμός 54.00.000, κωδικός 307 (πεδίο
    // που υπολογίζει η ίδια η δήλωση): καθαρή αξία 1.000,00, Φ.Π.Α. 240,00». boxesOfReturn: the
    // return's own boxes (a code among them is one its calculation sets, any other none of its boxes).
    QStringList lines(const QSet<int>& boxesOfReturn) const;

private:
    std::map<std::pair<QString, int>, std::pair<double, double>> m_routes;
};

}  // namespace vlt::vat
