// The F2 command of a quarter whose documents hold lines of twenty tax-only accounts, each routed to
// a box code of its own, beside the same command when none of the accounts feeds the return.
//
//   f2 command, 20 routed codes: "Περιοδική Δήλωση Φ.Π.Α.(Βιβλία Β,Γ)" run as the user runs it (the
//               chooser's fourth quarter and "Αρχική Δήλωση"), the return computed from the
//               quarter's documents, every routed code judged on the return's own figures (those
//               whose amount reaches no box named and taken out of the return), shown and painted
//   floor:      the same command, the accounts feeding no return (their lines add nothing)
//
// Each is run in rounds, one after the other, and the least processor time of each is compared.
// The year: N documents of three lines (a quarter holds about a quarter of them) and forty more in
// the fourth quarter, two on each tax-only account. N = 12,000 (a quarter of 3,000 documents);
// with VELTRANO_BENCH_SMALL set, N = 1,200.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "ReturnCommand.h"

#include <QApplication>
#include <QMdiArea>
#include <algorithm>
#include <cstdio>

#include "core/startup/TfiMain.h"
#include "vat/TfiF2_2015.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

YearBench* g = nullptr;

// Twenty codes of the F2 from 2016/07, one of each kind: boxes that take the amount, boxes the
// return works out itself, boxes it does not draw, the switch of the calculation.
constexpr int kCodes[] = {301, 302, 303, 304, 305, 306, 307, 312, 361, 362,
                          363, 364, 365, 366, 402, 403, 377, 711, 422, 999};
constexpr int kRounds = 5;

struct Figures {
    double routed = 0, none = 0;  // least processor seconds of a command
    int named = 0;                // accounts the routed return named
    QString fault;
} g_figures;

void prepare(YearBench& b, const DocumentYear& year) {
    insertYearWithQuarters(b);
    Database& db = b.root.db();
    for (size_t i = 0; i < std::size(kCodes); ++i)
        db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, IsActive, TaxisType, "
                               "TaxisFPAPer, TaxisFPAPerCode) VALUES (3, '55', ?, 1, 0, 1, ?, 1, ?)")
                    .arg(db.qualified(Scope::Shared, QStringLiteral("Log"))),
                {QStringLiteral("%1").arg(int(i) + 1, 2, 10, QLatin1Char('0')), int(i % 2) + 1,
                 QString::number(kCodes[i])});
    RawDocumentWriter w(db);
    rawExec(w.handle(), "BEGIN IMMEDIATE");
    for (int n = 0; n < 2 * int(std::size(kCodes)); ++n) {
        ParastatRec p = b.maker.make(year.documents + n);
        p.ParDate = QStringLiteral("%1/11/2024").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
        KinisiRec& l = p.line(1);
        l.LogType = 3;
        l.LogPrimeLog = QStringLiteral("55");
        l.LogSecLog = QStringLiteral("%1").arg(n % int(std::size(kCodes)) + 1, 2, 10, QLatin1Char('0'));
        l.LogFPAType = 1;
        l.LogFPAKat = 0;
        l.LogCode = QStringLiteral("55.%1.000").arg(l.LogSecLog);
        w.store(p);
    }
    rawExec(w.handle(), "COMMIT");
}

// The accounts feed the return or not.
void feed(bool routed) {
    Database& db = g->root.db();
    db.exec(QStringLiteral("UPDATE %1 SET TaxisFPAPer = ? WHERE Type = 3 AND PrimeLog = '55'")
                .arg(db.qualified(Scope::Shared, QStringLiteral("Log"))),
            {routed ? 1 : 0});
}

// One F2 command: its processor seconds; the window checked and closed.
double command(ReturnCommandDesk& desk, bool routed) {
    TfiMain& fiMain = *desk.fiMain;
    desk.answers->messages.clear();
    const double c0 = threadSeconds();
    fiMain.runCommand(QStringLiteral("acF2"));
    QCoreApplication::processEvents();  // the window painted
    const double secs = threadSeconds() - c0;
    auto* f = qobject_cast<vat::TfiF2Periodic*>(fiMain.activeMdiChild());
    if (!f) {
        g_figures.fault = QStringLiteral("no window opened");
        return secs;
    }
    if (routed) {
        if (f->F2().Amounts(304) == 0) g_figures.fault = QStringLiteral("the amount routed to 304 is not in its box");
        const QString message = desk.answers->messages.join(QLatin1Char('\n'));
        g_figures.named = int(message.count(QStringLiteral("Λογαριασμός 55.")));
    } else if (!desk.answers->messages.isEmpty()) {
        g_figures.fault = QStringLiteral("a return without routed accounts named some");
    }
    f->Modified = false;
    fiMain.mdiArea()->closeAllSubWindows();
    QCoreApplication::processEvents();
    return secs;
}

void BM_RoutedReturn(benchmark::State& state) {
    g->root.makeCurrent();
    g->root.session().CurrentUser.Rights = QStringLiteral("D");
    ReturnCommandDesk desk;
    for (auto _ : state) {
        double routed = 1e9, none = 1e9;
        for (int round = 0; round < kRounds; ++round) {
            feed(true);
            routed = std::min(routed, command(desk, true));
            feed(false);
            none = std::min(none, command(desk, false));
        }
        g_figures.routed = routed;
        g_figures.none = none;
        state.SetIterationTime(routed);
        if (!g_figures.fault.isEmpty()) state.SkipWithError(g_figures.fault.toUtf8().constData());
    }
}

VLT_BENCHMARK_ONCE(BM_RoutedReturn);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    QApplication app(argc, argv);
    return runOverYear(argc, argv, g, small() ? 1200 : 12000, prepare, [](YearBench&, const DocumentYear& year) {
        std::printf("generated year: %d documents, %d lines; %d tax-only accounts routed, %d of them named\n",
                    year.documents, year.lines, int(std::size(kCodes)), g_figures.named);
        std::printf("f2 command: %.1f ms with the routed accounts, %.1f ms without (least processor time of %d)\n",
                    g_figures.routed * 1000, g_figures.none * 1000, kRounds);
        printRatio("routed return (f2 command with 20 routed codes against none)", "commands", 1 / g_figures.routed, 1 / g_figures.none,
                   1.25);
    });
}
