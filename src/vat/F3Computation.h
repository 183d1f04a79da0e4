#pragma once
// The periodic return F3 of companies with books of category A, without a window: the filling of
// a new return from the quarter's purchases (ComputeFromBooks, and ComputeFromBooks2010 for the
// periods in which the rates of early 2010 and those that replaced them meet), the record rebuilt
// from the form's boxes as the form rebuilds it (ControlsToRecord), the calculation that follows
// every correction (AutoCalcVat) and the two together (RecalculateReturn).
#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <span>

#include "core/Records.h"
#include "vat/PeriodDocuments.h"
#include "vat/ReturnRecords.h"
#include "vat/RoutedParts.h"

namespace vlt {
class Database;
class TdmTables;
}  // namespace vlt

namespace vlt::vat {

// The amount boxes of page 1 (52) and of page 2 (147), ascending.
std::span<const int> f3Page1Boxes();
std::span<const int> f3Page2Boxes();

// What one return keeps beside its record: the books' sums and the tax at the lines' own rates
// that the computation leaves for the calculation (element k of the old-rate sums belongs to
// boxes 330 + k and 370 + k), the small debit carried from the previous quarter into box 412,
// and the period's last day ("dd/mm/yyyy"), by which an extraordinary return, whose end date the
// form empties, follows the old rates or not.
struct F3ReturnSums {
    double BooksOutputVat = 0;
    double BooksInputVat = 0;
    double BooksOtherAdditions = 0;
    std::array<double, 6> OldRatesOutputVat{};
    std::array<double, 6> OldRatesInputVat{};
    double Box412Amount = 0;
    QString PeriodEnd;
};

using F3ComputeArgs = PeriodicComputeArgs;

// The record as the window shows and stores it once the computation has filled it with the sums:
// rebuilt from its boxes and calculated as the window does after the return command's filling.
using F3ShownAs = std::function<void(F3Rec&, const F3ReturnSums&)>;

// Fills rec (cleared by the caller) from the company's header and the quarter's documents, and
// sets the sums. company: the open company (its fiscal year's start date chooses the rates of the
// tables of page 2). Returns a message naming the activities and rates the tables of page 2 have
// no row for and the tax-only accounts whose routed amount does not stand in its box of the
// return as shownAs makes it (none: the record as computed), with their amounts
// (ComputedBoxes.h); empty when none. A routing code or account group that is no number throws
// ReturnComputeError (rec is then not to be shown); a storage error passes on as DbError.
QString ComputeFromBooks(Database& db, const EdraRec& company, const F3ComputeArgs& args, F3Rec& rec,
                         F3ReturnSums& sums, const F3ShownAs& shownAs = {});
QString ComputeFromBooks2010(Database& db, const EdraRec& company, const F3ComputeArgs& args, F3Rec& rec,
                             F3ReturnSums& sums, const F3ShownAs& shownAs = {});

// One routing code of a tax-only line applied as the computation applies it: the signed net (and
// for 357 the VAT) added to its box, the VAT to the books' sums by the account's TaxisType; parts
// (RoutedParts.h): only the boxes, or only the books' VAT. No code sets box 999, the switch of the
// calculation.
void applyF3RoutingCode(F3Rec& rec, F3ReturnSums& sums, int c, double net, double vat, int taxisType,
                        int parts = RoutedWhole);

// Whether the period ending on endStored ("yyyy/mm/dd") follows the rates in force before
// 15/03/2010: a fiscal year of 2010 to 2019 and an end by 2010/03/31, or by 2010/06/30 for a
// company whose Code072 is "1".
bool IsF3OldRatePeriod(const EdraRec& company, const QString& endStored);

// ControlsToRecord: the record as the form rebuilds it: empty but for XrisiCode, Period and AA;
// the header texts cut to their fields; the kind marks, box 110 and the nine pairs of table Β2
// (a pair with both flags set shows, and so comes back, as its first); Descr from the kind marks;
// KataxDate the day's date; each box of both pages as its edit shows it (to cents).
void ControlsToRecord(F3Rec& rec, const QDate& today = QDate::currentDate());

struct F3CalcOptions {
    std::array<double, 6> VatRates{};  // R(1,1), R(1,2), R(1,3), R(2,1), R(2,2), R(2,3) at DateApo
    // The rates the reading refuses as stored (TdmTables::GetVatRates): no box is worked out at
    // such a one, and the VAT boxes of its class stay as they are.
    std::array<bool, 6> VatRatesUnread{};
    double XrisiProrata = 0;
    // The fiscal year's pro-rata is refused by the reading as stored (XrisiProrata then means
    // nothing): 411 is not worked out of a 377 that is not 0 and stays as it is.
    bool XrisiProrataUnread = false;
    bool oldRates = false;       // IsF3OldRatePeriod of the period's end
    bool noCalc402_412 = false;  // cbCalc402_412 ticked
};

// AutoCalcVat: the tables of page 2, the outputs and VAT of page 1, the corrections from the
// books, the settlement with the surcharge and the amount payable in words.
void AutoCalcVat(F3Rec& rec, const F3ReturnSums& sums, const F3CalcOptions& options);

// RecalculateReturn: ControlsToRecord, then AutoCalcVat at the rates of DateApo (read from dm)
// and by the old-rate rule of the period's end (DateEos, else the sums' PeriodEnd).
void RecalculateReturn(TdmTables& dm, const EdraRec& company, F3Rec& rec, const F3ReturnSums& sums,
                       F3CalcOptions options, const QDate& today = QDate::currentDate());

}  // namespace vlt::vat
