// ReserveHeap: hands the calling thread's heap `bytes` of memory the kernel has already mapped in,
// so that the first level copies of a session take their objects from it instead of taking a page
// fault for every fresh 4 KiB inside a frame. Called once, before the first frame, on the thread
// that runs the frames. Where the C library offers no way to keep freed memory (not glibc, or a
// sanitizer's allocator) it does nothing.
#pragma once

#include <cstddef>

namespace pindrow {

// Returns the bytes kept ready (0 where nothing was done).
std::size_t ReserveHeap(std::size_t bytes);

}  // namespace pindrow
