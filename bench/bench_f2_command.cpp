// The F2 command of the menu "Φ.Π.Α." on a generated fiscal year, beside its floor.
//
//   f2 command: "Περιοδική Δήλωση Φ.Π.Α.(Βιβλία Β,Γ)" run as the user runs it: the chooser over the
//               fiscal year's periods (its fourth quarter and "Αρχική Δήλωση" chosen), the carry
//               looked up from the third quarter's stored return, the window of the period's
//               layout (from 2016/07) created, the return computed from the quarter's documents,
//               shown and recalculated once, the window shown as an MDI child and painted
//   floor:      one bare SQLite aggregate of the quarter's lines by document kind, VAT regime and
//               rate class, summed in C++; and the plain read (quarterReturnPlainRead: the
//               quarter's documents and lines, the columns the return uses, stepped bare)
//
// The year: N documents of three lines (a quarter holds about a quarter of them), each line given
// one of 200 activity codes and one of the three rate classes, one counterparty in ten in the
// European Union and one in twenty outside it.
// N = 333,334 documents (1,000,000 lines); with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "ReturnCommand.h"
#include "ReturnYear.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <cstdio>

#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "vat/ReturnChoosers.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF2_2015.h"
#include "vat/VatHooks.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

constexpr int kActivities = 200;

YearBench* g = nullptr;

struct Figures {
    double rate = 0, floor = 0, plain = 0;
    int lines = 0, groups = 0;
    double payable = 0, carried = 0;
    QString window;
} g_figures;

// The fiscal year's row, its four quarters and a stored return of the third carrying a credit.
void prepareCommandYear(YearBench& b) {
    insertYearWithQuarters(b);
    Database& db = b.root.db();
    vat::F2Rec third;
    third.setXrisiCode(CompanyYear::kYear);
    third.setPeriod(3);
    third.setDescr(vat::descrInitial());
    third.setAmounts(502, 1234.56);
    vat::saveReturn(db, third);
}

// The floor: the quarter's lines totalled by document kind, regime and rate class.
int floorRun(sqlite3* raw, int& lines) { return quarterReturnFloor(*g, raw, lines); }

void BM_F2Command(benchmark::State& state) {
    g->root.makeCurrent();
    Session& session = g->root.session();
    session.CurrentUser.Rights = QStringLiteral("D");
    ReturnCommandDesk desk;
    ChoosingDialogs* answers = desk.answers;
    TfiMain& fiMain = *desk.fiMain;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        fiMain.runCommand(QStringLiteral("acF2"));
        QCoreApplication::processEvents();  // the window painted
        const double secs = secondsSince(t0);
        auto* f = qobject_cast<vat::TfiF2Periodic*>(fiMain.activeMdiChild());
        if (!f) {
            state.SkipWithError("no window opened");
            break;
        }
        g_figures.window = QString::fromLatin1(f->metaObject()->className());
        g_figures.payable = f->F2().Amounts(511) - f->F2().Amounts(502);
        g_figures.carried = f->F2().Amounts(401);
        f->Modified = false;
        fiMain.mdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();

        const auto f0 = Clock::now();
        int lines = 0;
        g_figures.groups = floorRun(g->root.db().handle(), lines);
        const double floorSecs = secondsSince(f0);
        if (lines == 0) state.SkipWithError("the quarter holds no lines");
        g_figures.lines = lines;
        recordRate(state, "lines", lines, secs, g_figures.rate);
        recordFloor(state, "lines", lines, floorSecs, g_figures.floor);
        const auto p0 = Clock::now();
        if (quarterReturnPlainRead(*g) != lines) state.SkipWithError("the plain read found other lines than the floor");
        g_figures.plain = lines / secondsSince(p0);
        state.counters["plain_lines_per_s"] = g_figures.plain;
    }
    if (!answers->messages.isEmpty())
        std::printf("messages: %s\n", answers->messages.join(QStringLiteral(" | ")).toUtf8().constData());
}

VLT_BENCHMARK_ONCE(BM_F2Command);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    QApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearDocuments(333334),
        [](YearBench& b, const DocumentYear&) {
            prepareReturnYear(b, kActivities);
            prepareCommandYear(b);
        },
        [](YearBench&, const DocumentYear& year) {
            std::printf("generated year: %d documents, %d lines; quarter: %d lines, %d floor groups\n", year.documents,
                        year.lines, g_figures.lines, g_figures.groups);
            std::printf("f2 command: %s, credit carried %.2f, balance %.2f\n", g_figures.window.toUtf8().constData(),
                        g_figures.carried, g_figures.payable);
            printRatio("f2 command, new initial return (from 2016/07)", "lines", g_figures.rate, g_figures.floor, 1.5);
            printRatio("f2 command against the plain read", "lines", g_figures.rate, g_figures.plain, 1.5);
        });
}
