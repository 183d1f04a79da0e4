#pragma once
// The large arrays that a year's computation fills once: the year's documents and lines, a year
// grid's rows and amounts. Filled through 4 kB pages, every first touch of a page is a page
// fault, and at a million lines those faults are a large part of the work. An array of some
// megabytes is therefore offered to the kernel for 2 MB pages (transparent huge pages, where the
// system grants them on request): only the room already reserved, whole 2 MB pages inside it.
// It is advice: refused, the array works as before.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace vlt::books {

// The whole 2 MB pages inside [first, first + bytes).
inline void adviseLargePages(const void* first, std::size_t bytes) {
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    if (first == nullptr) return;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(first);
    const std::uintptr_t from = (begin + huge - 1) & ~(huge - 1);
    const std::uintptr_t to = (begin + bytes) & ~(huge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

template <class T, class A>
void adviseLargePages(const std::vector<T, A>& v) {
    adviseLargePages(v.data(), v.capacity() * sizeof(T));
}

// Puts the items in a new order where they lie: position k takes the item that was at from[k]
// (`from` a permutation of the positions, used up on the way). A second array of a whole year
// would take as much memory again.
template <class T, class I>
void moveIntoOrder(std::span<T> items, std::vector<I>& from) {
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
template <class T, class I>
void moveIntoOrder(std::vector<T>& items, std::vector<I>& from) {
    moveIntoOrder(std::span<T>(items), from);
}

}  // namespace vlt::books
