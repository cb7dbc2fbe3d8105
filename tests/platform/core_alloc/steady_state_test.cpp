// A steady-state frame makes no heap allocation: per-frame hooks, routines resuming, events raised.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pindrow::testing
