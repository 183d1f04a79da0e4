#include "vat/DatedLines.h"

#include <numeric>

#include "core/DocumentKeys.h"

namespace vlt::vat {

namespace {

// The distinct texts of a column as they are met, each given the number of its first meeting;
// a NULL is -1. The last text met is checked first (neighbours often share one), then a table of
// the texts by a hash of their bytes.
class DistinctTexts {
public:
    int idOf(QByteArrayView v) {
        if (v.isNull()) return -1;
        if (m_last >= 0 && v == QByteArrayView(m_texts[size_t(m_last)])) return m_last;
        const quint64 h = hashOf(v);
        size_t mask = m_slots.size() - 1;
        size_t i = h & mask;
        for (;; i = (i + 1) & mask) {
            const int id = m_slots[i];
            if (id < 0) break;
            if (m_hashes[size_t(id)] == h && v == QByteArrayView(m_texts[size_t(id)])) return m_last = id;
        }
        m_last = int(m_texts.size());
        m_texts.push_back(v.toByteArray());
        m_hashes.push_back(h);
        m_slots[i] = m_last;
        if (m_texts.size() * 2 > m_slots.size()) grow();
        return m_last;
    }
    const std::vector<QByteArray>& texts() const { return m_texts; }

private:
    // FNV-1a: the texts are short (codes, dates, AFMs).
    static quint64 hashOf(QByteArrayView v) {
        quint64 h = 14695981039346656037ull;
        for (char c : v) h = (h ^ uchar(c)) * 1099511628211ull;
        return h ^ (h >> 29);
    }
    void grow() {
        m_slots.assign(m_slots.size() * 2, -1);
        const size_t mask = m_slots.size() - 1;
        for (size_t id = 0; id < m_hashes.size(); ++id) {
            size_t i = m_hashes[id] & mask;
            while (m_slots[i] >= 0) i = (i + 1) & mask;
            m_slots[i] = int(id);
        }
    }

    std::vector<QByteArray> m_texts;
    std::vector<quint64> m_hashes;  // by id
    std::vector<int> m_slots = std::vector<int>(16, -1);  // ids by hash, -1 for a free slot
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
