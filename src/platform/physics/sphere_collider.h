// SphereCollider: a sphere centred on Collider::center; the largest axis of the object's scale
// applies. Leans on Collider (collider.h) for how the world adds and removes it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"

namespace pindrow {

class SphereCollider : public Behaviour<SphereCollider, Collider> {
public:
    // Radius in local units (> 0).
    float radius = 0.5f;

    // This collider's shape for the world.
    ColliderShapeDesc ShapeDesc() const override { return {ColliderShape::Sphere, {radius, 0.0f, 0.0f}, 1}; }
};

}  // namespace pindrow
