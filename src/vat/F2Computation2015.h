#pragma once
// The periodic return F2 of the four layouts of periods that start from 2015/04/01, without a
// window: the filling of a new return from the period's documents (ComputeFromBooks), the record
// rebuilt from the form's boxes as the form rebuilds it (ControlsToRecord), the calculation that
// follows every correction (AutoCalcVat) and the two together (RecalculateReturn).
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <span>

#include "vat/PeriodDocuments.h"
#include "vat/ReturnRecords.h"
#include "vat/RoutedParts.h"

namespace vlt {
class Database;
class TdmTables;
}  // namespace vlt

namespace vlt::vat {

// The layouts, by the start of the period.
enum class F2Layout {
    TfiF2_2015,      // 2015/04/01 .. 2015/06/30
    TfiF2_2015_New,  // 2015/07/01 .. 2016/03/31
    TfiF2_2016,      // 2016/04/01 .. 2016/06/30
    TfiF2_2016_New,  // from 2016/07/01
};

// The layout of a period starting on startStored ("yyyy/mm/dd", from 2015/04/01).
F2Layout f2LayoutOf(const QString& startStored);

// The amount boxes of a layout, ascending: the only boxes a rebuilt record keeps.
std::span<const int> f2Boxes(F2Layout layout);

// What one return keeps beside its record: the books' sums that the computation leaves for the
// calculation, the small debit carried from the previous period, and the period's last day
// ("dd/mm/yyyy"), at which an extraordinary return, whose end date the form empties, takes its
// rates. A return not computed from the books keeps 0 in every sum.
struct F2ReturnSums {
    double BooksOutputVat = 0;
    double BooksInputVat = 0;
    double BooksOtherAdditions = 0;
    double TurnoverExclusion = 0;
    double CarriedSmallDebit = 0;
    QString PeriodEnd;
};

// The arguments of the return command (box 412 is no box of these layouts: it is gone at the
// first rebuild).
using F2ComputeArgs = PeriodicComputeArgs;

// The record as the window shows and stores it once the computation has filled it with the sums:
// rebuilt from its boxes and calculated as the window does after the return command's filling.
using F2ShownAs = std::function<void(F2Rec&, const F2ReturnSums&)>;

// ComputeFromBooks of the layout: fills rec (cleared by the caller) from the company's header and
// the documents of the period, and sets the sums' BooksOutputVat, BooksInputVat,
// BooksOtherAdditions, TurnoverExclusion and PeriodEnd. Returns the tax-only accounts whose routed
// amount does not stand in its box of the return as shownAs makes it (none: the record as
// computed), one line each with their amounts (ComputedBoxes.h); empty when none. A routing code
// or account group that is no number throws ReturnComputeError with its message (rec is then not
// to be shown); a storage error passes on as DbError.
QStringList ComputeFromBooks(Database& db, int xrisiCodeOfYear, F2Layout layout, const F2ComputeArgs& args,
                             F2Rec& rec, F2ReturnSums& sums, const F2ShownAs& shownAs = {});

// One routing code of a tax-only line applied as the computation of the layout applies it: the
// net and VAT (signed) added to their boxes and to the books' sums; parts (RoutedParts.h): only
// the boxes, or only the books' VAT. taxisType: the account's TaxisType. No code sets box 999,
// the switch of the calculation.
void applyF2RoutingCode(F2Layout layout, F2Rec& rec, F2ReturnSums& sums, int c, double net, double vat, int taxisType,
                        int parts = RoutedWhole);

// Boxes 301..306 copied into 981..986, as the computation leaves them for the window.
void copyOutputsAside(F2Rec& rec);

// The input tax that boxes 381, 382 and 383 take for a signed net at the estimating rate of the
// line's regime and class (the layout's rate, the document's date "yyyy/mm/dd" for the cut of
// 2015/10/01, its rounding).
double EstimatedInputVat(F2Layout layout, int fpaType, int fpaKat, double signedNet, QByteArrayView parDate);

// ControlsToRecord: the record as the form rebuilds it from its boxes: empty but for XrisiCode,
// Period and AA; the header texts cut to their fields; the month and quarter ticks, sb010_1,
// sb011, sb012_1, sb504_1..5 and sb523_1/2; Descr from the kind marks; KataxDate the day's date
// "dd/mm/yyyy"; each box of the layout as its edit shows it (to cents); box 999 1 or 0.
void ControlsToRecord(F2Layout layout, F2Rec& rec, const QDate& today = QDate::currentDate());

// What the calculation reads besides the record and the sums.
struct F2CalcOptions {
    std::array<double, 6> VatRates{};  // R(1,1), R(1,2), R(1,3), R(2,1), R(2,2), R(2,3)
    // The rates the reading refuses as stored (TdmTables::GetVatRates): no box is worked out at
    // such a one, and the VAT box of its class stays as it is.
    std::array<bool, 6> VatRatesUnread{};
    double XrisiProrata = 0;
    // The fiscal year's pro-rata is refused by the reading as stored (XrisiProrata then means
    // nothing): 411 is not worked out of a 377 that is not 0 and stays as it is.
    bool XrisiProrataUnread = false;
    bool newReturn = false;     // a return being created: box 312 follows box 311
    bool noCalc402_412 = false;  // cbCalc402_412 ticked
};

// The date ("dd/mm/yyyy") whose VAT rates the layout's calculation takes.
QString f2RateDate(F2Layout layout, const F2Rec& rec, const F2ReturnSums& sums);

// AutoCalcVat: the derived boxes of rec. Nothing while box 999 (cbCalcOff) is 1.
void AutoCalcVat(F2Layout layout, F2Rec& rec, const F2ReturnSums& sums, const F2CalcOptions& options);

// Whether sb523_1 and sb523_2 take input: box 511 above 100.
bool sb523Enabled(const F2Rec& rec);

// RecalculateReturn: ControlsToRecord, then AutoCalcVat at the rates of f2RateDate (read from
// dm); the record then holds what the form shows next.
void RecalculateReturn(TdmTables& dm, F2Layout layout, F2Rec& rec, const F2ReturnSums& sums, F2CalcOptions options,
                       const QDate& today = QDate::currentDate());

}  // namespace vlt::vat
