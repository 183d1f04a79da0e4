// The budget's computation over a generated fiscal year, beside its floor:
//
//   budget computation: `CalcPosaProyp` over the whole year (every document summed per document
//                       type with its sign, then the items of the year written in one
//                       transaction); floor: one bare SQLite aggregate of the same documents by
//                       document type with the same conditions (the fiscal year and the dates);
//                       beside it, for information, the same sums over a plain walk of the table
//
// The budget: 4 categories of 5 items, each linked to one or both generated types ("ΤΠ", "ΤΑ").
// N = 333,334 documents (1,000,000 lines); with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <cstdio>

#include "budget/BudgetStore.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

YearBench* g = nullptr;

struct Figure {
    double rate = 0, floor = 0, scan = 0;
    int documents = 0;
} g_calc;

const QString kStart = QStringLiteral("2024/01/01");
const QString kEnd = QStringLiteral("2024/12/31");

void makeBudget(Database& db) {
    budget::BudgetStore store(db, CompanyYear::kYear);
    for (int k = 0; k < 4; ++k) {
        int kat = 0;
        store.insertCategory(QStringLiteral("Κατηγορία %1").arg(k), 1 + k % 2, &kat);
        for (int i = 0; i < 5; ++i) {
            int item = 0;
            store.insertItem(kat, QStringLiteral("Είδος %1").arg(i), 100000.0 * (i + 1), &item);
            if (i % 2 == 0) store.insertLink(kat, item, QStringLiteral("ΤΠ"), QStringLiteral("Τιμολόγιο Πώλησης"));
            if (i % 3 != 1) store.insertLink(kat, item, QStringLiteral("ΤΑ"), QStringLiteral("Τιμολόγιο Αγοράς"));
        }
    }
}

// A bare aggregate of the period's documents by type; its time (0 when it found none).
double bareAggregate(const QString& where) {
    Database& db = g->root.db();
    const auto t0 = Clock::now();
    RawStatement s(db.handle(), QStringLiteral("SELECT ParCatType, SUM(TotalAxia) FROM %1 WHERE %2 GROUP BY ParCatType")
                                    .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), where));
    s.text(1, kStart).text(2, kEnd);
    if (readRows(s, 1) == 0) return 0;
    return secondsSince(t0);
}

void BM_BudgetComputation(benchmark::State& state) {
    g->root.makeCurrent();
    Database& db = g->root.db();
    budget::BudgetStore store(db, CompanyYear::kYear);
    for (auto _ : state) {
        auto t0 = Clock::now();
        store.CalcPosaProyp(kStart, kEnd);
        const double secs = secondsSince(t0);
        // The floor: the same documents chosen by the same conditions; beside it, the same sums
        // over a plain walk of the table (no index), the fastest way through a whole year.
        const double floorSecs = bareAggregate(QStringLiteral("ParDate >= ? AND ParDate <= ? AND XrisiCode = %1").arg(CompanyYear::kYear));
        const double scanSecs = bareAggregate(QStringLiteral("+ParDate >= ? AND +ParDate <= ?"));
        if (floorSecs == 0 || scanSecs == 0) state.SkipWithError("the floor found no documents");
        recordRate(state, "documents", g_calc.documents, secs, g_calc.rate);
        recordFloor(state, "documents", g_calc.documents, floorSecs, g_calc.floor);
        g_calc.scan = g_calc.documents / scanSecs;
    }
    const double done = db.scalar(QStringLiteral("SELECT SUM(ItemPosoDone) FROM %1").arg(db.qualified(Scope::Company, QStringLiteral("ProipDet"))))
                            .toDouble();
    if (done == 0) state.SkipWithError("the budget executed nothing");
}

VLT_BENCHMARK_ONCE(BM_BudgetComputation);

}  // namespace

int main(int argc, char** argv) {
    return runOverYear(
        argc, argv, g, yearDocuments(333334),
        [](YearBench& b, const DocumentYear& year) {
            g_calc.documents = year.documents;
            makeBudget(b.root.db());
        },
        [](YearBench&, const DocumentYear& year) {
            printYear(year);
            printRatio("budget computation", "documents", g_calc.rate, g_calc.floor, 1.5);
            printRatio("budget computation (table scan floor)", "documents", g_calc.rate, g_calc.scan, 1.5);
        });
}
