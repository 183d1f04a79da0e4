// Step 9: the seven scenarios the program reserves, from data/Senaria.tsv (built in as
// ":/data/Senaria.tsv"), so that the ready-scenario buttons of document entry work on a fresh
// data root. A scenario already stored is left as it is; every account row inserted raises its
// account's usage counter Log.IsActive once (a scenario's account cannot leave the chart). The
// document types and the starter chart are seeded by the steps before.
#include "core/schema/SeedFiles.h"
#include "platform/Storage.h"

namespace vlt::schema {

void seedScenarios(Database& db, const QString& schema) {
    const QString file = QStringLiteral("Senaria.tsv");
    const QList<TsvRow> rows =
        readTsv(file, {QStringLiteral("ParCatCode"), QStringLiteral("Descr"), QStringLiteral("NoSyn"),
                       QStringLiteral("LogType"), QStringLiteral("LogPrimeLog"), QStringLiteral("LogSecLog"),
                       QStringLiteral("LogFPAType"), QStringLiteral("LogFPAKat")});
    const QString insertScenario =
        QStringLiteral("INSERT OR IGNORE INTO %1.Senaria (ParCatCode, Descr, NoSyn) VALUES (?, ?, ?)").arg(schema);
    const QString insertAccount =
        QStringLiteral("INSERT OR IGNORE INTO %1.SenLogs (ParCatCode, Descr, LogType, LogPrimeLog, LogSecLog, "
                       "LogFPAType, LogFPAKat) VALUES (?, ?, ?, ?, ?, ?, ?)")
            .arg(schema);
    const QString raise = QStringLiteral("UPDATE %1.Log SET IsActive = CASE WHEN IsActive < 1 THEN 1 ELSE IsActive + 1 END "
                                         "WHERE Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? AND FPAKat = ?")
                              .arg(schema);
    for (const TsvRow& r : rows) {
        const QString type = r.fields[0], name = r.fields[1];
        if (type.isEmpty() || name.isEmpty()) badLine(file, r.line, QStringLiteral("ParCatCode/Descr"));
        const QString prime = r.fields[4], sec = r.fields[5];
        if (prime.size() != 2 || sec.size() != 2) badLine(file, r.line, QStringLiteral("LogPrimeLog/LogSecLog"));
        const int logType = number(file, r, 3, 1, 3), fpaType = number(file, r, 6, 1, 2), fpaKat = number(file, r, 7, 0, 6);
        db.exec(insertScenario, {type, name, number(file, r, 2, 0, 1)});
        if (db.execCount(insertAccount, {type, name, logType, prime, sec, fpaType, fpaKat}) > 0)
            db.exec(raise, {logType, prime, sec, fpaType, fpaKat});
    }
}

}  // namespace vlt::schema
