#pragma once
// A generated fiscal year of documents for the benchmarks: a data root with one company and its
// fiscal year 2024 (code 1) bound, the shipped chart and document types, a set of counterparties,
// and N documents of three lines with their counterparty and cash movements, fixed assets and
// usage counters, written with bare prepared statements in one transaction.
//
//   CompanyYear root;                               // empty company, year bound, session its own
//   DocumentMaker maker(root.db());                 // document i of the generated year
//   generateDocumentYear(root, maker, 100000);      // documents 0 .. N-1, AA = i + 1
//
// RawDocumentWriter is also the floor the store's save and delete are measured against: the same
// rows written or removed by bare SQLite statements on the raw connection.
//
// Document i: an income invoice "ΤΠ" (four in five) or an expense invoice "ΤΑ"; dated day i mod 366
// of 2024 (with VELTRANO_BENCH_ENTRY_ORDER set, by hand: dates in the order of i); number i + 1;
// counterparty i mod kCounterparties; paid in cash when i is a multiple of 3 (then a second
// movement row), on credit otherwise; three lines on accounts of its side,
// 10.00 to 1,009.00 net at 24%; every hundredth document (an expense one) carries its first line
// on first-level account "10" and so a fixed asset.
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <array>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Records.h"
#include "core/Session.h"
#include "platform/Storage.h"
#include "BenchSupport.h"
#include "RawSql.h"

namespace vlt::bench {

// A data root (temporary folder) with a company and its fiscal year 2024 (code 1) bound, and a
// session of its own (made current while the root is built).
class CompanyYear {
public:
    static constexpr const char* kAfm = "099999999";
    static constexpr int kYear = 1;

    CompanyYear() {
        if (!m_dir.isValid()) throw std::runtime_error("no temporary folder");
        // VELTRANO_BENCH_KEEP (by hand): the data root stays behind for a look at its files.
        if (qEnvironmentVariableIsSet("VELTRANO_BENCH_KEEP")) {
            m_dir.setAutoRemove(false);
            std::fprintf(stderr, "data root kept: %s\n", qPrintable(m_dir.path()));
        }
        Session* previous = &Session::current();
        makeCurrent();
        m_dm = std::make_unique<TdmTables>();
        m_session.dmTables = m_dm.get();
        m_dm->open(m_dir.path(), m_dir.path() + QStringLiteral("/work"));
        const QString afm = QString::fromLatin1(kAfm);
        QDir(m_dir.path()).mkpath(QStringLiteral("Data/%1/%2").arg(afm).arg(kYear));
        m_dm->CreateCompanyFiles(QStringLiteral("Data/") + afm);
        EdraRec& c = m_session.CurrentCompany;
        c.AFM = afm;
        m_dm->BindCompanyTables(afm);
        m_dm->CreateXrisiFiles(QStringLiteral("Data/%1/%2").arg(afm).arg(kYear));
        c.CurrentXrisiCode = kYear;
        c.XrisiStartDate = QStringLiteral("2024/01/01");
        c.XrisiEndDate = QStringLiteral("2024/12/31");
        m_dm->BindCompanyTables(afm);
        Session::setCurrent(previous);
    }
    ~CompanyYear() {
        if (&Session::current() == &m_session) Session::setCurrent(nullptr);
    }

    void makeCurrent() { Session::setCurrent(&m_session); }
    Database& db() { return m_dm->db(); }
    TdmTables& dm() { return *m_dm; }
    Session& session() { return m_session; }

private:
    QTemporaryDir m_dir;
    Session m_session;
    std::unique_ptr<TdmTables> m_dm;
};

// Document i of a generated year.
class DocumentMaker {
public:
    static constexpr int kCounterparties = 2000;

    explicit DocumentMaker(Database& db) {
        // The accounts of each side in the shipped chart; expense lines keep off group "10".
        const auto keys = [&](const char* where) {
            std::vector<Account> out;
            db.forEach(QStringLiteral("SELECT Type, PrimeLog, SecLog, FPAType, FPAKat FROM %1 WHERE %2 AND FPAType = 1 AND FPAKat = 1 "
                                      "ORDER BY PrimeLog, SecLog")
                           .arg(db.qualified(Scope::Shared, QStringLiteral("Log")), QString::fromLatin1(where)),
                       {}, [&](const Row& r) {
                           out.push_back({int(r.integer(0)), r.text(1), r.text(2), int(r.integer(3)), int(r.integer(4))});
                           return true;
                       });
            if (out.empty()) throw std::runtime_error("the chart holds no accounts for generated documents");
            return out;
        };
        m_income = keys("Type = 1");
        m_expense = keys("Type = 2 AND PrimeLog <> '10'");
    }

    static QString counterpartyAfm(int c) { return QStringLiteral("1%1").arg(c, 8, 10, QLatin1Char('0')); }
    static bool isIncome(int i) { return i % 5 != 4; }
    static bool inCash(int i) { return i % 3 == 0; }
    static bool hasFixedAsset(int i) { return i % 100 == 99; }
    // The first document from i on that is income on credit without fixed asset (one header,
    // three lines and one movement row).
    static int nextIncomeOnCredit(int i) {
        while (!isIncome(i) || inCash(i)) ++i;
        return i;
    }

    // VELTRANO_BENCH_ENTRY_ORDER (by hand): the dates follow the documents' order, as in a year
    // entered day by day (documents per day: the year's size over 366); otherwise document i is
    // dated day i % 366, so that neighbours in the table lie far apart in the date index.
    void entryOrder(int documents) const { m_perDay = (documents + 365) / 366; }
    int dayOf(int i) const { return m_perDay > 0 ? std::min(365, i / m_perDay) : i % 366; }

    ParastatRec make(int i) const {
        ParastatRec p;
        const bool income = isIncome(i);
        p.ParType = income ? 1 : 2;
        p.ParCatType = income ? QStringLiteral("ΤΠ") : QStringLiteral("ΤΑ");
        p.ParDate = QDate(2024, 1, 1).addDays(dayOf(i)).toString(QStringLiteral("dd/MM/yyyy"));
        p.ParNbr = QString::number(i + 1);
        p.CustAFM = counterpartyAfm(i % kCounterparties);
        p.KathFPA = 1;
        p.PayType = inCash(i) ? 1 : 2;
        p.Aitia = income ? QStringLiteral("Πώληση εμπορευμάτων") : QStringLiteral("Αγορά εμπορευμάτων");
        const std::vector<Account>& accounts = income ? m_income : m_expense;
        for (int n = 1; n <= 3; ++n) {
            Account a = accounts[size_t(i * 3 + n) % accounts.size()];
            if (n == 1 && hasFixedAsset(i)) a = {2, QStringLiteral("10"), QStringLiteral("00"), 1, 1};
            KinisiRec& l = p.line(n);
            l.KinisiNbr = n;
            l.LogType = a.type;
            l.LogPrimeLog = a.prime;
            l.LogSecLog = a.sec;
            l.LogFPAType = a.fpaType;
            l.LogFPAKat = a.fpaKat;
            l.LogCode = a.prime + QLatin1Char('.') + a.sec + QStringLiteral(".024");
            l.LogDescr = income ? QStringLiteral("Πωλήσεις εμπορευμάτων 24%") : QStringLiteral("Αγορές εμπορευμάτων 24%");
            l.FPAValue = 24;
            l.KathariAxia = 10.0 + i % 997 + n;
            l.AxiaFPA = Round2(l.KathariAxia * 0.24);
            l.TotalAxia = l.KathariAxia + l.AxiaFPA;
            p.KathariAxia += l.KathariAxia;
            p.AxiaFPA += l.AxiaFPA;
            p.TotalAxia += l.TotalAxia;
        }
        return p;
    }

private:
    struct Account {
        int type;
        QString prime, sec;
        int fpaType, fpaKat;
    };
    std::vector<Account> m_income, m_expense;
    mutable int m_perDay = 0;  // documents a day in entry order; 0: dates spread over the year
};

// Writes and removes a document's rows with bare statements: header, lines, the counters of the
// lines' accounts, of the first special tax and of the counterparty, the movements of a generated
// document (a charge or credit of its total, and the cash row when paid in cash) and the fixed
// assets of its lines on "10" (valued at their net). The caller opens and ends the transaction.
class RawDocumentWriter {
public:
    explicit RawDocumentWriter(Database& d) : m_db(d.handle()) {
        const QString par = d.qualified(Scope::Year, QStringLiteral("Parastat"));
        const QString kin = d.qualified(Scope::Year, QStringLiteral("Kiniseis"));
        const QString log = d.qualified(Scope::Shared, QStringLiteral("Log"));
        const QString eforoi = d.qualified(Scope::Shared, QStringLiteral("EForoi"));
        const QString syn = d.qualified(Scope::Shared, QStringLiteral("Syn"));
        const QString synalag = d.qualified(Scope::Company, QStringLiteral("Synalag"));
        const QString pag = d.qualified(Scope::Company, QStringLiteral("Pag"));
        const QString aposv = d.qualified(Scope::Company, QStringLiteral("PagAposv"));
        const auto make = [&](const QString& sql) { return std::make_unique<RawStatement>(m_db, sql); };
        m_header = make(documentInsertSql(par));
        m_line = make(lineInsertSql(kin));
        const QString logKey = QStringLiteral("WHERE Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? AND FPAKat = ?");
        m_raiseAccount = make(QStringLiteral("UPDATE %1 SET IsActive = CASE WHEN IsActive > 0 THEN IsActive + 1 ELSE 1 END %2").arg(log, logKey));
        m_lowerAccount = make(QStringLiteral("UPDATE %1 SET IsActive = CASE WHEN IsActive > 0 THEN IsActive - 1 ELSE 0 END %2").arg(log, logKey));
        m_raiseTax = make(QStringLiteral("UPDATE %1 SET IsActive = CASE WHEN IsActive > 0 THEN IsActive + 1 ELSE 1 END WHERE ForosDescr = ?").arg(eforoi));
        m_lowerTax = make(QStringLiteral("UPDATE %1 SET IsActive = CASE WHEN IsActive > 0 THEN IsActive - 1 ELSE 0 END WHERE ForosDescr = ?").arg(eforoi));
        m_counterparty = make(QStringLiteral("UPDATE %1 SET IsActive = IsActive + ? WHERE Afm = ?").arg(syn));
        m_movement = make(QStringLiteral("INSERT INTO %1 (SynAFM, CompYpokCode, SynYpokDescr, KinDate, KinDateForShow, KinisiType, "
                                         "KinisiTypeStr, Poso, ParAA, ParInfo) VALUES (?,?,?,?,?,?,?,?,?,?)")
                              .arg(synalag));
        m_asset = make(QStringLiteral("INSERT INTO %1 (YpokCode, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow, ParAA) VALUES (?,?,?,?,?,?)").arg(pag));
        // The leading fields of UniqueParIdx, and the counterparty for a document that is not income.
        const QString duplicate = QStringLiteral("SELECT 1 FROM %1 WHERE CompYpokCode = ? AND ParDate = ? AND ParCatType = ? AND ParNbr = ?").arg(par);
        m_duplicateIncome = make(duplicate + QStringLiteral(" LIMIT 1"));
        m_duplicateOther = make(duplicate + QStringLiteral(" AND CustAFM = ? LIMIT 1"));
        m_readHeader = make(QStringLiteral("SELECT ParDate, CustAFM, EForosDescr FROM %1 WHERE AA = ?").arg(par));
        m_readLines = make(QStringLiteral("SELECT LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat FROM %1 WHERE ParAA = ?").arg(kin));
        m_deleteMovements = make(QStringLiteral("DELETE FROM %1 WHERE ParAA = ? AND KinDate = ?").arg(synalag));
        m_deleteAposv = make(QStringLiteral("DELETE FROM %1 WHERE PagioAA IN (SELECT AA FROM %2 WHERE ParAA = ? AND BuyDate = ?)").arg(aposv, pag));
        m_deleteAssets = make(QStringLiteral("DELETE FROM %1 WHERE ParAA = ? AND BuyDate = ?").arg(pag));
        m_deleteLines = make(QStringLiteral("DELETE FROM %1 WHERE ParAA = ?").arg(kin));
        m_deleteHeader = make(QStringLiteral("DELETE FROM %1 WHERE AA = ?").arg(par));
    }

    sqlite3* handle() const { return m_db; }

    // Stores a generated document; returns its AA.
    int store(const ParastatRec& p) {
        const QString date = FlipDateOrder(p.ParDate);
        bindDocument(*m_header, CompanyYear::kYear, p, date).run();
        const int aa = int(sqlite3_last_insert_rowid(m_db));
        if (!p.EForosDescr.isEmpty()) m_raiseTax->text(1, p.EForosDescr).run();
        for (const KinisiRec& l : p.Lines) {
            if (l.KinisiNbr == 0) continue;
            bindLine(*m_line, aa, l).run();
            account(*m_raiseAccount, l);
            if (l.LogPrimeLog.str() == QLatin1String("10"))
                m_asset->integer(1, p.CompYpokCode).real(2, l.KathariAxia).real(3, l.KathariAxia).text(4, date)
                    .text(5, p.ParDate).integer(6, aa).run();
        }
        m_counterparty->integer(1, 1).text(2, p.CustAFM).run();
        const bool income = p.ParType == 1;
        const QString info = (p.ParCatType.str() + QStringLiteral(" - ") + p.ParNbr.str()).left(20);
        movement(p, aa, date, income ? 1 : 2, income ? QStringLiteral("Χρέωση") : QStringLiteral("Πίστωση"), info);
        if (p.PayType == 1)
            movement(p, aa, date, income ? 3 : 5,
                     income ? QStringLiteral("Είσπραξη από Πελάτη (Μετρητά)") : QStringLiteral("Πληρωμή σε Προμηθευτή (Μετρητά)"),
                     QString::fromLatin1(""));
        return aa;
    }

    // The duplicate test a save runs before it writes: whether a stored document has the same
    // branch, date, type and number (and counterparty, for one that is not income).
    bool isDuplicate(const ParastatRec& p) {
        const bool income = p.ParType == 1;
        if (!income && p.CustAFM.isEmpty()) return false;
        RawStatement& s = income ? *m_duplicateIncome : *m_duplicateOther;
        s.integer(1, p.CompYpokCode).text(2, FlipDateOrder(p.ParDate)).text(3, p.ParCatType).text(4, p.ParNbr.str().left(10));
        if (!income) s.text(5, p.CustAFM);
        const bool found = s.row();
        if (found) s.row();  // LIMIT 1: done, and reset
        return found;
    }

    // Removes document aa with every row its save wrote and puts its counters back; reads its
    // date, counterparty, special tax and line accounts first.
    void remove(int aa) {
        m_readHeader->integer(1, aa);
        if (!m_readHeader->row()) return;
        const QString date = m_readHeader->col(0), afm = m_readHeader->col(1), tax = m_readHeader->col(2);
        while (m_readHeader->row()) {
        }
        m_deleteMovements->integer(1, aa).text(2, date).run();
        m_deleteAposv->integer(1, aa).text(2, date).run();
        m_deleteAssets->integer(1, aa).text(2, date).run();
        if (!tax.isEmpty()) m_lowerTax->text(1, tax).run();
        m_readLines->integer(1, aa);
        std::vector<std::array<qint64, 5>> ints;
        std::vector<std::array<QString, 2>> codes;
        while (m_readLines->row()) {
            ints.push_back({m_readLines->colInt(0), 0, 0, m_readLines->colInt(3), m_readLines->colInt(4)});
            codes.push_back({m_readLines->col(1), m_readLines->col(2)});
        }
        for (size_t i = 0; i < ints.size(); ++i)
            m_lowerAccount->integer(1, ints[i][0]).text(2, codes[i][0]).text(3, codes[i][1]).integer(4, ints[i][3])
                .integer(5, ints[i][4]).run();
        m_counterparty->integer(1, -1).text(2, afm).run();
        m_deleteLines->integer(1, aa).run();
        m_deleteHeader->integer(1, aa).run();
    }

private:
    void account(RawStatement& s, const KinisiRec& l) {
        s.integer(1, l.LogType).text(2, l.LogPrimeLog).text(3, l.LogSecLog).integer(4, l.LogFPAType).integer(5, l.LogFPAKat).run();
    }
    void movement(const ParastatRec& p, int aa, const QString& date, int kind, const QString& text, const QString& info) {
        m_movement->text(1, p.CustAFM).integer(2, p.CompYpokCode)
            .text(3, p.YpokDescr.isEmpty() ? QStringLiteral("Έδρα") : p.YpokDescr.str()).text(4, date).text(5, p.ParDate)
            .integer(6, kind).text(7, text).real(8, p.TotalAxia).integer(9, aa).text(10, info).run();
    }

    sqlite3* m_db;
    std::unique_ptr<RawStatement> m_header, m_line, m_raiseAccount, m_lowerAccount, m_raiseTax, m_lowerTax,
        m_counterparty, m_movement, m_asset, m_duplicateIncome, m_duplicateOther, m_readHeader, m_readLines, m_deleteMovements, m_deleteAposv,
        m_deleteAssets, m_deleteLines, m_deleteHeader;
};

struct DocumentYear {
    int documents = 0;
    int lines = 0;
    int movements = 0;
    int assets = 0;
};

// Fills the root's fiscal year with documents 0 .. documents-1 of the maker (AA = i + 1) and
// their counterparties, in one transaction. The year must hold no documents yet.
inline DocumentYear generateDocumentYear(CompanyYear& root, const DocumentMaker& maker, int documents) {
    Database& db = root.db();
    RawDocumentWriter w(db);
    rawExec(w.handle(), "BEGIN IMMEDIATE");
    try {
        RawStatement syn(w.handle(), QStringLiteral("INSERT OR IGNORE INTO %1 (Afm, LastName, IsActive) VALUES (?, ?, 0)")
                                         .arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))));
        for (int c = 0; c < DocumentMaker::kCounterparties; ++c)
            syn.text(1, DocumentMaker::counterpartyAfm(c)).text(2, QStringLiteral("ΣΥΝΑΛΛΑΣΣΟΜΕΝΟΣ %1").arg(c)).run();
        if (qEnvironmentVariableIsSet("VELTRANO_BENCH_ENTRY_ORDER")) maker.entryOrder(documents);
        for (int i = 0; i < documents; ++i) w.store(maker.make(i));
        rawExec(w.handle(), "COMMIT");
    } catch (...) {
        sqlite3_exec(w.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    DocumentYear y;
    y.documents = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Parastat")))).toInt();
    y.lines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")))).toInt();
    y.movements = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualified(Scope::Company, QStringLiteral("Synalag")))).toInt();
    y.assets = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualified(Scope::Company, QStringLiteral("Pag")))).toInt();
    return y;
}

// What most benchmarks over a generated year hold: the root and the maker of its documents.
struct YearBench {
    CompanyYear root;
    DocumentMaker maker{root.db()};
};

// The documents (of three lines) of the year to generate: 3,000 at the token size, enough for
// VELTRANO_BENCH_LINES lines when that is set (by hand), otherwise fullSize.
inline int yearDocuments(int fullSize) {
    if (small()) return 3000;
    const int lines = qEnvironmentVariableIntValue("VELTRANO_BENCH_LINES");
    return lines > 0 ? (lines + 2) / 3 : fullSize;
}

// "generated year: N documents, M lines".
inline void printYear(const DocumentYear& year) {
    std::printf("generated year: %d documents, %d lines\n", year.documents, year.lines);
}

// Steps through every row of a floor's statement, keeping column col's amount from being
// optimised away; the rows read.
inline int readRows(RawStatement& s, int col) {
    int rows = 0;
    while (s.row()) {
        benchmark::DoNotOptimize(s.colReal(col));
        ++rows;
    }
    return rows;
}

// The plain read of a computation over a date range: exactly the rows it needs, the documents of
// the range and their lines, with the columns it uses, stepped by bare statements in the cheapest
// order (no join, no sort, no grouping). The documents come first, through the date index for a
// part of the year or in key order for all of it (wholeYear); then the lines of the documents'
// key span, each kept when its document is in the range: through the lines' key for a small
// span, else in the table's own order. Every column's value is
// taken and folded into a checksum, so that no step is optimised away.
//
//   plainRead(db, "2024/01/01", "2024/12/31", "ParType, ParDate", "KathariAxia, AxiaFPA", true)
//
// documentColumns and lineColumns name columns of Parastat and Kiniseis, separated by commas (the
// key columns are read besides). Returns the lines read.
inline int plainRead(Database& db, const QString& start, const QString& end, const QString& documentColumns,
                     const QString& lineColumns, bool wholeYear) {
    sqlite3* raw = db.handle();
    double sum = 0;
    std::vector<char> inRange;  // by document key
    qint64 first = -1, last = -1;
    {
        RawStatement docs(raw, QStringLiteral("SELECT AA, %1 FROM %2 WHERE %3ParDate >= ? AND %3ParDate <= ?")
                                   .arg(documentColumns, db.qualified(Scope::Year, QStringLiteral("Parastat")),
                                        wholeYear ? QStringLiteral("+") : QString()));
        docs.text(1, start).text(2, end);
        const int n = 1 + int(documentColumns.count(QLatin1Char(',')) + 1);
        while (docs.row()) {
            const qint64 aa = docs.colInt(0);
            if (aa < 0) continue;
            if (size_t(aa) >= inRange.size()) inRange.resize(std::max(size_t(aa) + 1, inRange.size() * 2), 0);
            inRange[size_t(aa)] = 1;
            first = first < 0 ? aa : std::min(first, aa);
            last = std::max(last, aa);
            foldColumns(docs, 1, n, sum);
        }
    }
    int lines = 0;
    if (first >= 0) {
        // Lines of a key span of most of the table are cheaper read through the whole table than
        // sought through the lines' key.
        qint64 span = 0;
        {
            // Each end by a query of its own: SQLite finds a lone min() or max() at the end of the
            // key, while both in one query would scan the table.
            const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
            RawStatement ends(raw, QStringLiteral("SELECT (SELECT max(AA) FROM %1) - (SELECT min(AA) FROM %1) + 1").arg(parastat));
            if (ends.row()) span = ends.colInt(0);
            while (ends.row()) {
            }
        }
        const bool wholeTable = wholeYear || (last - first + 1) * 2 > span;
        RawStatement kin(raw, QStringLiteral("SELECT ParAA, %1 FROM %2 WHERE %3ParAA >= ? AND %3ParAA <= ?")
                                  .arg(lineColumns, db.qualified(Scope::Year, QStringLiteral("Kiniseis")),
                                       wholeTable ? QStringLiteral("+") : QString()));
        kin.integer(1, first).integer(2, last);
        const int n = 1 + int(lineColumns.count(QLatin1Char(',')) + 1);
        while (kin.row()) {
            const qint64 aa = kin.colInt(0);
            if (aa < first || aa > last || !inRange[size_t(aa)]) continue;
            foldColumns(kin, 1, n, sum);
            ++lines;
        }
    }
    benchmark::DoNotOptimize(sum);
    return lines;
}

// The run of a benchmark program over one generated year of `documents` documents: a B (with its
// root and maker) is built and current points at it while prepare(b, year) readies it and the
// registered benchmarks run; report(b, year) then prints the figures, and last where the rooms of
// the large arrays stand after every computation of the run (on large pages or not).
template <typename B, typename Prepare, typename Report>
int runOverYear(int argc, char** argv, B*& current, int documents, Prepare prepare, Report report) {
    return run(argc, argv, [&] {
        B b;
        current = &b;
        const DocumentYear year = generateDocumentYear(b.root, b.maker, documents);
        prepare(b, year);
        benchmark::RunSpecifiedBenchmarks();
        report(b, year);
        std::printf("%s\n", roomPagesAfter("the benchmark's computations").c_str());
        current = nullptr;
    });
}

}  // namespace vlt::bench
