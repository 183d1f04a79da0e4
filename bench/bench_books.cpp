// The monthly book on a generated fiscal year, beside its floor: one bare SQLite aggregate of the
// same lines by month, branch, account and VAT rate.
//
//   december book:  the book of December, both sides, as the accountant opens it with November
//                   finalised: the whole year read and totalled, December shown in full
//   december book (never finalised): the same with every month of the year shown in full
//
// N = 100,000 documents (300,000 lines); with VELTRANO_BENCH_SMALL set, N = 3,000; with
// VELTRANO_BENCH_LINES=1000000 (by hand only) the year holds that many lines.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "books/BookGrid.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return yearDocuments(100000); }
int repeats() { return 3; }

YearBench* g = nullptr;

struct Rates {
    double book = 0, bookFloor = 0, full = 0, fullFloor = 0;
    int rows = 0, fullRows = 0;
} g_rates;

books::BookRequest december(bool finalised) {
    books::BookRequest r;
    r.xrisiCode = CompanyYear::kYear;
    r.periodStart = QStringLiteral("2024/12/01");
    r.periodEnd = QStringLiteral("2024/12/31");
    if (finalised) {
        r.finalisedYear = 2024;
        r.finalisedMonth = 11;
    }
    return r;
}

// The floor: the year's lines up to December totalled by month, branch, account and rate.
int floorRun(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT substr(p.ParDate, 1, 7), p.CompYpokCode, k.LogPrimeLog, k.LogSecLog, "
                                       "k.FPAValue, SUM(k.KathariAxia), SUM(k.AxiaFPA) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                       "WHERE p.XrisiCode = ? AND p.ParDate <= ? "
                                       "GROUP BY 1, 2, 3, 4, 5")
                             .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                  db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.integer(1, CompanyYear::kYear).text(2, QStringLiteral("2024/12/31"));
    return readRows(s, 5);
}

void measure(benchmark::State& state, bool finalised, double& rate, double& floorRate, int& rows) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < repeats(); ++k) {
            auto t0 = Clock::now();
            books::BookTables tables;
            const books::MonthlyBook book = books::ComputeMonthlyBook(g->root.dm(), december(finalised), tables);
            secs += secondsSince(t0);
            rows = book.income.detail.rowCount() + book.expense.detail.rowCount();
            if (!book.HasBookEntries) state.SkipWithError("the book is empty");
            t0 = Clock::now();
            if (floorRun(raw) == 0) state.SkipWithError("the floor found no lines");
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "books", repeats(), secs, rate);
        floorRate = repeats() / floorSecs;
        state.counters["floor_books_per_s"] = floorRate;
    }
}

void BM_DecemberBook(benchmark::State& state) { measure(state, true, g_rates.book, g_rates.bookFloor, g_rates.rows); }
void BM_DecemberBookNeverFinalised(benchmark::State& state) {
    measure(state, false, g_rates.full, g_rates.fullFloor, g_rates.fullRows);
}

VLT_BENCHMARK_ONCE(BM_DecemberBook);
VLT_BENCHMARK_ONCE(BM_DecemberBookNeverFinalised);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearSize(), [](YearBench&, const DocumentYear&) {},
        [](YearBench&, const DocumentYear& year) {
            printYear(year);
            std::printf("december book: %d grid rows; never finalised: %d grid rows\n", g_rates.rows, g_rates.fullRows);
            printRatio("december book", "books", g_rates.book, g_rates.bookFloor, 1.5);
            printRatio("december book (never finalised)", "books", g_rates.full, g_rates.fullFloor, 1.5);
        });
}
