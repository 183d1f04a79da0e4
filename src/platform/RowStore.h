#pragma once
// Compact keeping of many rows read for a list window: a year's documents and lines run to
// hundreds of thousands, so a list keeps each row once, as values, in large blocks, and makes the
// texts of a cell only when it is shown.
//
// TextPool keeps texts in shared blocks of UTF-16 (a row holds an 8-byte TextPool::Ref per text,
// no heap block of its own); repeated texts (codes, dates, names) can share one copy.
// RowStore<T> keeps rows in fixed blocks (no reallocation of everything while it grows) behind an
// order of positions, so a row can be taken out without moving the others.
#include <QHash>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace vlt {

class TextPool {
public:
    // A text of the pool; the empty text takes no room.
    class Ref {
    public:
        bool isEmpty() const { return m_len == 0; }

    private:
        friend class TextPool;
        quint32 m_pos = 0;  // block << kBlockBits | offset
        quint32 m_len = 0;
    };

    // A copy of the text, kept until clear().
    Ref add(QStringView text) {
        Ref r;
        if (text.isEmpty()) return r;
        const size_t n = size_t(text.size());
        if (m_blocks.empty() || m_used + n > kBlock) {
            m_blocks.push_back(std::make_unique<char16_t[]>(std::max(n, kBlock)));
            m_used = 0;
        }
        char16_t* at = m_blocks.back().get() + m_used;
        std::copy(text.utf16(), text.utf16() + n, at);
        r.m_pos = quint32(((m_blocks.size() - 1) << kBlockBits) | m_used);
        r.m_len = quint32(n);
        // A text longer than a block fills its own block.
        m_used = n >= kBlock ? kBlock : m_used + n;
        return r;
    }
    // One copy of each distinct text: for values that repeat from row to row. Past a few
    // thousand distinct texts, new ones are simply added (the values do not repeat after all).
    Ref shared(const QString& text) {
        if (text.isEmpty()) return {};
        if (const auto it = m_shared.constFind(text); it != m_shared.constEnd()) return *it;
        const Ref r = add(text);
        if (m_shared.size() < kMaxShared) m_shared.insert(text, r);
        return r;
    }
    QStringView view(Ref r) const {
        if (r.m_len == 0) return {};
        return QStringView(m_blocks[r.m_pos >> kBlockBits].get() + (r.m_pos & kOffsetMask), qsizetype(r.m_len));
    }
    QString text(Ref r) const { return view(r).toString(); }
    void clear() {
        m_blocks.clear();
        m_shared.clear();
        m_used = 0;
    }

private:
    static constexpr int kBlockBits = 16;
    static constexpr size_t kBlock = size_t(1) << kBlockBits;  // characters per block
    static constexpr quint32 kOffsetMask = quint32(kBlock - 1);
    static constexpr qsizetype kMaxShared = 4096;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    size_t m_used = 0;  // characters used in the last block
    QHash<QString, Ref> m_shared;
};

template <class T>
class RowStore {
public:
    int size() const { return int(m_order.size()); }
    bool empty() const { return m_order.empty(); }
    const T& operator[](int i) const { return slot(m_order[size_t(i)]); }
    T& operator[](int i) { return slot(m_order[size_t(i)]); }

    void append(T row) {
        if (m_next == m_blocks.size() * kBlock) m_blocks.push_back(std::make_unique<T[]>(kBlock));
        slot(m_next) = std::move(row);
        m_order.push_back(m_next++);
    }
    // Takes the i-th row out; the rows after it move up one place (their room is not reused).
    void removeAt(int i) { m_order.erase(m_order.begin() + i); }
    void clear() {
        m_blocks.clear();
        m_order.clear();
        m_order.shrink_to_fit();
        m_next = 0;
    }

private:
    static constexpr quint32 kBlockBits = 12;
    static constexpr size_t kBlock = size_t(1) << kBlockBits;  // rows per block
    T& slot(quint32 s) const { return m_blocks[s >> kBlockBits][s & (kBlock - 1)]; }
    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::vector<quint32> m_order;  // the slots of the rows, in the list's order
    quint32 m_next = 0;
};

}  // namespace vlt
