#pragma once
// The bounds of a fixed asset's stored figures (company tables Pag and PagAposv): every figure a
// finite number within the program's one amount limit (withinAmountLimit, platform/AmountLimit.h);
// a rate, a purchase value and a depreciation not below 0; a residual from 0 up to the purchase
// value. Each write of the fixed-asset store (the asset card, a document's line on group "10",
// the depreciation run, the change or delete of a depreciation, a sale) puts what it is about to
// store through assetBoundsFault and writes nothing when it answers a fault. Amounts are compared
// to the cent as they are shown (greek::roundShown), so a residual of 0,004 less than its purchase
// value is that value.
#include <QList>
#include <QString>
#include <optional>

namespace vlt {

// What one write stores of an asset: a figure left empty is not written. The purchase value goes
// with a written residual whether it is written too or stays as stored, for the residual is held
// to it.
struct AssetFiguresWritten {
    std::optional<double> Synt;        // the yearly rate in percent
    std::optional<double> AxiaAgoras;  // the purchase value
    std::optional<double> RestAxia;    // the residual
    std::optional<double> AxiaSold;    // the sale value
    QList<double> AposvAxia;           // the depreciation amounts written (PagAposv rows)
};

// The figure a fault is about.
enum class AssetFigure { Synt, AxiaAgoras, RestAxia, AposvAxia, AxiaSold };

struct AssetBoundsFault {
    AssetFigure figure = AssetFigure::RestAxia;
    QString message;
};

// The one check of what a write stores of an asset; nullopt when it passes. The first fault met,
// in this order: a rate, purchase value, residual or sale value beyond the limit («Η αναπόσβεστη
// αξία του παγίου (…) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).»,
// the store's words for every amount), a negative rate, a negative purchase value, a residual below
// 0, a residual above the purchase value; then each depreciation beyond the limit or below 0.
std::optional<AssetBoundsFault> assetBoundsFault(const AssetFiguresWritten& figures);

// What names each figure in the messages ("Η αναπόσβεστη αξία του παγίου").
QString assetFigureName(AssetFigure figure);
// The refusal of a figure beyond the amount limit: its name and the limit's own words.
QString assetFigureBeyondLimit(AssetFigure figure, double value);

namespace assetmsg {
QString rateBelowZero(double rate);
QString purchaseBelowZero(double purchase);
QString residualBelowZero(double residual);
QString residualAbovePurchase(double residual, double purchase);
QString depreciationBelowZero(double amount);
}  // namespace assetmsg

}  // namespace vlt
