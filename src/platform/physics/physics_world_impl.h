// Inside of the physics world, shared by the physics_world*.cpp files of this folder only: the
// Bullet world, the bodies and joints, the shape cache and the contact tracking. Includes Bullet;
// game code never includes this file (it reaches physics through physics_world.h and the
// components). Where each part lives:
//   physics_world.cpp           settings, construction and teardown, the step and pulling poses
//   physics_world_bodies.cpp    body records: attach, detach, rebuild, push, sync before queries
//   physics_world_contacts.cpp  the layer filter, new pairs of a step and their dispatch
//   physics_world_queries.cpp   ray casts and sphere overlaps
//   physics_world_joints.cpp    cone-twist joints
//   shape_cache.cpp             shared collision shapes
//   proxy_pair_cache.cpp        the broadphase's pairs, counted per body
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_collision_matrix.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/proxy_pair_cache.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_cache.h"

namespace pindrow {

struct PhysicsWorld::Impl {
    explicit Impl(Scene& scene);
    ~Impl();

    // Components come and go.
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    void AttachRigidbody(Rigidbody& rigidbody);
    void DetachRigidbody(Rigidbody& rigidbody);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(CharacterJoint& joint);

    // Bodies. A destroyed body's record is kept (up to kMaxSpareBodies) and reset for the next
    // new body, which gets a Bullet body built new when it is first built: colliders that switch
    // on and off make no C++ allocation (Bullet's bodies come from its own aligned allocator).
    static constexpr std::size_t kMaxSpareBodies = 256;
    PhysicsBody& NewBody(GameObject& object);
    void DestroyBody(PhysicsBody& body);
    void MarkDirty(PhysicsBody& body);
    // Takes a dirty body off the dirty list (it is destroyed or about to be rebuilt).
    void ForgetDirty(PhysicsBody& body);
    // True when the object or one of its parents is queued for destruction: its bodies are not
    // built, so a level copy made and replaced within one frame never reaches Bullet.
    static bool Leaving(const GameObject& object);
    // Builds every dirty body except those of leaving objects, which stay dirty (and out of
    // Bullet) until they are destroyed at the end of the frame.
    void RebuildDirty();
    // Takes the bodies of leaving objects out of Bullet before a step, so that a level being
    // replaced this frame neither collides with its successor nor costs the step anything.
    void TakeOutLeaving();
    void Rebuild(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void ApplyBodySettings(PhysicsBody& body, float step);
    btTransform ObjectPose(const PhysicsBody& body) const;
    void SetBodyPose(PhysicsBody& body, const btTransform& pose);
    // Pushes one body's changed settings and transform.
    void Push(PhysicsBody& body, float step);
    // Where the push check finds a body and what it compares, one entry per body in the order of
    // `bodies`: the check loads the body record, the object and the components side by side
    // instead of one after the other.
    struct PushSlot {
        PhysicsBody* body = nullptr;
        const GameObject* object = nullptr;
        // The body's collider and Rigidbody as at its last build: a change of either marks the
        // body dirty, and a dirty body is pushed without looking at them.
        const Collider* collider = nullptr;
        const Rigidbody* rigidbody = nullptr;
    };
    // True when Push would change nothing (see physics_world_bodies.cpp for which bodies qualify);
    // with `placementsChanged` false no transform has changed since the last check.
    static bool Unchanged(const PushSlot& slot, float step, bool placementsChanged);
    // Pushes every body that changed since the last step and notes velocities before the step;
    // true when a body that Bullet moves is awake.
    bool PushChanged(float step);
    // Brings Bullet up to date with the scene before a query: dirty bodies and moved transforms.
    void SyncForQuery();

    // Joints.
    void BuildJoints();
    void DropJoints(PhysicsBody& body);
    bool BuildJoint(CharacterJoint& joint, std::unique_ptr<PhysicsJoint>& out);
    // Frees the joint's constraint and keeps its record for the next joint built.
    void RecycleJoint(std::unique_ptr<PhysicsJoint>& built);

    // The step.
    void Step(float step);
    void PullPoses();
    void ScanContacts();
    void DispatchContacts();

    // Queries.
    static PhysicsBody* BodyOf(const btCollisionObject* object) {
        return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
    }
    static bool Accepts(const PhysicsBody* body, LayerMask mask, QueryTriggers triggers);
    // The shape a collider's description and scale give (clamped), warning once per collider.
    ShapeKey KeyFor(PhysicsBody& body, glm::vec3 scale);
    void Warn(const GameObject& object, const std::string& what);

    Scene& scene;
    // Bullet's objects, built in this order and destroyed in reverse.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    ProxyPairCache pairCache;
    btDbvtBroadphase broadphase{&pairCache};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    struct LayerFilter : btOverlapFilterCallback {
        const PhysicsWorld::Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    } filter;
    ShapeCache shapes;
    btSphereShape bodyOnlyShape{0.05f};  // for a Rigidbody without a collider: it never collides

    LayerCollisionMatrix layerMatrix;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 10;
    uint32_t nextId = 1;
    bool matrixChanged = false;
    // A body was built, rebuilt or taken out of Bullet since the contacts were last scanned.
    bool bodiesChanged = false;
    // Transform::LatestStamp() when every body last had its transform version compared.
    uint64_t comparedStamp = 0;

    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<PushSlot> pushSlots;  // parallel to bodies
    std::vector<std::unique_ptr<PhysicsBody>> spareBodies;  // reset records without a Bullet body
    std::vector<PhysicsBody*> dirtyBodies;  // built from the back; null where one was taken off
    std::vector<PhysicsBody*> heldBodies;  // scratch of RebuildDirty

    struct JointSlot {
        CharacterJoint* component = nullptr;
        std::unique_ptr<PhysicsJoint> built;
    };
    std::vector<JointSlot> joints;
    // Records of dropped joints without their constraint, taken by the next joints built.
    std::vector<std::unique_ptr<PhysicsJoint>> spareJoints;
    bool jointsPending = false;

    // Contact tracking: the touching pairs of this step and the last, sorted by key.
    struct Pair {
        uint64_t key = 0;
        btPersistentManifold* manifold = nullptr;
        friend bool operator<(const Pair& l, const Pair& r) { return l.key < r.key; }
    };
    std::vector<Pair> currentPairs, previousPairs;
    struct Side {
        Ref<Collider> collider;
        uint32_t id = 0;
        Collision collision;
    };
    struct Entry {
        bool trigger = false;
        Side first, second;  // first has the lower id and hears first
    };
    std::vector<Entry> entries;
    std::vector<PhysicsBody*> overlapScratch;
};

}  // namespace pindrow
