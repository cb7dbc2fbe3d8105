// DriverCallScope: marks the calling thread as inside the graphics driver (GL calls, the buffer
// swap) while it lives, so an allocation counter can tell the driver's allocations (a software
// rasterizer compiles shaders inside draw calls) from the game's own. Scopes nest; the cost is a
// thread-local counter. Wrap the GL calls only, never the game's own work around them.
#pragma once

namespace pindrow {

class DriverCallScope {
public:
    DriverCallScope() { ++depth; }
    ~DriverCallScope() { --depth; }
    DriverCallScope(const DriverCallScope&) = delete;
    DriverCallScope& operator=(const DriverCallScope&) = delete;

    // True while the calling thread is inside a scope.
    static bool Active() { return depth > 0; }

private:
    static inline thread_local int depth = 0;
};

}  // namespace pindrow
