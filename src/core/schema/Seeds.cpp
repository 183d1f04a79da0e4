// Shipped rows of the shared tables, in numbered steps that run once per database. A step is
// never renumbered or removed once shipped; a new step takes the next number.
#include "core/Rights.h"
#include "core/schema/SchemaParts.h"
#include "platform/Storage.h"

namespace vlt::schema {

// Shipped reference data (core/schema/Seed*.cpp).
void seedFpaValues(Database& db, const QString& schema);      // SeedFpaValues.cpp
void seedAllKAD(Database& db, const QString& schema);         // SeedLists.cpp
void seedChart(Database& db, const QString& schema);          // SeedChart.cpp
void seedDocumentTypes(Database& db, const QString& schema);  // SeedDocumentTypes.cpp
void seedTaxOffices(Database& db, const QString& schema);     // SeedLists.cpp
void seedCountryCodes(Database& db, const QString& schema);   // SeedLists.cpp

namespace {

// Step 1: a fresh installation holds the user "admin" with no password defined yet (level "D");
// the first login then asks for a password.
void seedAdminUser(Database& db, const QString& schema) {
    db.exec(QStringLiteral("INSERT OR IGNORE INTO %1.Users (UserName, Pass, Rights) VALUES (?, ?, ?)").arg(schema),
            {adminUserName(), QString::fromLatin1(""), QStringLiteral("D")});
}

}  // namespace

void declareSeeds(Schema& s) {
    s.addSeed({Scope::Shared, 1, QStringLiteral("admin user"), seedAdminUser});
    s.addSeed({Scope::Shared, 2, QStringLiteral("VAT rates"), seedFpaValues});
    s.addSeed({Scope::Shared, 3, QStringLiteral("activity codes"), seedAllKAD});
    s.addSeed({Scope::Shared, 4, QStringLiteral("starter chart of accounts"), seedChart});
    s.addSeed({Scope::Shared, 5, QStringLiteral("document types"), seedDocumentTypes});
    s.addSeed({Scope::Shared, 6, QStringLiteral("tax offices"), seedTaxOffices});
    s.addSeed({Scope::Shared, 7, QStringLiteral("country codes"), seedCountryCodes});
}

}  // namespace vlt::schema
