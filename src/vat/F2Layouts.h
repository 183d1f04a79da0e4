#pragma once
// Which window and layout serve a periodic return F2, by the start of its period. A plain header:
// computations (the VAT statements) and the commands that open the windows both ask it.
#include <QLatin1String>
#include <QString>

namespace vlt::vat {

// The last day on which a period opens the older F2 window.
inline constexpr QLatin1String kLastOlderF2Start("2015/03/31");

// Whether a new F2 of a period starting on startStored ("yyyy/mm/dd") opens the older window TfiF2.
inline bool opensOlderF2(const QString& startStored) { return startStored <= kLastOlderF2Start; }

}  // namespace vlt::vat
