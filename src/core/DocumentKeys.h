#pragma once
// The keys (AA) of the fiscal year's documents (Parastat), found without reading the documents:
// a computation that reads a year or a period in the table's own order sizes its arrays and
// chooses its walk from them.
#include <limits>

#include <QString>
#include <QtGlobal>

namespace vlt {

class Database;

// The least and greatest key of some documents, and how many there are (count is left 0 where
// it is not asked for).
struct DocumentKeySpan {
    qint64 first = 0;
    qint64 last = -1;  // below first: no document
    qint64 count = 0;
    bool empty() const { return last < first; }
    // The keys from first to last, taken or not (0 when empty); a span of every 64-bit key
    // counts the greatest width.
    qint64 width() const { return keyWidth(first, last); }
    static qint64 keyWidth(qint64 first, qint64 last) {
        if (last < first) return 0;
        // The difference is exact in 64 unsigned bits; only the whole range's overflows the width.
        const quint64 w = quint64(last) - quint64(first);
        return w >= quint64(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max() : qint64(w + 1);
    }
};

// The table's own first and last keys, each read off an end of the key (two statements: asked
// together, min() and max() cost a scan of the table); count is not asked for.
DocumentKeySpan documentKeySpan(Database& db);
// The documents dated start..end ("yyyy/mm/dd"): how many, and the keys they span, from the date
// index alone.
DocumentKeySpan datedDocumentKeys(Database& db, const QString& start, const QString& end);

}  // namespace vlt
