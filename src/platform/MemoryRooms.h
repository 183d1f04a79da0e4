#pragma once
// Room for the large arrays a computation over a year fills once (a year's documents and lines,
// a year grid's rows and amounts, the blocks of its texts), and what is kept of it between
// computations.
//
// On Linux an array of 128 kB or more has a mapping of its own: one of 1 MB or more lies on whole
// 2 MB pages beginning on a 2 MB boundary, offered to the kernel as large pages (transparent huge
// pages, where the system grants them: asked for, they are granted where the system's setting is
// "madvise" as well as "always"), a smaller one on whole 64 kB of 4 kB pages. Every first touch of
// a page is a page fault, and at a million lines those faults on 4 kB pages are a large part of
// the work; a large page is one fault for 512 of them, and fewer pages for the processor to look
// up. A fresh large page takes the kernel longer to fill than the 4 kB pages it replaces, but the
// first computation of a session gains more on its 4 kB faults and look-ups than it pays there
// (the book and journal benchmarks print the first computation apart, and whether its rooms got
// large pages: roomPages). The heap hands room back to the kernel, to be faulted in again page
// by page. A room given back is kept for the
// next array (a book or a journal computed again, as a save with its window open does, takes the
// room of the one before it): its pages are the kernel's to take back whenever memory runs short,
// and until then cost nothing to use again. At most kKeptBytes are kept, the rooms given back
// last; releaseKeptRooms() gives back all of them (the session does so as a company closes).
//
// Elsewhere, or with the environment variable VELTRANO_PLAIN_MEMORY set (read once, at the first
// room), every room is a plain allocation of the heap and nothing is kept. Rooms under 128 kB are
// plain allocations everywhere.
#include <cstddef>

namespace vlt::memory {

// The size of a large page (transparent huge pages on x86-64), the unit of rooms of 1 MB or more.
inline constexpr std::size_t kLargePageBytes = std::size_t(2) << 20;
// The most bytes kept for later rooms.
inline constexpr std::size_t kKeptBytes = std::size_t(256) << 20;
// The least room that has a mapping of its own.
inline constexpr std::size_t kOwnMappingBytes = std::size_t(128) << 10;

// A room of `bytes` (aligned for any type the heap aligns for); throws std::bad_alloc when there
// is none. Given back with giveRoom and the same size.
void* takeRoom(std::size_t bytes);
void giveRoom(void* room, std::size_t bytes) noexcept;

// The bytes a room asked for with `bytes` offers (a mapping is whole pages): asked for with this
// size, the room has no unused end.
std::size_t roomBytes(std::size_t bytes);
// Whether a room of `bytes` is whole 2 MB pages, beginning on a 2 MB boundary.
bool onLargePages(std::size_t bytes);
// Whether rooms come from mappings of their own (false: the plain fallback).
bool mappedRooms();

// The bytes kept now for later rooms.
std::size_t keptRoomBytes();
// Gives every kept room back to the system.
void releaseKeptRooms() noexcept;

// What the rooms hold now, in use and kept, as the system's own map of the process tells it
// (Linux: the mappings of /proc/self/smaps that rooms lie in, each mapping's figures shared out
// by the part of it that is rooms): the bytes mapped for rooms, of them kept, resident, and on
// large pages. `known` is false on the plain fallback or where the map cannot be read (every
// figure 0).
struct RoomPages {
    bool known = false;
    std::size_t mapped = 0, kept = 0, resident = 0, large = 0;
};
RoomPages roomPages();
// The system's setting for large pages of ordinary memory ("always", "madvise", "never"), or
// "unknown" where there is none to read.
const char* systemLargePages();

}  // namespace vlt::memory
