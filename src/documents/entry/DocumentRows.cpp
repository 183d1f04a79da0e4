#include "documents/entry/DocumentRows.h"

#include <QStringList>
#include <QVariantList>

#include "core/Common.h"
#include "core/CompanyDatabases.h"
#include "core/DamagedRows.h"
#include "core/DateReading.h"
#include "documents/movements/Synalag.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::documents::rows {

namespace {

const QString kParastat = QStringLiteral("Parastat");
const QString kIsActive = QStringLiteral("IsActive");

QVariant storedValue(Scope scope, const QString& table, const QString& column, const QVariant& v) {
    return Database::stored(scope, table, column, v);
}

// The statement texts of one kind, made again only when the schemas they name change (binding
// another company or fiscal year).
struct RowsSql {
    QString kin, log;  // the qualified names they were made for
    QString lines, lowerAccount, deleteLines;
};

const RowsSql& rowsSql(Database& db) {
    thread_local RowsSql sql;
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const QString log = db.qualified(Scope::Shared, QStringLiteral("Log"));
    if (kin != sql.kin || log != sql.log) {
        sql.kin = kin;
        sql.log = log;
        sql.lines = QStringLiteral("SELECT LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat FROM %1 WHERE ParAA = ? "
                                   "ORDER BY KinisiNbr")
                        .arg(kin);
        // The account's counter lowered by one, to 0 at the least (what Table::lowerCounter runs).
        sql.lowerAccount = QStringLiteral("UPDATE %1 SET IsActive = CASE WHEN IsActive > 0 THEN IsActive - 1 ELSE 0 END "
                                          "WHERE Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? AND FPAKat = ?")
                               .arg(log);
        sql.deleteLines = QStringLiteral("DELETE FROM %1 WHERE ParAA = ?").arg(kin);
    }
    return sql;
}

// Lowers the usage counter of each stored line's account (floor 0, once per line) and deletes
// the lines of document `parAA`. The counters are lowered by one statement each, as the chart's
// cursor would, without making a cursor over the chart for every delete.
void removeLines(Database& db, qint64 parAA) {
    const RowsSql& sql = rowsSql(db);
    static const QStringList logKey = {QStringLiteral("Type"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog"),
                                       QStringLiteral("FPAType"), QStringLiteral("FPAKat")};
    const QList<QVariantList> accounts = db.select(sql.lines, {parAA});
    for (const QVariantList& key : accounts)
        db.exec(sql.lowerAccount, Database::storedRow(Scope::Shared, QStringLiteral("Log"), logKey, key));
    db.exec(sql.deleteLines, {parAA});
}

// DeleteDocumentFixedAssets: deletes the fixed assets of document `parAA` dated `parDate` (or,
// with `further`, dated with one of its dates), each with its depreciation rows.
void removeFixedAssets(Database& db, qint64 parAA, const QString& parDate, const movements::FurtherDates* further) {
    const QString pag = db.qualified(Scope::Company, QStringLiteral("Pag"));
    QVariantList binds{parAA, parDate};
    const QString of = QStringLiteral("ParAA = ? AND ") + movements::documentDateCondition(QStringLiteral("BuyDate"), further, binds);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE PagioAA IN (SELECT AA FROM %2 WHERE %3)")
                .arg(db.qualified(Scope::Company, QStringLiteral("PagAposv")), pag, of),
            binds);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(pag, of), binds);
}

}  // namespace

std::optional<StoredDocument> storedDocument(Database& db, qint64 aa) {
    const QList<QVariantList> rows = db.select(
        QStringLiteral("SELECT AA, ParDate, CustAFM, YpokDescr, EForosDescr, AAArticle, InvoiceMark "
                       "FROM %1 WHERE AA = ?")
            .arg(db.qualified(Scope::Year, kParastat)),
        {aa});
    if (rows.isEmpty()) return std::nullopt;
    const QVariantList& r = rows.first();
    StoredDocument d;
    d.AA = r.value(0).toLongLong();
    d.ParDate = r.value(1).toString();
    d.CustAFM = r.value(2).toString();
    d.YpokDescr = r.value(3).toString();
    d.EForosDescr = r.value(4).toString();
    d.AAArticle = r.value(5).toInt();
    d.InvoiceMark = r.value(6).toString();
    return d;
}

bool isDuplicate(Database& db, const ParastatRec& doc, qint64 exceptAA) {
    const bool income = doc.ParType == 1;
    if (!income && doc.CustAFM.isEmpty()) return false;
    // The statement's text depends on the schema and on which of the two further conditions
    // apply: made once for each while the schema stays.
    thread_local QString table;
    thread_local QString texts[4];
    const QString qn = db.qualified(Scope::Year, kParastat);
    if (qn != table) {
        for (QString& t : texts) t.clear();
        table = qn;
    }
    QString& sql = texts[(income ? 0 : 1) + (exceptAA != 0 ? 2 : 0)];
    if (sql.isEmpty()) {
        // The leading fields of UniqueParIdx, as the columns store them.
        sql = QStringLiteral("SELECT 1 FROM %1 WHERE CompYpokCode = ? AND ParDate = ? AND ParCatType = ? AND ParNbr = ?").arg(qn);
        if (!income) sql += QStringLiteral(" AND CustAFM = ?");
        if (exceptAA != 0) sql += QStringLiteral(" AND AA <> ?");
        sql += QStringLiteral(" LIMIT 1");
    }
    QVariantList binds = Database::storedRow(
        Scope::Year, kParastat,
        {QStringLiteral("CompYpokCode"), QStringLiteral("ParDate"), QStringLiteral("ParCatType"), QStringLiteral("ParNbr")},
        {doc.CompYpokCode, FlipDateOrder(doc.ParDate), doc.ParCatType.str(), doc.ParNbr.str().left(10)});
    if (!income) binds << storedAfm(doc.CustAFM);
    if (exceptAA != 0) binds << exceptAA;
    bool found = false;
    db.forEach(sql, binds, [&](const Row&) {
        found = true;
        return false;
    });
    return found;
}

std::optional<movements::FurtherDates> furtherDates(Database& db, qint64 aa) {
    if (db.inTransaction()) return std::nullopt;
    const QString parastat = db.qualified(Scope::Year, kParastat);
    const QList<QVariantList> stored = db.select(QStringLiteral("SELECT ParDate FROM %1 WHERE AA = ?").arg(parastat), {aa});
    if (stored.isEmpty() || isReadableStoredDate(stored.first().value(0).toString())) return std::nullopt;
    const FiscalYearDates year = fiscalYearDates(db, db.boundYear());
    if (year.from.isEmpty()) return std::nullopt;
    movements::FurtherDates further{QString::fromLatin1(year.from), QString::fromLatin1(year.to), {}};
    for (const QVariantList& r : otherFiscalYearsRows(db, kParastat, QStringLiteral("ParDate"), QStringLiteral("AA = ?"), {aa}))
        if (!r.value(0).isNull()) further.owned << r.value(0).toString();
    further.owned.removeDuplicates();
    return further;
}

void removeDocumentRows(Database& db, const StoredDocument& d, const std::optional<movements::FurtherDates>& further) {
    removeLines(db, d.AA);
    // The further dates are those of the document's own date as it was read before the
    // transaction: where it reads now, its rows are those of that date alone.
    const movements::FurtherDates* beyond = further && !isReadableStoredDate(d.ParDate) ? &*further : nullptr;
    removeFixedAssets(db, d.AA, d.ParDate, beyond);
    if (beyond)
        movements::deleteDocumentMovements(db, d.AA, d.ParDate, *beyond);
    else
        movements::deleteDocumentMovements(db, d.AA, d.ParDate);
    if (!d.EForosDescr.isEmpty())
        Table(db, Scope::Shared, QStringLiteral("EForoi")).lowerCounter({d.EForosDescr}, kIsActive, true);
}

void raiseTaxUsage(Database& db, const QString& eforosDescr) {
    if (eforosDescr.isEmpty()) return;
    Table(db, Scope::Shared, QStringLiteral("EForoi")).raiseCounter({eforosDescr}, kIsActive);
}

void adjustCounterpartyUsage(Database& db, const QString& afm, const QString& branch, int delta) {
    if (afm.isEmpty() || delta == 0) return;
    // The two statements' texts, made again only when the schema of the shared tables changes.
    thread_local QString syn, counterpartySql, branchSql;
    const QString qn = db.qualified(Scope::Shared, QStringLiteral("Syn"));
    if (qn != syn) {
        counterpartySql = QStringLiteral("UPDATE %1 SET IsActive = IsActive + ? WHERE Afm = ?").arg(qn);
        branchSql = QStringLiteral("UPDATE %1 SET IsActive = IsActive + ? WHERE Afm = ? AND Descr = ?")
                        .arg(db.qualified(Scope::Shared, QStringLiteral("SynYpok")));
        syn = qn;
    }
    const QVariant key = storedValue(Scope::Shared, QStringLiteral("Syn"), QStringLiteral("Afm"), afm);
    db.exec(counterpartySql, {delta, key});
    if (branch.isEmpty()) return;
    db.exec(branchSql, {delta, key, storedValue(Scope::Shared, QStringLiteral("SynYpok"), QStringLiteral("Descr"), branch)});
}

QString storedAfm(const QString& afm) {
    return storedValue(Scope::Year, kParastat, QStringLiteral("CustAFM"), afm).toString();
}

QString storedBranch(const QString& branch) {
    return storedValue(Scope::Year, kParastat, QStringLiteral("YpokDescr"), branch).toString();
}

}  // namespace vlt::documents::rows
