// The store's document save and delete on a generated fiscal year, each beside its floor: the same
// rows written or removed by bare prepared SQLite statements (RawDocumentWriter) on an identical
// data root.
//
//   save:   one more document through insertNewDocument, each in a transaction of its own: an
//           income invoice on credit (header, three lines, one movement, the counters of its three
//           accounts and of its counterparty); the floor first runs the duplicate test every save
//           must run (a bare read of the leading fields of UniqueParIdx), then writes the rows
//   delete: one generated document through deleteDocument, each in a transaction of its own; the
//           floor reads the header and the line accounts, then deletes and lowers
//   The floor's transaction statements (BEGIN IMMEDIATE / COMMIT, SAVEPOINT / RELEASE) are
//   prepared once, as the store's are.
//   save work, delete work: the same inside one outer transaction rolled back at the end, so that
//           no commit (the disk's sync) is timed: what the store's own statements cost
//
// The saved documents are built before the timing starts; the store's saves read the types'
// signs once for the run, as an entry window does.
//
// The store and the floor take turns document by document, so that both meet the disk alike.
// N = 100,000 documents (300,000 lines), 200 saves and deletes, 2,000 without commit; with
// VELTRANO_BENCH_SMALL set, N = 300, 5 saves and deletes, 50 without commit.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <vector>

#include "documents/entry/DocumentStore.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return small() ? 300 : 100000; }
int committedCount() { return small() ? 5 : 200; }
int workCount() { return small() ? 50 : 2000; }

struct Bench {
    CompanyYear store, floor;
    DocumentMaker maker{store.db()};
    RawDocumentWriter floorWriter{floor.db()};
    DocumentYear year;
    double generatedSecs = 0;
} * g = nullptr;

struct Rates {
    double save = 0, saveFloor = 0, del = 0, delFloor = 0;
    double saveWork = 0, saveWorkFloor = 0, delWork = 0, delWorkFloor = 0;
} g_rates;

using Clock = std::chrono::steady_clock;

// The k-th document of a run: saves take new documents after the generated ones (first is the
// run's own offset), deletes spread over the generated year without repeating.
int saveIndex(int first, int k) {
    int i = yearSize() + first;
    for (int j = 0; j <= k; ++j) i = DocumentMaker::nextIncomeOnCredit(i + 1);
    return i;
}
int deleteAA(int k) { return 1 + int((qint64(k) * 7919) % yearSize()); }

// One timed step of the store and one of the floor, in turn, over count documents.
template <class StoreStep, class FloorStep>
void alternate(benchmark::State& state, int count, StoreStep storeStep, FloorStep floorStep, double& rate, double& floorRate) {
    double storeSecs = 0, floorSecs = 0;
    for (int k = 0; k < count; ++k) {
        auto t0 = Clock::now();
        storeStep(k);
        storeSecs += secondsSince(t0);
        t0 = Clock::now();
        floorStep(k);
        floorSecs += secondsSince(t0);
    }
    recordRate(state, "docs", count, storeSecs, rate);
    floorRate = count / floorSecs;
    state.counters["floor_docs_per_s"] = floorRate;
}

// The documents of a run of saves, built before anything is timed: the store and the floor time
// only their own work on the same prebuilt records.
std::vector<ParastatRec> prebuilt(int first, int count) {
    std::vector<ParastatRec> out;
    out.reserve(size_t(count));
    for (int k = 0; k < count; ++k) out.push_back(g->maker.make(saveIndex(first, k)));
    return out;
}

// The saves run as an entry window's do: the document types' signs read once for the window.
void storeSave(benchmark::State& state, documents::TypeSigns& signs, const ParastatRec& doc) {
    const documents::SaveResult r = documents::insertNewDocument(doc, {false, &signs});
    if (r.status != documents::SaveStatus::Stored) state.SkipWithError("the document was not stored");
}

// The floor's save runs the duplicate test every save must run before it writes (a bare read of
// the leading fields of UniqueParIdx), then writes the rows.
void floorSave(benchmark::State& state, const ParastatRec& doc) {
    if (g->floorWriter.isDuplicate(doc)) state.SkipWithError("the floor found a duplicate");
    g->floorWriter.store(doc);
}

// The floor's transaction statements, prepared once as the store's are.
struct FloorTransaction {
    explicit FloorTransaction(sqlite3* raw, const char* open, const char* close)
        : begin(raw, QString::fromLatin1(open)), end(raw, QString::fromLatin1(close)) {}
    RawStatement begin, end;
};

void BM_Save(benchmark::State& state) {
    g->store.makeCurrent();
    FloorTransaction tx(g->floorWriter.handle(), "BEGIN IMMEDIATE", "COMMIT");
    const std::vector<ParastatRec> docs = prebuilt(0, committedCount());
    documents::TypeSigns signs;
    for (auto _ : state)
        alternate(
            state, committedCount(), [&](int k) { storeSave(state, signs, docs[size_t(k)]); },
            [&](int k) {
                tx.begin.run();
                floorSave(state, docs[size_t(k)]);
                tx.end.run();
            },
            g_rates.save, g_rates.saveFloor);
}

void BM_Delete(benchmark::State& state) {
    g->store.makeCurrent();
    FloorTransaction tx(g->floorWriter.handle(), "BEGIN IMMEDIATE", "COMMIT");
    for (auto _ : state)
        alternate(
            state, committedCount(), [&](int k) { benchmark::DoNotOptimize(documents::deleteDocument(deleteAA(k))); },
            [&](int k) {
                tx.begin.run();
                g->floorWriter.remove(deleteAA(k));
                tx.end.run();
            },
            g_rates.del, g_rates.delFloor);
}

// The work runs inside one outer transaction on each root, rolled back afterwards; each document
// is a savepoint of its own there, as the store's transaction becomes one.
template <class StoreStep, class FloorStep>
void withoutCommit(benchmark::State& state, StoreStep storeStep, FloorStep floorStep, double& rate, double& floorRate) {
    g->store.makeCurrent();
    Database& db = g->store.db();
    sqlite3* raw = g->floorWriter.handle();
    FloorTransaction savepoint(raw, "SAVEPOINT doc", "RELEASE doc");
    for (auto _ : state) {
        db.begin();
        rawExec(raw, "BEGIN IMMEDIATE");
        alternate(
            state, workCount(), storeStep,
            [&](int k) {
                savepoint.begin.run();
                floorStep(k);
                savepoint.end.run();
            },
            rate, floorRate);
        rawExec(raw, "ROLLBACK");
        db.rollback();
    }
}

void BM_SaveWork(benchmark::State& state) {
    const std::vector<ParastatRec> docs = prebuilt(committedCount() * 4, workCount());
    documents::TypeSigns signs;
    withoutCommit(
        state, [&](int k) { storeSave(state, signs, docs[size_t(k)]); }, [&](int k) { floorSave(state, docs[size_t(k)]); },
        g_rates.saveWork, g_rates.saveWorkFloor);
}

void BM_DeleteWork(benchmark::State& state) {
    withoutCommit(
        state, [](int k) { benchmark::DoNotOptimize(documents::deleteDocument(deleteAA(k))); },
        [](int k) { g->floorWriter.remove(deleteAA(k)); }, g_rates.delWork, g_rates.delWorkFloor);
}

// Without commit first: they leave both roots as they found them.
BENCHMARK(BM_SaveWork)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteWork)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [&] {
        Bench b;
        g = &b;
        const auto t0 = Clock::now();
        b.year = generateDocumentYear(b.store, b.maker, yearSize());
        generateDocumentYear(b.floor, b.maker, yearSize());
        b.generatedSecs = secondsSince(t0) / 2;
        benchmark::RunSpecifiedBenchmarks();
        std::printf("generated year: %d documents, %d lines, %d movements, %d fixed assets in %.1f s\n", b.year.documents,
                    b.year.lines, b.year.movements, b.year.assets, b.generatedSecs);
        std::printf("saves and deletes: %d each in a transaction of their own, %d without commit\n", committedCount(),
                    workCount());
        printRatio("save", "docs", g_rates.save, g_rates.saveFloor, 1.3);
        printRatio("delete", "docs", g_rates.del, g_rates.delFloor, 1.3);
        printRatio("save without commit", "docs", g_rates.saveWork, g_rates.saveWorkFloor, 1.3);
        printRatio("delete without commit", "docs", g_rates.delWork, g_rates.delWorkFloor, 1.3);
        g = nullptr;
    });
}
