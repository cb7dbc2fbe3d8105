// What the physics world pays when a level is replaced, next to a steady frame. A level is a
// template of kStatics static boxes (floor tiles and walls), kCoins trigger coins and kCrates
// crates, under one root; a ball rolls across it and stays from level to level. The change is
// made as the game's flow makes it after a win: the next level is prepared twice in one frame
// (copy A replaces the old copy, copy B replaces A), then the frame runs (step, then the old copy
// and A are removed) and the next frame starts the new level for good. change_us is the copies
// plus those two frames, steady_us one frame of play, and bare_bullet_us a bare Bullet
// world doing the least a level change can do with the same bodies: remove the old level's,
// add the new level's and step twice.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace pindrow {
namespace {

constexpr float kStep = 0.02f;
constexpr int kStatics = 120;
constexpr int kCoins = 30;
constexpr int kCrates = 8;
constexpr int kSteadyFrames = 20;

glm::vec3 StaticPlace(int i) { return {static_cast<float>(i % 4) * 2.0f - 3.0f, -0.5f, static_cast<float>(i / 4) * 2.0f}; }
glm::vec3 CoinPlace(int i) { return {static_cast<float>(i % 3) - 1.0f, 0.6f, static_cast<float>(i) * 2.0f + 1.0f}; }
glm::vec3 CratePlace(int i) { return {2.0f, 0.5f, static_cast<float>(i) * 6.0f + 3.0f}; }

GameObject& BuildLevel(Scene& scene) {
    GameObject& level = scene.CreateTemplate("Level");
    for (int i = 0; i < kStatics; ++i) {
        GameObject& tile = scene.CreateObject("Tile", &level);
        tile.GetTransform().SetLocalPosition(StaticPlace(i));
        tile.AddComponent<BoxCollider>().size = {2.0f, 1.0f, 2.0f};
    }
    for (int i = 0; i < kCoins; ++i) {
        GameObject& coin = scene.CreateObject("Coin", &level);
        coin.GetTransform().SetLocalPosition(CoinPlace(i));
        auto& c = coin.AddComponent<SphereCollider>();
        c.radius = 0.3f;
        c.isTrigger = true;
    }
    for (int i = 0; i < kCrates; ++i) {
        GameObject& crate = scene.CreateObject("Crate", &level);
        crate.GetTransform().SetLocalPosition(CratePlace(i));
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>();
    }
    return level;
}

double Micros(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

void PindrowChanges(benchmark::State& state, double& changeUs, double& steadyUs, int& bodies) {
    Scene scene(1);
    scene.time.physicsStep = kStep;
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    GameObject& level = BuildLevel(scene);
    GameObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    ball.AddComponent<SphereCollider>().radius = 0.5f;
    ball.AddComponent<Rigidbody>().velocity = {0.0f, 0.0f, 2.0f};
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    GameObject* current = &scene.Copy(level, glm::vec3(0.0f), identity);
    for (int i = 0; i < 10; ++i) scene.Tick(kStep);
    bodies = world.BodyCount();

    double change = 0.0, steady = 0.0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        GameObject& first = scene.Copy(level, glm::vec3(0.0f), identity);
        scene.Destroy(*current);
        GameObject& second = scene.Copy(level, glm::vec3(0.0f), identity);
        scene.Destroy(first);
        scene.Tick(kStep);
        scene.Tick(kStep);
        const double us = Micros(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(us * 1e-6);
        change += us;
        current = &second;

        state.PauseTiming();
        // The ball back at the start, and the memory of the removed copies freed, untimed.
        ball.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
        ball.GetComponent<Rigidbody>()->velocity = {0.0f, 0.0f, 2.0f};
        for (int i = 0; i < 8; ++i) scene.Tick(kStep);
        const auto steadyStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kSteadyFrames; ++i) scene.Tick(kStep);
        steady += Micros(std::chrono::steady_clock::now() - steadyStart) / kSteadyFrames;
        ++runs;
        state.ResumeTiming();
    }
    changeUs = runs ? change / runs : 0.0;
    steadyUs = runs ? steady / runs : 0.0;
}

// The same bodies in a bare Bullet world.
struct BareLevel {
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

struct BareWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape tile{btVector3(1.0f, 0.5f, 1.0f)};
    btSphereShape coin{0.3f};
    btBoxShape crate{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ballShape{0.5f};
    std::unique_ptr<btRigidBody> ball;

    BareWorld() {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        btVector3 inertia;
        ballShape.calculateLocalInertia(1.0f, inertia);
        ball = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &ballShape, inertia));
        ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.5f, 0.0f)));
        ball->setLinearVelocity(btVector3(0.0f, 0.0f, 2.0f));
        world.addRigidBody(ball.get());
    }
    btRigidBody& Add(BareLevel& level, btCollisionShape& shape, float mass, glm::vec3 at) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f) shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        level.bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& body = *level.bodies.back();
        world.addRigidBody(&body);
        return body;
    }
    void Build(BareLevel& level) {
        level.bodies.reserve(kStatics + kCoins + kCrates);
        for (int i = 0; i < kStatics; ++i) Add(level, tile, 0.0f, StaticPlace(i));
        for (int i = 0; i < kCoins; ++i) {
            btRigidBody& c = Add(level, coin, 0.0f, CoinPlace(i));
            c.setCollisionFlags(c.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        for (int i = 0; i < kCrates; ++i) Add(level, crate, 1.0f, CratePlace(i));
    }
    void Remove(BareLevel& level) {
        for (auto& body : level.bodies) world.removeRigidBody(body.get());
        level.bodies.clear();
    }
};

double BareBulletChanges(int iterations) {
    BareWorld bare;
    auto current = std::make_unique<BareLevel>();
    bare.Build(*current);
    for (int i = 0; i < 10; ++i) bare.world.stepSimulation(kStep, 0, kStep);
    double total = 0.0;
    for (int n = 0; n < iterations; ++n) {
        auto next = std::make_unique<BareLevel>();
        const auto start = std::chrono::steady_clock::now();
        bare.Remove(*current);
        bare.Build(*next);
        bare.world.stepSimulation(kStep, 0, kStep);
        bare.world.stepSimulation(kStep, 0, kStep);
        total += Micros(std::chrono::steady_clock::now() - start);
        current = std::move(next);
        bare.ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, 0.5f, 0.0f)));
        bare.ball->setLinearVelocity(btVector3(0.0f, 0.0f, 2.0f));
        bare.ball->activate(true);
        for (int i = 0; i < 8; ++i) bare.world.stepSimulation(kStep, 0, kStep);
    }
    return iterations ? total / iterations : 0.0;
}

void BM_PhysicsLevelChange(benchmark::State& state) {
    double changeUs = 0.0, steadyUs = 0.0;
    int bodies = 0;
    PindrowChanges(state, changeUs, steadyUs, bodies);
    state.counters["change_us"] = changeUs;
    state.counters["steady_us"] = steadyUs;
    state.counters["bare_bullet_us"] = BareBulletChanges(static_cast<int>(state.iterations()));
    state.counters["bodies"] = bodies;
}
BENCHMARK(BM_PhysicsLevelChange)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pindrow
