// The journal by document on a generated fiscal year, beside its floors:
//
//   journal rebuild:  both year grids from the stored year (three rounds, each followed by its
//                     floors), beside one bare SQLite aggregate of the same lines by month,
//                     account and VAT rate, and beside the scan floor
//                     (scanRun: the same columns of the same rows streamed in key order by one
//                     bare statement and summed in C++), and beside the plain read (plainRead:
//                     the year's documents and lines, the columns the journal uses, stepped bare)
//                     A digest of both year grids (every title, row and cell) and their column
//                     positions is printed: two builds that print the same digest built the same
//                     year grids. The first rebuild of the process is printed apart (it alone
//                     finds no rooms kept), and where the rooms stand after the last one
//                     (roomPagesAfter: on large pages or not).
//   journal period:   one btGo (the range cut out of both year grids and both summaries); printed
//                     in milliseconds beside its 100 ms ceiling
//   journal workbook: the detailed year of both sides written as a workbook, beside a bare
//                     libxlsxwriter write of the same cells (three alternating rounds, after one
//                     bare write untimed)
//   journal save:     one more document saved (insertNewDocument, in a transaction of its own)
//                     while the journal window is open, so that the save rebuilds it as the entry
//                     window's does; beside the save's floor (the same rows by bare statements,
//                     committed) plus the rebuild's floor (the bare aggregate above)
//
// N = 100,000 documents (300,000 lines), or enough for VELTRANO_BENCH_LINES lines when that is set;
// with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "GridDigest.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unordered_map>

#include "books/BookExcel.h"
#include "books/BookHooks.h"
#include "books/Journal.h"
#include "books/TfiBookEEByParast.h"
#include "core/startup/TfiMain.h"
#include "documents/entry/DocumentStore.h"
#include "platform/Dialogs.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return yearDocuments(100000); }
int journalSaves() { return small() ? 3 : 5; }
int rounds() { return 3; }

using Clock = std::chrono::steady_clock;

struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
} * g = nullptr;

struct Year {
    books::BookGrid income, expense;
    books::JournalPositions incomePositions, expensePositions;
} g_year;

struct Rates {
    double rebuildPlain = 0;
    double rebuild = 0, rebuildFloor = 0, rebuildScan = 0, rebuildCpu = 0, rebuildScanCpu = 0, workbook = 0, workbookFloor = 0, cutMs = 0, save = 0, saveFloor = 0;
    int rows = 0;
    QByteArray digest;
    double firstSecs = -1;  // the first rebuild of the process
    std::string rooms;      // where the rooms stand after the last rebuild
} g_rates;

// A digest of both year grids: titles, each row's kind, document key and texts, every amount to
// the last bit, the column positions and the problems.
QByteArray digestOfYear(const QStringList& problems) {
    GridDigest d;
    for (const auto& [g, p] : {std::pair{&g_year.income, &g_year.incomePositions}, std::pair{&g_year.expense, &g_year.expensePositions}}) {
        d.grid(*g, true);
        for (const QString& m : p->mast) d.text(m);
        for (const auto& [k, c] : p->det) {
            d.text(k.Omada);
            d.number(qint64(k.SecLog));
            d.number(c);
        }
        for (const auto& [k, c] : p->fpa) {
            d.number(qint64(k));
            d.number(c);
        }
    }
    for (const QString& t : problems) d.text(t);
    return d.hex();
}

books::JournalRequest request() {
    books::JournalRequest r;
    r.xrisiCode = CompanyYear::kYear;
    r.branchCode = -1;
    r.periodEnd = QStringLiteral("2024/12/31");
    return r;
}

int floorRun(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT substr(p.ParDate, 1, 7), k.LogPrimeLog, k.LogSecLog, k.FPAValue, "
                                       "SUM(k.KathariAxia), SUM(k.AxiaFPA) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                       "WHERE p.XrisiCode = ? GROUP BY 1, 2, 3, 4")
                             .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                  db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.integer(1, CompanyYear::kYear);
    int rows = 0;
    while (s.row()) {
        benchmark::DoNotOptimize(s.colReal(4));
        ++rows;
    }
    return rows;
}

// The scan floor of the rebuild: the columns of the year's documents and lines that the journal
// reads, with one prepared statement in the order of the keys (documents by AA, lines by document
// and number), the lines' amounts summed in C++ by side, month, first- and second-level account
// and rate. The groups found.
int scanRun(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT p.ParType, p.ParDate, p.ParCatType, p.ParNbr || p.ParNbrPart2, p.AAArticle, "
                                       "CASE WHEN p.CustAFM = '' THEN p.Aitia ELSE COALESCE(s.LastName, '') END, "
                                       "CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END, k.LogPrimeLog, k.LogSecLog, "
                                       "k.TaxisType, k.KathariAxia, k.AxiaFPA, k.FPAValue "
                                       "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM LEFT JOIN %3 c ON c.Code = p.ParCatType "
                                       "JOIN %4 k ON k.ParAA = p.AA WHERE +p.XrisiCode = ? ORDER BY p.AA, k.KinisiNbr")
                             .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                  db.qualified(Scope::Shared, QStringLiteral("Syn")),
                                  db.qualified(Scope::Shared, QStringLiteral("ParCat")),
                                  db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.integer(1, CompanyYear::kYear);
    std::unordered_map<quint64, std::pair<double, double>> sums;
    qint64 textBytes = 0;
    while (s.row()) {
        const char* date = s.colText(1);
        const quint64 month = s.colBytes(1) >= 7 ? quint64((date[5] - '0') * 10 + (date[6] - '0')) & 0xf : 0;
        const quint64 key = quint64(s.colInt(0) & 3) << 62 | month << 58 | (shortTextKey(s, 7) & 0xffff) << 42 |
                            (shortTextKey(s, 8) & 0xffff) << 26 | (quint64(s.colReal(12) * 100) & 0xffff) << 2 |
                            quint64(s.colInt(9) & 3);
        auto& [net, vat] = sums[key];
        net += s.colReal(10) * double(s.colInt(6));
        vat += s.colReal(11) * double(s.colInt(6));
        textBytes += s.colBytes(2) + s.colBytes(3) + s.colBytes(5) + s.colInt(4);
    }
    benchmark::DoNotOptimize(textBytes);
    return int(sums.size());
}

// The plain read of the rebuild: the year's documents and lines with the columns the journal
// reads, stepped bare (see plainRead); the lines read.
int plainRun() {
    return plainRead(g->root.db(), QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"),
                     QStringLiteral("ParType, ParDate, ParCatType, ParNbr, ParNbrPart2, AAArticle, Aitia, CustAFM, XrisiCode"),
                     QStringLiteral("LogPrimeLog, LogSecLog, TaxisType, KathariAxia, AxiaFPA, FPAValue"), true);
}

void BM_JournalRebuild(benchmark::State& state) {
    g->root.makeCurrent();
    for (auto _ : state) {
        // Three alternating rounds, each the rebuild and then its floors, summed: the first round
        // is the only one to meet the year cold, and each reading takes its share of the machine's noise.
        double secs = 0, cpuSecs = 0;
        FloorSums floors;
        for (int round = 0; round < rounds(); ++round) {
            const double c0 = threadSeconds();
            const auto t0 = Clock::now();
            QStringList problems;
            const books::JournalYear year = books::ReadJournalYear(g->root.dm(), request());
            g_year.income = books::BuildJournalYearGrid(g->root.dm(), request(), books::Side::Income, year, g_year.incomePositions, problems);
            g_year.expense = books::BuildJournalYearGrid(g->root.dm(), request(), books::Side::Expense, year, g_year.expensePositions, problems);
            const double rebuildSecs = secondsSince(t0);
            secs += rebuildSecs;
            cpuSecs += threadSeconds() - c0;
            if (g_rates.firstSecs < 0) g_rates.firstSecs = rebuildSecs;
            g_rates.rows = g_year.income.rowCount() + g_year.expense.rowCount();
            const QByteArray digest = digestOfYear(problems);
            if (round > 0 && digest != g_rates.digest) state.SkipWithError("two rebuilds of the same year differ");
            g_rates.digest = digest;
            if (g_rates.rows < 10) state.SkipWithError("the journal is empty");
            if (round == rounds() - 1) g_rates.rooms = roomPagesAfter("the journal rebuild");
            sqlite3* raw = g->root.db().handle();
            floors.run(state, [&] { return floorRun(raw); }, [&] { return scanRun(raw); }, plainRun);
        }
        g_rates.rebuildCpu = rounds() / cpuSecs;
        g_rates.rebuildScanCpu = rounds() / floors.scanCpu;
        recordRate(state, "rebuilds", rounds(), secs, g_rates.rebuild);
        recordFloor(state, "rebuilds", rounds(), floors.floor, g_rates.rebuildFloor);
        g_rates.rebuildScan = rounds() / floors.scan;
        state.counters["scan_rebuilds_per_s"] = g_rates.rebuildScan;
        g_rates.rebuildPlain = rounds() / floors.plain;
        state.counters["plain_rebuilds_per_s"] = g_rates.rebuildPlain;
    }
}

void BM_JournalPeriod(benchmark::State& state) {
    g->root.makeCurrent();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const auto income = books::CutJournalPeriod(g_year.income, QStringLiteral("2024/02/10"), QStringLiteral("2024/09/20"));
        const auto expense = books::CutJournalPeriod(g_year.expense, QStringLiteral("2024/02/10"), QStringLiteral("2024/09/20"));
        const books::BookGrid s1 = books::BuildJournalSummaryGrid(g->root.dm(), g_year.incomePositions, income ? *income : books::BookGrid{});
        const books::BookGrid s2 = books::BuildJournalSummaryGrid(g->root.dm(), g_year.expensePositions, expense ? *expense : books::BookGrid{});
        benchmark::DoNotOptimize(s1.rowCount() + s2.rowCount());
        const double secs = secondsSince(t0);
        state.SetIterationTime(secs);
        g_rates.cutMs = secs * 1000.0;
    }
}

// The same cells with nothing but libxlsxwriter: numbers and strings, no formats.
void bareWrite(const QString& path, const std::vector<const books::BookGrid*>& grids) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    for (const books::BookGrid* g : grids) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 1; r < g->rowCount(); ++r) {
            const books::BookRow& row = *g->row(r);
            // Date, document and comment each in its own column (B, C, D), as the journal's sheet has them.
            lxw_col_t col = 1;
            for (const QStringView t : {QStringView(row.date), row.document.view(), QStringView(row.text)}) {
                if (!t.isEmpty()) worksheet_write_string(ws, lxw_row_t(r + 4), col, t.toUtf8().constData(), nullptr);
                ++col;
            }
            for (int c = 3; c < g->colCount(); ++c)
                if (const auto v = g->amountAt(c, r)) worksheet_write_number(ws, lxw_row_t(r + 4), lxw_col_t(c + 1), *v, nullptr);
        }
    }
    workbook_close(wb);
}

void BM_JournalWorkbook(benchmark::State& state) {
    QTemporaryDir dir;
    // The first workbook written in the process grows the heap for the writer's cells, which on a
    // virtual machine costs about a third of a write: one bare write, untimed, grows it before
    // either is measured, so that neither pays for coming first.
    bareWrite(dir.filePath(QStringLiteral("bare.xlsx")), {&g_year.income, &g_year.expense});
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int round = 0; round < rounds(); ++round) {
            auto t0 = Clock::now();
            QString error;
            const bool ok = books::WriteBookWorkbook(dir.filePath(QStringLiteral("journal.xlsx")),
                                                     {{QStringLiteral("ΕΣΟΔΑ (ΑΝΑΛΥΤΙΚΑ)"), QStringLiteral("T"), &g_year.income, true},
                                                      {QStringLiteral("ΕΞΟΔΑ (ΑΝΑΛΥΤΙΚΑ)"), QStringLiteral("T"), &g_year.expense, true}},
                                                     {}, false, error);
            secs += secondsSince(t0);
            if (!ok) state.SkipWithError("the workbook was not written");
            t0 = Clock::now();
            bareWrite(dir.filePath(QStringLiteral("bare.xlsx")), {&g_year.income, &g_year.expense});
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "workbooks", rounds(), secs, g_rates.workbook);
        recordFloor(state, "workbooks", rounds(), floorSecs, g_rates.workbookFloor);
    }
}

CountingDialogs* g_dialogs = nullptr;

// The k-th new document of a run: income invoices on credit after the generated year (the
// store's and the floor's take turns, so each has its own).
int newDocument(int k) {
    int i = yearSize();
    for (int j = 0; j <= k; ++j) i = DocumentMaker::nextIncomeOnCredit(i + 1);
    return i;
}

// Runs last: it adds documents to the year.
void BM_JournalSave(benchmark::State& state) {
    g->root.makeCurrent();
    StartupHooks hooks;
    books::installStartupHooks(hooks);
    TfiMain main(hooks);
    main.runCommand(QStringLiteral("acHmerologio"));
    const auto* window = main.findChild<books::TfiBookEEByParast*>(QStringLiteral("fiBookEEByParast"));
    if (!window) {
        state.SkipWithError("the journal window did not open");
        return;
    }
    const int n = journalSaves();
    std::vector<ParastatRec> stored, floored;
    for (int k = 0; k < n; ++k) {
        stored.push_back(g->maker.make(newDocument(2 * k)));
        floored.push_back(g->maker.make(newDocument(2 * k + 1)));
    }
    RawDocumentWriter floorWriter(g->root.db());
    sqlite3* raw = floorWriter.handle();
    documents::TypeSigns signs;
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < n; ++k) {
            const int rowsBefore = window->incomeYear().rowCount();
            auto t0 = Clock::now();
            // As the entry window's save: the store, then the open journal rebuilt.
            const documents::SaveResult r = documents::insertNewDocument(stored[size_t(k)], {false, &signs});
            documents::recomputeOpenJournal();
            secs += secondsSince(t0);
            if (r.status != documents::SaveStatus::Stored) state.SkipWithError("the document was not stored");
            if (window->incomeYear().rowCount() <= rowsBefore) state.SkipWithError("the journal was not rebuilt");
            t0 = Clock::now();
            rawExec(raw, "BEGIN IMMEDIATE");
            floorWriter.store(floored[size_t(k)]);
            rawExec(raw, "COMMIT");
            if (floorRun(raw) == 0) state.SkipWithError("the floor found no lines");
            floorSecs += secondsSince(t0);
        }
        if (g_dialogs->messages > 0) state.SkipWithError("the journal showed a message");
        recordRate(state, "saves", n, secs, g_rates.save);
        recordFloor(state, "saves", n, floorSecs, g_rates.saveFloor);
    }
}

VLT_BENCHMARK_ONCE(BM_JournalRebuild);
VLT_BENCHMARK_ONCE(BM_JournalPeriod);
VLT_BENCHMARK_ONCE(BM_JournalWorkbook);
VLT_BENCHMARK_ONCE(BM_JournalSave);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    QApplication app(argc, argv);
    auto dialogs = std::make_unique<CountingDialogs>();
    g_dialogs = dialogs.get();
    Dialogs::install(std::move(dialogs));
    return runOverYear(
        argc, argv, g, yearSize(), [](Bench&, const DocumentYear&) {},
        [](Bench&, const DocumentYear& year) {
            std::printf("generated year: %d documents, %d lines\n", year.documents, year.lines);
            std::printf("journal: %d year grid rows; btGo %.1f ms (ceiling 100 ms)\n", g_rates.rows, g_rates.cutMs);
            std::printf("first journal rebuild of the process (no rooms kept yet): %.0f ms\n", g_rates.firstSecs * 1e3);
            std::printf("%s\n", g_rates.rooms.c_str());
            std::printf("journal year grids digest: %s\n", g_rates.digest.constData());
            printRatio("journal rebuild", "rebuilds", g_rates.rebuild, g_rates.rebuildFloor, 1.5);
            printRatio("journal rebuild against the scan floor", "rebuilds", g_rates.rebuild, g_rates.rebuildScan, 1.5);
            printRatio("journal rebuild against the scan floor, processor time", "rebuilds", g_rates.rebuildCpu,
                       g_rates.rebuildScanCpu, 1.5);
            printRatio("journal rebuild against the plain read", "rebuilds", g_rates.rebuild, g_rates.rebuildPlain, 1.5);
            printRatio("journal workbook", "workbooks", g_rates.workbook, g_rates.workbookFloor, 1.5);
            printRatio("journal save", "saves", g_rates.save, g_rates.saveFloor, 1.5);
        });
}
