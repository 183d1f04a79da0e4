#pragma once
// Takes the shipped posting scenarios out of a fresh data root, with the usage counters of their
// accounts, for tests that need accounts and document types that nothing uses.
#include "platform/Storage.h"

namespace vlt::test {

inline void removeShippedScenarios(Database& db) {
    db.exec(QStringLiteral(
        "UPDATE main.Log SET IsActive = max(0, IsActive - (SELECT COUNT(*) FROM main.SenLogs s WHERE s.LogType = "
        "main.Log.Type AND s.LogPrimeLog = main.Log.PrimeLog AND s.LogSecLog = main.Log.SecLog AND s.LogFPAType = "
        "main.Log.FPAType AND s.LogFPAKat = main.Log.FPAKat))"));
    db.exec(QStringLiteral("DELETE FROM main.SenLogs"));
    db.exec(QStringLiteral("DELETE FROM main.Senaria"));
}

}  // namespace vlt::test
