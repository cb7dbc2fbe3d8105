// PhysicsBody and PhysicsJoint: the Bullet side of one game object's collider and rigid body, and
// of one joint, as the physics world keeps them. Inside of the physics folder (it includes Bullet).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_cache.h"

namespace pindrow {

// How the world treats a body.
enum class BodyKind : uint8_t {
    Static,        // a collider without a body, never moved since it was added
    MovingStatic,  // a collider without a body whose transform moved: kinematic from then on
    Kinematic,     // a Rigidbody with isKinematic
    Dynamic,       // a Rigidbody simulated by Bullet
    Controller,    // a CharacterController: kinematic and upright
};

// What the contact scan needs of a body, kept on its Bullet body (user index 3) so that the scan
// reads only memory the step has just used. Bullet's default user index is -1: not one of ours.
enum ContactFlags : int {
    kContactCollider = 1,    // the body has a collider
    kContactTrigger = 2,     // ... which is a trigger
    kContactDynamic = 4,     // Bullet moves it
    kContactController = 8,  // a character controller
};

// The Bullet side of one game object's collider and/or rigid body. What the world compares
// before every step comes first, so that a static collider's check reads one cache line and a
// dynamic body's two.
struct alignas(64) PhysicsBody {
    GameObject* object = nullptr;
    Collider* collider = nullptr;    // the simulated collider, or nullptr (a body without one)
    uint64_t syncedVersion = 0;
    // The shape fields of a box, sphere or capsule collider as raw memory, and a copy of them
    // from when the shape was built: the edit check compares them without a virtual call.
    const void* shapeFields = nullptr;
    std::array<unsigned char, 12> shapeCopy{};
    glm::vec3 center{0.0f};   // the collider's centre when the shape was built
    int layer = 0;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool dirty = false;
    uint8_t shapeBytes = 0;   // how many bytes of shapeFields to compare (0: use desc)
    bool inWorld = false;
    ColliderShapeDesc desc{};
    // Rigidbody settings as last given to Bullet, and velocities as last written back.
    Rigidbody* rigidbody = nullptr;  // the live Rigidbody, or nullptr (static)
    std::unique_ptr<btRigidBody> rb;
    float appliedMass = -1.0f, appliedDrag = -1.0f, appliedAngularDrag = -1.0f, appliedStep = -1.0f;
    glm::vec3 pulledVelocity{0.0f}, pulledAngular{0.0f};
    bool appliedGravity = true, appliedFreeze = false;
    bool parented = false;      // the object had a parent when last pushed (its pose can move with it)
    bool pulledAsleep = false;  // asleep when its pose and velocities were last written back
    bool moved = false;         // a static collider that has been moved since it was added
    glm::vec3 preStepVelocity{0.0f};
    btCollisionShape* shape = nullptr;
    ShapeKey shapeKey{};
    bool hasShapeKey = false;
    glm::vec3 scale{1.0f};    // the object's lossy scale when the shape was built
    glm::vec3 offset{0.0f};   // centre × scale: body origin relative to the object, in its frame
    uint32_t id = 0;          // creation order, for deterministic contact order
    int index = -1;           // position in Impl::bodies
    int pairCount = 0;        // broadphase pairs that hold the body (ProxyPairCache)
    int dirtyIndex = -1;      // position in Impl::dirtyBodies while dirty

    bool Simulated() const { return kind == BodyKind::Dynamic || kind == BodyKind::Kinematic; }
};

// A built cone-twist constraint between two bodies (b null: the world).
struct PhysicsJoint {
    std::unique_ptr<btConeTwistConstraint> constraint;
    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;
};

}  // namespace pindrow
