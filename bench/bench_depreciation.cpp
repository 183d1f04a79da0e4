// The yearly depreciation run over a company's fixed-asset register, beside its floor.
//
//   depreciation run: the run of fiscal year 2024 over every asset (one streamed read of the
//          assets with their last depreciation row, then one PagAposv row and one residual
//          update per asset depreciated, in one transaction); floor: the bare SQLite statements
//          inserting the same PagAposv rows and updating the same residuals in one transaction.
//
// N = 10,000 assets of two branches, bought from 2015 to 2025 (those of 2025 are not
// depreciated), at rates from 5 % to 100 %; one in four entered with an opening row, one in ten
// already written down to 0.01, one in twenty sold in an earlier year. With VELTRANO_BENCH_SMALL
// set, N = 500. Between timed runs the year's rows are removed and the residuals put back
// (not timed).
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>
#include <vector>

#include "assets/Depreciation.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int assetCount() { return small() ? 500 : 10000; }
int repeats() { return small() ? 3 : 5; }

const assets::DepreciationYear kYear{CompanyYear::kYear, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")};

struct Bench {
    CompanyYear root;
    QString pag, aposv;
} * g = nullptr;

struct Rates {
    double run = 0, floor = 0;
    int rows = 0;
} g_rates;

void generate() {
    Database& db = g->root.db();
    g->pag = db.qualified(Scope::Company, QStringLiteral("Pag"));
    g->aposv = db.qualified(Scope::Company, QStringLiteral("PagAposv"));
    sqlite3* raw = db.handle();
    rawExec(raw, "BEGIN IMMEDIATE");
    try {
        RawStatement asset(raw, QStringLiteral("INSERT INTO %1 (AA, YpokCode, Code, Descr, Synt, AxiaAgoras, RestAxia, "
                                               "BuyDate, BuyDateForShow, ParAA, SoldDate, SoldDateForShow, AxiaSold) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)")
                                    .arg(g->pag));
        RawStatement opening(raw, QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, 0, ?)")
                                      .arg(g->aposv));
        const double rates[] = {5, 10, 12.5, 20, 25, 100};
        for (int i = 0; i < assetCount(); ++i) {
            const int aa = i + 1;
            const QDate bought = QDate(2015, 1, 1).addDays((i * 37) % 4000);
            const QString date = bought.toString(QStringLiteral("yyyy/MM/dd"));
            const double purchase = 500 + (i % 997) * 13.5;
            double residual = purchase;
            if (i % 4 == 0) residual = purchase * 0.75;
            if (i % 10 == 3) residual = 0.01;
            const bool sold = i % 20 == 7 && bought.year() < 2023;
            asset.integer(1, aa).integer(2, i % 7 == 0 ? 1 : 0).text(3, QStringLiteral("14.03.%1").arg(i % 1000, 3, 10, QLatin1Char('0')));
            asset.text(4, QStringLiteral("ΠΑΓΙΟ %1").arg(aa)).real(5, rates[i % 6]).real(6, purchase).real(7, residual);
            asset.text(8, date).text(9, FlipDateOrder(date));
            asset.text(10, sold ? QStringLiteral("2023/06/30") : QString()).text(11, sold ? QStringLiteral("30/06/2023") : QString());
            asset.real(12, sold ? 100 : 0).run();
            if (residual < purchase) opening.integer(1, aa).real(2, purchase - residual).run();
        }
        // The residuals as generated, to put back between runs.
        rawExec(raw, "CREATE TEMP TABLE BenchRest (AA INTEGER PRIMARY KEY, RestAxia DOUBLE PRECISION)");
        rawExec(raw, QStringLiteral("INSERT INTO temp.BenchRest SELECT AA, RestAxia FROM %1").arg(g->pag).toUtf8().constData());
        rawExec(raw, "COMMIT");
    } catch (...) {
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Removes the year's rows and puts the residuals back.
void restore() {
    sqlite3* raw = g->root.db().handle();
    rawExec(raw, "BEGIN IMMEDIATE");
    rawExec(raw, QStringLiteral("DELETE FROM %1 WHERE XrisiCode = %2").arg(g->aposv).arg(kYear.code).toUtf8().constData());
    rawExec(raw, QStringLiteral("UPDATE %1 SET RestAxia = (SELECT b.RestAxia FROM temp.BenchRest b WHERE b.AA = %1.AA)")
                     .arg(g->pag)
                     .toUtf8()
                     .constData());
    rawExec(raw, "COMMIT");
}

// The rows the run writes: (asset, amount, new residual), read back after a run.
struct Written {
    qint64 aa;
    double amount, residual;
};
std::vector<Written> writtenRows() {
    std::vector<Written> out;
    RawStatement s(g->root.db().handle(),
                   QStringLiteral("SELECT a.PagioAA, a.AposvAxia, p.RestAxia FROM %1 a JOIN %2 p ON p.AA = a.PagioAA "
                                  "WHERE a.XrisiCode = %3 ORDER BY a.PagioAA")
                       .arg(g->aposv, g->pag)
                       .arg(kYear.code));
    while (s.row()) out.push_back({s.colInt(0), s.colReal(1), s.colReal(2)});
    return out;
}

// The floor: the same rows inserted and residuals updated by bare statements, one transaction.
void floorWrite(const std::vector<Written>& rows) {
    sqlite3* raw = g->root.db().handle();
    RawStatement insert(raw, QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, ?, ?)").arg(g->aposv));
    RawStatement update(raw, QStringLiteral("UPDATE %1 SET RestAxia = ? WHERE AA = ?").arg(g->pag));
    rawExec(raw, "BEGIN IMMEDIATE");
    for (const Written& w : rows) {
        insert.integer(1, w.aa).integer(2, kYear.code).real(3, w.amount).run();
        update.real(1, w.residual).integer(2, w.aa).run();
    }
    rawExec(raw, "COMMIT");
}

void BM_DepreciationRun(benchmark::State& state) {
    g->root.makeCurrent();
    Database& db = g->root.db();
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        int written = 0;
        for (int k = 0; k < repeats(); ++k) {
            restore();
            auto t0 = Clock::now();
            written = assets::runDepreciation(db, kYear);
            secs += secondsSince(t0);
            const std::vector<Written> rows = writtenRows();
            if (int(rows.size()) != written) state.SkipWithError("the run and its rows differ");
            restore();
            t0 = Clock::now();
            floorWrite(rows);
            floorSecs += secondsSince(t0);
        }
        restore();
        g_rates.rows = written;
        recordRate(state, "assets", assetCount() * repeats(), secs, g_rates.run);
        recordFloor(state, "assets", assetCount() * repeats(), floorSecs, g_rates.floor);
    }
}

VLT_BENCHMARK_ONCE(BM_DepreciationRun);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [&] {
        Bench b;
        g = &b;
        generate();
        benchmark::RunSpecifiedBenchmarks();
        std::printf("generated: %d assets; the run writes %d depreciation rows\n", assetCount(), g_rates.rows);
        printRatio("depreciation run", "assets", g_rates.run, g_rates.floor, 2.0);
        g = nullptr;
    });
}
