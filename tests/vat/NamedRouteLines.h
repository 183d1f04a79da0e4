#pragma once
// What the tests of routed amounts read of a return's message naming a tax-only account: what its
// line says the return counts of the account's VAT through the difference from the books, and the
// boxes that difference may move.
#include <QRegularExpression>
#include <QString>
#include <map>
#include <set>

#include "vat/ComputedBoxes.h"

namespace vlt::vat::test_named {

// «… (κωδ. 422: 149,63)», box by box.
inline std::map<int, double> countedIn(const QString& line) {
    std::map<int, double> out;
    static const QRegularExpression counted(QStringLiteral("κωδ\\. (\\d+): (-?[0-9.]+,[0-9]{2})"));
    for (auto it = counted.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString amount = m.captured(2);
        amount.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        out[m.captured(1).toInt()] = amount.toDouble();
    }
    return out;
}

// The boxes a return works out from its difference from the books (402, and 412 or 422), and those
// it works out from them: a named account's VAT, which stays in the books, may move these alone.
inline const std::set<int>& booksDifferenceAndOn(PeriodicReturn r) {
    static const std::set<int> later{402, 410, 422, 428, 430, 470, 480, 501, 502, 511};
    static const std::set<int> older{402, 404, 412, 413, 420, 501, 502, 503, 511, 512, 513, 514, 521, 522};
    return r == PeriodicReturn::F2Older || r == PeriodicReturn::F3 ? older : later;
}

}  // namespace vlt::vat::test_named
