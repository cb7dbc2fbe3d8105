// The heap reserve: memory taken after it, up to its size, is already mapped in, so writing to it
// takes no page faults (counted by the kernel for this process).
#include <cstdlib>
#include <vector>

#include <sys/resource.h>

#include <gtest/gtest.h>

#include "platform/core/heap_reserve.h"

namespace pindrow::testing {
namespace {

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

TEST(HeapReserveTest, MemoryTakenAfterTheReserveIsAlreadyMappedIn) {
    constexpr std::size_t kReserve = 4 * 1024 * 1024;
    if (ReserveHeap(kReserve) == 0) GTEST_SKIP() << "this C library or allocator keeps no reserve";

    // Half the reserve in blocks of the sizes a level copy asks for, each page written once.
    std::vector<char*> blocks;
    blocks.reserve(4096);
    const long before = MinorFaults();
    std::size_t taken = 0;
    for (std::size_t size = 48; taken < kReserve / 2; size = size * 3 % 4000 + 48) {
        auto* block = static_cast<char*>(std::malloc(size));
        ASSERT_NE(block, nullptr);
        for (std::size_t at = 0; at < size; at += 1024) block[at] = 1;
        blocks.push_back(block);
        taken += size;
    }
    const long faults = MinorFaults() - before;
    for (char* block : blocks) std::free(block);

    // Without the reserve this is one fault for each of the ~512 fresh pages.
    EXPECT_LT(faults, 32) << taken << " bytes in " << blocks.size() << " blocks";
}

}  // namespace
}  // namespace pindrow::testing
