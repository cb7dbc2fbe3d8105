// CharacterJoint: a ball-and-socket joint with a swing cone and a twist limit between this
// object's Rigidbody and a connected one (or the world), as ragdolls need. Built by the world
// once both bodies are simulated; the pose at that moment is the joint's rest pose.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace pindrow {

class Rigidbody;
struct PhysicsJoint;

class CharacterJoint : public Behaviour<CharacterJoint> {
public:
    CharacterJoint() = default;
    // A copy keeps the settings (the connected body is remapped by Scene::Copy), no Bullet state.
    CharacterJoint(const CharacterJoint& other);
    ~CharacterJoint() override;

    // The body this one hangs on; empty: the joint holds it to a fixed point of the world.
    Ref<Rigidbody> connectedBody;
    // Joint position in this object's local space.
    glm::vec3 anchor{0.0f};
    // Twist axis in this object's local space (usually along the bone).
    glm::vec3 axis{0.0f, 1.0f, 0.0f};
    // An axis across the twist axis, in local space, fixing the two swing directions.
    glm::vec3 swingAxis{1.0f, 0.0f, 0.0f};
    // Largest swing about swingAxis and about the third axis, in degrees (0–180).
    float swingLimit1 = 30.0f;
    float swingLimit2 = 30.0f;
    // Largest twist either way about the twist axis, in degrees (0–180).
    float twistLimit = 20.0f;
    // Whether the two jointed bodies still collide with each other.
    bool enableCollision = false;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(connectedBody); }

    // True while the Bullet constraint exists (both bodies simulated).
    bool IsBuilt() const { return joint != nullptr; }

private:
    friend struct PhysicsJoint;
    friend class PhysicsWorld;
    PhysicsJoint* joint = nullptr;  // owned by the world
    bool registered = false;
};

}  // namespace pindrow
