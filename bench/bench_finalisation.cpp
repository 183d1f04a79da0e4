// Finalisation and the copy of another company's scenarios on generated data, each beside its
// floor:
//
//   finalise: the head office's documents of the whole year numbered in date order (the
//             store's finaliseDocuments), beside the bare statements that read the same rows in
//             the same order and number them one UPDATE a row, in one transaction
//   undo:     the last month of the year reopened (undoLastMonth), beside the bare UPDATE that
//             clears the numbers of the same rows
//   copy:     500 scenarios with 3,000 account lines copied from another company over the open
//             one's (copyScenariosFrom, counters kept), beside the bare INSERT ... SELECT of
//             the same rows
//
// N = 100,000 documents; with VELTRANO_BENCH_SMALL set, N = 3,000 and 50 scenarios.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>

#include "core/CompanyDatabases.h"
#include "documents/finalisation/Finalisation.h"
#include "reference/CompanyCopy.h"
#include "reference/scenarios/Scenarios.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

// Both sizes switch together on the small setting: 3,000 documents and 50 scenarios, or 100,000
// documents and 500 scenarios.
int yearSize() { return small() ? 3000 : 100000; }
int scenarioCount() { return small() ? 50 : 500; }
// Each scenario gets six account lines, so 500 scenarios give the 3,000 lines copied (300 when
// small).
constexpr int kLinesPerScenario = 6;

YearBench* g = nullptr;

// Each operation's rate per second and its floor's rate, plus the counts main prints after the
// runs.
struct Rates {
    double finalise = 0, finaliseFloor = 0, undo = 0, undoFloor = 0, copy = 0, copyFloor = 0;
    int numbered = 0, reopened = 0, copied = 0;
} g_rates;

QString parastat() { return g->root.db().qualified(Scope::Year, QStringLiteral("Parastat")); }

// Zeroes AAArticle on every row of the year's Parastat, not just the head office's, so the store
// and the floor each start from the same unnumbered year.
void clearNumbers() { g->root.db().exec(QStringLiteral("UPDATE %1 SET AAArticle = 0").arg(parastat())); }

void BM_Finalise(benchmark::State& state) {
    g->root.makeCurrent();
    Database& db = g->root.db();
    sqlite3* raw = db.handle();
    for (auto _ : state) {
        clearNumbers();
        auto t0 = Clock::now();
        // Its returned count is what the floor's own numbering below must reach, and it also
        // becomes the document count for both rates.
        g_rates.numbered = finalisation::finaliseDocuments(db, 1, 0, QStringLiteral("2024/12/31"));
        const double secs = secondsSince(t0);

        clearNumbers();
        t0 = Clock::now();
        // BEGIN IMMEDIATE takes the write lock at once, and putting every UPDATE in this one
        // transaction keeps the rows from committing one by one.
        rawExec(raw, "BEGIN IMMEDIATE");
        {
            // All keys are read into the list first, so the UPDATEs never change the table while
            // the SELECT is still stepping over it.
            QList<qint64> order;
            RawStatement read(raw, QStringLiteral("SELECT AA FROM %1 WHERE XrisiCode = 1 AND CompYpokCode = 0 "
                                                  "ORDER BY ParDate, AA")
                                       .arg(parastat()));
            while (read.row()) order.append(read.colInt(0));
            RawStatement number(raw, QStringLiteral("UPDATE %1 SET AAArticle = ? WHERE AA = ?").arg(parastat()));
            qint64 n = 0;
            // Numbers start at 1 and follow ORDER BY ParDate, AA, so documents of the same date
            // are numbered by AA: rows of one day with AA 40 and 12 get n and n+1 in the order 12,
            // 40.
            for (qint64 aa : order) number.integer(1, ++n).integer(2, aa).run();
            // The block ends both statements' lifetimes before COMMIT runs.
            if (n != g_rates.numbered) state.SkipWithError("the store and the floor differ");
        }
        rawExec(raw, "COMMIT");
        const double floorSecs = secondsSince(t0);
        recordRate(state, "documents", g_rates.numbered, secs, g_rates.finalise);
        // The floor rate is divided by the store's count, which equals n whenever the run was not
        // skipped.
        g_rates.finaliseFloor = g_rates.numbered / floorSecs;
    }
}

void BM_UndoLastMonth(benchmark::State& state) {
    g->root.makeCurrent();
    Database& db = g->root.db();
    sqlite3* raw = db.handle();
    const finalisation::UndoRange december{QStringLiteral("2024/12/01"), QStringLiteral("2024/12/31")};
    const QString oristiks = db.qualified(Scope::Company, QStringLiteral("Oristiks"));
    // The head office's row, whichever benchmark ran before: the undo reopens only the month it finalised.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = 1 AND YpokCode = 0").arg(oristiks));
    // A blank OristikDate and an OristikKinDate at the year's end mark the year as finalised up to
    // December for this row.
    db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, OristikDate, OristikKinDate) VALUES (1, 0, '', '2024/12/31')")
                .arg(oristiks));
    for (auto _ : state) {
        // The undo clears numbers and moves the finalised date, so each pass renumbers every row
        // (AAArticle = AA, never 0 for positive keys) and restores the date first.
        db.exec(QStringLiteral("UPDATE %1 SET AAArticle = AA").arg(parastat()));
        db.exec(QStringLiteral("UPDATE %1 SET OristikKinDate = '2024/12/31' WHERE XrisiCode = 1 AND YpokCode = 0").arg(oristiks));
        auto t0 = Clock::now();
        // An empty result counts as 0 reopened, and then the floor must also change 0 rows.
        g_rates.reopened = finalisation::undoLastMonth(db, 1, 0, december, QStringLiteral("2024/01/01")).value_or(0);
        const double secs = secondsSince(t0);

        // Rows are renumbered again so the floor's UPDATE finds the same numbered December rows
        // the undo cleared.
        db.exec(QStringLiteral("UPDATE %1 SET AAArticle = AA").arg(parastat()));
        t0 = Clock::now();
        RawStatement clear(raw, QStringLiteral("UPDATE %1 SET AAArticle = 0 WHERE XrisiCode = 1 AND CompYpokCode = 0 "
                                               "AND ParDate >= '2024/12/01' AND ParDate <= '2024/12/31'")
                                    .arg(parastat()));
        clear.run();
        const double floorSecs = secondsSince(t0);
        // sqlite3_changes gives the rows changed by the most recent statement on the handle, here
        // the floor's UPDATE.
        if (sqlite3_changes(raw) != g_rates.reopened) state.SkipWithError("the store and the floor differ");
        recordRate(state, "documents", g_rates.reopened, secs, g_rates.undo);
        g_rates.undoFloor = g_rates.reopened / floorSecs;
    }
}

// The other company: its folder with scenarios of its own, listed in Comps. Returns its AFM.
QString makeSourceCompany() {
    Database& db = g->root.db();
    const QString afm = QStringLiteral("088888888");
    // The company folder is Data/<afm> under the data root, created before its files.
    QDir(db.dataRoot()).mkpath(QStringLiteral("Data/") + afm);
    g->root.dm().CreateCompanyFiles(QStringLiteral("Data/") + afm);
    // INSERT OR IGNORE leaves an existing Comps row for this AFM in place instead of failing on
    // it.
    db.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (Afm, CompName) VALUES (?, 'ΠΗΓΗ')")
                .arg(db.qualified(Scope::Shared, QStringLiteral("Comps"))),
            {afm});
    const QString file = Database::dbFileIn(db.companyFolder(afm));
    AttachedDatabase src(db, file, QStringLiteral("src"));
    // All scenario inserts go into the attached file inside this one transaction, committed only
    // after the loop.
    Transaction tr(db);
    for (int s = 0; s < scenarioCount(); ++s) {
        // Names are padded to four digits, so s = 7 gives "ΣΕΝΑΡΙΟ 0007".
        const QString name = QStringLiteral("ΣΕΝΑΡΙΟ %1").arg(s, 4, 10, QLatin1Char('0'));
        db.exec(QStringLiteral("INSERT INTO src.Senaria (ParCatCode, Descr) VALUES ('ΤΠ', ?)"), {name});
        for (int k = 0; k < kLinesPerScenario; ++k)
            db.exec(QStringLiteral("INSERT INTO src.SenLogs (ParCatCode, Descr, LogType, LogPrimeLog, LogSecLog, "
                                   "LogFPAType, LogFPAKat) VALUES ('ΤΠ', ?, 1, '70', ?, 1, ?)"),
                    {name, k < 3 ? QStringLiteral("00") : QStringLiteral("01"), k % 3 + 1});
    }
    tr.commit();
    return afm;
}

void BM_CopyScenarios(benchmark::State& state) {
    g->root.makeCurrent();
    Database& db = g->root.db();
    sqlite3* raw = db.handle();
    // An empty path from the lookup means no source file was found, and the benchmark stops before
    // timing anything.
    const QString file = reference::companyCopySource(db, makeSourceCompany(), QStringLiteral("Senaria"));
    if (file.isEmpty()) {
        state.SkipWithError("no source company");
        return;
    }
    const QString senaria = db.qualified(Scope::Company, QStringLiteral("Senaria"));
    const QString senLogs = db.qualified(Scope::Company, QStringLiteral("SenLogs"));
    for (auto _ : state) {
        auto t0 = Clock::now();
        scenarios::copyScenariosFrom(db, file);
        const double secs = secondsSince(t0);
        // The count is of the destination's SenLogs after the copy, which is 3,000 in the full
        // run.
        g_rates.copied = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(senLogs)).toInt();

        // The floor reads the source through an attached database too.
        t0 = Clock::now();
        db.attach(file, QStringLiteral("src"));
        rawExec(raw, "BEGIN IMMEDIATE");
        // Both tables are emptied before the inserts so they end up holding only the source rows,
        // and INSERT ... SELECT * needs the two tables' columns to line up in order.
        RawStatement(raw, QStringLiteral("DELETE FROM %1").arg(senaria)).run();
        RawStatement(raw, QStringLiteral("DELETE FROM %1").arg(senLogs)).run();
        RawStatement(raw, QStringLiteral("INSERT INTO %1 SELECT * FROM src.Senaria").arg(senaria)).run();
        RawStatement(raw, QStringLiteral("INSERT INTO %1 SELECT * FROM src.SenLogs").arg(senLogs)).run();
        rawExec(raw, "COMMIT");
        db.detach(QStringLiteral("src"));
        const double floorSecs = secondsSince(t0);
        // Each scenario row plus its six lines: 500 × 7 = 3,500 rows when full, 350 when small.
        const int rows = scenarioCount() * (kLinesPerScenario + 1);
        recordRate(state, "rows", rows, secs, g_rates.copy);
        g_rates.copyFloor = rows / floorSecs;
    }
}

VLT_BENCHMARK_ONCE(BM_Finalise);
VLT_BENCHMARK_ONCE(BM_UndoLastMonth);
VLT_BENCHMARK_ONCE(BM_CopyScenarios);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The year needs nothing beyond its generation here; the second callback prints the counts and
    // ratios after the benchmarks have run.
    return runOverYear(
        argc, argv, g, yearSize(), [](YearBench&, const DocumentYear&) {},
        [](YearBench&, const DocumentYear& year) {
            std::printf("generated year: %d documents; numbered %d, reopened %d, scenario lines copied %d\n",
                        year.documents, g_rates.numbered, g_rates.reopened, g_rates.copied);
            // All three ratios compare the store's rate with its floor's rate and pass the same
            // 2.0 as the last argument.
            printRatio("finalise year", "documents", g_rates.finalise, g_rates.finaliseFloor, 2.0);
            printRatio("undo last month", "documents", g_rates.undo, g_rates.undoFloor, 2.0);
            printRatio("copy scenarios", "rows", g_rates.copy, g_rates.copyFloor, 2.0);
        });
}
