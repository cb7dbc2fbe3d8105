// RoutineFramePool: keeps the frames of ended routines for later routines of a similar size, so
// that a scene starting routines in steady play does not touch the heap. One per scene (its
// routine scheduler holds it); every frame it hands out holds a reference too, so the pool
// outlives the last of them even when a routine object is destroyed after its scene.
#pragma once

#include <array>
#include <cstddef>

namespace pindrow {

class RoutineFramePool {
public:
    // A new pool with one reference, the caller's.
    static RoutineFramePool* Make() { return new RoutineFramePool(); }
    RoutineFramePool(const RoutineFramePool&) = delete;
    RoutineFramePool& operator=(const RoutineFramePool&) = delete;

    void Retain() { ++references; }
    // Drops one reference; the last frees the pool and every block it kept.
    void Release();

    // A block of at least `bytes`, aligned like operator new's; takes a reference.
    void* Allocate(std::size_t bytes);
    // Takes back a block of Allocate(bytes) and drops its reference.
    void Free(void* block, std::size_t bytes);

    // Blocks kept for reuse.
    int KeptBlocks() const;

private:
    // Sizes are rounded up to a multiple of kStep; larger frames than kStep × kClasses go to the
    // heap each time.
    static constexpr std::size_t kStep = 64;
    static constexpr std::size_t kClasses = 64;
    struct FreeBlock {
        FreeBlock* next;
    };

    RoutineFramePool() = default;
    ~RoutineFramePool();
    static std::size_t ClassOf(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

    std::array<FreeBlock*, kClasses> free{};
    int references = 1;
};

}  // namespace pindrow
