// Shipped VAT rates: the rows of data/FpaValues.tsv (built in as ":/data/FpaValues.tsv").
#include "core/schema/SeedFiles.h"
#include "platform/Storage.h"

namespace vlt::schema {

// A header line, then one row a line: FPADate ("yyyy/mm/dd"), FPAType, FPAKat and Value (the rate
// in per cent, "." as decimal point), separated by tabs.
void seedFpaValues(Database& db, const QString& schema) {
    const QString file = QStringLiteral("FpaValues.tsv");
    const QString sql =
        QStringLiteral("INSERT OR IGNORE INTO %1.FpaValues (FPADate, FPAType, FPAKat, Value) VALUES (?, ?, ?, ?)")
            .arg(schema);
    for (const TsvRow& r :
         readTsv(file, {QStringLiteral("FPADate"), QStringLiteral("FPAType"), QStringLiteral("FPAKat"), QStringLiteral("Value")})) {
        const QStringList& f = r.fields;
        bool okType = false, okKat = false, okValue = false;
        const int type = f[1].toInt(&okType);
        const int kat = f[2].toInt(&okKat);
        const double value = f[3].toDouble(&okValue);  // QString::toDouble reads the C format
        if (f[0].size() != 10 || !okType || !okKat || !okValue) badLine(file, r.line, QStringLiteral("malformed"));
        db.exec(sql, {f[0], type, kat, value});
    }
}

}  // namespace vlt::schema
