// The rooms of large arrays: whole whatever they held before, on 2 MB pages once large, kept for
// the next room when given back (never more than the cap), and all given back on release. The
// same cases run once more with the plain fallback (VELTRANO_PLAIN_MEMORY, a CTest case of its
// own), where nothing is kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "platform/MemoryRooms.h"

using namespace vlt;

namespace {

// A room of `bytes` filled with a pattern and checked whole.
void fillAndCheck(std::size_t bytes) {
    auto* p = static_cast<unsigned char*>(memory::takeRoom(bytes));
    ASSERT_NE(p, nullptr);
    for (std::size_t i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(i * 7);
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < bytes; ++i) wrong += p[i] != static_cast<unsigned char>(i * 7);
    EXPECT_EQ(wrong, 0u) << bytes;
    if (memory::onLargePages(bytes)) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % memory::kLargePageBytes, 0u) << bytes;
    }
    memory::giveRoom(p, bytes);
}

}  // namespace

TEST(MemoryRooms, RoomsOnEitherSideOfEachThresholdHoldWhatIsWritten) {
    const std::size_t mapped = memory::kOwnMappingBytes, large = memory::kLargePageBytes / 2;
    for (const std::size_t bytes : {std::size_t(1), std::size_t(4096), mapped - 8, mapped, mapped + 1, large - 8, large, large + 1,
                                    5 * memory::kLargePageBytes + 3})
        fillAndCheck(bytes);
    EXPECT_EQ(memory::onLargePages(large), memory::mappedRooms());
    EXPECT_FALSE(memory::onLargePages(large - 1));
    EXPECT_FALSE(memory::onLargePages(mapped));
    // A room asked for with its own size offers no more.
    for (const std::size_t bytes : {std::size_t(100), mapped + 1, large + 1})
        EXPECT_EQ(memory::roomBytes(memory::roomBytes(bytes)), memory::roomBytes(bytes)) << bytes;
}

// A room given back is taken again by the next of its kind: the same room, or the front of a
// larger one; rooms of 4 kB pages and of 2 MB pages are never given for each other. (Sizes no
// other test uses, so that the room found is this test's own.)
TEST(MemoryRooms, ARoomGivenBackIsTakenByTheNext) {
    if (!memory::mappedRooms()) {
        // The plain fallback keeps nothing.
        memory::giveRoom(memory::takeRoom(37 * memory::kLargePageBytes), 37 * memory::kLargePageBytes);
        EXPECT_EQ(memory::keptRoomBytes(), 0u);
        return;
    }
    const std::size_t page = memory::kLargePageBytes;
    void* const room = memory::takeRoom(37 * page);
    std::memset(room, 7, 37 * page);
    memory::giveRoom(room, 37 * page);
    EXPECT_GE(memory::keptRoomBytes(), 37 * page);
    void* const again = memory::takeRoom(36 * page);
    EXPECT_EQ(again, room);
    std::memset(again, 1, 36 * page);
    memory::giveRoom(again, 36 * page);

    void* const small = memory::takeRoom(333333);
    ASSERT_FALSE(memory::onLargePages(333333));
    memory::giveRoom(small, 333333);
    void* const large = memory::takeRoom(page);
    EXPECT_NE(large, small);
    void* const smallAgain = memory::takeRoom(300000);
    EXPECT_EQ(smallAgain, small);
    std::memset(smallAgain, 3, 300000);
    memory::giveRoom(smallAgain, 300000);
    memory::giveRoom(large, page);
}

TEST(MemoryRooms, NoMoreThanTheCapIsKeptAndReleaseGivesAllBack) {
    // More than the cap: never kept.
    const std::size_t huge = memory::kKeptBytes + memory::kLargePageBytes;
    memory::giveRoom(memory::takeRoom(huge), huge);
    EXPECT_LE(memory::keptRoomBytes(), memory::kKeptBytes);
    // 300 MB given back together.
    const std::size_t each = std::size_t(100) << 20;
    std::vector<void*> rooms;
    for (int i = 0; i < 3; ++i) rooms.push_back(memory::takeRoom(each));
    for (void* r : rooms) memory::giveRoom(r, each);
    EXPECT_LE(memory::keptRoomBytes(), memory::kKeptBytes);
    if (memory::mappedRooms()) {
        EXPECT_GE(memory::keptRoomBytes(), 2 * each);
    }

    memory::releaseKeptRooms();
    EXPECT_EQ(memory::keptRoomBytes(), 0u);
    fillAndCheck(each);  // rooms are made afresh after a release
}

// The rooms' own report follows a room through its life: mapped and resident once filled, kept
// once given back, shortened when a smaller room takes it, gone after a release. Whether its
// pages are large is the system's to grant, so only the bound is checked.
TEST(MemoryRooms, TheReportFollowsARoomFromUseToRelease) {
    if (!memory::mappedRooms()) {
        EXPECT_FALSE(memory::roomPages().known);
        return;
    }
    const std::size_t page = memory::kLargePageBytes;
    memory::releaseKeptRooms();
    const memory::RoomPages empty = memory::roomPages();
    ASSERT_TRUE(empty.known);
    EXPECT_EQ(empty.mapped, 0u);

    void* const room = memory::takeRoom(9 * page);
    std::memset(room, 5, 9 * page);
    const memory::RoomPages inUse = memory::roomPages();
    EXPECT_EQ(inUse.mapped, 9 * page);
    EXPECT_EQ(inUse.kept, 0u);
    EXPECT_GE(inUse.resident, 8 * page);
    EXPECT_LE(inUse.large, inUse.resident);

    memory::giveRoom(room, 9 * page);
    EXPECT_EQ(memory::roomPages().kept, 9 * page);
    void* const smaller = memory::takeRoom(5 * page);
    EXPECT_EQ(smaller, room);
    const memory::RoomPages shortened = memory::roomPages();
    EXPECT_EQ(shortened.mapped, 5 * page);
    EXPECT_EQ(shortened.kept, 0u);
    memory::giveRoom(smaller, 5 * page);

    memory::releaseKeptRooms();
    const memory::RoomPages released = memory::roomPages();
    EXPECT_EQ(released.mapped, 0u);
    EXPECT_EQ(released.kept, 0u);
}
