#pragma once
// The commands of the menu "Φ.Π.Α." that open a return: six for the annual return F1 (one per
// family of tax years), acF2Execute for the periodic F2 of books B and C (its window by the
// period's start) and acF3Execute for the F3 of books A. Each shows its chooser; for a new return
// it fills the record from the books with what the earlier returns carry, or the header of an
// extraordinary return from the company, for a stored one it loads the row; it sets the window's
// kind marks and then calls ClearEdits, ClearSpeedButtons, RecordToControls and
// RecalculateReturn, and shows the window as an MDI child. While an MDI child is open a command
// does nothing.
//
// Beside the commands, what they carry from earlier returns, as routines of their own.
#include <QString>
#include <memory>
#include <optional>

#include "vat/F2Layouts.h"
#include "vat/ReturnChoosers.h"
#include "vat/ReturnStore.h"

namespace vlt {
class Database;
class TfiMain;
struct EdraRec;
}  // namespace vlt

namespace vlt::vat {

class TReturnForm;

// The six F1 commands, in the order of the menu.
enum class F1Command { Y2010, Y2011, Y2012, Y2013, Y2014, Y2016 };

// The command's name ("acF1", "acF1_2011", ..., "acF1_2016").
QString f1CommandName(F1Command c);
// The refusal of the command for a fiscal year ending in `endYear` ("yyyy"); empty when the
// command serves that year.
QString f1YearRefusal(F1Command c, const QString& endYear);

// The commands; each returns the window it opened (shown as an MDI child of fiMain), or null.
TReturnForm* acF1Execute(TfiMain& fiMain, F1Command command);
TReturnForm* acF2Execute(TfiMain& fiMain);
TReturnForm* acF3Execute(TfiMain& fiMain);

// How each command shows its window: an MDI child of fiMain, maximised; its normal size (what the
// window's restore gives back) is its page's at the page's normal scale, within the workspace.
TReturnForm* showReturnWindow(TfiMain& fiMain, std::unique_ptr<TReturnForm> form);

// ---- What a new return carries.

// The latest stored return (highest AA) of the period before (xrisiCode, period) in the order
// (XrisiCode, Period) of the VAT periods, which may belong to the fiscal year before: an amending
// return supersedes the one before it. None when that period has no stored return or when
// (xrisiCode, period) is the company's first period.
std::optional<ReturnKey> previousPeriodReturn(Database& db, const Layout& layout, int xrisiCode, int period);

// The carries of a new initial return from the previous period's latest stored return: its box
// 502 (credit carried into box 401) and its small debit, box 511 when above 0 and not above
// `debitLimit`, and, with `needs512Zero`, only while its box 512 is 0.
struct InitialCarry {
    double CarriedCredit = 0;
    double SmallDebit = 0;
};
InitialCarry initialCarry(Database& db, const Layout& layout, int xrisiCode, int period, double debitLimit,
                          bool needs512Zero);
// The small debit of a return by the same rule.
double smallDebitOf(const ReturnRecord& previous, double debitLimit, bool needs512Zero);

// The debit a supplementary return takes into box 403: box 511 of the stored return before the
// one selected in the period (of the selected one when it is the period's first); 0 when the
// selected return is not stored in the period.
double supplementaryPreviousDebit(Database& db, const Layout& layout, int xrisiCode, int period, int selectedAA);

// The small debit limits: the F2 carries up to 30, the F3 up to 3 (what it left unpaid).
constexpr double kF2SmallDebitLimit = 30;
constexpr double kF3SmallDebitLimit = 3;

// The header of an extraordinary return from the company's row (`Edra`): Afm, DoyCode, DoyDescr,
// LastName (CompanyName, else LastNameA + " " + LastNameB), Name, FatherName, the period and its
// dates; with `address` also Address (Odos + " " + Arithmos), Dhmos and Tk.
void fillExtraordinaryHeader(Database& db, ReturnRecord& rec, const ReturnChoice& choice, bool address);

}  // namespace vlt::vat
