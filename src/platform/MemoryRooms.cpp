#include "platform/MemoryRooms.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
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

// Every room mapped now, in use or kept: its begin and its bytes (a room whose end was given
// back shrinks). What the rooms hold is told from it (roomPages).
class MappedRooms {
public:
    void mapped(void* p, std::size_t bytes) {
        std::lock_guard<std::mutex> lock(m_mutex);
        try {
            m_rooms[reinterpret_cast<std::uintptr_t>(p)] = bytes;
        } catch (const std::bad_alloc&) {
            // A room missing here is only missing from the figures.
        }
    }
    // [p, p + bytes) given back: a whole room, or the end of one.
    void unmapped(void* p, std::size_t bytes) {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_rooms.upper_bound(at);
        if (it == m_rooms.begin()) return;
        --it;
        if (it->first == at && it->second <= bytes)
            m_rooms.erase(it);
        else if (it->first < at && at < it->first + it->second)
            it->second = at - it->first;
    }
    // The rooms' ranges [begin, end), in address order.
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges() {
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> out;
        std::lock_guard<std::mutex> lock(m_mutex);
        out.reserve(m_rooms.size());
        for (const auto& [begin, bytes] : m_rooms) out.emplace_back(begin, begin + bytes);
        return out;
    }

private:
    std::mutex m_mutex;
    std::map<std::uintptr_t, std::size_t> m_rooms;
};

MappedRooms& mappedRoomsNow() {
    static MappedRooms* const rooms = new MappedRooms;  // never destroyed, as the kept rooms
    return *rooms;
}

#if VLT_MAPPED_ROOMS
void unmapRoom(void* p, std::size_t bytes) {
    munmap(p, bytes);
    mappedRoomsNow().unmapped(p, bytes);
}

void* mapRoom(std::size_t bytes) {
    if (!roomIsLarge(bytes)) {
        void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::bad_alloc();
        mappedRoomsNow().mapped(m, bytes);
        return m;
    }
    // A page more than the room, so that it can begin on a 2 MB boundary; the ends beyond the
    // room are given back at once. The room is offered to the kernel as large pages.
    void* m = mmap(nullptr, bytes + kLargePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t first = (begin + kLargePageBytes - 1) & ~(std::uintptr_t(kLargePageBytes) - 1);
    if (first > begin) munmap(m, first - begin);
    if (const std::size_t after = kLargePageBytes - (first - begin); after > 0)
        munmap(reinterpret_cast<void*>(first + bytes), after);
    madvise(reinterpret_cast<void*>(first), bytes, MADV_HUGEPAGE);
    mappedRoomsNow().mapped(reinterpret_cast<void*>(first), bytes);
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

#if VLT_MAPPED_ROOMS
namespace {

// The bytes of [begin, end) that lie in the ranges (in address order, none overlapping).
std::size_t overlapOf(const std::vector<std::pair<std::uintptr_t, std::uintptr_t>>& ranges, std::uintptr_t begin,
                      std::uintptr_t end) {
    std::size_t bytes = 0;
    for (const auto& [b, e] : ranges)
        if (b < end && e > begin) bytes += std::min(e, end) - std::max(b, begin);
    return bytes;
}

}  // namespace

RoomPages roomPages() {
    RoomPages out;
    if (plainRoomsOnly()) return out;
    const auto ranges = mappedRoomsNow().ranges();
    std::FILE* f = std::fopen("/proc/self/smaps", "r");
    if (f == nullptr) return out;
    // Each mapping's head line ("begin-end perms ...") is followed by its figures in kB; the
    // figures of a mapping that rooms lie in count by the share of it that is rooms.
    char line[512];
    std::uintptr_t begin = 0, end = 0;
    std::size_t share = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        unsigned long long b = 0, e = 0, kb = 0;
        char dash = 0;
        if (std::sscanf(line, "%llx%c%llx", &b, &dash, &e) == 3 && dash == '-') {
            begin = std::uintptr_t(b);
            end = std::uintptr_t(e);
            share = end > begin ? overlapOf(ranges, begin, end) : 0;
            continue;
        }
        if (share == 0) continue;
        const auto part = [&](unsigned long long kbytes) {
            return std::size_t(double(kbytes) * 1024.0 * double(share) / double(end - begin));
        };
        if (std::sscanf(line, "Rss: %llu kB", &kb) == 1)
            out.resident += part(kb);
        else if (std::sscanf(line, "AnonHugePages: %llu kB", &kb) == 1)
            out.large += part(kb);
    }
    std::fclose(f);
    for (const auto& [b, e] : ranges) out.mapped += e - b;
    out.kept = keptRoomBytes();
    out.known = true;
    return out;
}

const char* systemLargePages() {
    std::FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (f == nullptr) return "unknown";
    char text[128] = {};
    const bool read = std::fgets(text, sizeof text, f) != nullptr;
    std::fclose(f);
    // The setting in force is the one in brackets: "always [madvise] never".
    for (const char* setting : {"always", "madvise", "never"}) {
        char bracketed[16];
        std::snprintf(bracketed, sizeof bracketed, "[%s]", setting);
        if (read && std::strstr(text, bracketed) != nullptr) return setting;
    }
    return "unknown";
}
#else
RoomPages roomPages() { return {}; }
const char* systemLargePages() { return "unknown"; }
#endif

}  // namespace vlt::memory
