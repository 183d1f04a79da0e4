#include "core/DocumentKeys.h"

#include "platform/Storage.h"

namespace vlt {

namespace {
QString parastatOf(Database& db) { return db.qualified(Scope::Year, QStringLiteral("Parastat")); }
}  // namespace

DocumentKeySpan documentKeySpan(Database& db) {
    const QString parastat = parastatOf(db);
    DocumentKeySpan span;
    const QVariant lowest = db.scalar(QStringLiteral("SELECT min(AA) FROM %1").arg(parastat));
    if (lowest.isNull()) return span;
    span.first = lowest.toLongLong();
    span.last = db.scalar(QStringLiteral("SELECT max(AA) FROM %1").arg(parastat)).toLongLong();
    return span;
}

DocumentKeySpan datedDocumentKeys(Database& db, const QString& start, const QString& end) {
    DocumentKeySpan span;
    db.forEach(QStringLiteral("SELECT min(AA), max(AA), count(*) FROM %1 WHERE ParDate >= ? AND ParDate <= ?").arg(parastatOf(db)),
               {start, end}, [&](const Row& r) {
                   span.count = r.integer(2);
                   if (span.count > 0) {
                       span.first = r.integer(0);
                       span.last = r.integer(1);
                   }
                   return false;
               });
    return span;
}

}  // namespace vlt
