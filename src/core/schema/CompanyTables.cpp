// Tables of one company ("Data/<AFM>/").
#include "core/schema/SchemaParts.h"

namespace vlt::schema {

void declareCompanyTables(Schema& s) {
    using S = Schema;
    {
        TableDef t;
        t.name = QStringLiteral("Mskk");
        t.scope = Scope::Company;
        t.columns = {S::text(QStringLiteral("Descr"), 100), S::text(QStringLiteral("F2"), 20),
                     S::text(QStringLiteral("F3"), 150), S::dbl(QStringLiteral("F4")), S::dbl(QStringLiteral("F5"))};
        s.add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("Oristiks");
        t.scope = Scope::Company;
        t.columns = {S::integer(QStringLiteral("XrisiCode")), S::integer(QStringLiteral("YpokCode")),
                     S::text(QStringLiteral("OristikDate"), 10), S::text(QStringLiteral("OristikKinDate"), 10)};
        t.key = {QStringLiteral("XrisiCode"), QStringLiteral("YpokCode")};
        s.add(t);
    }
    {
        TableDef t;
        t.name = QStringLiteral("Xrisi");
        t.scope = Scope::Company;
        t.columns = {S::autoinc(QStringLiteral("AA")), S::text(QStringLiteral("Descr"), 50),
                     S::text(QStringLiteral("StartDate"), 10), S::text(QStringLiteral("EndDate"), 10),
                     S::text(QStringLiteral("StartDateForShow"), 10), S::text(QStringLiteral("EndDateForShow"), 10),
                     S::dbl(QStringLiteral("Prorata"))};
        t.key = {QStringLiteral("AA")};
        s.add(t);
    }
}

}  // namespace vlt::schema
