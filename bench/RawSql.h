#pragma once
// Bare SQLite on the raw connection of a data root, for the floors the benchmarks are measured
// against: a prepared statement with bound parameters, and a statement run once.
#include <sqlite3.h>

#include <QString>
#include <QtGlobal>
#include <stdexcept>
#include <string>

namespace vlt::bench {

// A bare prepared statement on the raw connection; reset after each run.
class RawStatement {
public:
    RawStatement(sqlite3* db, const QString& sql) : m_db(db) {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~RawStatement() { sqlite3_finalize(m_s); }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    RawStatement& text(int i, const QString& v) {
        sqlite3_bind_text16(m_s, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
        return *this;
    }
    RawStatement& integer(int i, qint64 v) {
        sqlite3_bind_int64(m_s, i, v);
        return *this;
    }
    RawStatement& real(int i, double v) {
        sqlite3_bind_double(m_s, i, v);
        return *this;
    }
    void run() {
        if (sqlite3_step(m_s) != SQLITE_DONE) fail();
        sqlite3_reset(m_s);
    }
    // Steps to the next row; false (and reset) after the last.
    bool row() {
        const int rc = sqlite3_step(m_s);
        if (rc == SQLITE_ROW) return true;
        if (rc != SQLITE_DONE) fail();
        sqlite3_reset(m_s);
        return false;
    }
    QString col(int i) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_s, i)), sqlite3_column_bytes(m_s, i));
    }
    qint64 colInt(int i) const { return sqlite3_column_int64(m_s, i); }
    double colReal(int i) const { return sqlite3_column_double(m_s, i); }

private:
    [[noreturn]] void fail() {
        const std::string e = sqlite3_errmsg(m_db);
        sqlite3_reset(m_s);
        throw std::runtime_error(e);
    }
    sqlite3* m_db;
    sqlite3_stmt* m_s = nullptr;
};

inline void rawExec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

}  // namespace vlt::bench
