// The ledger card and the trial balance on a generated fiscal year, each beside its floor:
//
//   ledger card:   the card's rows (qrKartelaLog) of the ten busiest accounts over the whole year
//                  and each account's total of their amounts (the printout's footers), beside
//                  the bare SQLite statement that reads the same columns of the same lines of
//                  those accounts in the card's order; and beside the scan floor (cardScan: the
//                  same columns of the same lines streamed in key order by one bare statement and
//                  summed in C++ by account). The scan's sums must equal the card's totals: the
//                  two read the same lines.
//   trial balance: the working rows of the whole chart moved in the year, the walk over every
//                  line and the printed rows, beside the bare statement that sums net and VAT
//                  of every account of the same lines
//
// N = 100,000 documents (300,000 lines), or enough for VELTRANO_BENCH_LINES lines when that is set;
// with VELTRANO_BENCH_SMALL set, N = 3,000.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/PrintBuffer.h"
#include "reference/ledger/LedgerPrints.h"

using namespace vlt;
using namespace vlt::bench;
using namespace vlt::ledger;

namespace {

int yearSize() { return yearDocuments(100000); }
int repeats() { return small() ? 3 : 5; }

struct Bench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
    QStringList busiest;  // the ten accounts with the most lines
    ChooserLists chart;   // every account moved in the year
} * g = nullptr;

struct Rates {
    double card = 0, cardFloor = 0, cardScan = 0, balance = 0, balanceFloor = 0;
    int cardRows = 0, scanLines = 0, balanceRows = 0;
    bool scanSame = false;  // the scan floor's sums by account equal the card's totals
} g_rates;

const LedgerSelection kYear{1, -1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")};

QString par() { return g->root.db().qualified(Scope::Year, QStringLiteral("Parastat")); }
QString kin() { return g->root.db().qualified(Scope::Year, QStringLiteral("Kiniseis")); }

// The floor of the card: the same columns of the same lines of the ten accounts (with their
// document and its type), in the card's order, each column read as the card reads it.
int cardFloor(sqlite3* raw) {
    QStringList marks;
    for (int i = 0; i < g->busiest.size(); ++i) marks << QStringLiteral("?");
    RawStatement s(raw, QStringLiteral("SELECT k.LogCode, p.ParDate, p.ParNbr, p.ParCatType, p.CustAFM, p.Aitia, c.Descr, c.Prosimo, "
                                       "k.LogPrimeLog, k.LogSecLog, k.LogFPAKat, k.LogFPAType, k.KathariAxia, p.AA "
                                       "FROM %1 p JOIN %2 k ON k.ParAA = p.AA JOIN %4 c ON c.Code = p.ParCatType "
                                       "WHERE p.XrisiCode = 1 AND p.ParDate >= ? AND p.ParDate <= ? AND k.LogCode IN (%3) "
                                       "ORDER BY k.LogCode, p.ParDate, p.ParNbr, p.AA, k.KinisiNbr")
                             .arg(par(), kin(), marks.join(QLatin1Char(',')),
                                  g->root.db().qualified(Scope::Shared, QStringLiteral("ParCat"))));
    s.text(1, kYear.periodStart).text(2, kYear.periodEnd);
    for (int i = 0; i < g->busiest.size(); ++i) s.text(3 + i, g->busiest[i]);
    int rows = 0;
    while (s.row()) {
        for (int c = 0; c < 10; ++c) benchmark::DoNotOptimize(s.col(c));
        benchmark::DoNotOptimize(s.colInt(10) + s.colInt(11) + s.colInt(13));
        benchmark::DoNotOptimize(s.colReal(12));
        ++rows;
    }
    return rows;
}

// The scan floor of the card: the same columns of the same lines of the ten accounts, with one
// prepared statement in the order of the keys (documents by AA, lines by document and number),
// the lines' net amounts summed in C++ by account (negated unless the type's Prosimo is "+"), as
// the card's totals are. The lines read.
int cardScan(sqlite3* raw, std::unordered_map<std::string, double>& balances) {
    QStringList marks;
    for (int i = 0; i < g->busiest.size(); ++i) marks << QStringLiteral("?");
    RawStatement s(raw, QStringLiteral("SELECT k.LogCode, p.ParDate, p.ParNbr, p.ParCatType, p.CustAFM, p.Aitia, c.Descr, c.Prosimo, "
                                       "k.LogPrimeLog, k.LogSecLog, k.LogFPAKat, k.LogFPAType, k.KathariAxia, p.AA "
                                       "FROM %1 p JOIN %2 k ON k.ParAA = p.AA JOIN %4 c ON c.Code = p.ParCatType "
                                       "WHERE +p.XrisiCode = 1 AND +p.ParDate >= ? AND +p.ParDate <= ? AND k.LogCode IN (%3) "
                                       "ORDER BY p.AA, k.KinisiNbr")
                             .arg(par(), kin(), marks.join(QLatin1Char(',')),
                                  g->root.db().qualified(Scope::Shared, QStringLiteral("ParCat"))));
    s.text(1, kYear.periodStart).text(2, kYear.periodEnd);
    for (int i = 0; i < g->busiest.size(); ++i) s.text(3 + i, g->busiest[i]);
    balances.clear();
    qint64 textBytes = 0;
    int rows = 0;
    while (s.row()) {
        const bool plus = s.colBytes(7) == 1 && s.colText(7)[0] == '+';
        balances[std::string(s.colText(0), size_t(s.colBytes(0)))] += plus ? s.colReal(12) : -s.colReal(12);
        for (int c = 1; c < 10; ++c) textBytes += s.colBytes(c);
        textBytes += s.colInt(10) + s.colInt(11) + s.colInt(13);
        ++rows;
    }
    benchmark::DoNotOptimize(textBytes);
    return rows;
}

// The floor of the trial balance: net and VAT of every account of the year's lines.
int balanceFloor(sqlite3* raw) {
    RawStatement s(raw, QStringLiteral("SELECT k.LogCode, SUM(k.KathariAxia), SUM(k.AxiaFPA) FROM %1 p JOIN %2 k ON k.ParAA = p.AA "
                                       "WHERE p.XrisiCode = 1 AND p.ParDate <= ? GROUP BY k.LogCode")
                             .arg(par(), kin()));
    s.text(1, kYear.periodEnd);
    return readRows(s, 1);
}

void BM_LedgerCard(benchmark::State& state) {
    g->root.makeCurrent();
    PrintBuffer buf(g->root.dm(), QStringLiteral("tblTempPrint"));
    buf.clear();
    for (const QString& code : g->busiest) buf.add({code});
    buf.close();
    sqlite3* raw = g->root.db().handle();
    std::unordered_map<std::string, double> balances;
    for (auto _ : state) {
        double secs = 0, floorSecs = 0, scanSecs = 0;
        for (int k = 0; k < repeats(); ++k) {
            auto t0 = Clock::now();
            const KartelaLog rows = qrKartelaLog(g->root.db(), kYear);
            // Each account's total, as the footer of its group adds it up.
            std::vector<std::pair<QString, double>> totals;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                if (totals.empty() || totals.back().first != rows.logCode(i)) totals.emplace_back(rows.logCode(i), 0.0);
                totals.back().second += rows.amount(i);
            }
            secs += secondsSince(t0);
            g_rates.cardRows = int(rows.size());
            t0 = Clock::now();
            benchmark::DoNotOptimize(cardFloor(raw));
            floorSecs += secondsSince(t0);
            t0 = Clock::now();
            g_rates.scanLines = cardScan(raw, balances);
            scanSecs += secondsSince(t0);
            if (g_rates.scanLines == 0) state.SkipWithError("the scan floor found no lines");
            // The scan reads the card's lines: the same accounts with the same sums.
            bool same = totals.size() == balances.size();
            for (const auto& [code, total] : totals) {
                const auto it = balances.find(code.toStdString());
                same = same && it != balances.end() && std::abs(it->second - total) < 0.005;
            }
            g_rates.scanSame = same;
            if (!same) state.SkipWithError("the scan floor read other lines than the card");
        }
        recordRate(state, "cards", repeats(), secs, g_rates.card);
        recordFloor(state, "cards", repeats(), floorSecs, g_rates.cardFloor);
        g_rates.cardScan = repeats() / scanSecs;
        state.counters["scan_cards_per_s"] = g_rates.cardScan;
    }
}

void BM_TrialBalance(benchmark::State& state) {
    g->root.makeCurrent();
    sqlite3* raw = g->root.db().handle();
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < repeats(); ++k) {
            auto t0 = Clock::now();
            TrialBalanceRun run;
            run.rows = BuildWorkingRows(g->chart.prime, g->chart.sec, g->chart.logs);
            RunTrialBalance(g->root.db(), kYear, run);
            g_rates.balanceRows = int(TrialBalancePrintRows(run.rows).size());
            secs += secondsSince(t0);
            t0 = Clock::now();
            benchmark::DoNotOptimize(balanceFloor(raw));
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "balances", repeats(), secs, g_rates.balance);
        recordFloor(state, "balances", repeats(), floorSecs, g_rates.balanceFloor);
    }
}

VLT_BENCHMARK_ONCE(BM_LedgerCard);
VLT_BENCHMARK_ONCE(BM_TrialBalance);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    QApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearSize(),
        [](Bench& b, const DocumentYear&) {
            b.root.makeCurrent();
            Database& db = b.root.db();
            // The generated documents belong to the bound fiscal year.
            db.exec(QStringLiteral("UPDATE %1 SET XrisiCode = 1").arg(par()));
            for (const QVariantList& r :
                 db.select(QStringLiteral("SELECT LogCode FROM %1 GROUP BY LogCode ORDER BY COUNT(*) DESC, LogCode LIMIT 10").arg(kin())))
                b.busiest << r.value(0).toString();
            b.chart = FillChooserLists(b.root.dm(), kYear, true, true);
        },
        [](Bench& b, const DocumentYear& year) {
            printYear(year);
            std::printf("ledger card: %d rows of %lld accounts (the scan floor: %d lines, %s); trial balance: %d rows "
                        "of %lld accounts\n",
                        g_rates.cardRows, static_cast<long long>(b.busiest.size()), g_rates.scanLines,
                        g_rates.scanSame ? "the same sums by account" : "OTHER sums by account", g_rates.balanceRows,
                        static_cast<long long>(b.chart.logs.size()));
            printRatio("ledger card", "cards", g_rates.card, g_rates.cardFloor, 2.0);
            printRatio("ledger card against the scan floor", "cards", g_rates.card, g_rates.cardScan, 1.5);
            printRatio("trial balance", "balances", g_rates.balance, g_rates.balanceFloor, 2.0);
        });
}
