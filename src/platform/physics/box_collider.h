// BoxCollider: a box collision shape centred on Collider::center.
// Leans on Collider (collider.h) for how the world adds, simulates and removes it.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"

namespace pindrow {

class BoxCollider : public Behaviour<BoxCollider, Collider> {
public:
    // Full size of the box in local units (each component > 0).
    glm::vec3 size{1.0f};

    // This collider's shape for the world.
    ColliderShapeDesc ShapeDesc() const override { return {ColliderShape::Box, size, 1}; }
};

}  // namespace pindrow
