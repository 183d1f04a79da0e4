// The annual return F1 on a generated fiscal year, beside its floor: one bare SQLite aggregate of
// the same lines by document kind, counterparty kind, account group, category, rate and rate period;
// and its ratio to the scan floor (scanRun): the same columns of the same rows streamed in key
// order by one bare statement and summed in C++; and its ratio to the plain read (plainRead: the
// year's documents and lines, the columns F1 uses, stepped bare).
//
//   f1 from the books: the return of the 2016 layout computed from every line of the year (the
//                      documents and the lines each read once) and then recalculated, as a new
//                      return is shown; with a digest of the return's bytes (every box, tick and
//                      text) and of the lines left out: two builds that print the same digest on
//                      the same year computed the same return
//
// The line's CPU column is the processor time of the whole iteration (the computation and every
// floor, each run kRepeats times) while its time is the computation's alone (manual time): all of
// it runs on one thread, SQLite's included.
//
// N = 1,000,000 lines (333,334 documents of three lines); with VELTRANO_BENCH_SMALL set, 3,000
// documents; VELTRANO_BENCH_LINES sets another size by hand.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "vat/F1Computation.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return yearDocuments(333334); }
constexpr int kRepeats = 3;

YearBench* g = nullptr;

struct Rates {
    double f1 = 0, floor = 0, scan = 0, plain = 0;
    int lines = 0;
    double b603 = 0, b637 = 0;
    QByteArray digest;  // of the computed return's bytes and the lines left out
} g_rates;

QByteArray digestOf(const vat::F1Rec& rec, const QList<vat::F1Unrouted>& left) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(rec.Details());
    for (const vat::F1Unrouted& l : left)
        h.addData(QStringLiteral("%1|%2|%3|%4|%5\n").arg(l.date, l.document, l.account, QString::number(l.amount, 'g', 17), l.reason).toUtf8());
    return h.result().toHex().left(16);
}

// The floor: the year's lines totalled by what routes them into the boxes.
int floorRun(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT p.ParType, CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END, "
                                       "CASE WHEN p.NoSyn <> 0 OR s.Afm IS NULL THEN 0 ELSE s.CountryType END, "
                                       "k.LogType, k.LogPrimeLog, k.LogFPAKat, k.FPAValue, "
                                       "CASE WHEN p.ParDate <= '2010/03/14' THEN 1 WHEN p.ParDate <= '2010/06/30' THEN 2 ELSE 3 END, "
                                       "SUM(k.KathariAxia), SUM(k.AxiaFPA), SUM(k.TotalAxia) "
                                       "FROM %1 p LEFT JOIN %2 c ON c.Code = p.ParCatType LEFT JOIN %3 s ON s.Afm = p.CustAFM "
                                       "JOIN %4 k ON k.ParAA = p.AA WHERE p.ParDate >= ? AND p.ParDate <= ? "
                                       "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8")
                             .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                  db.qualified(Scope::Shared, QStringLiteral("ParCat")),
                                  db.qualified(Scope::Shared, QStringLiteral("Syn")),
                                  db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.text(1, QStringLiteral("2024/01/01")).text(2, QStringLiteral("2024/12/31"));
    return readRows(s, 8);
}

// The scan floor: the columns of the year's documents and lines that F1 reads, with one prepared
// statement in the order of the keys (documents by AA, lines by document and number), summed in
// C++ into the groups the boxes are routed by (document kind and sign, counterparty kind, account
// type, group and category, regime and category, rate, deductibility, rate period). The groups.
int scanRun(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT p.ParType, CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END, "
                                       "CASE WHEN p.NoSyn <> 0 OR s.Afm IS NULL THEN 0 ELSE s.CountryType END, "
                                       "p.ParDate, k.LogType, k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat, "
                                       "k.FPAValue, k.KathariAxia, k.AxiaFPA, k.TotalAxia, k.EkpFPA "
                                       "FROM %1 p LEFT JOIN %2 c ON c.Code = p.ParCatType LEFT JOIN %3 s ON s.Afm = p.CustAFM "
                                       "JOIN %4 k ON k.ParAA = p.AA WHERE +p.ParDate >= ? AND +p.ParDate <= ? "
                                       "ORDER BY p.AA, k.KinisiNbr")
                             .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                  db.qualified(Scope::Shared, QStringLiteral("ParCat")),
                                  db.qualified(Scope::Shared, QStringLiteral("Syn")),
                                  db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.text(1, QStringLiteral("2024/01/01")).text(2, QStringLiteral("2024/12/31"));
    struct Sums {
        double net = 0, vat = 0, gross = 0;
    };
    std::unordered_map<quint64, Sums> sums;
    while (s.row()) {
        const char* date = s.colText(3);
        const quint64 period = s.colBytes(3) < 10 ? 0 : std::memcmp(date, "2010/03/14", 10) <= 0 ? 1
                                                     : std::memcmp(date, "2010/06/30", 10) <= 0 ? 2 : 3;
        const quint64 key = quint64(s.colInt(0) & 3) << 62 | quint64(s.colInt(1) < 0) << 61 |
                            quint64(s.colInt(2) & 3) << 59 | quint64(s.colInt(4) & 3) << 57 |
                            (shortTextKey(s, 5) & 0xffff) << 41 | (shortTextKey(s, 6) & 0xffff) << 25 |
                            quint64(s.colInt(7) & 3) << 23 | quint64(s.colInt(8) & 7) << 20 |
                            (quint64(s.colReal(9) * 100) & 0xffff) << 4 | quint64(s.colInt(13) & 1) << 2 | period;
        Sums& x = sums[key];
        x.net += s.colReal(10);
        x.vat += s.colReal(11);
        x.gross += s.colReal(12);
    }
    return int(sums.size());
}

// The plain read of F1: the year's documents and lines with the columns F1 reads, stepped bare
// (see plainRead); the lines read.
int plainRun() {
    return plainRead(g->root.db(), QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"),
                     QStringLiteral("ParDate, ParType, ParCatType, NoSyn, CustAFM"),
                     QStringLiteral("KinisiNbr, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, FPAValue, KathariAxia, "
                                    "AxiaFPA, TotalAxia, EkpFPA"),
                     true);
}

void BM_F1FromTheBooks(benchmark::State& state) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    for (auto _ : state) {
        double secs = 0;
        FloorSums floors;
        for (int k = 0; k < kRepeats; ++k) {
            auto t0 = Clock::now();
            vat::F1Rec rec;
            const QList<vat::F1Unrouted> left =
                vat::ComputeF1FromBooks(g->root.db(), g->root.session().CurrentCompany, vat::F1Year::Y2016, rec, 1);
            vat::AutoCalcF1(vat::F1Year::Y2016, rec);
            secs += secondsSince(t0);
            g_rates.b603 = rec.Amounts(603);
            g_rates.b637 = rec.Amounts(637);
            if (k == 0) g_rates.digest = digestOf(rec, left);
            if (rec.Amounts(603) == 0) state.SkipWithError("the return holds no sales");
            benchmark::DoNotOptimize(left.size());
            floors.run(state, [&] { return floorRun(raw); }, [&] { return scanRun(raw); }, plainRun);
        }
        // Rates in lines a second: each run reads every line of the year once.
        const int lines = g_rates.lines * kRepeats;
        recordRate(state, "lines", lines, secs, g_rates.f1);
        recordFloor(state, "lines", lines, floors.floor, g_rates.floor);
        g_rates.scan = lines / floors.scan;
        state.counters["scan_lines_per_s"] = g_rates.scan;
        g_rates.plain = lines / floors.plain;
        state.counters["plain_lines_per_s"] = g_rates.plain;
    }
}

VLT_BENCHMARK_ONCE(BM_F1FromTheBooks);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearSize(), [](YearBench&, const DocumentYear& year) { g_rates.lines = year.lines; },
        [](YearBench&, const DocumentYear& year) {
            printYear(year);
            std::printf("f1: box 603 %.2f, box 637 %.2f; digest of the return %s\n", g_rates.b603, g_rates.b637,
                        g_rates.digest.constData());
            printRatio("f1 from the books", "lines", g_rates.f1, g_rates.floor, 1.5);
            printRatio("f1 from the books against the scan floor", "lines", g_rates.f1, g_rates.scan, 1.5);
            printRatio("f1 from the books against the plain read", "lines", g_rates.f1, g_rates.plain, 1.5);
        });
}
