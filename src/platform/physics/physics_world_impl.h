// Inside of the physics world, shared by the .cpp files of this folder only: the Bullet objects,
// the body and joint records, the shape cache and the contact tracking. Includes Bullet; game
// code never includes this file (it reaches physics through physics_world.h and the components).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/layer_collision_matrix.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pindrow {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Smallest size, radius or mass the world accepts from content.
constexpr float kMinPhysicsValue = 1e-3f;

// How the world treats a body.
enum class BodyKind : uint8_t {
    Static,        // a collider without a body, never moved since it was added
    MovingStatic,  // a collider without a body whose transform moved: kinematic from then on
    Kinematic,     // a Rigidbody with isKinematic
    Dynamic,       // a Rigidbody simulated by Bullet
    Controller,    // a CharacterController: kinematic and upright
};

// A shape as the cache shares it: the kind and its scaled, clamped dimensions.
struct ShapeKey {
    ColliderShape shape = ColliderShape::Box;
    int direction = 1;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    friend bool operator<(const ShapeKey& l, const ShapeKey& r) {
        if (l.shape != r.shape) return l.shape < r.shape;
        if (l.direction != r.direction) return l.direction < r.direction;
        if (l.a != r.a) return l.a < r.a;
        if (l.b != r.b) return l.b < r.b;
        return l.c < r.c;
    }
};

// Collision shapes shared by every body with the same key. A shape whose last user let go is
// kept for the next body with its key (colliders that switch on and off build nothing again), up
// to kMaxUnused such shapes; beyond that a shape is freed with its last user. The entries are a
// sorted list with room reserved up front, so a key seen for the first time adds no list node.
class ShapeCache {
public:
    static constexpr int kMaxUnused = 256;
    // Entries the list has room for before it grows.
    static constexpr int kReserved = 1024;

    ShapeCache() { shapes.reserve(kReserved); }

    btCollisionShape* Acquire(const ShapeKey& key);
    void Release(const ShapeKey& key);
    // Shapes held, with users or kept for reuse.
    int Count() const { return static_cast<int>(shapes.size()); }

private:
    struct Entry {
        ShapeKey key;
        std::unique_ptr<btCollisionShape> shape;
        int users = 0;
    };
    // The entry of `key`, or the place where it belongs.
    std::vector<Entry>::iterator Find(const ShapeKey& key);

    std::vector<Entry> shapes;  // sorted by key
    int unused = 0;             // entries with no users, kept for reuse
};

// The Bullet side of one game object's collider and/or rigid body.
struct PhysicsBody {
    std::unique_ptr<btRigidBody> rb;
    GameObject* object = nullptr;
    Collider* collider = nullptr;    // the simulated collider, or nullptr (a body without one)
    Rigidbody* rigidbody = nullptr;  // the live Rigidbody, or nullptr (static)
    btCollisionShape* shape = nullptr;
    ShapeKey shapeKey{};
    bool hasShapeKey = false;
    ColliderShapeDesc desc{};
    glm::vec3 center{0.0f};   // the collider's centre when the shape was built
    glm::vec3 scale{1.0f};    // the object's lossy scale when the shape was built
    glm::vec3 offset{0.0f};   // centre × scale: body origin relative to the object, in its frame
    uint32_t id = 0;          // creation order, for deterministic contact order
    int index = -1;           // position in Impl::bodies
    int layer = 0;
    BodyKind kind = BodyKind::Static;
    bool trigger = false;
    bool inWorld = false;
    bool dirty = false;
    bool moved = false;       // a static collider that has been moved since it was added
    uint64_t syncedVersion = 0;
    // Rigidbody settings as last given to Bullet.
    float appliedMass = -1.0f, appliedDrag = -1.0f, appliedAngularDrag = -1.0f, appliedStep = -1.0f;
    bool appliedGravity = true, appliedFreeze = false;
    glm::vec3 pulledVelocity{0.0f}, pulledAngular{0.0f}, preStepVelocity{0.0f};

    bool Simulated() const { return kind == BodyKind::Dynamic || kind == BodyKind::Kinematic; }
};

// A built cone-twist constraint between two bodies (b null: the world).
struct PhysicsJoint {
    std::unique_ptr<btConeTwistConstraint> constraint;
    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;
};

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

    // Bodies. A destroyed body's record and Bullet body are kept (up to kMaxSpareBodies) and
    // made fresh for the next new body, so colliders that switch on and off allocate nothing.
    static constexpr std::size_t kMaxSpareBodies = 256;
    PhysicsBody& NewBody(GameObject& object);
    void DestroyBody(PhysicsBody& body);
    void MarkDirty(PhysicsBody& body);
    void Rebuild(PhysicsBody& body);
    void RemoveFromWorld(PhysicsBody& body);
    void ApplyBodySettings(PhysicsBody& body, float step);
    btTransform ObjectPose(const PhysicsBody& body) const;
    void SetBodyPose(PhysicsBody& body, const btTransform& pose);
    // Pushes one body's changed settings and transform; true when it changed anything.
    void Push(PhysicsBody& body, float step);
    // Brings Bullet up to date with the scene before a query: dirty bodies and moved transforms.
    void SyncForQuery();

    // Joints.
    void BuildJoints();
    void DropJoints(PhysicsBody& body);
    bool BuildJoint(CharacterJoint& joint, std::unique_ptr<PhysicsJoint>& out);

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
    btDbvtBroadphase broadphase;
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

    std::vector<std::unique_ptr<PhysicsBody>> bodies;
    std::vector<std::unique_ptr<PhysicsBody>> spareBodies;  // reset records, out of the world
    std::vector<PhysicsBody*> dirtyBodies;

    struct JointSlot {
        CharacterJoint* component = nullptr;
        std::unique_ptr<PhysicsJoint> built;
    };
    std::vector<JointSlot> joints;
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
