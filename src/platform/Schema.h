#pragma once
// Declarative schema: every table of every database of the storage layout.
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>
#include <functional>

namespace vlt {

// Which database of the storage layout a table lives in.
enum class Scope {
    Shared,   // "Tables/": shared by all companies (main schema)
    Company,  // "Data/<AFM>/": one company
    Year,     // "Data/<AFM>/<code>/": one fiscal year (company folder while no year is active)
    Work,     // the station's work folder (book work tables)
    Temp      // the connection's temporary schema (print buffers)
};

enum class ColType {
    Integer,   // 32-bit integer
    SmallInt,  // short integer
    Logical,   // boolean, stored as 0/1
    Double,    // 8-byte float (amounts)
    Text,      // VARCHAR(width); longer values are cut by the layer
    Memo,      // unbounded text
    Blob,      // binary
    AutoInc    // counter assigned by the table, never reused after a delete
};

struct Column {
    QString name;
    ColType type = ColType::Text;
    int width = 0;  // Text only
};

struct Index {
    QString name;        // logical name, as the program selects it ("ParDateIdx")
    QStringList fields;  // in order; the layer appends the row identity so the order is total
    bool unique = false;
    // Text fields order by the Greek collation (names), not by code point (codes, dates).
    bool greek = false;
    // A partial index holds only the rows where this SQL condition holds (empty: every row). It is
    // the schema's own fixed text, never input; a query reaches the index by repeating it, or a
    // term of it, word for word.
    QString where;
};

struct TableDef {
    QString name;               // the table's name ("Parastat")
    Scope scope = Scope::Shared;
    QList<Column> columns;
    QStringList key;            // the declared key (may be empty: insertion order)
    QList<Index> indexes;       // named secondary indexes

    const Column* column(const QString& n) const;
    const Index* index(const QString& n) const;
    // The column that identifies one row physically: the auto-increment column when the
    // table has one, else the hidden row number column (see Schema::kRowNo) when the key is
    // empty; empty when the declared key itself is the primary key.
    QString autoIncColumn() const;
    bool hasHiddenRowNo() const;
    // Fields that identify one row (used to re-find the current row).
    QStringList identity() const;
    // Fields of the named index (empty name: the key), ended with the identity so that the
    // order is total.
    QStringList orderFields(const QString& indexName) const;
};

// Shipped rows: numbered steps that run once per database file.
struct SeedStep {
    Scope scope;
    int number;                        // unique and increasing per scope
    QString description;
    // Runs inside the layer's transaction; schema is the name the database is attached under.
    std::function<void(class Database&, const QString& schema)> run;
};

class Schema {
public:
    static constexpr const char* kRowNo = "RowNo_";

    static Schema& instance();

    void add(TableDef def);             // replaces a table of the same name and scope
    void addSeed(SeedStep step);
    const TableDef* find(Scope scope, const QString& name) const;
    const TableDef* findAny(const QString& name) const;  // first scope that declares it
    QList<const TableDef*> tables(Scope scope) const;
    // Tables a database file of the scope holds: a company file also holds the fiscal-year
    // tables, which serve while no fiscal year is active.
    QList<const TableDef*> tablesInFile(Scope scope) const;
    QList<const SeedStep*> seeds(Scope scope) const;
    // A number that changes whenever the declared tables of the scope change.
    int version(Scope scope) const;

    // Helpers for declaring.
    static Column text(const QString& n, int w) { return {n, ColType::Text, w}; }
    static Column integer(const QString& n) { return {n, ColType::Integer, 0}; }
    static Column smallint(const QString& n) { return {n, ColType::SmallInt, 0}; }
    static Column logical(const QString& n) { return {n, ColType::Logical, 0}; }
    static Column dbl(const QString& n) { return {n, ColType::Double, 0}; }
    static Column memo(const QString& n) { return {n, ColType::Memo, 0}; }
    static Column blob(const QString& n) { return {n, ColType::Blob, 0}; }
    static Column autoinc(const QString& n) { return {n, ColType::AutoInc, 0}; }

private:
    QList<TableDef> m_tables;
    QList<SeedStep> m_seeds;
};

QString scopeSchemaName(Scope s);

}  // namespace vlt
