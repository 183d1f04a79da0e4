// The return windows: leaving an amount box of a periodic return, each figure beside its floor.
//
//   f2 2016 (from 2016/07): EditsExit of TfiF2_2016_New, as the user leaves an amount box: the
//          record rebuilt from the controls, the VAT rates read, the calculation, the 71 amount
//          edits and the header controls shown again and the shown window repainted, on the
//          offscreen platform
//   f3:    the same on TfiF3 (199 amount edits over its two pages)
//   floor: the 20 ms within which the window must answer a box left
//
// The returns carry an amount in every box of their layout. Rounds: 200; with VELTRANO_BENCH_SMALL
// set, 10.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <QApplication>
#include <chrono>
#include <cstdio>

#include "DocumentYear.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"

using namespace vlt;

namespace {

using vlt::bench::small;
int rounds() { return small() ? 10 : 200; }

struct Figures {
    double f2Ms = 0, f3Ms = 0;
    int f2Edits = 0, f3Edits = 0;
} g_figures;

// Leaves the box `box` of the form `rounds()` times, each time with another amount typed; the
// mean time of one exit in milliseconds.
double leaveBox(vat::TReturnForm& f, int box) {
    const int n = rounds();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) {
        f.amountEdit(box)->setValue(1000 + i);
        f.EditsExit();
        QCoreApplication::processEvents();  // the shown window repaints what changed
    }
    return vlt::bench::secondsSince(t0) * 1000 / n;
}

void BM_LeaveBoxF2_2016(benchmark::State& state) {
    vat::TfiF2_2016_New f;
    vat::F2Rec& rec = f.F2();
    rec.setText(QStringLiteral("DateApo"), QStringLiteral("01/07/2024"));
    rec.setText(QStringLiteral("DateEos"), QStringLiteral("30/09/2024"));
    rec.setAfm(QStringLiteral("099999999"));
    rec.setLastName(QStringLiteral("ΕΜΠΟΡΙΚΗ ΕΠΙΧΕΙΡΗΣΗ Ο.Ε."));
    for (int box : vat::f2Boxes(vat::F2Layout::TfiF2_2016_New)) rec.setAmounts(box, box * 1.25);
    f.BooksOutputVat = 5000;
    f.BooksInputVat = 1200;
    f.RecordToControls();
    f.resize(1000, 1400);
    f.show();
    QCoreApplication::processEvents();
    g_figures.f2Edits = int(f.amountEdits().size());
    for (auto _ : state) {
        const double ms = leaveBox(f, 303);
        state.SetIterationTime(ms / 1000);
        g_figures.f2Ms = ms;
        state.counters["ms_per_exit"] = ms;
    }
    if (f.F2().Amounts(333) <= 0) state.SkipWithError("nothing calculated");
    f.Modified = false;
}

void BM_LeaveBoxF3(benchmark::State& state) {
    vat::TfiF3 f;
    vat::F3Rec& rec = f.F3();
    rec.setText(QStringLiteral("DateApo"), QStringLiteral("01/07/2024"));
    rec.setText(QStringLiteral("DateEos"), QStringLiteral("30/09/2024"));
    for (int box : vat::f3Page1Boxes()) rec.setAmounts(box, box * 1.25);
    for (int box : vat::f3Page2Boxes()) rec.setAmounts(box, box % 10 ? 1.5 : 0);
    f.RecordToControls();
    f.resize(1000, 1400);
    f.show();
    QCoreApplication::processEvents();
    g_figures.f3Edits = int(f.amountEdits().size());
    for (auto _ : state) {
        const double ms = leaveBox(f, 811);
        state.SetIterationTime(ms / 1000);
        g_figures.f3Ms = ms;
        state.counters["ms_per_exit"] = ms;
    }
    if (f.F3().Amounts(841) <= 0) state.SkipWithError("nothing calculated");
    f.Modified = false;
}

BENCHMARK(BM_LeaveBoxF2_2016)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeaveBoxF3)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [&] {
        bench::CompanyYear company;
        company.makeCurrent();
        company.session().CurrentUser.Rights = QStringLiteral("D");
        benchmark::RunSpecifiedBenchmarks();
        std::printf("%d rounds of a box left\n", rounds());
        if (g_figures.f2Ms > 0)
            std::printf("f2 2016 box left (%d amount edits): %.2f ms, floor 20 ms, ratio %.2f (target <= 1.0; %s)\n",
                        g_figures.f2Edits, g_figures.f2Ms, g_figures.f2Ms / 20.0, bench::loadAverage().c_str());
        if (g_figures.f3Ms > 0)
            std::printf("f3 box left (%d amount edits): %.2f ms, floor 20 ms, ratio %.2f (target <= 1.0; %s)\n",
                        g_figures.f3Edits, g_figures.f3Ms, g_figures.f3Ms / 20.0, bench::loadAverage().c_str());
    });
}
