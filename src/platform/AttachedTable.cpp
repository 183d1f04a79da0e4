#include "platform/AttachedTable.h"

#include <QStringList>

#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt {

void createTableIn(Database& db, const QString& alias, const TableDef& t) {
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
    if (ai.isEmpty() && !t.key.isEmpty()) {
        QStringList k;
        for (const QString& f : t.key) k << quoted(f);
        cols << QStringLiteral("PRIMARY KEY (%1)").arg(k.join(QLatin1Char(',')));
    }
    db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1.%2 (%3)").arg(alias, quoted(t.name), cols.join(QLatin1Char(','))));
    for (const Index& i : t.indexes) {
        QStringList f;
        for (const QString& x : t.orderFields(i.name)) f << quoted(x);
        db.exec(QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2.\"%3_%4\" ON %5 (%6)%7")
                    .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), alias, t.name, i.name, quoted(t.name),
                         f.join(QLatin1Char(',')), i.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + i.where));
    }
}

}  // namespace vlt
