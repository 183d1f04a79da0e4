// The counterparty window and the counterparty list on the movements of a generated fiscal year,
// each beside its floor: the bare SQLite statement that reads or sums the same rows.
//
//   counterparty window: the window's period refresh of the busiest counterparty as customer
//          over the fiscal year (balance before, running balances, turnover, amount after, the
//          grid filled); floor: the bare statement reading the same columns of the same rows in
//          date order. "computation" is the refresh without the window.
//   counterparty list:   the customers with their balances into the print buffer in name
//          order; floor: the bare statement summing each customer's movements by the sign rule
//          and joining the names
//
// The movements of N = 100,000 documents (a charge or credit and a receipt, payment or cheque
// each: 200,000 rows, ParAA the document) over 5,000 counterparties, one in ten documents with
// counterparty 0, plus one opening debit per counterparty dated the day before the year. With
// VELTRANO_BENCH_SMALL set, N = 3,000 over 150 counterparties.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QApplication>
#include <QLineEdit>
#include <QDate>
#include <chrono>
#include <cstdio>

#include "core/Common.h"
#include "documents/cash/TfiSynalages.h"
#include "documents/movements/MovementBook.h"
#include "platform/StringGrid.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int documentCount() { return small() ? 3000 : 100000; }
int counterpartyCount() { return small() ? 150 : 5000; }
int repeats() { return small() ? 3 : 10; }

using Clock = std::chrono::steady_clock;

QString afmOf(int c) { return QStringLiteral("2%1").arg(c, 8, 10, QLatin1Char('0')); }

struct Generated {
    int movements = 0;
    int counterparties = 0;
};

Generated generate(CompanyYear& root) {
    Database& db = root.db();
    sqlite3* raw = db.handle();
    rawExec(raw, "BEGIN IMMEDIATE");
    try {
        RawStatement syn(raw, QStringLiteral("INSERT INTO %1 (Afm, LastName, Name, Profession, Odos, Arithmos, Dhmos, "
                                             "Tel1, Tel2) VALUES (?, ?, ?, 'ΕΜΠΟΡΙΟ', 'ΕΡΜΟΥ', '10', 'ΑΘΗΝΑ', '210', '')")
                                  .arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))));
        RawStatement mov(raw, QStringLiteral("INSERT INTO %1 (CompAFM, SynAFM, CompYpokCode, SynYpokDescr, KinDate, "
                                             "KinDateForShow, KinisiType, KinisiTypeStr, Poso, ParAA, ParInfo) "
                                             "VALUES (?, ?, 0, 'Έδρα', ?, ?, ?, ?, ?, ?, ?)")
                                  .arg(db.qualified(Scope::Company, QStringLiteral("Synalag"))));
        const QString company = QString::fromLatin1(CompanyYear::kAfm);
        const auto add = [&](const QString& afm, const QString& date, int kind, double poso, int parAA,
                             const QString& info) {
            mov.text(1, company).text(2, afm).text(3, date).text(4, FlipDateOrder(date)).integer(5, kind);
            mov.text(6, movements::kindText(kind)).real(7, poso).integer(8, parAA).text(9, info).run();
        };
        // Names in an order other than the tax numbers'.
        for (int c = 0; c < counterpartyCount(); ++c) {
            syn.text(1, afmOf(c)).text(2, QStringLiteral("ΣΥΝΑΛΛΑΣΣΟΜΕΝΟΣ %1").arg((c * 7919) % counterpartyCount()));
            syn.text(3, QStringLiteral("ΟΝΟΜΑ")).run();
            add(afmOf(c), QStringLiteral("2023/12/31"), 9, 100 + c % 50, 0, QString());
        }
        for (int i = 0; i < documentCount(); ++i) {
            const QString afm = afmOf(i % 10 == 0 ? 0 : i % counterpartyCount());
            const QString date = QDate(2024, 1, 1).addDays(i % 366).toString(QStringLiteral("yyyy/MM/dd"));
            const bool income = i % 5 != 4;
            const double gross = 12.4 * (1 + i % 1000);
            const QString info = QStringLiteral("ΤΠ %1").arg(i + 1);
            add(afm, date, income ? 1 : 2, gross, i + 1, info);
            const int paid = income ? (i % 3 == 0 ? 4 : 3) : (i % 3 == 0 ? 6 : 5);
            add(afm, date, paid, gross / 2, i + 1, info);
        }
        rawExec(raw, "COMMIT");
    } catch (...) {
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    Generated g;
    g.movements = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualified(Scope::Company, QStringLiteral("Synalag")))).toInt();
    g.counterparties = counterpartyCount();
    return g;
}

struct Bench {
    CompanyYear root;
} * g = nullptr;

struct Rates {
    double window = 0, windowFloor = 0, computation = 0, computationFloor = 0, list = 0, listFloor = 0;
    int windowRows = 0, listRows = 0;
} g_rates;

const QString kFrom = QStringLiteral("2024/01/01");
const QString kTo = QStringLiteral("2024/12/31");

// The floor of the window: every column of the counterparty's customer rows in date order.
int windowFloor(sqlite3* raw) {
    RawStatement s(raw, QStringLiteral("SELECT %1 FROM %2 WHERE KinisiType IN (1,3,4,9,10) AND SynAFM = ? AND "
                                       "SynYpokDescr = ? AND CompYpokCode = ? ORDER BY KinDate, KinAA")
                             .arg(movements::movementColumns(),
                                  g->root.db().qualified(Scope::Company, QStringLiteral("Synalag"))));
    s.text(1, afmOf(0)).text(2, QStringLiteral("Έδρα")).integer(3, 0);
    int rows = 0;
    while (s.row()) {
        for (int c = 0; c < 20; ++c) benchmark::DoNotOptimize(s.col(c));
        ++rows;
    }
    return rows;
}

void BM_CounterpartyWindow(benchmark::State& state) {
    g->root.makeCurrent();
    Database& db = g->root.db();
    documents::TfiSynalages window;
    window.edAFM->setText(afmOf(0));
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < repeats(); ++k) {
            auto t0 = Clock::now();
            window.cbYpokatSelect();  // the head office of the counterparty shown: period reset, refresh
            secs += secondsSince(t0);
            const int rows = window.dbgKiniseis->rowCount() - 1 + (window.card().balanceBefore != 0 ? 1 : 0);
            t0 = Clock::now();
            if (windowFloor(db.handle()) != rows) state.SkipWithError("the window and the floor differ");
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "windows", repeats(), secs, g_rates.window);
        recordFloor(state, "windows", repeats(), floorSecs, g_rates.windowFloor);
    }
}

void BM_CounterpartyComputation(benchmark::State& state) {
    g->root.makeCurrent();
    Database& db = g->root.db();
    movements::CounterpartySelection sel;
    sel.view = movements::View::Customer;
    sel.synAfm = afmOf(0);
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < repeats(); ++k) {
            auto t0 = Clock::now();
            const movements::CounterpartyCard card = movements::ComputeCounterpartyBalance(db, sel, kFrom, kTo);
            secs += secondsSince(t0);
            g_rates.windowRows = int(card.rows.size()) + 1;  // and the opening debit before the year
            t0 = Clock::now();
            if (windowFloor(db.handle()) != g_rates.windowRows) state.SkipWithError("the card and the floor differ");
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "cards", repeats(), secs, g_rates.computation);
        recordFloor(state, "cards", repeats(), floorSecs, g_rates.computationFloor);
    }
}

// The floor of the list: each customer's balance summed by the sign rule, with its name fields.
int listFloor(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT s.Afm, s.LastName, s.Name, s.Profession, s.Odos, s.Arithmos, s.Dhmos, "
                                       "s.Tel1, s.Tel2, SUM(CASE WHEN m.KinisiType IN (1,9) THEN m.Poso ELSE -m.Poso END) "
                                       "FROM %1 s JOIN %2 m ON m.SynAFM = s.Afm WHERE m.KinisiType IN (1,3,4,9,10) "
                                       "GROUP BY s.Afm")
                             .arg(db.qualified(Scope::Shared, QStringLiteral("Syn")),
                                  db.qualified(Scope::Company, QStringLiteral("Synalag"))));
    int rows = 0;
    while (s.row()) {
        for (int c = 0; c < 9; ++c) benchmark::DoNotOptimize(s.col(c));
        benchmark::DoNotOptimize(s.colReal(9));
        ++rows;
    }
    return rows;
}

void BM_CounterpartyList(benchmark::State& state) {
    g->root.makeCurrent();
    TdmTables& dm = g->root.dm();
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int k = 0; k < repeats(); ++k) {
            auto t0 = Clock::now();
            g_rates.listRows =
                int(movements::BuildCounterpartyList(dm, movements::View::Customer, movements::ListChoice::AllWithBalances)
                        .size());
            secs += secondsSince(t0);
            t0 = Clock::now();
            if (listFloor(dm.db().handle()) != g_rates.listRows) state.SkipWithError("the list and the floor differ");
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "lists", repeats(), secs, g_rates.list);
        recordFloor(state, "lists", repeats(), floorSecs, g_rates.listFloor);
    }
}

VLT_BENCHMARK_ONCE(BM_CounterpartyWindow);
VLT_BENCHMARK_ONCE(BM_CounterpartyComputation);
VLT_BENCHMARK_ONCE(BM_CounterpartyList);

}  // namespace

int main(int argc, char** argv) {
    offscreenUnlessSet();
    QApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [&] {
        Bench b;
        g = &b;
        const Generated gen = generate(b.root);
        benchmark::RunSpecifiedBenchmarks();
        std::printf("generated: %d movements of %d documents, %d counterparties\n", gen.movements, documentCount(),
                    gen.counterparties);
        std::printf("counterparty window: %d rows; counterparty list: %d customers\n", g_rates.windowRows,
                    g_rates.listRows);
        printRatio("counterparty window", "windows", g_rates.window, g_rates.windowFloor, 2.0);
        printRatio("counterparty window (computation)", "cards", g_rates.computation, g_rates.computationFloor, 2.0);
        printRatio("counterparty list", "lists", g_rates.list, g_rates.listFloor, 2.0);
        g = nullptr;
    });
}
