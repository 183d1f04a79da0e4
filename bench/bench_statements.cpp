// The statements over a generated fiscal year, each beside its floor:
//
// Each statement writes its rows to the print buffer in one transaction and reads them back in
// the order of the buffer's index; so does each floor, its rows made by one bare INSERT ...
// SELECT into the buffer.
//
//   item sales:        purchases and sales per item over the year; floor: one bare SQLite
//                      aggregate of the same lines by item text
//   activity totals:   the net sales per activity code; floor: the same lines summed by code
//   activity codes (per document): the detail, one row per document and code (280,000 rows);
//                      floor: the same rows (code, date, document reference, signed net of its
//                      lines) summed by code and document
//   adjustment totals: the totals per adjustment coefficient; floor: the same lines summed by
//                      coefficient
//   render:            a statement of 100,000 rows (the activity-code statement's rows) written
//                      to a PDF file; floor: the same rows as plain text lines, one drawText per
//                      row, with a bare QPainter on a QPdfWriter (the report benchmark's floor)
//
// Every line carries an item of 500, one of 20 activity codes and one of two adjustment codes
// with a coefficient of 5, 10 or 50. N = 100,000 documents (300,000 lines); with
// VELTRANO_BENCH_SMALL set, N = 3,000 (and a statement of 3,000 rows rendered).
#include <benchmark/benchmark.h>

#include "BarePdf.h"
#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QGuiApplication>
#include <chrono>
#include <cstdio>

#include "statements/StatementReports.h"
#include "statements/Statements.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return small() ? 3000 : 100000; }
int renderRows() { return small() ? 3000 : 100000; }

struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
    QTemporaryDir dir;
} * g = nullptr;

struct Figure {
    double rate = 0, floor = 0;
    int rows = 0;
    int lines = 0;  // of the year
};
Figure g_items, g_kadTotals, g_kad, g_adjust, g_render;

const statements::Period kYear{QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"), -1};

// Items, activity codes and adjustment codes on every generated line, in one statement each.
void dressLines(Database& db) {
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    db.exec(QStringLiteral("UPDATE %1 SET EidosKinisis = 'I' || ((ParAA * 3 + KinisiNbr) % 500), "
                           "MSKKCode = 'K' || ((ParAA + KinisiNbr) % 20), "
                           "MSKK = CASE (ParAA + KinisiNbr) % 3 WHEN 0 THEN 5 WHEN 1 THEN 10 ELSE 50 END")
                .arg(kin));
    db.exec(QStringLiteral("UPDATE %1 SET MSKKCode = CASE KinisiNbr WHEN 1 THEN 'A1' ELSE 'A2' END WHERE ParAA % 5 = 0")
                .arg(kin));
    const QString eidh = db.qualified(Scope::Company, QStringLiteral("Eidh"));
    for (int i = 0; i < 500; ++i)
        db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr, EidosType) VALUES (?, ?, 0)").arg(eidh),
                {QStringLiteral("I%1").arg(i), QStringLiteral("Είδος %1").arg(i)});
    db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, Synt) VALUES ('A1', 'Αυτοκίνητα', 5), ('A2', 'Δώρα', 10)")
                .arg(db.qualified(Scope::Shared, QStringLiteral("Anamorfosi"))));
}

// The floor of a statement: its rows made by one bare INSERT ... SELECT into the print buffer,
// in one transaction, then read back in the order of the buffer's index (as the statement
// writes its rows to the buffer and reads them back).
int floorIntoBuffer(const QString& columns, const QString& select) {
    Database& db = g->root.db();
    const QString buffer = db.qualified(Scope::Temp, QStringLiteral("TempPrn"));
    rawExec(db.handle(), "BEGIN IMMEDIATE");
    rawExec(db.handle(), QStringLiteral("DELETE FROM %1").arg(buffer).toUtf8().constData());
    {
        RawStatement s(db.handle(), QStringLiteral("INSERT INTO %1 (%2) %3").arg(buffer, columns, select));
        s.text(1, kYear.start).text(2, kYear.end);
        s.run();
    }
    rawExec(db.handle(), "COMMIT");
    RawStatement s(db.handle(), QStringLiteral("SELECT %2 FROM %1 ORDER BY Col1 COLLATE GREEK, %3")
                                    .arg(buffer, columns, QString::fromLatin1(Schema::kRowNo)));
    int rows = 0;
    while (s.row()) {
        benchmark::DoNotOptimize(s.colReal(1));
        ++rows;
    }
    return rows;
}

// The floor of a statement of totals: the year's lines summed by the key expression.
int floorRun(const QString& key) {
    Database& db = g->root.db();
    return floorIntoBuffer(QStringLiteral("Col1, Col2"),
                           QStringLiteral("SELECT %3, SUM(k.KathariAxia) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                          "WHERE p.ParDate >= ? AND p.ParDate <= ? GROUP BY %3")
                               .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                    db.qualified(Scope::Year, QStringLiteral("Kiniseis")), key));
}

// The floor of the activity-code statement: its rows (code, date, document reference, signed
// net per document and code).
int floorRunPerDocument(const QString&) {
    Database& db = g->root.db();
    return floorIntoBuffer(
        QStringLiteral("Col1, Col2, Col3, Col4"),
        QStringLiteral("SELECT k.MSKKCode, p.ParDate, p.ParCatType || ' - ' || p.ParNbr || p.ParNbrPart2, "
                       "SUM(CASE WHEN c.Prosimo = '-' THEN -k.KathariAxia ELSE k.KathariAxia END) "
                       "FROM %1 p LEFT JOIN %3 c ON c.Code = p.ParCatType JOIN %2 k ON k.ParAA = p.AA "
                       "WHERE p.ParDate >= ? AND p.ParDate <= ? GROUP BY k.MSKKCode, p.ParDate, p.AA")
            .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), db.qualified(Scope::Year, QStringLiteral("Kiniseis")),
                 db.qualified(Scope::Shared, QStringLiteral("ParCat"))));
}

template <typename Build>
void measure(benchmark::State& state, Build build, const QString& floorKey, Figure& f, bool perDocument = false) {
    g->root.makeCurrent();
    f.lines = g->root.db()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(g->root.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))))
                  .toInt();
    for (auto _ : state) {
        auto t0 = Clock::now();
        f.rows = int(build().size());
        const double secs = secondsSince(t0);
        if (f.rows == 0) state.SkipWithError("the statement is empty");
        t0 = Clock::now();
        if ((perDocument ? floorRunPerDocument(floorKey) : floorRun(floorKey)) == 0) state.SkipWithError("the floor found no lines");
        recordRate(state, "lines", f.lines, secs, f.rate);
        recordFloor(state, "lines", f.lines, secondsSince(t0), f.floor);
        state.counters["rows"] = f.rows;
    }
}

void BM_ItemSales(benchmark::State& state) {
    measure(state, [] { return statements::BuildItemSalesStatement(g->root.dm(), kYear); },
            QStringLiteral("k.EidosKinisis"), g_items);
}
void BM_ActivityTotals(benchmark::State& state) {
    measure(state, [] { return statements::BuildKadTotalsStatement(g->root.dm(), kYear); },
            QStringLiteral("k.MSKKCode"), g_kadTotals);
}
void BM_ActivityCodes(benchmark::State& state) {
    measure(state, [] { return statements::BuildKadStatement(g->root.dm(), kYear); },
            QString(), g_kad, true);
}
void BM_AdjustmentTotals(benchmark::State& state) {
    measure(state, [] { return statements::BuildAdjustmentTotals(g->root.dm(), kYear, false); },
            QStringLiteral("k.MSKK"), g_adjust);
}

void BM_RenderStatement(benchmark::State& state) {
    g->root.makeCurrent();
    QList<QStringList> rows = statements::BuildKadStatement(g->root.dm(), kYear);
    while (rows.size() < renderRows() && !rows.isEmpty()) rows += rows.mid(0, renderRows() - int(rows.size()));
    rows = rows.mid(0, renderRows());
    const report::Report r = statements::TfiPrnKinAnaMSKK(rows, kYear.start, kYear.end).report;
    const QString path = g->dir.filePath(QStringLiteral("statement.pdf"));
    const QString floorPath = g->dir.filePath(QStringLiteral("floor.pdf"));
    for (auto _ : state) {
        auto t0 = Clock::now();
        if (!report::writePdf(r, path)) state.SkipWithError("PDF not written");
        const double secs = secondsSince(t0);
        t0 = Clock::now();
        writeBarePdf(r.rows, floorPath);
        g_render.floor = r.rows.size() / secondsSince(t0);
        recordRate(state, "rows", int(r.rows.size()), secs, g_render.rate);
        g_render.rows = int(r.rows.size());
    }
}

VLT_BENCHMARK_ONCE(BM_ItemSales);
VLT_BENCHMARK_ONCE(BM_ActivityTotals);
VLT_BENCHMARK_ONCE(BM_ActivityCodes);
VLT_BENCHMARK_ONCE(BM_AdjustmentTotals);
VLT_BENCHMARK_ONCE(BM_RenderStatement);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    QGuiApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearSize(), [](Bench& b, const DocumentYear&) { dressLines(b.root.db()); },
        [](Bench&, const DocumentYear& year) {
            printYear(year);
            std::printf("rows: item sales %d, activity totals %d, activity codes per document %d, adjustment totals %d, "
                        "rendered %d\n",
                        g_items.rows, g_kadTotals.rows, g_kad.rows, g_adjust.rows, g_render.rows);
            printRatio("item sales", "lines", g_items.rate, g_items.floor, 2.0);
            printRatio("activity totals", "lines", g_kadTotals.rate, g_kadTotals.floor, 2.0);
            printRatio("activity codes (per document)", "lines", g_kad.rate, g_kad.floor, 2.0);
            printRatio("adjustment totals", "lines", g_adjust.rate, g_adjust.floor, 2.0);
            printRatio("statement render", "rows", g_render.rate, g_render.floor, 2.0);
        });
}
