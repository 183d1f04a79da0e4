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
#include <cstdlib>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <utility>
#include <vector>

namespace vlt::books {

// The size of a large page (transparent huge pages on x86-64).
inline constexpr std::size_t kLargePageBytes = std::size_t(2) << 20;

// The whole 2 MB pages inside [first, first + bytes). (Arrays of LargePageAllocator need none:
// their mappings are advised whole as they are made.)
inline void adviseLargePages(const void* first, std::size_t bytes) {
    constexpr std::uintptr_t huge = kLargePageBytes;
    if (first == nullptr) return;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(first);
    const std::uintptr_t from = (begin + huge - 1) & ~(huge - 1);
    const std::uintptr_t to = (begin + bytes) & ~(huge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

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

// The mappings that large arrays have given back, kept for the next ones: a book or a journal
// computed again (as a save while its window is open does) takes the room of the one before it
// instead of faulting in as many fresh pages, each zeroed by the kernel. A kept mapping's pages
// are the kernel's to take back whenever memory runs short (MADV_FREE): until then they stay in
// place and cost nothing to use again. Up to kKeptBytes are kept, the mappings given back last;
// the oldest beyond that are unmapped. A kept mapping larger than asked for gives its surplus
// back. Shared by every thread.
class LargeMappings {
public:
    static constexpr std::size_t kKeptBytes = std::size_t(256) << 20;

    static LargeMappings& instance() {
        static LargeMappings* const mappings = new LargeMappings;  // never destroyed: arrays may outlive statics
        return *mappings;
    }
    // A kept mapping of `bytes`, or null when none is large enough. Rooms of 2 MB pages (bytes and
    // the mappings kept are whole 2 MB pages, so the room taken begins and ends on a 2 MB
    // boundary) and the smaller rooms of 4 kB pages are kept apart: neither is given for the other.
    void* take(std::size_t bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto best = m_kept.end();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->second >= bytes && (it->second >= kLargePageBytes) == (bytes >= kLargePageBytes) &&
                (best == m_kept.end() || it->second < best->second))
                best = it;
        if (best == m_kept.end()) return nullptr;
        void* const p = best->first;
        if (best->second > bytes) munmap(static_cast<char*>(p) + bytes, best->second - bytes);
        m_bytes -= best->second;
        m_kept.erase(best);
        return p;
    }
    // Keeps the mapping [p, p + bytes), unmapping the oldest kept beyond kKeptBytes (or this one,
    // when it alone is larger).
    void give(void* p, std::size_t bytes) {
        if (bytes > kKeptBytes) {
            munmap(p, bytes);
            return;
        }
        madvise(p, bytes, MADV_FREE);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kept.emplace_back(p, bytes);
        m_bytes += bytes;
        while (m_bytes > kKeptBytes) {
            munmap(m_kept.front().first, m_kept.front().second);
            m_bytes -= m_kept.front().second;
            m_kept.erase(m_kept.begin());
        }
    }
    // The bytes kept now.
    std::size_t keptBytes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<void*, std::size_t>> m_kept;  // the last given at the back
    std::size_t m_bytes = 0;
};

// The allocator of a year's large arrays: an array of half a 2 MB page or more is placed on whole
// 2 MB pages of a mapping of its own, all of them offered to the kernel for large pages. Placed
// anywhere, the parts of it before its first and after its last 2 MB boundary would be filled
// through 4 kB pages, each first touch a page fault (adviseLargePages can only advise the whole
// pages inside). Nor does it come from the heap: room that the heap has used and given back keeps
// its 4 kB page tables, and a 2 MB page is only granted where none is left, so a grid built
// again in the same room would fault page by page. An array of 128 kB up to that size has a
// mapping of its own on 4 kB pages: from the heap, the room of such an array is handed back to
// the kernel when it is let go (the heap keeps little at its top), so that the next computation
// faulted every page of it in again. Both kinds of room are kept for the next array when let go
// (LargeMappings).
template <class T>
struct LargePageAllocator {
    using value_type = T;
    static constexpr std::size_t kPage = kLargePageBytes;
    static constexpr std::size_t kSmallMapping = std::size_t(128) << 10;  // the least array mapped on its own
    static constexpr std::size_t kSmallUnit = std::size_t(64) << 10;      // such a mapping is whole units of this
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}
    // On 2 MB pages of a mapping of its own.
    static bool large(std::size_t n) { return n * sizeof(T) >= kPage / 2; }
    // On a mapping of its own (large, or on 4 kB pages); smaller arrays come from the heap.
    static bool ownMapping(std::size_t n) { return n * sizeof(T) >= kSmallMapping; }
    static std::size_t mapped(std::size_t n) {
        const std::size_t unit = large(n) ? kPage : kSmallUnit;
        return (n * sizeof(T) + unit - 1) & ~(unit - 1);
    }
    T* allocate(std::size_t n) {
        if (!ownMapping(n)) return std::allocator<T>().allocate(n);
        if (n > (std::numeric_limits<std::size_t>::max() - 2 * kPage) / sizeof(T)) throw std::bad_alloc();
        const std::size_t bytes = mapped(n);
        if (void* kept = LargeMappings::instance().take(bytes)) return static_cast<T*>(kept);
        if (!large(n)) {
            void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (m == MAP_FAILED) throw std::bad_alloc();
            return static_cast<T*>(m);
        }
        // A page more than the array, so that it can begin on a 2 MB boundary; the ends beyond
        // the array are given back at once.
        void* m = mmap(nullptr, bytes + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::bad_alloc();
        const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(m);
        const std::uintptr_t first = (begin + kPage - 1) & ~(std::uintptr_t(kPage) - 1);
        if (first > begin) munmap(m, first - begin);
        if (const std::size_t after = kPage - (first - begin); after > 0) munmap(reinterpret_cast<void*>(first + bytes), after);
        madvise(reinterpret_cast<void*>(first), bytes, MADV_HUGEPAGE);
        return reinterpret_cast<T*>(first);
    }
    void deallocate(T* p, std::size_t n) {
        if (!ownMapping(n)) return std::allocator<T>().deallocate(p, n);
        LargeMappings::instance().give(p, mapped(n));
    }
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

}  // namespace vlt::books
