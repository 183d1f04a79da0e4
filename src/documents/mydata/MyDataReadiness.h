#pragma once
// What the myDATA window knows of the documents of a period, without widgets: the documents with
// their lines, read set-wise (one statement for the documents, one for their lines, one each for
// their counterparties and branches; the accounts, document types, special taxes, activity codes
// and company branches once), the readiness of each document (ClassifyRow, ResolveMyDataType,
// ValidateLines), the record and invoice of a document about to be sent (LoadDocumentForSend),
// the storing of the platform's answer and of the requests whose answer is awaited
// (MyDataPending), and the text search for an answer's tags (XmlTagValue).
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "core/DamagedRows.h"
#include "core/Records.h"
#include "documents/mydata/MyDataInvoice.h"
#include "documents/mydata/MyDataRules.h"

namespace vlt {
class Database;
class InternedBytes;
class DocumentTypeTable;
struct DocumentTypeFacts;
struct DocumentFilter;
struct PeriodChoice;
class PeriodReader;
}

namespace vlt::documents {

// The documents the window lists: branch, dates from..to ("yyyy/mm/dd", both included) and,
// when not empty, the document type and the counterparty's tax number. All bound values.
struct MdFilter {
    int branch = 0;
    QString start;
    QString end;
    QString type;
    QString afm;
};

// The header of a document as the grid keeps it: the Parastat columns the window shows and the
// rules read, under the names of the document record.
struct MdHeader {
    qint64 AA = 0;
    int ParType = 0;
    int CompYpokCode = 0;
    QString ParCatType;
    QString ParDate;  // shown form dd/mm/yyyy (a stored date of no date form as it stands: storedDateShown)
    QString ParNbr;   // ParNbr followed by ParNbrPart2
    QString CustAFM;
    QString YpokDescr;
    int KathFPA = 0;
    int CountryType = 0;
    double KathariAxia = 0;
    double AxiaFPA = 0;
    double TotalAxia = 0;
    int AAArticle = 0;
    QString Senario;
    bool NoSyn = false;
    QString Aitia;
    int PayType = 0;
    bool IsParoxi = false;
    QString EForosDescr;
    double EForosPoso = 0;
    int EForosToSyn = 0;
    QString EForosDescr2;
    double EForosPoso2 = 0;
    QString TamiakiCode;
    QString ParSeira;
    int SendParToMyData = 0;
    QString InvoiceMARK;
};

// One document of the grid: its header and its stored lines in the order of their whole numbers
// (the first twenty, as the document record holds them, each with its activity kind). Kept compact: the document
// record, twenty line slots wide, is made only while a document is classified or sent.
struct MdDocument {
    MdHeader rec;
    QList<KinisiRec> lines;
    bool hasMoreLines = false;
    QString storedDate;  // "yyyy/mm/dd"
    // Its stored date is one no date field reads (isReadableStoredDate): listed whatever the
    // period, held back by that date, so that it is found and mended in the entry window.
    bool unreadableDate = false;
    QString invoiceUid;
    // The myDATA request that left without its answer being stored (MyDataPending).
    int pending = 0;  // MdPending
    // The damaged rows of its own that the read left out (its lines' above all): a document
    // with any is held back from the platform, which would get it without them.
    std::vector<DamagedRow> damaged;

    bool heldBack() const { return !damaged.empty(); }
    // Why it is held back, the damaged rows named one after another ("γραμμή 2: ποσό που δεν
    // είναι αριθμός («abc»)"); empty when it is not.
    QString heldBackReason() const;

    // The document record of this document (as LoadParastat fills it).
    void toRecord(ParastatRec& p) const;
};

// The readiness of a row: column 12 (the type shown, empty for a readiness code), column 15
// (the code) and column 17 (its row number).
struct MdReadiness {
    QString shown;
    QString code;
    int nr = 0;
    bool operator==(const MdReadiness&) const = default;
};

// The document prepared for sending (LoadDocumentForSend and FillMyDataInvoice).
struct MdPrepared {
    ParastatRec rec;
    AadeBookInvoiceType invoice;
    int countryType = 0;
};

// ValidateLines' verdict: a document code (54, 99.9, when a postal code is "99999"; else 0) and
// the line flag (0, 1 a line without category or type, 98 / 99 a line without a usable VAT
// exemption).
struct MdLineCheck {
    int documentCode = 0;
    int lineFlag = 0;
};

class MyDataWindowData {
public:
    MyDataWindowData(Database& db, const EdraRec& company);
    ~MyDataWindowData();

    // The documents of the filter in date order (ParDate, then AA), after those of its branch,
    // type and counterparty whose stored date no date field reads (an older version's
    // «2024-04-19», a year before 1900, a text, nothing), whatever their dates, in the order of
    // their stored texts: each with its lines and held back by its date (MdDocument::damaged), so
    // that it is never missing from the list. Those are found through the partial index
    // UnreadableDateIdx (few or none); the others are read in one walk of the period's documents.
    QList<MdDocument> readDocuments(const MdFilter& f);
    // The message naming the damaged documents and lines the last readDocuments left out (empty:
    // none).
    const QString& damage() const { return m_damage; }
    // One document again, as stored now; nullopt when it is gone or a row of its own is damaged
    // (it is not sent without the row), and then why, in words, in *why. Damaged rows of other
    // documents do not hold it back.
    std::optional<MdDocument> readDocument(qint64 aa, QString* why = nullptr);
    // One document again, as stored now, with the damaged rows of its own it was read without
    // (MdDocument::damaged); nullopt when it is gone or a row of its own keeps it from being read
    // at all (its date), and then why in *why.
    std::optional<MdDocument> rereadDocument(qint64 aa, QString* why = nullptr);

    // The type over the document's stored lines (every stored line counts).
    mydata::MyDataInvoiceTypeRow ResolveMyDataType(const MdDocument& d);
    // The document as sent: LoadDocumentForSend (company side, counterparty and its branch,
    // kinds, special taxes, activity kinds, account codes) and FillMyDataInvoice with the code
    // and row number given.
    MdPrepared LoadDocumentForSend(const MdDocument& d, const QString& typeCode, int typeNr);
    // Step 7 of the check over a prepared document.
    static MdLineCheck ValidateLines(const MdPrepared& p) { return ValidateLines(p.rec.ParType, p.invoice); }
    static MdLineCheck ValidateLines(int parType, const AadeBookInvoiceType& invoice);
    // The row's readiness.
    MdReadiness ClassifyRow(const MdDocument& d);

    // The counterparty's name, tax number and profession for the labels; empty when none.
    struct SynLabels {
        QString LastName, Afm, Profession;
    };
    std::optional<SynLabels> counterpartyLabels(const QString& afm);
    // The type's sign: +1 when its Prosimo is "+" (or the type is unknown), else -1.
    int typeSign(const QString& parCatType);

private:
    struct Syn;
    struct SynBranch;
    struct Account;
    struct Tax;
    // An account as the lines name it: kind, group, subgroup, VAT kind and VAT class.
    struct AccountKey {
        int type = 0;
        QString prime, sec;
        int fpaType = 0, fpaKat = 0;
        bool operator==(const AccountKey&) const = default;
        friend size_t qHash(const AccountKey& k, size_t seed = 0) {
            return qHashMulti(seed, k.type, k.prime, k.sec, k.fpaType, k.fpaKat);
        }
    };
    static AccountKey accountOf(const KinisiRec& l) {
        return {l.LogType, l.LogPrimeLog, l.LogSecLog, l.LogFPAType, l.LogFPAKat};
    }
    void loadStatic();
    // LoadDocumentForSend into the given record and invoice.
    void prepare(const MdDocument& d, const QString& typeCode, int typeNr, ParastatRec& p, AadeBookInvoiceType& inv);
    // The counterparties and their branches of the tax numbers given.
    void loadCounterparties(const InternedBytes& afms);
    // The documents of the choice and the filter; with unreadableDates, those whose date no date
    // field reads first, whatever the choice's dates (readUnreadableDates).
    QList<MdDocument> read(const PeriodChoice& choice, const DocumentFilter& filter, bool withinPeriodKeys,
                           bool unreadableDates = false);
    // The documents of the reader's fiscal year and branch and of the filter whose stored date no
    // date field reads (PeriodReader::readUnreadableDates), in key order, with their lines, and
    // their counterparties' tax numbers in afms.
    QList<MdDocument> readUnreadableDates(PeriodReader& reader, const DocumentFilter& filter, InternedBytes& afms);
    // The lines of the documents the reader took, into docs (in the reader's key order).
    void readLines(PeriodReader& reader, QList<MdDocument>& docs);
    // Gives each document (in key order) the damaged rows of its own the last read met.
    void noteOwnDamage(QList<MdDocument>& docs) const;
    const Syn* syn(const QString& afm);
    const SynBranch* synBranch(const QString& afm, const QString& descr);
    // The facts of the type whose code is `code` (the defaults, not found, for one not stored).
    const DocumentTypeFacts& docType(const QString& code);

    Database& m_db;
    EdraRec m_company;
    QString m_damage;  // of the last read
    RowDamage m_rows;  // the damaged rows the last read met
    std::unique_ptr<ParastatRec> m_scratch;  // the record of the document being classified
    bool m_static = false;
    QHash<AccountKey, Account> m_accounts;
    std::unique_ptr<DocumentTypeTable> m_types;  // every stored type's facts, read once
    QHash<QString, Tax> m_taxes;
    QHash<QString, int> m_activityKinds;
    QHash<int, std::pair<int, int>> m_companyBranches;  // AA -> KatFpaCode, ArYpokat
    QHash<QString, std::optional<Syn>> m_syn;
    QHash<QString, std::optional<SynBranch>> m_synBranches;  // afm + '\n' + descr
};

// The text between the first "<" + tag + ">" of the answer and the next "</" + tag + ">" after
// it; empty when the opening tag is missing or no closing tag follows. The window reads the
// platform's answers as XML instead (mydataclient::readResponseDoc): a search for the text
// misreads comments, attributes and character references.
QString XmlTagValue(const QString& answer, const QString& tag);

// Stores the platform's mark and uid of an accepted document (one transaction, which also ends
// the document's pending request); false when the document is gone. An empty mark and uid drop a
// stored one (a cancellation).
bool storeInvoiceMark(Database& db, qint64 aa, const QString& mark, const QString& uid);

// A request to the platform whose answer is not stored yet: "sent, answer not received".
enum MdPending { MdNone = 0, MdSendPending = 1, MdCancelPending = 2 };

// What names an invoice on the platform, as a send posted it: the issuer's tax number and branch
// and the header's issue date ("yyyy-mm-dd"), series, number and invoice type; the uid when one
// was computed. Empty (no issue date) for a request marked before the identity was kept.
struct MdSentIdentity {
    QString issuerVatNumber;
    int issuerBranch = 0;
    QString issueDate;
    QString series;
    QString aa;
    QString invoiceType;
    QString uid;
    bool isEmpty() const { return issueDate.isEmpty(); }
    bool operator==(const MdSentIdentity&) const = default;
};
// The identity of the invoice built for a send.
MdSentIdentity sentIdentity(const AadeBookInvoiceType& invoice);

// Marks the document, durably and in a transaction of its own, before its request is posted;
// mark is the MARK a cancellation cancels, sent the invoice a send posts.
void markRequestLeft(Database& db, qint64 aa, MdPending action, const QString& mark = {}, const MdSentIdentity& sent = {});
// Ends the document's pending request (its answer said that nothing was kept, or the request
// never left).
void clearRequestLeft(Database& db, qint64 aa);
// The document's pending request (MdNone when there is none).
int pendingRequest(Database& db, qint64 aa);
// The document's pending request with what it posted; nullopt when there is none.
struct MdPendingRequest {
    int action = MdNone;
    QString mark;
    MdSentIdentity sent;
};
std::optional<MdPendingRequest> pendingRequestOf(Database& db, qint64 aa);

}  // namespace vlt::documents
