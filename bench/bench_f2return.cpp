// The F2 return of a quarter (periods up to 2015/03/31) on a generated fiscal year, beside its
// floor: one bare SQLite aggregate of the same lines by document kind, counterparty kind, VAT
// regime, rate category and account group; and its ratio to the scan floor (scanRun): the same
// columns of the same rows streamed in key order by one bare statement and summed in C++; and its
// ratio to the plain read (quarterReturnPlainRead: the quarter's documents and lines, the columns
// the return uses, stepped bare).
//
//   f2 quarter: ComputeFromBooks over the fourth quarter (the documents and lines of the period
//               read with one ordered query, each activity and tax-only account row once) and
//               then AutoCalcVat, as the form does before it is shown
//
// The year: N documents of three lines (a quarter holds about a quarter of them), each line given
// one of 200 activity codes and one of the three rate categories, one counterparty in ten in the
// European Union and one in twenty outside it, the head office keeping category-1 books so that
// purchases of goods reach the activity tables.
// N = 333,334 documents (1,000,000 lines); with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "ReturnYear.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <chrono>
#include <cstdio>
#include <unordered_map>

#include "vat/F2Computation.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int yearSize() { return yearDocuments(333334); }
constexpr int kActivities = 200;

YearBench* g = nullptr;

struct Rates {
    double f2 = 0, f2Floor = 0, f2Scan = 0, f2Plain = 0;
    int lines = 0, groups = 0, dropped = 0;
    double payable = 0;
    QByteArray digest;  // of the computed return's bytes, the booked amounts and the notes
} g_rates;

QByteArray digestOf(const vat::F2Rec& rec, const vat::F2BooksVat& books, const QStringList& dropped) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(rec.Details());
    QString rest = QStringLiteral("%1|%2|%3|%4").arg(books.BooksOutputVat, 0, 'g', 17).arg(books.BooksInputVat, 0, 'g', 17)
                       .arg(books.AccountsTo402, 0, 'g', 17).arg(books.CarriedDebit, 0, 'g', 17);
    for (size_t i = 0; i < books.LineOutputVat.size(); ++i)
        rest += QStringLiteral("|%1|%2").arg(books.LineOutputVat[i], 0, 'g', 17).arg(books.LineInputVat[i], 0, 'g', 17);
    h.addData(rest.toUtf8());
    for (const QString& d : dropped) h.addData((d + QLatin1Char('\n')).toUtf8());
    return h.result().toHex().left(16);
}

const QString kFrom = QStringLiteral("01/10/2024");
const QString kTo = QStringLiteral("31/12/2024");

void prepareYear(YearBench& b) {
    prepareReturnYear(b, kActivities);
    b.root.session().CurrentCompany.Code019 = QStringLiteral("1");
}

// The floor: the quarter's lines totalled by document kind, counterparty kind, regime, category
// and account group.
int floorRun(sqlite3* raw, int& lines) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT p.ParType, COALESCE(s.CountryType, 0), k.LogFPAType, k.LogFPAKat, "
                                       "k.LogPrimeLog, COUNT(*), "
                                       "SUM(CASE WHEN c.Prosimo = '-' THEN -k.KathariAxia ELSE k.KathariAxia END), "
                                       "SUM(CASE WHEN c.Prosimo = '-' THEN -k.AxiaFPA ELSE k.AxiaFPA END) "
                                       "FROM %1 p JOIN %2 k ON k.ParAA = p.AA LEFT JOIN %3 s ON s.Afm = p.CustAFM "
                                       "LEFT JOIN %4 c ON c.Code = p.ParCatType "
                                       "WHERE p.ParDate >= ? AND p.ParDate <= ? GROUP BY 1, 2, 3, 4, 5")
                             .arg(db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                  db.qualified(Scope::Year, QStringLiteral("Kiniseis")),
                                  db.qualified(Scope::Shared, QStringLiteral("Syn")),
                                  db.qualified(Scope::Shared, QStringLiteral("ParCat"))));
    s.text(1, QStringLiteral("2024/10/01")).text(2, QStringLiteral("2024/12/31"));
    int groups = 0;
    lines = 0;
    while (s.row()) {
        lines += int(s.colInt(5));
        benchmark::DoNotOptimize(s.colReal(6));
        ++groups;
    }
    return groups;
}

// The scan floor: the columns of the quarter's documents and lines that the return reads, with one
// prepared statement in the order of the keys (documents by AA within the quarter's key range,
// lines by document and number), summed in C++ into the groups the boxes are routed by (document
// kind and sign, counterparty kind, branch, account type, group and category, regime and category,
// rate, deductibility, activity). The lines read.
int scanRun(sqlite3* raw) {
    Database& db = g->root.db();
    const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    RawStatement range(raw, QStringLiteral("SELECT min(AA), max(AA) FROM %1 WHERE ParDate >= ? AND ParDate <= ?").arg(par));
    range.text(1, QStringLiteral("2024/10/01")).text(2, QStringLiteral("2024/12/31"));
    if (!range.row()) return 0;
    const qint64 first = range.colInt(0), last = range.colInt(1);
    while (range.row()) {
    }
    RawStatement s(raw, QStringLiteral("SELECT p.ParType, CASE WHEN c.Prosimo = '-' THEN -1 ELSE 1 END, "
                                       "CASE WHEN p.NoSyn = 0 AND s.Afm IS NOT NULL THEN s.CountryType ELSE 0 END, "
                                       "p.CompYpokCode, y.BookType, p.ParDate, k.MSKKCode, k.LogType, k.LogPrimeLog, "
                                       "k.LogSecLog, k.LogFPAType, k.LogFPAKat, k.KathariAxia, k.AxiaFPA, k.FPAValue, "
                                       "k.EkpFPA, k.LogCode "
                                       "FROM %1 p LEFT JOIN %2 s ON s.Afm = p.CustAFM LEFT JOIN %3 c ON c.Code = p.ParCatType "
                                       "LEFT JOIN %4 y ON y.XrisiCode = ? AND y.AA = p.CompYpokCode "
                                       "JOIN %5 k ON k.ParAA = p.AA "
                                       "WHERE p.AA >= ? AND p.AA <= ? AND +p.ParDate >= ? AND +p.ParDate <= ? "
                                       "ORDER BY p.AA, k.KinisiNbr")
                             .arg(par, db.qualified(Scope::Shared, QStringLiteral("Syn")),
                                  db.qualified(Scope::Shared, QStringLiteral("ParCat")),
                                  db.qualified(Scope::Company, QStringLiteral("Ypokat")),
                                  db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    s.integer(1, CompanyYear::kYear).integer(2, first).integer(3, last);
    s.text(4, QStringLiteral("2024/10/01")).text(5, QStringLiteral("2024/12/31"));
    struct Sums {
        double net = 0, vat = 0;
    };
    std::unordered_map<quint64, Sums> sums;
    int lines = 0;
    qint64 textBytes = 0;
    while (s.row()) {
        const quint64 key = quint64(s.colInt(0) & 3) << 62 | quint64(s.colInt(1) < 0) << 61 |
                            quint64(s.colInt(2) & 3) << 59 | quint64(s.colInt(3) & 0xf) << 55 |
                            quint64(s.colInt(4) & 3) << 53 | quint64(s.colInt(7) & 3) << 51 |
                            (shortTextKey(s, 8) & 0xffff) << 35 | (shortTextKey(s, 9) & 0xff) << 27 |
                            quint64(s.colInt(10) & 3) << 25 | quint64(s.colInt(11) & 7) << 22 |
                            (quint64(s.colReal(14) * 100) & 0xffff) << 6 | quint64(s.colInt(15) & 1) << 5 |
                            (shortTextKey(s, 6) & 0x1f);
        Sums& x = sums[key];
        x.net += s.colReal(12);
        x.vat += s.colReal(13);
        textBytes += s.colBytes(5) + s.colBytes(16);
        ++lines;
    }
    benchmark::DoNotOptimize(textBytes);
    return sums.empty() ? 0 : lines;
}

void BM_F2Quarter(benchmark::State& state) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    Session& session = g->root.session();
    for (auto _ : state) {
        auto t0 = Clock::now();
        vat::F2Rec rec;
        vat::F2BooksVat books;
        vat::F2PeriodArgs a;
        a.XrisiCode = CompanyYear::kYear;
        a.Period = 4;
        a.StartDate = kFrom;
        a.EndDate = kTo;
        const QStringList dropped = vat::ComputeFromBooks(g->root.db(), session.CurrentCompany, 1, a, rec, books);
        vat::F2CalcContext ctx;
        g->root.dm().GetVatRates(kFrom, ctx.VatRates);
        vat::AutoCalcVat(rec, books, ctx);
        const double secs = secondsSince(t0);
        g_rates.dropped = int(dropped.size());
        g_rates.digest = digestOf(rec, books, dropped);
        g_rates.payable = rec.Amounts(511) - rec.Amounts(501);
        t0 = Clock::now();
        int lines = 0;
        g_rates.groups = floorRun(raw, lines);
        const double floorSecs = secondsSince(t0);
        t0 = Clock::now();
        if (scanRun(raw) != lines) state.SkipWithError("the scan floor read other lines than the floor");
        const double scanSecs = secondsSince(t0);
        t0 = Clock::now();
        if (quarterReturnPlainRead(*g) != lines) state.SkipWithError("the plain read found other lines than the floor");
        const double plainSecs = secondsSince(t0);
        if (lines == 0) state.SkipWithError("the quarter holds no lines");
        g_rates.lines = lines;
        recordRate(state, "lines", lines, secs, g_rates.f2);
        recordFloor(state, "lines", lines, floorSecs, g_rates.f2Floor);
        g_rates.f2Scan = lines / scanSecs;
        state.counters["scan_lines_per_s"] = g_rates.f2Scan;
        g_rates.f2Plain = lines / plainSecs;
        state.counters["plain_lines_per_s"] = g_rates.f2Plain;
    }
}

VLT_BENCHMARK_ONCE(BM_F2Quarter);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearSize(), [](YearBench& b, const DocumentYear&) { prepareYear(b); },
        [](YearBench&, const DocumentYear& year) {
            std::printf("generated year: %d documents, %d lines; quarter: %d lines, %d floor groups\n", year.documents,
                        year.lines, g_rates.lines, g_rates.groups);
            std::printf("f2 quarter: %d notes of what the return cannot hold, balance %.2f; digest of the return %s\n",
                        g_rates.dropped, g_rates.payable, g_rates.digest.constData());
            printRatio("f2 quarter", "lines", g_rates.f2, g_rates.f2Floor, 1.5);
            printRatio("f2 quarter against the scan floor", "lines", g_rates.f2, g_rates.f2Scan, 1.5);
            printRatio("f2 quarter against the plain read", "lines", g_rates.f2, g_rates.f2Plain, 1.5);
        });
}
