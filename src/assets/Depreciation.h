#pragma once
// The yearly depreciation run (the work of `TfiMain.acCalcAposvExecute`): straight-line
// depreciation of every fixed asset of the company for a chosen fiscal year, one `PagAposv` row
// per asset depreciated and its residual lowered by the same amount, all in one transaction.
#include <QList>
#include <QString>

namespace vlt {
class Database;
}

namespace vlt::assets {

// The chosen fiscal year: its code (Y) and dates as stored ("yyyy/mm/dd"; read as a date field
// reads them, readStoredDate).
struct DepreciationYear {
    int code = 0;
    QString startDate;
    QString endDate;
};

// What the run needs of one asset.
struct AssetFigures {
    QString BuyDate;   // as stored, "yyyy/mm/dd"
    QString SoldDate;  // as stored; empty (or blanks) while not sold
    double Synt = 0;
    double AxiaAgoras = 0;
    double RestAxia = 0;
    int lastXrisiCode = -1;  // the highest XrisiCode of its depreciation rows, -1 without any
    // A rate, purchase value or residual the reading refuses as stored (a text, nothing, a number
    // not finite), named (unreadAmount); its double above is then 0 and means nothing.
    QString unread;
};

// One asset's depreciation of the year, when it gets one.
struct DepreciationStep {
    bool depreciated = false;
    double amount = 0;       // AposvAxia of the new row
    double newResidual = 0;  // RestAxia after it
    int months = 0;          // months counted (0 for a rate of 100 or more)
    // An asset due for the year whose figures are out of their bounds (as an older version could
    // store them), or would be by this year's row: the refusal of the one check of the bounds
    // (assetBoundsFault); the asset is not depreciated. Or, ofDate, an asset not yet depreciated
    // for the year or a later one whose stored purchase or sale date no date field reads: what is
    // wrong with it. The run cannot tell whether it is due, and leaves it as it is.
    QString fault;
    bool ofDate = false;
};

// An asset the run left as it was, its figures out of their bounds or a date it cannot read.
struct AssetLeftOut {
    qint64 AA = 0;
    QString Code;
    QString Descr;
    QString BuyDate;         // "yyyy/mm/dd"
    QString BuyDateForShow;  // as the asset manager shows it
    QString fault;           // what is out of bounds, or what is wrong with its date
    bool ofDate = false;     // a date the run cannot read, not a figure out of bounds
};

namespace msg {
// The run's account of the assets it left as they were, one line each: those whose figures are out
// of bounds, then those whose dates it cannot read, each under its own heading.
QString assetsLeftOut(const QList<AssetLeftOut>& assets);
// What is wrong with an asset's stored purchase or sale date ("αγοράς", "πώλησης") that no date
// field reads, naming it as the card's field shows it.
QString unreadDate(const QString& which, const QString& stored);
// The run refused for a fiscal year whose end no date field reads, naming it as stored.
QString yearEndUnread(const QString& stored);
}  // namespace msg

// The refusal of running the year: its end is no date the run can reckon with. Empty when it is.
QString depreciationYearRefusal(const DepreciationYear& year);
// An asset as a message names it: its number, code, description and purchase date (as the asset
// manager's list shows it, where the clerk mends it), each when it has one («Πάγιο Α/Α 3, κωδικός
// «14.03.001», «ΜΗΧΑΝΗ», αγορά 10/01/2023»). Its fault is not read.
QString assetName(const AssetLeftOut& a);

// A whole number of euros, halves to the even neighbour (62.5 -> 62, 63.5 -> 64).
double roundHalfEven(double x);

// The rule for one asset, its dates and the year's as a date field reads them (readStoredDate:
// «19/04/2024» is 2024/04/19; a year whose first day is none counts from 1 January of its end's
// year):
//  - nothing when its last row is of this fiscal year or a later one, when it was bought after the
//    year's end, when it was sold before the year's start, or when its residual is not above 1;
//  - a purchase date, or a sale date, that no date field reads: nothing, and the fault (ofDate);
//  - a rate of 100 or more writes off the residual but 0.01;
//  - otherwise the months of its use within the fiscal year: from the start (the later of its
//    purchase date and the year's first day) to the end date's month, both counted, one less
//    from a start on the 15th or later (a calendar year: the purchase date when bought in it,
//    else 1 January; a year from July to June bought in September counts from September); the
//    amount Synt x AxiaAgoras / 100 x months / 12 rounded to whole euros; an amount that reaches
//    the residual leaves 0.01.
// An asset due for the year (bought by its end, not yet depreciated for it or a later year, not
// sold before it) whose stored rate, purchase value or residual the reading refuses (unread) or is
// out of its bounds, or whose row would be, gets nothing and the fault that says why.
DepreciationStep depreciate(const AssetFigures& asset, const DepreciationYear& year);

// Runs the year over every asset of every branch, sold or not, in one transaction (one read of the
// assets); returns the number of rows written. Each figure is read through the one test of a
// stored amount (core/StoredAmount.h), never as the number a text's first characters make. An
// asset with a fault is left as it was, and listed in leftOut (in key order) when it is given. A
// year depreciationYearRefusal refuses writes nothing. A storage failure leaves everything as it
// was (DbError).
int runDepreciation(Database& db, const DepreciationYear& year, QList<AssetLeftOut>* leftOut = nullptr);

}  // namespace vlt::assets
