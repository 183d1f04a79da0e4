// Shipped rows of the shared tables, in numbered steps that run once per database.
#include "core/schema/SchemaParts.h"
#include "platform/Storage.h"

namespace vlt::schema {

void declareSeeds(Schema& s) {
    // A fresh installation holds the user "admin" with no password defined yet (level "D").
    s.addSeed({Scope::Shared, 1, QStringLiteral("admin user"), [](Database& db, const QString& schema) {
                   db.exec(QStringLiteral("INSERT OR IGNORE INTO %1.Users (UserName, Pass, Rights) VALUES (?, ?, ?)").arg(schema),
                           {QStringLiteral("admin"), QString::fromLatin1(""), QStringLiteral("D")});
               }});
}

}  // namespace vlt::schema
