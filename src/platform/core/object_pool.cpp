// Size classes of kStep bytes, one free list each per thread. A class that runs dry takes a new
// chunk from the heap (twice the last one, up to kChunkMost bytes) and cuts it into blocks; chunks
// are kept for the life of the process, since the same kinds of objects come back level after level.
#include "platform/core/object_pool.h"

#include <algorithm>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PINDROW_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PINDROW_POOL_OFF 1
#endif
#endif

namespace pindrow {

#if defined(PINDROW_POOL_OFF)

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

// Cuts a new chunk into blocks of class `c`, the lowest address first in the list.
void Refill(std::size_t c) {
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
