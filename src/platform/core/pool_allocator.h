// PoolAllocator<T>: a standard allocator over ObjectPool, for the small lists the scene keeps per
// object (children, components), so that copying a tree takes their storage from the pool too.
// Stateless: every PoolAllocator is equal to every other.
#pragma once

#include <cstddef>
#include <new>

#include "platform/core/object_pool.h"

namespace pindrow {

template <class T>
class PoolAllocator {
public:
    using value_type = T;

    PoolAllocator() noexcept = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) noexcept {}  // NOLINT: rebinding converts implicitly

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "pooled lists hold ordinarily aligned items");
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(ObjectPool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* items, std::size_t n) noexcept { ObjectPool::Free(items, n * sizeof(T)); }

    friend bool operator==(const PoolAllocator&, const PoolAllocator&) noexcept { return true; }
};

}  // namespace pindrow
