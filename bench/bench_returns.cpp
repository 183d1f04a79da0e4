// The stored VAT returns and the return form, each figure beside its floor:
//
//   store: N F2 returns written through StoreF2Record and saveReturn (inside one outer
//          transaction, each save its own savepoint) and read back through forEachReturn and
//          LoadF2Record; floor: the same column values and BLOBs with one bare prepared INSERT in
//          one transaction and one bare SELECT reading every column
//   recalculation: RecalculateReturn of TfiF1 (225 amount edits and every header control) on the
//          offscreen platform; its "floor" is the 20 ms a recalculation may take
//
// N = 10,000 returns; with VELTRANO_BENCH_SMALL set, N = 200.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include <sqlite3.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "DocumentYear.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF1.h"

using namespace vlt;

namespace {

using vlt::bench::small;
// Every benchmark, the pre-fill in main and the printed summary use this count, so the year loops
// below cover exactly the returns written.
int returnCount() { return small() ? 200 : 10000; }

// recalcMs stays 0 when BM_Recalculate was filtered out, and main prints the recalculation line
// only when it is above zero.
struct Rates {
    double store = 0, storeFloor = 0, recalcMs = 0;
} g_rates;

// main points this at a CompanyYear on its stack, valid only while the benchmarks run.
bench::CompanyYear* g_company = nullptr;

// Each year code holds 120 returns, 10 per period. For example, i = 250 gives XrisiCode 3 and
// Period 11.
vat::F2Rec makeReturn(int i) {
    vat::F2Rec r;
    r.setXrisiCode(1 + i / 120);
    r.setPeriod(1 + i % 12);
    r.setAfm(QStringLiteral("099999999"));
    r.setLastName(QStringLiteral("ΕΜΠΟΡΙΚΗ ΕΠΙΧΕΙΡΗΣΗ %1 Ο.Ε.").arg(i));
    r.setDescr(QStringLiteral("Αρχική"));
    r.setKataxDate(QStringLiteral("20/04/2024"));
    r.setText(QStringLiteral("DoyDescr"), QStringLiteral("Α΄ ΑΘΗΝΩΝ"));
    // This fills the 71 boxes 301, 304, … 511; 512 is never reached. For i = 2, box 301 holds 200
    // + 43 = 243.
    for (int box = 301; box <= 512; box += 3) r.setAmounts(box, 100.0 * i + box / 7.0);
    return r;
}

// Preparation throws with SQLite's message instead of returning a null statement.
sqlite3_stmt* prepare(sqlite3* h, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(h, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(h));
    return s;
}

// This empties the company-scoped F2 table. It runs before the timer starts in both store
// benchmarks.
void clearTable(Database& db) { db.exec(QStringLiteral("DELETE FROM %1").arg(db.qualified(Scope::Company, QStringLiteral("F2")))); }

void BM_StoreAndLoad(benchmark::State& state) {
    const int n = returnCount();
    std::vector<vat::F2Rec> recs;
    for (int i = 0; i < n; ++i) recs.push_back(makeReturn(i));
    Database& db = g_company->db();
    for (auto _ : state) {
        clearTable(db);
        const auto t0 = std::chrono::steady_clock::now();
        {
            // All saves share one outer transaction that is committed before the read-back begins.
            Transaction tx(db);
            for (vat::F2Rec& r : recs) {
                // The same records are saved again in every round, so AA is set back to 0 before
                // each save.
                r.setAA(0);
                vat::saveReturn(db, r);
            }
            tx.commit();
        }
        int read = 0;
        double sum = 0;
        // The upper bound covers every year code makeReturn produced: 1 + 9,999 / 120 = 84 for N =
        // 10,000, and 2 for N = 200.
        for (int year = 1; year <= 1 + (n - 1) / 120; ++year)
            vat::forEachReturn(db, vat::f2Layout(), year, [&](const vat::ReturnRecord& r) {
                ++read;
                // Summing box 301 and passing the sum to DoNotOptimize keeps the reads from being
                // optimised away.
                sum += r.Amounts(301);
                return true;
            });
        if (read != n) state.SkipWithError("returns lost");
        // The sum feeds no check; it only has to survive optimisation.
        benchmark::DoNotOptimize(sum);
        vlt::bench::recordRate(state, "returns", n, vlt::bench::secondsSince(t0), g_rates.store);
    }
}

void BM_StoreAndLoadFloor(benchmark::State& state) {
    const int n = returnCount();
    std::vector<vat::F2Rec> recs;
    for (int i = 0; i < n; ++i) recs.push_back(makeReturn(i));
    Database& db = g_company->db();
    sqlite3* h = db.handle();
    for (auto _ : state) {
        clearTable(db);
        const auto t0 = std::chrono::steady_clock::now();
        // Like the stored path, the floor writes every row inside one transaction. The results of
        // BEGIN and COMMIT are not checked.
        sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = prepare(h, "INSERT INTO comp.F2 (XrisiCode, Period, AFM, LastName, Descr, KataxDate, "
                                       "Details) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (const vat::F2Rec& r : recs) {
            sqlite3_bind_int(ins, 1, r.XrisiCode());
            sqlite3_bind_int(ins, 2, r.Period());
            const QString texts[] = {r.Afm(), r.LastName(), r.Descr(), r.KataxDate()};
            for (int c = 0; c < 4; ++c)
                sqlite3_bind_text16(ins, 3 + c, texts[c].utf16(), int(texts[c].size() * 2), SQLITE_TRANSIENT);
            // The details BLOB is exactly layout().detailsSize bytes, the size printed at the end.
            sqlite3_bind_blob(ins, 7, r.details(), r.layout().detailsSize, SQLITE_TRANSIENT);
            if (sqlite3_step(ins) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(h));
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        int read = 0;
        double sum = 0;
        // Filtering by year with a bound parameter gives the floor the same per-year passes that
        // forEachReturn makes.
        sqlite3_stmt* sel = prepare(h, "SELECT XrisiCode, Period, AA, AFM, LastName, Descr, KataxDate, Details "
                                       "FROM comp.F2 WHERE XrisiCode = ? ORDER BY XrisiCode, Period, AA");
        // One record is reused for every row and cleared first, so no field carries over from the
        // previous row.
        vat::F2Rec r;
        for (int year = 1; year <= 1 + (n - 1) / 120; ++year) {
            sqlite3_bind_int(sel, 1, year);
            while (sqlite3_step(sel) == SQLITE_ROW) {
                ++read;
                r.clear();
                r.setXrisiCode(sqlite3_column_int(sel, 0));
                r.setPeriod(sqlite3_column_int(sel, 1));
                r.setAA(sqlite3_column_int(sel, 2));
                const auto text = [sel](int c) {
                    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, c)),
                                             sqlite3_column_bytes(sel, c));
                };
                r.setAfm(text(3));
                r.setLastName(text(4));
                r.setDescr(text(5));
                r.setKataxDate(text(6));
                // The BLOB is copied into a QByteArray before the next step invalidates SQLite's
                // buffer.
                r.setDetails(QByteArray(static_cast<const char*>(sqlite3_column_blob(sel, 7)), sqlite3_column_bytes(sel, 7)));
                sum += r.Amounts(301);
            }
            // Resetting allows the next year to be bound and the SELECT to run again.
            sqlite3_reset(sel);
        }
        sqlite3_finalize(sel);
        if (read != n) state.SkipWithError("returns lost");
        benchmark::DoNotOptimize(sum);
        vlt::bench::recordRate(state, "returns", n, vlt::bench::secondsSince(t0), g_rates.storeFloor);
    }
}

void BM_Recalculate(benchmark::State& state) {
    vat::TfiF1 f;
    // Every code from 1 to 999 gets an amount, whether or not the F1 layout uses it.
    for (int c = 1; c <= 999; ++c) f.F1().setAmounts(c, c * 1.25);
    f.F1().setText(QStringLiteral("MainDrast"), QStringLiteral("ΕΜΠΟΡΙΟ"));
    f.RecordToControls();
    const int rounds = small() ? 5 : 50;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) f.RecalculateReturn();
        const double secs = vlt::bench::secondsSince(t0);
        state.SetIterationTime(secs);
        // This is the mean over the rounds. For example, 50 rounds in 0.4 s give 8 ms, which main
        // prints as a ratio of 0.4 against its 20 ms floor.
        g_rates.recalcMs = secs * 1000 / rounds;
        state.counters["ms_per_recalculation"] = g_rates.recalcMs;
    }
}

BENCHMARK(BM_StoreAndLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreAndLoadFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recalculate)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication, rather than a bare QGuiApplication, is needed because TfiF1 is a widget.
    QApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [&] {
        bench::CompanyYear company;
        company.makeCurrent();
        company.session().CurrentUser.Rights = QStringLiteral("D");
        g_company = &company;
        // Both runs start from a file that has once held the rows (its pages free again), so
        // neither pays for growing the file.
        {
            Transaction tx(company.db());
            for (int i = 0; i < returnCount(); ++i) {
                vat::F2Rec r = makeReturn(i);
                vat::saveReturn(company.db(), r);
            }
            tx.commit();
            // The table is emptied again after the commit, so both benchmarks start from a file
            // that has held the rows.
            clearTable(company.db());
        }
        benchmark::RunSpecifiedBenchmarks();
        std::printf("%d F2 returns of %d bytes each\n", returnCount(), vat::f2Layout().detailsSize);
        vlt::bench::printRatio("returns store and load", "returns", g_rates.store, g_rates.storeFloor, 1.5);
        // This guard skips the line when the recalculation benchmark did not run.
        if (g_rates.recalcMs > 0)
            std::printf("f1 recalculation: %.2f ms, floor 20 ms, ratio %.2f (target <= 1.0; %s)\n", g_rates.recalcMs,
                        g_rates.recalcMs / 20.0, vlt::bench::loadAverage().c_str());
    });
}
