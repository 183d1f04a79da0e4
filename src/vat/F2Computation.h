#pragma once
// The periodic return F2 of periods that start by 2015/03/31, without a window: its filling from
// the period's documents (ComputeFromBooks, ComputeFromBooks2010) and the calculation that
// follows every correction of the form (AutoCalcVat). Both work on the record and on the
// amounts that the form keeps beside it (F2BooksVat).
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "core/Records.h"
#include "vat/ReturnRecords.h"
#include "vat/RoutedParts.h"

namespace vlt {
class Database;
}

namespace vlt::vat {

// The form's members that the computation fills and every later calculation reads.
struct F2BooksVat {
    double BooksOutputVat = 0;  // output VAT as booked
    double BooksInputVat = 0;   // input VAT as booked
    double AccountsTo402 = 0;   // net of tax-only accounts routed to box 402
    double CarriedDebit = 0;    // the previous period's small debit carried into box 412
    // VAT of boxes 301..306 and 351..356 recomputed line by line (2010 rate sets only).
    std::array<double, 6> LineOutputVat{};
    std::array<double, 6> LineInputVat{};
};

// The period and the carried amounts the return command hands over.
struct F2PeriodArgs {
    int XrisiCode = 0;
    int Period = 0;
    QString StartDate;  // "dd/mm/yyyy"
    QString EndDate;    // "dd/mm/yyyy"
    double PreviousCredit = 0;
    double InitialDebit = 0;
    double CarriedDebit = 0;
};

// True when a period ending on endDate ("yyyy/mm/dd") of the company's fiscal year meets both
// rate sets of 2010: a 201x fiscal year and an end by 2010/03/31, or by 2010/06/30 when the
// company's Code072 is "1".
bool IsF2Period2010(const EdraRec& company, const QString& endDateStored);

// The record as the window shows and stores it once the computation has filled it with the
// books' amounts: rebuilt from its boxes and calculated as the window does after the return
// command's filling.
using OldF2ShownAs = std::function<void(F2Rec&, const F2BooksVat&)>;

// Fills rec (cleared by the caller) from the company header and every document dated in the
// period, and the booked amounts of books. companyBookCategory: 1, 2 or 3 as the open company's.
// Returns what the return could not hold (activity codes past the room of page 2, a seventh
// rate group, lines whose routing code names no box, the accounts whose routed amount does not
// stand in its box of the return as shownAs makes it (none: the record as computed), with their
// amounts), one line each; empty when nothing. A storage error passes on as DbError.
QStringList ComputeFromBooks(Database& db, const EdraRec& company, int companyBookCategory, const F2PeriodArgs& args,
                             F2Rec& rec, F2BooksVat& books, const OldF2ShownAs& shownAs = {});
QStringList ComputeFromBooks2010(Database& db, const EdraRec& company, int companyBookCategory,
                                 const F2PeriodArgs& args, F2Rec& rec, F2BooksVat& books,
                                 const OldF2ShownAs& shownAs = {});

// One routing code of a tax-only line applied as the computation applies it: the signed net (and
// for 357 the VAT) added to its box, the VAT to the books' sums by the account's TaxisType (402:
// the net to AccountsTo402); parts (RoutedParts.h): only the boxes, or only the books' VAT. No
// code sets box 999, the switch of the calculation.
void applyOldF2RoutingCode(F2Rec& rec, F2BooksVat& books, int c, double net, double vat, int taxisType,
                           int parts = RoutedWhole);

// The message that lists what a computation could not hold (the first thirty, then how many more).
QString droppedMessage(const QStringList& dropped);

// What the automatic calculation reads besides the record.
struct F2CalcContext {
    bool noCalc402_412 = false;       // cbCalc402_412 ticked: boxes 402 and 412 stay as they are
    std::array<double, 6> VatRates{};  // mainland normal, reduced, super-reduced, islands the same
    // The rates the reading refuses as stored (TdmTables::GetVatRates): no box is worked out at
    // such a one, and the VAT boxes of its class stay as they are.
    std::array<bool, 6> VatRatesUnread{};
    double XrisiProrata = 0;
    // The fiscal year's pro-rata is refused by the reading as stored (XrisiProrata then means
    // nothing): 411 is not worked out of a 377 that is not 0 and stays as it is.
    bool XrisiProrataUnread = false;
    bool period2010 = false;  // IsF2Period2010 of the form's end date
};

// AutoCalcVat: the derived boxes of rec (page 2 tables, outputs by rate, VAT, totals, the
// corrections of 402 and 412, the settlement and the amount in words). Nothing when entry 999
// (cbCalcOff) is 1.
void AutoCalcVat(F2Rec& rec, const F2BooksVat& books, const F2CalcContext& ctx);

}  // namespace vlt::vat
