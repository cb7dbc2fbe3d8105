// What a collision entry hands to the components of each object involved: the other collider,
// its body, the relative velocity before the step and up to four contact points (no allocation).
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace pindrow {

class Collider;
class Rigidbody;
class GameObject;

// One point of contact between two colliders, in world space.
struct ContactPoint {
    glm::vec3 point{0.0f};   // midway between the two surfaces
    glm::vec3 normal{0.0f};  // unit, pointing from the other collider toward this one
    float separation = 0.0f; // negative when the shapes overlap
};

struct Collision {
    static constexpr int kMaxContacts = 4;

    Collider* collider = nullptr;    // the other collider; never null inside OnCollisionEntry
    Rigidbody* rigidbody = nullptr;  // the other collider's body, or nullptr for a static collider
    glm::vec3 relativeVelocity{0.0f};  // this body's velocity minus the other's, before the step
    std::array<ContactPoint, kMaxContacts> contacts{};
    int contactCount = 0;

    // The other collider's object.
    GameObject& Object() const;
};

}  // namespace pindrow
