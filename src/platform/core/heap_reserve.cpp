// The memory is taken in blocks small enough for the heap proper (glibc maps larger ones apart
// and gives them back on free), written once so that every page is present, and freed again: the
// blocks merge at the top of the heap, which keeps them once its trim threshold is above their
// sum.
#include "platform/core/heap_reserve.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/core/address_sanitizer.h"

#if defined(__GLIBC__) && !defined(PINDROW_ADDRESS_SANITIZER)
#define PINDROW_HEAP_RESERVE 1
#include <malloc.h>
#endif

namespace pindrow {

std::size_t ReserveHeap(std::size_t bytes) {
#if defined(PINDROW_HEAP_RESERVE)
    constexpr std::size_t kBlock = 64 * 1024;  // under glibc's smallest threshold for mapping apart
    constexpr std::size_t kMostBlocks = 1024;
    const std::size_t count = std::min(kMostBlocks, bytes / kBlock);
    if (count == 0) return 0;
    // Freed memory at the top of the heap beyond this is handed back to the kernel; the reserve and
    // as much again stay.
    if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * count * kBlock)) == 0) return 0;
    std::array<void*, kMostBlocks> blocks{};
    std::size_t taken = 0;
    for (; taken < count; ++taken) {
        blocks[taken] = std::malloc(kBlock);
        if (!blocks[taken]) break;
        // One write a page, through a volatile pointer so that the writes before the free stay.
        volatile char* page = static_cast<char*>(blocks[taken]);
        for (std::size_t at = 0; at < kBlock; at += 4096) page[at] = 0;
    }
    for (std::size_t i = taken; i-- > 0;) std::free(blocks[i]);
    return taken * kBlock;
#else
    (void)bytes;
    return 0;
#endif
}

}  // namespace pindrow
