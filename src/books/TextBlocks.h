#pragma once
// Texts made one after another into shared blocks. Each is a QString like any other: copied,
// compared, changed and let go as usual, because Qt lets a string's characters begin anywhere in
// its block, each text here ends with its terminating zero, and Qt copies a shared block before
// changing it. But a year's hundreds of thousands of document texts take a few dozen allocations
// instead of one each, and copying one touches a count that its neighbours' copies keep in the
// cache. A block lives as long as any of its texts.
#include <QString>
#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "books/LargeArrays.h"

namespace vlt::books {

// The blocks of texts, kept once their texts are gone for the next texts to be made in: a book or
// a journal computed again (a save with its window open does so) writes its texts into the
// blocks of the one before it instead of having new ones from the heap, whose room the heap hands
// back to the kernel when it is let go and the kernel hands out again page by page, each first
// touch a page fault. Each block is held here as well as by its texts; one held here alone has no
// text left. Up to kKeptUnits are held; beyond that a new block is an ordinary one, let go with
// its last text. Shared by every thread.
class TextBlockStore {
public:
    static constexpr qsizetype kKeptUnits = qsizetype(16) << 20;  // 32 MB of UTF-16

    static TextBlockStore& instance() {
        static TextBlockStore* const store = new TextBlockStore;  // never destroyed: texts may outlive statics
        return *store;
    }
    // A block of at least `units` UTF-16 units that no text uses: a kept one, the smallest that
    // is large enough, or a new one of `units`.
    QString take(qsizetype units) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto best = m_blocks.end();
        for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it)
            if (it->isDetached() && it->size() >= units && (best == m_blocks.end() || it->size() < best->size())) best = it;
        if (best != m_blocks.end()) return *best;
        QString block(units, Qt::Uninitialized);
        // Room for it: the blocks without texts let go, the oldest first.
        for (auto it = m_blocks.begin(); m_units + units > kKeptUnits && it != m_blocks.end();) {
            if (it->isDetached()) {
                m_units -= it->size();
                it = m_blocks.erase(it);
            } else {
                ++it;
            }
        }
        if (m_units + units <= kKeptUnits) {
            m_blocks.push_back(block);
            m_units += units;
        }
        return block;
    }
    // The units held now.
    qsizetype keptUnits() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_units;
    }

private:
    std::mutex m_mutex;
    std::vector<QString> m_blocks;  // the oldest first
    qsizetype m_units = 0;
};

class TextBlocks {
public:
    // A text of `length` UTF-16 units, written by fill(char16_t* first).
    template <class Fill>
    QString make(qsizetype length, Fill fill) {
        if (m_block.isNull() || m_used + length + 1 > m_block.size()) {
            // Each block twice the one before, up to 8 MB: a small book takes little, a year's
            // texts a few blocks, offered 2 MB pages.
            m_units = std::min<qsizetype>(m_units * 2, kLargestUnits);
            m_block = TextBlockStore::instance().take(std::max(m_units, length + 1));
            // The block is the store's and this maker's alone: written where it lies (data()
            // would copy a block that is shared).
            m_start = const_cast<char16_t*>(reinterpret_cast<const char16_t*>(m_block.constData()));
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
