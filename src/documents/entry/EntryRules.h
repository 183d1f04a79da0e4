#pragma once
// The rules of the document entry window that need no window: the texts it shows, the checks of
// the document date, the finalisation limit of a branch, the number of the next document, the
// number rule of the fiscal years from 2021, the precondition of document entry and the VAT
// regime of a document (table FPASynd).
//
// Dates: the field shows "dd/mm/yyyy"; the tables and CurrentCompany's fiscal-year and
// finalisation dates hold "yyyy/mm/dd".
#include <QString>
#include <optional>

#include "core/Records.h"

namespace vlt {
class Database;
}

namespace vlt::documents {

// The texts of the entry window.
namespace entrymsg {
// A date on or before the branch's last finalised day; the day is shown as "dd/mm/yyyy".
QString dateFinalised(const QString& limitShown);
QString dateOutsideYear();
QString vatRatesChanged();
QString numberDigitsOnly();
QString noDate();
QString noNumber();
QString noCounterparty();
QString noLines();
QString closeQuestion();
QString counterpartyRegimeQuestion();
QString branchRegimeQuestion();
QString noCounterpartyBranches();
QString noDocumentTypes();
QString noCashRegisters();
// A typed counterparty, branch or document type that names nobody: the field gets back what it
// held (or, for the type, keeps the code for the clerk to mend), and the clerk is told.
QString noCounterpartyWithAfm(const QString& afm);
QString counterpartyAfmNotEmptied();
QString noCounterpartyBranch(const QString& afm, const QString& branch);
QString noCompanyBranch(const QString& branch);
QString noDocumentType(const QString& code);
// The two panels of the window's status bar.
QString statusKeysLists();
QString statusKeysAutoNet();
// The label of a transmitted document: "ΜΑΡΚ : " and the mark, cut to 37 characters.
QString markLabel(const QString& mark);
}  // namespace entrymsg

// ---- Date.

// The typed date completed to "dd/mm/yyyy" (day and month padded with "0"), read from the shown
// field text by position: day characters 1-2, month 4-5, year 7-10, each without blanks or the
// mask's "_". Empty when the year has fewer than four digits, the day or month is missing, or
// the three form no calendar date.
QString completeDocumentDate(const QString& fieldText);

// The last finalised day ("yyyy/mm/dd") of a branch: the OristikKinDate of the branch's own
// entry. Empty (no limit) when the list holds no entry of that branch or its day is empty.
QString finalisationLimit(const OristikDatesArr& dates, int branch);

struct DateCheck {
    enum Outcome {
        Accepted,    // shown / stored hold the completed date
        Emptied,     // incomplete or impossible: the document has no date
        Refused,     // finalised day or outside the fiscal year: `message`, the previous date stays
    };
    Outcome outcome = Emptied;
    QString shown;   // "dd/mm/yyyy"
    QString stored;  // "yyyy/mm/dd"
    QString message;
};

// The date rules of the field's text for a document of `branch`: completion, the branch's
// finalisation limit (the limit day itself is refused too) and the fiscal year of `company`.
DateCheck checkDocumentDate(const QString& fieldText, int branch, const EdraRec& company);

// ---- Number.

// Whether the fiscal year that starts on that date ("yyyy/mm/dd") takes digits-only numbers
// (from 2021 on).
bool numbersAreDigitsOnly(const QString& xrisiStartDate);
// The refusal of a number under that rule (empty or holding anything but 0-9), empty when none.
QString numberRefusal(const QString& xrisiStartDate, const QString& number);

// The number proposed after an income document numbered `number`: the run of digits it ends in,
// plus one and without leading zeros, after the part before the run ("A0017" -> "A18",
// "9999999999" -> "10000000000"). Worked as text, so any run of digits advances. Nothing for a
// number longer than 10 characters or one that does not end in a digit.
std::optional<QString> advanceDocumentNumber(const QString& number);

// ---- Entry.

// The first refusal of the precondition of document entry for the open company, empty when
// entry may begin.
QString entryPrecondition(const EdraRec& company);

// ---- VAT regime.

struct RegimeInput {
    int parType = 0;          // 1 income: the company issues the document
    bool isParoxi = false;    // a services document
    int companySide = 0;      // regime of the company side (1 normal, 2 reduced)
    int counterpartySide = 0; // regime of the counterparty side (0 none)
    int fallback = 0;         // the regime when FPASynd has no row for the pair
};

// The document's VAT regime: FPASynd by (issuing side, other side) - (company, counterparty) for
// an income document, (counterparty, company) for every other one; a services document with a
// regime whose company or counterparty side is 1 takes 1; no row gives `fallback`.
int resolveVatRegime(Database& db, const RegimeInput& in);

}  // namespace vlt::documents
