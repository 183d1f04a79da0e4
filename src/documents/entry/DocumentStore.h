#pragma once
// Storing, rewriting and deleting a document with everything it puts into other tables: its
// lines, the usage counters of its accounts, its counterparty (and branch) and its first special
// tax, its counterparty and cash movements (Synalag) and the fixed assets of its lines on
// first-level account "10" (Pag, with their depreciation rows PagAposv).
//
// Each of insertNewDocument, rewriteDocument and deleteDocument runs in ONE transaction of its
// own (a savepoint when the caller has one open): the document is stored or removed whole, or
// nothing changes. Refusals are returned, never thrown; storage errors pass to the caller as
// DbError after the transaction has been rolled back.
//
// No widgets here: the entry window and the document list gather the input and show the results.
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <span>

#include "core/Records.h"

namespace vlt {
class Database;
}

namespace vlt::documents {

// The texts the save and the delete show.
namespace msg {
// Duplicate of a stored document (same branch, date, type and number).
QString duplicateDocument();
// A changed document whose stored row no longer exists.
QString storedDocumentMissing();
// Asked after a save that created fixed assets.
QString fixedAssetsQuestion();
// Said when the user accepts that question and no fixed-asset window is installed.
QString fixedAssetsWindowMissing();
// Delete of a finalised document or of one sent to myDATA.
QString deleteRefusedFinal();
// Change of a finalised document.
QString changeRefusedFinal();
QString deleteQuestion();
}  // namespace msg

// ---- Documents awaiting their myDATA answer ----------------------------------------------------
//
// A document whose myDATA request (a send, or the cancellation of its MARK) left without its
// answer being stored (a row of MyDataPending) may be held by the platform as it was sent. Until
// the myDATA window has asked the platform and stored what it holds, every writer that would
// change or delete such a document refuses: the entry window's save and the delete here, the
// deletion of imported documents and the undo of a finalisation. They all ask awaitingMyData.

struct AwaitingMyData {
    qint64 AA = 0;
    int action = 0;  // 1 a send, 2 a cancellation (MyDataPending.Action)
    QString ParCatType;
    QString ParNbr;   // ParNbr followed by ParNbrPart2
    QString ParDate;  // "dd/mm/yyyy"
};

// The documents a writer is about to change or delete: one document (AA not 0), or those of the
// fiscal year XrisiCode dated from start to end ("yyyy/mm/dd", both included), of one branch
// when `branch` is set, only the imported ones when importedOnly.
struct DocumentSelection {
    // The one document aa.
    static DocumentSelection document(qint64 aa) {
        DocumentSelection s;
        s.AA = aa;
        return s;
    }
    qint64 AA = 0;
    int XrisiCode = 0;
    std::optional<int> branch;
    QString start;
    QString end;
    bool importedOnly = false;
};

// The first document of the selection (in date order) that awaits its myDATA answer; nullopt
// when none does. Read in the caller's transaction when it has one.
std::optional<AwaitingMyData> awaitingMyData(Database& db, const DocumentSelection& which);

// ---- Documents sent to myDATA ------------------------------------------------------------------
//
// A document that carries its myDATA MARK stands on the platform: it is neither changed nor
// deleted here (the document list refuses it, msg::deleteRefusedFinal), only cancelled from the
// myDATA window, which removes the MARK. A writer over a range of documents asks markedDocuments.

struct MarkedDocument {
    QString ParCatType;
    QString ParNbr;       // ParNbr followed by ParNbrPart2
    QString ParDate;      // "dd/mm/yyyy"
    QString InvoiceMark;
};
struct MarkedDocuments {
    int count = 0;                // the documents of the selection that carry a MARK
    QList<MarkedDocument> first;  // the first of them in date order, up to the limit asked
};
// The selection's documents that carry a MARK. Read in the caller's transaction when it has one.
MarkedDocuments markedDocuments(Database& db, const DocumentSelection& which, int limit);

// What a refused writer is about.
enum class AwaitingRefusal { Change, Delete, DeleteImported, UndoFinalisation };
// The refusal: what was not done, why, and what to do (send or cancel again from the myDATA
// window, which asks the platform first).
QString awaitingMyDataMessage(const AwaitingMyData& doc, AwaitingRefusal what);

// ---- The amounts of a document -----------------------------------------------------------------
//
// Every writer of documents (the entry window's save, the imports) holds its document to one rule:
// each amount is a finite number within the program's one amount limit (withinAmountLimit,
// platform/AmountLimit.h: what every amount field shows whole), and the net, VAT and total of the
// header are, to the cent, the sums of the net, VAT and total of its lines in use (KinisiNbr set);
// a document without lines has no amounts. A line's own total is not checked against its net and
// VAT: a typed total may exceed them. An amount is taken to the cent as it is shown
// (greek::roundShown), and the store writes it so: what it stores is what it checked, in whole
// cents (the special taxes too, which are held to the limit as well).

// An amount in whole cents, as the store checks and writes it; x within the limit.
qint64 storeCents(double x);

// The net, VAT and total of a header (line 0) or of one line.
struct DocumentAmounts {
    double net = 0;
    double vat = 0;
    double total = 0;
    qint64 line = 0;
};

// What is wrong with a document's amounts.
struct AmountsRefusal {
    enum Kind {
        BadAmount,  // an amount is no finite number or lies beyond the amount limit
        NoLines,    // amounts without a line
        Sums,       // the header disagrees with the sums of its lines
    };
    Kind kind = Sums;
    QString message;  // names the document by its type, number and date
};

// What is wrong with one amount of a header (line 0) or a line, as the store's refusal says it after
// the document's name ("το ποσό «Αξία» της γραμμής 1 (…) ξεπερνά …"); nullopt when it passes. The
// entry window's fields say the same of what is typed into them.
std::optional<QString> amountFault(const DocumentAmounts& amounts);

// The document's name as the refusals write it: type, number, " της " and the date as shown.
QString documentName(const QString& type, const QString& number, const QString& shownDate);
// The rule over plain amounts: the header and the lines in use of a document; `name` gives the
// document's name (documentName), asked only for a refusal.
std::optional<AmountsRefusal> checkDocumentAmounts(const std::function<QString()>& name, const DocumentAmounts& header,
                                                   std::span<const DocumentAmounts> lines);
// The rule over a document as the entry window holds it.
std::optional<AmountsRefusal> checkDocumentAmounts(const ParastatRec& doc);
// The refusal's text alone (nullopt when the amounts pass). Every save asks it before it writes
// anything.
std::optional<QString> inconsistencyRefusal(const ParastatRec& doc);
// The sums of the lines in use, each to the cent: what the header must hold.
DocumentAmounts lineSums(const ParastatRec& doc);
// The question that offers to take the header's amounts from the sums of its lines.
QString headerFromLinesQuestion(const DocumentAmounts& sums);

enum class SaveStatus {
    Stored,     // written whole
    Duplicate,  // refused by the duplicate test: nothing written
    Missing,    // a change whose stored row is gone: nothing written
    AwaitingMyData,  // a change of a document awaiting its myDATA answer: nothing written
    Inconsistent,    // the header disagrees with the lines, or has amounts without any: nothing written
    BadAmount,       // an amount that is no finite number or is out of range, or a line's fixed asset
                     // out of the bounds of the fixed-asset store (a negative value): nothing written
};

struct SaveResult {
    SaveStatus status = SaveStatus::Stored;
    qint64 AA = 0;        // the document's key (new or kept)
    int fixedAssets = 0;  // Pag rows created for lines on first-level account "10"
    std::optional<AwaitingMyData> awaiting;  // with AwaitingMyData: the document as stored
    QString refusal;                         // with Inconsistent and BadAmount: the message that says why
};

// The signs of document types (-1 for a type whose Prosimo is "-"), each read once: a window
// keeps one for its life and hands it to its saves, so that a save does not look its type up.
class TypeSigns {
public:
    int sign(Database& db, const QString& type);

private:
    QHash<QString, int> m_signs;
};

// What the save needs of the window besides the document itself.
struct SaveContext {
    bool foreignCounterparty = false;  // the counterparty's CountryType is above 0
    TypeSigns* signs = nullptr;        // the window's; without it the save reads the sign itself
};

// Stores `doc` as a new document of the active fiscal year (doc.AA is ignored): the duplicate
// test, the header and the lines with their account and special-tax counters, the counterparty
// and branch counters, the fixed assets and the counterparty / cash movements.
SaveResult insertNewDocument(const ParastatRec& doc, const SaveContext& ctx);

// Rewrites the stored document doc.AA from `doc`: its old lines, movements and fixed assets
// (found from the stored row: its date, its lines) are removed and written again, the counters
// of what was stored are lowered and those of what is now stored raised. The document keeps its
// AA, its finalisation number and its myDATA columns. The duplicate test runs against every
// other document. A document awaiting its myDATA answer is not changed.
SaveResult rewriteDocument(const ParastatRec& doc, const SaveContext& ctx);

enum class DeleteStatus {
    Deleted,
    RefusedFinal,  // finalised (AAArticle not 0) or carrying a myDATA mark: nothing removed
    Missing,       // no stored document with that AA
    AwaitingMyData,  // its myDATA request awaits its answer: nothing removed
};

// Deletes the stored document `aa` of the active fiscal year with every row its save wrote and
// puts back every counter it raised.
DeleteStatus deleteDocument(qint64 aa);

// Rebuilds an open journal by document (the MDI child "fiBookEEByParast", through its invokable
// RecomputeJournal) after a document was stored, changed or deleted, so that it never shows a
// document as it was before. Nothing happens when no journal is open.
void recomputeOpenJournal();

// The sums the counterparty movements are made of: charges and credits over the lines in use.
struct MovementSums {
    double charge = 0;
    double credit = 0;
};
MovementSums movementSums(const ParastatRec& doc, bool foreignCounterparty);

// The window that completes fixed assets created by a save (branch code, purchase date
// "yyyy/mm/dd"). Installed by the part of the program that keeps the fixed assets; until then
// no opener is set and accepting the question only says so.
using FixedAssetsOpener = std::function<void(int branch, const QString& date)>;
void setFixedAssetsOpener(FixedAssetsOpener opener);
const FixedAssetsOpener& fixedAssetsOpener();

// Test seam: a hook the save calls with the name of each stage it reaches, so that a test can
// make a save fail or end its process at a known point. The stages, in order:
//   "removed"    (rewriteDocument) the stored lines, movements and fixed assets are removed
//   "lines"      the header and the lines are written, with their counters
//   "written"    every row is written; the transaction is about to commit
//   "committed"  the transaction has committed (called outside it)
// An exception thrown by the hook before "committed" rolls the save back and passes to the
// caller. An empty hook (the default) is never called.
using SaveStageHook = std::function<void(const char* stage)>;
void setSaveStageHook(SaveStageHook hook);

}  // namespace vlt::documents
