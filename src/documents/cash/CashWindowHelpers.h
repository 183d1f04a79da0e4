#pragma once
// Small helpers shared by the cash and counterparty windows.
#include <QString>

#include "platform/GreekFormat.h"

namespace vlt::documents {

// The branch list's entry for the seat and every branch together.
inline QString allBranches() { return QStringLiteral("Συνολικά (Έδρα + Υποκαταστήματα)"); }

// An amount as the grids show it.
inline QString money(double x) { return greek::formatFixed(x, 2); }

// Gives a new widget its object name and returns it.
template <typename T>
T* named(T* w, const QString& name) {
    w->setObjectName(name);
    return w;
}

}  // namespace vlt::documents
