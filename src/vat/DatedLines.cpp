#include "vat/DatedLines.h"

#include <numeric>

#include "core/BatchedLookup.h"
#include "core/DocumentTypeFacts.h"
#include "core/OpenTable.h"

namespace vlt::vat {

namespace {

// The distinct texts of a column numbered as they are met; a NULL is -1. The last text met is
// checked first (neighbours often share one).
class DistinctTexts {
public:
    int idOf(QByteArrayView v) {
        if (v.isNull()) return -1;
        if (m_last >= 0 && v == m_texts.text(quint32(m_last))) return m_last;
        return m_last = int(m_texts.insert(v).first);
    }
    const InternedBytes& texts() const { return m_texts; }

private:
    InternedBytes m_texts;
    int m_last = -1;
};

}  // namespace

void DatedDocuments::read(Database& db, const Query& q) {
    m_docs.clear();
    m_dates.clear();
    // A null date is tested as the empty text, as a null text is bound (to the reader a null
    // end would be no end).
    const auto bound = [](const QString& d) { return d.isNull() ? QStringLiteral("") : d; };
    m_reader.emplace(db, PeriodChoice{bound(q.from), bound(q.to), q.xrisiCode, std::nullopt});
    const qint64 room = q.partOfYear ? m_reader->periodKeys().count : m_reader->tableKeys().width();
    if (room == 0) return;
    m_docs.reserve(size_t(std::clamp<qint64>(room, 0, 4'000'000)));

    // The document type and the counterparty are looked up once each, after the read.
    DistinctTexts dates, types, afms;
    m_reader->readDocuments(
        QStringLiteral("p.ParType, p.ParCatType, p.CompYpokCode, %1").arg(q.afm),
        [&](const Row& r) {
            // Until resolved below: the date's, the type's and the counterparty's numbers.
            m_docs.push_back({r.integer(0), quint32(dates.idOf(r.utf8(1))), int(r.integer(2)), types.idOf(r.utf8(3)),
                              int(r.integer(4)), qint64(afms.idOf(r.utf8(5)))});
            return true;
        },
        {}, q.partOfYear);
    if (m_docs.empty()) return;

    // The dates in their byte order.
    const InternedBytes& dateTexts = dates.texts();
    std::vector<quint32> order(dateTexts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) { return dateTexts.text(a) < dateTexts.text(b); });
    std::vector<quint32> rank(order.size());
    m_dates.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        rank[order[i]] = quint32(i);
        m_dates.push_back(dateTexts.text(order[i]).toByteArray());
    }

    // The types' signs and the counterparties' kinds, read for many codes at once.
    const std::vector<DocumentTypeFacts> typeFacts = documentTypeFacts(db, types.texts());  // a type not found counts +1
    std::vector<qint64> kinds(afms.texts().size(), 0);  // a counterparty not found counts as none
    forEachByCodes(db,
                   QStringLiteral("SELECT Afm, %1 FROM %2 WHERE Afm IN (%3)")
                       .arg(q.kind, db.qualified(Scope::Shared, QStringLiteral("Syn")), QStringLiteral("%1")),
                   afms.texts(), [&](const Row& r) {
                       const quint32 i = afms.texts().find(r.utf8(0));
                       if (i != OpenTable<QByteArrayView, BytesHash>::kAbsent) kinds[i] = r.integer(1);
                       return true;
                   });
    for (Doc& d : m_docs) {
        d.date = rank[d.date];
        d.sign = d.sign < 0 ? 1 : typeFacts[size_t(d.sign)].sign;
        d.kind = d.kind < 0 ? 0 : kinds[size_t(d.kind)];
    }
}

}  // namespace vlt::vat
