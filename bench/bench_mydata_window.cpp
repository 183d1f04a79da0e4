// The myDATA window on a generated fiscal year, beside its floor:
//
//   month: the window made, its dates set to one month (March) and filled: every document of the
//          month read with its lines, counterparty and accounts, classified (type over its lines,
//          the invoice record, the line checks) and shown in the grid; the floor is the bare
//          SQLite statements that read the same documents, their lines, their counterparties and
//          the accounts
//
// A year of N = 100,000 documents (three lines each); with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QApplication>
#include <QDialog>
#include <chrono>
#include <cstdio>
#include <memory>

#include "core/widgets/QxEdits.h"
#include "documents/mydata/TfiMdIndexKin.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return small() ? 3000 : 100000; }
int repeats() { return small() ? 3 : 5; }

using Clock = std::chrono::steady_clock;

CountingDialogs* g_dialogs = nullptr;

struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
    DocumentYear year;
} * g = nullptr;

struct Figures {
    double month = 0, monthFloor = 0;
    int rows = 0, ready = 0;
} g_f;

const QString kStart = QStringLiteral("2024/03/01");
const QString kEnd = QStringLiteral("2024/03/31");

int windowRun(int* ready = nullptr) {
    documents::TfiMdIndexKin w;
    w.edBookStartDate->setDateStr(kStart);
    w.edBookEndDate->setDateStr(kEnd);
    w.btGoClick();
    const int rows = w.sgParastatika->rowCount() - 1;
    if (ready) {
        *ready = 0;
        for (int r = 1; r <= rows; ++r)
            if (!w.sgParastatika->cell(documents::mdcol::MyDataType, r).isEmpty()) ++*ready;
    }
    return rows;
}

// The floor: the month's documents in date order, their lines, their counterparties and the
// accounts, each read by one bare statement.
int floorRun(sqlite3* raw) {
    Database& db = g->root.db();
    const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString where = QStringLiteral("p.CompYpokCode = 0 AND p.ParDate >= ? AND p.ParDate <= ?");
    int rows = 0;
    {
        RawStatement s(raw, QStringLiteral("SELECT p.AA, p.CompYpokCode, p.CustAFM, p.YpokDescr, p.ParCatType, p.ParSeira, "
                                           "p.ParNbr, p.ParNbrPart2, p.ParType, p.ParDate, p.KathariAxia, p.AxiaFPA, "
                                           "p.TotalAxia, p.AAArticle, p.Aitia, p.PayType, p.EForosDescr, p.InvoiceMark "
                                           "FROM %1 p WHERE %2 ORDER BY p.ParDate, p.AA")
                                .arg(par, where));
        s.text(1, kStart).text(2, kEnd);
        while (s.row()) {
            for (int c = 0; c < 18; ++c) benchmark::DoNotOptimize(s.col(c));
            ++rows;
        }
    }
    {
        RawStatement s(raw, QStringLiteral("SELECT k.ParAA, k.KinisiNbr, k.LogCode, k.KathariAxia, k.AxiaFPA, k.TotalAxia, "
                                           "k.LogType, k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat, k.MSKKCode "
                                           "FROM %1 k WHERE k.ParAA IN (SELECT p.AA FROM %2 p WHERE %3) "
                                           "ORDER BY k.ParAA, k.KinisiNbr")
                                .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")), par, where));
        s.text(1, kStart).text(2, kEnd);
        while (s.row())
            for (int c = 0; c < 12; ++c) benchmark::DoNotOptimize(s.col(c));
    }
    {
        RawStatement s(raw, QStringLiteral("SELECT Afm, KatFpaCode, LastName, CountryType, CountryCode, Dhmos, TK FROM %1 "
                                           "WHERE Afm IN (SELECT DISTINCT p.CustAFM FROM %2 p WHERE %3)")
                                .arg(db.qualified(Scope::Shared, QStringLiteral("Syn")), par, where));
        s.text(1, kStart).text(2, kEnd);
        while (s.row())
            for (int c = 0; c < 7; ++c) benchmark::DoNotOptimize(s.col(c));
    }
    {
        RawStatement s(raw, QStringLiteral("SELECT Type, PrimeLog, SecLog, FPAType, FPAKat, MyDataEidosPar, "
                                           "MyDataKorapiXarType, MyDataKatXar, MyDataTypeXar FROM %1")
                                .arg(db.qualified(Scope::Shared, QStringLiteral("Log"))));
        while (s.row())
            for (int c = 0; c < 9; ++c) benchmark::DoNotOptimize(s.col(c));
    }
    return rows;
}

void BM_MyDataMonth(benchmark::State& state) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    // Untimed first runs: the first window (fonts, styles) and the first reading of the pages.
    windowRun(&g_f.ready);
    floorRun(raw);
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < repeats(); ++k) {
            auto t0 = Clock::now();
            g_f.rows = windowRun();
            secs += secondsSince(t0);
            t0 = Clock::now();
            if (floorRun(raw) != g_f.rows) state.SkipWithError("the window and the floor differ");
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "docs", g_f.rows * repeats(), secs, g_f.month);
        g_f.monthFloor = g_f.rows * repeats() / floorSecs;
        state.counters["floor_docs_per_s"] = g_f.monthFloor;
    }
    if (g_dialogs->messages != 0) state.SkipWithError("a message was shown");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto dialogs = std::make_unique<CountingDialogs>();
    g_dialogs = dialogs.get();
    Dialogs::install(std::move(dialogs));
    return vlt::bench::run(argc, argv, [&] {
        auto bench = std::make_unique<Bench>();
        bench->year = generateDocumentYear(bench->root, bench->maker, yearSize());
        g = bench.get();
        benchmark::RegisterBenchmark("BM_MyDataMonth", BM_MyDataMonth)
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RunSpecifiedBenchmarks();
        std::printf("year: %d documents, %d lines; the March grid %d rows, %d of them sendable\n", bench->year.documents,
                    bench->year.lines, g_f.rows, g_f.ready);
        g = nullptr;
        bench.reset();
        printRatio("mydata window month", "docs", g_f.month, g_f.monthFloor, 3.0);
        std::printf("%s\n", vlt::bench::roomPagesAfter("the myDATA window").c_str());
    });
}
