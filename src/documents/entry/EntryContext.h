#pragma once
// What the entry window's source files reach the same way: the session, the document being
// edited, the data module's database and the VAT rate in force.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/SharedRecords.h"

namespace vlt {

namespace entrycontext {

// The rate in force on date ("yyyy/mm/dd") for the regime and class, 0 when the rate set in
// force holds none; one the reading refuses as stored is named (VatRateRead::unread), and no
// line is worked out at it.
VatRateRead rateAt(const QString& date, int fpaType, int fpaKat);

}  // namespace entrycontext

namespace {

inline Session& S() { return Session::current(); }
inline ParastatRec& doc() { return S().CurrentParastat; }
inline Database& db() { return dmTables().db(); }
using entrycontext::rateAt;

}  // namespace

}  // namespace vlt
