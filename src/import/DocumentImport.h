#pragma once
// The import of a commercial program's sales or purchases into the active fiscal year: fixed
// records (one record on the first of every LinesPerRec lines, `ImportFixedRecords`) and
// printout-style listings (a document line with its amount lines below it, `ImportListing`,
// `PostListingDocument`), and the deletion of what they wrote (`DeleteImported`).
//
// Imported documents carry IsFromEmporiko 1 and are written without counterparty or cash
// movements, fixed assets or usage counters. Each agrees with its lines to the cent, as the store
// demands of every save: every amount of a record is a line (the other expenses too), computed as
// the entry window computes a line from its net, and the header is the sum of the lines.
// A run is one transaction: a record that fails the code, date or amount test stops the run, the
// documents of the records before it are committed, and the document of the failing record's key
// is taken back; a record that cannot be written as a document that agrees with its lines (an
// amount with no line or no account, figures out of range) stops the run with nothing of it
// written, as do a storage error and a killed process. A document that existed before a run is
// never changed by it.
//
// No widgets and no messages shown here: the window shows what the result says.
#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/DataModule.h"
#include "core/Records.h"
#include "documents/entry/DocumentStore.h"
#include "import/Layouts.h"
#include "import/Mappings.h"

namespace vlt {
class Database;
}

namespace vlt::import {

namespace msg {
// Refusals of the import window, in the order they are tested.
QString noFileType();       // "Δεν έχετε επιλέξει τύπο αρχείου Εμπορικού"
QString noImportFile();     // "Δεν έχετε επιλέξει αρχείο Εμπορικού προς εισαγωγή"
QString noImportLayout();   // "Δεν έχετε επιλέξει πρότυπο γραμμογράφησης αρχείου Εμπορικού"
QString noImportMapping();  // "Δεν έχετε επιλέξει πρότυπο συσχέτισης παραστατικών αρχείου Εμπορικού"
QString msDosQuestion();    // "Το αρχείο προς εισαγωγή είναι MS-DOS;"
// The code test: the commercial code the mapping lacks (and, for a listing, its line).
QString codeMissing(const QString& code);
QString codeMissingAtLine(const QString& code, int line);
QString badDates();         // "Υπάρχει πρόβλημα με τις ημερομηνίες των παραστατικών. ..."
QString badAmounts();       // "Υπάρχει πρόβλημα με τις αξίες των παραστατικών. ..."
// The lines a date or amount refusal adds under its own text: where in the file (the record
// and its line for fixed records, the line for listings), what is wrong, and how many records
// the run wrote before it.
QString whereInFile(const QString& fileName, int record, int line, bool listing);
QString writtenBefore(int written);
QString dateText(const QString& text);                       // the date as the file gives it
QString noDateLine();                                        // a listing's document before any date line
QString amountText(int field, const QString& text);          // an amount that is no number
QString recordTooShort(int length, int field, int column);   // the record ends before a field
QString amountTooWide(int field, const QString& text, int width);  // an amount runs past its field
// No VAT rate in the rate table for a document's date.
QString noRates(const QString& shownDate);
// A date refused by the fiscal year or the finalisation (the reason as the entry window says it),
// naming the record (fixed records) or the document line (listings).
QString dateRefused(const QString& shownDate, const QString& reason, int recordOrLine, bool listing);
// A record that cannot be written as a document that agrees with its lines: the whole run is
// given up. The lines under it say where, what is wrong and that nothing was written.
QString recordRefused();
QString nothingWritten();
// An amount of the second group of fields in a record that has amounts of the first.
QString amountWithoutLine(int field, double amount);
// An amount whose account (group.category) the chart lacks for the file's side and the rate.
QString amountWithoutAccount(int field, double amount, const QString& account, const QString& rate, bool exempt);
// An amount whose VAT would be worked out at a rate of the rate table the reading refuses as
// stored: the amount, its field, then the rate's row and what it holds (unreadVatRate).
QString amountAtUnreadRate(int field, double amount, const UnreadVatRate& rate);
// A listing's amount line whose rate is not in force on the document's date.
QString rateWithoutField(const QString& amount, const QString& vat, int line);
// A listing's amount line whose rate is none of the rates of the document's date read, while that
// date's rates hold ones the reading refuses (any of which may be it), each named.
QString rateAmongUnread(const QString& amount, const QString& vat, int line, const QList<UnreadVatRate>& unread);
// A listing's VAT text that is no number.
QString vatTextNoNumber(const QString& text, int line);
// The final label: "Εισήχθησαν " + written + " εγγραφές από σύνολο " + read.
QString importedRecords(int written, int read);
// The progress label: written + " / " + read.
QString progress(int written, int read);
// Records passed over because their document existed before the run.
QString existingSkipped(int count);
// Listing amount lines passed over because they hold a "-".
QString dashLinesSkipped(int count);
// The deletion.
QString noStartDate();  // "Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"
QString noEndDate();    // "Δεν έχετε πληκτρολογήσει τελική ημερομηνία"
QString deleteImportedQuestion(const QString& startShown, const QString& endShown);
QString deletedImported(int count);
// The refusal of a deletion whose range holds documents sent to myDATA: each named by type,
// number, date and MARK (the first of them when there are many).
QString deleteRefusedMarked(const documents::MarkedDocuments& marked);
}  // namespace msg

// The amount fields of a document in the order of the layout (Exoda, MhYpok, then the six net
// amounts); index = LayoutField - fExoda.
enum AmountField { aExoda, aMhYpok, aKathari19, aKathari9, aKathari45, aKathari13, aKathari6, aKathari3, kAmountCount };

// `OneEmpFileRec`: one document as read from the file. Amounts as texts until the amount test.
struct OneEmpFileRec {
    QString Date;       // as read; after the date test "dd/mm/yyyy"
    QString QxParCode;  // the system's document type, from the mapping
    QString ParCode;    // the commercial program's code
    QString ParNbr;
    QString ParDescr;
    QString Syn;
    std::array<QString, kAmountCount> amounts;
    QString PrimeLog, SecLog;
    void clear() { *this = OneEmpFileRec{}; }
};

// The VAT rate each amount field posts at: the rate of its regime and class in force on the
// document's date, from the VAT-rate table (FpaValues): Kathari19, Kathari9 and Kathari45 the
// normal, reduced and super-reduced class of the normal regime, Kathari13, Kathari6 and Kathari3
// those of the reduced regime; Exoda at the normal class of the normal regime; MhYpok 0. Indexed
// by AmountField.
using PostingRates = std::array<double, kAmountCount>;
// The rate of each amount field the reading refuses as stored (a text such as «12a», nothing, a
// number not finite: core/StoredAmount), named by its row; none where the rate is read. An
// amount of such a field is never posted: its record is refused by name.
using UnreadPostingRates = std::array<std::optional<UnreadVatRate>, kAmountCount>;
struct RatesInForce {
    PostingRates rates{};  // 0 where unread names the rate
    UnreadPostingRates unread{};
};
// The rates on a date ("yyyy/mm/dd"), each read through the one test of a stored number; nothing
// when the table lacks a rate of that date.
std::optional<RatesInForce> postingRates(Database& db, const QString& storedDate);
// A rate as account codes and captions write it: "24", "6,5".
QString postingRateText(double rate);
// The suffix of a line's account code: "." + the rate text, left-filled with "0" to three
// characters (".024", ".6,5", ".000").
QString postingSuffix(double rate);

// The date test: the first 10 characters split at "/" into day, month and year (one-digit day or
// month padded with "0", two-digit year prefixed with "20") and read as "dd/mm/yyyy". The date as
// "dd/mm/yyyy", or nothing when the text is no date ("01-02-2021").
std::optional<QString> normaliseImportDate(const QString& date);

// The amount test of the fixed records: every "." becomes "," and the text is read in the Greek
// format; the sign is dropped. Empty stays absent (nullopt in `value`); false when a text is no
// number ("1.234,56" is none).
bool fixedAmount(const QString& text, std::optional<double>& value);
// The amount test of the listings: the separators are settled first ("1.234,56", "1,234.56",
// "1234.56" and "1234,56" all give 1234.56).
bool listingAmount(const QString& text, std::optional<double>& value);

// What one run is given.
struct ImportInput {
    QString fileName;
    int fileType = 0;  // `EmpFileType`: 1 sales, 2 purchases; the lines' LogType
    ProtypoFileRec layout;
    ProtypoSysxRec mapping;
    bool dos = false;  // fixed records: the answer to the MS-DOS question (listings are always DOS)
};

struct ImportResult {
    enum Status {
        Done,           // the file was read to its end
        FileUnreadable, // nothing read, nothing written
        CodeMissing,    // the code test failed (`code`, and `line` for a listing)
        BadDate,        // the date test failed
        DateRefused,    // outside the fiscal year or on a finalised day (`message`)
        BadAmounts,     // the amount test failed
        BadVatText,     // a listing's VAT text is no number (`text`, `line`)
        NoRates,        // the VAT-rate table has no rates for the document's date (`date`)
        RecordRefused,  // a record whose amount has no line, or whose document would disagree with its
                        // lines (`detail`): nothing of the run is written
    };
    Status status = Done;
    bool listing = false;
    int read = 0;     // records read (fixed) or document lines found (listing), the failing one included
    int written = 0;  // records written (fixed) or documents written (listing) that stay
    int existingSkipped = 0;  // fixed: records of documents that existed before the run
    int dashLines = 0;        // listing: amount lines passed over for a "-"
    int documents = 0;        // documents created by the run that stay
    QString code, text, message, date;
    int line = 0;
    // Where the refused record lies: the file, the record's number (fixed records) and its line;
    // what is wrong with it, when more than the refusal's text says.
    QString fileName;
    int record = 0, fileLine = 0;
    QString detail;
    // How far the three tests went: a test is passed once a record got through it.
    bool codePassed = false, datePassed = false, amountsPassed = false;
    // The message the failure shows, empty after a run read to its end.
    QString failureMessage() const;
};

// Called now and then with the counts so far (records written, records read).
using ImportProgress = std::function<void(int written, int read)>;

// `ImportFixedRecords` and `ImportListing`: the run for `company`'s active fiscal year.
ImportResult importFixedRecords(Database& db, const EdraRec& company, const ImportInput& in,
                                const ImportProgress& progress = {});
ImportResult importListing(Database& db, const EdraRec& company, const ImportInput& in,
                           const ImportProgress& progress = {});

// `DeleteImported`: removes every imported document of the fiscal year `xrisiCode` dated from
// start to end ("yyyy/mm/dd", both included) with its lines, in one transaction, and gives the
// number removed. The range is removed whole or not at all: when one of its documents awaits
// its myDATA answer (`awaiting`), or carries a myDATA MARK (`marked`: sent to the platform, so
// the document list refuses to delete it too), nothing is removed.
struct DeleteImportedResult {
    int deleted = 0;
    std::optional<documents::AwaitingMyData> awaiting;
    documents::MarkedDocuments marked;
};
DeleteImportedResult deleteImported(Database& db, int xrisiCode, const QString& startDate, const QString& endDate);

// Test seam: called after each document the run has written (with the documents written so far),
// inside the run's transaction, so that a test can end the process in the middle of a run.
using ImportStageHook = std::function<void(int documents)>;
void setImportStageHook(ImportStageHook hook);

}  // namespace vlt::import
