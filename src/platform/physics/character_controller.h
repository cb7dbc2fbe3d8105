// CharacterController: an upright capsule moved by Move(motion) with collide-and-slide done by
// Bullet convex sweeps. It climbs steps up to stepOffset, treats slopes steeper than slopeLimit
// as walls, and reports every collider it runs into through OnControllerHit on its object.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/physics/collider.h"
#include "platform/physics/controller_hit.h"

namespace pindrow {

// Where a Move touched something (bits).
enum ControllerCollisionFlags : uint32_t {
    kControllerCollidedNone = 0,
    kControllerCollidedSides = 1u << 0,
    kControllerCollidedAbove = 1u << 1,
    kControllerCollidedBelow = 1u << 2,
};

class CharacterController : public Behaviour<CharacterController, Collider> {
public:
    // Radius of the capsule in local units (the largest horizontal scale applies).
    float radius = 0.5f;
    // Full height including the caps, in local units (the vertical scale applies).
    float height = 2.0f;
    // Highest step, in world units above the capsule's bottom, that a move walks up.
    float stepOffset = 0.3f;
    // Steepest walkable slope in degrees; steeper surfaces block like walls.
    float slopeLimit = 45.0f;
    // Gap kept between the capsule and what it touches, in world units.
    float skinWidth = 0.02f;

    // Moves the object by `motion` (world units), sliding along what it meets, and dispatches
    // OnControllerHit to this object's enabled components for each collider met. Returns
    // kControllerCollided* bits. Does nothing while the controller is disabled.
    uint32_t Move(glm::vec3 motion);
    // True when the last Move ended standing on a walkable surface.
    bool IsGrounded() const { return grounded; }
    // Displacement of the last Move divided by the frame time.
    glm::vec3 Velocity() const { return lastVelocity; }
    // Bits of the last Move.
    uint32_t LastCollisionFlags() const { return lastFlags; }

    // The controller's capsule for the world (always upright, along y).
    ColliderShapeDesc ShapeDesc() const override {
        return {ColliderShape::Capsule, {radius, height, 0.0f}, 1};
    }
    bool IsController() const override { return true; }

private:
    bool grounded = false;
    uint32_t lastFlags = 0;
    glm::vec3 lastVelocity{0.0f};
};

}  // namespace pindrow
