#include "kepyo/ListLines.h"

#include <QVariant>
#include <algorithm>

#include "platform/Storage.h"

namespace vlt::kepyo {

std::vector<ListLine> listLines(Database& db, qint64 firstAA, qint64 lastAA, bool with1014) {
    std::vector<ListLine> out;
    if (lastAA < firstAA) return out;
    const QString kiniseis = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    // The document span is tested on each entry of the index, before its line is read; the lines'
    // own key must not drive the walk, which would read every line of the span.
    const QString columns = QStringLiteral("SELECT ParAA, KinisiNbr, KathariAxia, AxiaFPA, LogCode FROM %1 WHERE ").arg(kiniseis);
    const QString span = QStringLiteral(" AND +ParAA >= ? AND +ParAA <= ?");
    const auto take = [&](bool leftOut) {
        return [&out, leftOut, with1014](const Row& r) {
            ListLine l;
            l.aa = r.integer(0);
            l.nbr = r.integer(1);
            l.net = r.number(2);
            l.vat = r.number(3);
            l.leftOut = leftOut;
            l.account1014 = with1014 && r.utf8(4).startsWith("10.14");
            out.push_back(l);
            return true;
        };
    };
    db.forEach(columns + QStringLiteral("GoToMYF = 2") + span, {firstAA, lastAA}, take(true));
    if (with1014) {
        // The "10.14" lines under every other GoToMYF value, one index range per value: the
        // values (few) are found one after the other from the index.
        const QString range = QStringLiteral(" AND LogCode >= '10.14' AND LogCode < '10.15'");
        db.forEach(columns + QStringLiteral("GoToMYF IS NULL") + range + span, {firstAA, lastAA}, take(false));
        QVariant value;
        const QString first = QStringLiteral("SELECT GoToMYF FROM %1 WHERE GoToMYF IS NOT NULL ORDER BY GoToMYF LIMIT 1").arg(kiniseis);
        const QString next = QStringLiteral("SELECT GoToMYF FROM %1 WHERE GoToMYF > ? ORDER BY GoToMYF LIMIT 1").arg(kiniseis);
        for (bool more = true; more;) {
            more = false;
            db.forEach(value.isValid() ? next : first, value.isValid() ? QVariantList{value} : QVariantList{}, [&](const Row& r) {
                value = r.value(0);
                more = true;
                return false;
            });
            if (!more) break;
            // Those left out are all read already.
            if (value.typeId() == QMetaType::LongLong && value.toLongLong() == 2) continue;
            db.forEach(columns + QStringLiteral("GoToMYF = ?") + range + span, {value, firstAA, lastAA}, take(false));
        }
    }
    std::sort(out.begin(), out.end(), [](const ListLine& a, const ListLine& b) { return a.aa != b.aa ? a.aa < b.aa : a.nbr < b.nbr; });
    return out;
}

}  // namespace vlt::kepyo
