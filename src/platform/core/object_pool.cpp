// Size classes of kStep bytes, one free list each per thread. A class that runs dry takes a new
// chunk from the heap (twice the last one, up to kChunkMost bytes) and cuts it into blocks; chunks
// are kept for the life of the process, since the same kinds of objects come back level after level.
#include "platform/core/object_pool.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>

#include "platform/core/address_sanitizer.h"

namespace pindrow {

#if defined(PINDROW_ADDRESS_SANITIZER)

void* ObjectPool::Allocate(std::size_t bytes) { return ::operator new(bytes); }
void ObjectPool::Free(void* block, std::size_t bytes) noexcept { ::operator delete(block, bytes); }
std::size_t ObjectPool::KeptBlocks() { return 0; }
bool ObjectPool::Pooled() { return false; }

#else

namespace {

constexpr std::size_t kClasses = ObjectPool::kLargest / ObjectPool::kStep;
constexpr std::size_t kChunkLeast = 4096;
constexpr std::size_t kChunkMost = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// Plain zero-initialised arrays: reaching them costs no guard on each call.
thread_local FreeBlock* freeLists[kClasses];
thread_local uint32_t nextChunkBytes[kClasses];

std::size_t ClassOf(std::size_t bytes) {
    return (std::max<std::size_t>(bytes, 1) + ObjectPool::kStep - 1) / ObjectPool::kStep - 1;
}

// Free blocks of threads that ended (a scene built on one thread and played on another), for the
// next thread whose class runs dry. Never destroyed: a thread may end after static destruction.
struct Orphans {
    std::mutex lock;
    FreeBlock* lists[kClasses] = {};
};
Orphans& TheOrphans() {
    static Orphans* orphans = new Orphans();
    return *orphans;
}

// Made the first time a thread refills: when the thread ends, its free blocks go to the orphans.
struct ThreadLists {
    ThreadLists() = default;
    ThreadLists(const ThreadLists&) = delete;
    ThreadLists& operator=(const ThreadLists&) = delete;
    ~ThreadLists() {
        Orphans& orphans = TheOrphans();
        const std::lock_guard<std::mutex> hold(orphans.lock);
        for (std::size_t c = 0; c < kClasses; ++c) {
            while (FreeBlock* block = freeLists[c]) {
                freeLists[c] = block->next;
                block->next = orphans.lists[c];
                orphans.lists[c] = block;
            }
        }
    }
};

// Takes over the orphaned blocks of class `c`; false when there are none.
bool AdoptOrphans(std::size_t c) {
    Orphans& orphans = TheOrphans();
    const std::lock_guard<std::mutex> hold(orphans.lock);
    if (!orphans.lists[c]) return false;
    freeLists[c] = orphans.lists[c];
    orphans.lists[c] = nullptr;
    return true;
}

// Refills class `c`: with blocks of ended threads, else a new chunk cut into blocks, the lowest
// address first in the list.
void Refill(std::size_t c) {
    thread_local ThreadLists handsOverAtExit;
    if (AdoptOrphans(c)) return;
    const std::size_t block = (c + 1) * ObjectPool::kStep;
    const std::size_t chunk = std::max<std::size_t>(nextChunkBytes[c] ? nextChunkBytes[c] : kChunkLeast, block);
    nextChunkBytes[c] = static_cast<uint32_t>(std::min(chunk * 2, kChunkMost));
    auto* bytes = static_cast<unsigned char*>(::operator new(chunk));
    FreeBlock* head = freeLists[c];
    for (std::size_t i = chunk / block; i-- > 0;) head = new (bytes + i * block) FreeBlock{head};
    freeLists[c] = head;
}

}  // namespace

void* ObjectPool::Allocate(std::size_t bytes) {
    if (bytes > kLargest) return ::operator new(bytes);
    const std::size_t c = ClassOf(bytes);
    if (!freeLists[c]) Refill(c);
    FreeBlock* block = freeLists[c];
    freeLists[c] = block->next;
    // A block freed frames ago is out of the cache: the next one is fetched while this is used.
    if (block->next) __builtin_prefetch(block->next);
    return block;
}

void ObjectPool::Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    if (bytes > kLargest) {
        ::operator delete(block, bytes);
        return;
    }
    const std::size_t c = ClassOf(bytes);
    freeLists[c] = new (block) FreeBlock{freeLists[c]};
}

std::size_t ObjectPool::KeptBlocks() {
    std::size_t n = 0;
    for (const FreeBlock* head : freeLists) {
        for (; head; head = head->next) ++n;
    }
    return n;
}

bool ObjectPool::Pooled() { return true; }

#endif

}  // namespace pindrow
