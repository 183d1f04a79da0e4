// The fixed-asset register printout's buffer over a generated register, beside its floor:
//
//   asset register: the register's rows with grouping by code (N assets with three depreciation
//                   rows each, one of a later year) written to the print buffer in one
//                   transaction and read back in print order; floor: one bare SQLite
//                   INSERT ... SELECT of the same assets joined with their depreciation sums
//                   into the buffer, read back in the buffer's order.
//
// N = 10,000 assets; with VELTRANO_BENCH_SMALL set, N = 500.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "RawSql.h"

#include <QCoreApplication>
#include <cstdio>

#include "assets/AssetStatements.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int registerSize() { return small() ? 500 : 10000; }

CompanyYear* g = nullptr;
QVector<int> g_assets;
double g_rate = 0, g_floor = 0;
int g_rows = 0;

void generate(CompanyYear& root) {
    Database& db = root.db();
    const QString pag = db.qualified(Scope::Company, QStringLiteral("Pag"));
    const QString aposv = db.qualified(Scope::Company, QStringLiteral("PagAposv"));
    Transaction tx(db);
    for (int i = 0; i < registerSize(); ++i) {
        const QChar sep = i % 3 == 0 ? u'-' : u'.';
        const QString code = QStringLiteral("%1%2%3%4%5")
                                 .arg(12 + i % 3)
                                 .arg(sep)
                                 .arg(i % 9, 2, 10, QLatin1Char('0'))
                                 .arg(sep)
                                 .arg(i % 1000, 3, 10, QLatin1Char('0'));
        const double axia = 1000 + (i % 97) * 13.5;
        db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr, Synt, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow) "
                               "VALUES (?, ?, 10, ?, ?, '2022/03/01', '01/03/2022')")
                    .arg(pag),
                {code, QStringLiteral("Πάγιο %1").arg(i), axia, axia * 0.7});
        const qint64 aa = db.lastInsertId();
        g_assets << int(aa);
        for (int year = 0; year <= 2; ++year)
            db.exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, ?, ?)").arg(aposv),
                    {aa, year, axia * 0.1});
    }
    tx.commit();
}

int floorRun() {
    Database& db = g->db();
    const QString buffer = db.qualified(Scope::Temp, QStringLiteral("TempPrn"));
    rawExec(db.handle(), "BEGIN IMMEDIATE");
    rawExec(db.handle(), QStringLiteral("DELETE FROM %1").arg(buffer).toUtf8().constData());
    RawStatement insert(
        db.handle(),
        QStringLiteral("INSERT INTO %1 (Col1, Col2, Col3, Col4, Col5, Col6, Col7, Col8, Col9) "
                       "SELECT p.Code, p.BuyDate, p.Descr, p.Synt, p.AxiaAgoras, y.AposvAxia, "
                       "MAX(p.AxiaAgoras - COALESCE(s.t, 0), 0), p.AxiaSold, MAX(p.AxiaAgoras - COALESCE(s.t, 0), 0) - p.AxiaSold "
                       "FROM %2 p LEFT JOIN (SELECT PagioAA, SUM(AposvAxia) AS t FROM %3 WHERE XrisiCode <= 1 "
                       "GROUP BY PagioAA) s ON s.PagioAA = p.AA LEFT JOIN %3 y ON y.PagioAA = p.AA AND y.XrisiCode = 1")
            .arg(buffer, db.qualified(Scope::Company, QStringLiteral("Pag")),
                 db.qualified(Scope::Company, QStringLiteral("PagAposv"))));
    insert.run();
    rawExec(db.handle(), "COMMIT");
    RawStatement read(db.handle(), QStringLiteral("SELECT Col1, Col2, Col3, Col4, Col5, Col6, Col7, Col8, Col9 FROM %1 "
                                                  "ORDER BY Col1 COLLATE GREEK")
                                       .arg(buffer));
    int rows = 0;
    while (read.row()) {
        benchmark::DoNotOptimize(read.col(0));
        ++rows;
    }
    return rows;
}

void BM_AssetRegister(benchmark::State& state) {
    g->makeCurrent();
    // Once each before the timing, so that neither pays for the first use of the buffer and
    // its collation.
    assets::FillAssetBuffer(g->dm(), assets::BuildAssetRegisterRows(g->dm(), g_assets, true, 1));
    floorRun();
    for (auto _ : state) {
        auto t0 = Clock::now();
        g_rows = int(assets::FillAssetBuffer(g->dm(), assets::BuildAssetRegisterRows(g->dm(), g_assets, true, 1)).size());
        const double secs = secondsSince(t0);
        t0 = Clock::now();
        if (floorRun() != int(g_assets.size())) state.SkipWithError("the floor read another number of rows");
        recordRate(state, "assets", int(g_assets.size()), secs, g_rate);
        recordFloor(state, "assets", double(g_assets.size()), secondsSince(t0), g_floor);
        state.counters["rows"] = g_rows;
    }
}

VLT_BENCHMARK_ONCE(BM_AssetRegister);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return run(argc, argv, [] {
        CompanyYear root;
        g = &root;
        root.makeCurrent();
        generate(root);
        benchmark::RunSpecifiedBenchmarks();
        std::printf("generated register: %d assets, printed rows %d\n", int(g_assets.size()), g_rows);
        printRatio("asset register", "assets", g_rate, g_floor, 2.0);
        g = nullptr;
    });
}
