#pragma once
// The row work that the save and the delete of a document share: what is stored of a document,
// the duplicate test, and the removal of what a save wrote, with the counters it raised.
//
// Each routine runs plain statements with bound values on the data module's connection, so the
// caller's Transaction holds them; none opens a transaction or shows a message. Dates are the
// stored form "yyyy/mm/dd". Errors pass as DbError.
#include <QString>
#include <optional>

#include "core/Records.h"
#include "documents/movements/Synalag.h"

namespace vlt {
class Database;
}

namespace vlt::documents::rows {

// What the save and the delete need of a stored document (its Parastat row).
struct StoredDocument {
    qint64 AA = 0;
    QString ParDate;  // "yyyy/mm/dd"
    QString CustAFM;
    QString YpokDescr;
    QString EForosDescr;  // the first special tax, whose counter the document raised
    int AAArticle = 0;    // finalisation number; 0 while not finalised
    QString InvoiceMark;  // myDATA mark; empty while not sent
};

// The stored document `aa` of the active fiscal year; nothing when there is none.
std::optional<StoredDocument> storedDocument(Database& db, qint64 aa);

// Whether `doc` repeats a stored document of the active fiscal year other than `exceptAA`
// (0: any): the same branch, date, type and first 10 characters of the number; for a document
// that is not income (ParType not 1) only a stored one of the same counterparty counts, and such
// a document without counterparty is never a duplicate. Series and characters 11 to 30 of the
// number take no part.
bool isDuplicate(Database& db, const ParastatRec& doc, qint64 exceptAA);

// Where the rows a save wrote for the stored document `aa` may lie besides its stored date, when
// that date is one no date field reads (an older version's «2024-04-19», a damaged cell) and so
// need not be the date they were written under: within its fiscal year (the bound one's dates),
// on no date that a document of the same AA holds in the company's other fiscal years (whose rows
// those are). Read from each other fiscal year's own database, so before the caller's transaction
// begins: nothing when a transaction is open already, when the document is not stored, when its
// date reads, or when the fiscal year's dates do not. Throws DbError when another fiscal year's
// database cannot be read.
std::optional<movements::FurtherDates> furtherDates(Database& db, qint64 aa);

// Removes what a save wrote for the stored document `d` besides its header and its counterparty
// counters: its lines, lowering the usage counter of each line's account (floor 0, once per
// line); its fixed assets (Pag rows with its AA in ParAA and its date in BuyDate) with their
// depreciation rows (PagAposv); its counterparty and cash movements (Synalag rows of its AA and
// date); and it lowers the usage counter of its first special tax (floor 0). Rows of a document of
// another fiscal year with the same AA have another date and stay. Where the stored date is one no
// date field reads, the fixed assets and movements of its AA dated with one of `further`'s dates
// (furtherDates, read before the transaction) go as well; without them, only those dated with the
// stored text itself.
void removeDocumentRows(Database& db, const StoredDocument& d, const std::optional<movements::FurtherDates>& further);

// Raises the usage counter of a special tax by name (1 when it was 0 or below). An empty or
// unknown name changes nothing.
void raiseTaxUsage(Database& db, const QString& eforosDescr);

// Adds delta to the usage counters of the counterparty `afm` and, when `branch` is not empty, of
// its branch of that name; no floor, so a counter may fall below 0. An empty AFM changes nothing.
void adjustCounterpartyUsage(Database& db, const QString& afm, const QString& branch, int delta);

// A document's AFM and branch name as the Parastat columns store them (cut to their widths), for
// comparing a document in hand with a stored one.
QString storedAfm(const QString& afm);
QString storedBranch(const QString& branch);

}  // namespace vlt::documents::rows
