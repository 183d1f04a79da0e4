#pragma once
// The large arrays that a year's computation fills once: the year's documents and lines, a year
// grid's rows and amounts. Their room comes from the platform's memory rooms (on 2 MB pages once
// an array is large, kept between computations; see platform/MemoryRooms.h).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <span>
#include <utility>
#include <vector>

#include "platform/MemoryRooms.h"

namespace vlt {

// Asks memory for the items [first, first + count) ahead of their use: every cache line they
// touch. A walk in one order of items that lie in another (a year's documents by date, their
// lines by key) names the items some steps ahead, so that their reads overlap instead of waiting
// one after another.
template <class T>
inline void prefetchItems(const T* first, std::size_t count) {
    constexpr std::uintptr_t line = 64;
    if (count == 0) return;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(first) & ~(line - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(first + count);
    for (std::uintptr_t a = begin; a < end; a += line) __builtin_prefetch(reinterpret_cast<const void*>(a));
}

// The allocator of a year's large arrays: each array a room of the platform's memory rooms.
template <class T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::numeric_limits<std::size_t>::max() / 2 / sizeof(T)) throw std::bad_alloc();
        return static_cast<T*>(memory::takeRoom(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { memory::giveRoom(p, n * sizeof(T)); }
    friend bool operator==(const LargePageAllocator&, const LargePageAllocator&) { return true; }
};

// An array that may grow to megabytes: on 2 MB pages once it is large.
template <class T>
using LargeVector = std::vector<T, LargePageAllocator<T>>;

// Puts the items in a new order where they lie: position k takes the item that was at from[k]
// (`from` a permutation of the positions, used up on the way). A second array of a whole year
// would take as much memory again.
template <class T, class I, class B>
void moveIntoOrder(std::span<T> items, std::vector<I, B>& from) {
    constexpr I done = std::numeric_limits<I>::max();
    for (std::size_t start = 0; start < from.size(); ++start) {
        if (from[start] == done || std::size_t(from[start]) == start) continue;
        T held = std::move(items[start]);
        std::size_t k = start;
        for (;;) {
            const std::size_t source = std::size_t(from[k]);
            from[k] = done;
            if (source == start) {
                items[k] = std::move(held);
                break;
            }
            items[k] = std::move(items[source]);
            k = source;
        }
    }
}
template <class T, class A, class I, class B>
void moveIntoOrder(std::vector<T, A>& items, std::vector<I, B>& from) {
    moveIntoOrder(std::span<T>(items), from);
}

}  // namespace vlt
