// The replaced global allocation functions: each counts, then defers to malloc. The sized,
// aligned and nothrow forms all land here, so no allocation is missed. Sanitizer builds keep
// the sanitizer's own allocation functions (which check new/delete pairing) and count nothing.
#include "app/pindrow/alloc_counter.h"

#if defined(__SANITIZE_ADDRESS__)

namespace pindrow {

// A constant zero here means nothing was measured; AllocationsCounted tells it apart from a real
// count of zero.
uint64_t AllocationCount() { return 0; }
uint64_t DriverAllocationCount() { return 0; }
bool AllocationsCounted() { return false; }

}  // namespace pindrow

#else

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/backend/driver_call_scope.h"

namespace {

// Constant-initialized, so allocations made by other files' static initializers before main are
// counted too.
std::atomic<uint64_t> allocations{0};
std::atomic<uint64_t> driverAllocations{0};

// Runs inside every operator new, so nothing it calls may allocate through new, or it would
// recurse without end. A driver allocation raises both counters, making the second a subset of the
// first.
void Count() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (pindrow::DriverCallScope::Active()) driverAllocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
    Count();
    // malloc(0) may return null, which the throwing forms would take for a failure.
    if (size == 0) size = 1;
    return std::malloc(size);
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count();
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at 64 become 163 /
    // 64 * 64 = 128. Size 0 stays 0, so one whole alignment unit is requested instead.
    const std::size_t rounded = (size + a - 1) / a * a;
    return std::aligned_alloc(a, rounded == 0 ? a : rounded);
}

}  // namespace

namespace pindrow {

// A running total that is never reset; subtract two readings to measure a stretch of code.
uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
uint64_t DriverAllocationCount() { return driverAllocations.load(std::memory_order_relaxed); }
bool AllocationsCounted() { return true; }

}  // namespace pindrow

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
// Failure comes back as null here, where the forms above throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// The standard library's aligned nothrow forms call the aligned throwing ones by default, so they
// are counted as well.
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = AllocateAligned(size, align)) return p;
    throw std::bad_alloc();
}
// free accepts memory from both malloc and aligned_alloc, so every delete form can ignore the size
// and alignment it is given.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#endif
