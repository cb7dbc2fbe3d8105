// Size classes of kStep bytes, each a list threaded through its free blocks.
#include "platform/core/routine_frame_pool.h"

#include <new>
#include <utility>

namespace pindrow {

// Recycles coroutine frames by size class: Allocate pops a kept block or asks the heap, Free
// pushes it back, and the reference each block carries puts off this clean-up until no block is
// out.
RoutineFramePool::~RoutineFramePool() {
    for (FreeBlock*& head : free) {
        while (head) ::operator delete(std::exchange(head, head->next));
    }
}

void RoutineFramePool::Release() {
    if (--references == 0) delete this;
}

void* RoutineFramePool::Allocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    Retain();
    if (c >= kClasses) return ::operator new(bytes);
    if (FreeBlock* block = free[c]) {
        free[c] = block->next;
        return block;
    }
    // The full class size, so that the block fits later requests of its class: 100 bytes is class
    // 1 and takes 128.
    return ::operator new((c + 1) * kStep);
}

void RoutineFramePool::Free(void* block, std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (c >= kClasses) {
        ::operator delete(block);
    } else {
        free[c] = new (block) FreeBlock{free[c]};
    }
    // Comes last, since it may delete the pool.
    Release();
}

int RoutineFramePool::KeptBlocks() const {
    int n = 0;
    for (const FreeBlock* head : free) {
        for (; head; head = head->next) ++n;
    }
    return n;
}

}  // namespace pindrow
