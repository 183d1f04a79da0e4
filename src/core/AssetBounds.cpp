/*
 * Checks what one write stores of a fixed asset and builds the Greek refusal texts.
 * assetBoundsFault first tests each written figure against the amount limit, then applies the sign
 * and residual-to-purchase rules in whole shown cents, then checks each depreciation amount, and
 * returns the first fault with the figure it concerns. The assetmsg helpers and assetFigureName
 * supply the words, each message naming the figure and showing its value as readableAmount formats
 * it.
 */
#include "core/AssetBounds.h"

#include <cmath>

#include "platform/AmountLimit.h"
#include "platform/GreekFormat.h"

namespace vlt {

namespace {

// A figure within the limit in whole cents, as it is shown.
qint64 cents(double x) { return std::llround(greek::roundShown(x, 2) * 100); }

QString shown(double x) { return readableAmount(x); }

}  // namespace

namespace assetmsg {
QString rateBelowZero(double rate) {
    return assetFigureName(AssetFigure::Synt) + QStringLiteral(" (") + shown(rate) +
           QStringLiteral(") δεν μπορεί να είναι αρνητικός.");
}
QString purchaseBelowZero(double purchase) {
    return assetFigureName(AssetFigure::AxiaAgoras) + QStringLiteral(" (") + shown(purchase) +
           QStringLiteral(") δεν μπορεί να είναι αρνητική.");
}
QString residualBelowZero(double residual) {
    return assetFigureName(AssetFigure::RestAxia) + QStringLiteral(" (") + shown(residual) +
           QStringLiteral(") δεν μπορεί να είναι μικρότερη από 0.");
}
QString residualAbovePurchase(double residual, double purchase) {
    return assetFigureName(AssetFigure::RestAxia) + QStringLiteral(" (") + shown(residual) +
           QStringLiteral(") δεν μπορεί να είναι μεγαλύτερη από την αξία αγοράς του (") + shown(purchase) +
           QStringLiteral(").");
}
QString depreciationBelowZero(double amount) {
    return assetFigureName(AssetFigure::AposvAxia) + QStringLiteral(" (") + shown(amount) +
           QStringLiteral(") δεν μπορεί να είναι μικρότερη από 0.");
}
}  // namespace assetmsg

QString assetFigureName(AssetFigure figure) {
    switch (figure) {
    case AssetFigure::Synt: return QStringLiteral("Ο συντελεστής απόσβεσης του παγίου");
    case AssetFigure::AxiaAgoras: return QStringLiteral("Η αξία αγοράς του παγίου");
    case AssetFigure::RestAxia: return QStringLiteral("Η αναπόσβεστη αξία του παγίου");
    case AssetFigure::AposvAxia: return QStringLiteral("Η αξία απόσβεσης του παγίου");
    case AssetFigure::AxiaSold: return QStringLiteral("Η αξία πώλησης του παγίου");
    }
    // Reached only by a value outside the five enumerators, which then gets an empty name.
    return {};
}

QString assetFigureBeyondLimit(AssetFigure figure, double value) {
    return assetFigureName(figure) + u' ' + beyondAmountLimit(value);
}

std::optional<AssetBoundsFault> assetBoundsFault(const AssetFiguresWritten& f) {
    // Every figure of the asset a number within the limit, before any is compared.
    const std::pair<AssetFigure, const std::optional<double>*> single[] = {
        {AssetFigure::Synt, &f.Synt},
        {AssetFigure::AxiaAgoras, &f.AxiaAgoras},
        {AssetFigure::RestAxia, &f.RestAxia},
        {AssetFigure::AxiaSold, &f.AxiaSold},
    };
    // Empty figures are skipped. All four are tested against the limit before any sign test, so a
    // figure that is both beyond the limit and negative is refused for the limit.
    for (const auto& [figure, value] : single)
        if (*value && !withinAmountLimit(**value))
            return AssetBoundsFault{figure, assetFigureBeyondLimit(figure, **value)};

    if (f.Synt && cents(*f.Synt) < 0) return AssetBoundsFault{AssetFigure::Synt, assetmsg::rateBelowZero(*f.Synt)};
    if (f.AxiaAgoras && cents(*f.AxiaAgoras) < 0)
        return AssetBoundsFault{AssetFigure::AxiaAgoras, assetmsg::purchaseBelowZero(*f.AxiaAgoras)};
    // The residual is held to the purchase value only when this write carries one.
    if (f.RestAxia) {
        if (cents(*f.RestAxia) < 0)
            return AssetBoundsFault{AssetFigure::RestAxia, assetmsg::residualBelowZero(*f.RestAxia)};
        // Both sides are compared in shown cents: a residual of 1.000,004 and a purchase value of
        // 1.000 are both 100000 cents, so the residual is not above it.
        if (f.AxiaAgoras && cents(*f.RestAxia) > cents(*f.AxiaAgoras))
            return AssetBoundsFault{AssetFigure::RestAxia, assetmsg::residualAbovePurchase(*f.RestAxia, *f.AxiaAgoras)};
    }
    // The depreciation rows last: an opening row is the difference of the two figures above, and
    // what is wrong with them is said of them.
    for (const double amount : f.AposvAxia) {
        // Each depreciation row is tested for the limit and then its sign, in list order, so the
        // first bad row ends the check.
        if (!withinAmountLimit(amount))
            return AssetBoundsFault{AssetFigure::AposvAxia, assetFigureBeyondLimit(AssetFigure::AposvAxia, amount)};
        if (cents(amount) < 0) return AssetBoundsFault{AssetFigure::AposvAxia, assetmsg::depreciationBelowZero(amount)};
    }
    // Returning nullopt tells the caller the write may go ahead.
    return std::nullopt;
}

}  // namespace vlt
