// Real time in a headless loop: the scene is the only owner of its manual clock, so a frame of
// 1/60 s moves real time by 1/60 s, blocking waits add theirs, and waits on real time end with
// the ones on scaled time.
#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "recorder.h"

namespace pindrow::testing {
namespace {

using ::testing::ElementsAre;

class Sleepers : public Behaviour<Sleepers> {
public:
    explicit Sleepers(Calls* calls) : calls(calls) {}
    void OnStart() override {
        StartRoutine(Wait(false));
        StartRoutine(Wait(true));
    }
    Routine Wait(bool real) {
        if (real) {
            co_await RealSeconds{0.5f};
        } else {
            co_await Seconds{0.5f};
        }
        calls->push_back((real ? "real@" : "scaled@") + std::to_string(GetScene().time.frameCount));
    }

private:
    Calls* calls;
};

TEST(ClockTest, HeadlessFramesMoveRealTimeOncePerFrame) {
    // Built and ticked as the headless runner does: a manual clock and Tick(1/60) per frame.
    auto owned = std::make_unique<ManualClock>();
    ManualClock& clock = *owned;
    Scene scene(1, std::move(owned));
    Calls calls;
    scene.CreateObject("sleepers").AddComponent<Sleepers>(&calls);
    for (int frame = 0; frame < 60; ++frame) scene.Tick(1.0f / 60.0f);

    EXPECT_NEAR(scene.time.realSinceStart, 1.0, 1e-5);
    EXPECT_NEAR(scene.time.sinceStart, 1.0, 1e-5);
    EXPECT_NEAR(clock.Now(), 1.0, 1e-5);
    // Both half-second waits began in frame 1 and end together, in frame 31.
    EXPECT_THAT(calls, ElementsAre("scaled@31", "real@31"));

    // A blocking wait (the frame rate limiter's) is real time as well, counted once.
    clock.Block(250);
    scene.Tick(1.0f / 60.0f);
    EXPECT_NEAR(scene.time.realSinceStart, 1.0 + 0.25 + 1.0 / 60.0, 1e-5);
    EXPECT_NEAR(scene.time.sinceStart, 1.0 + 1.0 / 60.0, 1e-5);
}

}  // namespace
}  // namespace pindrow::testing
