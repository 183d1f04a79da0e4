#pragma once
// The indexes of the declared tables as the storage layer makes them, and their reconciliation
// with what a database file holds: an index the file lacks is made, and one whose stored
// definition (sqlite_master.sql: its columns, uniqueness, condition, collation) differs from the
// declared one is dropped and made again, so that a changed declaration reaches existing files.
// Indexes the schema does not declare are left as they are.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace vlt {

class Database;
struct TableDef;
enum class Scope;

// One index of a declared table: its name in the file ("<Table>_<Index>") and the text SQLite
// keeps of it once made, "CREATE [UNIQUE] INDEX "<name>" ON "<Table>" (...) [WHERE ...]".
struct DeclaredIndex {
    QString name;
    QString stored;
    // The statement that makes it in the database attached under schema.
    QString createIn(const QString& schema) const;
};

// The indexes the layer gives a table: a composite key that holds the counter as a unique index
// "PrimaryKey", then the named indexes, each ended with the row identity. The Greek collation is
// named in the index only for tables of the connection's temporary schema.
QList<DeclaredIndex> declaredIndexes(const TableDef& table);

// An index definition reduced to its tokens: identifiers and keywords in upper case without their
// quotes, literals as written, no white space. Two texts SQLite reads as the same index give the
// same result.
QString normalisedIndexSql(const QString& sql);

// The stored definitions of every index of the database attached under schema, by name in lower
// case (one read of its sqlite_master).
using StoredIndexes = QHash<QString, QString>;
StoredIndexes storedIndexes(Database& db, const QString& schema);

// Whether two definitions are the same index (normalisedIndexSql).
bool sameIndexSql(const QString& stored, const QString& declared);

// Whether every declared index of the table, or of the tables a file of the scope holds, is
// stored with its declared definition (version: Schema::version of the scope, which names the
// state of the declarations).
bool indexesAsDeclared(const StoredIndexes& stored, const TableDef& table);
bool indexesAsDeclared(const StoredIndexes& stored, Scope scope, int version);

// Makes every declared index of the table that the file lacks, and drops and makes again every
// one whose stored definition differs; the rest are not touched. stored is updated. The caller
// holds the transaction. A unique index that the rows refuse (two share its key) is left as the
// file holds it (or missing), each in a step of its own: the names of those are returned.
QStringList bringIndexes(Database& db, const QString& schema, const TableDef& table, StoredIndexes& stored);

// The message for the unique indexes a file's rows refused (bringIndexes): nothing lost, the
// index left as it was, the rows to mend.
QString keptIndexesMessage(const QString& file, const QStringList& kept);

}  // namespace vlt
