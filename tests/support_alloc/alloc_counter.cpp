// The counting global operator new and delete (every form forwards to malloc/free).
#include "alloc_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/backend/driver_call_scope.h"

namespace {
// Constant-initialised, so both counters are ready before any static constructor that allocates.
// Relaxed order is enough because a count publishes no other memory.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> driverAllocations{0};

// Each request is counted before the memory is obtained, so one that fails counts as well. The
// plain forms pass an align of 0, which selects malloc.
void* Allocate(std::size_t size, std::size_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (pindrow::DriverCallScope::Active()) driverAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the check below would report as out of memory.
    if (size == 0) size = 1;
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 100 bytes at 64
    // become 163 / 64 * 64 = 128.
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

namespace pindrow::testing {
uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
uint64_t DriverAllocationCount() { return driverAllocations.load(std::memory_order_relaxed); }
}  // namespace pindrow::testing

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
// The catch turns the bad_alloc from Allocate into null; an exception leaving a noexcept function
// would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size, 0);
    } catch (...) {
        return nullptr;
    }
}
// free takes blocks from both malloc and aligned_alloc, so the delete forms ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
