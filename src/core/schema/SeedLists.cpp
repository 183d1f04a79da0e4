// Shipped lists of the shared tables: the activity codes (data/AllKAD.tsv), the tax offices
// (data/DOYS.tsv) and the country codes (data/CtryCode.tsv), built in as ":/data/<file>". Each
// file is UTF-8 text: a header line that names the two columns, then one row a line, the two
// fields separated by a tab.
#include "core/schema/SeedFiles.h"
#include "platform/Storage.h"

namespace vlt::schema {

namespace {

// Reads a shipped two-column file into `table`, keeping rows already present. The header must
// name the columns exactly, so that a file and the table can never be paired column-crossed.
void seedTwoColumns(Database& db, const QString& schema, const QString& file, const QString& table,
                    const QString& first, const QString& second) {
    const QString sql = QStringLiteral("INSERT OR IGNORE INTO %1.%2 (%3, %4) VALUES (?, ?)").arg(schema, table, first, second);
    for (const TsvRow& r : readTsv(file, {first, second})) {
        if (r.fields[0].isEmpty()) badLine(file, r.line, QStringLiteral("no code"));
        db.exec(sql, {r.fields[0], r.fields[1]});
    }
}

}  // namespace

void seedAllKAD(Database& db, const QString& schema) {
    seedTwoColumns(db, schema, QStringLiteral("AllKAD.tsv"), QStringLiteral("AllKAD"), QStringLiteral("Code"),
                   QStringLiteral("Descr"));
}

void seedTaxOffices(Database& db, const QString& schema) {
    seedTwoColumns(db, schema, QStringLiteral("DOYS.tsv"), QStringLiteral("DOYS"), QStringLiteral("Code"),
                   QStringLiteral("Name"));
}

void seedCountryCodes(Database& db, const QString& schema) {
    seedTwoColumns(db, schema, QStringLiteral("CtryCode.tsv"), QStringLiteral("CtryCode"), QStringLiteral("Code"),
                   QStringLiteral("Descr"));
}

}  // namespace vlt::schema
