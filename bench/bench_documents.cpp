// Storing and loading documents through the shared-record routines, each beside its floor: the
// same rows written or read with bare prepared SQLite statements on an identical data root.
//
//   bulk: N documents of three lines in one transaction (StoreNewDocument per document)
//   save: 1,000 more documents, each in a transaction of its own
//   load: one document by key (tblParastat.findKey + LoadParastat), random keys
//
// The floors write the same rows: the header, its lines and the usage counters of the accounts
// and of the special tax (UPDATE by key, for a document that has one), binding parameters made
// beforehand (texts in UTF-8) to bare prepared statements; the load floor selects the header and
// its lines by key and copies every column into the same record. Building the documents is timed
// on neither side.
//
// N = 100,000 documents; with VELTRANO_BENCH_SMALL set, N = 200 and 20 saves.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"
#include "RawSql.h"
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>
#include <stdexcept>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/SharedRecords.h"

using namespace vlt;

namespace {

const QString kAfm = QStringLiteral("099999999");
// The fiscal year's code: it names the year folder under the company's folder, becomes the
// session's CurrentXrisiCode and is bound into every floor header by FloorWriter::prepare.
constexpr int kYear = 1;
// Accounts seeded on each root; a line's account index is taken modulo this, so it runs 0 to 39
// and prime/sec turn it into "70".."73" and "00".."09".
constexpr int kAccounts = 40;

using vlt::bench::bindDocument;
using vlt::bench::bindLine;
using vlt::bench::documentInsertSql;
using vlt::bench::lineInsertSql;
using vlt::bench::RawStatement;
using vlt::bench::rawExec;
using vlt::bench::small;
// Also bounds the random load keys and is the first index of the saved documents, so saves never
// repeat a bulk document.
int bulkCount() { return small() ? 200 : 100000; }
int saveCount() { return small() ? 20 : 1000; }

// Special tax descriptions: seeded into EForoi with IsActive 0 and picked by i % 3 in
// makeDocument, so every tax a document names exists for the counter UPDATE.
const QString kTaxes[] = {QStringLiteral("Χαρτόσημο 3,6%"), QStringLiteral("Εισφορά ΟΓΑ"), QStringLiteral("Τέλος διαμονής")};
// Activity codes seeded into Mskk, index by index beside the kinds in Root's constructor; a line
// takes (i + n) % 3.
const QString kActivities[] = {QStringLiteral("47.11"), QStringLiteral("56.10"), QStringLiteral("01.11")};

// Account 25 gives "72"; with sec it forms the pair 72/05 written on a line.
QString prime(int account) { return QString::number(70 + account / 10); }
QString sec(int account) { return QStringLiteral("0%1").arg(account % 10); }

// The i-th generated document: three lines on three of the accounts, a special tax on three
// documents of four, a number of more than ten characters on one document of ten.
void makeDocument(int i, ParastatRec& p) {
    // Reset first: the routines reuse the session's CurrentParastat, so fields of the previous
    // document must not carry over.
    p = ParastatRec{};
    p.ParType = 1;
    p.ParCatType = QStringLiteral("ΤΠΥ");
    // Day 1 + i % 28, month 1 + (i / 28) % 12, as dd/mm/yyyy: i = 30 gives "03/02/2024".
    p.ParDate = QStringLiteral("%1/%2/2024").arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(1 + (i / 28) % 12, 2, 10, QLatin1Char('0'));
    // Documents 0, 10, 20, … get the prefixed number padded to eight digits, longer than ten
    // characters; the rest get 100000 + i, e.g. i = 7 gives "100007".
    p.ParNbr = i % 10 == 0 ? QStringLiteral("ΤΠΥ-Α-%1").arg(i, 8, 10, QLatin1Char('0')) : QString::number(100000 + i);
    // Nine digits from 100000000 upward: i = 1 gives "100007919".
    p.CustAFM = QString::number(100000000 + (i * 7919) % 90000000);
    p.KathFPA = 1;
    p.Senario = QStringLiteral("Πωλήσεις εμπορευμάτων");
    p.Aitia = QStringLiteral("Πώληση εμπορευμάτων");
    p.PayType = 1 + i % 2;
    // Only i % 4 == 3 goes without a special tax, so three documents of four carry one.
    if (i % 4 != 3) {
        p.EForosDescr = kTaxes[i % 3];
        p.EForosPoso = 1.5;
    }
    for (int n = 1; n <= 3; ++n) {
        KinisiRec& l = p.line(n);
        // Consecutive accounts wrapping at kAccounts: i = 0 uses 1, 2, 3; i = 13 uses 40 % 40 = 0,
        // then 1, 2.
        const int account = (i * 3 + n) % kAccounts;
        l.KinisiNbr = n;
        l.LogType = 1;
        l.LogPrimeLog = prime(account);
        l.LogSecLog = sec(account);
        l.LogFPAType = 1;
        l.LogFPAKat = 1;
        // E.g. account 1 gives "70.01.024".
        l.LogCode = prime(account) + QLatin1Char('.') + sec(account) + QStringLiteral(".024");
        l.LogDescr = QStringLiteral("Πωλήσεις εμπορευμάτων 24%");
        l.FPAValue = 24;
        // i = 5, n = 2: 107 net, 25.68 VAT, 132.68 total.
        l.KathariAxia = 100.0 + i % 100 + n;
        l.AxiaFPA = l.KathariAxia * 0.24;
        l.TotalAxia = l.KathariAxia + l.AxiaFPA;
        l.TaxisType = 1;
        l.TaxisFPAPer = true;
        l.TaxisFPAPerCode = QStringLiteral("303");
        l.TaxisE3 = true;
        l.TaxisE3Code = QStringLiteral("561");
        l.TaxisE3Prosimo = QStringLiteral("+");
        l.MSKKCode = kActivities[(i + n) % 3];
        // The header totals are the sums of the three lines.
        p.KathariAxia += l.KathariAxia;
        p.AxiaFPA += l.AxiaFPA;
        p.TotalAxia += l.TotalAxia;
    }
}

// One data root with a company, a fiscal year, accounts, special taxes and activities.
struct Root {
    QTemporaryDir dir;
    Session session;
    std::unique_ptr<TdmTables> dm;

    // Builds the company and year files under the temporary folder with its own session current,
    // then seeds accounts, taxes and activities in one transaction and restores whatever session
    // was current before.
    Root() {
        // Without a usable folder nothing below can be created, so construction fails outright.
        if (!dir.isValid()) throw std::runtime_error("no temporary folder");
        Session* previous = &Session::current();
        Session::setCurrent(&session);
        dm = std::make_unique<TdmTables>();
        session.dmTables = dm.get();
        dm->open(dir.path(), dir.path() + QStringLiteral("/work"));
        // The year folder is made before CreateXrisiFiles writes into it.
        QDir(dir.path()).mkpath(QStringLiteral("Data/") + kAfm + QStringLiteral("/%1").arg(kYear));
        dm->CreateCompanyFiles(QStringLiteral("Data/") + kAfm);
        session.CurrentCompany.AFM = kAfm;
        dm->BindCompanyTables(kAfm);
        dm->CreateXrisiFiles(QStringLiteral("Data/%1/%2").arg(kAfm).arg(kYear));
        session.CurrentCompany.CurrentXrisiCode = kYear;
        // BindCompanyTables runs a second time, now after the year's files exist and
        // CurrentXrisiCode is set; the first run came before either.
        dm->BindCompanyTables(kAfm);

        Database& db = dm->db();
        Transaction tx(db);
        // The starter chart of a new installation holds most of these accounts already.
        const QStringList logKey = dm->tbl(QStringLiteral("tblLog")).def().key;
        // Values 1, ?, ?, 1, 1 fill the five key columns of Log, so logKey must hold exactly five
        // names; the 1s match the LogType, LogFPAType and LogFPAKat set on every line, so each
        // line's account key exists; IsActive starts at 0.
        for (int a = 0; a < kAccounts; ++a)
            db.exec(QStringLiteral("INSERT OR IGNORE INTO %1 (%2, IsActive) VALUES (1, ?, ?, 1, 1, 0)")
                        .arg(db.qualified(Scope::Shared, QStringLiteral("Log")), logKey.join(QLatin1Char(','))),
                    {prime(a), sec(a)});
        // Taxes go in by the first key column only, inactive, so the first use raises the counter
        // to 1.
        const QString taxKey = dm->tbl(QStringLiteral("tblEForoi")).def().key.first();
        for (const QString& t : kTaxes)
            db.exec(QStringLiteral("INSERT INTO %1 (%2, IsActive) VALUES (?, 0)")
                        .arg(db.qualified(Scope::Shared, QStringLiteral("EForoi")), taxKey),
                    {t});
        // Paired with kActivities by position.
        const QString kinds[] = {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("3")};
        for (int k = 0; k < 3; ++k)
            db.exec(QStringLiteral("INSERT INTO %1 (Descr, F2, F3) VALUES ('', ?, ?)")
                        .arg(db.qualified(Scope::Company, QStringLiteral("Mskk"))),
                    {kActivities[k], kinds[k]});
        tx.commit();
        Session::setCurrent(previous);
    }
    Database& db() { return dm->db(); }
};

// Both point at Roots owned by main and are valid only while its lambda runs.
Root* g_routines = nullptr;  // written through the shared-record routines
Root* g_floor = nullptr;     // written with bare statements

// Makes the routines' root current, with the document cursors open as a document window has them.
void useRoutines() {
    // Called at the start of every routines benchmark, since the shared-record routines work
    // through the current session and its open cursors.
    Session::setCurrent(&g_routines->session);
    g_routines->dm->tbl(QStringLiteral("tblParastat")).open();
    g_routines->dm->tbl(QStringLiteral("tblKin")).open();
}

// ---- The floor: bare prepared statements on the raw connection ----------------------------

class FloorWriter {
public:
    // Prepares the four statements once on the root's raw connection; the handle is borrowed, so
    // the writer must not outlive the Root.
    explicit FloorWriter(Root& root) : m_db(root.db().handle()) {
        Database& d = root.db();
        const QStringList logKey = root.dm->tbl(QStringLiteral("tblLog")).def().key;
        const QString taxKey = root.dm->tbl(QStringLiteral("tblEForoi")).def().key.first();
        m_header = std::make_unique<RawStatement>(m_db, documentInsertSql(d.qualified(Scope::Year, QStringLiteral("Parastat"))));
        m_line = std::make_unique<RawStatement>(m_db, lineInsertSql(d.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
        // The counter rises by one from any positive value and restarts at 1 otherwise: 0 becomes
        // 1, 3 becomes 4. The five placeholders follow logKey's first five columns.
        m_account = std::make_unique<RawStatement>(
            m_db, QStringLiteral("UPDATE %1 SET IsActive = CASE WHEN IsActive > 0 THEN IsActive + 1 ELSE 1 END "
                                 "WHERE %2 = ? AND %3 = ? AND %4 = ? AND %5 = ? AND %6 = ?")
                      .arg(d.qualified(Scope::Shared, QStringLiteral("Log")), logKey[0], logKey[1], logKey[2], logKey[3], logKey[4]));
        m_tax = std::make_unique<RawStatement>(
            m_db, QStringLiteral("UPDATE %1 SET IsActive = CASE WHEN IsActive > 0 THEN IsActive + 1 ELSE 1 END WHERE %2 = ?")
                      .arg(d.qualified(Scope::Shared, QStringLiteral("EForoi")), taxKey));
    }

    // A document's parameters, made before the timing: the header, and for each stored line its
    // row and its account's key; the special tax when there is one.
    struct Prebuilt {
        vlt::bench::RowValues header;
        std::vector<vlt::bench::RowValues> lines, accounts;
        std::optional<vlt::bench::RowValues> tax;
    };
    // Makes every parameter ahead of time so store only binds and steps; out is reset so a shorter
    // document leaves no lines behind.
    static void prepare(const ParastatRec& p, Prebuilt& out) {
        out = Prebuilt{};
        const QString date = p.ParDate.str();
        // The record's dd/mm/yyyy date is stored as yyyy/mm/dd: "03/02/2024" becomes "2024/02/03".
        bindDocument(out.header, kYear, p, date.mid(6, 4) + QLatin1Char('/') + date.mid(3, 2) + QLatin1Char('/') + date.mid(0, 2));
        if (!p.EForosDescr.isEmpty()) out.tax.emplace().text(1, p.EForosDescr);
        for (int n = 1; n <= kMaxLines; ++n) {
            const KinisiRec& l = p.line(n);
            // A line without a number, with a zero total or without both account parts gets no row
            // and no counter.
            if (l.KinisiNbr == 0 || l.TotalAxia == 0.0 || l.LogPrimeLog.isEmpty() || l.LogSecLog.isEmpty()) continue;
            // The header's key is not known yet; store binds it to parameter 1 after the header is
            // inserted.
            bindLine(out.lines.emplace_back(), 0, l);
            // Parameters 1 to 5 in the order of the account UPDATE's placeholders.
            out.accounts.emplace_back().integer(1, l.LogType).text(2, l.LogPrimeLog).text(3, l.LogSecLog)
                .integer(4, l.LogFPAType).integer(5, l.LogFPAKat);
        }
    }

    // The bare SQL work of a save: the rows and the counters (the special tax's only when the
    // document has one).
    void store(const Prebuilt& p) {
        // The header goes first because its new row id becomes the lines' ParAA.
        m_header->bind(p.header).run();
        const qint64 aa = sqlite3_last_insert_rowid(m_db);
        if (p.tax) m_tax->bind(*p.tax).run();
        for (size_t n = 0; n < p.lines.size(); ++n) {
            // lines and accounts are filled side by side in prepare, so index n names the same
            // line in both.
            m_line->bind(p.lines[n]).integer(1, aa).run();
            m_account->bind(p.accounts[n]).run();
        }
    }
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db;
    std::unique_ptr<RawStatement> m_header, m_line, m_account, m_tax;
};

// Reads the header and the lines of one document into a record with two bare selects.
class FloorReader {
public:
    // Both selects are prepared once; load only rebinds the key and steps.
    explicit FloorReader(Root& root) {
        sqlite3* h = root.db().handle();
        Database& d = root.db();
        m_header = std::make_unique<RawStatement>(
            h, QStringLiteral("SELECT AA, CompYpokCode, CustAFM, YpokDescr, ParCatType, ParSeira, ParNbr, ParNbrPart2, ParType, "
                              "ParDate, KathFPA, CountryType, KathariAxia, AxiaFPA, TotalAxia, AAArticle, Senario, NoSyn, Aitia, "
                              "PayType, IsParoxi, EForosDescr, EForosPoso, EForosToSyn, EForosDescr2, EForosPoso2, TamiakiCode, "
                              "SendParToMyData, InvoiceMark FROM %1 WHERE AA = ?")
                   .arg(d.qualified(Scope::Year, QStringLiteral("Parastat"))));
        m_lines = std::make_unique<RawStatement>(
            h, QStringLiteral("SELECT KinisiNbr, LogCode, LogDescr, FPAValue, MSKK, KathariAxia, AxiaFPA, TotalAxia, LogType, "
                              "LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, EkpFPA, TaxisType, TaxisFPAPer, TaxisFPAPerCode, "
                              "TaxisFPAEka, TaxisFPAEkaCode, TaxisE3, TaxisE3Code, TaxisE3Prosimo, TaxisEnimSyn, CalcEForo, "
                              "GoToMYF, EidosKinisis, MSKKCode, ExeresiFPA FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr LIMIT 20")
                   .arg(d.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    }

    // A missing key leaves the header at its defaults, and the lines select still runs and finds
    // nothing.
    void load(int aa, ParastatRec& p) {
        p = ParastatRec{};
        RawStatement& h = *m_header;
        h.integer(1, aa);
        if (h.row()) {
            const QString date = h.col(9);
            p.AA = h.colInt(0); p.CompYpokCode = h.colInt(1); p.CustAFM = h.col(2); p.YpokDescr = h.col(3);
            // The number is stored in two columns and rejoined by concatenation.
            p.ParCatType = h.col(4); p.ParSeira = h.col(5); p.ParNbr = h.col(6) + h.col(7); p.ParType = h.colInt(8);
            // Back from yyyy/mm/dd: "2024/02/03" becomes "03/02/2024".
            p.ParDate = date.mid(8, 2) + QLatin1Char('/') + date.mid(5, 2) + QLatin1Char('/') + date.mid(0, 4);
            p.KathFPA = h.colInt(10); p.CountryType = h.colInt(11); p.KathariAxia = h.colReal(12);
            p.AxiaFPA = h.colReal(13); p.TotalAxia = h.colReal(14); p.AAArticle = h.colInt(15); p.Senario = h.col(16);
            p.NoSyn = h.colInt(17); p.Aitia = h.col(18); p.PayType = h.colInt(19); p.IsParoxi = h.colInt(20);
            p.EForosDescr = h.col(21); p.EForosPoso = h.colReal(22); p.EForosToSyn = h.colInt(23);
            p.EForosDescr2 = h.col(24); p.EForosPoso2 = h.colReal(25); p.TamiakiCode = h.col(26);
            p.SendParToMyData = h.colInt(27); p.InvoiceMARK = h.col(28);
            // Steps the header statement to its end, so each load runs it to completion.
            while (h.row()) {
            }
        }
        RawStatement& s = *m_lines;
        s.integer(1, aa);
        int n = 0;
        // Lines come in KinisiNbr order and fill the record's slots 1, 2, 3, … in turn.
        while (s.row()) {
            KinisiRec& l = p.line(++n);
            l.KinisiNbr = s.colInt(0); l.LogCode = s.col(1); l.LogDescr = s.col(2); l.FPAValue = s.colReal(3);
            l.MSKK = s.colReal(4); l.KathariAxia = s.colReal(5); l.AxiaFPA = s.colReal(6); l.TotalAxia = s.colReal(7);
            l.LogType = s.colInt(8); l.LogPrimeLog = s.col(9); l.LogSecLog = s.col(10); l.LogFPAType = s.colInt(11);
            l.LogFPAKat = s.colInt(12); l.EkpFPA = s.colInt(13); l.TaxisType = s.colInt(14); l.TaxisFPAPer = s.colInt(15);
            l.TaxisFPAPerCode = s.col(16); l.TaxisFPAEka = s.colInt(17); l.TaxisFPAEkaCode = s.col(18);
            l.TaxisE3 = s.colInt(19); l.TaxisE3Code = s.col(20); l.TaxisE3Prosimo = s.col(21);
            l.TaxisEnimSyn = s.colInt(22); l.CalcEForo = s.colInt(23); l.GoToMYF = s.colInt(24);
            l.EidosKinisis = s.col(25); l.MSKKCode = s.col(26); l.ExeresiFPA = s.colInt(27);
        }
    }

private:
    std::unique_ptr<RawStatement> m_header, m_lines;
};

// ---- Measurements ------------------------------------------------------------------------------

struct Rates {
    // Filled by the benchmarks and compared pair by pair in main.
    double bulk = 0, bulkFloor = 0, save = 0, saveFloor = 0, load = 0, loadFloor = 0;
} g_rates;

// The bulk runs time only the storing: each document is built (and the floor's parameters made)
// before its own timed part.
void BM_BulkRoutines(benchmark::State& state) {
    const int n = bulkCount();
    useRoutines();
    // StoreNewDocument takes no argument: each document is built in place in the session's current
    // record, which it stores.
    ParastatRec& p = g_routines->session.CurrentParastat;
    for (auto _ : state) {
        double secs = 0;
        auto t0 = std::chrono::steady_clock::now();
        // Opening and committing the one outer transaction count toward the timed seconds;
        // building documents does not.
        Transaction tx(g_routines->db());
        secs += vlt::bench::secondsSince(t0);
        for (int i = 0; i < n; ++i) {
            makeDocument(i, p);
            t0 = std::chrono::steady_clock::now();
            StoreNewDocument();
            secs += vlt::bench::secondsSince(t0);
        }
        t0 = std::chrono::steady_clock::now();
        tx.commit();
        secs += vlt::bench::secondsSince(t0);
        vlt::bench::recordRate(state, "docs", n, secs, g_rates.bulk);
    }
}

void BM_BulkFloor(benchmark::State& state) {
    const int n = bulkCount();
    FloorWriter w(*g_floor);
    ParastatRec p;
    FloorWriter::Prebuilt rows;
    for (auto _ : state) {
        double secs = 0;
        auto t0 = std::chrono::steady_clock::now();
        rawExec(w.db(), "BEGIN IMMEDIATE");
        secs += vlt::bench::secondsSince(t0);
        for (int i = 0; i < n; ++i) {
            makeDocument(i, p);
            // Parameters are made before the timer starts, matching the routines side where only
            // StoreNewDocument is timed.
            FloorWriter::prepare(p, rows);
            t0 = std::chrono::steady_clock::now();
            w.store(rows);
            secs += vlt::bench::secondsSince(t0);
        }
        t0 = std::chrono::steady_clock::now();
        rawExec(w.db(), "COMMIT");
        secs += vlt::bench::secondsSince(t0);
        vlt::bench::recordRate(state, "docs", n, secs, g_rates.bulkFloor);
    }
}

void BM_SaveRoutines(benchmark::State& state) {
    const int n = saveCount();
    useRoutines();
    ParastatRec& p = g_routines->session.CurrentParastat;
    for (auto _ : state) {
        double secs = 0;
        for (int i = 0; i < n; ++i) {
            // Indices from bulkCount() on, so these documents differ from the bulk ones.
            makeDocument(bulkCount() + i, p);
            const auto t0 = std::chrono::steady_clock::now();
            StoreNewDocument();
            secs += vlt::bench::secondsSince(t0);
        }
        vlt::bench::recordRate(state, "docs", n, secs, g_rates.save);
    }
}

void BM_SaveFloor(benchmark::State& state) {
    const int n = saveCount();
    FloorWriter w(*g_floor);
    ParastatRec p;
    FloorWriter::Prebuilt rows;
    for (auto _ : state) {
        double secs = 0;
        for (int i = 0; i < n; ++i) {
            makeDocument(bulkCount() + i, p);
            FloorWriter::prepare(p, rows);
            const auto t0 = std::chrono::steady_clock::now();
            // Each floor save opens and commits its own transaction inside the timed part, so the
            // commit's cost counts as it does for a routines save.
            rawExec(w.db(), "BEGIN IMMEDIATE");
            w.store(rows);
            rawExec(w.db(), "COMMIT");
            secs += vlt::bench::secondsSince(t0);
        }
        vlt::bench::recordRate(state, "docs", n, secs, g_rates.saveFloor);
    }
}

// Random keys among the stored documents (AA runs from 1 on both roots).
struct Keys {
    quint32 x = 12345;
    // A linear congruential step; the low eight bits are dropped and the result folded into
    // 1..bulkCount(), e.g. 1..200 with VELTRANO_BENCH_SMALL set.
    int next() {
        x = x * 1664525u + 1013904223u;
        return 1 + int((x >> 8) % quint32(bulkCount()));
    }
};

void BM_LoadRoutines(benchmark::State& state) {
    useRoutines();
    Table& par = g_routines->dm->tbl(QStringLiteral("tblParastat"));
    Keys keys;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // findKey positions the Parastat cursor on the key; LoadParastat then reads that document
        // into the session's current record.
        if (!par.findKey({keys.next()})) state.SkipWithError("document not found");
        LoadParastat();
        benchmark::DoNotOptimize(g_routines->session.CurrentParastat.line(3).TotalAxia);
    }
    // The rate uses wall time over the whole loop, framework bookkeeping included, on both load
    // sides alike.
    g_rates.load = double(state.iterations()) / vlt::bench::secondsSince(t0);
    state.counters["docs_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LoadFloor(benchmark::State& state) {
    FloorReader r(*g_floor);
    ParastatRec p;
    Keys keys;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        r.load(keys.next(), p);
        benchmark::DoNotOptimize(p.line(3).TotalAxia);
    }
    g_rates.loadFloor = double(state.iterations()) / vlt::bench::secondsSince(t0);
    state.counters["docs_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Registration order is run order: loads need the bulk documents' keys 1..N. The stores run once
// because a second iteration would store the same documents again.
BENCHMARK(BM_BulkRoutines)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRoutines)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
// The loads change nothing, so the framework picks their iteration count.
BENCHMARK(BM_LoadRoutines)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFloor)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    return vlt::bench::run(argc, argv, [&] {
        // Both roots are fully built before any benchmark runs; each constructor restores the
        // session that was current before it.
        Root routines, floor;
        g_routines = &routines;
        g_floor = &floor;
        benchmark::RunSpecifiedBenchmarks();
        std::printf("documents of three lines; N = %d, saves = %d\n", bulkCount(), saveCount());
        vlt::bench::printRatio("bulk", "docs", g_rates.bulk, g_rates.bulkFloor, 2.0);
        vlt::bench::printRatio("save", "docs", g_rates.save, g_rates.saveFloor, 1.3);
        vlt::bench::printRatio("load", "docs", g_rates.load, g_rates.loadFloor, 2.0);
        // Cleared before routines and floor are destroyed, so no session pointer outlives them.
        Session::setCurrent(nullptr);
    });
}
