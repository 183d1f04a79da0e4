// The items import over a generated list, beside its floor:
//
//   items import: `ImportItems` over a file of N item lines (three heading lines before them, a
//                 line of dashes after them, code page 737 with Latin codes), every item written
//                 in one transaction; floor: a bare prepared INSERT OR REPLACE of the same items
//                 (code, description, unit, already in UTF-8) in one transaction on the raw
//                 connection, into the same empty table.
//
// Last, a digest of the items table as the import left it (every row in the order of its rowid,
// every column, with the counts the import reports): two builds that print the same digest on the
// same file write the same items.
//
// N = 1,000,000 lines; with VELTRANO_BENCH_SMALL set, N = 3,000; with VELTRANO_BENCH_LINES=n (by
// hand only, for profiling) N = n.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "RawSql.h"

#include <QCryptographicHash>
#include <QFile>
#include <cstdio>
#include <vector>

#include "core/Common.h"
#include "import/ItemsImport.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

CompanyYear* g = nullptr;
QString g_file;
std::vector<RowValues> g_rows;  // the items as the import stores them
double g_rate = 0, g_floor = 0;
int g_lines = 0;
QByteArray g_digest;  // of the items the import wrote, with its counts

// Every row of the items table in rowid order, every column with its type, and the counts.
QByteArray digestOfItems(sqlite3* raw, const QString& eidh, const import::ItemsImportResult& r) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto number = [&](qint64 v) { h.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); };
    number(r.status);
    number(r.count);
    number(r.skipped);
    RawStatement s(raw, QStringLiteral("SELECT rowid, Code, Descr, MonMetr, TimiMonadas, IntrastatCode, EidosType "
                                       "FROM %1 ORDER BY rowid").arg(eidh));
    while (s.row()) {
        for (int i = 0; i < 7; ++i) {
            const int type = s.colType(i);
            number(type);
            switch (type) {
            case SQLITE_INTEGER: number(s.colInt(i)); break;
            case SQLITE_FLOAT: {
                const double d = s.colReal(i);
                h.addData(QByteArrayView(reinterpret_cast<const char*>(&d), sizeof d));
                break;
            }
            case SQLITE_NULL: break;
            default:
                number(s.colBytes(i));
                h.addData(QByteArrayView(s.colText(i), s.colBytes(i)));
            }
        }
    }
    return h.result().toHex();
}

import::EidhProtypoFileRec layout() {
    import::EidhProtypoFileRec l;
    l.LinesPerRec = 3;
    l.ThesiCode = 1;
    l.LengthCode = 12;
    l.ThesiDescr = 14;
    l.LengthDescr = 40;
    return l;
}

// Item i: code "KA" + number (made Greek by the import), a Greek description.
void makeFile(const QString& path, int n) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("no items file");
    f.write(StrTo737(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΕΙΔΩΝ\r\nΚΩΔΙΚΟΣ      ΠΕΡΙΓΡΑΦΗ\r\n============ =========\r\n")));
    const import::EidhProtypoFileRec l = layout();
    g_rows.reserve(size_t(n));
    QByteArray chunk;
    for (int i = 0; i < n; ++i) {
        const QString code = QStringLiteral("KA%1").arg(i, 8, 10, QLatin1Char('0'));
        const QString descr = QStringLiteral("Είδος αποθήκης αριθμός %1 συσκευασία %2").arg(i).arg(i % 12 + 1);
        const QString line = code.leftJustified(13, QLatin1Char(' ')) + descr;
        chunk += StrTo737(line);
        chunk += "\r\n";
        QString storedCode, storedDescr;
        import::cutItemLine(LatinLookalikesToGreek(line), l, storedCode, storedDescr);
        RowValues v;
        v.text(1, storedCode).text(2, storedDescr).text(3, import::importedItemUnit());
        g_rows.push_back(std::move(v));
        if (chunk.size() > (1 << 20)) {
            f.write(chunk);
            chunk.clear();
        }
    }
    chunk += "------------------------------------------------\r\n";
    f.write(chunk);
}

void BM_ItemsImport(benchmark::State& state) {
    g->makeCurrent();
    Database& db = g->db();
    const QString eidh = db.qualified(Scope::Company, QStringLiteral("Eidh"));
    for (auto _ : state) {
        db.exec(QStringLiteral("DELETE FROM %1").arg(eidh));
        auto t0 = Clock::now();
        const import::ItemsImportResult r = import::importItems(db, g_file, layout());
        const double secs = secondsSince(t0);
        if (r.count != g_lines) state.SkipWithError("the import missed items");
        recordRate(state, "items", r.count, secs, g_rate);
        g_digest = digestOfItems(db.handle(), eidh, r);

        // The floor: the same items written by one bare prepared statement in one transaction.
        db.exec(QStringLiteral("DELETE FROM %1").arg(eidh));
        t0 = Clock::now();
        rawExec(db.handle(), "BEGIN IMMEDIATE");
        {
            RawStatement s(db.handle(), QStringLiteral("INSERT OR REPLACE INTO %1 (Code, Descr, MonMetr) VALUES (?, ?, ?)").arg(eidh));
            for (const RowValues& v : g_rows) s.bind(v).run();
        }
        rawExec(db.handle(), "COMMIT");
        recordFloor(state, "items", g_lines, secondsSince(t0), g_floor);
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(eidh)).toInt() != g_lines)
            state.SkipWithError("the floor missed items");
    }
}

VLT_BENCHMARK_ONCE(BM_ItemsImport);

}  // namespace

int main(int argc, char** argv) {
    return run(argc, argv, [] {
        CompanyYear root;
        g = &root;
        g_lines = small() ? 3000 : 1000000;
        if (const int n = qEnvironmentVariableIntValue("VELTRANO_BENCH_LINES"); n > 0) g_lines = n;
        g_file = QDir(root.db().dataRoot()).filePath(QStringLiteral("items.txt"));
        makeFile(g_file, g_lines);
        benchmark::RunSpecifiedBenchmarks();
        std::printf("generated items file: %d lines\n", g_lines);
        printRatio("items import", "items", g_rate, g_floor, 2.0);
        std::printf("items written: digest %s\n", g_digest.constData());
        g = nullptr;
    });
}
