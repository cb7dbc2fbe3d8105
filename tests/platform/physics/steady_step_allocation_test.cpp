// Steady physics steps allocate nothing in our layer: a replacement of the global operator new
// of this test binary counts calls while a settled scene of 100 bodies and 200 colliders steps.
// Bullet's own pools (btAlignedAlloc over malloc) are not counted: only C++ allocations are.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "physics_scene.h"

// GCC sees malloc inside the replaced operator new and free inside the replaced delete, and at
// -O2 wrongly calls the pair mismatched once both are inlined into gtest's factory.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace pindrow::testing {
namespace {

// Counts entries without allocating, so that only the physics layer is measured.
class EntryCounter : public Behaviour<EntryCounter> {
public:
    int triggers = 0;
    int collisions = 0;
    void OnTriggerEntry(Collider&) override { ++triggers; }
    void OnCollisionEntry(const Collision&) override { ++collisions; }
};

TEST_F(PhysicsTest, SteadyStepsMakeNoHeapAllocations) {
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    for (int i = 0; i < 100; ++i) {
        GameObject& o = Box("Crate", {(i % 10) * 3.0f - 15.0f, 1.0f + (i / 10) * 0.1f, (i / 10) * 3.0f - 15.0f}, {1, 1, 1});
        Body(o);
        o.AddComponent<EntryCounter>();
    }
    for (int i = 0; i < 199; ++i) {
        const bool trigger = i % 2 == 0;
        GameObject& o = Box(trigger ? "Coin" : "Post", {(i % 20) * 3.0f - 30.0f + 1.5f, 0.5f, (i / 20) * 3.0f - 15.0f}, {0.5f, 1, 0.5f}, trigger);
        if (trigger) o.AddComponent<EntryCounter>();
    }
    // A body that keeps passing through triggers, so contact dispatch runs in every window.
    GameObject& runner = Ball("Runner", {-30, 0.5f, -15}, 0.3f);
    Rigidbody& rb = Body(runner);
    rb.isKinematic = true;
    auto& heard = runner.AddComponent<EntryCounter>();
    Steps(100);  // settle: pair lists and pools reach their working size

    for (int i = 0; i < 3; ++i) {
        counting = true;
        allocations = 0;
        for (int k = 0; k < 50; ++k) {
            runner.GetTransform().Translate({0.3f, 0, 0}, Space::World);  // game code moving a body
            world.OnPhysicsStep(scene, kStep);
        }
        counting = false;
        EXPECT_EQ(allocations.load(), 0) << "window " << i;
        runner.GetTransform().SetPosition({-30, 0.5f, -15});
    }
    EXPECT_GE(heard.triggers, 6);  // entries were dispatched inside the counted windows
}

TEST_F(PhysicsTest, CollidersSwitchedOffAndOnMakeNoHeapAllocations) {
    // Like the character models: one of eight is shown at a time, each with a kinematic body and
    // a capsule, and the shown one pops through sizes it has not had before.
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    std::vector<GameObject*> models;
    for (int i = 0; i < 8; ++i) {
        GameObject& o = scene.CreateObject("Model");
        o.GetTransform().SetPosition({0, 1, 0});
        o.AddComponent<CapsuleCollider>();
        Body(o).isKinematic = true;
        o.SetActive(i == 0);
        models.push_back(&o);
    }
    for (int i = 0; i < 16; ++i) {  // every model shown once: bodies and shapes reach their working size
        models[i % 8]->SetActive(false);
        models[(i + 1) % 8]->SetActive(true);
        Steps(1);
    }

    counting = true;
    allocations = 0;
    for (int i = 0; i < 200; ++i) {
        GameObject& shown = *models[(i + 1) % 8];
        models[i % 8]->SetActive(false);
        shown.SetActive(true);
        shown.GetTransform().SetLocalScale(glm::vec3(1.0f + 0.001f * static_cast<float>(i)));
        Steps(1);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(world.BodyCount(), 2);
}

}  // namespace
}  // namespace pindrow::testing
