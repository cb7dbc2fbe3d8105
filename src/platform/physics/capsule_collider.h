// CapsuleCollider: a capsule (a cylinder with half-sphere caps) along one local axis, centred on
// Collider::center. Leans on Collider (collider.h) for how the world adds and removes it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"

namespace pindrow {

class CapsuleCollider : public Behaviour<CapsuleCollider, Collider> {
public:
    // Radius of the caps in local units (> 0).
    float radius = 0.5f;
    // Full length including both caps, in local units; shorter than 2 × radius makes a sphere.
    float height = 2.0f;
    // Axis of the capsule: 0 = x, 1 = y, 2 = z.
    int direction = 1;

    // This collider's shape for the world.
    ColliderShapeDesc ShapeDesc() const override {
        return {ColliderShape::Capsule, {radius, height, 0.0f}, direction};
    }
};

}  // namespace pindrow
