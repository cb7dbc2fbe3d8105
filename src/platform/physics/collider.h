// Collider: the base of the box, sphere and capsule colliders and of the character controller.
// Enabling one puts its shape into the scene's PhysicsWorld; an object with a live Rigidbody
// makes it simulated, otherwise it is static (and follows its transform when moved).
#pragma once

#include <glm/glm.hpp>

#include "platform/core/component.h"

namespace pindrow {

class Rigidbody;
struct PhysicsBody;

// The shape kinds the world knows.
enum class ColliderShape { Box, Sphere, Capsule };

// A collider's shape in the object's local units, before the object's scale is applied.
struct ColliderShapeDesc {
    ColliderShape shape = ColliderShape::Box;
    glm::vec3 dims{1.0f};  // box: size; sphere: (radius, 0, 0); capsule: (radius, height, 0)
    int direction = 1;     // capsule axis: 0 = x, 1 = y, 2 = z
    friend bool operator==(const ColliderShapeDesc&, const ColliderShapeDesc&) = default;
};

class Collider : public Component {
public:
    Collider() = default;
    // A copy keeps the settings and none of the Bullet state.
    Collider(const Collider& other);
    ~Collider() override;

    // Centre of the shape in the object's local space (scaled with the object).
    glm::vec3 center{0.0f};
    // A trigger reports entries but does not push anything.
    bool isTrigger = false;

    void OnEnable() override;
    void OnDisable() override;

    // The shape in local units; read by the world before every step (edits take effect then).
    virtual ColliderShapeDesc ShapeDesc() const = 0;
    // True for the character controller, which the world keeps upright and kinematic.
    virtual bool IsController() const { return false; }

    // The live Rigidbody that simulates this collider, or nullptr when it is static.
    Rigidbody* AttachedRigidbody() const;
    // World-space centre of the collider's shape (the object's position when not in the world).
    glm::vec3 WorldCenter() const;

private:
    friend struct PhysicsBody;
    friend class PhysicsWorld;
    friend class CharacterController;
    PhysicsBody* body = nullptr;  // owned by the world; set while enabled
    bool warnedBadShape = false;
};

}  // namespace pindrow
