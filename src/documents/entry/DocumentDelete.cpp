// The delete of a stored document: the reverse of everything its save wrote, in one transaction.
#include <QVariantList>

#include "core/DataModule.h"
#include "core/Session.h"
#include "documents/entry/DocumentStore.h"
#include "documents/movements/Synalag.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::documents {

namespace {

const QString kIsActive = QStringLiteral("IsActive");

// What the delete needs of the stored header.
struct StoredHeader {
    int AAArticle = 0;
    QString InvoiceMark;
    QString ParDate;  // "yyyy/mm/dd"
    QString CustAFM;
    QString YpokDescr;
    QString EForosDescr;
};

bool readHeader(Database& db, int aa, StoredHeader& h) {
    const QList<QVariantList> rows = db.select(
        QStringLiteral("SELECT AAArticle, InvoiceMark, ParDate, CustAFM, YpokDescr, EForosDescr FROM %1 WHERE AA = ?")
            .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
        {aa});
    if (rows.isEmpty()) return false;
    const QVariantList& r = rows.first();
    h.AAArticle = r.value(0).toInt();
    h.InvoiceMark = r.value(1).toString();
    h.ParDate = r.value(2).toString();
    h.CustAFM = r.value(3).toString();
    h.YpokDescr = r.value(4).toString();
    h.EForosDescr = r.value(5).toString();
    return true;
}

// Each stored line lowers its account's counter (not below 0); then the lines go.
void removeLines(Database& db, int aa) {
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const QList<QVariantList> lines = db.select(
        QStringLiteral("SELECT LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat FROM %1 WHERE ParAA = ? "
                       "ORDER BY KinisiNbr")
            .arg(kin),
        {aa});
    OpenedTable log(db, Scope::Shared, QStringLiteral("Log"));
    for (const QVariantList& l : lines) log.lowerCounter(l, kIsActive, true);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = ?").arg(kin), {aa});
}

// The fixed assets the document created: its AA in ParAA and its date as the purchase date
// (an asset entered by hand has ParAA 0), each with its depreciation rows first.
void removeFixedAssets(Database& db, int aa, const QString& parDate) {
    const QString pag = db.qualified(Scope::Company, QStringLiteral("Pag"));
    db.exec(QStringLiteral("DELETE FROM %1 WHERE PagioAA IN (SELECT AA FROM %2 WHERE ParAA = ? AND BuyDate = ?)")
                .arg(db.qualified(Scope::Company, QStringLiteral("PagAposv")), pag),
            {aa, parDate});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = ? AND BuyDate = ?").arg(pag), {aa, parDate});
}

// The counterparty and its branch are lowered without a floor, the first special tax to 0 at least.
void lowerHeaderCounters(Database& db, const StoredHeader& h) {
    if (!h.CustAFM.isEmpty()) {
        OpenedTable syn(db, Scope::Shared, QStringLiteral("Syn"));
        syn.lowerCounter({h.CustAFM}, kIsActive, false);
        if (!h.YpokDescr.isEmpty()) {
            OpenedTable branch(db, Scope::Shared, QStringLiteral("SynYpok"));
            branch.lowerCounter({h.CustAFM, h.YpokDescr}, kIsActive, false);
        }
    }
    if (!h.EForosDescr.isEmpty()) {
        OpenedTable eforoi(db, Scope::Shared, QStringLiteral("EForoi"));
        eforoi.lowerCounter({h.EForosDescr}, kIsActive, true);
    }
}

}  // namespace

DeleteStatus deleteDocument(int aa) {
    Database& db = dmTables().db();
    Transaction tx(db);
    StoredHeader h;
    if (!readHeader(db, aa, h)) return DeleteStatus::Missing;
    if (h.AAArticle != 0 || !h.InvoiceMark.isEmpty()) return DeleteStatus::RefusedFinal;
    removeLines(db, aa);
    // The side rows go whether or not the document has lines: a document stored as a header
    // alone may still carry movements written for it.
    removeFixedAssets(db, aa, h.ParDate);
    movements::deleteDocumentMovements(db, aa, h.ParDate);
    lowerHeaderCounters(db, h);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE AA = ?").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
            {aa});
    tx.commit();
    return DeleteStatus::Deleted;
}

}  // namespace vlt::documents
