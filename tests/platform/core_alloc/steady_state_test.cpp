// A steady-state frame makes no heap allocation: per-frame hooks, routines resuming, events raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc_counter.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/scene.h"

namespace pindrow::testing {
namespace {

Event<> pulse;

class Spinner : public Behaviour<Spinner> {
public:
    void OnEnable() override { pulse.Subscribe<&Spinner::Hear>(this); }
    void OnDisable() override { pulse.Unsubscribe<&Spinner::Hear>(this); }
    void OnFrame() override {
        angle += Time().frameTime * 90.0f;
        GetTransform().SetLocalEulerAngles({0, angle, 0});
    }
    void OnLateFrame() override { pulse.Raise(); }
    void OnPhysicsStep() override { ++steps; }
    void Hear() { ++heard; }
    Routine Blink() {
        while (true) {
            co_await NextFrame{};
            co_await EndOfFrame{};
            co_await Seconds{0.05f};
            co_await RealSeconds{0.05f};
        }
    }
    float angle = 0;
    int steps = 0;
    int heard = 0;
};

TEST(SteadyStateTest, FramesAllocateNothing) {
    Scene scene(3);
    for (int i = 0; i < 200; ++i) {
        GameObject& o = scene.CreateObject("o" + std::to_string(i));
        scene.CreateObject("child", &o);
        Spinner& s = o.AddComponent<Spinner>();
        if (i % 10 == 0) s.StartRoutine(s.Blink());
    }
    for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60.0f);  // starts, first resumes

    AllocationScope scope;
    for (int i = 0; i < 300; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(scene.Routines().Count(), 20);
}

TEST(SteadyStateTest, RemovingObjectsDuringPlayAllocatesNothing) {
    // Pickups taken one a frame: each removal frees its object's, its child's and its
    // component's slots, and the slot table keeps room for them from when they were made.
    Scene scene(3);
    std::vector<GameObject*> pickups;
    for (int i = 0; i < 200; ++i) {
        GameObject& o = scene.CreateObject("pickup");
        scene.CreateObject("child", &o);
        o.AddComponent<Spinner>();
        pickups.push_back(&o);
    }
    scene.Tick(1.0f / 60.0f);
    scene.Destroy(*pickups[0]);
    scene.Tick(1.0f / 60.0f);  // the removal lists grow to one tree
    const int objects = scene.ObjectCount();

    AllocationScope scope;
    for (std::size_t i = 1; i < 150; ++i) {
        scene.Destroy(*pickups[i]);
        scene.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(scene.ObjectCount(), objects - 149 * 2);
}

TEST(SteadyStateTest, SwitchingObjectsOffAndOnAllocatesNothing) {
    // Like a character switching models: each frame one object goes off (its listener leaves the
    // event) and another comes on (its listener joins), down to an empty list and back.
    Scene scene(3);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 8; ++i) {
        objects.push_back(&scene.CreateObject("model" + std::to_string(i)));
        objects.back()->AddComponent<Spinner>();
    }
    for (int i = 0; i < 10; ++i) scene.Tick(1.0f / 60.0f);
    for (GameObject* o : objects) o->SetActive(false);
    for (GameObject* o : objects) o->SetActive(true);

    AllocationScope scope;
    for (int i = 0; i < 300; ++i) {
        objects[i % 8]->SetActive(false);
        if (i % 50 == 0) {
            for (GameObject* o : objects) o->SetActive(false);
            EXPECT_EQ(pulse.Count(), 0);
        }
        objects[(i + 3) % 8]->SetActive(true);
        scene.Tick(1.0f / 60.0f);
        if (i % 50 == 0) {
            for (GameObject* o : objects) o->SetActive(true);
        }
    }
    EXPECT_EQ(scope.Count(), 0u);
    for (GameObject* o : objects) o->SetActive(false);
}

TEST(SteadyStateTest, ListenersLeavingDuringARaiseAllocateNothingOnceTheEventHasSeenItOrWasReserved) {
    // Like the props that stop listening when the level they are in is won: each leaves the
    // event while it is being raised, and the next level's props join it again. An event that
    // was not reserved replaces its list once, at the first level's end.
    struct Leaver {
        Event<>* event;
        int heard = 0;
        void Hear() {
            ++heard;
            event->Unsubscribe<&Leaver::Hear>(this);
        }
    };
    for (const bool reserved : {false, true}) {
        SCOPED_TRACE(reserved ? "reserved" : "seen once");
        Event<> won;
        std::vector<Leaver> leavers(12, Leaver{&won});
        auto level = [&](std::size_t count) {
            for (std::size_t i = 0; i < count; ++i) won.Subscribe<&Leaver::Hear>(&leavers[i]);
            won.Raise();
        };
        if (reserved) {
            won.Reserve(static_cast<int>(leavers.size()));
        } else {
            level(leavers.size());
        }

        AllocationScope scope;
        for (int i = 0; i < 100; ++i) level(static_cast<std::size_t>(12 - i % 13));
        EXPECT_EQ(scope.Count(), 0u);
        EXPECT_EQ(won.Count(), 0);
        EXPECT_EQ(leavers[0].heard, (reserved ? 0 : 1) + 93);
    }
}

class Popper : public Behaviour<Popper> {
public:
    // A short routine started again and again, like a pickup's pop or a reward's flight.
    Routine Pop(int frames) {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        ++popped;
    }
    void OnFrame() override {
        if (Time().frameCount % 3 == 0) StartRoutine(Pop(static_cast<int>(Time().frameCount % 7)));
    }
    int popped = 0;
};

TEST(SteadyStateTest, RoutinesStartedAgainReuseTheirFrames) {
    Scene scene(3);
    scene.Routines().Reserve(64);
    std::vector<Popper*> poppers;
    for (int i = 0; i < 10; ++i) poppers.push_back(&scene.CreateObject("popper").AddComponent<Popper>());
    for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60.0f);  // as many frames as ever live at once

    AllocationScope scope;
    for (int i = 0; i < 300; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(poppers.front()->popped, 90);
}

}  // namespace
}  // namespace pindrow::testing
