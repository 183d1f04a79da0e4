#include "core/PeriodReader.h"

#include <algorithm>
#include <cstdio>

#include "platform/Schema.h"

namespace vlt {

const DocumentKeySpan& PeriodReader::tableKeys() {
    if (!m_table) m_table = documentKeySpan(m_db);
    return *m_table;
}

// An open end reaches the table's end: every stored date is a text of digits and "/".
QString PeriodReader::firstDate() const { return m_choice.from.isNull() ? QStringLiteral("") : m_choice.from; }
QString PeriodReader::lastDate() const { return m_choice.to.isNull() ? QStringLiteral("\U0010FFFF") : m_choice.to; }

const DocumentKeySpan& PeriodReader::periodKeys() {
    if (!m_period) m_period = datedDocumentKeys(m_db, firstDate(), lastDate());
    return *m_period;
}

void PeriodReader::clearKeys() {
    m_keys.clear();
    m_keys.reserve(size_t(std::clamp<qint64>(tableKeys().width(), 0, qint64(1) << 22)));
}

QString PeriodReader::keyList() const {
    QByteArray list;
    list.reserve(qsizetype(m_keys.size()) * 8 + 2);
    list += '[';
    char digits[24];
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (i > 0) list += ',';
        const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(m_keys[i]));
        list.append(digits, n);
    }
    list += ']';
    return QString::fromLatin1(list);
}

QString PeriodReader::documentSql(const QString& columns, const QString& where) const {
    return QStringLiteral("SELECT p.AA, p.ParDate%1%2 FROM %3 p WHERE %4")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", "), columns,
             m_db.qualified(Scope::Year, QStringLiteral("Parastat")), where.isEmpty() ? QStringLiteral("1") : where);
}

QString PeriodReader::lineSelect(const QString& columns, const QString& before) const {
    return QStringLiteral("SELECT k.ParAA, k.KinisiNbr%1%2 FROM %3%4 k ")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", "), columns, before,
             m_db.qualified(Scope::Year, QStringLiteral("Kiniseis")));
}

QString PeriodReader::choiceTests(QVariantList& binds, const DocumentFilter& filter, Walk walk) {
    QString where;
    const auto add = [&](const QString& test, const QVariantList& values) {
        if (!where.isEmpty()) where += QStringLiteral(" AND ");
        where += test;
        binds << values;
    };
    if (walk == Walk::dateIndex) add(QStringLiteral("p.ParDate >= ? AND p.ParDate <= ?"), {firstDate(), lastDate()});
    if (walk == Walk::periodKeys) add(QStringLiteral("p.AA >= ? AND p.AA <= ?"), {periodKeys().first, periodKeys().last});
    const bool hasFilter = !filter.sql.isEmpty();
    if (hasFilter && filter.first) add(QStringLiteral("(%1)").arg(filter.sql), filter.binds);
    if (walk != Walk::dateIndex && !m_choice.from.isNull()) add(QStringLiteral("+p.ParDate >= ?"), {m_choice.from});
    if (walk != Walk::dateIndex && !m_choice.to.isNull()) add(QStringLiteral("+p.ParDate <= ?"), {m_choice.to});
    if (m_choice.xrisiCode) add(QStringLiteral("+p.XrisiCode = ?"), {*m_choice.xrisiCode});
    if (m_choice.branch) add(QStringLiteral("+p.CompYpokCode = ?"), {*m_choice.branch});
    if (hasFilter && !filter.first) add(QStringLiteral("(%1)").arg(filter.sql), filter.binds);
    return where;
}

QString PeriodReader::indexedLinesSql(const QString& columns, const QString& index, const QString& term) const {
    const TableDef* lines = Schema::instance().find(Scope::Year, QStringLiteral("Kiniseis"));
    const Index* partial = lines ? lines->index(index) : nullptr;
    if (!partial) throw DbError(dbmsg::failed(), QStringLiteral("Kiniseis: no %1").arg(index));
    const QString test = term.isEmpty() ? QLatin1Char('(') + partial->where + QLatin1Char(')') : term;
    return lineSelect(columns) +
           QStringLiteral("INDEXED BY \"Kiniseis_%1\" WHERE %2 AND k.ParAA >= ? AND k.ParAA <= ?").arg(partial->name, test);
}

quint32 PeriodReader::DateRanks::numberOf(QByteArrayView date) {
    if (m_last != ~quint32(0) && m_dates.text(m_last) == date) return m_last;
    return m_last = m_dates.insert(date).first;
}

std::vector<quint32> PeriodReader::DateRanks::inDateOrder(const std::vector<quint32>& dateOfKept) const {
    // The distinct dates ranked by their bytes (SQLite's order of the texts), then the kept
    // places counted into their dates' places: a stable counting sort.
    std::vector<quint32> byBytes(m_dates.size());
    for (quint32 i = 0; i < byBytes.size(); ++i) byBytes[i] = i;
    std::sort(byBytes.begin(), byBytes.end(), [&](quint32 a, quint32 b) { return m_dates.text(a) < m_dates.text(b); });
    std::vector<size_t> place(m_dates.size() + 1, 0);
    std::vector<quint32> rank(m_dates.size());
    for (quint32 k = 0; k < byBytes.size(); ++k) rank[byBytes[k]] = k;
    for (const quint32 d : dateOfKept) ++place[rank[d] + 1];
    for (size_t k = 1; k < place.size(); ++k) place[k] += place[k - 1];
    std::vector<quint32> order(dateOfKept.size());
    for (quint32 i = 0; i < dateOfKept.size(); ++i) order[place[rank[dateOfKept[i]]]++] = i;
    return order;
}

}  // namespace vlt
