#include "platform/AmountLimit.h"

#include <cmath>

#include "platform/GreekFormat.h"

namespace vlt {

bool withinAmountLimit(double x) {
    return std::isfinite(x) && std::fabs(greek::roundShown(x, 2)) < kAmountLimit;
}

QString widestAmountText() { return greek::formatFixed(-kLargestAmount, 2, true); }

QString widestPeriodSumText() { return greek::formatFixed(-kLargestPeriodSum, 2, true); }

QString readableAmount(double x) {
    if (std::isnan(x)) return QStringLiteral("μη ορισμένη τιμή");
    if (std::isinf(x)) return x < 0 ? QStringLiteral("-άπειρο") : QStringLiteral("άπειρο");
    // Up to 15 digits the shown form keeps every digit of the number; beyond, only its leading
    // digits mean anything.
    if (std::fabs(x) < 1e15) return greek::formatFixed(x, 2, true);
    // Six significant digits: "d.ddddde+n", its trailing zeros dropped.
    const QString e = QString::number(x, 'e', 5);
    const qsizetype at = e.indexOf(u'e');
    QString digits = e.left(at);
    while (digits.endsWith(u'0')) digits.chop(1);
    if (digits.endsWith(u'.')) digits.chop(1);
    digits.replace(u'.', greek::DecimalSeparator);
    const int exponent = e.mid(at + 1).toInt();
    return digits + QStringLiteral(" × 10^") + QString::number(exponent);
}

QString beyondAmountLimit(double x) {
    return u'(' + readableAmount(x) + QStringLiteral(") ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (") +
           greek::formatFixed(kLargestAmount, 2, true) + QStringLiteral(").");
}

}  // namespace vlt
