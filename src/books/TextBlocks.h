#pragma once
// Texts made one after another into shared blocks: a year's hundreds of thousands of document
// texts take a few dozen rooms instead of one allocation each. A text (BlockText) is a view of
// its characters and one hold on its block; a block lives as long as any of its texts, and its
// room goes back to the platform's memory rooms with its last text (kept there for the next
// year's texts). A text is read as a QStringView; a window or a report that needs a QString makes
// one (toString).
#include <QString>
#include <QStringView>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

#include "platform/MemoryRooms.h"

namespace vlt::books {

// A block of texts: its UTF-16 units follow this header in one room.
class TextBlock {
public:
    // A block whose room is at least `bytes` (header included), with one hold (its maker's).
    static TextBlock* make(std::size_t bytes) {
        const std::size_t room = memory::roomBytes(bytes);
        return new (memory::takeRoom(room)) TextBlock(room);
    }
    std::size_t room() const { return m_room; }
    char16_t* units() { return reinterpret_cast<char16_t*>(this + 1); }
    // The units the block holds.
    qsizetype capacity() const { return qsizetype((m_room - sizeof(TextBlock)) / sizeof(char16_t)); }
    void hold() noexcept { m_holds.fetch_add(1, std::memory_order_relaxed); }
    void release() noexcept {
        if (m_holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            const std::size_t room = m_room;
            this->~TextBlock();
            memory::giveRoom(this, room);
        }
    }

private:
    explicit TextBlock(std::size_t room) : m_room(room) {}
    std::atomic<qsizetype> m_holds{1};
    std::size_t m_room;
};
static_assert(sizeof(TextBlock) % alignof(char16_t) == 0);

// A text of a block: copied, compared and let go as a value; never changed in place.
class BlockText {
public:
    BlockText() noexcept = default;
    // A text of its own: a block of its own, holding a copy of `text`.
    explicit BlockText(QStringView text) {
        m_block = TextBlock::make(sizeof(TextBlock) + std::size_t(text.size()) * sizeof(char16_t));
        std::copy_n(text.utf16(), text.size(), m_block->units());
        m_first = m_block->units();
        m_size = text.size();
    }
    BlockText(const BlockText& o) noexcept : m_block(o.m_block), m_first(o.m_first), m_size(o.m_size) {
        if (m_block) m_block->hold();
    }
    BlockText(BlockText&& o) noexcept
        : m_block(std::exchange(o.m_block, nullptr)), m_first(std::exchange(o.m_first, nullptr)), m_size(std::exchange(o.m_size, 0)) {}
    BlockText& operator=(BlockText o) noexcept {
        swap(o);
        return *this;
    }
    ~BlockText() {
        if (m_block) m_block->release();
    }
    void swap(BlockText& o) noexcept {
        std::swap(m_block, o.m_block);
        std::swap(m_first, o.m_first);
        std::swap(m_size, o.m_size);
    }

    QStringView view() const noexcept { return QStringView(m_first, m_size); }
    operator QStringView() const noexcept { return view(); }
    QString toString() const { return view().toString(); }
    qsizetype size() const noexcept { return m_size; }
    bool isEmpty() const noexcept { return m_size == 0; }
    void clear() noexcept { BlockText().swap(*this); }

    friend bool operator==(const BlockText& a, const BlockText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const BlockText& a, QStringView b) noexcept { return a.view() == b; }

private:
    friend class TextBlocks;
    // A text of `block`, on a hold already taken.
    BlockText(TextBlock* block, const char16_t* first, qsizetype size) noexcept : m_block(block), m_first(first), m_size(size) {}

    TextBlock* m_block = nullptr;
    const char16_t* m_first = nullptr;
    qsizetype m_size = 0;
};

// Makes texts one after another into blocks of its own.
class TextBlocks {
public:
    TextBlocks() = default;
    TextBlocks(const TextBlocks&) = delete;
    TextBlocks& operator=(const TextBlocks&) = delete;
    ~TextBlocks() {
        if (m_block) m_block->release();
    }

    // A text of `length` UTF-16 units, written by fill(char16_t* first).
    template <class Fill>
    BlockText make(qsizetype length, Fill fill) {
        if (m_block == nullptr || m_used + length > m_block->capacity()) {
            // Each block twice the one before, up to 8 MB: a small book takes little, a year's
            // texts a few blocks, the larger ones on 2 MB pages.
            const std::size_t bytes = std::max(m_next, sizeof(TextBlock) + std::size_t(length) * sizeof(char16_t));
            TextBlock* const block = TextBlock::make(bytes);
            m_next = std::min(block->room() * 2, kLargestBytes);
            if (m_block) m_block->release();
            m_block = block;
            m_used = 0;
        }
        char16_t* first = m_block->units() + m_used;
        fill(first);
        m_used += length;
        m_block->hold();
        return BlockText(m_block, first, length);
    }
    // A copy of the text.
    BlockText make(QStringView text) {
        return make(text.size(), [&](char16_t* out) { std::copy_n(text.utf16(), text.size(), out); });
    }

private:
    static constexpr std::size_t kLargestBytes = std::size_t(8) << 20;
    std::size_t m_next = memory::kOwnMappingBytes;  // the size of the next block: the first one a kept room
    TextBlock* m_block = nullptr;                // the block being filled (one hold of its own)
    qsizetype m_used = 0;
};

}  // namespace vlt::books
