// The start-up data upgrade over an installation of 200 companies with 10 fiscal years each
// (VELTRANO_BENCH_SMALL: 5 companies with 2): the start with every marker present, and steps 1, 3
// and 4 over databases that already have their columns and over databases that lack them. Each
// beside its floor, bare SQLite on the same connection: every database attached and its columns
// read once (ATTACH, PRAGMA table_info, DETACH), or the bare ALTER statements of the missing
// columns, one transaction per database.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "RawSql.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "maintenance/UpgradeSteps.h"

using namespace vlt;
using namespace vlt::bench;
using namespace vlt::maintenance;

namespace {

const QStringList kUpgradeMarkers = {QStringLiteral("CnvVer20210131.ini"), QStringLiteral("tblE32021Convered.txt"),
                                     QStringLiteral("CnvVer20211020.ini"), QStringLiteral("CnvVer20220426.ini")};

// Holds the temporary installation, the session and data module that open it, the company AFMs and
// the measured figures; build must run once before any benchmark, and each step benchmark then
// lays the databases afresh through layout.
struct UpgradeBench {
    QTemporaryDir dir;
    Session session;
    std::unique_ptr<TdmTables> dm;
    int companies = 0, years = 0;
    QStringList afms;
    // Indexed by slot: 0 for the start with every marker, 1 to 6 for the step benchmarks in the
    // order they pass to runStep; main prints each rate beside its floor.
    double rate[7] = {}, floor[7] = {};

    QString root() const { return dir.path(); }
    QString templ(const char* name) const { return dir.path() + QStringLiteral("/templates/") + QLatin1String(name); }
    Database& db() { return dm->db(); }
    // One company database plus one per fiscal year for each company, so 200 companies with 10
    // years give 200 × 11 = 2,200 databases; the step rates are counted in these.
    int files() const { return companies * (years + 1); }

    void build(int companyCount, int yearCount) {
        companies = companyCount;
        years = yearCount;
        // The session is made current and given the data module before open is called on it.
        Session::setCurrent(&session);
        dm = std::make_unique<TdmTables>();
        session.dmTables = dm.get();
        dm->open(root(), root() + QStringLiteral("/work"));
        // One company and one fiscal-year database as the program makes them, copied for every
        // company; and the same without the upgrade's columns.
        QDir(root()).mkpath(QStringLiteral("templates"));
        // Scratch folders, used only to make the templates and removed again once the templates
        // are copied out.
        QDir(root()).mkpath(QStringLiteral("Data/tc"));
        QDir(root()).mkpath(QStringLiteral("Data/ty"));
        dm->CreateCompanyFiles(QStringLiteral("Data/tc"));
        dm->CreateXrisiFiles(QStringLiteral("Data/ty"));
        sqlite3* h = db().handle();
        {
            // The fresh company database is attached to add one Xrisi row per fiscal year, AA 1 to
            // years, before it is copied as the company template.
            RawStatement a(h, QStringLiteral("ATTACH DATABASE ? AS tc"));
            a.text(1, Database::dbFileIn(root() + QStringLiteral("/Data/tc"))).run();
        }
        for (int y = 1; y <= years; ++y)
            rawExec(h, QStringLiteral("INSERT INTO tc.Xrisi (AA, Descr) VALUES (%1, 'Y')").arg(y).toUtf8().constData());
        rawExec(h, "DETACH DATABASE tc");
        QFile::copy(Database::dbFileIn(root() + QStringLiteral("/Data/tc")), templ("company-new.sqlite"));
        QFile::copy(Database::dbFileIn(root() + QStringLiteral("/Data/ty")), templ("year-new.sqlite"));
        // Copies a template under a new name and runs ALTER TABLE ... DROP COLUMN on the copy,
        // giving a database without the columns the upgrade steps add.
        const auto older = [&](const char* from, const char* to, const QStringList& drops) {
            QFile::copy(templ(from), templ(to));
            RawStatement a(h, QStringLiteral("ATTACH DATABASE ? AS t"));
            a.text(1, templ(to)).run();
            for (const QString& d : drops) rawExec(h, (QStringLiteral("ALTER TABLE t.") + d).toUtf8().constData());
            rawExec(h, "DETACH DATABASE t");
        };
        // Exactly the columns that kD, kG and kH below add back, so the floor of each lacking
        // benchmark restores what was dropped here.
        const QStringList parastat = {QStringLiteral("Parastat DROP COLUMN ParSeira"), QStringLiteral("Parastat DROP COLUMN SendParToMyData"),
                                      QStringLiteral("Parastat DROP COLUMN InvoiceUid"), QStringLiteral("Parastat DROP COLUMN InvoiceMark"),
                                      QStringLiteral("Parastat DROP COLUMN CancellationMark"), QStringLiteral("Kiniseis DROP COLUMN ExeresiFPA")};
        // Only the company template also loses Ypokat.ArYpokat, which step 1's lacking floor adds
        // to company databases alone.
        older("company-new.sqlite", "company-old.sqlite", QStringList{QStringLiteral("Ypokat DROP COLUMN ArYpokat")} + parastat);
        older("year-new.sqlite", "year-old.sqlite", parastat);
        QDir(root() + QStringLiteral("/Data/tc")).removeRecursively();
        QDir(root() + QStringLiteral("/Data/ty")).removeRecursively();
        for (int i = 0; i < companies; ++i) {
            // Nine-digit AFMs from 100000000 upward, so 200 companies run from 100000000 to
            // 100000199 and never repeat.
            const QString afm = QString::number(100000000 + i);
            afms << afm;
            db().exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName) VALUES (?, ?)"), {afm, afm});
            for (int y = 1; y <= years; ++y) QDir(root()).mkpath(QStringLiteral("Data/%1/%2").arg(afm).arg(y));
        }
        // Every benchmark starts from and, through runStep, returns to this layout with the
        // columns present.
        layout(false);
    }

    // Every company and fiscal-year database laid anew, with or without the upgrade's columns.
    void layout(bool lacking) {
        const QString c = templ(lacking ? "company-old.sqlite" : "company-new.sqlite");
        const QString y = templ(lacking ? "year-old.sqlite" : "year-new.sqlite");
        for (const QString& afm : std::as_const(afms)) {
            const QString cf = Database::dbFileIn(db().companyFolder(afm));
            // QFile::copy does not overwrite an existing file, so the old copy is removed first.
            QFile::remove(cf);
            QFile::copy(c, cf);
            for (int code = 1; code <= years; ++code) {
                const QString yf = Database::dbFileIn(db().yearFolder(afm, code));
                QFile::remove(yf);
                QFile::copy(y, yf);
            }
        }
    }

    // The floor: every database attached, the tables' columns read once, or the missing columns
    // added by bare ALTER statements (one transaction per database), and detached.
    double floorSeconds(const QStringList& companyTables, const QStringList& yearTables, const QStringList& companyAlters,
                        const QStringList& yearAlters) {
        sqlite3* h = db().handle();
        const auto visit = [&](const QString& file, const QStringList& tables, const QStringList& alters) {
            RawStatement a(h, QStringLiteral("ATTACH DATABASE ? AS f"));
            a.text(1, file).run();
            if (alters.isEmpty()) {
                for (const QString& t : tables) {
                    RawStatement s(h, QStringLiteral("PRAGMA f.table_info(\"%1\")").arg(t));
                    while (s.row()) {
                    }
                }
            } else {
                rawExec(h, "BEGIN IMMEDIATE");
                for (const QString& alter : alters) rawExec(h, (QStringLiteral("ALTER TABLE f.") + alter).toUtf8().constData());
                rawExec(h, "COMMIT");
            }
            rawExec(h, "DETACH DATABASE f");
        };
        // Only the visits are timed, in the same company and year order as layout copies the
        // files.
        const auto t0 = Clock::now();
        for (const QString& afm : std::as_const(afms)) {
            visit(Database::dbFileIn(db().companyFolder(afm)), companyTables, companyAlters);
            for (int code = 1; code <= years; ++code) visit(Database::dbFileIn(db().yearFolder(afm, code)), yearTables, yearAlters);
        }
        return secondsSince(t0);
    }
};
UpgradeBench* g_upgrade = nullptr;

void BM_StartWithEveryMarker(benchmark::State& state) {
    UpgradeBench& b = *g_upgrade;
    for (const QString& m : kUpgradeMarkers) {
        // Opening for writing creates an empty marker file; it is closed when f leaves scope.
        QFile f(b.root() + QLatin1Char('/') + m);
        f.open(QIODevice::WriteOnly);
    }
    StartupHooks hooks;
    hooks.upgradeSteps = upgradeSteps();
    TfiMain fiMain(hooks);
    // One start is too short to time alone, so 1,000 calls are timed together and divided, giving
    // seconds per start.
    const int runs = 1000;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < runs; ++i) fiMain.UpgradeData();
        const double secs = secondsSince(t0) / runs;
        recordRate(state, "starts", 1, secs, b.rate[0]);
        // The floor: the four markers looked for.
        const auto f0 = Clock::now();
        int found = 0;
        for (int i = 0; i < runs; ++i)
            for (const QString& m : kUpgradeMarkers) found += QFile::exists(QDir(b.root()).filePath(m));
        benchmark::DoNotOptimize(found);
        recordFloor(state, "starts", 1, secondsSince(f0) / runs, b.floor[0]);
        state.counters["start_ms"] = secs * 1000;
    }
    // The markers are removed so no later benchmark finds them in the root.
    for (const QString& m : kUpgradeMarkers) QFile::remove(b.root() + QLatin1Char('/') + m);
}
VLT_BENCHMARK_ONCE(BM_StartWithEveryMarker);

// The bare ADD COLUMN statements of the floors: kD for step 1's Parastat columns, kG for step 3's,
// kH for step 4's Kiniseis column.
const QStringList kD = {QStringLiteral("Parastat ADD COLUMN ParSeira VARCHAR(5) NOT NULL DEFAULT ''"),
                        QStringLiteral("Parastat ADD COLUMN SendParToMyData INTEGER NOT NULL DEFAULT 0")};
const QStringList kG = {QStringLiteral("Parastat ADD COLUMN InvoiceUid VARCHAR(100) NOT NULL DEFAULT ''"),
                        QStringLiteral("Parastat ADD COLUMN InvoiceMark VARCHAR(50) NOT NULL DEFAULT ''"),
                        QStringLiteral("Parastat ADD COLUMN CancellationMark VARCHAR(50) NOT NULL DEFAULT ''")};
const QStringList kH = {QStringLiteral("Kiniseis ADD COLUMN ExeresiFPA INTEGER NOT NULL DEFAULT 0")};

// One step over every database: with lacking set, over databases without the step's columns.
void runStep(benchmark::State& state, int slot, bool lacking, void (*step)(UpgradeContext&), const QStringList& companyTables,
             const QStringList& yearTables, const QStringList& companyAlters, const QStringList& yearAlters) {
    UpgradeBench& b = *g_upgrade;
    for (auto _ : state) {
        // Every database is copied anew before the timed step, outside the timer, so each
        // iteration meets the same state even after a step has added the columns.
        b.layout(lacking);
        UpgradeContext ctx{*b.dm, b.root(), {}};
        const auto t0 = Clock::now();
        step(ctx);
        const double secs = secondsSince(t0);
        // The step signals failure through endRequested; the iteration is then marked as skipped
        // with an error.
        if (ctx.endRequested) state.SkipWithError("the step failed");
        recordRate(state, "databases", b.files(), secs, b.rate[slot]);
        // Laid again so the floor's ALTER statements meet databases still lacking their columns
        // rather than ones the step just changed.
        b.layout(lacking);
        recordFloor(state, "databases", b.files(),
                    b.floorSeconds(companyTables, yearTables, lacking ? companyAlters : QStringList(), lacking ? yearAlters : QStringList()),
                    b.floor[slot]);
    }
    // Restores the layout with columns for whichever benchmark runs next.
    b.layout(false);
}

void BM_Step1WithColumns(benchmark::State& s) {
    // Step 1 with its columns present: the floor reads Ypokat and Parastat in each company
    // database and Parastat in each year database.
    runStep(s, 1, false, UpgradeTo20210131, {QStringLiteral("Ypokat"), QStringLiteral("Parastat")}, {QStringLiteral("Parastat")}, {}, {});
}
void BM_Step1LackingColumns(benchmark::State& s) {
    // Company databases get ArYpokat plus kD's two Parastat columns; year databases get kD only.
    runStep(s, 2, true, UpgradeTo20210131, {}, {}, QStringList{QStringLiteral("Ypokat ADD COLUMN ArYpokat INTEGER NOT NULL DEFAULT 0")} + kD,
            kD);
}
void BM_Step3WithColumns(benchmark::State& s) {
    runStep(s, 3, false, UpgradeTo20211020, {QStringLiteral("Parastat")}, {QStringLiteral("Parastat")}, {}, {});
}
// Step 3 lacking its columns: kG's three Parastat columns added to company and year databases
// alike.
void BM_Step3LackingColumns(benchmark::State& s) { runStep(s, 4, true, UpgradeTo20211020, {}, {}, kG, kG); }
void BM_Step4WithColumns(benchmark::State& s) {
    runStep(s, 5, false, UpgradeTo20220426, {QStringLiteral("Kiniseis")}, {QStringLiteral("Kiniseis")}, {}, {});
}
// Step 4 lacking its column: kH's single Kiniseis column added to every database.
void BM_Step4LackingColumns(benchmark::State& s) { runStep(s, 6, true, UpgradeTo20220426, {}, {}, kH, kH); }
VLT_BENCHMARK_ONCE(BM_Step1WithColumns);
VLT_BENCHMARK_ONCE(BM_Step1LackingColumns);
VLT_BENCHMARK_ONCE(BM_Step3WithColumns);
VLT_BENCHMARK_ONCE(BM_Step3LackingColumns);
VLT_BENCHMARK_ONCE(BM_Step4WithColumns);
VLT_BENCHMARK_ONCE(BM_Step4LackingColumns);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    // A QApplication rather than a QGuiApplication, and counting dialogs installed before any
    // benchmark.
    QApplication app(argc, argv);
    Dialogs::install(std::make_unique<CountingDialogs>());
    return run(argc, argv, [] {
        // The bench lives only inside this callback; g_upgrade points at it while the benchmarks
        // run and is cleared before it is destroyed.
        UpgradeBench b;
        g_upgrade = &b;
        // 5 companies with 2 years each (15 databases) when small, else 200 with 10 (2,200).
        b.build(small() ? 5 : 200, small() ? 2 : 10);
        std::printf("%d companies x %d fiscal years: %d databases\n", b.companies, b.years, b.files());
        benchmark::RunSpecifiedBenchmarks();
        printRatio("start, every marker present", "starts", b.rate[0], b.floor[0], 2.0);
        // Milliseconds per start as 1000 divided by the rate in starts per second: a rate of 250
        // prints 4.000 ms; nothing is printed when the start benchmark recorded no rate.
        if (b.rate[0] > 0) std::printf("start, every marker present: %.3f ms (target < 10 ms)\n", 1000.0 / b.rate[0]);
        printRatio("step 1, columns there", "databases", b.rate[1], b.floor[1], 2.0);
        printRatio("step 1, columns missing", "databases", b.rate[2], b.floor[2], 2.0);
        printRatio("step 3, columns there", "databases", b.rate[3], b.floor[3], 2.0);
        printRatio("step 3, columns missing", "databases", b.rate[4], b.floor[4], 2.0);
        printRatio("step 4, columns there", "databases", b.rate[5], b.floor[5], 2.0);
        printRatio("step 4, columns missing", "databases", b.rate[6], b.floor[6], 2.0);
        g_upgrade = nullptr;
    });
}
