/*
 * Finds another company's database file by its typed tax number and copies whole tables from it
 * into the open company. companyCopySource checks the number's form, that it is not the open
 * company, that Comps lists it, that its folder holds a file, and that this file, attached for the
 * check, has the table. copyCompanyTables attaches that file under the same alias. In one
 * transaction it then replaces each table's rows with the columns both files share, coerced to the
 * local schema.
 */
#include "reference/CompanyCopy.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "core/CompanyDatabases.h"
#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::reference {

namespace {
const QString kCopyAlias = QStringLiteral("copysrc");
}

QString companyCopySource(Database& db, const QString& typed, const QString& table) {
    static const QRegularExpression nineDigits(QStringLiteral("^[0-9]{9}$"));
    if (!nineDigits.match(typed).hasMatch()) return {};
    if (typed == db.boundAfm()) return {};
    if (!db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Afm = ?").arg(db.qualified(Scope::Shared, QStringLiteral("Comps"))),
                   {typed})
             .isValid())
        return {};
    const QString file = Database::dbFileIn(db.companyFolder(typed));
    if (!QFileInfo(file).isFile()) return {};
    try {
        // Attached only for the check; a file that cannot be attached as a database gives an empty
        // result.
        AttachedDatabase source(db, file, kCopyAlias);
        return db.hasTable(kCopyAlias, table) ? file : QString();
    } catch (const DbError&) {
        return {};  // not a database of ours
    }
}

void copyCompanyTables(Database& db, const QString& sourceFile, const QStringList& tables,
                       const std::function<void()>& beforeCopy, const std::function<void()>& afterCopy) {
    AttachedDatabase source(db, sourceFile, kCopyAlias);  // attached outside the transaction
    Transaction tr(db);
    if (beforeCopy) beforeCopy();
    for (const QString& table : tables) {
        // The columns both files know, each held to our type and width.
        QSet<QString> present;
        // Column 1 of table_info is the column name; names are lowercased so the match below
        // ignores case.
        for (const QVariantList& r : db.select(QStringLiteral("PRAGMA %1.table_info(%2)").arg(kCopyAlias, table)))
            present.insert(r.value(1).toString().toLower());
        const TableDef* def = Schema::instance().find(Scope::Company, table);
        QStringList names, values;
        for (const Column& c : def->columns) {
            if (!present.contains(c.name.toLower())) continue;
            names << c.name;
            // Text is cast, a null becomes '' and the value is cut to the local width, e.g. "ABCD"
            // at width 2 becomes "AB"; any other column turns a null into 0.
            if (c.type == ColType::Text)
                values << QStringLiteral("substr(coalesce(CAST(%1 AS TEXT), ''), 1, %2)").arg(c.name).arg(c.width);
            else
                values << QStringLiteral("coalesce(%1, 0)").arg(c.name);
        }
        const QString target = db.qualified(Scope::Company, table);
        // Rows are deleted even when no column is shared, which leaves the table empty.
        db.exec(QStringLiteral("DELETE FROM %1").arg(target));
        if (!names.isEmpty())
            db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4.%5")
                        .arg(target, names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), kCopyAlias,
                             table));
    }
    if (afterCopy) afterCopy();
    tr.commit();
}

}  // namespace vlt::reference
