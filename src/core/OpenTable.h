#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <QByteArrayView>

namespace vlt {

// The numbers 0, 1, 2 ... of keys numbered as first met, the keys kept by the caller (in a vector
// of its own, end to end in a block of texts): an open-addressing table with linear probing over
// a power-of-two array of slots, at most half full. Each slot holds the key's number + 1 (0 a
// free slot) and 32 bits of the key's hash, so that growing needs no key and a probe compares
// keys only where those bits agree. Hash is a function object giving a key's hash (64 bits where
// size_t has them); equal(n, key), given to each lookup, tells whether the key of number n is
// key. Everything is inline: a lookup costs the hash, the probe and one comparison.
template <class Key, class Hash>
class OpenTable {
public:
    static constexpr std::uint32_t kAbsent = ~std::uint32_t(0);

    // The number of key, or kAbsent.
    template <class Equal>
    std::uint32_t find(const Key& key, Equal&& equal) const {
        if (m_slots.empty()) return kAbsent;
        const std::uint32_t tag = tagOf(key);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = tag & mask;; i = (i + 1) & mask) {
            const Slot& s = m_slots[i];
            if (s.number == 0) return kAbsent;
            if (s.tag == tag && equal(s.number - 1, key)) return s.number - 1;
        }
    }

    // The number of key, and whether it is new: a new key is given the number size() had before
    // the call, under which the caller keeps it.
    template <class Equal>
    std::pair<std::uint32_t, bool> insert(const Key& key, Equal&& equal) {
        if (2 * (m_count + 1) > m_slots.size()) grow(std::max<size_t>(kLeast, m_slots.size() * 2));
        const std::uint32_t tag = tagOf(key);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = tag & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.number == 0) {
                s = {tag, std::uint32_t(++m_count)};
                return {s.number - 1, true};
            }
            if (s.tag == tag && equal(s.number - 1, key)) return {s.number - 1, false};
        }
    }

    size_t size() const { return m_count; }
    // Room for n keys without growing.
    void reserve(size_t n) {
        size_t room = kLeast;
        while (room < 2 * n) room *= 2;
        if (room > m_slots.size()) grow(room);
    }
    // No keys; the room stays.
    void clear() {
        std::fill(m_slots.begin(), m_slots.end(), Slot{});
        m_count = 0;
    }

private:
    static constexpr size_t kLeast = 16;
    struct Slot {
        std::uint32_t tag = 0;     // the hash folded to 32 bits; its low bits pick the first slot
        std::uint32_t number = 0;  // the key's number + 1; 0 a free slot
    };
    static std::uint32_t tagOf(const Key& key) {
        const std::uint64_t h = std::uint64_t(Hash{}(key));
        return std::uint32_t(h) ^ std::uint32_t(h >> 32);
    }
    void grow(size_t room) {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(room, Slot{});
        const size_t mask = room - 1;
        for (const Slot& s : old) {
            if (s.number == 0) continue;
            size_t i = s.tag & mask;
            while (m_slots[i].number != 0) i = (i + 1) & mask;
            m_slots[i] = s;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

// The hash of a byte text (codes, dates, tax numbers, names), every bit of it depending on
// every byte.
struct BytesHash {
    size_t operator()(QByteArrayView b) const { return std::hash<std::string_view>{}(std::string_view(b.data(), size_t(b.size()))); }
};

// Byte texts numbered as first met, each kept once, end to end in one block.
class InternedBytes {
public:
    // The text's number, and whether it is new (its number is then the count of texts before it).
    std::pair<std::uint32_t, bool> insert(QByteArrayView bytes) {
        const auto found = m_numbers.insert(bytes, [this](std::uint32_t n, QByteArrayView b) { return text(n) == b; });
        if (found.second) {
            m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
            m_ends.push_back(m_bytes.size());
        }
        return found;
    }
    // The text's number, or OpenTable's kAbsent.
    std::uint32_t find(QByteArrayView bytes) const {
        return m_numbers.find(bytes, [this](std::uint32_t n, QByteArrayView b) { return text(n) == b; });
    }
    QByteArrayView text(std::uint32_t n) const {
        const size_t begin = n > 0 ? m_ends[n - 1] : 0;
        return QByteArrayView(m_bytes.data() + begin, qsizetype(m_ends[n] - begin));
    }
    size_t size() const { return m_ends.size(); }

private:
    OpenTable<QByteArrayView, BytesHash> m_numbers;
    std::vector<char> m_bytes;
    std::vector<size_t> m_ends;  // where each text ends in m_bytes
};

}  // namespace vlt
