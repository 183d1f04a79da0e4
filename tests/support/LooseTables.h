#pragma once
// A table rebuilt as a file written by other means may hold it (a fiscal year's by default, or
// one of another scope): its columns without NOT NULL, so that a test can store the missing values
// the program never writes; its rows, key and indexes kept.
#include <QString>
#include <QStringList>

#include "platform/Storage.h"

namespace vlt::test {

inline void allowNulls(Database& db, const QString& table, Scope scope = Scope::Year) {
    const QString schema = db.schemaOf(scope);
    QString ddl = db.scalar(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'table' AND name = ?").arg(schema), {table})
                      .toString();
    QStringList indexes;
    for (const QVariantList& r :
         db.select(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL").arg(schema),
                   {table}))
        indexes << r.value(0).toString();
    ddl.replace(QStringLiteral(" NOT NULL"), QString());
    ddl.replace(QStringLiteral("CREATE TABLE \"%1\"").arg(table), QStringLiteral("CREATE TABLE %1.\"LooseCopy\"").arg(schema));
    db.exec(ddl);
    db.exec(QStringLiteral("INSERT INTO %1.\"LooseCopy\" SELECT * FROM %1.\"%2\"").arg(schema, table));
    db.exec(QStringLiteral("DROP TABLE %1.\"%2\"").arg(schema, table));
    db.exec(QStringLiteral("ALTER TABLE %1.\"LooseCopy\" RENAME TO \"%2\"").arg(schema, table));
    for (QString i : indexes) {
        i.replace(QStringLiteral("CREATE INDEX "), QStringLiteral("CREATE INDEX %1.").arg(schema));
        i.replace(QStringLiteral("CREATE UNIQUE INDEX "), QStringLiteral("CREATE UNIQUE INDEX %1.").arg(schema));
        db.exec(i);
    }
}

}  // namespace vlt::test
