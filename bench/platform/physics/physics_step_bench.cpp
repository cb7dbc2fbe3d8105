// One physics step at 50 Hz of 100 dynamic boxes falling among 200 static colliders (posts and
// trigger coins) onto a ground: our PhysicsWorld (transform sync, step, pose write-back, contact
// diffing and dispatch) against a bare Bullet world of the same bodies. Each crate falls through
// the trigger coin under it on its way to the ground (the posts stand between the columns), so
// every episode dispatches trigger entries. Each iteration is an episode of kSteps steps from the
// same start (reset untimed), so bodies fall, hit and settle as in play; step_time is the cost of
// one step. settled:1 times the same world after ten seconds, when the bodies have come to rest.
// The game's mix (a character controller walking through coins, 50 balls and a ragdoll) is in
// mixed_scene_bench.cpp.
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pindrow {
namespace {

constexpr int kSteps = 100;
constexpr float kStep = 0.02f;

// Crates in ten rows of ten, 1.5 apart, starting clear above the coins; statics in the same rows,
// twice as dense: coins (even i) right under a crate column, posts (odd i) halfway between two.
glm::vec3 DynamicStart(int i) { return {(i % 10) * 1.5f - 7.0f, 1.5f + (i / 10) * 0.4f, (i / 10) * 1.5f - 7.0f}; }
glm::vec3 StaticPlace(int i) { return {(i % 20) * 0.75f - 7.0f, 0.5f, (i / 20) * 1.5f - 7.0f}; }
bool IsTrigger(int i) { return i % 2 == 0; }

class EntryCounter : public Behaviour<EntryCounter> {
public:
    int entries = 0;
    void OnTriggerEntry(Collider&) override { ++entries; }
    void OnCollisionEntry(const Collision&) override { ++entries; }
};

void BM_PindrowPhysicsStep(benchmark::State& state) {
    Scene scene;
    scene.log.SetMinimumLevel(LogLevel::Error);
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    std::vector<EntryCounter*> coins;
    GameObject& ground = scene.CreateObject("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {40, 1, 40};
    for (int i = 0; i < 200; ++i) {
        GameObject& o = scene.CreateObject(IsTrigger(i) ? "Coin" : "Post");
        o.GetTransform().SetPosition(StaticPlace(i));
        auto& c = o.AddComponent<BoxCollider>();
        c.size = {0.3f, 1.0f, 0.3f};
        c.isTrigger = IsTrigger(i);
        if (c.isTrigger) coins.push_back(&o.AddComponent<EntryCounter>());
    }
    std::vector<GameObject*> crates;
    for (int i = 0; i < 100; ++i) {
        GameObject& o = scene.CreateObject("Crate");
        o.GetTransform().SetPosition(DynamicStart(i));
        o.AddComponent<BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        o.AddComponent<Rigidbody>();
        o.AddComponent<EntryCounter>();
        crates.push_back(&o);
    }
    world.OnPhysicsStep(scene, kStep);  // builds the bodies
    long entries = 0;
    long triggerEntries = 0;
    const bool settled = state.range(0) == 1;
    if (settled) {
        for (int s = 0; s < 500; ++s) world.OnPhysicsStep(scene, kStep);
    }
    for (GameObject* o : crates) o->GetComponent<EntryCounter>()->entries = 0;
    for (EntryCounter* c : coins) c->entries = 0;
    int awake = 0;
    for (GameObject* o : crates) awake += o->GetComponent<Rigidbody>()->IsSleeping() ? 0 : 1;
    state.counters["awake_at_start"] = awake;
    for (auto _ : state) {
        if (settled) {
            for (int s = 0; s < kSteps; ++s) world.OnPhysicsStep(scene, kStep);
            continue;
        }
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) {
            crates[static_cast<std::size_t>(i)]->GetTransform().SetPositionAndRotation(DynamicStart(i), glm::quat(1, 0, 0, 0));
            auto* rb = crates[static_cast<std::size_t>(i)]->GetComponent<Rigidbody>();
            rb->velocity = glm::vec3(0.0f);
            rb->angularVelocity = glm::vec3(0.0f);
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world.OnPhysicsStep(scene, kStep);
    }
    for (GameObject* o : crates) entries += o->GetComponent<EntryCounter>()->entries;
    for (EntryCounter* c : coins) triggerEntries += c->entries;
    state.counters["entries_per_episode"] = static_cast<double>(entries) / static_cast<double>(state.iterations());
    state.counters["trigger_entries_per_episode"] =
        static_cast<double>(triggerEntries) / static_cast<double>(state.iterations());
    // Seconds per step (iterations × kSteps steps), printed with its own unit prefix.
    state.counters["step_time"] = benchmark::Counter(static_cast<double>(kSteps),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_PindrowPhysicsStep)->ArgName("settled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getSolverInfo().m_numIterations = 10;
    btBoxShape groundShape(btVector3(20, 0.5f, 20));
    btBoxShape postShape(btVector3(0.15f, 0.5f, 0.15f));
    postShape.setMargin(0.03f);
    btBoxShape crateShape(btVector3(0.25f, 0.25f, 0.25f));
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto add = [&](btCollisionShape& shape, float mass, glm::vec3 p, int flags) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        // The damping our world gives a Rigidbody's default angular drag (0.05 per second).
        if (mass > 0) body->setDamping(0.0f, 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep));
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    };
    add(groundShape, 0, {0, -0.5f, 0}, 0);
    for (int i = 0; i < 200; ++i) {
        add(postShape, 0, StaticPlace(i), IsTrigger(i) ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    }
    std::vector<btRigidBody*> crates;
    for (int i = 0; i < 100; ++i) crates.push_back(add(crateShape, 1, DynamicStart(i), 0));
    const bool settled = state.range(0) == 1;
    if (settled) {
        for (int s = 0; s < 500; ++s) world.stepSimulation(kStep, 0, kStep);
    }
    int awake = 0;
    for (btRigidBody* b : crates) awake += b->isActive() ? 1 : 0;
    state.counters["awake_at_start"] = awake;
    for (auto _ : state) {
        if (settled) {
            for (int s = 0; s < kSteps; ++s) world.stepSimulation(kStep, 0, kStep);
            continue;
        }
        state.PauseTiming();
        for (int i = 0; i < 100; ++i) {
            const glm::vec3 p = DynamicStart(i);
            btTransform t(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            btRigidBody* b = crates[static_cast<std::size_t>(i)];
            b->setWorldTransform(t);
            b->setInterpolationWorldTransform(t);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->activate(true);
            world.updateSingleAabb(b);
        }
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) world.stepSimulation(kStep, 0, kStep);
    }
    state.counters["step_time"] = benchmark::Counter(static_cast<double>(kSteps),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
    for (auto& b : bodies) world.removeRigidBody(b.get());
}
BENCHMARK(BM_BareBulletStep)->ArgName("settled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pindrow
