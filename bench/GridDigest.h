#pragma once
// A digest of what book grids show, for the benchmarks that print one: two builds that print the
// same digest for the same year show the same cells.
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>
#include <cstring>
#include <optional>

#include "books/BookGrid.h"

namespace vlt::bench {

class GridDigest {
public:
    // A text as its UTF-16 units, ended by a zero byte.
    void text(QStringView t) {
        m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(t.utf16()), t.size() * 2));
        m_hash.addData(QByteArrayView("\0", 1));
    }
    void number(qint64 v) { m_hash.addData(QByteArrayView(reinterpret_cast<const char*>(&v), sizeof v)); }

    // The grid's size and titles, each row's kind, branch (with withKeys its document key), texts,
    // and every amount to the last bit.
    void grid(const books::BookGrid& g, bool withKeys) {
        number(g.colCount());
        number(g.rowCount());
        number(g.lastAccountCol);
        number(g.titleLines);
        for (const QString& t : g.titles) text(t);
        for (size_t i = 0; i < g.rows.size(); ++i) {
            const books::BookRow& r = g.rows[i];
            number(int(r.kind));
            number(r.branchCode);
            if (withKeys) {
                number(r.keyAA);
                number(r.keyArticle);
            }
            text(r.date);
            text(r.document);
            text(r.text);
            for (int c = 3; c < g.colCount(); ++c) {
                const std::optional<double> v = g.amount(i, c);
                qint64 bits = 0;
                if (v) std::memcpy(&bits, &*v, sizeof bits);
                number(v ? 1 : 0);
                number(bits);
            }
        }
    }

    QByteArray hex() const { return m_hash.result().toHex(); }

private:
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

}  // namespace vlt::bench
