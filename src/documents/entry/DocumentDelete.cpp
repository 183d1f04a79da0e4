// The delete of a stored document: the reverse of everything its save wrote, in one transaction.
#include <QVariantList>

#include "core/DataModule.h"
#include "core/Session.h"
#include "documents/entry/DocumentRows.h"
#include "documents/entry/DocumentStore.h"
#include "platform/Storage.h"

namespace vlt::documents {

DeleteStatus deleteDocument(qint64 aa) {
    Database& db = dmTables().db();
    // Read before the transaction: another fiscal year's database is attached for it.
    const std::optional<movements::FurtherDates> further = rows::furtherDates(db, aa);
    Transaction tx(db);
    const std::optional<rows::StoredDocument> stored = rows::storedDocument(db, aa);
    if (!stored) return DeleteStatus::Missing;
    // Told before the other refusals: of a document awaiting its myDATA answer the remedy differs.
    if (awaitingMyData(db, DocumentSelection::document(aa))) return DeleteStatus::AwaitingMyData;
    if (stored->AAArticle != 0 || !stored->InvoiceMark.isEmpty()) return DeleteStatus::RefusedFinal;
    // The side rows go whether or not the document has lines: a document stored as a header
    // alone may still carry movements written for it.
    rows::removeDocumentRows(db, *stored, further);
    // The counterparty and its branch are lowered without a floor.
    rows::adjustCounterpartyUsage(db, stored->CustAFM, stored->YpokDescr, -1);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE AA = ?").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
            {aa});
    tx.commit();
    return DeleteStatus::Deleted;
}

}  // namespace vlt::documents
