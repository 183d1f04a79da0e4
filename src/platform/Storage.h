#pragma once
// One SQLite connection over the storage layout: the shared database is the main schema;
// the open company's, the active fiscal year's and the station's work databases are attached
// under fixed schema names ("comp", "xrisi", "work"); print buffers live in "temp".
#include <QByteArrayView>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <stdexcept>

#include "platform/Schema.h"

struct sqlite3;
struct sqlite3_stmt;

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

private:
    sqlite3_stmt* m_st;
};

// A storage failure, with a message that can be shown to the user as it stands (Greek).
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& detail = {});
    QString message() const { return m_message; }
    QString detail() const { return m_detail; }

private:
    QString m_message;
    QString m_detail;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) the shared database under dataRoot + "/Tables" and the
    // station work database in workFolder, reconciles both with the schema and creates the
    // temporary tables. Throws DbError.
    void open(const QString& dataRoot, const QString& workFolder);
    void close();
    bool isOpen() const { return m_open; }

    QString dataRoot() const { return m_dataRoot; }
    QString workFolder() const { return m_workFolder; }
    QString sharedFolder() const;
    QString companyFolder(const QString& afm) const;            // dataRoot/Data/AFM
    QString yearFolder(const QString& afm, int xrisiCode) const;  // dataRoot/Data/AFM/code

    // Attaches the company folder's database and, when xrisiCode > 0, the fiscal year's.
    // An empty AFM detaches both. The folders must exist; missing tables are created.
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
    // exist). Existing tables and rows are kept.
    void createFiles(Scope scope, const QString& folder);
    static QString dbFileIn(const QString& folder);

    // Statements. SQL text is fixed by the program; values are always bound.
    void exec(const QString& sql, const QVariantList& binds = {});
    int execCount(const QString& sql, const QVariantList& binds = {});  // rows changed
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
    void detach(const QString& alias);

    // Adds a column to a table of an attached scope when missing.
    void addColumn(Scope scope, const QString& table, const Column& col);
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
    // Statements are prepared once and kept reset between calls, so none holds a lock.
    sqlite3_stmt* prepared(const QString& sql, bool* cached);
    void bindAll(sqlite3_stmt* st, const QVariantList& binds);
    [[noreturn]] void fail(const QString& sql, int rc);
    void release(sqlite3_stmt* st, bool cached);
    void clearCache();
    void reconcile(const QString& schema, Scope scope);
    void ensureTables(const QString& schema, Scope scope);
    void createTable(const QString& schema, const TableDef& t, bool temp);
    void createIndexes(const QString& schema, const TableDef& t);
    void attachFile(const QString& file, const QString& alias);
    void detachIfAttached(const QString& alias);
    void registerCollations();

    QSqlDatabase m_db;
    QString m_connName;
    QHash<QString, sqlite3_stmt*> m_cache;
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
}  // namespace dbmsg

}  // namespace vlt
