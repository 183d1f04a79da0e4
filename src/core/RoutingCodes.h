#pragma once
// The codes that a tax-only account's routing may name: the boxes of the VAT returns and the
// codes of the E3 declaration. The layouts that have those boxes live in the VAT and E3 parts of
// the program, above the chart of accounts that edits the routing: each part sets its own list
// at start-up (vat::installRoutingBoxes, e3::installRoutingCodes), from the same layouts its
// windows show and its computations fill. Unset, a list knows no code at all.
#include <QString>
#include <functional>

namespace vlt {

// What a box of a return holds: an amount, or a figure that no amount is ever added to (the VAT
// rate of a row, a coefficient, a percentage).
enum class BoxValue { Amount, Rate, Coefficient, Percentage };

struct RoutingCodeLists {
    // Some layout of the periodic return (every F2 layout, F3) has an amount box of that code.
    // Boxes the periodic return computes itself are none of these (an amount routed there would
    // be overwritten): they are named by periodicComputed; nor are the boxes of a layout that
    // hold a rate, a coefficient or a percentage (an amount routed there would stand for one):
    // periodicValue names what such a box holds, and is Amount for every other code.
    std::function<bool(int code)> periodicBox;
    std::function<bool(int code)> periodicComputed;
    std::function<BoxValue(int code)> periodicValue;
    // Some layout of the annual clearance return F1 has an amount box of that code.
    std::function<bool(int code)> clearanceBox;
    // The E3 declaration takes what is routed to the code and breakdown line (0: the code itself;
    // -1: some line of the code).
    std::function<bool(int code, int line)> e3Cell;
};
RoutingCodeLists& routingCodeLists();

// A typed routing code as the lists take it: three digits or fewer, nothing else ("301", "06"),
// or none (-1) for a text that is no such number.
int routingCodeNumber(const QString& text);

}  // namespace vlt
