#pragma once
// The three statements that set the books and the stored returns side by side, without a window:
// the VAT check (per account group, income and expenses, by VAT rate), the VAT payable (one row
// per stored F2 return of the fiscal year) and the special taxes (one row per special tax of a
// document). Each builder sums in memory, writes its finished rows to the print buffer TempPrn
// ("tblTempPrint") in one transaction and returns them in the order the report reads them (the
// buffer reopened on its printing index). Amounts are kept as numbers while they are summed and
// formatted once, with thousands grouping and two decimals.
#include <QList>
#include <QString>
#include <QStringList>

namespace vlt {
class Database;
class TdmTables;
}  // namespace vlt

namespace vlt::vat {

// ---- VAT check ----------------------------------------------------------------------------------

struct VatCheckOptions {
    QString start;  // "yyyy/mm/dd", both included
    QString end;
    int branch = -1;               // -1 head office and branches, 0 the head office, else the branch's AA
    bool includeNoEkpFPA = false;  // cbIncludeNoEkpFPA
    bool includeEndok = false;     // cbEndok
};

// BuildVatCheckStatement (its rows): per section and account group, Col1 the section ("1"
// income, "2" expenses), Col2 the group, Col3 sales or purchases, Col4 returns, Col5 balance,
// Col6 VAT, Col7 net at 0 %, Col8..Col19 the six rate pairs (net, VAT); an amount of 0 is an
// empty cell. Ordered by section, then group.
QList<QStringList> BuildVatCheckRows(TdmTables& dm, const VatCheckOptions& options);

// The six rate-pair captions (qrLektikoFPA1..6) of a fiscal year starting on xrisiStart and a
// statement ending on end (both "yyyy/mm/dd").
QStringList vatCheckRateCaptions(const QString& xrisiStart, const QString& end);

// ---- VAT payable --------------------------------------------------------------------------------

// The boxes that the VAT payable statement reads of a stored F2, by the layout of its period
// (found from the period's start, "yyyy/mm/dd", as the F2 command finds its window).
enum class PayableLayout { Older, F2_2015, Later };
PayableLayout payableLayoutOf(const QString& periodStart);

// The rows of acApodosiFPAExecute: one per stored F2 return of the fiscal year, by period, then
// in the order stored: Col1 the running number (four digits), Col2 the period "dd/mm/yyyy -
// dd/mm/yyyy", Col3 the return's kind, Col4 output VAT, Col5 input VAT, Col6 the amount paid
// (negative) or the credit, Col7 the pro-rata adjustment. Empty when the year has none.
QList<QStringList> BuildVatPayableRows(TdmTables& dm, int xrisiCode);

// ---- Special taxes ------------------------------------------------------------------------------

// BuildSpecialTaxStatement (its rows): one per special tax of a document of the fiscal year dated
// start..end ("yyyy/mm/dd"), every branch and kind: Col1 the tax's name, Col2 the date as stored,
// Col3 the document ("ΤΥΠΟΣ - 123"), Col4 the counterparty's surname and name or, when the
// counterparty is unknown, the document's reason, Col5 the amount (negative for a document whose
// type counts negative; empty when the stored amount is not above 0). By tax, then date.
QList<QStringList> BuildSpecialTaxRows(TdmTables& dm, const QString& start, const QString& end);

}  // namespace vlt::vat
