// The whole frame of frame_order.h recorded as one list: the systems' frame begin, physics step,
// render and frame end, the components' hooks, routine resumes and deferred destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/scene_system.h"
#include "recorder.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

using ::testing::ElementsAre;

// Appends "system.<step>" for every call the scene makes into a system.
class RecordingSystem : public SceneSystem {
public:
    explicit RecordingSystem(Calls* calls) : calls(calls) {}
    void OnFrameBegin(Scene&) override { calls->push_back("system.begin"); }
    void OnPhysicsStep(Scene&, float) override { calls->push_back("system.physics"); }
    void OnRender(Scene&) override { calls->push_back("system.render"); }
    void OnFrameEnd(Scene&) override { calls->push_back("system.end"); }

private:
    Calls* calls;
};

// A routine that marks each wait it returns from; on its second frame it queues `victim` for
// destruction from inside OnFrame.
class Sequencer : public Behaviour<Sequencer> {
public:
    explicit Sequencer(Calls* calls) : calls(calls) {}
    void OnStart() override {
        calls->push_back("seq.start");
        StartRoutine(Waits());
    }
    void OnFrame() override {
        calls->push_back("seq.frame");
        if (++frames == 2 && victim) GetScene().Destroy(victim);
    }
    Routine Waits() {
        calls->push_back("routine.begin");
        co_await NextFrame{};
        calls->push_back("routine.next-frame");
        co_await EndOfFrame{};
        calls->push_back("routine.end-of-frame");
        co_await Seconds{0.02f};
        calls->push_back("routine.seconds");
    }

    Ref<GameObject> victim;

private:
    Calls* calls;
    int frames = 0;
};

// The call list lives as long as the fixture: the scene, torn down after the test body, still
// reports its components' last hooks into it.
class FrameOrderTest : public SceneTest {
protected:
    Calls calls;
};

TEST_F(FrameOrderTest, OneFrameRunsSystemsHooksRoutinesAndDestructionInTheDocumentedOrder) {
    scene.AddSystem<RecordingSystem>(&calls);
    scene.time.physicsStep = 0.02f;
    GameObject& first = scene.CreateObject("first");
    first.AddComponent<Recorder>(&calls, "a");
    Sequencer& seq = first.AddComponent<Sequencer>(&calls);
    GameObject& doomed = scene.CreateObject("doomed");
    doomed.AddComponent<Recorder>(&calls, "b");
    seq.victim = Ref<GameObject>(&doomed);
    EXPECT_THAT(calls, ElementsAre("a.create", "a.enable", "b.create", "b.enable"));
    calls.clear();

    // 0.05 s: two fixed steps of 0.02 s, 0.01 s carried into the next frame.
    Frames(1, 0.05f);
    EXPECT_THAT(calls, ElementsAre(
        "system.begin",                                      // 1
        "a.start", "seq.start", "routine.begin", "b.start",  // 2
        "a.physics", "b.physics", "system.physics",          // 3, first step
        "a.physics", "b.physics", "system.physics",          //    second step
        "a.frame", "seq.frame", "b.frame",                   // 4
        "a.late", "b.late",                                  // 5
        "system.render",                                     // 6
        "system.end"));                                      // 7 (nothing waits), 8
    calls.clear();

    // 0.01 s completes the carried step; the routine wakes in the frame and the end-of-frame
    // phases; the object queued from seq.frame goes at the end, disable before destroy.
    Frames(1, 0.01f);
    EXPECT_THAT(calls, ElementsAre(
        "system.begin",
        "a.physics", "b.physics", "system.physics",
        "a.frame", "seq.frame", "b.frame", "routine.next-frame",
        "a.late", "b.late",
        "system.render",
        "routine.end-of-frame",
        "b.disable", "b.destroy",
        "system.end"));
    calls.clear();

    // 0.02 s of scaled time: the timed wait ends after this frame's OnFrame hooks.
    Frames(1, 0.02f);
    EXPECT_THAT(calls, ElementsAre(
        "system.begin",
        "a.physics", "system.physics",
        "a.frame", "seq.frame", "routine.seconds",
        "a.late",
        "system.render",
        "system.end"));
}

}  // namespace
}  // namespace pindrow::testing
