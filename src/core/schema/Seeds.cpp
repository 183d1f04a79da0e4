// Shipped rows of the shared tables, in numbered steps that run once per database. A step is
// never renumbered or removed once shipped; a new step takes the next number.
#include "core/schema/SchemaParts.h"
#include "platform/Storage.h"

namespace vlt::schema {

namespace {

// Step 1: a fresh installation holds the user "admin" with no password defined yet (level "D");
// the first login then asks for a password.
void seedAdminUser(Database& db, const QString& schema) {
    db.exec(QStringLiteral("INSERT OR IGNORE INTO %1.Users (UserName, Pass, Rights) VALUES (?, ?, ?)").arg(schema),
            {QStringLiteral("admin"), QString::fromLatin1(""), QStringLiteral("D")});
}

}  // namespace

void declareSeeds(Schema& s) {
    s.addSeed({Scope::Shared, 1, QStringLiteral("admin user"), seedAdminUser});
}

}  // namespace vlt::schema
