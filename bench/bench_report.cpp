// The report layer, each figure beside its floor:
//
//   render: a listing of N Greek rows in groups of 50 (title, page header, group headers and
//           footers with sums, white and silver rows, summary, "Σελίδα m από n") written to a
//           PDF file; floor: the same rows drawn as plain text lines, one drawText per row, with
//           a bare QPainter on a QPdfWriter (no bands, no measuring, no eliding, no amounts)
//   buffer: N rows written to the print buffer GenPrn through PrintBuffer::add and read back in
//           "Col1Idx" order; floor: the same rows with one bare prepared INSERT and one SELECT
//
// N = 10,000 rows; with VELTRANO_BENCH_SMALL set, N = 200.
#include <benchmark/benchmark.h>

#include "BarePdf.h"
#include "BenchSupport.h"
#include <sqlite3.h>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "core/DataModule.h"
#include "core/PrintBuffer.h"
#include "core/Session.h"
#include "platform/report/Report.h"

using namespace vlt;

namespace {

using vlt::bench::small;
// Both the render and buffer benchmarks and the closing printf call this, so every figure and the
// printed row count describe the same N.
int rowCount() { return small() ? 200 : 10000; }

// makeRow picks `kCities[i % 4]`, so the rows cycle through these four names.
const QString kCities[] = {QStringLiteral("Αθήνα"), QStringLiteral("Θεσσαλονίκη"), QStringLiteral("Ηράκλειο"),
                           QStringLiteral("Πάτρα")};

// Row i: tax number, name, city, two amounts, and the group key (a date "yyyy/mm/dd").
QStringList makeRow(int i) {
    // Worked example for i = 123: tax number 100000861, city `kCities[3]`, amounts "223,23" (100 +
    // 123 % 900, 123 % 100) and "12,50" (123 % 37). The key is "2024/01/03": i / 50 = 2 gives day
    // 1 + 2 % 28 and month 1 + 0 % 12. The key therefore changes every 50 rows, which makes the
    // groups of 50.
    return {QString::number(100000000 + i * 7),
            QStringLiteral("Εμπορική Επιχείρηση Συναλλασσομένου %1 Ο.Ε.").arg(i),
            kCities[i % 4],
            QStringLiteral("%1,%2").arg(100 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0')),
            QStringLiteral("%1,50").arg(i % 37),
            QStringLiteral("2024/%1/%2").arg(1 + (i / 50 / 28) % 12, 2, 10, QLatin1Char('0')).arg(1 + (i / 50) % 28, 2, 10, QLatin1Char('0'))};
}

// The report has five columns, but each row carries six cells. The sixth (index 5), the date, is
// not drawn as a column and serves only as the group key.
report::Report makeReport() {
    report::Report r;
    r.title = {QStringLiteral("ΑΛΦΑ ΕΜΠΟΡΙΚΗ Α.Ε."), QStringLiteral("Ημερολόγιο Κινήσεων"),
               QStringLiteral("Περίοδος 01/01/2024 - 31/12/2024")};
    r.columns = {report::text(QStringLiteral("Α.Φ.Μ."), report::mm(22)),
                 report::text(QStringLiteral("Επωνυμία"), report::share()),
                 report::text(QStringLiteral("Πόλη"), report::mm(26)),
                 report::amount(QStringLiteral("Χρέωση"), report::mm(24)),
                 report::amount(QStringLiteral("Πίστωση"), report::mm(24))};
    // Cell 5 is the date that makeRow puts last. The header lambda below also reads row[5], so a
    // change to the row layout must move both.
    r.group.keyCell = 5;
    r.group.header = [](const QStringList& row) { return QStringLiteral("Ημερομηνία ") + row[5]; };
    r.group.footer = [](const QStringList&) { return QStringLiteral("Σύνολο ημέρας"); };
    r.totalsCaption = QStringLiteral("Γενικό Σύνολο");
    r.summary = {QStringLiteral("Τέλος εκτύπωσης")};
    const int n = rowCount();
    // Reserving room for all n rows up front avoids regrowing the list while the 10,000 rows are
    // appended.
    r.rows.reserve(n);
    for (int i = 0; i < n; ++i) r.rows << makeRow(i);
    return r;
}

// Each rate is handed to recordRate as its last argument and later read by printRatio in main.
// `pages` stays 0 unless BM_RenderReport ran.
struct Rates {
    double render = 0, renderFloor = 0, buffer = 0, bufferFloor = 0;
    int pages = 0;
} g_rates;

// main points this at a temporary folder that lives only while the benchmarks run. Outside that
// window it is null.
QTemporaryDir* g_dir = nullptr;

// The report is built before the loop, so only writePdf is timed and generating the rows is not. A
// failed write marks the run as an error, but a rate is still recorded.
void BM_RenderReport(benchmark::State& state) {
    const report::Report r = makeReport();
    const QString path = g_dir->filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!report::writePdf(r, path)) state.SkipWithError("PDF not written");
        vlt::bench::recordRate(state, "rows", int(r.rows.size()), vlt::bench::secondsSince(t0), g_rates.render);
    }
    // The page count is taken after the timed loop, from report::pageCount on a separate A4 writer
    // with 12 mm margins. It therefore adds nothing to the render figure.
    QPdfWriter probe(g_dir->filePath(QStringLiteral("probe.pdf")));
    probe.setPageSize(QPageSize(QPageSize::A4));
    probe.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    g_rates.pages = report::pageCount(r, probe);
    state.counters["pages"] = g_rates.pages;
}

// This uses the same rows as BM_RenderReport, written by writeBarePdf to a file of its own, and
// times only the write.
void BM_RenderFloor(benchmark::State& state) {
    const report::Report r = makeReport();
    const QString path = g_dir->filePath(QStringLiteral("floor.pdf"));
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        vlt::bench::writeBarePdf(r.rows, path);
        vlt::bench::recordRate(state, "rows", int(r.rows.size()), vlt::bench::secondsSince(t0), g_rates.renderFloor);
    }
}

// One data root with the data module open; the print buffers live in its temporary schema.
struct Root {
    QTemporaryDir dir;
    Session session;
    std::unique_ptr<TdmTables> dm;

    // The constructor throws before touching the session if the temporary folder could not be
    // made. The session is made current before the data module is created, attached and opened on
    // the folder and its "work" subfolder.
    Root() {
        if (!dir.isValid()) throw std::runtime_error("no temporary folder");
        Session::setCurrent(&session);
        dm = std::make_unique<TdmTables>();
        session.dmTables = dm.get();
        dm->open(dir.path(), dir.path() + QStringLiteral("/work"));
    }
};

// main sets this to a Root that lives for the whole run. BM_BufferFloor reaches the SQLite handle
// through it.
Root* g_root = nullptr;

// The rows are generated in reverse, so the "Col1Idx" order has to reorder them on the way back.
// The timer covers making, clearing, filling, reopening and reading the buffer.
void BM_BufferRoutines(benchmark::State& state) {
    const int n = rowCount();
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i) rows << makeRow(n - 1 - i);  // written in reverse key order
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        PrintBuffer buf(QStringLiteral("tblGenPrn"));
        buf.clear();
        // The date key goes first, into Col1, followed by the other five cells. The floor's
        // `order` array uses the same mapping.
        for (const QStringList& row : rows) buf.add({row[5], row[0], row[1], row[2], row[3], row[4]});
        buf.reopen(QStringLiteral("Col1Idx"));
        // Asking for Col2 to Col6 and then Col1 returns each row's cells in makeRow's order.
        const QList<QStringList> back =
            buf.rows({QStringLiteral("Col2"), QStringLiteral("Col3"), QStringLiteral("Col4"), QStringLiteral("Col5"),
                      QStringLiteral("Col6"), QStringLiteral("Col1")});
        // Only the count is checked; neither the content nor the order of the rows is checked.
        if (back.size() != n) state.SkipWithError("rows lost");
        vlt::bench::recordRate(state, "rows", n, vlt::bench::secondsSince(t0), g_rates.buffer);
    }
}

void BM_BufferFloor(benchmark::State& state) {
    const int n = rowCount();
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i) rows << makeRow(n - 1 - i);
    sqlite3* db = g_root->dm->db().handle();
    // Preparation throws with SQLite's own error message, which ends the benchmark instead of
    // skipping it.
    auto prepare = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
        return s;
    };
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // Each round starts from an empty table. The result of this DELETE is not checked.
        sqlite3_exec(db, "DELETE FROM temp.GenPrn", nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = prepare("INSERT INTO temp.GenPrn (Col1, Col2, Col3, Col4, Col5, Col6) VALUES (?,?,?,?,?,?)");
        // This order is the same mapping that buf.add receives in BM_BufferRoutines, so both
        // benchmarks store identical rows.
        const int order[] = {5, 0, 1, 2, 3, 4};
        for (const QStringList& row : rows) {
            for (int c = 0; c < 6; ++c) {
                const QString& v = row[order[c]];
                // The length is in bytes: UTF-16 code units times 2. SQLITE_TRANSIENT makes SQLite
                // copy the text before the call returns.
                sqlite3_bind_text16(ins, c + 1, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(ins) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            // Resetting lets the one prepared INSERT serve every row. All six parameters are bound
            // again each time.
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        // Fifty rows share each date. The rowid tiebreak keeps them in insertion order within a
        // day.
        sqlite3_stmt* sel = prepare("SELECT Col2, Col3, Col4, Col5, Col6, Col1 FROM temp.GenPrn ORDER BY Col1, rowid");
        QList<QStringList> back;
        while (sqlite3_step(sel) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(sel, c)), sqlite3_column_bytes(sel, c));
            back << cells;
        }
        sqlite3_finalize(sel);
        if (back.size() != n) state.SkipWithError("rows lost");
        vlt::bench::recordRate(state, "rows", n, vlt::bench::secondsSince(t0), g_rates.bufferFloor);
    }
}

// Each benchmark runs once with manual time, so the reported time comes from what its body records
// and excludes setup such as building the rows.
BENCHMARK(BM_RenderReport)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferRoutines)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the PDF painting run without a display. A QPlatform set by the
    // caller is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [&] {
        // `dir` and `root` live on this lambda's stack. `g_dir` and `g_root` are valid only until
        // the lambda returns, so every benchmark must run inside it.
        QTemporaryDir dir;
        Root root;
        g_dir = &dir;
        g_root = &root;
        benchmark::RunSpecifiedBenchmarks();
        // The page count prints 0 when a benchmark filter left out BM_RenderReport.
        std::printf("listing of %d rows in groups of 50 (%d pages)\n", rowCount(), g_rates.pages);
        vlt::bench::printRatio("render", "rows", g_rates.render, g_rates.renderFloor, 4.0);
        vlt::bench::printRatio("buffer", "rows", g_rates.buffer, g_rates.bufferFloor, 3.0);
        // The current session is cleared before `root` and its Session are destroyed at the end of
        // the lambda.
        Session::setCurrent(nullptr);
    });
}
