#include "vat/DatedLines.h"

#include <numeric>

#include "core/DocumentKeys.h"
#include "core/OpenTable.h"

namespace vlt::vat {

namespace {

// The distinct texts of a column as they are met, each given the number of its first meeting;
// a NULL is -1. The last text met is checked first (neighbours often share one).
class DistinctTexts {
public:
    int idOf(QByteArrayView v) {
        if (v.isNull()) return -1;
        if (m_last >= 0 && v == QByteArrayView(m_texts[size_t(m_last)])) return m_last;
        const auto [id, added] = m_ids.insert(v, [this](quint32 i, QByteArrayView t) { return t == QByteArrayView(m_texts[i]); });
        if (added) m_texts.push_back(v.toByteArray());
        return m_last = int(id);
    }
    const std::vector<QByteArray>& texts() const { return m_texts; }

private:
    std::vector<QByteArray> m_texts;
    OpenTable<QByteArrayView, BytesHash> m_ids;  // the texts' ids
    int m_last = -1;
};

}  // namespace

void DatedDocuments::read(Database& db, const Query& q) {
    m_docs.clear();
    m_byAA.clear();
    m_dates.clear();
    const QString parastat = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    m_tableSpan = documentKeySpan(db).width();
    if (m_tableSpan == 0) return;
    m_docs.reserve(size_t(std::clamp<qint64>(m_tableSpan, 0, 4'000'000)));

    // "+" keeps the date index out of the plan: the rows come in the table's own order. The
    // document type and the counterparty are looked up once each, after the read.
    const QString sql =
        QStringLiteral("SELECT AA, ParDate, ParType, ParCatType, %1 FROM %2 WHERE %3+ParDate >= ? AND +ParDate <= ? ORDER BY AA")
            .arg(q.afm, parastat, q.xrisiCode ? QStringLiteral("+XrisiCode = ? AND ") : QString());
    QVariantList binds;
    if (q.xrisiCode) binds << *q.xrisiCode;
    binds << q.from << q.to;
    DistinctTexts dates, types, afms;
    db.forEach(sql, binds, [&](const Row& r) {
        // Until resolved below: the date's, the type's and the counterparty's numbers.
        m_docs.push_back({r.integer(0), quint32(dates.idOf(r.utf8(1))), int(r.integer(2)), types.idOf(r.utf8(3)),
                          qint64(afms.idOf(r.utf8(4)))});
        return true;
    });
    if (m_docs.empty()) return;

    // The dates in their byte order.
    const std::vector<QByteArray>& dateTexts = dates.texts();
    std::vector<quint32> order(dateTexts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) { return dateTexts[a] < dateTexts[b]; });
    std::vector<quint32> rank(order.size());
    m_dates.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        rank[order[i]] = quint32(i);
        m_dates.push_back(dateTexts[order[i]]);
    }

    std::vector<int> signs;
    std::vector<qint64> kinds;
    const QString typeSql = QStringLiteral("SELECT CASE WHEN Prosimo = '-' THEN -1 ELSE 1 END FROM %1 WHERE Code = ?")
                                .arg(db.qualified(Scope::Shared, QStringLiteral("ParCat")));
    for (const QByteArray& code : types.texts()) {
        int sign = 1;  // a type not found counts +1
        db.forEach(typeSql, {QString::fromUtf8(code)}, [&](const Row& r) {
            sign = int(r.integer(0));
            return false;
        });
        signs.push_back(sign);
    }
    const QString kindSql =
        QStringLiteral("SELECT %1 FROM %2 WHERE Afm = ?").arg(q.kind, db.qualified(Scope::Shared, QStringLiteral("Syn")));
    for (const QByteArray& afm : afms.texts()) {
        qint64 kind = 0;  // a counterparty not found counts as none
        db.forEach(kindSql, {QString::fromUtf8(afm)}, [&](const Row& r) {
            kind = r.integer(0);
            return false;
        });
        kinds.push_back(kind);
    }
    for (Doc& d : m_docs) {
        d.date = rank[d.date];
        d.sign = d.sign < 0 ? 1 : signs[size_t(d.sign)];
        d.kind = d.kind < 0 ? 0 : kinds[size_t(d.kind)];
    }

    // The documents by key: a table indexed by AA when the keys are dense, else a search.
    const qint64 first = m_docs.front().aa, last = m_docs.back().aa;
    if (last - first < qint64(m_docs.size()) * 4 + 1024) {
        m_byAA.assign(size_t(last - first + 1), -1);
        for (size_t i = 0; i < m_docs.size(); ++i) m_byAA[size_t(m_docs[i].aa - first)] = int(i);
    }
}

DatedDocuments::LinesQuery DatedDocuments::linesQuery(Database& db, const QString& columns) const {
    // Lines of a key span of most of the table are cheaper read through the whole table than
    // sought through the lines' key.
    const qint64 first = m_docs.front().aa, last = m_docs.back().aa;
    const bool wholeTable = (last - first + 1) * 2 > m_tableSpan;
    return {QStringLiteral("SELECT ParAA, %1 FROM %2 WHERE %3ParAA >= ? AND %3ParAA <= ?")
                .arg(columns, db.qualified(Scope::Year, QStringLiteral("Kiniseis")),
                     wholeTable ? QStringLiteral("+") : QString()),
            {first, last}};
}

}  // namespace vlt::vat
