// What SQLite's quick check costs when a company opens: binding the company and its fiscal year
// (the attach, the schema and the check of each file) on a generated year, beside the same
// binding without the check, and beside its floor, the bare quick check of the same two files
// on a raw connection of their own.
//
// Beside them, once, the open that finds two indexes of another definition and makes them again.
//
// N = 100,000 and 333,000 documents (three lines each); with VELTRANO_BENCH_SMALL set, 1,000
// and 3,330.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace vlt;
using namespace vlt::bench;

namespace {

using Clock = std::chrono::steady_clock;

int yearSize(int which) {
    if (small()) return which == 0 ? 1000 : 3330;
    return which == 0 ? 100000 : 333000;
}
int repeats() { return small() ? 3 : 5; }

struct Year {
    std::unique_ptr<CompanyYear> root;
    DocumentYear year;
    QString companyFile, yearFile;
    double withCheck = 0, without = 0, bare = 0;  // best seconds of one opening / one bare check
};
Year g_years[2];

// The company opened as the program opens it: unbound first, then bound with its fiscal year.
double openSeconds(Year& y, bool check) {
    y.root->makeCurrent();
    Database& db = y.root->db();
    db.setQuickCheckOnBind(check);
    double best = 1e9;
    for (int k = 0; k < repeats(); ++k) {
        db.bindCompany(QString(), 0);
        const auto t0 = Clock::now();
        db.bindCompany(QString::fromLatin1(CompanyYear::kAfm), CompanyYear::kYear);
        best = std::min(best, secondsSince(t0));
    }
    db.setQuickCheckOnBind(true);
    return best;
}

// The floor: the bare quick checks of the same two files.
double bareSeconds(Year& y) {
    double best = 1e9;
    for (int k = 0; k < repeats(); ++k) {
        const auto t0 = Clock::now();
        sqlite3* raw = nullptr;
        if (sqlite3_open_v2(y.companyFile.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("the company file does not open");
        RawStatement attach(raw, QStringLiteral("ATTACH DATABASE ? AS xrisi"));
        attach.text(1, y.yearFile).run();
        for (const char* sql : {"PRAGMA main.quick_check", "PRAGMA xrisi.quick_check"}) {
            RawStatement check(raw, QString::fromLatin1(sql));
            while (check.row())
                if (check.col(0) != QLatin1String("ok")) throw std::runtime_error("a generated file is damaged");
        }
        sqlite3_close_v2(raw);
        best = std::min(best, secondsSince(t0));
    }
    return best;
}

void BM_OpenCompany(benchmark::State& state) {
    Year& y = g_years[state.range(0)];
    for (auto _ : state) {
        y.without = openSeconds(y, false);
        y.withCheck = openSeconds(y, true);
        y.bare = bareSeconds(y);
        state.SetIterationTime(y.withCheck);
        state.counters["documents"] = y.year.documents;
        state.counters["check_s"] = y.withCheck - y.without;
        state.counters["without_check_s"] = y.without;
        state.counters["bare_check_s"] = y.bare;
    }
}

BENCHMARK(BM_OpenCompany)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [&] {
        for (int which = 0; which < 2; ++which) {
            Year& y = g_years[which];
            y.root = std::make_unique<CompanyYear>();
            y.root->makeCurrent();
            DocumentMaker maker(y.root->db());
            y.year = generateDocumentYear(*y.root, maker, yearSize(which));
            Database& db = y.root->db();
            y.companyFile = Database::dbFileIn(db.companyFolder(QString::fromLatin1(CompanyYear::kAfm)));
            y.yearFile = Database::dbFileIn(db.yearFolder(QString::fromLatin1(CompanyYear::kAfm), CompanyYear::kYear));
        }
        benchmark::RunSpecifiedBenchmarks();
        const char* names[2] = {"open with quick check (smaller year)", "open with quick check (larger year)"};
        for (int which = 0; which < 2; ++which) {
            const Year& y = g_years[which];
            const double mb = (QFileInfo(y.companyFile).size() + QFileInfo(y.yearFile).size()) / 1048576.0;
            std::printf("year of %d documents (%.0f MB): open %.3f s with the quick check, %.3f s without it; "
                        "the check costs %.3f s (target < 1 s)\n",
                        y.year.documents, mb, y.withCheck, y.without, y.withCheck - y.without);
            // Rates of openings per second: the floor is the bare check of the same files.
            printRatio(names[which], "opens", 1 / y.withCheck, 1 / y.bare, 1.5);
        }
        // Once per file: the open that finds the lines' and documents' damaged-amount indexes on
        // another condition (an earlier version's) and makes them again.
        for (int which = 0; which < 2; ++which) {
            Year& y = g_years[which];
            y.root->makeCurrent();
            Database& db = y.root->db();
            db.setQuickCheckOnBind(false);
            db.bindCompany(QString::fromLatin1(CompanyYear::kAfm), CompanyYear::kYear);
            {
                Transaction tr(db);
                for (const char* t : {"Parastat", "Kiniseis"}) {
                    db.exec(QStringLiteral("DROP INDEX xrisi.\"%1_UnsoundAmountsIdx\"").arg(QLatin1String(t)));
                    db.exec(QStringLiteral("CREATE INDEX xrisi.\"%1_UnsoundAmountsIdx\" ON \"%1\" (KathariAxia) WHERE typeof(KathariAxia) = 'text'")
                                .arg(QLatin1String(t)));
                }
                tr.commit();
            }
            db.bindCompany(QString(), 0);
            const auto t0 = Clock::now();
            db.bindCompany(QString::fromLatin1(CompanyYear::kAfm), CompanyYear::kYear);
            const double remade = secondsSince(t0);
            db.setQuickCheckOnBind(true);
            std::printf("year of %d documents: open without the quick check that makes two changed indexes again %.3f s "
                        "(once; an open that finds them as declared %.3f s)\n",
                        y.year.documents, remade, y.without);
        }
        for (Year& y : g_years) y.root.reset();
    });
}
