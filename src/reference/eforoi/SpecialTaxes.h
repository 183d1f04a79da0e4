#pragma once
// The special taxes: the shared table EForoi (one row per tax, keyed by its name), the save of
// the tax editor with its rules for a tax in use, and the amount a tax gives on a document.
// No widgets here: the editor gathers the input, calls these and shows the messages.
//
// Every routine that reaches the table works on the shared database given and throws DbError on
// a storage failure. None of them uses the component tblEForoi, so a caller's cursor on it is not
// moved.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/StoredAmount.h"

namespace vlt {
class Database;
class Table;
}  // namespace vlt

namespace vlt::eforoi {

// One EForoi row.
struct SpecialTaxRec {
    QString ForosDescr;        // the name, the key (at most kNameWidth characters)
    double ForosPososto = 0;   // the rate in percent
    int ForosCalcType = 1;     // 1..3, see specialTaxAmount
    int IsActive = 0;          // usage counter: documents that carry the tax as their first
    int EidosForoyMyData = 0;  // myDATA kind 0..5 (0 not chosen, 5 deductions)
    int KatForoyMyData = 0;    // 1-based category within the kind; 0 none; -1 for kind 5
    // The rate as stored where the reading refuses it (a text such as «12a», nothing, a number not
    // finite; ForosPososto is then 0 and means nothing); none for a rate read. The editor shows it
    // as it stands, and a save of the same tax that leaves it untouched keeps it.
    std::optional<StoredAmount> ForosPosostoUnread = std::nullopt;

    bool operator==(const SpecialTaxRec&) const = default;
};

// Width of the name column: documents keep this many characters of a tax's name.
inline constexpr int kNameWidth = 50;

// The myDATA kinds (EidosForoyMyData 1..5).
enum Kind { NoKind = 0, Withheld = 1, Fees = 2, OtherTaxes = 3, StampDuty = 4, Deductions = 5 };

namespace msg {
QString noName();             // the refusal of a blank name
QString saved();              // after a new tax was inserted
QString overwriteQuestion();  // a stored tax that no document uses has the name
QString inUseKept();          // a tax in use: only its myDATA kind and category were written
QString rateName();           // what names the rate in a refusal: "Το ποσοστό του ειδικού φόρου"
}  // namespace msg

// The kind list of the editor: the prompt, then the five kinds; the item index is the kind.
QStringList kindItems();
// The category list of a kind: its prompt and its categories' texts, so that the item index is
// the category; for kind 0 the single prompt of no kind; for kind 5 (and any unknown kind) none.
QStringList categoryItems(int kind);
// Whether the category list of the kind is open to a choice (kinds 1..4).
bool kindHasCategories(int kind);

// A name counts as blank when it holds nothing but blanks.
bool isBlankName(const QString& name);

// The row under a cursor on EForoi; an empty record when the cursor stands on no row.
SpecialTaxRec recordOf(const Table& eforoi);
// The stored tax with that name (cut to the column as a save would), or nothing.
std::optional<SpecialTaxRec> findTax(Database& db, const QString& name);

// What a save did.
enum class SaveResult {
    Inserted,             // a new row with IsActive 0
    KindAndCategoryOnly,  // the tax is in use: only its kind and category were written
    NeedsOverwrite,       // a tax no document uses has the name: nothing written, ask first
    Overwritten,          // that tax took every typed value and IsActive 0
    RateUnread,           // a new row would take a rate the reading refuses as stored: nothing written
};

// The editor's save of a non-blank name, in one transaction: looks the name up on the key and
// inserts, writes the kind and category of a tax in use, or, for a tax no document uses,
// overwrites it when overwrite is true and otherwise writes nothing and answers NeedsOverwrite.
// The editor asks its question between two calls (never while the transaction is open); the
// second call looks the name up again, so a tax that came into use or was removed meanwhile is
// treated as it now stands. IsActive of the input is ignored. The name is stored cut to
// kNameWidth characters, unchanged otherwise. A rate the reading refuses as stored
// (ForosPosostoUnread, the editor's untouched rate of the tax it loaded) is kept by an overwrite,
// which then writes every other value, and refused for a new row (RateUnread).
SaveResult saveTax(Database& db, const SpecialTaxRec& input, bool overwrite);

// The amount of a special tax of that calculation type and rate (in percent) on a base of net
// and gross values:
//   type 1: net x rate / 100;   type 2: gross x rate / 100;   type 3: net - net / (1 + rate / 100).
// Unrounded: the caller rounds. Any other type gives 0 (a caller that must leave its amount as it
// was for such a type tests the type itself), and so does type 3 at a rate of -100, for which the
// formula has no value. A document's second special tax is computed as type 1 with its own rate
// when the first tax is of type 1, and not at all otherwise.
double specialTaxAmount(int calcType, double rate, double net, double gross);

}  // namespace vlt::eforoi
