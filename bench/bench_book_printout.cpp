// The book printouts on generated data, beside their floors.
//
//   book text printout: the two text files (code pages 737 and 1253) and TPrnBook of a statement
//                       of 100,000 rows over eight columns, laid out in blocks and chunks; floor:
//                       a bare write of the same lines into two files and a bare prepared insert
//                       of the same rows
//   building cost book: the book of a project holding a third of the generated year (100,000
//                       documents, 300,000 lines; the project's lines all on group "05"); floor:
//                       the bare SQL aggregate of its "05" lines by document; with a digest of
//                       every cell of the book's rows: two builds that print the same digest on
//                       the same year compute the same book
//
// With VELTRANO_BENCH_SMALL set: 3,000 rows and 3,000 documents; with VELTRANO_BENCH_LINES (by hand),
// a year of that many lines.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>

#include "books/BookPrintout.h"
#include "books/ErgoBook.h"
#include "books/TextPrintout.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

int size() { return small() ? 3000 : 100000; }
constexpr int kProject = 2;

YearBench* g = nullptr;

struct Rates {
    double text = 0, textFloor = 0, ergo = 0, ergoFloor = 0;
    int lines = 0, ergoRows = 0;
    QByteArray ergoDigest;
} g_rates;

// A digest of every row of the building cost book: its number and its nine cells.
QByteArray digestOf(const std::vector<books::ErgoRow>& rows) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const books::ErgoRow& r : rows) {
        const qint64 n = r.number;
        h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n));
        for (const QString& t : r.cells()) {
            h.addData(QByteArrayView(reinterpret_cast<const char*>(t.utf16()), t.size() * 2));
            h.addData(QByteArrayView("\0", 1));
        }
    }
    return h.result().toHex();
}

// A per-document statement: date, document, comment and five amount columns.
books::TextTable statement(int rows) {
    books::TextTable t;
    t.titles = {QStringLiteral("Ημερ/νία"), QStringLiteral("Παραστατικό"), QStringLiteral("Σχόλια"),
                QStringLiteral("Πωλήσεις εμπορευμάτων"), QStringLiteral("Πωλήσεις υπηρεσιών"), QStringLiteral("Λοιπά έσοδα"),
                QStringLiteral("Φ.Π.Α. 24,00%"), QStringLiteral("Φ.Π.Α. 13,00%")};
    t.rows.reserve(size_t(rows));
    for (int i = 0; i < rows; ++i) {
        const QString amount = QStringLiteral("%1,%2").arg(10 + i % 997).arg(i % 100, 2, 10, QLatin1Char('0'));
        t.rows.push_back({QStringLiteral("%1/01/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                          QStringLiteral("ΤΠ %1").arg(i + 1), QStringLiteral("ΠΕΛΑΤΗΣ %1").arg(i % 400), amount,
                          i % 3 ? QString() : amount, QString(), amount, i % 5 ? QString() : amount});
    }
    return t;
}

void BM_BookTextPrintout(benchmark::State& state) {
    g->root.makeCurrent();
    Database& db = g->root.db();
    QTemporaryDir dir;
    const books::TextTable income = statement(size()), expense = statement(1);
    books::BookPrintSettings s;
    s.perDocument = true;
    s.printerType = 1;
    s.lineWidth = 135;
    const QString table = db.qualified(Scope::Temp, QStringLiteral("TPrnBook"));
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        const int repeats = 3;
        for (int k = 0; k < repeats; ++k) {
            auto t0 = Clock::now();
            books::TextPrintout out;
            if (!out.open(dir.filePath(QStringLiteral("D.txt")), dir.filePath(QStringLiteral("W.txt"))))
                state.SkipWithError("cannot write");
            books::WriteBookSides(out, income, expense, s);
            out.close();
            books::FillTPrnBook(db, out.lines());
            secs += secondsSince(t0);
            g_rates.lines = int(out.lines().size());

            // The floor: the same lines written bare into two files, and inserted bare.
            const QStringList lines = out.lines();
            t0 = Clock::now();
            for (const char* name : {"d.txt", "w.txt"}) {
                QFile f(dir.filePath(QString::fromLatin1(name)));
                f.open(QIODevice::WriteOnly | QIODevice::Truncate);
                for (const QString& l : lines) {
                    f.write(l.toLatin1());
                    f.write("\r\n", 2);
                }
            }
            sqlite3* raw = db.handle();
            rawExec(raw, "BEGIN IMMEDIATE");
            rawExec(raw, QStringLiteral("DELETE FROM %1").arg(table).toUtf8().constData());
            {
                RawStatement insert(raw, QStringLiteral("INSERT INTO %1 (Col1) VALUES (?)").arg(table));
                for (const QString& l : lines) {
                    insert.text(1, l);
                    insert.run();
                }
            }
            rawExec(raw, "COMMIT");
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "lines", g_rates.lines * repeats, secs, g_rates.text);
        recordFloor(state, "lines", g_rates.lines * repeats, floorSecs, g_rates.textFloor);
    }
}

int ergoFloor(sqlite3* raw) {
    Database& db = g->root.db();
    RawStatement s(raw, QStringLiteral("SELECT k.ParAA, SUM(k.KathariAxia), SUM(k.AxiaFPA) FROM %1 k JOIN %2 p ON p.AA = k.ParAA "
                                       "WHERE p.CompYpokCode = ? AND substr(k.LogCode, 1, 2) = '05' GROUP BY k.ParAA")
                             .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")),
                                  db.qualified(Scope::Year, QStringLiteral("Parastat"))));
    s.integer(1, kProject);
    return readRows(s, 1);
}

void BM_ErgoBook(benchmark::State& state) {
    g->root.makeCurrent();
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        const int repeats = 3;
        for (int k = 0; k < repeats; ++k) {
            auto t0 = Clock::now();
            const std::vector<books::ErgoRow> rows =
                books::ComputeErgoBook(g->root.db(), {kProject, QStringLiteral("2024/07/01"), QStringLiteral("2024/12/31")});
            secs += secondsSince(t0);
            g_rates.ergoRows = int(rows.size());
            if (k == 0) g_rates.ergoDigest = digestOf(rows);
            t0 = Clock::now();
            if (ergoFloor(g->root.db().handle()) == 0) state.SkipWithError("the floor found no lines");
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "books", repeats, secs, g_rates.ergo);
        recordFloor(state, "books", repeats, floorSecs, g_rates.ergoFloor);
    }
}

VLT_BENCHMARK_ONCE(BM_BookTextPrintout);
VLT_BENCHMARK_ONCE(BM_ErgoBook);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runOverYear(
        argc, argv, g, yearDocuments(size()),
        [](YearBench& b, const DocumentYear&) {
            // Every third document belongs to the project, its lines on group "05" (the third
            // one at the zero rate).
            Database& db = b.root.db();
            const QString par = db.qualified(Scope::Year, QStringLiteral("Parastat"));
            const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
            sqlite3* raw = db.handle();
            rawExec(raw, "BEGIN IMMEDIATE");
            rawExec(raw, QStringLiteral("UPDATE %1 SET CompYpokCode = %2 WHERE AA % 3 = 0").arg(par).arg(kProject).toUtf8().constData());
            rawExec(raw, QStringLiteral("UPDATE %1 SET LogCode = '05.0' || KinisiNbr || CASE KinisiNbr WHEN 3 THEN '.000' "
                                        "ELSE '.024' END WHERE ParAA % 3 = 0")
                             .arg(kin)
                             .toUtf8()
                             .constData());
            rawExec(raw, "COMMIT");
        },
        [](YearBench&, const DocumentYear& year) {
            printYear(year);
            std::printf("book text printout: %d lines; building cost book: %d rows, digest of every cell %s\n", g_rates.lines,
                        g_rates.ergoRows, g_rates.ergoDigest.constData());
            printRatio("book text printout", "lines", g_rates.text, g_rates.textFloor, 2.0);
            printRatio("building cost book", "books", g_rates.ergo, g_rates.ergoFloor, 1.5);
        });
}
