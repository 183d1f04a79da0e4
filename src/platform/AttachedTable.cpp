/*
 * Builds the CREATE TABLE statement for a declared table inside an attached database, then brings
 * its indexes into line with the declaration, warning the person when indexes are kept as stored.
 */
#include "platform/AttachedTable.h"

#include <QStringList>

#include "platform/Dialogs.h"
#include "platform/IndexDefinitions.h"
#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt {

void createTableIn(Database& db, const QString& alias, const TableDef& t) {
    // The alias goes into the SQL unquoted, so only ASCII letters, digits and underscores pass;
    // anything else throws before any statement runs.
    for (QChar c : alias)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            throw DbError(dbmsg::failed(), QStringLiteral("bad alias"));
    const auto quoted = [](const QString& n) { return QLatin1Char('"') + n + QLatin1Char('"'); };
    QStringList cols;
    const QString ai = t.autoIncColumn();
    if (t.hasHiddenRowNo())
        cols << QStringLiteral("%1 INTEGER PRIMARY KEY AUTOINCREMENT").arg(QLatin1String(Schema::kRowNo));
    for (const Column& c : t.columns)
        cols << quoted(c.name) + QLatin1Char(' ') +
                    (c.type == ColType::AutoInc ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : Database::sqlType(c));
    // The declared key becomes a PRIMARY KEY clause only when no column is AutoInc, whose column
    // is already the primary key.
    if (ai.isEmpty() && !t.key.isEmpty()) {
        QStringList k;
        for (const QString& f : t.key) k << quoted(f);
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(k.join(QLatin1Char(',')));
    }
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (%3)").arg(alias, quoted(t.name), cols.join(QLatin1Char(','))));
    // Its indexes as declared, as the layer keeps those of a scope's files: written only where
    // one is missing or stored with another definition.
    StoredIndexes stored = storedIndexes(db, alias);
    // Checked first without a transaction so a matching table writes nothing; read again under the
    // transaction for bringIndexes.
    if (indexesAsDeclared(stored, t)) return;
    Transaction tr(db);
    stored = storedIndexes(db, alias);
    const QStringList kept = bringIndexes(db, alias, t, stored);
    tr.commit();
    if (!kept.isEmpty())
        Dialogs::message(keptIndexesMessage(db.scalar(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = ?"), {alias}).toString(),
                                            kept),
                         Icon::Warning);
}

}  // namespace vlt
