#include "kepyo/ListLines.h"

#include <QVariant>

#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::kepyo {

std::vector<ListLine> listLines(Database& db, qint64 firstAA, qint64 lastAA, bool with1014) {
    std::vector<ListLine> out;
    if (lastAA < firstAA) return out;
    const TableDef* kiniseis = Schema::instance().find(Scope::Year, QStringLiteral("Kiniseis"));
    const Index* index = kiniseis ? kiniseis->index(QStringLiteral("ListLinesIdx")) : nullptr;
    if (!index) throw DbError(dbmsg::failed(), QStringLiteral("Kiniseis: no ListLinesIdx"));
    // The index holds the lines left out or on "10.14" accounts. A query reaches it only by
    // naming its condition, or a term of it ("GoToMYF = 2"), word for word; the index is named
    // too, so that the planner cannot take the key index and read every line of the span. The
    // index is in key order, so the lines come in document and line order.
    const QString condition = with1014 ? QLatin1Char('(') + index->where + QLatin1Char(')') : QStringLiteral("GoToMYF = 2");
    const QString sql = QStringLiteral("SELECT ParAA, KinisiNbr, KathariAxia, AxiaFPA, GoToMYF = 2, LogCode FROM %1 INDEXED BY \"Kiniseis_%2\" "
                                       "WHERE %3 AND ParAA >= ? AND ParAA <= ?")
                            .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")), index->name, condition);
    db.forEach(sql, {firstAA, lastAA}, [&](const Row& r) {
        ListLine l;
        l.aa = r.integer(0);
        l.nbr = r.integer(1);
        l.net = r.number(2);
        l.vat = r.number(3);
        l.leftOut = r.integer(4) == 1;
        l.account1014 = with1014 && r.utf8(5).startsWith("10.14");
        out.push_back(l);
        return true;
    });
    return out;
}

}  // namespace vlt::kepyo
