#pragma once
// What the periodic returns' benchmarks add to a generated year: activities with their rate
// categories, each line's activity and rate class, and the counterparties' countries.
#include <QString>
#include <benchmark/benchmark.h>

#include "DocumentYear.h"
#include "RawSql.h"

namespace vlt::bench {

inline void prepareReturnYear(YearBench& b, int activities) {
    Database& db = b.root.db();
    sqlite3* raw = db.handle();
    rawExec(raw, "BEGIN IMMEDIATE");
    {
        RawStatement mskk(raw, QStringLiteral("INSERT INTO %1 (Descr, F2, F4, F5) VALUES (?, ?, ?, ?)")
                                   .arg(db.qualified(Scope::Company, QStringLiteral("Mskk"))));
        for (int a = 0; a < activities; ++a)
            mskk.text(1, QStringLiteral("ΔΡΑΣΤΗΡΙΟΤΗΤΑ %1").arg(a))
                .text(2, QStringLiteral("%1.%2").arg(10 + a / 10).arg(a % 10))
                .real(3, 20 + a % 15)
                .real(4, 15 + a % 10)
                .run();
    }
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    rawExec(raw, QStringLiteral("UPDATE %1 SET MSKKCode = (10 + (ParAA * 3 + KinisiNbr) %% %2 / 10) || '.' || "
                                "((ParAA * 3 + KinisiNbr) %% %2 %% 10), LogFPAKat = 1 + (ParAA + KinisiNbr) %% 3")
                     .arg(kin)
                     .arg(activities)
                     .replace(QStringLiteral("%%"), QStringLiteral("%"))
                     .toUtf8()
                     .constData());
    const QString syn = db.qualified(Scope::Shared, QStringLiteral("Syn"));
    rawExec(raw, QStringLiteral("UPDATE %1 SET CountryType = CASE WHEN CAST(Afm AS INTEGER) %% 10 = 3 THEN 1 "
                                "WHEN CAST(Afm AS INTEGER) %% 20 = 7 THEN 2 ELSE 0 END")
                     .arg(syn)
                     .replace(QStringLiteral("%%"), QStringLiteral("%"))
                     .toUtf8()
                     .constData());
    rawExec(raw, "COMMIT");
}

// The floor of a quarterly return (2024's fourth quarter): the quarter's lines totalled by
// document kind, regime and rate class. Returns the groups; `lines` gets the lines summed.
inline int quarterReturnFloor(YearBench& b, sqlite3* raw, int& lines) {
    Database& db = b.root.db();
    RawStatement s(raw, QStringLiteral("SELECT p.ParType, k.LogFPAType, k.LogFPAKat, COUNT(*), SUM(k.KathariAxia), "
                                       "SUM(k.AxiaFPA) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                       "WHERE p.ParDate >= ? AND p.ParDate <= ? GROUP BY 1, 2, 3")
                            .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                 db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.text(1, QStringLiteral("2024/10/01")).text(2, QStringLiteral("2024/12/31"));
    int groups = 0;
    lines = 0;
    while (s.row()) {
        lines += int(s.colInt(3));
        benchmark::DoNotOptimize(s.colReal(4));
        benchmark::DoNotOptimize(s.colReal(5));
        ++groups;
    }
    return groups;
}

// The plain read of a quarterly return (2024's fourth quarter): the quarter's documents and lines
// with the columns the returns read, stepped bare (see plainRead); the lines read.
inline int quarterReturnPlainRead(YearBench& b) {
    return plainRead(b.root.db(), QStringLiteral("2024/10/01"), QStringLiteral("2024/12/31"),
                     QStringLiteral("ParDate, ParType, CompYpokCode, NoSyn, CustAFM, ParCatType"),
                     QStringLiteral("KinisiNbr, MSKKCode, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, KathariAxia, "
                                    "AxiaFPA, FPAValue, EkpFPA, LogCode"),
                     false);
}

}  // namespace vlt::bench
