// The periodic returns of the later layouts on a generated fiscal year, each beside its floor:
// one bare SQLite aggregate of the quarter's lines by document kind, VAT regime and rate class;
// and beside the plain read (quarterReturnPlainRead: the quarter's documents and lines, the
// columns the returns use, stepped bare).
//
//   f2 quarter (from 2016/07): ComputeFromBooks of the F2 over the fourth quarter (the documents
//              and lines of the period read with one ordered query, each tax-only account once),
//              then RecalculateReturn, as the form does before it is shown
//   f3 quarter: ComputeFromBooks of the F3 over the same quarter (the purchases of goods gathered
//              by rate group and activity into page 2), then RecalculateReturn
//
// The year: N documents of three lines (a quarter holds about a quarter of them), each line given
// one of 200 activity codes and one of the three rate classes, one counterparty in ten in the
// European Union and one in twenty outside it.
// N = 333,334 documents (1,000,000 lines); with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "ReturnYear.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <chrono>
#include <cstdio>

#include "vat/F2Computation2015.h"
#include "vat/F3Computation.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

constexpr int kActivities = 200;

YearBench* g = nullptr;

struct Figures {
    double f2 = 0, f2Floor = 0, f3 = 0, f3Floor = 0, f2Plain = 0, f3Plain = 0;
    int lines = 0, groups = 0;
    double f2Payable = 0, f3Payable = 0;
    bool f3Notice = false;
    QByteArray f2Digest, f3Digest;  // of each computed return's bytes (and the F3's notice)
} g_figures;

QByteArray digestOf(const QByteArray& details, const QString& notice = {}) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(details);
    h.addData(notice.toUtf8());
    return h.result().toHex().left(16);
}

const QString kFrom = QStringLiteral("01/10/2024");
const QString kTo = QStringLiteral("31/12/2024");


// The floor: the quarter's lines totalled by document kind, regime and rate class.
int floorRun(sqlite3* raw, int& lines) { return quarterReturnFloor(*g, raw, lines); }

// Times the floor and the plain read once each and records the three figures.
void recordWithFloor(benchmark::State& state, double secs, double& rate, double& floor, double& plain) {
    const auto t0 = Clock::now();
    int lines = 0;
    g_figures.groups = floorRun(g->root.db().handle(), lines);
    const double floorSecs = secondsSince(t0);
    if (lines == 0) state.SkipWithError("the quarter holds no lines");
    g_figures.lines = lines;
    recordRate(state, "lines", lines, secs, rate);
    recordFloor(state, "lines", lines, floorSecs, floor);
    const auto p0 = Clock::now();
    if (quarterReturnPlainRead(*g) != lines) state.SkipWithError("the plain read found other lines than the floor");
    plain = lines / secondsSince(p0);
    state.counters["plain_lines_per_s"] = plain;
}

void BM_F2Quarter2016(benchmark::State& state) {
    g->root.makeCurrent();
    Session& session = g->root.session();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        vat::F2Rec rec;
        vat::F2ReturnSums sums;
        vat::F2ComputeArgs a;
        a.XrisiCode = CompanyYear::kYear;
        a.Period = 4;
        a.DateFrom = kFrom;
        a.DateTo = kTo;
        vat::ComputeFromBooks(g->root.db(), session.CurrentCompany.CurrentXrisiCode, vat::F2Layout::TfiF2_2016_New, a,
                              rec, sums);
        vat::F2CalcOptions o;
        o.newReturn = true;
        vat::RecalculateReturn(g->root.dm(), vat::F2Layout::TfiF2_2016_New, rec, sums, o);
        const double secs = secondsSince(t0);
        g_figures.f2Payable = rec.Amounts(511) - rec.Amounts(502);
        g_figures.f2Digest = digestOf(rec.Details());
        recordWithFloor(state, secs, g_figures.f2, g_figures.f2Floor, g_figures.f2Plain);
    }
}

void BM_F3Quarter(benchmark::State& state) {
    g->root.makeCurrent();
    Session& session = g->root.session();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        vat::F3Rec rec;
        vat::F3ReturnSums sums;
        vat::F3ComputeArgs a;
        a.XrisiCode = CompanyYear::kYear;
        a.Period = 4;
        a.DateFrom = kFrom;
        a.DateTo = kTo;
        const QString notice = vat::ComputeFromBooks(g->root.db(), session.CurrentCompany, a, rec, sums);
        vat::RecalculateReturn(g->root.dm(), session.CurrentCompany, rec, sums, vat::F3CalcOptions{});
        const double secs = secondsSince(t0);
        g_figures.f3Notice = !notice.isEmpty();
        g_figures.f3Payable = rec.Amounts(511) - rec.Amounts(501);
        g_figures.f3Digest = digestOf(rec.Details(), notice);
        recordWithFloor(state, secs, g_figures.f3, g_figures.f3Floor, g_figures.f3Plain);
    }
}

VLT_BENCHMARK_ONCE(BM_F2Quarter2016);
VLT_BENCHMARK_ONCE(BM_F3Quarter);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearDocuments(333334), [](YearBench& b, const DocumentYear&) { prepareReturnYear(b, kActivities); },
        [](YearBench&, const DocumentYear& year) {
            std::printf("generated year: %d documents, %d lines; quarter: %d lines, %d floor groups\n", year.documents,
                        year.lines, g_figures.lines, g_figures.groups);
            std::printf("f2 quarter (from 2016/07): balance %.2f; f3 quarter: balance %.2f%s\n", g_figures.f2Payable,
                        g_figures.f3Payable, g_figures.f3Notice ? ", activities left out named" : "");
            std::printf("f2 quarter (from 2016/07): digest of the return %s; f3 quarter: digest of the return %s\n",
                        g_figures.f2Digest.constData(), g_figures.f3Digest.constData());
            printRatio("f2 quarter (from 2016/07)", "lines", g_figures.f2, g_figures.f2Floor, 1.5);
            printRatio("f3 quarter", "lines", g_figures.f3, g_figures.f3Floor, 1.5);
            printRatio("f2 quarter (from 2016/07) against the plain read", "lines", g_figures.f2, g_figures.f2Plain, 1.5);
            printRatio("f3 quarter against the plain read", "lines", g_figures.f3, g_figures.f3Plain, 1.5);
        });
}
