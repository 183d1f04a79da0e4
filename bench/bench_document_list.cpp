// The document list on generated fiscal years of two sizes, beside its floors.
//
//   month:  the list window made, its dates set to one month (March) and filled, as a user who
//           opens the list and asks for one month sees it: filter, rows, grid, the first row's
//           lines and totals; the floor is the bare SQLite statement that reads the same columns
//           of the same documents in date order
//   year:   the same for the whole fiscal year, which is what the list shows when it opens; with
//           the peak memory per listed document of the window's run and of the floor's
//   delete: a document deleted from the list open on the whole year (question answered, the
//           row gone, the next one shown with its lines and totals); the floor is the store's
//           delete alone (deleteDocument) of another document of the same year
//
// Years of N = 100,000 and 333,000 documents (three lines each); with VELTRANO_BENCH_SMALL set,
// N = 3,000 and 10,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QApplication>
#include <QDialog>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

#include "core/widgets/QxEdits.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/entry/DocumentStore.h"
#include "platform/Dialogs.h"
#include "platform/RowGrid.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

std::vector<int> yearSizes() { return small() ? std::vector<int>{3000, 10000} : std::vector<int>{100000, 333000}; }
int repeats(int size) { return small() ? 3 : size > 200000 ? 4 : 8; }
int deletes() { return small() ? 5 : 100; }

using Clock = std::chrono::steady_clock;

// Answers every question with Yes; a message box is a failure of the run.
class YesDialogs : public DialogService {
public:
    int messages = 0;
    void message(QWidget*, const QString&, Icon) override { ++messages; }
    Answer ask(QWidget*, const QString&, Buttons) override { return Answer::Yes; }
    std::optional<QString> input(QWidget*, const QString&, const QString&, const QString&, bool) override { return {}; }
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    int execModal(QDialog&) override { return QDialog::Rejected; }
};
YesDialogs* g_dialogs = nullptr;

struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
    int size = 0;
} * g = nullptr;

struct Figures {
    double month = 0, monthFloor = 0, year = 0, yearFloor = 0, del = 0, delFloor = 0;
    int monthRows = 0, yearRows = 0;
    double listBytes = 0, floorBytes = 0;
};
std::map<int, Figures> g_figures;

const QString kYearStart = QStringLiteral("2024/01/01");
const QString kYearEnd = QStringLiteral("2024/12/31");

// The window's run for the period: made over the open tables, dates set, filled. Returns the rows.
int listRun(const QString& start, const QString& end) {
    documents::TfiIndexKin list;
    list.edBookStartDate->setDateStr(start);
    list.edBookEndDate->setDateStr(end);
    list.btGoClick();
    return list.sgParastatika->rowCount() - 1;
}

// The floor: the same columns of the head office's documents of the period, in date order.
int floorRun(sqlite3* raw, const QString& start, const QString& end) {
    RawStatement s(raw, QStringLiteral("SELECT ParDate, ParCatType, ParNbr, ParNbrPart2, CustAFM, KathariAxia, AxiaFPA, AA, "
                                       "AAArticle, ParType, YpokDescr, EForosDescr, Aitia, InvoiceMark FROM %1 "
                                       "WHERE CompYpokCode = 0 AND ParDate >= ? AND ParDate <= ? ORDER BY ParDate, AA")
                             .arg(g->root.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
    s.text(1, start).text(2, end);
    int rows = 0;
    while (s.row()) {
        for (int c = 0; c < 14; ++c) benchmark::DoNotOptimize(s.col(c));
        ++rows;
    }
    return rows;
}

// The list's tables opened as its caller opens them, closed when it goes.
struct OpenTables {
    OpenTables() {
        for (Table* t : tables()) t->open();
    }
    ~OpenTables() {
        for (Table* t : tables()) t->close();
    }
    static std::vector<Table*> tables() {
        TdmTables& dm = dmTables();
        return {&dm.tbl(QStringLiteral("tblParastat")), &dm.tbl(QStringLiteral("tblKin")), &dm.tbl(QStringLiteral("tblSyn"))};
    }
};

void measureList(benchmark::State& state, const QString& start, const QString& end, double& rate, double& floorRate,
                 int& rows) {
    g->root.makeCurrent();
    OpenTables open;
    sqlite3* raw = g->root.db().handle();
    // Untimed first runs: the program's first window (fonts, styles) and the first reading of
    // the year's pages are no part of opening the list.
    listRun(start, end);
    floorRun(raw, start, end);
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < repeats(g->size); ++k) {
            auto t0 = Clock::now();
            rows = listRun(start, end);
            secs += secondsSince(t0);
            t0 = Clock::now();
            if (floorRun(raw, start, end) != rows) state.SkipWithError("the list and the floor differ");
            floorSecs += secondsSince(t0);
        }
        // Rates in listed documents per second.
        recordRate(state, "docs", rows * repeats(g->size), secs, rate);
        floorRate = rows * repeats(g->size) / floorSecs;
        state.counters["floor_docs_per_s"] = floorRate;
    }
}

void BM_MonthList(benchmark::State& state) {
    Figures& f = g_figures[g->size];
    measureList(state, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31"), f.month, f.monthFloor, f.monthRows);
}

void BM_YearList(benchmark::State& state) {
    Figures& f = g_figures[g->size];
    measureList(state, kYearStart, kYearEnd, f.year, f.yearFloor, f.yearRows);
}

// The peak memory of one run of the list on the whole year and of one run of its floor, each
// after a run that warmed the caches.
void BM_YearListMemory(benchmark::State& state) {
    Figures& f = g_figures[g->size];
    g->root.makeCurrent();
    OpenTables open;
    sqlite3* raw = g->root.db().handle();
    for (auto _ : state) {
        floorRun(raw, kYearStart, kYearEnd);
        int rows = 0;
        {
            PeakMemory peak;
            rows = floorRun(raw, kYearStart, kYearEnd);
            f.floorBytes = peak.bytes() / std::max(rows, 1);
        }
        listRun(kYearStart, kYearEnd);
        {
            PeakMemory peak;
            rows = listRun(kYearStart, kYearEnd);
            f.listBytes = peak.bytes() / std::max(rows, 1);
        }
        state.SetIterationTime(1);
        state.counters["list_bytes_per_doc"] = f.listBytes;
        state.counters["floor_bytes_per_doc"] = f.floorBytes;
    }
}

// Deletes from the list open on the whole year, in turn with the store's delete alone: the list
// deletes from its first rows on (each time the row that became current), the floor the documents
// of the year's last rows, which the list never reaches.
void BM_DeleteFromList(benchmark::State& state) {
    Figures& f = g_figures[g->size];
    g->root.makeCurrent();
    g->root.session().CurrentUser.Rights = QStringLiteral("D");
    OpenTables open;
    documents::TfiIndexKin list;
    list.edBookStartDate->setDateStr(kYearStart);
    list.edBookEndDate->setDateStr(kYearEnd);
    list.btGoClick();
    const int last = list.sgParastatika->rowCount() - 1;
    std::vector<int> floorAA;
    for (int k = 0; k < deletes(); ++k)
        floorAA.push_back(list.sgParastatika->cell(documents::gridcol::AA, last - k).toInt());
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < deletes(); ++k) {
            const int before = list.sgParastatika->rowCount();
            auto t0 = Clock::now();
            list.acDelExecute();
            secs += secondsSince(t0);
            if (list.sgParastatika->rowCount() != before - 1) state.SkipWithError("the list kept its row");
            t0 = Clock::now();
            if (documents::deleteDocument(floorAA[size_t(k)]) != documents::DeleteStatus::Deleted)
                state.SkipWithError("the floor's document was not deleted");
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "deletes", deletes(), secs, f.del);
        f.delFloor = deletes() / floorSecs;
        state.counters["floor_deletes_per_s"] = f.delFloor;
    }
    if (g_dialogs->messages != 0) state.SkipWithError("a message was shown");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto dialogs = std::make_unique<YesDialogs>();
    g_dialogs = dialogs.get();
    Dialogs::install(std::move(dialogs));
    return vlt::bench::run(argc, argv, [&] {
        // Every benchmark of a year runs before the next year is generated (and the former one
        // dropped), so one year lives at a time.
        std::unique_ptr<Bench> bench;
        std::map<int, DocumentYear> years;
        const auto on = [&](int size, void (*fn)(benchmark::State&)) {
            return [&bench, &years, size, fn](benchmark::State& state) {
                if (!bench || bench->size != size) {
                    g = nullptr;
                    bench.reset();
                    bench = std::make_unique<Bench>();
                    bench->size = size;
                    years[size] = generateDocumentYear(bench->root, bench->maker, size);
                    g = bench.get();
                }
                fn(state);
            };
        };
        for (const int size : yearSizes()) {
            const std::string n = "/" + std::to_string(size);
            benchmark::RegisterBenchmark(("BM_MonthList" + n).c_str(), on(size, BM_MonthList))
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_YearList" + n).c_str(), on(size, BM_YearList))
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_YearListMemory" + n).c_str(), on(size, BM_YearListMemory))
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
            // Last of its year: it deletes documents.
            benchmark::RegisterBenchmark(("BM_DeleteFromList" + n).c_str(), on(size, BM_DeleteFromList))
                ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        }
        benchmark::RunSpecifiedBenchmarks();
        g = nullptr;
        bench.reset();
        for (const auto& [size, f] : g_figures) {
            // The ratio lines name the year in words (the test script reads lines of letters).
            const std::string name = size == yearSizes().front() ? "smaller" : "larger";
            const std::string at = " (" + name + " year)";
            const DocumentYear& y = years[size];
            std::printf("%s year: %d documents, %d lines; month list %d rows, year list %d rows\n", name.c_str(),
                        y.documents, y.lines, f.monthRows, f.yearRows);
            printRatio(("month list" + at).c_str(), "docs", f.month, f.monthFloor, 1.5);
            printRatio(("year list" + at).c_str(), "docs", f.year, f.yearFloor, 1.5);
            printRatio(("delete from the list" + at).c_str(), "deletes", f.del, f.delFloor, 1.3);
            std::printf("year list memory%s: %.0f bytes per document, floor %.0f, above the floor %.0f (target under 300)\n",
                        at.c_str(), f.listBytes, f.floorBytes, f.listBytes - f.floorBytes);
        }
    });
}
