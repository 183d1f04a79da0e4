/*
 * Reads and writes the rows of the F1, F2 and F3 tables through Database, each row copied to or
 * from a ReturnRecord whose layout names the table and says whether a Period column exists. Every
 * query builds its column list from returnColumns, so the SQL and the positional copies in
 * LoadReturnRecord and StoreReturnRecord stay in step. saveReturn inserts new records and
 * overwrites a stored one only while lastReturn still reports its key as the table's last, both
 * inside one Transaction.
 */
#include "vat/ReturnStore.h"

#include "platform/Storage.h"

namespace vlt::vat {

namespace {

QString tableOf(Database& db, const Layout& layout) {
    return db.qualified(Scope::Company, QString::fromLatin1(layout.table));
}

// QString::arg replaces every %1, so F2 descending gives "XrisiCode DESC, Period DESC, AA DESC"
// and F1 ascending gives "XrisiCode, AA".
QString keyOrder(const Layout& layout, bool descending) {
    const QString d = descending ? QStringLiteral(" DESC") : QString();
    return layout.hasPeriod ? QStringLiteral("XrisiCode%1, Period%1, AA%1").arg(d)
                            : QStringLiteral("XrisiCode%1, AA%1").arg(d);
}

// Period() reads 0 on F1, matching the literal 0 that lastReturn selects in its place, so an F1
// record's key can compare equal to lastReturn's result.
ReturnKey keyOf(const ReturnRecord& rec) { return {rec.XrisiCode(), rec.Period(), rec.AA()}; }

}  // namespace

QStringList returnColumns(const Layout& layout) {
    QStringList c{QStringLiteral("XrisiCode")};
    if (layout.hasPeriod) c << QStringLiteral("Period");
    c << QStringLiteral("AA") << QStringLiteral("Afm") << QStringLiteral("LastName") << QStringLiteral("Descr")
      << QStringLiteral("KataxDate") << QStringLiteral("Details");
    return c;
}

// Values are read by position, with i stepping past Period only when the layout has one;
// QVariantList::value gives a default QVariant past the end, so a short row leaves 0 or empty text
// in the later fields.
void LoadReturnRecord(ReturnRecord& rec, const QVariantList& row) {
    int i = 0;
    rec.setXrisiCode(row.value(i++).toInt());
    if (rec.layout().hasPeriod) rec.setPeriod(row.value(i++).toInt());
    rec.setAA(row.value(i++).toInt());
    rec.setAfm(row.value(i++).toString());
    rec.setLastName(row.value(i++).toString());
    rec.setDescr(row.value(i++).toString());
    rec.setKataxDate(row.value(i++).toString());
    rec.setDetails(row.value(i++).toByteArray());
}

QVariantList StoreReturnRecord(const ReturnRecord& rec) {
    QVariantList v{rec.XrisiCode()};
    if (rec.layout().hasPeriod) v << rec.Period();
    v << rec.Afm() << rec.LastName() << rec.Descr() << rec.KataxDate() << rec.Details();
    return v;
}

bool loadReturn(Database& db, ReturnRecord& rec, int aa) {
    // Only the first matching row is loaded; on false the method returns before LoadReturnRecord,
    // so rec keeps whatever it held.
    const auto rows = db.select(QStringLiteral("SELECT %1 FROM %2 WHERE AA = ?")
                                    .arg(returnColumns(rec.layout()).join(QStringLiteral(", ")),
                                         tableOf(db, rec.layout())),
                                {aa});
    if (rows.isEmpty()) return false;
    LoadReturnRecord(rec, rows.first());
    return true;
}

std::optional<ReturnKey> lastReturn(Database& db, const Layout& layout) {
    // On F1 the literal 0 fills the Period column so every row has three values; descending key
    // order with LIMIT 1 picks the greatest key, e.g. (2016, 4, 15) over (2016, 3, 20).
    const auto rows = db.select(QStringLiteral("SELECT XrisiCode, %1 AA FROM %2 ORDER BY %3 LIMIT 1")
                                    .arg(layout.hasPeriod ? QStringLiteral("Period,") : QStringLiteral("0,"),
                                         tableOf(db, layout), keyOrder(layout, true)));
    if (rows.isEmpty()) return std::nullopt;
    return ReturnKey{rows[0][0].toInt(), rows[0][1].toInt(), rows[0][2].toInt()};
}

QList<ReturnKey> returnsOf(Database& db, const Layout& layout, int xrisiCode, int period) {
    QString sql = QStringLiteral("SELECT XrisiCode, %1 AA FROM %2 WHERE XrisiCode = ?")
                      .arg(layout.hasPeriod ? QStringLiteral("Period,") : QStringLiteral("0,"), tableOf(db, layout));
    QVariantList binds{xrisiCode};
    if (layout.hasPeriod && period > 0) {
        sql += QStringLiteral(" AND Period = ?");
        binds << period;
    }
    sql += QStringLiteral(" ORDER BY AA");
    QList<ReturnKey> keys;
    for (const auto& r : db.select(sql, binds)) keys << ReturnKey{r[0].toInt(), r[1].toInt(), r[2].toInt()};
    return keys;
}

SaveOutcome saveReturn(Database& db, ReturnRecord& rec) {
    const Layout& layout = rec.layout();
    QStringList cols = returnColumns(layout);
    // StoreReturnRecord leaves AA out, so dropping it here lines cols up one to one with values;
    // on update AA serves only as the WHERE key, bound last.
    cols.removeOne(QStringLiteral("AA"));
    const QVariantList values = StoreReturnRecord(rec);
    Transaction tx(db);
    if (rec.AA() == 0) {
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tableOf(db, layout), cols.join(QStringLiteral(", ")), Database::placeholders(cols.size())),
                values);
        // The row holds the record's XrisiCode and Period; the table gave it its AA.
        rec.setAA(int(db.lastInsertId()));
        tx.commit();
        return SaveOutcome::Inserted;
    }
    // The whole key is compared, not just AA: a record moved in memory to another XrisiCode or
    // Period, or one behind a later row, e.g. (2016, 3, 12) while (2016, 4, 15) exists, returns
    // NotLast before any UPDATE and without commit.
    if (lastReturn(db, layout) != std::optional<ReturnKey>(keyOf(rec))) return SaveOutcome::NotLast;
    QStringList sets;
    for (const QString& c : cols) sets << c + QStringLiteral(" = ?");
    QVariantList binds = values;
    binds << rec.AA();
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE AA = ?").arg(tableOf(db, layout), sets.join(QStringLiteral(", "))),
            binds);
    tx.commit();
    return SaveOutcome::Overwritten;
}

void forEachReturn(Database& db, const Layout& layout, int xrisiCode,
                   const std::function<bool(const ReturnRecord&)>& visit) {
    ReturnRecord rec(layout);
    const QStringList cols = returnColumns(layout);
    QVariantList row;
    db.forEach(QStringLiteral("SELECT %1 FROM %2 WHERE XrisiCode = ? ORDER BY %3")
                   .arg(cols.join(QStringLiteral(", ")), tableOf(db, layout), keyOrder(layout, false)),
               {xrisiCode}, [&](const Row& r) {
                   row.clear();
                   for (int i = 0; i < r.count(); ++i) row << r.value(i);
                   // One record serves every row, so clearing it first keeps the previous row's
                   // image from reaching visit, and visit must copy anything it keeps past its
                   // call.
                   rec.clear();
                   LoadReturnRecord(rec, row);
                   return visit(rec);
               });
}

}  // namespace vlt::vat
