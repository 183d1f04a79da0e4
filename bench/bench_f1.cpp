// The annual return F1 on a generated fiscal year, beside its floor: one bare SQLite aggregate of
// the same lines by document kind, counterparty kind, account group, category, rate and rate period.
//
//   f1 from the books: the return of the 2016 layout computed from every line of the year (one
//                      ordered query) and then recalculated, as a new return is shown
//
// N = 1,000,000 lines (333,334 documents of three lines); with VELTRANO_BENCH_SMALL set, 3,000
// documents; VELTRANO_BENCH_LINES sets another size by hand.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "vat/F1Computation.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return yearDocuments(333334); }
constexpr int kRepeats = 3;

YearBench* g = nullptr;

struct Rates {
    double f1 = 0, floor = 0;
    int lines = 0;
    double b603 = 0, b637 = 0;
} g_rates;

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

void BM_F1FromTheBooks(benchmark::State& state) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < kRepeats; ++k) {
            auto t0 = Clock::now();
            vat::F1Rec rec;
            const QList<vat::F1Unrouted> left =
                vat::ComputeF1FromBooks(g->root.db(), g->root.session().CurrentCompany, vat::F1Year::Y2016, rec, 1);
            vat::AutoCalcF1(vat::F1Year::Y2016, rec);
            secs += secondsSince(t0);
            g_rates.b603 = rec.Amounts(603);
            g_rates.b637 = rec.Amounts(637);
            if (rec.Amounts(603) == 0) state.SkipWithError("the return holds no sales");
            benchmark::DoNotOptimize(left.size());
            t0 = Clock::now();
            if (floorRun(raw) == 0) state.SkipWithError("the floor found no lines");
            floorSecs += secondsSince(t0);
        }
        // Rates in lines a second: each run reads every line of the year once.
        const int lines = g_rates.lines * kRepeats;
        recordRate(state, "lines", lines, secs, g_rates.f1);
        recordFloor(state, "lines", lines, floorSecs, g_rates.floor);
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
            std::printf("f1: box 603 %.2f, box 637 %.2f\n", g_rates.b603, g_rates.b637);
            printRatio("f1 from the books", "lines", g_rates.f1, g_rates.floor, 1.5);
        });
}
