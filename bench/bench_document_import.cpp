// The import of sales from a commercial program's files, beside its floor:
//
//   fixed records: `ImportFixedRecords` over a file of N records (Windows Greek), two records per
//                  document (one at 24 %, one at 13 %), so N/2 documents of two lines each;
//   listing:       `ImportListing` over a listing of N lines (DOS Greek): a date line before every
//                  hundred documents, each document a document line with its 24 % amount and an
//                  amount line at 13 %;
//   floor of each: a bare prepared INSERT of the same document headers and lines (their values
//                  made, in UTF-8, before the clock starts) in one transaction on the raw
//                  connection, into the same empty tables.
//
// Each is timed over three alternating rounds (the import, then its floor) after one untimed
// write of the floor; the rates are over the three.
//
// The import's progress callback is the window's: a clock read per record, the label written a
// few times a second.
//
// Last, for each import a digest of what it wrote and reported: every row of the headers and the
// lines in rowid order, every column, and the result's counts and texts. Two builds that print the
// same digests on the same files write the same documents.
//
// N = 1,000,000 lines each; with VELTRANO_BENCH_SMALL set, N = 3,000; with VELTRANO_BENCH_LINES=n
// (by hand only, for profiling) N = n.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "DocumentYear.h"
#include "RawSql.h"

#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "documents/entry/LineMath.h"
#include "platform/Table.h"
#include "import/DocumentImport.h"

using namespace vlt;
using namespace vlt::bench;

namespace {

QString gu8(const char* s) { return QString::fromUtf8(s); }

CompanyYear* g = nullptr;
int g_lines = 0;
import::ProtypoSysxRec g_mapping;

// A generated file and the rows its import writes.
struct Generated {
    QString file;
    QByteArray digest;  // of what the import wrote and reported
    std::vector<RowValues> headers;
    std::vector<std::vector<RowValues>> lines;  // per document, ParAA left for the floor to bind
    int documents = 0;
    double rate = 0, floor = 0;
};
Generated g_fixed, g_listing;

double cents(double x) { return std::floor(x * 100 + 0.5) / 100; }

QString dateOf(int doc) {
    const QDate d = QDate(2024, 1, 1).addDays((doc / 1500) % 366);
    return d.toString(QStringLiteral("yyyy/MM/dd"));
}

// The header and the two lines the import writes for a sale of net a at 24 % and b at 13 % (the
// rates of 2024): each line as the entry window computes it from its net, the header their sums.
void expect(Generated& g, const QString& date, const QString& nbr, const QString& syn, double a, double b) {
    const documents::lines::LineAmounts la = documents::lines::fromNet(24, a), lb = documents::lines::fromNet(13, b);
    const double va = la.vat, vb = lb.vat;
    const double n = cents(la.net + lb.net), v = cents(va + vb), t = cents(la.total + lb.total);
    RowValues h;
    h.integer(1, 1).integer(2, CompanyYear::kYear).text(3, date).text(4, gu8("ΤΠ")).text(5, nbr).real(6, n).real(7, v)
        .real(8, t).text(9, syn).integer(10, 0);
    g.headers.push_back(std::move(h));
    std::vector<RowValues> ls;
    const struct {
        const char* code;
        int kat;
        double rate, x, vat;
    } parts[] = {{"70.00.024", 1, 24, a, va}, {"70.00.013", 2, 13, b, vb}};
    int k = 0;
    for (const auto& p : parts) {
        static QHash<QString, QString> descrs;  // by class and date
        const QString key = QString::number(p.kat) + date;
        auto it = descrs.find(key);
        if (it == descrs.end()) {
            QString d;
            dmTables().LogDescrWithVat(QStringLiteral("70"), QStringLiteral("00"), d, p.kat, 1, date);
            it = descrs.insert(key, d);
        }
        const QString& descr = *it;
        RowValues l;
        l.integer(2, ++k).text(3, QString::fromLatin1(p.code)).text(4, descr).real(5, p.rate).real(6, p.x).real(7, p.vat)
            .real(8, cents(p.x + p.vat)).integer(9, 1).text(10, QStringLiteral("70")).text(11, QStringLiteral("00")).integer(12, 1)
            .integer(13, p.kat);
        ls.push_back(std::move(l));
    }
    g.lines.push_back(std::move(ls));
    ++g.documents;
}

QString amountText(double x) { return QString::number(x, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

import::ProtypoFileRec fixedLayout() {
    import::ProtypoFileRec l;
    l.LinesPerRec = 1;
    l.Fields[import::fDate] = {1, 10};
    l.Fields[import::fParCode] = {12, 5};
    l.Fields[import::fParNbr] = {18, 10};
    l.Fields[import::fSyn] = {29, 30};
    l.Fields[import::fKathari19] = {60, 12};
    l.Fields[import::fKathari9] = {73, 12};
    return l;
}

import::ProtypoFileRec listingLayout() {
    import::ProtypoFileRec l;
    l.ThesiAxia = 3;
    l.Fields[import::fDate] = {3, 10};
    l.Fields[import::fParCode] = {3, 6};
    l.Fields[import::fParNbr] = {10, 10};
    l.Fields[import::fSyn] = {21, 30};
    for (int f = import::fMhYpok; f <= import::fKathari3; ++f) l.Fields[size_t(f)] = {70, 12};
    return l;
}

void flush(QFile& f, QByteArray& chunk, bool always) {
    if (always || chunk.size() > (1 << 20)) {
        f.write(chunk);
        chunk.clear();
    }
}

void makeFixed(const QString& path, int n) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("no import file");
    QStringEncoder enc("windows-1253");
    QByteArray chunk;
    for (int doc = 0; 2 * doc < n; ++doc) {
        const QString date = dateOf(doc);
        const QString shown = FlipDateOrder(date);
        const QString nbr = QString::number(doc + 1);
        const QString syn = gu8("ΠΕΛΑΤΗΣ %1").arg(doc % 977);
        const double a = 10 + doc % 500 + 0.25, b = 3 + doc % 70 + 0.5;
        for (int half = 0; half < 2 && 2 * doc + half < n; ++half) {
            QString line(86, QLatin1Char(' '));
            line.replace(0, 10, shown);
            line.replace(11, 3, gu8("ΤΙΜ"));
            line.replace(17, nbr.size(), nbr);
            line.replace(28, syn.size(), syn);
            const QString amount = amountText(half == 0 ? a : b).rightJustified(12, QLatin1Char(' '));
            line.replace(half == 0 ? 59 : 72, 12, amount);
            chunk += enc(line);
            chunk += "\r\n";
        }
        expect(g_fixed, date, nbr, syn, a, b);
        flush(f, chunk, false);
    }
    flush(f, chunk, true);
}

void makeListing(const QString& path, int n) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("no listing file");
    QByteArray chunk;
    int written = 0, doc = 0;
    while (written + 2 <= n) {
        const QString date = dateOf(doc);
        if (doc % 100 == 0) {
            chunk += StrTo737(QStringLiteral("  ") + FlipDateOrder(date) + QStringLiteral("\r\n"));
            ++written;
            if (written + 2 > n) break;
        }
        const QString nbr = QString::number(doc + 1);
        const QString syn = gu8("ΠΕΛΑΤΗΣ %1").arg(doc % 977);
        const double a = 10 + doc % 500 + 0.25, b = 3 + doc % 70 + 0.5;
        QString docLine(103, QLatin1Char(' '));
        docLine.replace(2, 3, gu8("ΤΙΜ"));
        docLine.replace(9, nbr.size(), nbr);
        docLine.replace(20, syn.size(), syn);
        docLine.replace(69, 12, amountText(a).rightJustified(12, QLatin1Char(' ')));
        docLine.replace(100, 2, QStringLiteral("24"));
        QString amountLine(103, QLatin1Char(' '));
        amountLine.replace(69, 12, amountText(b).rightJustified(12, QLatin1Char(' ')));
        amountLine.replace(100, 2, QStringLiteral("13"));
        chunk += StrTo737(docLine + QStringLiteral("\r\n") + amountLine + QStringLiteral("\r\n"));
        written += 2;
        expect(g_listing, date, nbr, syn, a, b);
        ++doc;
        flush(f, chunk, false);
    }
    flush(f, chunk, true);
}

// The year emptied as it was new: no documents, and the tables' counters back at 0, so that every
// write numbers its documents from 1 (the digests name the rows by their rowid).
void clearYear(Database& db) {
    db.exec(QStringLiteral("DELETE FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    db.exec(QStringLiteral("DELETE FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))));
    db.exec(QStringLiteral("DELETE FROM %1.sqlite_sequence WHERE name IN ('Parastat', 'Kiniseis')").arg(db.schemaOf(Scope::Year)));
}

// Every row of the headers and the lines in rowid order, every column with its type, and what the
// result reports.
QByteArray digestOf(Database& db, const import::ImportResult& r) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto number = [&](qint64 v) { h.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); };
    const auto text = [&](const QString& t) {
        number(t.size());
        h.addData(QByteArrayView(reinterpret_cast<const char*>(t.utf16()), t.size() * 2));
    };
    for (int v : {int(r.status), int(r.listing), r.read, r.written, r.existingSkipped, r.dashLines, r.documents, r.line,
                  r.record, r.fileLine, int(r.codePassed), int(r.datePassed), int(r.amountsPassed)})
        number(v);
    // The file's folder is a new temporary one each run: its name alone.
    for (const QString& t : {r.code, r.text, r.message, r.date, QFileInfo(r.fileName).fileName(), r.detail}) text(t);
    for (const char* table : {"Parastat", "Kiniseis"}) {
        const QByteArray sql = QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid")
                                   .arg(db.qualified(Scope::Year, QString::fromLatin1(table)))
                                   .toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.handle()));
        const int columns = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                const int type = sqlite3_column_type(st, i);
                number(type);
                if (type == SQLITE_INTEGER) {
                    number(sqlite3_column_int64(st, i));
                } else if (type == SQLITE_FLOAT) {
                    const double d = sqlite3_column_double(st, i);
                    h.addData(QByteArrayView(reinterpret_cast<const char*>(&d), sizeof d));
                } else if (type != SQLITE_NULL) {
                    const char* t = static_cast<const char*>(sqlite3_column_blob(st, i));
                    const int n = sqlite3_column_bytes(st, i);
                    number(n);
                    h.addData(QByteArrayView(t, n));
                }
            }
        }
        sqlite3_finalize(st);
    }
    return h.result().toHex();
}

// The floor: the same headers and lines by two bare prepared statements in one transaction.
void writeFloor(Database& db, const Generated& gen) {
    rawExec(db.handle(), "BEGIN IMMEDIATE");
    {
        RawStatement h(db.handle(),
                       QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, CustAFM, "
                                      "YpokDescr, KathFPA, CountryType, KathariAxia, AxiaFPA, TotalAxia, AAArticle, Senario, "
                                      "NoSyn, Aitia, PayType, IsParoxi, EForosDescr, EForosPoso, EForosPoso2, ParNbrPart2, "
                                      "IsFromEmporiko) VALUES (?, ?, 0, ?, ?, ?, '', '', 0, 0, ?, ?, ?, 0, '', 1, ?, 1, ?, "
                                      "'', 0, 0, '', 1)")
                           .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))));
        RawStatement l(db.handle(),
                       QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogDescr, FPAValue, MSKK, KathariAxia, "
                                      "AxiaFPA, TotalAxia, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, GoToMYF) "
                                      "VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 1)")
                           .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
        for (size_t d = 0; d < gen.headers.size(); ++d) {
            h.bind(gen.headers[d]).run();
            const qint64 aa = sqlite3_last_insert_rowid(db.handle());
            for (const RowValues& v : gen.lines[d]) l.bind(v).integer(1, aa).run();
        }
    }
    rawExec(db.handle(), "COMMIT");
}

int rounds() { return 3; }

void runImport(benchmark::State& state, Generated& gen, bool listing) {
    g->makeCurrent();
    Database& db = g->db();
    import::ImportInput in;
    in.fileName = gen.file;
    in.fileType = 1;
    in.layout = listing ? listingLayout() : fixedLayout();
    in.mapping = g_mapping;
    const EdraRec company = Session::current().CurrentCompany;
    // The first million rows written in the process grow the database file and fill SQLite's page
    // cache: the import that came first paid for it alone (the same listing measured 1.8 to 2.0
    // against its floor run first, 1.4 to 1.5 run second). One write of the floor, untimed, grows
    // both; then three alternating rounds, each the import and then its floor, summed, so that
    // each reading takes its share of the machine's noise.
    clearYear(db);
    writeFloor(db, gen);
    for (auto _ : state) {
        double secs = 0, floorSecs = 0;
        for (int round = 0; round < rounds(); ++round) {
            clearYear(db);
            QElapsedTimer shown;
            shown.start();
            int updates = 0;
            const import::ImportProgress progress = [&](int, int) {
                if (shown.elapsed() < 100) return;
                shown.restart();
                ++updates;
            };
            auto t0 = Clock::now();
            const import::ImportResult r =
                listing ? import::importListing(db, company, in, progress) : import::importFixedRecords(db, company, in, progress);
            secs += secondsSince(t0);
            benchmark::DoNotOptimize(updates);
            if (r.status != import::ImportResult::Done || r.documents != gen.documents)
                state.SkipWithError("the import missed documents");
            const QByteArray digest = digestOf(db, r);
            if (round > 0 && digest != gen.digest) state.SkipWithError("two imports of the same file wrote different documents");
            gen.digest = digest;

            clearYear(db);
            t0 = Clock::now();
            writeFloor(db, gen);
            floorSecs += secondsSince(t0);
        }
        recordRate(state, "lines", rounds() * g_lines, secs, gen.rate);
        recordFloor(state, "lines", rounds() * g_lines, floorSecs, gen.floor);
    }
}

void BM_FixedRecordsImport(benchmark::State& state) { runImport(state, g_fixed, false); }
void BM_ListingImport(benchmark::State& state) { runImport(state, g_listing, true); }

VLT_BENCHMARK_ONCE(BM_FixedRecordsImport);
VLT_BENCHMARK_ONCE(BM_ListingImport);

void makeMapping(Database& db) {
    db.exec(QStringLiteral("INSERT INTO %1 (ProtypoDescr) VALUES (?)").arg(db.qualified(Scope::Company, QStringLiteral("PSysx"))),
            {gu8("ΕΜΠΟΡΙΚΟ")});
    const int id = int(db.lastInsertId());
    db.exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode) VALUES (?, ?)").arg(db.qualified(Scope::Company, QStringLiteral("SysxMast"))),
            {id, gu8("ΤΠ")});
    db.exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode, EmpParCode, PrimeLog, SecLog) VALUES (?, ?, ?, '70', '00')")
                .arg(db.qualified(Scope::Company, QStringLiteral("SysxDet"))),
            {id, gu8("ΤΠ"), gu8("ΤΙΜ")});
    g_mapping = import::loadProtypoSysx(db, id);
}

}  // namespace

int main(int argc, char** argv) {
    return run(argc, argv, [] {
        CompanyYear root;
        g = &root;
        root.makeCurrent();
        g_lines = small() ? 3000 : 1000000;
        if (const int n = qEnvironmentVariableIntValue("VELTRANO_BENCH_LINES"); n > 0) g_lines = n;
        makeMapping(root.db());
        // The lines' descriptions are read from the accounts and the VAT rates.
        OpenForCall prime(dmTables().tbl(QStringLiteral("tblPrimeLog"))), sec(dmTables().tbl(QStringLiteral("tblSecLog")));
        g_fixed.file = QDir(root.db().dataRoot()).filePath(QStringLiteral("sales.txt"));
        g_listing.file = QDir(root.db().dataRoot()).filePath(QStringLiteral("listing.txt"));
        makeFixed(g_fixed.file, g_lines);
        makeListing(g_listing.file, g_lines);
        benchmark::RunSpecifiedBenchmarks();
        std::printf("generated fixed-record file: %d lines, %d documents; listing: %d lines, %d documents\n", g_lines,
                    g_fixed.documents, g_lines, g_listing.documents);
        printRatio("fixed-record import", "lines", g_fixed.rate, g_fixed.floor, 2.0);
        printRatio("listing import", "lines", g_listing.rate, g_listing.floor, 2.0);
        std::printf("written: fixed records digest %s; listing digest %s\n", g_fixed.digest.constData(),
                    g_listing.digest.constData());
        g = nullptr;
    });
}
