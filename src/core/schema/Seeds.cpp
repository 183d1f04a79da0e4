// Shipped rows of the shared tables, in numbered steps that run once per database. A step is
// never renumbered or removed once shipped; a new step takes the next number.
#include <QDir>

#include "core/Rights.h"
#include "core/schema/SchemaParts.h"
#include "core/schema/SeedFiles.h"
#include "platform/Storage.h"

namespace vlt::schema {

// Shipped reference data (core/schema/Seed*.cpp).
void seedFpaValues(Database& db, const QString& schema);      // SeedFpaValues.cpp
void seedAllKAD(Database& db, const QString& schema);         // SeedLists.cpp
void seedChart(Database& db, const QString& schema);          // SeedChart.cpp
void seedDocumentTypes(Database& db, const QString& schema);  // SeedDocumentTypes.cpp
void seedTaxOffices(Database& db, const QString& schema);     // SeedLists.cpp
void seedCountryCodes(Database& db, const QString& schema);   // SeedLists.cpp
void seedScenarios(Database& db, const QString& schema);      // SeedScenarios.cpp

namespace {

// Step 1: a fresh installation holds the user "admin" with no password defined yet (level "D");
// the first login then asks for a password.
void seedAdminUser(Database& db, const QString& schema) {
    db.exec(QStringLiteral("INSERT OR IGNORE INTO %1.Users (UserName, Pass, Rights) VALUES (?, ?, ?)").arg(schema),
            {adminUserName(), QString::fromLatin1(""), QStringLiteral("D")});
}

// Step 8: the VAT regime of a document by the regimes of its two sides, from data/FPASynd.tsv
// (built in as ":/data/FPASynd.tsv"): comment lines, a header line, then IssuerKathFPA,
// OtherKathFPA and ResultKathFPA a line, each 1 (normal) or 2 (reduced), separated by tabs.
void seedFpaSynd(Database& db, const QString& schema) {
    const QString file = QStringLiteral("FPASynd.tsv");
    const QString sql =
        QStringLiteral("INSERT OR IGNORE INTO %1.FPASynd (IssuerKathFPA, OtherKathFPA, ResultKathFPA) VALUES (?, ?, ?)")
            .arg(schema);
    for (const TsvRow& r : readTsv(file, {QStringLiteral("IssuerKathFPA"), QStringLiteral("OtherKathFPA"),
                                          QStringLiteral("ResultKathFPA")}))
        db.exec(sql, {number(file, r, 0, 1, 2), number(file, r, 1, 1, 2), number(file, r, 2, 1, 2)});
}

// Step 10: the counterparty list categories that the customer/supplier list tells apart (retail
// customers, public utilities, private persons who file no list), and the folder "KEPYO" of the
// data root below which the lists are written.
void seedListCategories(Database& db, const QString& schema) {
    const QString sql = QStringLiteral("INSERT OR IGNORE INTO %1.KepyoKat (Code, Descr) VALUES (?, ?)").arg(schema);
    db.exec(sql, {QStringLiteral("ΛΙΑΝΙΚΗ"), QStringLiteral("Πελάτης λιανικής (πωλήσεις ταμειακής μηχανής)")});
    db.exec(sql, {QStringLiteral("ΔΕΚΟ"), QStringLiteral("Δ.Ε.Κ.Ο. (λοιπά έξοδα)")});
    db.exec(sql, {QStringLiteral("ΙΔΙΩΤΗΣ"), QStringLiteral("Ιδιώτης μη υπόχρεος υποβολής Μ.Υ.Φ.")});
    QDir(db.dataRoot()).mkpath(QStringLiteral("KEPYO"));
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
    s.addSeed({Scope::Shared, 8, QStringLiteral("VAT regime of a document"), seedFpaSynd});
    s.addSeed({Scope::Shared, 9, QStringLiteral("reserved posting scenarios"), seedScenarios});
    s.addSeed({Scope::Shared, 10, QStringLiteral("list categories"), seedListCategories});
}

}  // namespace vlt::schema
