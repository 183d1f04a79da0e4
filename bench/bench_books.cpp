// The monthly book on a generated fiscal year, beside its floor: one bare SQLite aggregate of the
// same lines by month, branch, account and VAT rate.
//
//   december book:  the book of December, both sides, as the accountant opens it with November
//                   finalised: the whole year read and totalled, December shown in full
//   december book (never finalised): the same with every month of the year shown in full
//
// Each also prints its ratio to the scan floor: bare SQLite stepping the rows the book reads (the
// same two statements, documents by AA and lines by document) and summing the lines' amounts in
// C++ by month, branch, account and rate; its ratio to the plain read (plainRead: the year's
// documents and lines, the columns the book uses, stepped bare); the peak memory of the December book; the page faults
// of each book and its time in the kernel and outside (first touches of new memory cost much on a
// virtual machine, and the kernel's share says how much); the first book of the process apart
// (its time, kernel time and page faults: it alone finds no rooms kept, so it pays every first
// touch); and where each book's rooms stand after it (roomPagesAfter: on large pages or not). Last, a digest
// of every cell of both books (texts, and amounts to the last bit): two builds that print the same
// digest on the same year compute the same books.
//
// N = 100,000 documents (300,000 lines); with VELTRANO_BENCH_SMALL set, N = 3,000; with
// VELTRANO_BENCH_LINES=1000000 (by hand only) the year holds that many lines.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "GridDigest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/resource.h>
#include <unordered_map>

#include "books/BookGrid.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return yearDocuments(100000); }
int repeats() { return 3; }

YearBench* g = nullptr;

struct Rates {
    double book = 0, bookFloor = 0, bookScan = 0, full = 0, fullFloor = 0, fullScan = 0;
    double bookCpu = 0, bookScanCpu = 0, fullCpu = 0, fullScanCpu = 0;
    double bookPlain = 0, fullPlain = 0;
    double bookPeak = 0;
    long bookFaults = 0, fullFaults = 0;  // page faults of the last book computed
    double bookSys = 0, bookUser = 0, fullSys = 0, fullUser = 0;  // seconds per book, in the kernel and outside
    int rows = 0, fullRows = 0;
    QByteArray bookDigest, fullDigest;
    // The first book of the process (the only one to find no rooms kept): its time, its time in
    // the kernel and its page faults.
    double firstSecs = -1, firstSys = 0;
    long firstFaults = 0;
    std::string bookRooms, fullRooms;  // where each book's rooms stand after its last round
} g_rates;

// A digest of everything a book shows: every grid's titles, each row's kind, branch and texts,
// every amount to the last bit, and the problems. Two builds of the book that print the same
// digest for the same year produce the same book.
QByteArray digestOf(const books::MonthlyBook& book) {
    GridDigest d;
    for (const books::BookSideGrids* side : {&book.income, &book.expense})
        for (const books::BookGrid* g : {&side->detail, &side->summary, &side->totals, &side->totalsSummary, &side->print})
            d.grid(*g, false);
    d.number(book.HasBookEntries ? 1 : 0);
    for (const QString& p : book.problems) d.text(p);
    return d.hex().left(16);
}

books::BookRequest december(bool finalised) {
    books::BookRequest r;
    r.xrisiCode = CompanyYear::kYear;
    r.periodStart = QStringLiteral("2024/12/01");
    r.periodEnd = QStringLiteral("2024/12/31");
    if (finalised) {
        r.finalisedYear = 2024;
        r.finalisedMonth = 11;
    }
    return r;
}

// The floor: the year's lines up to December totalled by month, branch, account and rate.
int floorRun(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT substr(p.ParDate, 1, 7), p.CompYpokCode, k.LogPrimeLog, k.LogSecLog, "
                                       "k.FPAValue, SUM(k.KathariAxia), SUM(k.AxiaFPA) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                       "WHERE p.XrisiCode = ? AND p.ParDate <= ? "
                                       "GROUP BY 1, 2, 3, 4, 5")
                             .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                  db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.integer(1, CompanyYear::kYear).text(2, QStringLiteral("2024/12/31"));
    return readRows(s, 5);
}

// A bare statement stepped row by row, its texts read as SQLite's own bytes.
class Bare {
public:
    Bare(sqlite3* db, const QString& sql) {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Bare() { sqlite3_finalize(m_s); }
    Bare(const Bare&) = delete;
    Bare& operator=(const Bare&) = delete;
    sqlite3_stmt* s() const { return m_s; }
    bool row() {
        const int rc = sqlite3_step(m_s);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(m_s)));
        return false;
    }
    const char* text(int i) const { return reinterpret_cast<const char*>(sqlite3_column_text(m_s, i)); }
    int bytes(int i) const { return sqlite3_column_bytes(m_s, i); }

private:
    sqlite3_stmt* m_s = nullptr;
};

// Two bytes of a short code as a number (the accounts' codes are two characters).
quint64 code2(const char* t, int n) {
    return (n > 0 ? quint64(uchar(t[0])) : 0) << 8 | (n > 1 ? quint64(uchar(t[1])) : 0);
}

// The scan floor: the book's own two reads (the documents to the end of the period by AA, with
// their counterparty and type, then their lines by document), each one prepared statement in its
// key's order, the lines' amounts summed in C++ by month, branch, first- and second-level
// account and rate. The groups found.
int scanRun(sqlite3* raw) {
    Database& db = g->root.db();
    const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    Bare docs(raw, QStringLiteral("SELECT p.AA, p.ParType, p.CompYpokCode, p.ParDate, p.ParCatType, p.ParNbr || p.ParNbrPart2, "
                                  "p.AAArticle, CASE WHEN p.CustAFM = '' THEN p.Aitia ELSE COALESCE(s.LastName, '') END, "
                                  "CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END "
                                  "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM LEFT JOIN %3 c ON c.Code = p.ParCatType "
                                  "WHERE +p.XrisiCode = ? AND +p.ParDate <= ? ORDER BY p.AA")
                       .arg(par, db.qualified(Scope::Shared, QStringLiteral("Syn")),
                            db.qualified(Scope::Shared, QStringLiteral("ParCat"))));
    sqlite3_bind_int64(docs.s(), 1, CompanyYear::kYear);
    sqlite3_bind_text(docs.s(), 2, "2024/12/31", -1, SQLITE_STATIC);
    struct Doc {
        qint64 aa;
        quint64 group;  // month (bits 60-63) and branch (48-59); the line adds its accounts and rate
    };
    std::vector<Doc> found;
    qint64 textBytes = 0;
    while (docs.row()) {
        const char* date = docs.text(3);
        const quint64 month = docs.bytes(3) >= 7 ? quint64((date[5] - '0') * 10 + (date[6] - '0')) : 0;
        found.push_back({sqlite3_column_int64(docs.s(), 0),
                         month << 60 | (quint64(sqlite3_column_int64(docs.s(), 2)) & 0xfff) << 48});
        textBytes += docs.bytes(4) + docs.bytes(5) + docs.bytes(7) + sqlite3_column_int64(docs.s(), 1) +
                     sqlite3_column_int64(docs.s(), 6) + sqlite3_column_int64(docs.s(), 8);
    }
    benchmark::DoNotOptimize(textBytes);
    if (found.empty()) return 0;
    Bare lines(raw, QStringLiteral("SELECT k.ParAA, k.LogPrimeLog, k.LogSecLog, k.TaxisType, k.KathariAxia, k.AxiaFPA, "
                                   "k.FPAValue, k.EkpFPA FROM %1 k WHERE k.ParAA BETWEEN ? AND ? ORDER BY k.ParAA, k.KinisiNbr")
                        .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    sqlite3_bind_int64(lines.s(), 1, found.front().aa);
    sqlite3_bind_int64(lines.s(), 2, found.back().aa);
    std::unordered_map<quint64, std::pair<double, double>> sums;
    size_t at = 0;
    while (lines.row()) {
        const qint64 aa = sqlite3_column_int64(lines.s(), 0);
        while (at < found.size() && found[at].aa < aa) ++at;
        if (at == found.size()) break;
        if (found[at].aa != aa) continue;
        const quint64 rate = quint64(sqlite3_column_double(lines.s(), 6) * 100) & 0xffff;
        const quint64 key = found[at].group | code2(lines.text(1), lines.bytes(1)) << 32 |
                            code2(lines.text(2), lines.bytes(2)) << 16 | rate;
        auto& [net, vat] = sums[key];
        net += sqlite3_column_double(lines.s(), 4);
        vat += sqlite3_column_double(lines.s(), 5);
        benchmark::DoNotOptimize(sqlite3_column_int64(lines.s(), 3) + sqlite3_column_int64(lines.s(), 7));
    }
    return int(sums.size());
}

// The plain read of the book: the year's documents and lines with the columns the book reads,
// stepped bare (see plainRead); the lines read.
int plainRun() {
    return plainRead(g->root.db(), QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31"),
                     QStringLiteral("ParType, CompYpokCode, ParDate, ParCatType, ParNbr, ParNbrPart2, AAArticle, Aitia, CustAFM, XrisiCode"),
                     QStringLiteral("LogPrimeLog, LogSecLog, TaxisType, KathariAxia, AxiaFPA, FPAValue, EkpFPA"), true);
}

// The page faults this thread has taken so far: each first touch of a page of new memory is one,
// and on a virtual machine they cost much of a book that fills a year's grids.
long threadFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt + u.ru_majflt;
}
// The time this thread has spent in the kernel so far (page faults, mostly) and in itself.
std::pair<double, double> threadSystemUser() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6,
            double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) * 1e-6};
}

void measure(benchmark::State& state, bool finalised, double& rate, double& floorRate, double& scanRate,
             int& rows, double& cpuRate, double& scanCpuRate, QByteArray& digest, double& plainRate, long& faults,
             double& sysPerBook, double& userPerBook, std::string& rooms) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    for (auto _ : state) {
        double secs = 0, cpuSecs = 0, sysSecs = 0, userSecs = 0;
        FloorSums floors;
        for (int k = 0; k < repeats(); ++k) {
            auto t0 = Clock::now();
            {
                PeakMemory peak;
                t0 = Clock::now();
                const double c0 = threadSeconds();
                const long f0 = threadFaults();
                const auto [s0, u0] = threadSystemUser();
                books::BookTables tables;
                const books::MonthlyBook book = books::ComputeMonthlyBook(g->root.dm(), december(finalised), tables);
                const double bookSecs = secondsSince(t0);
                secs += bookSecs;
                cpuSecs += threadSeconds() - c0;
                faults = threadFaults() - f0;
                const auto [s1, u1] = threadSystemUser();
                if (g_rates.firstSecs < 0) {
                    g_rates.firstSecs = bookSecs;
                    g_rates.firstSys = s1 - s0;
                    g_rates.firstFaults = faults;
                }
                sysSecs += s1 - s0;
                userSecs += u1 - u0;
                if (finalised) g_rates.bookPeak = std::max(g_rates.bookPeak, peak.bytes());
                rows = book.income.detail.rowCount() + book.expense.detail.rowCount();
                if (!book.HasBookEntries) state.SkipWithError("the book is empty");
                if (k == 0) digest = digestOf(book);
            }
            if (k == repeats() - 1) rooms = roomPagesAfter(finalised ? "the december book" : "the december book (never finalised)");
            floors.run(state, [&] { return floorRun(raw); }, [&] { return scanRun(raw); }, plainRun);
        }
        recordRate(state, "books", repeats(), secs, rate);
        floorRate = repeats() / floors.floor;
        scanRate = repeats() / floors.scan;
        cpuRate = repeats() / cpuSecs;
        scanCpuRate = repeats() / floors.scanCpu;
        plainRate = repeats() / floors.plain;
        sysPerBook = sysSecs / repeats();
        userPerBook = userSecs / repeats();
        state.counters["plain_books_per_s"] = plainRate;
        state.counters["floor_books_per_s"] = floorRate;
        state.counters["scan_books_per_s"] = scanRate;
    }
}

void BM_DecemberBook(benchmark::State& state) {
    measure(state, true, g_rates.book, g_rates.bookFloor, g_rates.bookScan, g_rates.rows, g_rates.bookCpu, g_rates.bookScanCpu,
            g_rates.bookDigest, g_rates.bookPlain, g_rates.bookFaults,
            g_rates.bookSys, g_rates.bookUser, g_rates.bookRooms);
}
void BM_DecemberBookNeverFinalised(benchmark::State& state) {
    measure(state, false, g_rates.full, g_rates.fullFloor, g_rates.fullScan, g_rates.fullRows, g_rates.fullCpu,
            g_rates.fullScanCpu, g_rates.fullDigest, g_rates.fullPlain, g_rates.fullFaults,
            g_rates.fullSys, g_rates.fullUser, g_rates.fullRooms);
}

VLT_BENCHMARK_ONCE(BM_DecemberBook);
VLT_BENCHMARK_ONCE(BM_DecemberBookNeverFinalised);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearSize(), [](YearBench&, const DocumentYear&) {},
        [](YearBench&, const DocumentYear& year) {
            printYear(year);
            std::printf("december book: %d grid rows; never finalised: %d grid rows\n", g_rates.rows, g_rates.fullRows);
            printRatio("december book", "books", g_rates.book, g_rates.bookFloor, 1.5);
            printRatio("december book (never finalised)", "books", g_rates.full, g_rates.fullFloor, 1.5);
            printRatio("december book against the scan floor", "books", g_rates.book, g_rates.bookScan, 1.5);
            printRatio("december book (never finalised) against the scan floor", "books", g_rates.full,
                       g_rates.fullScan, 1.5);
            printRatio("december book against the scan floor, processor time", "books", g_rates.bookCpu, g_rates.bookScanCpu, 1.5);
            printRatio("december book (never finalised) against the scan floor, processor time", "books", g_rates.fullCpu,
                       g_rates.fullScanCpu, 1.5);
            printRatio("december book against the plain read", "books", g_rates.book, g_rates.bookPlain, 1.5);
            printRatio("december book (never finalised) against the plain read", "books", g_rates.full, g_rates.fullPlain, 1.5);
            std::printf("december book: peak memory %.1f MB\n", g_rates.bookPeak / 1e6);
            std::printf("december book: %ld page faults, %.0f ms in the kernel and %.0f ms outside a book; never finalised: "
                        "%ld, %.0f ms and %.0f ms\n",
                        g_rates.bookFaults, g_rates.bookSys * 1e3, g_rates.bookUser * 1e3, g_rates.fullFaults,
                        g_rates.fullSys * 1e3, g_rates.fullUser * 1e3);
            std::printf("first book of the process (no rooms kept yet): %.0f ms, %.0f ms of it in the kernel, %ld page faults\n",
                        g_rates.firstSecs * 1e3, g_rates.firstSys * 1e3, g_rates.firstFaults);
            std::printf("%s\n%s\n", g_rates.bookRooms.c_str(), g_rates.fullRooms.c_str());
            std::printf("december book: digest of every cell %s; never finalised: %s\n", g_rates.bookDigest.constData(),
                        g_rates.fullDigest.constData());
        });
}
