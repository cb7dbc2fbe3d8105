// ObjectPool: the memory of game objects, components and their lists of children and components.
// Blocks come in size classes of kStep bytes, each class a free list threaded through its free
// blocks and refilled a chunk at a time, so that copying a level or removing one takes and gives
// back blocks without going to the general heap object by object. Leans on operator new alone.
#pragma once

#include <cstddef>

namespace pindrow {

class ObjectPool {
public:
    // Blocks are rounded up to a multiple of kStep; blocks larger than kLargest go to the heap.
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargest = 1024;

    // A block of at least `bytes`, aligned like operator new's (16 bytes). Memory is kept per
    // thread: a block freed on another thread than the one that took it joins that thread's lists,
    // and the free blocks of a thread that ends go to the next thread whose class runs dry.
    static void* Allocate(std::size_t bytes);
    // Takes back a block of Allocate(bytes); `bytes` must be the size it was asked for.
    static void Free(void* block, std::size_t bytes) noexcept;
    // Free blocks this thread keeps for reuse, over every size class.
    static std::size_t KeptBlocks();
    // False where the pool hands every request to the heap (sanitizer builds, so that the
    // sanitizer still sees each object's life).
    static bool Pooled();
};

}  // namespace pindrow
