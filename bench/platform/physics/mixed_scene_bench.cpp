// The game's physics mix, stepped at 50 Hz: a capsule character controller walking across a row
// of trigger coins, 50 balls dropped onto the ground and a ragdoll of ten capsules held by
// cone-twist joints falling beside them. Our PhysicsWorld (the controller's sweeps, transform
// sync, step, pose write-back, contact diffing and dispatch of trigger and collision entries)
// against a bare Bullet world of the same bodies, joints and sweeps in the same run. Each
// iteration is an episode of kSteps steps from the same start (reset untimed); step_time is the
// cost of one step.
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace pindrow {
namespace {

// An episode covers 100 * 0.02 = 2 s. The runner advances 0.06 a step, so unblocked it goes from x
// = -6 to 0 and reaches the first six coins (x = -5 to 0).
constexpr int kSteps = 100;
constexpr float kStep = 0.02f;
constexpr int kCoins = 10;
constexpr int kBalls = 50;
constexpr float kBallRadius = 0.25f;

// The controller: a capsule of radius 0.4 and full height 1.8 standing on the ground, walking +x
// at 3 units per second through the coins.
constexpr float kControllerRadius = 0.4f;
constexpr float kControllerHeight = 1.8f;
constexpr float kSkin = 0.02f;
constexpr float kStepOffset = 0.3f;
// The centre sits half the full height (0.9) plus the skin above the ground's top face at y = 0,
// so the capsule starts with a gap of exactly one skin width.
const glm::vec3 kControllerStart{-6.0f, 0.9f + kSkin, 0.0f};
// A displacement per step, not a velocity. The small downward part keeps pressing the controller
// towards the ground so that each move looks for it.
const glm::vec3 kWalk{3.0f * kStep, -0.02f, 0.0f};

glm::vec3 CoinPlace(int i) { return {-5.0f + static_cast<float>(i), 0.9f, 0.0f}; }
// A grid of ten columns and five rows with three alternating heights. Ball 23 starts at x = 3 *
// 0.8 - 4 = -1.6, y = 1 + 2 * 0.5 = 2 and z = 3 + 2 * 0.8 = 4.6. The 0.8 spacing exceeds the ball
// diameter of 0.5, so no two balls overlap at the start.
glm::vec3 BallStart(int i) {
    return {static_cast<float>(i % 10) * 0.8f - 4.0f, 1.0f + static_cast<float>(i % 3) * 0.5f,
            3.0f + static_cast<float>(i / 10) * 0.8f};
}

// The ragdoll's ten capsules (radius 0.1, full height 0.5, upright), each but the pelvis hung from
// its parent by a joint at one end of it (anchor in its own frame).
struct Bone {
    glm::vec3 position;
    // Index into kBones, or -1 for the root. A parent must come before its children, because both
    // worlds look it up among the bones already built.
    int parent;
    // Half the bone height up or down, so the anchor lies at a capsule end. The spine's is 3.0 -
    // 0.25 = 2.75, which is also the pelvis's top end, 2.5 + 0.25.
    float anchorY;
};
constexpr float kBoneRadius = 0.1f;
constexpr float kBoneHeight = 0.5f;
const std::array<Bone, 10> kBones{{
    {{0.0f, 2.5f, -3.0f}, -1, 0.0f},     // pelvis
    {{0.0f, 3.0f, -3.0f}, 0, -0.25f},    // spine
    {{0.0f, 3.5f, -3.0f}, 1, -0.25f},    // head
    {{-0.15f, 2.0f, -3.0f}, 0, 0.25f},   // upper legs
    {{0.15f, 2.0f, -3.0f}, 0, 0.25f},
    {{-0.15f, 1.5f, -3.0f}, 3, 0.25f},   // lower legs
    {{0.15f, 1.5f, -3.0f}, 4, 0.25f},
    {{-0.3f, 2.95f, -3.0f}, 1, 0.25f},   // upper arms
    {{0.3f, 2.95f, -3.0f}, 1, 0.25f},
    {{-0.3f, 2.45f, -3.0f}, 7, 0.25f},   // lower arms
}};
// Both limits are in degrees; the bare world converts them to radians for Bullet.
constexpr float kSwingLimit = 30.0f;
constexpr float kTwistLimit = 20.0f;

// Gives the dispatch of entries a receiver with almost no work of its own, and the totals show
// that contacts really happened during the timed steps.
class EntryCounter : public Behaviour<EntryCounter> {
public:
    int triggers = 0;
    int collisions = 0;
    void OnTriggerEntry(Collider&) override { ++triggers; }
    void OnCollisionEntry(const Collision&) override { ++collisions; }
};

void BM_PindrowMixedSceneStep(benchmark::State& state) {
    Scene scene;
    scene.log.SetMinimumLevel(LogLevel::Error);
    // Scene::Tick is not used here: the loop calls the physics step directly, so the frame time is
    // set by hand.
    scene.time.frameTime = kStep;
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    GameObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {40, 1, 40};
    std::vector<EntryCounter*> coins;
    for (int i = 0; i < kCoins; ++i) {
        GameObject& o = scene.CreateObject("Coin");
        o.GetTransform().SetPosition(CoinPlace(i));
        auto& c = o.AddComponent<BoxCollider>();
        c.size = {0.5f, 0.5f, 0.5f};
        c.isTrigger = true;
        coins.push_back(&o.AddComponent<EntryCounter>());
    }
    GameObject& runner = scene.CreateObject("Runner");
    runner.GetTransform().SetPosition(kControllerStart);
    auto& controller = runner.AddComponent<CharacterController>();
    controller.radius = kControllerRadius;
    controller.height = kControllerHeight;
    controller.skinWidth = kSkin;
    controller.stepOffset = kStepOffset;
    std::vector<GameObject*> moving;
    std::vector<glm::vec3> starts;
    // Only the balls carry a collision counter. The bones are moved and reset with them but do not
    // add to the collision total.
    std::vector<EntryCounter*> heard;
    for (int i = 0; i < kBalls; ++i) {
        GameObject& o = scene.CreateObject("Ball");
        o.GetTransform().SetPosition(BallStart(i));
        o.AddComponent<SphereCollider>().radius = kBallRadius;
        o.AddComponent<Rigidbody>();
        heard.push_back(&o.AddComponent<EntryCounter>());
        moving.push_back(&o);
        starts.push_back(BallStart(i));
    }
    std::vector<GameObject*> bones;
    for (const Bone& b : kBones) {
        GameObject& o = scene.CreateObject("Bone");
        o.GetTransform().SetPosition(b.position);
        auto& capsule = o.AddComponent<CapsuleCollider>();
        capsule.radius = kBoneRadius;
        capsule.height = kBoneHeight;
        o.AddComponent<Rigidbody>();
        if (b.parent >= 0) {
            auto& joint = o.AddComponent<CharacterJoint>();
            // The parent's Rigidbody already exists because kBones lists parents first.
            joint.connectedBody = bones[static_cast<std::size_t>(b.parent)]->GetComponent<Rigidbody>();
            joint.anchor = {0.0f, b.anchorY, 0.0f};
            joint.swingLimit1 = joint.swingLimit2 = kSwingLimit;
            joint.twistLimit = kTwistLimit;
        }
        bones.push_back(&o);
        moving.push_back(&o);
        starts.push_back(b.position);
    }
    // Run once before the loop so that this set-up cost stays out of the first episode; the reset
    // then undoes the movement of this step.
    world.OnPhysicsStep(scene, kStep);  // builds the bodies and joints
    long triggerEntries = 0, collisionEntries = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (EntryCounter* c : coins) c->triggers = 0;
        for (EntryCounter* c : heard) c->collisions = 0;
        runner.GetTransform().SetPosition(kControllerStart);
        for (std::size_t i = 0; i < moving.size(); ++i) {
            // glm's quaternion constructor takes w first, so this is the identity rotation.
            moving[i]->GetTransform().SetPositionAndRotation(starts[i], glm::quat(1, 0, 0, 0));
            auto* rb = moving[i]->GetComponent<Rigidbody>();
            // Without clearing both velocities, an episode would start with the motion left from
            // the previous one and the episodes would not be comparable.
            rb->velocity = glm::vec3(0.0f);
            rb->angularVelocity = glm::vec3(0.0f);
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) {
            controller.Move(kWalk);  // what the runner's component does in its physics step
            world.OnPhysicsStep(scene, kStep);
        }
        state.PauseTiming();
        // The counters are cleared at each reset, so they are added to the totals here, outside
        // the timing, and averaged over the episodes at the end.
        for (EntryCounter* c : coins) triggerEntries += c->triggers;
        for (EntryCounter* c : heard) collisionEntries += c->collisions;
        state.ResumeTiming();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["trigger_entries_per_episode"] = static_cast<double>(triggerEntries) / iterations;
    state.counters["collision_entries_per_episode"] = static_cast<double>(collisionEntries) / iterations;
    state.counters["bodies"] = world.BodyCount();
    // The flags multiply kSteps by the iterations, divide by the elapsed time and invert the
    // result, giving seconds per step. Ten episodes in 1 s are 1000 steps per second, reported as
    // 0.001.
    state.counters["step_time"] = benchmark::Counter(static_cast<double>(kSteps),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_PindrowMixedSceneStep)->Unit(benchmark::kMillisecond);

// The bare world: the same shapes (box margins as our shape cache sets them), masses, damping,
// joint frames and limits; the controller is a kinematic capsule moved by the same three sweeps
// of a walk on flat ground (up by the step offset, across, down), without dispatching anything.
class BareWorld {
public:
    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.getSolverInfo().m_numIterations = 10;
        groundShape.setMargin(0.04f);
        coinShape.setMargin(0.04f);
        Add(groundShape, 0.0f, {0, -0.5f, 0}, 0);
        for (int i = 0; i < kCoins; ++i) Add(coinShape, 0.0f, CoinPlace(i), btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // An explicit group is needed because Bullet's default puts a kinematic body in the static
        // group, which does not pair with other static bodies such as the coins.
        controller = Add(controllerShape, 0.0f, kControllerStart, btCollisionObject::CF_KINEMATIC_OBJECT,
                         btBroadphaseProxy::CharacterFilter, btBroadphaseProxy::AllFilter);
        // Must follow Add: Bullet marks a zero-mass body as sleeping when it is added, and it
        // skips pairs in which both sides sleep. Kept awake, the controller is still tested
        // against the static coins.
        controller->setActivationState(DISABLE_DEACTIVATION);
        for (int i = 0; i < kBalls; ++i) {
            moving.push_back(Add(ballShape, 1.0f, BallStart(i), 0));
            starts.push_back(BallStart(i));
        }
        std::vector<btRigidBody*> bones;
        for (const Bone& b : kBones) {
            btRigidBody* body = Add(boneShape, 1.0f, b.position, 0);
            if (b.parent >= 0) {
                btRigidBody* parent = bones[static_cast<std::size_t>(b.parent)];
                // Twist along the bone (y), swing about x: Bullet's cone twist twists about the
                // frame's x axis.
                const btMatrix3x3 basis(0, 1, 0, 1, 0, 0, 0, 0, -1);
                // The joint frame in world space. The basis maps its x axis to world y and its y
                // axis to world x; the -1 on z keeps it a proper rotation rather than a mirror
                // image.
                const btTransform anchor(basis, btVector3(b.position.x, b.position.y + b.anchorY, b.position.z));
                // Both frames describe the same world anchor from each body's side, so the joint
                // starts without error. For the spine, the anchor at y = 2.75 is -0.25 in its own
                // frame and +0.25 in the pelvis's.
                const btTransform frameA = body->getWorldTransform().inverse() * anchor;
                const btTransform frameB = parent->getWorldTransform().inverse() * anchor;
                auto joint = std::make_unique<btConeTwistConstraint>(*body, *parent, frameA, frameB);
                joint->setLimit(glm::radians(kSwingLimit), glm::radians(kSwingLimit), glm::radians(kTwistLimit));
                // The `true` turns off collisions between the two linked bodies, whose capsules
                // meet at the joint and would otherwise push against it.
                world.addConstraint(joint.get(), true);
                joints.push_back(std::move(joint));
            }
            bones.push_back(body);
            moving.push_back(body);
            starts.push_back(b.position);
        }
    }
    // Joints go first because they refer to the bodies. Both must leave the world here, since the
    // vectors that own them are destroyed before the world is.
    ~BareWorld() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }

    void Reset() {
        Place(*controller, kControllerStart);
        // The first step of an episode therefore makes no upward sweep; its downward sweep finds
        // the ground and sets the flag for the next one.
        grounded = false;
        for (std::size_t i = 0; i < moving.size(); ++i) {
            Place(*moving[i], starts[i]);
            moving[i]->setLinearVelocity(btVector3(0, 0, 0));
            moving[i]->setAngularVelocity(btVector3(0, 0, 0));
            // A body that came to rest may have been put to sleep, and a sleeping body would stay
            // hanging at its start position.
            moving[i]->activate(true);
        }
    }

    // Sweeps the controller first and simulates afterwards, the same order as Move followed by
    // OnPhysicsStep. On flat ground the height is kept: up 0.3, across 0.06, then a drop of up to
    // 0.32 that stops one skin above the ground, after about 0.30.
    void Step() {
        btVector3 at = controller->getWorldTransform().getOrigin();
        const float stepUp = grounded ? kStepOffset : 0.0f;
        at += btVector3(0, Sweep(at, btVector3(0, stepUp, 0)), 0);
        const btVector3 across(kWalk.x, 0, kWalk.z);
        // Sweep returns a distance, so the direction has to be normalised. This relies on kWalk
        // having a horizontal part, as a zero vector has no direction.
        at += across.normalized() * Sweep(at, across);
        const float drop = -kWalk.y + stepUp;
        bool hit = false;
        // The sweep looks two skins further than the drop, so ground just below the resting gap
        // still counts as a hit. A miss returns the whole sweep length, and the min then limits
        // the fall to `drop`.
        const float down = std::min(Sweep(at, btVector3(0, -(drop + 2.0f * kSkin), 0), &hit), drop);
        at -= btVector3(0, down, 0);
        grounded = hit;
        const btTransform pose(btQuaternion::getIdentity(), at);
        controller->setWorldTransform(pose);
        world.updateSingleAabb(controller);
        // With zero substeps Bullet advances by exactly the given time in one step, with no
        // accumulator or interpolation.
        world.stepSimulation(kStep, 0, kStep);
    }

private:
    // The nearest solid body the controller's capsule meets along `delta`, not itself or a trigger.
    struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
        SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
            : ClosestConvexResultCallback(from, to), self(self) {}
        // Replaces the default group and mask test, so the choice depends only on identity and on
        // the no-response flag that marks the coins.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return other != self && !(other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        const btCollisionObject* self;
    };
    // Returns how far the capsule may travel along `delta` while staying one skin short of the
    // obstacle, or the full length if nothing is met. A hit closer than the skin gives 0 rather
    // than a backward move. A near-zero delta returns early and leaves `*hit` untouched, so the
    // caller must initialise it.
    float Sweep(const btVector3& from, const btVector3& delta, bool* hit = nullptr) {
        const float length = delta.length();
        if (length < 1e-6f) return 0.0f;
        const btTransform a(btQuaternion::getIdentity(), from);
        const btTransform b(btQuaternion::getIdentity(), from + delta);
        SweepCallback cb(a.getOrigin(), b.getOrigin(), controller);
        world.convexSweepTest(&controllerShape, a, b, cb, 0.0f);
        if (hit) *hit = cb.hasHit();
        return cb.hasHit() ? std::max(0.0f, cb.m_closestHitFraction * length - kSkin) : length;
    }
    // Builds a body, adds it to the world and keeps ownership in `bodies`. The returned pointer
    // stays valid when that vector grows, because only the owning pointers move. A group of 0
    // selects Bullet's default filtering.
    btRigidBody* Add(btCollisionShape& shape, float mass, glm::vec3 p, int flags,
                     int group = 0, int mask = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        // Bullet scales angular velocity by (1 - damping)^dt each step. This value makes that
        // factor 1 / (1 + 0.05 * 0.02) = 1 / 1.001 per step; the damping itself comes to about
        // 0.049.
        if (mass > 0) body->setDamping(0.0f, 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep));
        if (group != 0) {
            world.addRigidBody(body.get(), group, mask);
        } else {
            world.addRigidBody(body.get());
        }
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }
    void Place(btRigidBody& body, glm::vec3 p) {
        const btTransform t(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        body.setWorldTransform(t);
        // Bullet derives a kinematic body's velocity from the difference between these two
        // transforms. Left stale, the controller's jump back of about 6 units in 0.02 s would read
        // as a speed of 300.
        body.setInterpolationWorldTransform(t);
        // The next sweep runs before the simulation and searches the broadphase, so the boxes must
        // already match the new positions.
        world.updateSingleAabb(&body);
    }

    // Declaration order matters: the world is built from pointers to the four members above it,
    // and the bodies and joints below the shapes are destroyed before the shapes and the world
    // they use.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet's boxes take half extents, so this matches the 40 x 1 x 40 ground of the scene.
    btBoxShape groundShape{btVector3(20, 0.5f, 20)};
    btBoxShape coinShape{btVector3(0.25f, 0.25f, 0.25f)};
    // Bullet's capsule height excludes the round caps: 1.8 - 2 * 0.4 = 1.0 here, and 0.5 - 2 * 0.1
    // = 0.3 for a bone.
    btCapsuleShape controllerShape{kControllerRadius, kControllerHeight - 2.0f * kControllerRadius};
    btSphereShape ballShape{kBallRadius};
    btCapsuleShape boneShape{kBoneRadius, kBoneHeight - 2.0f * kBoneRadius};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btConeTwistConstraint>> joints;
    std::vector<btRigidBody*> moving;
    std::vector<glm::vec3> starts;
    btRigidBody* controller = nullptr;
    bool grounded = false;
};

void BM_BareBulletMixedSceneStep(benchmark::State& state) {
    BareWorld bare;
    // One untimed step, as in the other benchmark, so that first-step work does not fall into the
    // first episode.
    bare.Step();
    for (auto _ : state) {
        state.PauseTiming();
        bare.Reset();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) bare.Step();
    }
    // Computed like the other benchmark's counter, so the two step times can be compared directly.
    state.counters["step_time"] = benchmark::Counter(static_cast<double>(kSteps),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareBulletMixedSceneStep)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pindrow
