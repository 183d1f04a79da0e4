#pragma once
// The fixed-asset register without its windows: the tables `Pag` (one row per asset) and
// `PagAposv` (its depreciation per fiscal year, fiscal-year code 0 for the opening row), the
// manager's selections, and every change the manager makes. Every write of more than one row runs
// in one transaction, so that purchase value = residual + the asset's depreciation rows always
// holds in the stored data.
//
// The windows and every write read an asset's figures as they stand (core/StoredAmount.h): a
// figure the reading refuses as stored (a text an older version or another program left, a number
// not finite) is shown as stored, kept by a save that does not write it or that is
// handed it back untouched, and refused by name by a write that works another figure out of it.
#include <QList>
#include <QString>
#include <functional>

#include "core/StoredAmount.h"

namespace vlt {
class Database;
}

namespace vlt::assets {

// One row of `Pag`.
struct AssetRow {
    int AA = 0;
    int YpokCode = 0;
    QString Code;
    QString Descr;
    double Synt = 0;
    double AxiaAgoras = 0;
    double RestAxia = 0;
    QString BuyDate;         // "yyyy/mm/dd"
    QString BuyDateForShow;  // "dd/mm/yyyy"
    qint64 ParAA = 0;
    QString SoldDate;         // "yyyy/mm/dd", empty while not sold
    QString SoldDateForShow;  // "dd/mm/yyyy"
    double AxiaSold = 0;
    // The four figures through the one test of a stored amount: what the windows show and the
    // writes take. For a figure the reading refuses the double above is what SQLite reads of it
    // (the number its first characters make), which only the statements print.
    struct {
        StoredAmount Synt, AxiaAgoras, RestAxia, AxiaSold;
    } asStored;
};

// One row of `PagAposv`, with the description of its fiscal year (empty for the opening row and
// for a code that names no fiscal year).
struct DepreciationRow {
    int PagioAA = 0;
    int XrisiCode = 0;
    double AposvAxia = 0;
    QString XrisiDescr;
    StoredAmount asStored;  // AposvAxia through the one test of a stored amount
};

// The fiscal year the manager shows: its code and dates ("yyyy/mm/dd").
struct AssetYear {
    int code = 0;
    QString startDate;
    QString endDate;
};

// What the asset dialog hands over: AA 0 for a new asset. A figure the clerk left alone where the
// reading refuses what is stored is handed over as stored: the save keeps such a rate (it does not
// write it), and refuses such a purchase value or residual where it writes them (an asset without
// depreciation rows, whose opening row is made from them).
struct AssetInput {
    int AA = 0;
    QString Code;
    QString Descr;
    StoredAmount Synt;
    StoredAmount AxiaAgoras;
    StoredAmount RestAxia;
    QString BuyDate;  // "yyyy/mm/dd"
};

// The outcome of a change: ok, or the Greek message that refuses it (nothing written), with the
// field of the asset card it is about.
struct AssetOutcome {
    enum Field { None, BuyDate, Synt, AxiaAgoras, RestAxia, AxiaSold };
    bool ok = true;
    QString message;
    int AA = 0;  // the asset written
    Field field = None;
    static AssetOutcome refused(const QString& m, Field f = None) { return {false, m, 0, f}; }
};

namespace msg {
QString emptyBuyDate();
QString purchaseNotPositive();
QString onlyLastChange();
QString onlyLastDelete();
QString noNewDepreciation();
// A new depreciation amount (as shown) below 0 or above the residual before it: put back to 0.
QString depreciationPutBack(const QString& amount, const QString& residual);
QString deleteDepreciationQuestion(const QString& descr);
QString deleteAssetQuestion(const QString& descr);
QString saleIncomplete();
QString assetMissing();
QString groupingQuestion();
}  // namespace msg

// The manager's list of assets: at opening, the assets of the branch bought on or before the
// year's end and not sold before its start, each date as a date field reads it (readStoredDate;
// an asset whose purchase or sale date no field reads is listed); once a branch is chosen in the
// manager, every asset of that branch. Ordered by purchase date as stored (then number).
class AssetList {
public:
    AssetList(Database& db, const AssetYear& year) : m_db(db), m_year(year) {}

    const AssetYear& year() const { return m_year; }
    int branch() const { return m_branch; }
    bool branchOnly() const { return m_branchOnly; }

    // The opening selection of a branch.
    void openOn(int branch);
    // The selection after a branch is chosen: that branch only.
    void chooseBranch(int branch);
    // Reads the rows again under the same selection.
    void reload();

    const QList<AssetRow>& rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Index of the asset with that number, -1 when not listed.
    int indexOf(int aa) const;
    // Index of the first asset bought on or after the date; the last one when none is; the first
    // one for an empty date. -1 while the list is empty.
    int nearest(const QString& buyDate) const;

    // The asset's depreciation rows up to the shown fiscal year, in fiscal-year order.
    QList<DepreciationRow> depreciation(int aa) const;

private:
    Database& m_db;
    AssetYear m_year;
    int m_branch = 0;
    bool m_branchOnly = false;
    QList<AssetRow> m_rows;
};

// The asset with that number (AA 0 when there is none).
AssetRow readAsset(Database& db, int aa);
// Visits the assets that `condition` selects ("WHERE ... ORDER BY ...", over `Pag`, its values
// bound from `binds`; empty: every asset in table order) until `visit` returns false.
void forEachAsset(Database& db, const QString& condition, const QVariantList& binds,
                  const std::function<bool(const AssetRow&)>& visit);
// The number of depreciation rows of an asset, of every fiscal year.
int depreciationCount(Database& db, int aa);

// Every write of this store holds what it stores of an asset to the bounds of its figures through
// the one check (assetBoundsFault, core/AssetBounds.h): a rate, purchase value and depreciation not
// below 0, a residual from 0 up to the purchase value, every figure within the amount limit. A
// write it refuses stores nothing and answers its message, naming the figure.

// The dialog's checks before it closes: a purchase date; unless locked (the asset has depreciation
// rows, whose figures stay as stored), a purchase value and a residual the reading accepts (else
// refused by name: unreadAmount, then typeTheRightAmount); a purchase value above 0; the rate of a
// new asset typed; and the bounds of the figures the save writes: the rate but one kept as stored,
// and unless locked the purchase value, the residual and the opening row.
AssetOutcome checkAsset(const AssetInput& in, bool locked = false);

// SaveAsset: a new asset of the branch (ParAA 0) with, when its purchase value is above its
// residual, the opening row (fiscal-year code 0) holding the difference; or the change of an
// existing one, which is moved to the branch. An asset that has depreciation rows keeps its
// purchase value, residual and purchase date; one without gets them as typed and the opening row
// as a new asset does. The asset and its opening row are written in one transaction, after
// checkAsset.
AssetOutcome SaveAsset(Database& db, int branch, const AssetInput& in);

// The residual before the asset's last depreciation shown (RestAxia + its AposvAxia).
double residualBefore(const AssetRow& asset, const DepreciationRow& last);

// The refusal of a change or delete of the asset's last depreciation (amount as stored) where a
// figure it works the residual out of is one the reading refuses as stored: the residual, the
// purchase value it is held to, or that depreciation; named (unreadAmount), "Η διαδικασία
// ακυρώνεται". Ok otherwise. The manager asks it before its dialog or question; the writes below
// ask it again.
AssetOutcome unreadDepreciationFigures(const AssetRow& asset, const StoredAmount& last);

// Changes the amount of the asset's depreciation of fiscal year xrisiCode, which must be its last
// row up to maxCode, to amount (above 0, not above the residual before it); the residual takes
// the difference, within its bounds. One transaction.
AssetOutcome changeLastDepreciation(Database& db, int aa, int xrisiCode, int maxCode, double amount);
// Deletes that last row and gives its amount back to the residual, which must stay within its
// bounds (not above the purchase value, within the limit). One transaction.
AssetOutcome deleteLastDepreciation(Database& db, int aa, int xrisiCode, int maxCode);
// Deletes the asset with all its depreciation rows. One transaction.
void deleteAsset(Database& db, int aa);
// The sale: a date ("yyyy/mm/dd") with an amount above 0 and within the limit, or both empty to
// undo a sale. A stored sale value the reading refuses, handed back untouched, is kept as stored
// (not written): with a date when it shows something, without one when it shows nothing (an empty
// text); the other way round the sale is refused as incomplete.
AssetOutcome checkSale(const QString& soldDate, const StoredAmount& axiaSold);
AssetOutcome sellAsset(Database& db, int aa, const QString& soldDate, const StoredAmount& axiaSold);

}  // namespace vlt::assets
