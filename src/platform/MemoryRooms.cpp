#include "platform/MemoryRooms.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#define VLT_MAPPED_ROOMS 1
#else
#define VLT_MAPPED_ROOMS 0
#endif

namespace vlt::memory {
namespace {

constexpr std::size_t kSmallRoomUnit = std::size_t(64) << 10;  // a mapping on 4 kB pages is whole units of this

bool plainRoomsOnly() {
    static const bool plain = !VLT_MAPPED_ROOMS || std::getenv("VELTRANO_PLAIN_MEMORY") != nullptr;
    return plain;
}

bool roomHasMapping(std::size_t bytes) { return bytes >= kOwnMappingBytes && !plainRoomsOnly(); }
bool roomIsLarge(std::size_t bytes) { return bytes >= kLargePageBytes / 2; }

// The bytes mapped for a room of `bytes`: whole 2 MB pages, or whole units on 4 kB pages.
std::size_t roomMappedBytes(std::size_t bytes) {
    const std::size_t unit = roomIsLarge(bytes) ? kLargePageBytes : kSmallRoomUnit;
    return (bytes + unit - 1) & ~(unit - 1);
}

#if VLT_MAPPED_ROOMS
void unmapRoom(void* p, std::size_t bytes) { munmap(p, bytes); }

void* mapRoom(std::size_t bytes) {
    if (!roomIsLarge(bytes)) {
        void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::bad_alloc();
        return m;
    }
    // A page more than the room, so that it can begin on a 2 MB boundary; the ends beyond the
    // room are given back at once. Large pages are not asked for (MADV_HUGEPAGE): the first
    // touch of fresh large pages costs several times that of the 4 kB pages they replace (the
    // kernel may compact memory for one at the fault), which the first computation of a session
    // pays in full, while a room kept for the next computation is in place either way. Where the
    // system puts every mapping on large pages, the room's whole 2 MB pages can take them.
    void* m = mmap(nullptr, bytes + kLargePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t first = (begin + kLargePageBytes - 1) & ~(std::uintptr_t(kLargePageBytes) - 1);
    if (first > begin) munmap(m, first - begin);
    if (const std::size_t after = kLargePageBytes - (first - begin); after > 0)
        munmap(reinterpret_cast<void*>(first + bytes), after);
    return reinterpret_cast<void*>(first);
}

// Its pages are the kernel's to take back when memory runs short; until then they stay in place.
void offerRoomPages(void* p, std::size_t bytes) { madvise(p, bytes, MADV_FREE); }
#else
void unmapRoom(void*, std::size_t) {}
void* mapRoom(std::size_t) { throw std::bad_alloc(); }
void offerRoomPages(void*, std::size_t) {}
#endif

// The rooms given back and kept (each its mapped size). Rooms of 2 MB pages (whole 2 MB pages,
// every other room is smaller) and the smaller rooms of 4 kB pages are kept apart: neither is given for the other. A kept room larger than asked for gives its
// surplus back.
class KeptRooms {
public:
    void* take(std::size_t bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto best = m_kept.end();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->second >= bytes && (it->second >= kLargePageBytes) == (bytes >= kLargePageBytes) &&
                (best == m_kept.end() || it->second < best->second))
                best = it;
        if (best == m_kept.end()) return nullptr;
        void* const p = best->first;
        if (best->second > bytes) unmapRoom(static_cast<char*>(p) + bytes, best->second - bytes);
        m_bytes -= best->second;
        m_kept.erase(best);
        return p;
    }
    // Keeps the room, giving back the oldest kept beyond kKeptBytes (or this one, when it alone
    // is larger).
    void give(void* p, std::size_t bytes) {
        if (bytes > kKeptBytes) {
            unmapRoom(p, bytes);
            return;
        }
        offerRoomPages(p, bytes);
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            m_kept.emplace_back(p, bytes);
        } catch (const std::bad_alloc&) {
            unmapRoom(p, bytes);
            return;
        }
        m_bytes += bytes;
        while (m_bytes > kKeptBytes) {
            unmapRoom(m_kept.front().first, m_kept.front().second);
            m_bytes -= m_kept.front().second;
            m_kept.erase(m_kept.begin());
        }
    }
    std::size_t bytes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bytes;
    }
    void release() {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [p, bytes] : m_kept) unmapRoom(p, bytes);
        m_kept.clear();
        m_bytes = 0;
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<void*, std::size_t>> m_kept;  // the last given at the back
    std::size_t m_bytes = 0;
};

KeptRooms& keptRooms() {
    static KeptRooms* const rooms = new KeptRooms;  // never destroyed: arrays may outlive statics
    return *rooms;
}

}  // namespace

void* takeRoom(std::size_t bytes) {
    if (!roomHasMapping(bytes)) return ::operator new(bytes);
    if (bytes > std::numeric_limits<std::size_t>::max() - 2 * kLargePageBytes) throw std::bad_alloc();
    const std::size_t mapped = roomMappedBytes(bytes);
    if (void* p = keptRooms().take(mapped)) return p;
    return mapRoom(mapped);
}

void giveRoom(void* room, std::size_t bytes) noexcept {
    if (room == nullptr) return;
    if (!roomHasMapping(bytes)) return ::operator delete(room);
    keptRooms().give(room, roomMappedBytes(bytes));
}

std::size_t roomBytes(std::size_t bytes) { return roomHasMapping(bytes) ? roomMappedBytes(bytes) : bytes; }

bool onLargePages(std::size_t bytes) { return roomHasMapping(bytes) && roomIsLarge(bytes); }
bool mappedRooms() { return !plainRoomsOnly(); }

std::size_t keptRoomBytes() { return keptRooms().bytes(); }
void releaseKeptRooms() noexcept { keptRooms().release(); }

}  // namespace vlt::memory
