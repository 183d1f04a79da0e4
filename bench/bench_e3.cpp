// The E3 declaration on a generated fiscal year, beside its floor: one bare SQLite aggregate of
// the same lines by account group, second-level number and counterparty country.
//
//   e3 from the books: the record computed from every line of the year (the documents and the
//                      lines each read once, summed in date order) and its derived codes recalculated, as the E3 window
//                      does when it opens; with a digest of the record's bytes: two builds that
//                      print the same digest on the same year computed the same record
//
//   e3 window open:    the E3 window created and opened with the refresh answered Yes: the same
//                      computation and recalculation, and the record shown in its 413 amount
//                      edits, beside the same floor
//   e3 amount left:    an amount edit of page 2 left after typing (read the window, recalculate,
//                      clear, show), against a ceiling of 30 ms
//   e3 to the PDF:     the declaration computed and recalculated into the E3 record, then the
//                      print options' export of the four A4 pages into "DilosiE3.Pdf" (fill and
//                      PDF), beside the same floor: the whole within 1.5 times the floor plus 0.5 s
//                      for the PDF; the export step is also timed alone
//
// The year's lines are also stepped through by one bare statement in date order,
// summed in C++ by the same three keys: the streamed scan, printed beside for comparison; and
// read plainly (plainRead: the year's documents and lines, the columns E3 uses, stepped bare in
// key order), the plain read, printed beside too.
//
// The line's CPU column is the processor time of the whole iteration (in BM_E3FromTheBooks the
// computation and every floor, each run kRepeats times) while its time is the computation's alone
// (manual time): all of it runs on one thread, SQLite's included.
//
// N = 1,000,000 lines (333,334 documents of three lines); with VELTRANO_BENCH_SMALL set, 3,000
// documents; VELTRANO_BENCH_LINES sets another size by hand.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QApplication>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "e3/E3Computation.h"
#include "e3/E3Recalculation.h"
#include "e3/TfiE3.h"
#include "e3/TfiEisoPrnParams.h"
#include "platform/Shell.h"
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QPushButton>
#include "core/widgets/QxEdits.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return yearDocuments(333334); }
constexpr int kRepeats = 3;

YearBench* g = nullptr;

struct Rates {
    double e3 = 0, floor = 0, scan = 0, plain = 0;
    int lines = 0;
    double c161 = 0, c185 = 0, c500 = 0;
    QByteArray digest;  // of the computed record's bytes
    double window = 0, windowFloor = 0;
    double leaveMs = 0;
    double pdfWhole = 0, pdfStep = 0, pdfFloor = 0, pdfWholeRate = 0, pdfFloorRate = 0;
    qint64 pdfBytes = 0;
} g_rates;

// The window's refresh question is answered Yes, the PDF's "open it now?" No; any message fails
// the run.
class E3BenchDialogs : public CountingDialogs {
public:
    Answer ask(QWidget*, const QString& text, Buttons) override {
        return text.startsWith(QStringLiteral("Θέλετε να φορτώσετε")) ? Answer::No : Answer::Yes;
    }
};
E3BenchDialogs* g_dialogs = nullptr;

QString tables(const char* sql) {
    Database& db = g->root.db();
    return QString::fromLatin1(sql).arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                        db.qualified(Scope::Shared, QStringLiteral("Syn")),
                                        db.qualified(Scope::Year, QStringLiteral("Kiniseis")));
}

// The floor: the year's lines totalled by account group, second-level number and country.
int floorRun(sqlite3* raw) {
    RawStatement s(raw, tables("SELECT substr(k.LogCode, 1, 2), substr(k.LogCode, 4, 2), s.CountryType, "
                               "SUM(k.KathariAxia), SUM(k.AxiaFPA), SUM(k.TotalAxia) "
                               "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM JOIN %3 k ON k.ParAA = p.AA "
                               "WHERE p.XrisiCode = ? AND p.ParDate >= ? AND p.ParDate <= ? GROUP BY 1, 2, 3"));
    s.integer(1, CompanyYear::kYear).text(2, QStringLiteral("2024/01/01")).text(3, QStringLiteral("2024/12/31"));
    return readRows(s, 3);
}

// The streamed scan: the same lines in the computation's order, summed in C++ by the same keys.
int scanRun(sqlite3* raw) {
    RawStatement s(raw, tables("SELECT (CAST(substr(k.LogCode, 1, 2) AS INTEGER) * 100 + "
                               "CAST(substr(k.LogCode, 4, 2) AS INTEGER)) * 4 + coalesce(s.CountryType, 0), "
                               "k.KathariAxia, k.AxiaFPA, k.TotalAxia "
                               "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM JOIN %3 k ON k.ParAA = p.AA "
                               "WHERE p.XrisiCode = ? AND p.ParDate >= ? AND p.ParDate <= ? "
                               "ORDER BY p.ParDate, p.AA, k.KinisiNbr"));
    s.integer(1, CompanyYear::kYear).text(2, QStringLiteral("2024/01/01")).text(3, QStringLiteral("2024/12/31"));
    struct Sums {
        double net = 0, vat = 0, total = 0;
    };
    std::unordered_map<qint64, Sums> sums;
    int rows = 0;
    while (s.row()) {
        Sums& x = sums[s.colInt(0)];
        x.net += s.colReal(1);
        x.vat += s.colReal(2);
        x.total += s.colReal(3);
        ++rows;
    }
    benchmark::DoNotOptimize(sums.size());
    return rows;
}

// The plain read of E3: the year's documents and lines with the columns E3 reads, stepped bare
// (see plainRead); the lines read.
int plainRun() {
    return plainRead(g->root.db(), QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"),
                     QStringLiteral("XrisiCode, ParDate, ParCatType, NoSyn, CustAFM"),
                     QStringLiteral("KinisiNbr, LogCode, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, KathariAxia, "
                                    "AxiaFPA, TotalAxia, EkpFPA, MSKKCode"),
                     true);
}

void BM_E3FromTheBooks(benchmark::State& state) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    for (auto _ : state) {
        double secs = 0;
        FloorSums floors;
        for (int k = 0; k < kRepeats; ++k) {
            auto t0 = Clock::now();
            auto rec = std::make_unique<e3::E3Record>();
            rec->clear();
            e3::ComputeE3FromBooks(g->root.db(), g->root.session().CurrentCompany, QStringLiteral("2024/01/01"),
                                   QStringLiteral("2024/12/31"), *rec);
            e3::RecalculateE3(*rec);
            secs += secondsSince(t0);
            g_rates.c161 = rec->Details.Codes[161].value();
            g_rates.c185 = rec->Details.Codes[185].value();
            g_rates.c500 = rec->Details.Codes[500].value();
            if (k == 0)
                g_rates.digest = QCryptographicHash::hash(QByteArrayView(reinterpret_cast<const char*>(&rec->Details), sizeof rec->Details),
                                                          QCryptographicHash::Sha256)
                                     .toHex()
                                     .left(16);
            if (g_rates.c161 == 0) state.SkipWithError("the declaration holds no sales");
            floors.run(state, [&] { return floorRun(raw); }, [&] { return scanRun(raw); }, plainRun);
        }
        // Rates in lines a second: each run reads every line of the year once.
        const int lines = g_rates.lines * kRepeats;
        recordRate(state, "lines", lines, secs, g_rates.e3);
        recordFloor(state, "lines", lines, floors.floor, g_rates.floor);
        g_rates.scan = lines / floors.scan;
        g_rates.plain = lines / floors.plain;
        state.counters["plain_lines_per_s"] = g_rates.plain;
    }
}

void BM_E3WindowOpen(benchmark::State& state) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto window = std::make_unique<e3::TfiE3>();
        window->FormCreate();
        const double secs = secondsSince(t0);
        if (window->amountEdit(161)->Value() == 0) state.SkipWithError("the window shows no sales");
        if (g_dialogs->messages > 0) state.SkipWithError("the window showed a message");
        t0 = Clock::now();
        if (floorRun(raw) == 0) state.SkipWithError("the floor found no lines");
        const double floorSecs = secondsSince(t0);
        recordRate(state, "lines", g_rates.lines, secs, g_rates.window);
        recordFloor(state, "lines", g_rates.lines, floorSecs, g_rates.windowFloor);
    }
}

void BM_E3AmountLeft(benchmark::State& state) {
    g->root.makeCurrent();
    auto window = std::make_unique<e3::TfiE3>();
    window->FormCreate();
    constexpr int kLeaves = 20;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < kLeaves; ++k) {
            window->amountEdit(102)->setText(QString::number(500 + k));
            emit window->amountEdit(102)->exited();
        }
        const double secs = secondsSince(t0);
        if (window->amountEdit(107)->Value() == 0) state.SkipWithError("the derived code did not follow");
        g_rates.leaveMs = secs * 1000 / kLeaves;
        state.SetIterationTime(secs);
        state.counters["ms_per_leave"] = g_rates.leaveMs;
    }
}

void BM_E3ToPdf(benchmark::State& state) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    // The export writes into the working directory (the data root): a folder of its own here.
    QTemporaryDir out;
    const QString before = QDir::currentPath();
    QDir::setCurrent(out.path());
    const QString pdf = e3::TfiEisoPrnParams::pdfFilePath();
    for (auto _ : state) {
        auto t0 = Clock::now();
        e3::E3Record& rec = e3::TheE3Record();
        rec.clear();
        e3::ComputeE3FromBooks(g->root.db(), g->root.session().CurrentCompany, QStringLiteral("2024/01/01"),
                               QStringLiteral("2024/12/31"), rec);
        e3::RecalculateE3(rec);
        const auto t1 = Clock::now();
        {
            e3::TfiEisoPrnParams options;
            options.SetPrintKind(3);
            for (QCheckBox* b : {options.cbPage1, options.cbPage2, options.cbPage3, options.cbPage4}) b->setChecked(true);
            options.ShowPdf->click();
        }
        g_rates.pdfStep = secondsSince(t1);
        g_rates.pdfWhole = secondsSince(t0);
        g_rates.pdfBytes = QFileInfo(pdf).size();
        if (g_rates.pdfBytes <= 0) state.SkipWithError("no DilosiE3.Pdf was written");
        if (g_dialogs->messages > 0) state.SkipWithError("the export showed a message");
        t0 = Clock::now();
        if (floorRun(raw) == 0) state.SkipWithError("the floor found no lines");
        g_rates.pdfFloor = secondsSince(t0);
        recordRate(state, "lines", g_rates.lines, g_rates.pdfWhole, g_rates.pdfWholeRate);
        recordFloor(state, "lines", g_rates.lines, g_rates.pdfFloor, g_rates.pdfFloorRate);
        state.counters["pdf_step_ms"] = g_rates.pdfStep * 1000;
    }
    QDir::setCurrent(before);
}

VLT_BENCHMARK_ONCE(BM_E3FromTheBooks);
VLT_BENCHMARK_ONCE(BM_E3WindowOpen);
VLT_BENCHMARK_ONCE(BM_E3AmountLeft);
VLT_BENCHMARK_ONCE(BM_E3ToPdf);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    QApplication app(argc, argv);
    auto dialogs = std::make_unique<E3BenchDialogs>();
    g_dialogs = dialogs.get();
    Dialogs::install(std::move(dialogs));
    shell::setOpener([](const QUrl&) { return true; });  // nothing is opened
    return runOverYear(
        argc, argv, g, yearSize(), [](YearBench&, const DocumentYear& year) { g_rates.lines = year.lines; },
        [](YearBench&, const DocumentYear& year) {
            printYear(year);
            std::printf("e3: code 161 %.2f, code 185 %.2f, code 500 %.2f; digest of the record %s\n", g_rates.c161, g_rates.c185,
                        g_rates.c500, g_rates.digest.constData());
            printRatio("e3 from the books", "lines", g_rates.e3, g_rates.floor, 1.5);
            printRatio("e3 from the books, to the streamed scan", "lines", g_rates.e3, g_rates.scan, 1.5);
            printRatio("e3 from the books against the plain read", "lines", g_rates.e3, g_rates.plain, 1.5);
            printRatio("e3 window open", "lines", g_rates.window, g_rates.windowFloor, 1.5);
            std::printf("e3 amount left: %.2f ms (ceiling 30 ms)\n", g_rates.leaveMs);
            if (g_rates.pdfWhole > g_rates.pdfStep)
                printRatio("e3 to DilosiE3.Pdf, before the export", "lines",
                           g_rates.lines / (g_rates.pdfWhole - g_rates.pdfStep), g_rates.pdfFloorRate, 1.5);
            std::printf("e3 to DilosiE3.Pdf: %.3f s in all, of which the export of the four pages %.3f s "
                        "(%lld bytes); floor %.3f s; target <= 1.5 x floor + 0.5 s = %.3f s\n",
                        g_rates.pdfWhole, g_rates.pdfStep, static_cast<long long>(g_rates.pdfBytes),
                        g_rates.pdfFloor, 1.5 * g_rates.pdfFloor + 0.5);
        });
}
