#pragma once
// What every benchmark shares: the token size of CI runs and the line that sets a figure
// beside its floor.
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <cstdio>
#include <exception>
#include <functional>
#include <malloc.h>
#include <ctime>

#include <QFile>

#include "platform/Dialogs.h"
#include "platform/MemoryRooms.h"
#include "platform/Storage.h"

namespace vlt::bench {

// CI runs the benchmarks at a token size (VELTRANO_BENCH_SMALL set).
inline bool small() { return qEnvironmentVariableIsSet("VELTRANO_BENCH_SMALL"); }

using Clock = std::chrono::steady_clock;

// Seconds gone since a moment taken with Clock::now().
inline double secondsSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// One timed iteration over count items: its time, the count and the rate as counters named
// unit and unit + "_per_s"; the rate is also kept in `rate` for the floor line.
inline void recordRate(benchmark::State& state, const char* unit, int count, double secs, double& rate) {
    rate = count / secs;
    state.SetIterationTime(secs);
    state.counters[unit] = count;
    state.counters[std::string(unit) + "_per_s"] = rate;
}

// The floor's rate over the same count, kept in `floor` for the ratio line and shown as the
// counter "floor_" + unit + "_per_s".
inline void recordFloor(benchmark::State& state, const char* unit, double count, double floorSecs, double& floor) {
    floor = count / floorSecs;
    state.counters["floor_" + std::string(unit) + "_per_s"] = floor;
}

// The processor time of this thread: beside the wall clock, a figure that other programs sharing
// the machine disturb far less.
inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The floors of a year computation, run one after another after each round of the computation
// and summed over the rounds: the bare aggregate (floor), the scan floor (its processor time
// too) and the plain read. Each run returns what it found; nothing found skips the benchmark.
struct FloorSums {
    double floor = 0, scan = 0, scanCpu = 0, plain = 0;

    template <class Floor, class Scan, class Plain>
    void run(benchmark::State& state, Floor&& floorRun, Scan&& scanRun, Plain&& plainRun) {
        auto t0 = Clock::now();
        if (floorRun() == 0) state.SkipWithError("the floor found no lines");
        floor += secondsSince(t0);
        t0 = Clock::now();
        const double c0 = threadSeconds();
        if (scanRun() == 0) state.SkipWithError("the scan floor found no lines");
        scan += secondsSince(t0);
        scanCpu += threadSeconds() - c0;
        t0 = Clock::now();
        if (plainRun() == 0) state.SkipWithError("the plain read found no lines");
        plain += secondsSince(t0);
    }
};

// A benchmark timed by hand (SetIterationTime) over one iteration, shown in milliseconds.
#define VLT_BENCHMARK_ONCE(fn) BENCHMARK(fn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)

// The desktop benchmarks paint off screen unless a platform is asked for.
inline void offscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The machine's load average over the last 1, 5 and 15 minutes as "load 1.23 0.98 0.50" (Linux),
// so that a figure taken on a busy machine says so; "load unknown" where it cannot be read.
inline std::string loadAverage() {
    double a[3] = {0, 0, 0};
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        const int n = std::fscanf(f, "%lf %lf %lf", &a[0], &a[1], &a[2]);
        std::fclose(f);
        if (n == 3) {
            char text[64];
            std::snprintf(text, sizeof text, "load %.2f %.2f %.2f", a[0], a[1], a[2]);
            return text;
        }
    }
    return "load unknown";
}

// "what: rate unit/s, floor floor unit/s, ratio r (target <= t; load a b c)"; nothing when either
// is unknown. The load average is the machine's when the line is printed.
inline void printRatio(const char* what, const char* unit, double rate, double floor, double target) {
    if (rate <= 0 || floor <= 0) return;
    std::printf("%s: %.0f %s/s, floor %.0f %s/s, ratio %.2f (target <= %g; %s)\n", what, rate, unit, floor, unit,
                floor / rate, target, loadAverage().c_str());
}

// Where the rooms of the large arrays stand now, as the system's map of the process tells it:
// "rooms after <what>: 86.0 MB mapped (80.0 MB of it kept), 84.0 MB resident, 84.0 MB of it on
// large pages (system setting: madvise)". Taken right after a computation, it says whether that
// computation's rooms got large pages.
inline std::string roomPagesAfter(const char* what) {
    const memory::RoomPages r = memory::roomPages();
    char text[320];
    if (!r.known)
        std::snprintf(text, sizeof text, "rooms after %s: not known (plain allocations, or no map to read; system setting: %s)",
                      what, memory::systemLargePages());
    else
        std::snprintf(text, sizeof text,
                      "rooms after %s: %.1f MB mapped (%.1f MB of it kept), %.1f MB resident, %.1f MB of it on large pages "
                      "(system setting: %s)",
                      what, double(r.mapped) / 1e6, double(r.kept) / 1e6, double(r.resident) / 1e6, double(r.large) / 1e6,
                      memory::systemLargePages());
    return text;
}

// The peak memory of a piece of work (Linux): the resident set's high-water mark while it ran,
// above the resident set when it began. Freed heap is handed back first, so that the work's own
// growth is not hidden by room an earlier run left behind.
class PeakMemory {
public:
    PeakMemory() {
        malloc_trim(0);
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly)) reset.write("5");  // resets the high-water mark
        m_start = statusKb("VmRSS:");
    }
    // Bytes above the start at the highest point so far.
    double bytes() const { return std::max(0.0, double(statusKb("VmHWM:") - m_start) * 1024.0); }

private:
    static qint64 statusKb(const char* field) {
        QFile f(QStringLiteral("/proc/self/status"));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (line.startsWith(field)) return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
    qint64 m_start = 0;
};

// Runs the registered benchmarks inside body (which calls benchmark::RunSpecifiedBenchmarks and
// prints its ratios); an error ends the run with its message and exit code 1.
inline int run(int argc, char** argv, const std::function<void()>& body) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    try {
        body();
        std::fflush(stdout);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}

// A dialog service for windows run by a benchmark: a message box would stop the run, so the
// messages are counted (a benchmark fails on any); questions are answered No, modal windows
// rejected.
class CountingDialogs : public DialogService {
public:
    int messages = 0;
    void message(QWidget*, const QString&, Icon) override { ++messages; }
    Answer ask(QWidget*, const QString&, Buttons) override { return Answer::No; }
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&, bool) override { return {}; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    int execModal(QDialog&) override { return QDialog::Rejected; }
};

}  // namespace vlt::bench
