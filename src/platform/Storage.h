#pragma once
// One SQLite connection over the storage layout: the shared database is the main schema;
// the open company's, the active fiscal year's and the station's work databases are attached
// under fixed schema names ("comp", "xrisi", "work"); print buffers live in "temp".
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

#include "platform/Schema.h"

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace vlt {

// One row of a running query, valid only inside the callback that receives it.
class Row {
public:
    explicit Row(sqlite3_stmt* st) : m_st(st) {}
    int count() const;
    QVariant value(int i) const;
    QString text(int i) const;
    // The text's UTF-8 bytes without a copy, valid until the next row (for readers of many rows
    // that keep few of their texts).
    QByteArrayView utf8(int i) const;
    qint64 integer(int i) const;
    double number(int i) const;
    // What the column holds as stored (asked before the value is read in another form).
    enum class Kind { integer, real, text, blob, null };
    Kind kind(int i) const;
    // Whether the columns of `numbers` (bit i: column i) are stored as integers or finite reals,
    // and those of `integers` as integers: their stored types asked before any value. False says
    // only that a column needs a closer look (a text, a blob, nothing, an infinity, a real where
    // an integer belongs). The values it looked at are kept for the row: integer() and number()
    // read them again without asking the statement.
    bool storedAsNumbers(quint64 numbers, quint64 integers) const;

    // The statement stepped to its next row: nothing kept of the row before.
    void stepped() { m_kept = 0; }

private:
    static constexpr int kKept = 32;
    sqlite3_stmt* m_st;
    mutable quint32 m_kept = 0;  // bit i: m_values[i] is column i's value in this row
    mutable sqlite3_value* m_values[kKept];
};

// A storage failure, with a message that can be shown to the user as it stands (Greek). A
// failure of a database file (missing, empty, damaged, unreadable, disk full) names the file in
// its message and gives the engine's reason on a second line; code() is then SQLite's primary
// result code (0 when the engine gave none).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& detail = {});
    static DbError ofFile(const QString& message, const QString& detail, int code);
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }
    bool aboutFile() const { return m_aboutFile; }
    int code() const { return m_code; }

private:
    QString m_message;
    QString m_detail;
    bool m_aboutFile = false;
    int m_code = 0;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens the shared database under dataRoot + "/Tables" and the station work database in
    // workFolder, reconciles both with the schema and creates the temporary tables. The shared
    // database is created only for a data root without company databases: where companies exist
    // a missing or empty shared file is refused, and a damaged one too (SQLite's quick check).
    // Super-journals beside the shared file that no journal names any more (left by a write
    // across several files that was cut short) are removed. Throws DbError.
    void open(const QString& dataRoot, const QString& workFolder);
    void close();
    bool isOpen() const { return m_open; }

    QString dataRoot() const { return m_dataRoot; }
    QString workFolder() const { return m_workFolder; }
    QString sharedFolder() const;
    QString companyFolder(const QString& afm) const;            // dataRoot/Data/AFM
    QString yearFolder(const QString& afm, int xrisiCode) const;  // dataRoot/Data/AFM/code

    // Attaches the company folder's database and, when xrisiCode > 0, the fiscal year's.
    // An empty AFM detaches both. The folders and their database files must exist: a missing or
    // empty file is refused and nothing is created. Each file gets SQLite's quick check the first
    // time it is attached for the company bound (binding another company, or none, starts
    // again), and a damaged one is refused. Missing tables are created and every index made as declared.
    void bindCompany(const QString& afm, int xrisiCode);
    QString boundAfm() const { return m_afm; }
    int boundYear() const { return m_year; }

    // Schema name that holds the tables of a scope right now ("xrisi", or "comp" while no
    // fiscal year is bound). Throws when the scope is not attached.
    QString schemaOf(Scope scope) const;
    bool scopeAvailable(Scope scope) const;
    // Qualified table name: "comp.Synalag"; also for a name alone (looked up in the schema).
    QString qualified(Scope scope, const QString& table) const;
    QString qualified(const QString& table) const;

    // Creates every missing table of the scope in the database of a folder (the folder must
    // exist), creating the database file when missing: for a new company or fiscal year.
    // Existing tables and rows are kept.
    void createFiles(Scope scope, const QString& folder);
    static QString dbFileIn(const QString& folder);

    // SQLite's quick check of an attached database (file names it in the message); throws the
    // damaged-file DbError when it finds a fault.
    void quickCheck(const QString& schema, const QString& file);
    // Whether binding a company runs the quick check (on by default; benchmarks compare).
    void setQuickCheckOnBind(bool on) { m_quickCheckOnBind = on; }

    // Statements. SQL text is fixed by the program; values are always bound.
    void exec(const QString& sql, const QVariantList& binds = {});
    int execCount(const QString& sql, const QVariantList& binds = {});  // rows changed
    // execCount with the values of a row bound in order, the one at position `skip` left out
    // (-1: none), so a caller need not copy its row to leave out a column.
    int execRow(const QString& sql, const QVariantList& row, qsizetype skip);
    QList<QVariantList> select(const QString& sql, const QVariantList& binds = {});
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // The highest value a table's counter column has ever handed out (also of rows since deleted);
    // 0 before the first row.
    qint64 counterHighWater(Scope scope, const QString& table);
    // Streams the rows of a query to a callback; return false from it to stop.
    void forEach(const QString& sql, const QVariantList& binds, const std::function<bool(const Row&)>& row);
    qint64 lastInsertId() const { return m_lastInsertId; }

    // Transactions: the outermost begins with BEGIN IMMEDIATE, inner ones are savepoints.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    // Attach another database file for a set-wise query (for example each company's Edra).
    void attach(const QString& file, const QString& alias);
    // Attaches a database file only to be read as it lies (a backup's file): SQLite neither writes
    // to it nor plays back or removes a journal lying beside it, so the file and its folder stay
    // byte for byte as they were.
    void attachReadOnly(const QString& file, const QString& alias);
    // Attaches a database file of the data that must be there (another fiscal year's): one that is
    // missing, empty or whose header is damaged is refused as binding a company refuses it, the
    // message naming the file.
    void attachDataFile(const QString& file, const QString& alias);
    void detach(const QString& alias);

    // Adds a column to a table of an attached scope when missing.
    void addColumn(Scope scope, const QString& table, const Column& col);
    // The same in the database attached under `schema` (for example one visited by the data
    // upgrade under an alias of its own).
    void addColumn(const QString& schema, const QString& table, const Column& col);
    // ChangeParadoxField: makes `field`, the table's auto-increment key, hand out numbers after the
    // highest its rows hold (rows copied in with their own numbers keep them). Refused, with the
    // texts of the original restructure, when the schema is not attached or lacks the table
    // ("Table must be opened to restructure"), outside a write transaction ("Table must be opened
    // exclusively to restructure") and when the field is no auto-increment key ("Field altering
    // can only occur on Paradox or dBASE tables"); nothing is changed then.
    void changeParadoxField(const QString& schema, const QString& table, const QString& field);
    bool hasColumn(const QString& schema, const QString& table, const QString& column);
    bool hasTable(const QString& schema, const QString& table);

    // A stamp that differs whenever any row of any database of this connection, or of the
    // company's database through another station, may have changed; for caches of small tables.
    QString changeStamp();

    // Copies one attached database into a new file with SQLite's own backup (never a raw copy).
    void copyDatabase(const QString& schema, const QString& file);

    QSqlDatabase& qdb() { return m_db; }
    sqlite3* handle() const;

    // Type mapping of the layer.
    static QString sqlType(const Column& c);
    static QVariant toColumnValue(const Column& c, const QVariant& v);
    static QVariant defaultValue(const Column& c);
    // A value as a declared table's column stores it (a longer text cut to the column's width),
    // so that a check before a write compares what the write stores; unchanged when the table or
    // column is not declared. storedRow does the same column by column.
    static QVariant stored(Scope scope, const QString& table, const QString& column, const QVariant& value);
    static QVariantList storedRow(Scope scope, const QString& table, const QStringList& columns,
                                  const QVariantList& values);
    // The bound-value marks of n values: "?, ?, ?".
    static QString placeholders(qsizetype n);

private:
    // Statements are prepared once and kept reset between calls, so none holds a lock. A cached
    // statement is in use from prepared() to release(); the cache never finalises one in use
    // (one whose rows a forEach is stepping through): dropped from the cache meanwhile, it is
    // finalised by its release.
    sqlite3_stmt* prepared(const QString& sql, bool* cached);
    [[noreturn]] void fail(const QString& sql, int rc);
    void release(sqlite3_stmt* st, bool cached);
    void clearCache();
    void reconcile(const QString& schema, Scope scope);
    // The names of the unique indexes left as they were because the rows refuse them.
    QStringList ensureTables(const QString& schema, Scope scope);
    void createTable(const QString& schema, const TableDef& t, bool temp);
    void createIndexes(const QString& schema, const TableDef& t);
    // Attaches `name` (a path, or a URI naming `file`); failures are reported as file's.
    void attachFile(const QString& file, const QString& alias, const QString& name = {});
    static void checkAlias(const QString& alias);
    // Attaches an existing database file of the data and checks it once (see bindCompany).
    void attachExisting(const QString& file, const QString& alias);
    void detachIfAttached(const QString& alias);
    void registerCollations();
    // The files a failed statement concerns: those of the schemas it names, else every file.
    QString filesOf(const QString& sql) const;
    void removeLeftoverSuperJournals();

    QSqlDatabase m_db;
    sqlite3* m_handle = nullptr;  // the open connection's, looked up once
    QString m_connName;
    QHash<QString, sqlite3_stmt*> m_cache;
    QSet<sqlite3_stmt*> m_inUse;    // cached statements between prepared() and release()
    QSet<sqlite3_stmt*> m_retired;  // in use when dropped from the cache: finalised at release
    QSet<QString> m_checked;        // files quick-checked for the company bound
    bool m_quickCheckOnBind = true;
    QString m_dataRoot;
    QString m_workFolder;
    QString m_afm;
    int m_year = 0;
    bool m_open = false;
    int m_depth = 0;
    qint64 m_openSerial = 0;
    qint64 m_lastInsertId = 0;
};

// Guard for one write: commits when told, rolls back when left otherwise.
class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db) { m_db.begin(); }
    ~Transaction() {
        if (!m_done) {
            try { m_db.rollback(); } catch (...) {}
        }
    }
    void commit() { m_db.commit(); m_done = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& m_db;
    bool m_done = false;
};

// Greek text of the common storage failures.
namespace dbmsg {
QString busy();
QString keyViolation();
QString failed();
QString folderMissing(const QString& folder);
// A database file of the data that should exist: missing, or empty (0 bytes).
QString fileMissing(const QString& file);
QString fileEmpty(const QString& file);
// A damaged database file; reason is the second line (see reason()).
QString fileDamaged(const QString& file, const QString& reason);
// Any other failure of a database file.
QString fileFailed(const QString& file, const QString& reason);
// The engine's reason for a result code, in Greek, with the engine's own text beside it.
QString reason(int code, const QString& engineText);
}  // namespace dbmsg

}  // namespace vlt
