#pragma once
// Texts made one after another into shared blocks. Each is a QString like any other: copied,
// compared, changed and let go as usual, because Qt lets a string's characters begin anywhere in
// its block, each text here ends with its terminating zero, and Qt copies a shared block before
// changing it. But a year's hundreds of thousands of document texts take a few dozen allocations
// instead of one each, and copying one touches a count that its neighbours' copies keep in the
// cache. A block lives as long as any of its texts.
#include <QString>
#include <algorithm>
#include <utility>

#include "books/LargeArrays.h"

namespace vlt::books {

class TextBlocks {
public:
    // A text of `length` UTF-16 units, written by fill(char16_t* first).
    template <class Fill>
    QString make(qsizetype length, Fill fill) {
        if (m_block.isNull() || m_used + length + 1 > m_block.size()) {
            // Each block twice the one before, up to 8 MB: a small book takes little, a year's
            // texts a few blocks, offered 2 MB pages.
            m_units = std::min<qsizetype>(m_units * 2, kLargestUnits);
            m_block = QString(std::max(m_units, length + 1), Qt::Uninitialized);
            m_start = reinterpret_cast<char16_t*>(m_block.data());  // while the block is not shared yet
            adviseLargePages(m_start, size_t(m_block.size()) * sizeof(char16_t));
            m_used = 0;
        }
        char16_t* first = m_start + m_used;
        fill(first);
        first[length] = u'\0';
        m_used += length + 1;
        QString::DataPointer text = m_block.data_ptr();  // one more holder of the block
        text.ptr = first;
        text.size = length;
        return QString(std::move(text));
    }
    // A copy of the text.
    QString make(QStringView text) {
        return make(text.size(), [&](char16_t* out) { std::copy_n(text.utf16(), text.size(), out); });
    }

private:
    static constexpr qsizetype kLargestUnits = 4 * 1024 * 1024;
    qsizetype m_units = 16 * 1024;  // half the size of the next block
    QString m_block;  // the block being filled
    char16_t* m_start = nullptr;
    qsizetype m_used = 0;
};

}  // namespace vlt::books
