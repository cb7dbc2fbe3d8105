// Which pairs of the 32 layers collide with each other; symmetric, every pair on by default.
// The physics world filters contacts, triggers and controller sweeps with it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/layers.h"

namespace pindrow {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix() { rows.fill(0xffffffffu); }
    // True when objects on layers a and b collide (false for layers outside 0–31).
    bool Collides(int a, int b) const {
        return a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount && ((rows[a] >> b) & 1u);
    }
    // Sets both (a, b) and (b, a); layers outside 0–31 are ignored.
    void Set(int a, int b, bool collide) {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
        if (collide) {
            rows[a] |= 1u << b;
            rows[b] |= 1u << a;
        } else {
            rows[a] &= ~(1u << b);
            rows[b] &= ~(1u << a);
        }
    }
    // The layers that collide with `layer`.
    LayerMask Row(int layer) const { return layer >= 0 && layer < kLayerCount ? LayerMask{rows[layer]} : LayerMask{}; }

private:
    std::array<uint32_t, kLayerCount> rows{};
};

}  // namespace pindrow
