#include "core/CodeTables.h"

#include "platform/Storage.h"

namespace vlt::codetables {

namespace {

// The name column of the row whose Code is the code, in a shared table.
std::optional<QString> nameByCode(Database& db, const char* table, const char* nameColumn, const QString& code) {
    if (code.isEmpty()) return std::nullopt;
    const QList<QVariantList> rows =
        db.select(QStringLiteral("SELECT %1 FROM %2 WHERE Code = ? LIMIT 1")
                      .arg(QLatin1String(nameColumn), db.qualified(Scope::Shared, QLatin1String(table))),
                  {code});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first().value(0).toString();
}

}  // namespace

std::optional<QString> taxOfficeName(Database& db, const QString& code) { return nameByCode(db, "DOYS", "Name", code); }
std::optional<QString> activityDescr(Database& db, const QString& code) { return nameByCode(db, "AllKAD", "Descr", code); }
std::optional<QString> countryDescr(Database& db, const QString& code) { return nameByCode(db, "CtryCode", "Descr", code); }

QString taxOfficeWhat() { return QStringLiteral("Δ.Ο.Υ."); }
QString activityWhat() { return QStringLiteral("Κ.Α.Δ."); }
QString countryWhat() { return QStringLiteral("χώρα"); }

QString noSuchCodeMessage(const QString& what, const QString& code) {
    return QStringLiteral("Δεν υπάρχει %1 με κωδικό %2.").arg(what, code);
}

}  // namespace vlt::codetables
