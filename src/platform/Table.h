#pragma once
// A cursor over one table of the storage layout: open on an index, find by key or nearest key,
// ranges, structured filters, master-detail links, and row-by-row editing. It keeps no SQL
// statement open between calls: rows are read in small batches that are fully fetched.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/Schema.h"

namespace vlt {

class Database;
class Row;

struct Cond {
    enum Op { Eq, Ne, Lt, Le, Gt, Ge, StartsWith };
    QString field;
    Op op = Eq;
    QVariant value;
};

class Table {
public:
    enum State { Inactive, Browse, Edit, Insert };

    // table: the table's name; scope: where it lives. component: the data-module name.
    Table(Database& db, Scope scope, const QString& table, const QString& component = {});
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    const TableDef& def() const { return *m_def; }
    QString name() const { return m_def->name; }
    QString component() const { return m_component; }
    QString qualifiedName() const;

    void open();   // positions on the first row
    void close();  // also drops the index, range and filter
    bool active() const { return m_state != Inactive; }
    State state() const { return m_state; }

    void setIndexName(const QString& index);  // empty: the key order
    QString indexName() const { return m_index; }
    QStringList indexFields() const;          // fields of the current index (without identity)

    // Inclusive range on the leading fields of the current index.
    void setRange(const QVariantList& from, const QVariantList& to);
    void cancelRange();
    void setFilter(const QList<Cond>& conds);
    void clearFilter();
    // Detail link: shows only rows whose detailFields equal the master's masterFields.
    void setMaster(Table* master, const QStringList& masterFields, const QStringList& detailFields);
    void clearMaster();

    bool first();
    bool last();
    bool next();   // false (and eof) when there is no further row; stays on the last row
    bool prior();  // false (and bof) when there is no earlier row
    bool eof() const;
    bool bof() const;
    bool hasRow() const;
    bool isEmpty();
    int recordCount();

    // Exact search on the leading fields of the current index; unchanged position when absent.
    bool findKey(const QVariantList& values);
    // First row at or after the values on the current index; the last row when none.
    void findNearest(const QVariantList& values);
    // First row (in index order) that meets the conditions.
    bool locate(const QList<Cond>& conds);
    // First row whose fields equal the values, field by field.
    bool locate(const QStringList& fields, const QVariantList& values);
    void refresh();

    QVariant value(const QString& field) const;
    QString asString(const QString& field) const;
    int asInteger(const QString& field) const;
    qint64 asInteger64(const QString& field) const;  // keys and line numbers, at full width
    double asFloat(const QString& field) const;
    bool asBoolean(const QString& field) const;
    QByteArray asBytes(const QString& field) const;
    void setValue(const QString& field, const QVariant& v);

    void insert();  // new row in Insert state (detail fields filled from the master)
    void append() { insert(); }
    void edit();
    void post();
    void cancel();
    void remove();  // deletes the current row; moves to the next row (or the previous at the end)
    void deleteAll();  // deletes every row the cursor sees (range, filter, master)

    // Usage counters: on the row with the given key (all key fields), raise the integer field to
    // 1 when it is 0 or below, else by one; or lower it by one (to 0 at the least when floored).
    // One statement each, so the read and the write cannot be split. False when no row has the key.
    bool raiseCounter(const QVariantList& key, const QString& field);
    bool lowerCounter(const QVariantList& key, const QString& field, bool floorAtZero);

    // All rows the cursor sees, in index order, as maps of column values (for grids).
    QList<QVariantList> rows(const QStringList& fields);
    // The same rows streamed through one statement: `row` gets each in turn (false stops) and
    // nothing is kept, for lists that hold their rows in a form of their own.
    void forEachRow(const QStringList& fields, const std::function<bool(const Row&)>& row);
    // The same of the rows that also meet `also` (the cursor's own conditions stay as they are).
    void forEachRow(const QStringList& fields, const QList<Cond>& also, const std::function<bool(const Row&)>& row);
    // The same of the rows the cursor sees that the partial index `index` holds, in that index's
    // order, read through it: a few rows found without a walk through the others.
    void forEachRowOf(const QString& index, const QStringList& fields, const std::function<bool(const Row&)>& row);

private:
    struct Where {
        QString sql;
        QVariantList binds;
    };
    Where conditions(bool withSql) const;  // the binds always, the SQL text when asked
    void shapeChanged();
    void resetSqlCacheFor(const QString& qualified);
    void fetch(const QString& extraWhere, const QVariantList& extraBinds, bool descending, int limit);
    bool positionFrom(const QString& extraWhere, const QVariantList& extraBinds, bool descending);
    QVariantList currentOrderValues() const;
    // The first n order fields compared as a row with the values bound after it.
    QString rowCompare(int n, const char* op) const;
    void setOrder(const QString& index);
    void addCond(const Cond& c, QStringList& parts, QVariantList& binds) const;
    QVariant converted(const QString& field, const QVariant& v) const;
    bool edgeRow(bool descending);
    bool seek(const QString& where, const QVariantList& binds);
    const QVariant& cell(const QString& field, int* index) const;
    enum CounterChange { Raise, LowerToZero, Lower };
    bool adjust(const QVariantList& key, const QString& field, CounterChange change);
    // The cursor's position, kept across a search that may find nothing.
    struct Position {
        QVariantList row;
        QList<QVariantList> buf;
        int bufPos;
        bool hasRow, bufMore, bufDesc, stale;
    };
    Position position() const;
    void restore(const Position& p);
    int col(const QString& field) const;
    void requireBrowse() const;
    void setCurrent(const QVariantList& row);
    void notifyDetails();
    // A cursor whose position is due (just opened, or its master moved) finds its first row
    // only when it is next used, so opening or moving a master costs no query.
    void sync() const;
    void markStale();
    void checkOpen() const;

    Database& m_db;
    const TableDef* m_def;
    QString m_component;
    mutable QString m_qualified, m_qualifiedSchema;  // qualifiedName() and the schema it was made for
    State m_state = Inactive;
    QString m_index;
    QStringList m_order;
    QStringList m_orderExpr;  // the order fields as SQL, with their collation
    QVariantList m_rangeFrom, m_rangeTo;
    QList<Cond> m_filter;
    Table* m_master = nullptr;
    QStringList m_masterFields, m_detailFields;
    QList<Table*> m_details;

    QStringList m_fields;       // physical columns read, in order (hidden row number first when present)
    QHash<QString, int> m_fieldIndex;  // exact names to positions in m_fields
    mutable QHash<const QChar*, int> m_literalIndex;  // the same, by the address of a literal name
    struct LiteralSlot {
        const QChar* text = nullptr;
        int pos = 0;
    };
    static constexpr int kLiteralSlots = 64;
    mutable LiteralSlot m_literalSlots[kLiteralSlots];  // the last literal seen at each slot
    QStringList m_identityFields;
    QList<const Column*> m_colDefs;    // column of each field (null for the hidden row number)
    int m_autoIncPos = -1;             // position of the counter the table assigns (-1: none)
    QVariantList m_defaultRow;         // each column's empty value: a new row's start
    QString m_selectList;
    mutable bool m_stale = false;
    QHash<QString, QString> m_sqlCache;  // SQL text of each kind of statement, for the current shape
    // SQL text of the inserts and counter updates: it depends on the table alone, not on the
    // cursor's shape, so it is kept across closing and reopening.
    QHash<QString, QString> m_writeSqlCache;
    QHash<int, QString> m_adjustSqlCache;  // the counter updates, by field position * 4 + change
    QString m_sqlFor;                    // qualified name the cached texts were built for
    QVariantList m_row;         // current row values (index per m_fields)
    QVariantList m_editRow;     // values being edited or inserted
    QVariantList m_identity;    // identity of the row being edited
    bool m_hasRow = false;
    bool m_eof = true, m_bof = true;
    QList<QVariantList> m_buf;  // rows fetched ahead
    int m_bufPos = -1;
    bool m_bufMore = false;
    bool m_bufDesc = false;
};

// Opens a table for one call when the caller has not, and closes it again only in that case.
class OpenForCall {
public:
    explicit OpenForCall(Table& t) : m_t(t), m_opened(!t.active()) {
        if (m_opened) m_t.open();
    }
    ~OpenForCall() {
        if (m_opened) m_t.close();
    }
    OpenForCall(const OpenForCall&) = delete;
    OpenForCall& operator=(const OpenForCall&) = delete;

private:
    Table& m_t;
    bool m_opened;
};

// Closes a table when it goes, also on the way out of a failure (when it is open then).
class ClosedAfter {
public:
    explicit ClosedAfter(Table& t) : m_t(t) {}
    ~ClosedAfter() {
        if (m_t.active()) m_t.close();
    }
    ClosedAfter(const ClosedAfter&) = delete;
    ClosedAfter& operator=(const ClosedAfter&) = delete;

private:
    Table& m_t;
};

// A cursor of one's own over a table, opened as it is made (for the work of one call). It holds
// no statement, so it needs no closing when it goes.
class OpenedTable : public Table {
public:
    OpenedTable(Database& db, Scope scope, const QString& table) : Table(db, scope, table) { open(); }
};

}  // namespace vlt
