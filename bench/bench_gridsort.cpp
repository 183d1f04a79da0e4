// Sorting a string grid by one column (SortGridByColumn) beside its floor: std::stable_sort of
// the same values, read from the cells beforehand, over an index list. The text sort ranks each
// distinct text once, so it may beat a floor that sorts every row's collation key.
//
//   amount: the rows sorted by a column of Greek amounts ("12.345,67"), mode 2
//   text:   the rows sorted by a column of Greek descriptions, mode 0 (Greek collation)
//
// The figure includes everything the routine does (reading the cells, the sort, writing the
// rows back into the grid); the floor is the bare sort of pre-read keys (doubles, or collation
// keys made once).
//
// N = 100,000 rows; with VELTRANO_BENCH_SMALL set, N = 2,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QApplication>
#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <random>

#include "core/GridSort.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"

using namespace vlt;

namespace {

using vlt::bench::small;
int rowCount() { return small() ? 2000 : 100000; }

const QString kWords[] = {QStringLiteral("Λιανικό"),   QStringLiteral("εμπόριο"),   QStringLiteral("χονδρικό"),
                          QStringLiteral("υπηρεσίες"), QStringLiteral("κατασκευή"), QStringLiteral("παραγωγή"),
                          QStringLiteral("ειδών"),     QStringLiteral("τροφίμων"),  QStringLiteral("Ένδυσης"),
                          QStringLiteral("μεταφορές"), QStringLiteral("ΕΣΤΙΑΣΗΣ"),  QStringLiteral("καταστήματα")};

// Data rows: code, description, amount.
std::vector<QStringList> makeRows(int n) {
    std::mt19937 rnd(2024);
    std::vector<QStringList> rows;
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        QString descr;
        for (int w = 0; w < 4; ++w) descr += (w ? QStringLiteral(" ") : QString()) + kWords[rnd() % 12];
        const double amount = double(int(rnd() % 20000000) - 5000000) / 100.0;
        rows.push_back({QStringLiteral("%1.%2").arg(i / 100, 2, 10, QLatin1Char('0')).arg(i % 100, 2, 10, QLatin1Char('0')),
                        descr, greek::formatFixed(amount, 2, true)});
    }
    return rows;
}

struct Rates {
    double amount = 0, amountFloor = 0, text = 0, textFloor = 0;
} g_rates;

const std::vector<QStringList>& rows() {
    static const std::vector<QStringList> r = makeRows(rowCount());
    return r;
}

void sortGrid(benchmark::State& state, int column, int mode, double& rate) {
    StringGrid grid;
    grid.setColCount(3);
    double total = 0;
    for (auto _ : state) {
        grid.setRows(rows());
        grid.setRow(grid.rowCount() - 1);
        const auto t0 = std::chrono::steady_clock::now();
        SortGridByColumn(grid, column, mode, 0, true);
        const double s = vlt::bench::secondsSince(t0);
        state.SetIterationTime(s);
        total += s;
    }
    rate = double(rowCount()) * double(state.iterations()) / total;
    state.counters["rows_per_s"] = rate;
}

template <class Key, class Less>
void floorSort(benchmark::State& state, const std::vector<Key>& keys, const Less& less, double& rate) {
    double total = 0;
    for (auto _ : state) {
        std::vector<int> idx(keys.size());
        std::iota(idx.begin(), idx.end(), 0);
        const auto t0 = std::chrono::steady_clock::now();
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return less(keys[size_t(a)], keys[size_t(b)]); });
        benchmark::DoNotOptimize(idx.data());
        const double s = vlt::bench::secondsSince(t0);
        state.SetIterationTime(s);
        total += s;
    }
    rate = double(keys.size()) * double(state.iterations()) / total;
    state.counters["rows_per_s"] = rate;
}

void BM_SortByAmount(benchmark::State& state) { sortGrid(state, 2, SortAsAmount, g_rates.amount); }

void BM_SortByAmountFloor(benchmark::State& state) {
    std::vector<double> keys;
    for (const QStringList& r : rows()) keys.push_back(*greek::toDouble(QString(r[2]).remove(u'.')));
    floorSort(state, keys, [](double a, double b) { return a < b; }, g_rates.amountFloor);
}

void BM_SortByText(benchmark::State& state) { sortGrid(state, 1, SortAsText, g_rates.text); }

void BM_SortByTextFloor(benchmark::State& state) {
    QCollator collator(QLocale(QLocale::Greek, QLocale::Greece));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    for (const QStringList& r : rows()) keys.push_back(collator.sortKey(r[1]));
    floorSort(state, keys, [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; },
              g_rates.textFloor);
}

BENCHMARK(BM_SortByAmount)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByAmountFloor)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByText)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByTextFloor)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        std::printf("grid of three columns; N = %d rows\n", rowCount());
        vlt::bench::printRatio("amount", "rows", g_rates.amount, g_rates.amountFloor, 4.0);
        vlt::bench::printRatio("text", "rows", g_rates.text, g_rates.textFloor, 2.5);
    });
}
