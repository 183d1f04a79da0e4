// The company's backup and restore beside SQLite's own copy of the same files (VACUUM INTO),
// and each repair tool of the activity coefficients beside the bare UPDATE of the same lines.
//
// A generated year of N = 333,334 documents (1,000,002 lines, all with the coefficient 1,00 of
// the company's one activity); with VELTRANO_BENCH_SMALL set, 3,000 documents.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "RawSql.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "maintenance/backup/CompanyBackup.h"
#include "maintenance/repair/MskkRepair.h"

using namespace vlt;
using namespace vlt::bench;
using namespace vlt::maintenance;

namespace {

struct MaintenanceBench : YearBench {
    QTemporaryDir media;   // the backup's folder
    QTemporaryDir copies;  // the floor's copies
    int lines = 0;
    double backupRate = 0, backupFloor = 0, restoreRate = 0, restoreFloor = 0;
    double toolRate[3] = {0, 0, 0}, toolFloor[3] = {0, 0, 0};

    QString afm() const { return QString::fromLatin1(CompanyYear::kAfm); }
    Database& db() { return root.db(); }
    QString backupFolder() const { return media.path() + QStringLiteral("/QXQORBU/") + afm(); }
    void bind() { root.dm().BindCompanyTables(afm()); }
    void unbind() { root.dm().BindCompanyTables(QString()); }
};
MaintenanceBench* g_bench = nullptr;

double megabytes(const QStringList& files) {
    double bytes = 0;
    for (const QString& f : files) bytes += QFileInfo(f).size();
    return bytes / (1024.0 * 1024.0);
}

// The floor of a copy: VACUUM INTO of each (schema, file) pair, fresh targets.
double vacuumSeconds(Database& db, const QList<QPair<QString, QString>>& copies) {
    for (const auto& c : copies) QFile::remove(c.second);
    const auto t0 = Clock::now();
    for (const auto& c : copies) {
        RawStatement s(db.handle(), QStringLiteral("VACUUM %1 INTO ?").arg(c.first));
        s.text(1, c.second).run();
    }
    return secondsSince(t0);
}

void BM_Backup(benchmark::State& state) {
    MaintenanceBench& b = *g_bench;
    b.root.makeCurrent();
    Database& db = b.db();
    const QStringList files = {Database::dbFileIn(db.sharedFolder()), Database::dbFileIn(db.companyFolder(b.afm())),
                               Database::dbFileIn(db.yearFolder(b.afm(), CompanyYear::kYear))};
    const double mb = megabytes(files);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        backUpCompany(db, b.afm(), b.media.path());
        recordRate(state, "MB", int(mb + 0.5), secondsSince(t0), b.backupRate);
        b.backupRate = mb / secondsSince(t0);
        const QString to = b.copies.path();
        const double floor = vacuumSeconds(db, {{QStringLiteral("main"), to + QStringLiteral("/shared.sqlite")},
                                                {QStringLiteral("comp"), to + QStringLiteral("/company.sqlite")},
                                                {QStringLiteral("xrisi"), to + QStringLiteral("/year.sqlite")}});
        recordFloor(state, "MB", mb, floor, b.backupFloor);
    }
}
VLT_BENCHMARK_ONCE(BM_Backup);

void BM_Restore(benchmark::State& state) {
    MaintenanceBench& b = *g_bench;
    b.root.makeCurrent();
    Database& db = b.db();
    const QString backup = b.backupFolder();
    const QStringList files = {Database::dbFileIn(backup + QStringLiteral("/Tables")), Database::dbFileIn(backup),
                               Database::dbFileIn(backup + QStringLiteral("/1"))};
    const double mb = megabytes(files);
    for (auto _ : state) {
        b.unbind();
        // As the restore window runs it: the backup checked before the question about a backup
        // without a mark, then restored.
        const auto t0 = Clock::now();
        const CheckedBackup checked = checkBackupFolder(db, b.afm(), backup);
        restoreCompany(b.root.dm(), b.afm(), checked, {}, checked.kind == BackupKind::Unmarked);
        const double secs = secondsSince(t0);
        recordRate(state, "MB", int(mb + 0.5), secs, b.restoreRate);
        b.restoreRate = mb / secs;
        b.bind();
        settleRestore(b.root.dm(), b.afm());  // the restored company opened
        // The company as it was before the restore, kept aside, is not needed here.
        for (const QString& aside : QDir(db.dataRoot() + QStringLiteral("/Data"))
                                        .entryList({b.afm() + QStringLiteral(".before-restore-*")}, QDir::Dirs))
            QDir(db.dataRoot() + QStringLiteral("/Data/") + aside).removeRecursively();
        // The floor: SQLite's copy of the backup's three files.
        const QString to = b.copies.path();
        QList<QPair<QString, QString>> copies;
        for (int i = 0; i < files.size(); ++i) {
            db.attach(files[i], QStringLiteral("floor%1").arg(i));
            copies.append({QStringLiteral("floor%1").arg(i), to + QStringLiteral("/restored%1.sqlite").arg(i)});
        }
        const double floor = vacuumSeconds(db, copies);
        for (int i = 0; i < files.size(); ++i) db.detach(QStringLiteral("floor%1").arg(i));
        recordFloor(state, "MB", mb, floor, b.restoreFloor);
    }
}
VLT_BENCHMARK_ONCE(BM_Restore);

// What each tool changes, and the bare UPDATE that makes the same change.
struct ToolCase {
    MskkTool tool;
    const char* floorSql;  // over the year's lines; binds the two bounds of "1,00"
    const char* reset;
};
const ToolCase kTools[3] = {
    {MskkTool::DekMSKK, "UPDATE xrisi.Kiniseis SET MSKK = 1.15 WHERE MSKK >= ? AND MSKK < ?",
     "UPDATE xrisi.Kiniseis SET MSKK = 1"},
    {MskkTool::ChangeMSKK, "UPDATE xrisi.Kiniseis SET MSKK = 0.9 WHERE MSKK >= ? AND MSKK < ?",
     "UPDATE xrisi.Kiniseis SET MSKK = 1; UPDATE comp.Mskk SET F5 = 1, F4 = 1"},
    {MskkTool::UpdateMSKKToKin, "UPDATE xrisi.Kiniseis SET MSKKCode = '4214' WHERE MSKK >= ? AND MSKK < ?",
     "UPDATE xrisi.Kiniseis SET MSKKCode = ''"},
};

void BM_Tool(benchmark::State& state) {
    MaintenanceBench& b = *g_bench;
    b.root.makeCurrent();
    Database& db = b.db();
    const int which = int(state.range(0));
    const ToolCase& c = kTools[which];
    for (auto _ : state) {
        rawExec(db.handle(), c.reset);
        b.unbind();
        int logged = 0;
        const auto t0 = Clock::now();
        runMskkTool(db, c.tool, [&logged](const QString&) { ++logged; });
        const double secs = secondsSince(t0);
        b.bind();
        if (logged == 0) state.SkipWithError("the tool changed nothing");
        recordRate(state, "lines", b.lines, secs, b.toolRate[which]);

        rawExec(db.handle(), c.reset);
        RawStatement floor(db.handle(), QString::fromLatin1(c.floorSql));
        const auto f0 = Clock::now();
        rawExec(db.handle(), "BEGIN IMMEDIATE");
        floor.real(1, coefficientLowerBound(100)).real(2, coefficientLowerBound(101)).run();
        rawExec(db.handle(), "COMMIT");
        recordFloor(state, "lines", b.lines, secondsSince(f0), b.toolFloor[which]);
    }
    rawExec(db.handle(), c.reset);
}
BENCHMARK(BM_Tool)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runOverYear<MaintenanceBench>(
        argc, argv, g_bench, yearDocuments(333334),
        [](MaintenanceBench& b, const DocumentYear& year) {
            b.lines = year.lines;
            Database& db = b.db();
            db.exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName) VALUES (?, 'GENERATED')"), {b.afm()});
            // The company's own record, as a created company has it: a restore checks it.
            db.exec(QStringLiteral("INSERT INTO comp.Edra (AFM, KatFpaCode) SELECT ?, 1 WHERE NOT EXISTS (SELECT 1 FROM comp.Edra)"),
                    {b.afm()});
            db.exec(QStringLiteral("INSERT OR IGNORE INTO comp.Xrisi (AA, Descr) VALUES (?, '2024')"), {CompanyYear::kYear});
            db.exec(QStringLiteral("INSERT INTO comp.Mskk (Descr, F2, F4, F5) VALUES ('', '4214', 1, 1)"));
            db.exec(QStringLiteral("INSERT INTO main.Jobs (F2, F4, F5) VALUES ('4214', 1, 1)"));
            db.exec(QStringLiteral("INSERT INTO main.Jobs06 (F2, F4, F5) VALUES ('4214', 0.5, 0.9)"));
            rawExec(db.handle(), "UPDATE xrisi.Kiniseis SET MSKK = 1, MSKKCode = ''");
            printYear(year);
        },
        [](MaintenanceBench& b, const DocumentYear&) {
            printRatio("backup", "MB", b.backupRate, b.backupFloor, 1.5);
            printRatio("restore", "MB", b.restoreRate, b.restoreFloor, 1.5);
            const char* names[3] = {"miDekMSKK", "miChangeMSKK", "miUpdateMSKKToKin"};
            for (int i = 0; i < 3; ++i) printRatio(names[i], "lines", b.toolRate[i], b.toolFloor[i], 2.0);
        });
}
