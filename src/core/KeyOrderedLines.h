#pragma once
// The lines of a year's documents read in their table's own order (how they lie on disk) and
// joined to the documents read before them (in key order): each line's document found from the
// line before's, and the lines put in key order (document, line number) where they did not come
// in it. Shared by the year readers of the books.
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>
#include <QtGlobal>

#include "core/LargeArrays.h"

namespace vlt {

// The document of a line with key aa, sought from the document of the line before (at): the
// same one, the next one, or else among the count documents, whose keys keyAt(i) increase. True
// with at set to it; false for a line of a document not read (at then unchanged): one between
// at's document and the next is passed over without a search.
template <class KeyAt>
inline bool seekLineDocument(size_t& at, size_t count, qint64 aa, const KeyAt& keyAt) {
    if (at < count && keyAt(at) == aa) return true;
    if (at + 1 < count && keyAt(at + 1) == aa) {
        ++at;
        return true;
    }
    if (at < count && aa > keyAt(at) && (at + 1 == count || aa < keyAt(at + 1))) return false;
    size_t lo = 0, hi = count;
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (keyAt(mid) < aa) lo = mid + 1;
        else hi = mid;
    }
    if (lo == count || keyAt(lo) != aa) return false;
    at = lo;
    return true;
}

// Keeps each document's run of lines (its firstLine and lineCount) as the lines are read, and
// whether they came in key order: every document's lines together and in number order. From the
// first line out of that order on, each line's document is kept beside it (those before lie by
// document already), and putInOrder() puts them in order once all are read.
class KeyOrderedLines {
public:
    // The line about to be added at place `read` (the lines read so far) is of docs[doc] and has
    // number nbr; room is the capacity of the lines.
    template <class Docs>
    void take(Docs& docs, size_t doc, qint64 nbr, size_t read, size_t room) {
        auto& d = docs[doc];
        if (m_grouped && (doc == m_lastDoc ? nbr <= m_lastNbr : d.lineCount != 0)) leaveOrder(docs, read, room);
        if (!m_grouped) m_lineDoc.push_back(quint32(doc));
        if (d.lineCount == 0) d.firstLine = std::remove_reference_t<decltype(d.firstLine)>(read);
        ++d.lineCount;
        m_lastDoc = doc;
        m_lastNbr = nbr;
        m_wide = m_wide || nbr != qint64(qint32(nbr));
    }
    bool outOfOrder() const { return !m_grouped; }
    // Whether some line's number does not fit 32 bits.
    bool wideNumbers() const { return m_wide; }

    // Where the lines came out of order: by document (a counting sort, stable, the documents in
    // key order), then each document's by numberOf(line place); lines of equal number keep the
    // table's order, as the key's index keeps them.
    template <class Docs, class Lines, class NumberOf>
    void putInOrder(Docs& docs, Lines& lines, const NumberOf& numberOf) {
        if (m_grouped) return;
        size_t next = 0;
        for (auto& x : docs) {
            x.firstLine = std::remove_reference_t<decltype(x.firstLine)>(next);
            next += x.lineCount;
        }
        LargeVector<quint32> from(lines.size());
        {
            std::vector<quint32> filled(docs.size(), 0);
            for (size_t i = 0; i < m_lineDoc.size(); ++i) {
                const quint32 doc = m_lineDoc[i];
                from[docs[doc].firstLine + filled[doc]++] = quint32(i);
            }
        }
        LargeVector<quint32>().swap(m_lineDoc);
        // A document has few lines: an insertion sort, which keeps equal ones in their order.
        for (const auto& x : docs) {
            quint32* first = from.data() + x.firstLine;
            for (quint32 k = 1; k < x.lineCount; ++k) {
                const quint32 item = first[k];
                quint32 j = k;
                for (; j > 0 && numberOf(item) < numberOf(first[j - 1]); --j) first[j] = first[j - 1];
                first[j] = item;
            }
        }
        moveIntoOrder(lines, from);
    }

private:
    template <class Docs>
    void leaveOrder(const Docs& docs, size_t read, size_t room) {
        m_grouped = false;
        m_lineDoc.reserve(room);
        m_lineDoc.resize(read);
        for (size_t i = 0; i < docs.size(); ++i)
            std::fill_n(m_lineDoc.begin() + std::ptrdiff_t(docs[i].firstLine), docs[i].lineCount, quint32(i));
    }

    bool m_grouped = true;
    bool m_wide = false;
    size_t m_lastDoc = size_t(-1);
    qint64 m_lastNbr = 0;
    LargeVector<quint32> m_lineDoc;  // once out of order: each line's document
};

}  // namespace vlt
