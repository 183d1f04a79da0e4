// The customer/supplier list over a generated fiscal year, each run beside its floor:
//
//   quarter: WriteMyfXml2015 for 2024/01/01 - 2024/03/31 (gathering the quarter's documents,
//            their counterparties and the lines that change their amounts, and writing the file)
//   year:    the same for the whole year (one package of twelve months' documents)
//   older list files: WriteKepyoFiles for the year (the listed documents per customer and
//            supplier, the work rows and the four fixed-width files)
//   heating oil: CollectFuelSales for the year (the heating-oil lines per customer and the work
//            rows)
//
// Floors. The MYF list's floor steps bare the rows the list reads and writes the file it writes:
// the counterparties a list category or a foreign country sets apart, the period's lines that
// change their document's amounts (through the lines' partial index of those), the period's
// documents with the columns the list uses, in key order over their key span, their amounts
// summed in C++ by counterparty (or cash register) and side, as the list's entries are; then the
// list's own bytes written as every output file is (beside the target, synced, moved over it).
// The list reads no other line: its amounts are the documents' stored totals. Its file holds an
// entry per counterparty, so a quarter's file is about as large as the year's; a floor that wrote
// nothing would leave that fixed cost out, which a quarter (a quarter of the lines) cannot hide
// as a year does. The list also prints its ratio to the plain read of its rows (plainRead: the
// period's documents and all their lines, the columns the gathering uses, stepped bare in key
// order, writing nothing). The list, its floor and the plain read are run by turns three times,
// each figure the sum of its three; the list's page faults (each first touch of a page of new
// memory, costly on a virtual machine) are shown by run.
// The older list files' floor is one bare SQL aggregate over the period's lines (the sum of the
// net and VAT of every line of the period's documents). The heating-oil floor steps only the
// period's lines that carry a heating-oil quantity, the rows CollectFuelSales reads.
//
// Last, a digest of the files written (the quarter's and the year's list, the four older list
// files): two builds that print the same digests on the same year wrote the same bytes.
//
// The year: N = 200,000 documents of five lines (1,000,000 lines) made by the generated year's
// maker (bench/DocumentYear.h) with two lines more each, dated in entry order, over 20,000
// counterparties; every tenth income document is a cash-register sale without a tax number (20
// registers), every 25th document has a line left out of the list, every third income document
// has a heating-oil quantity on its first line. With VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <cstdio>
#include <sys/resource.h>
#include <unordered_map>

#include "kepyo/MyfList.h"
#include "kepyo/legacy/FuelStatement.h"
#include "kepyo/legacy/KepyoFiles.h"
#include "platform/OutputFile.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

constexpr int kParties = 20000;

int yearSize() { return small() ? 3000 : 200000; }

QString partyAfm(int c) { return QStringLiteral("2%1").arg(c, 8, 10, QLatin1Char('0')); }

struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
    QTemporaryDir dir;
    int documents = 0;
    int lines = 0;
} * g = nullptr;

struct Figure {
    double rate = 0, floor = 0, plain = 0;
    int lines = 0;
    qint64 bytes = 0;
    QByteArray digest;  // of the files written
};

// The first 16 hex digits of the SHA-256 of the named files' bytes, one after the other: two
// builds that print the same digest on the same year wrote the same files.
QByteArray digestOf(const QStringList& paths) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QString& path : paths) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) h.addData(f.readAll());
        h.addData(QByteArrayView("\0", 1));
    }
    return h.result().toHex().left(16);
}
Figure g_quarter, g_year, g_legacy, g_fuel;

// Document i of count: the maker's with lines 4 and 5 (copies of lines 1 and 2), its counterparty one
// of kParties, or a cash-register sale; dated in entry order over the year, as a real year is
// entered.
ParastatRec documentOf(int i, int count) {
    ParastatRec p = g->maker.make(i);
    p.ParDate = QDate(2024, 1, 1).addDays(int(qint64(i) * 366 / count)).toString(QStringLiteral("dd/MM/yyyy"));
    for (int n = 4; n <= 5; ++n) {
        KinisiRec& l = p.line(n);
        l = p.line(n - 3);
        l.KinisiNbr = n;
        p.KathariAxia += l.KathariAxia;
        p.AxiaFPA += l.AxiaFPA;
        p.TotalAxia += l.TotalAxia;
    }
    if (i % 25 == 0) p.line(2).GoToMYF = 2;
    if (p.ParType == 1 && i % 3 == 0) p.line(1).EidosKinisis = QStringLiteral("ΠΕΤ@@@%1,5").arg(i % 900 + 20);
    p.CustAFM = partyAfm(i % kParties);
    if (p.ParType == 1 && i % 10 == 0) {
        p.CustAFM = QString();
        p.NoSyn = true;
        const int reg = (i / 10) % 21;
        p.TamiakiCode = reg == 20 ? QString() : QStringLiteral("ΤΜ%1").arg(reg);
    }
    return p;
}

void generate(Bench& b, int documents) {
    Database& db = b.root.db();
    RawDocumentWriter w(db);
    rawExec(w.handle(), "BEGIN IMMEDIATE");
    {
        RawStatement syn(w.handle(), QStringLiteral("INSERT OR IGNORE INTO %1 (Afm, LastName, IsActive) VALUES (?, ?, 0)")
                                         .arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))));
        for (int c = 0; c < kParties; ++c) syn.text(1, partyAfm(c)).text(2, QStringLiteral("ΣΥΝΑΛΛΑΣΣΟΜΕΝΟΣ %1").arg(c)).run();
        for (int i = 0; i < documents; ++i) w.store(documentOf(i, documents));
    }
    rawExec(w.handle(), "COMMIT");
    b.documents = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Parastat")))).toInt();
    b.lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")))).toInt();
}

// The period's lines summed by one bare aggregate (the older list files' floor); the lines it
// read.
int floorRun(const QString& start, const QString& end) {
    Database& db = g->root.db();
    RawStatement s(db.handle(), QStringLiteral("SELECT COUNT(*), SUM(k.KathariAxia), SUM(k.AxiaFPA) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                               "WHERE p.ParDate >= ? AND p.ParDate <= ?")
                                    .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                         db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.text(1, start).text(2, end);
    int lines = 0;
    if (s.row()) {
        lines = int(s.colReal(0));
        benchmark::DoNotOptimize(s.colReal(1) + s.colReal(2));
    }
    return lines;
}

// The page faults this thread has taken so far: each first touch of a page of new memory is one,
// and on a virtual machine each costs some microseconds.
long threadFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt + u.ru_majflt;
}

void fold(const RawStatement& s, int count, double& sum) { foldColumns(s, 0, count, sum); }

// The MYF list's floor (see the top): the rows the list reads stepped bare and folded, then
// bytes (the list's own file) written to file; the documents read.
int listFloorRun(const QString& start, const QString& end, const QByteArray& bytes, const QString& file) {
    Database& db = g->root.db();
    sqlite3* raw = db.handle();
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kiniseis = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    double sum = 0;
    {
        RawStatement syn(raw, QStringLiteral("SELECT Afm, CountryType, MYFCategory FROM %1 WHERE CountryType <> 0 OR MYFCategory <> ''")
                                  .arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))));
        while (syn.row()) fold(syn, 3, sum);
    }
    qint64 first = 0, last = -1;
    {
        RawStatement ends(raw, QStringLiteral("SELECT min(AA), max(AA) FROM %1 WHERE ParDate >= ? AND ParDate <= ?").arg(parastat));
        ends.text(1, start).text(2, end);
        if (ends.row() && ends.colType(0) == SQLITE_INTEGER) {
            first = ends.colInt(0);
            last = ends.colInt(1);
        }
        while (ends.row()) {
        }
    }
    {
        RawStatement lines(raw, QStringLiteral("SELECT ParAA, KinisiNbr, KathariAxia, AxiaFPA, GoToMYF, LogCode FROM %1 "
                                               "INDEXED BY Kiniseis_ListLinesIdx WHERE (GoToMYF = 2 OR (LogCode >= '10.14' AND "
                                               "LogCode < '10.15')) AND ParAA >= ? AND ParAA <= ?")
                                    .arg(kiniseis));
        lines.integer(1, first).integer(2, last);
        while (lines.row()) fold(lines, 6, sum);
    }
    int documents = 0;
    {
        RawStatement docs(raw, QStringLiteral("SELECT XrisiCode, ParDate, ParCatType, ParType, CustAFM, TamiakiCode, KathariAxia, "
                                              "AxiaFPA FROM %1 WHERE AA >= ? AND AA <= ? AND +ParDate >= ? AND +ParDate <= ?")
                                   .arg(parastat));
        docs.integer(1, first).integer(2, last).text(3, start).text(4, end);
        // The list's entries: by counterparty (or, without one, cash register) and side.
        std::unordered_map<quint64, std::pair<double, double>> sums;
        sums.reserve(2 * kParties);
        while (docs.row()) {
            fold(docs, 3, sum);
            const int who = docs.colBytes(4) > 0 ? 4 : 5;
            quint64 key = 0xcbf29ce484222325ull ^ quint64(docs.colInt(3));
            const char* text = docs.colText(who);
            for (int i = 0, n = docs.colBytes(who); i < n; ++i) key = (key ^ uchar(text[i])) * 0x100000001b3ull;
            auto& [net, vat] = sums[key];
            net += docs.colReal(6);
            vat += docs.colReal(7);
            ++documents;
        }
        sum += double(sums.size());
    }
    benchmark::DoNotOptimize(sum);
    if (!output::writeBytes(file, bytes)) return 0;
    return documents;
}

// The plain read of the list: the period's documents and lines with the columns the gathering
// uses, stepped bare (see plainRead); the lines read.
int plainRun(const QString& start, const QString& end) {
    return plainRead(g->root.db(), start, end,
                     QStringLiteral("XrisiCode, ParType, ParDate, CustAFM, KathariAxia, AxiaFPA, TamiakiCode, ParCatType"),
                     QStringLiteral("KinisiNbr, KathariAxia, AxiaFPA, GoToMYF, LogCode"),
                     start.endsWith(QLatin1String("/01/01")) && end.endsWith(QLatin1String("/12/31")));
}

void measure(benchmark::State& state, const QString& start, const QString& end, Figure& f) {
    g->root.makeCurrent();
    const kepyo::MyfRequest request{QString::fromLatin1(CompanyYear::kAfm), CompanyYear::kYear, start, end};
    const QString file = g->dir.filePath(QStringLiteral("MYF.xml"));
    const QString floorFile = g->dir.filePath(QStringLiteral("MYF-floor.xml"));
    // Every run finds the period's pages read once already.
    f.lines = floorRun(start, end);
    if (f.lines == 0) state.SkipWithError("the period has no lines");
    for (auto _ : state) {
        // Three alternating rounds of the list, its floor and the plain read, each figure their sum:
        // the list and its floor both end with a synced write, whose time varies much on a shared
        // disk.
        constexpr int rounds = 3;
        double secs = 0, floorSecs = 0, plainSecs = 0;
        long faults = 0;
        for (int k = 0; k < rounds; ++k) {
            const long faultsBefore = threadFaults();
            auto t0 = Clock::now();
            const kepyo::MyfOutcome o = kepyo::WriteMyfXml2015(g->root.db(), request, file);
            secs += secondsSince(t0);
            faults += threadFaults() - faultsBefore;
            if (o.result != kepyo::MyfResult::Written) state.SkipWithError(o.message.toUtf8().constData());
            QByteArray bytes;
            if (QFile written(file); written.open(QIODevice::ReadOnly)) bytes = written.readAll();
            t0 = Clock::now();
            const int floorDocuments = listFloorRun(start, end, bytes, floorFile);
            floorSecs += secondsSince(t0);
            if (floorDocuments == 0) state.SkipWithError("the floor read no documents or wrote no file");
            t0 = Clock::now();
            if (plainRun(start, end) != f.lines) state.SkipWithError("the plain read found other lines");
            plainSecs += secondsSince(t0);
        }
        recordRate(state, "lines", f.lines * rounds, secs, f.rate);
        recordFloor(state, "lines", f.lines * rounds, floorSecs, f.floor);
        state.counters["lines"] = f.lines;
        f.plain = f.lines * rounds / plainSecs;
        state.counters["plain_lines_per_s"] = f.plain;
        state.counters["page_faults"] = double(faults) / rounds;
        f.bytes = QFileInfo(file).size();
        f.digest = digestOf({file});
        state.counters["bytes"] = double(f.bytes);
    }
}

void BM_MyfQuarter(benchmark::State& state) {
    measure(state, QStringLiteral("2024/01/01"), QStringLiteral("2024/03/31"), g_quarter);
}
void BM_MyfYear(benchmark::State& state) {
    measure(state, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"), g_year);
}

// The floor of the heating-oil statement: the year's lines with a heating-oil quantity, stepped
// and summed by one bare statement; the lines it read.
int fuelFloorRun() {
    Database& db = g->root.db();
    RawStatement s(db.handle(), QStringLiteral("SELECT k.EidosKinisis, k.KathariAxia, p.CustAFM FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                               "WHERE p.ParDate >= ? AND p.ParDate <= ? AND instr(k.EidosKinisis, '@@@') > 0")
                                    .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                         db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.text(1, QStringLiteral("2024/01/01")).text(2, QStringLiteral("2024/12/31"));
    return readRows(s, 1);
}

void BM_OlderListFiles(benchmark::State& state) {
    g->root.makeCurrent();
    kepyo::KepyoFilesRequest request;
    request.xrisiCode = CompanyYear::kYear;
    request.startDate = QStringLiteral("2024/01/01");
    request.endDate = QStringLiteral("2024/12/31");
    request.listYear = QStringLiteral("2024");
    request.declarant.afm = QString::fromLatin1(CompanyYear::kAfm);
    request.today = QStringLiteral("20250110");
    request.folder = g->dir.path();
    floorRun(request.startDate, request.endDate);
    for (auto _ : state) {
        auto t0 = Clock::now();
        const kepyo::KepyoOutcome o = kepyo::WriteKepyoFiles(g->root.db(), request);
        const double secs = secondsSince(t0);
        if (!o.written) state.SkipWithError(o.message.toUtf8().constData());
        t0 = Clock::now();
        g_legacy.lines = floorRun(request.startDate, request.endDate);
        const double floorSecs = secondsSince(t0);
        recordRate(state, "lines", g_legacy.lines, secs, g_legacy.rate);
        recordFloor(state, "lines", g_legacy.lines, floorSecs, g_legacy.floor);
        const QDir folder(g->dir.path());
        g_legacy.bytes = QFileInfo(folder.filePath(QStringLiteral("IL01_WEB"))).size();
        g_legacy.digest = digestOf({folder.filePath(QStringLiteral("IL01_WEB")), folder.filePath(QStringLiteral("IL01_WEB.PIS")),
                                    folder.filePath(QStringLiteral("IL01")), folder.filePath(QStringLiteral("IL01.PIS"))});
        state.counters["bytes"] = double(g_legacy.bytes);
    }
}

void BM_HeatingOil(benchmark::State& state) {
    g->root.makeCurrent();
    const kepyo::FuelRequest request{CompanyYear::kYear, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")};
    fuelFloorRun();
    for (auto _ : state) {
        auto t0 = Clock::now();
        const kepyo::FuelGathering f = kepyo::collectFuelSales(g->root.db(), request);
        kepyo::fillFuelWorkRows(f.customers);
        const double secs = secondsSince(t0);
        if (f.customers.isEmpty()) state.SkipWithError("no heating-oil customers");
        t0 = Clock::now();
        g_fuel.lines = fuelFloorRun();
        const double floorSecs = secondsSince(t0);
        recordRate(state, "lines", g_fuel.lines, secs, g_fuel.rate);
        recordFloor(state, "lines", g_fuel.lines, floorSecs, g_fuel.floor);
        state.counters["customers"] = double(f.customers.size());
    }
}

VLT_BENCHMARK_ONCE(BM_MyfQuarter);
VLT_BENCHMARK_ONCE(BM_MyfYear);
VLT_BENCHMARK_ONCE(BM_OlderListFiles);
VLT_BENCHMARK_ONCE(BM_HeatingOil);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return run(argc, argv, [&] {
        Bench b;
        g = &b;
        generate(b, yearSize());
        benchmark::RunSpecifiedBenchmarks();
        std::printf("generated year: %d documents, %d lines, %d counterparties\n", b.documents, b.lines, kParties);
        std::printf("list files: quarter %lld bytes, year %lld bytes\n", g_quarter.bytes, g_year.bytes);
        std::printf("digests: MYF quarter %s, MYF year %s, older list files %s\n", g_quarter.digest.constData(),
                    g_year.digest.constData(), g_legacy.digest.constData());
        printRatio("MYF quarter", "lines", g_quarter.rate, g_quarter.floor, 2.0);
        printRatio("MYF year", "lines", g_year.rate, g_year.floor, 2.0);
        printRatio("MYF quarter against the plain read", "lines", g_quarter.rate, g_quarter.plain, 1.5);
        printRatio("MYF year against the plain read", "lines", g_year.rate, g_year.plain, 1.5);
        printRatio("older list files, year", "lines", g_legacy.rate, g_legacy.floor, 2.0);
        printRatio("heating oil, year", "lines", g_fuel.rate, g_fuel.floor, 2.0);
        std::printf("%s\n", roomPagesAfter("the lists").c_str());
        g = nullptr;
    });
}
