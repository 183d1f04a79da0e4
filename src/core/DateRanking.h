#pragma once
// Documents put in date order without asking SQLite to sort them: the distinct dates are numbered
// as they are met (neighbouring documents mostly share one), ranked by their stored bytes
// (SQLite's order of texts), and the documents counted into their dates' places, a stable
// counting sort that keeps each date's documents in the order they were met.
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include <QByteArrayView>

#include "core/OpenTable.h"

namespace vlt {

class DateRanking {
public:
    // The date's number: the count of distinct dates met before it, when it is new.
    quint32 numberOf(QByteArrayView date) {
        if (m_last != ~quint32(0) && m_dates.text(m_last) == date) return m_last;
        return m_last = m_dates.insert(date).first;
    }
    size_t size() const { return m_dates.size(); }
    QByteArrayView date(quint32 number) const { return m_dates.text(number); }

    // Each numbered date's rank among them in byte order.
    std::vector<quint32> ranks() const {
        std::vector<quint32> byBytes(m_dates.size());
        std::iota(byBytes.begin(), byBytes.end(), 0u);
        std::sort(byBytes.begin(), byBytes.end(), [&](quint32 a, quint32 b) { return m_dates.text(a) < m_dates.text(b); });
        std::vector<quint32> rank(byBytes.size());
        for (quint32 k = 0; k < byBytes.size(); ++k) rank[byBytes[k]] = k;
        return rank;
    }

    // The places 0..count-1 ordered by the ranks of their dates (dateOf(place), a number given by
    // numberOf), stably.
    template <class DateOf>
    std::vector<quint32> inDateOrder(size_t count, const DateOf& dateOf) const {
        const std::vector<quint32> rank = ranks();
        std::vector<size_t> place(rank.size() + 1, 0);
        for (size_t i = 0; i < count; ++i) ++place[rank[dateOf(i)] + 1];
        for (size_t k = 1; k < place.size(); ++k) place[k] += place[k - 1];
        std::vector<quint32> order(count);
        for (size_t i = 0; i < count; ++i) order[place[rank[dateOf(i)]]++] = quint32(i);
        return order;
    }

private:
    InternedBytes m_dates;
    quint32 m_last = ~quint32(0);
};

}  // namespace vlt
