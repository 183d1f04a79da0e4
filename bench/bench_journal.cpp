// The journal by document on a generated fiscal year, beside its floors:
//
//   journal rebuild:  both year grids from the stored year, beside one bare SQLite aggregate of
//                     the same lines by month, account and VAT rate
//   journal period:   one btGo (the range cut out of both year grids and both summaries); printed
//                     in milliseconds beside its 100 ms ceiling
//   journal workbook: the detailed year of both sides written as a workbook, beside a bare
//                     libxlsxwriter write of the same cells
//
// N = 100,000 documents (300,000 lines); with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "books/BookExcel.h"
#include "books/Journal.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return small() ? 3000 : 100000; }

using Clock = std::chrono::steady_clock;

struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
} * g = nullptr;

struct Year {
    books::BookGrid income, expense;
    books::JournalPositions incomePositions, expensePositions;
} g_year;

struct Rates {
    double rebuild = 0, rebuildFloor = 0, workbook = 0, workbookFloor = 0, cutMs = 0;
    int rows = 0;
} g_rates;

books::JournalRequest request() {
    books::JournalRequest r;
    r.xrisiCode = CompanyYear::kYear;
    r.branchCode = -1;
    r.periodEnd = QStringLiteral("2024/12/31");
    return r;
}

int floorRun(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT substr(p.ParDate, 1, 7), k.LogPrimeLog, k.LogSecLog, k.FPAValue, "
                                       "SUM(k.KathariAxia), SUM(k.AxiaFPA) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                       "WHERE p.XrisiCode = ? GROUP BY 1, 2, 3, 4")
                             .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                  db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.integer(1, CompanyYear::kYear);
    int rows = 0;
    while (s.row()) {
        benchmark::DoNotOptimize(s.colReal(4));
        ++rows;
    }
    return rows;
}

void BM_JournalRebuild(benchmark::State& state) {
    g->root.makeCurrent();
    for (auto _ : state) {
        auto t0 = Clock::now();
        QStringList problems;
        const std::vector<books::JournalDocument> year = books::ReadJournalYear(g->root.dm(), request());
        g_year.income = books::BuildJournalYearGrid(g->root.dm(), request(), books::Side::Income, year, g_year.incomePositions, problems);
        g_year.expense = books::BuildJournalYearGrid(g->root.dm(), request(), books::Side::Expense, year, g_year.expensePositions, problems);
        const double secs = secondsSince(t0);
        g_rates.rows = g_year.income.rowCount() + g_year.expense.rowCount();
        if (g_rates.rows < 10) state.SkipWithError("the journal is empty");
        t0 = Clock::now();
        if (floorRun(g->root.db().handle()) == 0) state.SkipWithError("the floor found no lines");
        const double floorSecs = secondsSince(t0);
        recordRate(state, "rebuilds", 1, secs, g_rates.rebuild);
        recordFloor(state, "rebuilds", 1, floorSecs, g_rates.rebuildFloor);
    }
}

void BM_JournalPeriod(benchmark::State& state) {
    g->root.makeCurrent();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const auto income = books::CutJournalPeriod(g_year.income, QStringLiteral("2024/02/10"), QStringLiteral("2024/09/20"));
        const auto expense = books::CutJournalPeriod(g_year.expense, QStringLiteral("2024/02/10"), QStringLiteral("2024/09/20"));
        const books::BookGrid s1 = books::BuildJournalSummaryGrid(g->root.dm(), g_year.incomePositions, income ? *income : books::BookGrid{});
        const books::BookGrid s2 = books::BuildJournalSummaryGrid(g->root.dm(), g_year.expensePositions, expense ? *expense : books::BookGrid{});
        benchmark::DoNotOptimize(s1.rowCount() + s2.rowCount());
        const double secs = secondsSince(t0);
        state.SetIterationTime(secs);
        g_rates.cutMs = secs * 1000.0;
    }
}

// The same cells with nothing but libxlsxwriter: numbers and strings, no formats.
void bareWrite(const QString& path, const std::vector<const books::BookGrid*>& grids) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    for (const books::BookGrid* g : grids) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 1; r < g->rowCount(); ++r) {
            const books::BookRow& row = *g->row(r);
            for (const QString* t : {&row.date, &row.document, &row.text})
                if (!t->isEmpty()) worksheet_write_string(ws, lxw_row_t(r + 4), 1, t->toUtf8().constData(), nullptr);
            for (int c = 3; c < g->colCount(); ++c)
                if (const auto v = row.cell(c)) worksheet_write_number(ws, lxw_row_t(r + 4), lxw_col_t(c + 1), *v, nullptr);
        }
    }
    workbook_close(wb);
}

void BM_JournalWorkbook(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        auto t0 = Clock::now();
        QString error;
        const bool ok = books::WriteBookWorkbook(dir.filePath(QStringLiteral("journal.xlsx")),
                                                 {{QStringLiteral("ΕΣΟΔΑ (ΑΝΑΛΥΤΙΚΑ)"), QStringLiteral("T"), &g_year.income, true},
                                                  {QStringLiteral("ΕΞΟΔΑ (ΑΝΑΛΥΤΙΚΑ)"), QStringLiteral("T"), &g_year.expense, true}},
                                                 {}, false, error);
        const double secs = secondsSince(t0);
        if (!ok) state.SkipWithError("the workbook was not written");
        t0 = Clock::now();
        bareWrite(dir.filePath(QStringLiteral("bare.xlsx")), {&g_year.income, &g_year.expense});
        const double floorSecs = secondsSince(t0);
        recordRate(state, "workbooks", 1, secs, g_rates.workbook);
        recordFloor(state, "workbooks", 1, floorSecs, g_rates.workbookFloor);
    }
}

VLT_BENCHMARK_ONCE(BM_JournalRebuild);
VLT_BENCHMARK_ONCE(BM_JournalPeriod);
VLT_BENCHMARK_ONCE(BM_JournalWorkbook);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearSize(), [](Bench&, const DocumentYear&) {},
        [](Bench&, const DocumentYear& year) {
            std::printf("generated year: %d documents, %d lines\n", year.documents, year.lines);
            std::printf("journal: %d year grid rows; btGo %.1f ms (ceiling 100 ms)\n", g_rates.rows, g_rates.cutMs);
            printRatio("journal rebuild", "rebuilds", g_rates.rebuild, g_rates.rebuildFloor, 1.5);
            printRatio("journal workbook", "workbooks", g_rates.workbook, g_rates.workbookFloor, 1.5);
        });
}
