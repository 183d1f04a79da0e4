// Tables shared by all companies ("Tables/").
#include "core/schema/SchemaParts.h"

namespace vlt::schema {

void declareSharedTables(Schema& s) {
    using S = Schema;
    {
        TableDef t;
        t.name = QStringLiteral("Users");
        t.scope = Scope::Shared;
        // Pass holds a salted Argon2id hash (about 100 characters), never the password.
        t.columns = {S::text(QStringLiteral("UserName"), 50), S::text(QStringLiteral("Pass"), 255),
                     S::text(QStringLiteral("Rights"), 1)};
        t.key = {QStringLiteral("UserName")};
        s.add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("Log");
        t.scope = Scope::Shared;
        t.columns = {S::smallint(QStringLiteral("LogType")), S::text(QStringLiteral("LogPrimeLog"), 2),
                     S::text(QStringLiteral("LogSecLog"), 2), S::smallint(QStringLiteral("LogFPAType")),
                     S::smallint(QStringLiteral("LogFPAKat")), S::integer(QStringLiteral("IsActive"))};
        t.key = {QStringLiteral("LogType"), QStringLiteral("LogPrimeLog"), QStringLiteral("LogSecLog"),
                 QStringLiteral("LogFPAType"), QStringLiteral("LogFPAKat")};
        s.add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("EForoi");
        t.scope = Scope::Shared;
        t.columns = {S::text(QStringLiteral("Descr"), 50), S::integer(QStringLiteral("IsActive"))};
        t.key = {QStringLiteral("Descr")};
        s.add(t);
    }
}

}  // namespace vlt::schema
