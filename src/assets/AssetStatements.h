#pragma once
// The fixed-asset statements over the company's print buffer: the register ("ΜΗΤΡΩΟ ΠΑΓΙΩΝ"),
// optionally with group rows by asset code, and the statement of sold assets.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class QWidget;

namespace vlt {
class TdmTables;
}

namespace vlt::assets {

// What the manager's register buttons hand over once the grouping question is answered: the
// assets of its current list in its order, the answer, the text of its branch combo, and
// whether the preview button was pressed (else the print button).
struct AssetRegisterRequest {
    QVector<int> assets;  // Pag.AA in the manager's order
    bool groupByCode = false;
    QString branchText;
    bool preview = false;
};

// The rest of `btPrintPagiaClick`: fills the buffer, names the figures the reading refuses as
// stored (printed as they stand, in no sum: unreadAmountsNotice), and runs the report through the
// print dialog. Storage failures show their message.
void PrintAssetRegister(const AssetRegisterRequest& request, QWidget* parent);

// `TfiMain.acSoldPagiaExecute`: fills the buffer with the sold assets, names their figures the
// reading refuses as stored, and, once the print dialog is confirmed, shows them in the preview.
void PrintSoldAssets(QWidget* parent);

// ---- The buffer rows (no windows) -------------------------------------------------------------
//
// Each row is Col1..Col13 of the print buffer TempPrn:
//   asset row   Code, BuyDate "yyyy/mm/dd", Descr, Synt, AxiaAgoras, depreciation of the year,
//               residual R, AxiaSold, R - AxiaSold, BuyDateForShow, and Col5, Col6 and Col8 as
//               stored where the reading refuses them
//   group row   group code, "", title, "", and the group's sums of the same five amounts, "", "",
//               "", ""
//   sold asset  Code, BuyDate, Descr, Synt, AxiaAgoras, "", SoldDateForShow, AxiaSold, "",
//               BuyDateForShow, AxiaAgoras as stored, "", AxiaSold as stored
// Col10 is the purchase date as the asset manager's list shows it, which the form prints
// (TfiKartelaPagiwn); the stored one (Col2) may be of a form no date field reads.
// Amounts are grouped with two decimals in the Greek format ("1.234,50"). A figure the reading
// refuses as stored (core/StoredAmount.h: a text such as «12a», nothing, a number not finite) is
// never read as 0 or as the number its first characters make: its amount cell is empty and its
// stored cell (Col11 for Col5, Col12 for Col6, Col13 for Col8) holds it as it stands, which the
// form prints in its place; a rate (Col4) is printed as it stands in its own cell. No group sum,
// no total and no residual is made of such a figure: a residual worked out of one (its purchase
// value or a depreciation up to the year) and R - AxiaSold of such a sale are empty. Each such
// figure printed is named in `unread`, when it is given, one line each (for unreadAmountsNotice).

// One group of assets: the code (5 or 2 characters, with the separators of the last asset
// met) and its five sums, in the order of the columns Col5..Col9.
struct OnePagioRec {
    QString GroupCode;
    double AxiaAgoras = 0;
    double AposvXrisis = 0;
    double Rest = 0;
    double AxiaSold = 0;
    double RestMinusSold = 0;
};

// The title of a group row (AssetGroupTitles): a five-character code in either separator form
// ("12.01", "12-01") or a two-character code; empty for any other code.
QString AssetGroupTitle(const QString& groupCode);

// True for a code that groups: exactly 9 characters with "." or "-" as the 3rd and 6th.
bool IsGroupedAssetCode(const QString& code);

// The register's rows as written: the listed assets (Pag.AA, in the list's order; one no longer
// in the register is passed over), then with grouping one row per five-character group and one
// per two-character group, each in the order first met. The depreciation of the year is the
// asset's row of fiscal year `xrisiCode`; R is the purchase value less the asset's depreciation
// rows up to that year (the opening row included), 0 when that is negative.
QList<QStringList> BuildAssetRegisterRows(TdmTables& dm, const QVector<int>& assets, bool groupByCode, int xrisiCode,
                                          QStringList* unread = nullptr);
// The sold-assets rows as written: every asset of every branch and fiscal year whose AxiaSold is
// above 0, or is one the reading refuses that shows something or stands beside a sale date (a
// sale whose value cannot be read), in register order.
QList<QStringList> BuildSoldAssetRows(TdmTables& dm, QStringList* unread = nullptr);

// Writes the rows to TempPrn in one transaction (emptying it first) and returns Col1..Col13 of
// every row in print order: by Col1 ("Col1Idx"), a "-" in a code sorting as a "." so that a
// group row stands just before the assets whose codes begin with it, whichever separators they use.
QList<QStringList> FillAssetBuffer(TdmTables& dm, const QList<QStringList>& rows);

// The rows in print order (a stable sort on Col1 with "-" read as ".").
QList<QStringList> AssetPrintOrder(QList<QStringList> rows);

}  // namespace vlt::assets
