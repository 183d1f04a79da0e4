// The B6 figures over a generated fiscal year, beside their floor:
//
//   b6 sums: the year's lines summed into the form's slots by account code, with each document's
//            sign and the gross or net by the company's VAT regime, in one grouped query;
//            floor: one bare SQLite aggregate of the same lines' net by account class, read
//            through the same documents and lines
//
// Each is timed as the best of three alternating runs. N = 333,334 documents (1,000,002 lines); with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

#include "budget/B6Figures.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

YearBench* g = nullptr;

struct Figure {
    double rate = 0, floor = 0;
    int lines = 0;
    double total = 0;  // of the slots, so that the sums are not optimised away
} g_b6;

// The floor: the year's lines summed by account class with one bare aggregate, read the same
// way (the fiscal year's documents in their order, then their lines).
int floorRun() {
    Database& db = g->root.db();
    RawStatement s(db.handle(), QStringLiteral("SELECT substr(k.LogCode, 1, 1), SUM(k.KathariAxia) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                               "WHERE p.XrisiCode = ? AND p.ParDate >= ? AND p.ParDate <= ? GROUP BY 1")
                                    .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                         db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.integer(1, CompanyYear::kYear).text(2, QStringLiteral("2024/01/01")).text(3, QStringLiteral("2024/12/31"));
    return readRows(s, 1);
}

// The best of a few alternating runs of each: the machine is shared, and one run of either can
// be slowed by the others' work.
constexpr int kRuns = 3;

void BM_B6Sums(benchmark::State& state) {
    g->root.makeCurrent();
    Database& db = g->root.db();
    g_b6.lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")))).toInt();
    for (auto _ : state) {
        double secs = 1e9, floorSecs = 1e9;
        for (int run = 0; run < kRuns; ++run) {
            auto t0 = Clock::now();
            const budget::B6Totals t = budget::ComputeB6Totals(db, g->root.session().CurrentCompany);
            secs = std::min(secs, secondsSince(t0));
            g_b6.total = 0;
            for (double v : t.slot) g_b6.total += v;
            if (g_b6.total == 0) state.SkipWithError("no figure");
            t0 = Clock::now();
            if (floorRun() == 0) state.SkipWithError("the floor found no lines");
            floorSecs = std::min(floorSecs, secondsSince(t0));
        }
        recordRate(state, "lines", g_b6.lines, secs, g_b6.rate);
        recordFloor(state, "lines", g_b6.lines, floorSecs, g_b6.floor);
    }
}

VLT_BENCHMARK_ONCE(BM_B6Sums);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearDocuments(333334), [](YearBench&, const DocumentYear&) {},
        [](YearBench&, const DocumentYear& year) {
            printYear(year);
            std::printf("b6 slots total: %.2f\n", g_b6.total);
            printRatio("b6 sums", "lines", g_b6.rate, g_b6.floor, 1.5);
        });
}
