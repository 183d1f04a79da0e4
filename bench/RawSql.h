#pragma once
// Bare SQLite on the raw connection of a data root, for the floors the benchmarks are measured
// against: a prepared statement with bound parameters, a statement run once, and the inserts of a
// document's header and lines with every column the document store writes.
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Records.h"

namespace vlt::bench {

// The values of one statement's parameters, made before anything is timed: texts already in
// UTF-8, so that binding them costs what SQLite's own binding costs (see RawStatement::bind).
class RowValues {
public:
    struct Value {
        enum Kind { Null, Integer, Real, Text } kind = Null;
        qint64 i = 0;
        double d = 0;
        QByteArray utf8;
    };
    RowValues& text(int i, const QString& v) {
        Value& x = at(i);
        x.kind = Value::Text;
        x.utf8 = v.toUtf8();
        return *this;
    }
    RowValues& integer(int i, qint64 v) {
        Value& x = at(i);
        x.kind = Value::Integer;
        x.i = v;
        return *this;
    }
    RowValues& real(int i, double v) {
        Value& x = at(i);
        x.kind = Value::Real;
        x.d = v;
        return *this;
    }
    const std::vector<Value>& values() const { return m_values; }

private:
    Value& at(int i) {
        if (m_values.size() < size_t(i)) m_values.resize(size_t(i));
        return m_values[size_t(i - 1)];
    }
    std::vector<Value> m_values;
};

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
    // Binds prebuilt values as they stand (the texts are not copied: they must live until run()).
    RawStatement& bind(const RowValues& row) {
        int i = 0;
        for (const RowValues::Value& v : row.values()) {
            ++i;
            switch (v.kind) {
            case RowValues::Value::Integer: sqlite3_bind_int64(m_s, i, v.i); break;
            case RowValues::Value::Real: sqlite3_bind_double(m_s, i, v.d); break;
            case RowValues::Value::Text: sqlite3_bind_text(m_s, i, v.utf8.constData(), int(v.utf8.size()), SQLITE_STATIC); break;
            case RowValues::Value::Null: sqlite3_bind_null(m_s, i); break;
            }
        }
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
    // A text column as SQLite's own UTF-8 bytes (no copy), valid until the next step.
    const char* colText(int i) const { return reinterpret_cast<const char*>(sqlite3_column_text(m_s, i)); }
    int colBytes(int i) const { return sqlite3_column_bytes(m_s, i); }
    qint64 colInt(int i) const { return sqlite3_column_int64(m_s, i); }
    double colReal(int i) const { return sqlite3_column_double(m_s, i); }
    int colType(int i) const { return sqlite3_column_type(m_s, i); }

private:
    [[noreturn]] void fail() {
        const std::string e = sqlite3_errmsg(m_db);
        sqlite3_reset(m_s);
        throw std::runtime_error(e);
    }
    sqlite3* m_db;
    sqlite3_stmt* m_s = nullptr;
};

// Up to the first eight bytes of a short text column (an account's group or category, a date's
// part) as one number, for the keys of a scan floor's groups.
inline quint64 shortTextKey(const RawStatement& s, int i) {
    const char* t = s.colText(i);
    const int n = std::min(s.colBytes(i), 8);
    quint64 k = 0;
    for (int j = 0; j < n; ++j) k = k << 8 | uchar(t[j]);
    return k;
}

// Each column from `from` up to `count` of the statement's row folded into sum (a text by its
// length and first byte), so that no step of a floor is optimised away.
inline void foldColumns(const RawStatement& s, int from, int count, double& sum) {
    for (int i = from; i < count; ++i) {
        switch (s.colType(i)) {
        case SQLITE_INTEGER: sum += double(s.colInt(i)); break;
        case SQLITE_FLOAT: sum += s.colReal(i); break;
        case SQLITE_TEXT: {
            const int n = s.colBytes(i);
            sum += n > 0 ? n + uchar(s.colText(i)[0]) : 0;
            break;
        }
        default: break;
        }
    }
}

inline void rawExec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

// ---- Document rows ------------------------------------------------------------------------------

// INSERT of a document header into the table named (27 parameters, see bindDocument).
inline QString documentInsertSql(const QString& table) {
    return QStringLiteral("INSERT INTO %1 (XrisiCode, CompYpokCode, CustAFM, YpokDescr, ParCatType, ParSeira, ParNbr, "
                          "ParNbrPart2, ParType, ParDate, KathFPA, CountryType, KathariAxia, AxiaFPA, TotalAxia, Aitia, "
                          "Senario, NoSyn, PayType, IsParoxi, EForosDescr, EForosPoso, EForosToSyn, EForosDescr2, "
                          "EForosPoso2, TamiakiCode, SendParToMyData) "
                          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
        .arg(table);
}

// Binds a header for documentInsertSql: the year's code, the record, and its date as stored
// ("yyyy/mm/dd"); the number is split after its tenth character.
template <class Statement>  // RawStatement, or RowValues to bind later
Statement& bindDocument(Statement& s, int year, const ParastatRec& p, const QString& storedDate) {
    return s.integer(1, year).integer(2, p.CompYpokCode).text(3, p.CustAFM).text(4, p.YpokDescr).text(5, p.ParCatType)
        .text(6, p.ParSeira).text(7, p.ParNbr.str().left(10)).text(8, p.ParNbr.str().mid(10)).integer(9, p.ParType)
        .text(10, storedDate).integer(11, p.KathFPA).integer(12, p.CountryType).real(13, p.KathariAxia)
        .real(14, p.AxiaFPA).real(15, p.TotalAxia).text(16, p.Aitia).text(17, p.Senario).integer(18, p.NoSyn)
        .integer(19, p.PayType).integer(20, p.IsParoxi).text(21, p.EForosDescr).real(22, p.EForosPoso)
        .integer(23, p.EForosToSyn).text(24, p.EForosDescr2).real(25, p.EForosPoso2).text(26, p.TamiakiCode)
        .integer(27, p.SendParToMyData);
}

// INSERT of a document line into the table named (29 parameters, see bindLine).
inline QString lineInsertSql(const QString& table) {
    return QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogDescr, FPAValue, MSKK, KathariAxia, AxiaFPA, "
                          "TotalAxia, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, EkpFPA, TaxisType, "
                          "TaxisFPAPer, TaxisFPAPerCode, TaxisFPAEka, TaxisFPAEkaCode, TaxisE3, TaxisE3Code, "
                          "TaxisE3Prosimo, TaxisEnimSyn, CalcEForo, GoToMYF, EidosKinisis, MSKKCode, ExeresiFPA) "
                          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
        .arg(table);
}

// Binds a line of the document with key parAA for lineInsertSql.
template <class Statement>  // RawStatement, or RowValues to bind later
Statement& bindLine(Statement& s, qint64 parAA, const KinisiRec& l) {
    return s.integer(1, parAA).integer(2, l.KinisiNbr).text(3, l.LogCode).text(4, l.LogDescr).real(5, l.FPAValue)
        .real(6, l.MSKK).real(7, l.KathariAxia).real(8, l.AxiaFPA).real(9, l.TotalAxia).integer(10, l.LogType)
        .text(11, l.LogPrimeLog).text(12, l.LogSecLog).integer(13, l.LogFPAType).integer(14, l.LogFPAKat)
        .integer(15, l.EkpFPA).integer(16, l.TaxisType).integer(17, l.TaxisFPAPer).text(18, l.TaxisFPAPerCode)
        .integer(19, l.TaxisFPAEka).text(20, l.TaxisFPAEkaCode).integer(21, l.TaxisE3).text(22, l.TaxisE3Code)
        .text(23, l.TaxisE3Prosimo).integer(24, l.TaxisEnimSyn).integer(25, l.CalcEForo).integer(26, l.GoToMYF)
        .text(27, l.EidosKinisis).text(28, l.MSKKCode).integer(29, l.ExeresiFPA);
}

}  // namespace vlt::bench
