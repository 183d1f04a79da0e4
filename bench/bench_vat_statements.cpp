// The VAT check and the special-taxes statements over a generated fiscal year, each beside its
// floor:
//
//   vat check:     BuildVatCheckRows for the whole year and every branch (the rows built and
//                  written to the print buffer); floor: one bare SQLite aggregate, the SUM of net
//                  and VAT of the same lines grouped by account group, VAT regime and class; and
//                  the plain read (plainRead: the year's documents and lines, the columns the
//                  check uses, stepped bare)
//   vat check render: the statement's report written to a PDF file, timed apart (no floor)
//   special taxes: BuildSpecialTaxRows for the whole year (rows written to the print buffer and
//                  read back by tax and date); floor: a bare select of the year's documents that
//                  carry a special tax
//
// The year: N documents of three lines; one document in ten carries a first special tax (of
// two names), one in twenty a second one; one document type in five of the year's expenses is a
// credit note. N = 333,334 documents (1,000,002 lines); with VELTRANO_BENCH_SMALL set, N = 3,000.
//
// The page faults of the special taxes and their time in the kernel; where the rooms stand after
// each statement (roomPagesAfter: on large pages or not). Last, a
// digest of each statement: every cell of the rows it returns, then every row of the
// print buffer it filled (its number counted from the buffer's first, and each cell). Two builds
// that print the same digests on the same year give the same statements.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCryptographicHash>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>

#include "vat/VatStatementReports.h"
#include "vat/VatStatements.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
    QTemporaryDir dir;
} * g = nullptr;

struct Figures {
    double check = 0, checkFloor = 0, checkPlain = 0, taxes = 0, taxesFloor = 0;
    double renderSecs = 0;
    int lines = 0, checkRows = 0, taxDocuments = 0, taxRows = 0;
    QByteArray checkDigest, taxesDigest;
    std::string checkRooms, taxesRooms;  // where the rooms stand after each statement
    long taxesFaults = 0;                // the page faults of the special taxes
    double taxesSys = 0;                 // and their time in the kernel, in seconds
} g_figures;

// This thread's page faults and time in the kernel so far: every first touch of a page of new
// memory is a fault, and on a virtual machine they cost a statement that builds many rows much.
std::pair<long, double> threadFaultsAndSystem() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {u.ru_minflt + u.ru_majflt, double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6};
}

const QString kStart = QStringLiteral("2024/01/01");
const QString kEnd = QStringLiteral("2024/12/31");

// Special taxes on one document in ten (a second on one in twenty), and a credit-note type on
// some expense documents.
void dressDocuments(Database& db) {
    const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    db.exec(QStringLiteral("UPDATE %1 SET EForosDescr = CASE WHEN AA % 3 = 0 THEN 'ΧΑΡΤΟΣΗΜΟ' ELSE 'ΠΑΡΑΚΡΑΤΗΣΗ' END, "
                           "EForosPoso = 1.5 + AA % 7 WHERE AA % 10 = 0")
                .arg(par));
    db.exec(QStringLiteral("UPDATE %1 SET EForosDescr2 = 'ΕΙΣΦΟΡΑ', EForosPoso2 = 2 WHERE AA % 20 = 0").arg(par));
    db.exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, ParType, Prosimo) VALUES ('ΠΤΑ', 'Πιστωτικό', 2, '-')")
                .arg(db.qualified(Scope::Shared, QStringLiteral("ParCat"))));
    db.exec(QStringLiteral("UPDATE %1 SET ParCatType = 'ΠΤΑ' WHERE ParType = 2 AND AA % 5 = 0").arg(par));
}

// A digest of a statement: its rows (their cells, each cut off by a zero), then the print
// buffer's rows in their numbers' order (the number less the first, every column).
QByteArray digestOf(const QList<QStringList>& rows) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto text = [&](const QByteArray& utf8) {
        h.addData(utf8);
        h.addData(QByteArrayView("\0", 1));
    };
    const auto number = [&](qint64 v) { h.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); };
    number(rows.size());
    for (const QStringList& row : rows) {
        number(row.size());
        for (const QString& cell : row) text(cell.toUtf8());
    }
    Database& db = g->root.db();
    QString columns = QString::fromLatin1(Schema::kRowNo);
    for (int c = 1; c <= 19; ++c) columns += QStringLiteral(", Col%1").arg(c);
    RawStatement s(db.handle(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                    .arg(columns, db.qualified(Scope::Temp, QStringLiteral("TempPrn")),
                                         QString::fromLatin1(Schema::kRowNo)));
    qint64 first = -1;
    while (s.row()) {
        const qint64 n = s.colInt(0);
        if (first < 0) first = n;
        number(n - first);
        for (int c = 1; c <= 19; ++c) {
            number(s.colType(c));
            text(QByteArray(reinterpret_cast<const char*>(s.colText(c)), s.colBytes(c)));
        }
    }
    return h.result().toHex().left(16);
}

// The floor of the VAT check: the year's lines summed by account group, regime and class.
[[gnu::noinline]] int checkFloor(int& lines) {
    Database& db = g->root.db();
    RawStatement s(db.handle(),
                   QStringLiteral("SELECT substr(k.LogCode, 1, 2), k.LogFPAType, k.LogFPAKat, COUNT(*), SUM(k.KathariAxia), "
                                  "SUM(k.AxiaFPA) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                  "WHERE p.ParDate >= ? AND p.ParDate <= ? GROUP BY 1, 2, 3")
                       .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                            db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.text(1, kStart).text(2, kEnd);
    int groups = 0;
    lines = 0;
    while (s.row()) {
        lines += int(s.colInt(3));
        benchmark::DoNotOptimize(s.colReal(4));
        benchmark::DoNotOptimize(s.colReal(5));
        ++groups;
    }
    return groups;
}

// The floor of the special taxes: the year's documents with a special tax, selected bare.
[[gnu::noinline]] int taxesFloor() {
    Database& db = g->root.db();
    RawStatement s(db.handle(),
                   QStringLiteral("SELECT ParDate, EForosDescr, EForosPoso, EForosDescr2, EForosPoso2, ParCatType, ParNbr, "
                                  "ParNbrPart2, CustAFM, Aitia FROM %1 WHERE ParDate >= ? AND ParDate <= ? "
                                  "AND (EForosDescr <> '' OR EForosDescr2 <> '')")
                       .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))));
    s.text(1, kStart).text(2, kEnd);
    return readRows(s, 2);
}

// The plain read of the VAT check: the year's documents and lines with the columns the check
// reads, stepped bare (see plainRead); the lines read.
[[gnu::noinline]] int checkPlainRead() {
    return plainRead(g->root.db(), kStart, kEnd, QStringLiteral("ParDate, ParCatType, NoSyn, CustAFM"),
                     QStringLiteral("LogType, LogCode, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, EkpFPA, KathariAxia, AxiaFPA"),
                     true);
}

void BM_VatCheck(benchmark::State& state) {
    g->root.makeCurrent();
    vat::VatCheckOptions o;
    o.start = kStart;
    o.end = kEnd;
    for (auto _ : state) {
        auto t0 = Clock::now();
        const QList<QStringList> rows = vat::BuildVatCheckRows(g->root.dm(), o);
        const double secs = secondsSince(t0);
        g_figures.checkRooms = roomPagesAfter("the vat check");
        g_figures.checkRows = int(rows.size());
        if (rows.isEmpty()) state.SkipWithError("the statement is empty");
        g_figures.checkDigest = digestOf(rows);
        t0 = Clock::now();
        int lines = 0;
        checkFloor(lines);
        const double floorSecs = secondsSince(t0);
        g_figures.lines = lines;
        recordRate(state, "lines", lines, secs, g_figures.check);
        recordFloor(state, "lines", lines, floorSecs, g_figures.checkFloor);
        t0 = Clock::now();
        if (checkPlainRead() != lines) state.SkipWithError("the plain read found other lines than the floor");
        g_figures.checkPlain = lines / secondsSince(t0);
        state.counters["plain_lines_per_s"] = g_figures.checkPlain;
        state.counters["rows"] = g_figures.checkRows;
    }
}

void BM_VatCheckRender(benchmark::State& state) {
    g->root.makeCurrent();
    vat::VatCheckOptions o;
    o.start = kStart;
    o.end = kEnd;
    const QList<QStringList> rows = vat::BuildVatCheckRows(g->root.dm(), o);
    const vat::VatCheckPrintout p = vat::TfiPrnApodosiFPA(rows, kStart, kEnd, -1, QString());
    const QString path = g->dir.filePath(QStringLiteral("check.pdf"));
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!report::writePdf(p.report, path)) state.SkipWithError("PDF not written");
        g_figures.renderSecs = secondsSince(t0);
        state.SetIterationTime(g_figures.renderSecs);
    }
}

void BM_SpecialTaxes(benchmark::State& state) {
    g->root.makeCurrent();
    for (auto _ : state) {
        const auto [f0, s0] = threadFaultsAndSystem();
        auto t0 = Clock::now();
        const QList<QStringList> rows = vat::BuildSpecialTaxRows(g->root.dm(), kStart, kEnd);
        const double secs = secondsSince(t0);
        const auto [f1, s1] = threadFaultsAndSystem();
        g_figures.taxesFaults = f1 - f0;
        g_figures.taxesSys = s1 - s0;
        g_figures.taxesRooms = roomPagesAfter("the special taxes");
        g_figures.taxRows = int(rows.size());
        if (rows.isEmpty()) state.SkipWithError("the statement is empty");
        g_figures.taxesDigest = digestOf(rows);
        t0 = Clock::now();
        g_figures.taxDocuments = taxesFloor();
        const double floorSecs = secondsSince(t0);
        recordRate(state, "documents", g_figures.taxDocuments, secs, g_figures.taxes);
        recordFloor(state, "documents", g_figures.taxDocuments, floorSecs, g_figures.taxesFloor);
        state.counters["rows"] = g_figures.taxRows;
    }
}

VLT_BENCHMARK_ONCE(BM_VatCheck);
VLT_BENCHMARK_ONCE(BM_VatCheckRender);
VLT_BENCHMARK_ONCE(BM_SpecialTaxes);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    QGuiApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearDocuments(333334), [](Bench& b, const DocumentYear&) { dressDocuments(b.root.db()); },
        [](Bench&, const DocumentYear& year) {
            printYear(year);
            std::printf("rows: vat check %d (over %d lines, rendered in %.3f s), special taxes %d (of %d documents)\n",
                        g_figures.checkRows, g_figures.lines, g_figures.renderSecs, g_figures.taxRows,
                        g_figures.taxDocuments);
            printRatio("vat check", "lines", g_figures.check, g_figures.checkFloor, 1.5);
            printRatio("vat check against the plain read", "lines", g_figures.check, g_figures.checkPlain, 1.5);
            printRatio("special taxes", "documents", g_figures.taxes, g_figures.taxesFloor, 1.5);
            std::printf("special taxes: %ld page faults, %.0f ms in the kernel\n", g_figures.taxesFaults, g_figures.taxesSys * 1e3);
            std::printf("%s\n%s\n", g_figures.checkRooms.c_str(), g_figures.taxesRooms.c_str());
            std::printf("digests: vat check %s, special taxes %s\n", g_figures.checkDigest.constData(),
                        g_figures.taxesDigest.constData());
        });
}
