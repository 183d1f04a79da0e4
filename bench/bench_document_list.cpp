// The document list on a generated fiscal year, beside its floor: the bare SQLite statement that
// reads the same columns of the same documents in date order.
//
//   month: the list window made, its dates set to one month (March) and filled, as a user who
//          opens the list and asks for one month sees it: filter, rows, grid, the first row's
//          lines and totals
//   year:  the same for the whole fiscal year, which is what the list shows when it opens
//
// N = 100,000 documents (300,000 lines); with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "core/widgets/QxEdits.h"
#include "documents/doclist/TfiIndexKin.h"
#include "platform/StringGrid.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return small() ? 3000 : 100000; }
int repeats() { return small() ? 3 : 10; }

using Clock = std::chrono::steady_clock;

struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
} * g = nullptr;

struct Rates {
    double month = 0, monthFloor = 0, year = 0, yearFloor = 0;
    int monthRows = 0, yearRows = 0;
} g_rates;

// The window's run for the period: made over the open tables, dates set, filled. Returns the rows.
int listRun(const QString& start, const QString& end) {
    documents::TfiIndexKin list;
    list.edBookStartDate->setDateStr(start);
    list.edBookEndDate->setDateStr(end);
    list.btGoClick();
    return list.sgParastatika->rowCount() - 1;
}

// The floor: the same columns of the head office's documents of the period, in date order.
int floorRun(sqlite3* raw, const QString& start, const QString& end) {
    RawStatement s(raw, QStringLiteral("SELECT ParDate, ParCatType, ParNbr, ParNbrPart2, CustAFM, KathariAxia, AxiaFPA, AA, "
                                       "AAArticle, ParType, YpokDescr, EForosDescr, Aitia, InvoiceMark FROM %1 "
                                       "WHERE CompYpokCode = 0 AND ParDate >= ? AND ParDate <= ? ORDER BY ParDate, AA")
                             .arg(g->root.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
    s.text(1, start).text(2, end);
    int rows = 0;
    while (s.row()) {
        for (int c = 0; c < 14; ++c) benchmark::DoNotOptimize(s.col(c));
        ++rows;
    }
    return rows;
}

void measure(benchmark::State& state, const QString& start, const QString& end, double& rate, double& floorRate,
             int& rows) {
    g->root.makeCurrent();
    TdmTables& dm = dmTables();
    Table& par = dm.tbl(QStringLiteral("tblParastat"));
    Table& kin = dm.tbl(QStringLiteral("tblKin"));
    Table& syn = dm.tbl(QStringLiteral("tblSyn"));
    par.open();
    kin.open();
    syn.open();
    sqlite3* raw = g->root.db().handle();
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < repeats(); ++k) {
            auto t0 = Clock::now();
            rows = listRun(start, end);
            secs += secondsSince(t0);
            t0 = Clock::now();
            if (floorRun(raw, start, end) != rows) state.SkipWithError("the list and the floor differ");
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "lists", repeats(), secs, rate);
        floorRate = repeats() / floorSecs;
        state.counters["floor_lists_per_s"] = floorRate;
    }
    par.close();
    kin.close();
    syn.close();
}

void BM_MonthList(benchmark::State& state) {
    measure(state, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31"), g_rates.month, g_rates.monthFloor,
            g_rates.monthRows);
}
void BM_YearList(benchmark::State& state) {
    measure(state, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"), g_rates.year, g_rates.yearFloor,
            g_rates.yearRows);
}

BENCHMARK(BM_MonthList)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearList)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [&] {
        Bench b;
        g = &b;
        const DocumentYear year = generateDocumentYear(b.root, b.maker, yearSize());
        benchmark::RunSpecifiedBenchmarks();
        std::printf("generated year: %d documents, %d lines\n", year.documents, year.lines);
        std::printf("month list: %d rows; year list: %d rows\n", g_rates.monthRows, g_rates.yearRows);
        printRatio("month list", "lists", g_rates.month, g_rates.monthFloor, 2.0);
        printRatio("year list (information)", "lists", g_rates.year, g_rates.yearFloor, 2.0);
        g = nullptr;
    });
}
