// Routine waits, their frame phases, and routines ending with their object.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "recorder.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

using ::testing::ElementsAre;

// Logs "<tag>@<frame>" at each step of a routine, next to per-frame hooks.
class Runner : public Behaviour<Runner> {
public:
    explicit Runner(Calls* calls) : calls(calls) {}
    void OnFrame() override { Mark("frame"); }
    void OnLateFrame() override { Mark("late"); }

    Routine Waits() {
        Mark("begin");
        co_await NextFrame{};
        Mark("next");
        co_await EndOfFrame{};
        Mark("eof");
        co_await EndOfFrame{};
        Mark("eof2");
        co_await Seconds{0.04f};
        Mark("seconds");
        co_await RealSeconds{0.04f};
        Mark("real");
    }
    Routine Ticker(const char* tag, int count) {
        for (int i = 0; i < count; ++i) {
            Mark(tag);
            co_await NextFrame{};
        }
    }
    Routine Sleeper(float seconds, bool real) {
        if (real) {
            co_await RealSeconds{seconds};
        } else {
            co_await Seconds{seconds};
        }
        Mark("woke");
    }
    Routine DeactivateSelf() {
        co_await NextFrame{};
        Mark("hiding");
        GetObject().SetActive(false);
        Mark("after-hide");  // runs: the routine ends at its next wait
        co_await NextFrame{};
        Mark("never");
    }

    void Mark(const char* tag) { calls->push_back(std::string(tag) + "@" + std::to_string(Time().frameCount)); }
    Calls* calls;
};

class RoutineTest : public SceneTest {
protected:
    Calls calls;
    GameObject& object = scene.CreateObject("o");
    Runner& runner = object.AddComponent<Runner>(&calls);
    Calls Take() { return std::exchange(calls, {}); }
};

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
    Frames(1);  // frame 1: starts, hooks
    Take();
    runner.StartRoutine(runner.Waits());  // between frames: runs to its first wait at once
    EXPECT_THAT(Take(), ElementsAre("begin@1"));
    Frames(1);  // frame 2
    EXPECT_THAT(Take(), ElementsAre("frame@2", "next@2", "late@2", "eof@2"));
    Frames(1);  // frame 3: a second end-of-frame wait is the next frame's
    EXPECT_THAT(Take(), ElementsAre("frame@3", "late@3", "eof2@3"));
    // 0.04 s of scaled time at 1/60 s per frame: resumes on the third frame after.
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("frame@4", "late@4", "frame@5", "late@5", "frame@6", "seconds@6", "late@6"));
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("frame@7", "late@7", "frame@8", "late@8", "frame@9", "real@9", "late@9"));
    EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(RoutineTest, SeveralRoutinesOfOneObjectRunSideBySide) {
    runner.StartRoutine(runner.Ticker("a", 2));
    runner.StartRoutine(runner.Ticker("b", 3));
    Frames(3);
    std::vector<std::string> ticks;
    for (const auto& c : Take()) {
        if (c[0] == 'a' || c[0] == 'b') ticks.push_back(c);
    }
    EXPECT_THAT(ticks, ElementsAre("a@0", "b@0", "a@1", "b@1", "b@2"));
}

TEST_F(RoutineTest, TimeScaleSlowsAndFreezesScaledWaitsOnly) {
    struct Case {
        float timeScale;
        bool real;
        int framesUntilWake;  // -1: not within 20 frames
    };
    const Case cases[] = {
        {1.0f, false, 6}, {0.5f, false, 12}, {0.0f, false, -1}, {0.0f, true, 6},
    };
    for (const Case& c : cases) {
        Scene s(1);
        Calls local;
        GameObject& o = s.CreateObject("o");
        Runner& r = o.AddComponent<Runner>(&local);
        s.time.timeScale = c.timeScale;
        r.StartRoutine(r.Sleeper(0.1f, c.real));
        int woke = -1;
        for (int f = 1; f <= 20 && woke < 0; ++f) {
            local.clear();
            s.Tick(1.0f / 60.0f);
            for (const auto& call : local) {
                if (call.rfind("woke", 0) == 0) woke = f;
            }
        }
        EXPECT_EQ(woke, c.framesUntilWake) << "scale " << c.timeScale << (c.real ? " real" : " scaled");
        if (c.timeScale == 0.0f) {
            EXPECT_EQ(s.time.frameTime, 0.0f);
        }
    }
}

TEST_F(RoutineTest, DeactivationEndsTheRoutines) {
    runner.StartRoutine(runner.DeactivateSelf());
    runner.StartRoutine(runner.Ticker("t", 100));
    Frames(1);
    object.SetActive(true);
    Frames(3);
    Calls all = Take();
    EXPECT_THAT(all, ::testing::Contains("hiding@1"));
    EXPECT_THAT(all, ::testing::Contains("after-hide@1"));
    EXPECT_THAT(all, ::testing::Not(::testing::Contains("never@2")));
    EXPECT_EQ(std::count(all.begin(), all.end(), "t@2"), 0) << "the other routine ended too";
    EXPECT_EQ(scene.Routines().Count(), 0);
}

TEST_F(RoutineTest, DestructionEndsTheRoutinesAndStartingOnInactiveObjectIsRefused) {
    runner.StartRoutine(runner.Ticker("t", 100));
    scene.Destroy(object);
    Frames(1);
    EXPECT_EQ(scene.Routines().Count(), 0);

    GameObject& off = scene.CreateObject("off");
    off.SetActive(false);
    Runner& r = off.AddComponent<Runner>(&calls);
    EXPECT_FALSE(r.StartRoutine(r.Ticker("x", 1)));
    EXPECT_TRUE(ExpectLogged("inactive object 'off'"));
}

TEST_F(RoutineTest, StopRoutineEndsJustThatOne) {
    RoutineHandle a = runner.StartRoutine(runner.Ticker("a", 100));
    runner.StartRoutine(runner.Ticker("b", 100));
    EXPECT_TRUE(scene.Routines().IsRunning(a));
    runner.StopRoutine(a);
    EXPECT_FALSE(scene.Routines().IsRunning(a));
    EXPECT_EQ(scene.Routines().Count(), 1);
}

TEST(RoutineFrames, AComponentRoutineOutlivingItsSceneIsFreedSafely) {
    // A routine made but never started holds its frame; the scene's pool stays until it goes.
    Routine kept;
    {
        Scene scene;
        Calls calls;
        Runner& runner = scene.CreateObject("runner").AddComponent<Runner>(&calls);
        kept = runner.Waits();
        RoutineFramePool* pool = scene.Routines().Frames();
        const int before = pool->KeptBlocks();
        { Routine passing = runner.Waits(); }
        EXPECT_EQ(pool->KeptBlocks(), before + 1) << "an ended frame is kept for the next routine";
    }
    EXPECT_TRUE(kept.Valid());
    kept = Routine();  // frees into the pool, which then goes too (the sanitizer build checks)

    // A routine that is no component's member takes its frame from the heap.
    auto lambda = []() -> Routine { co_await NextFrame{}; };
    Routine free = lambda();
    EXPECT_TRUE(free.Valid());
}

}  // namespace
}  // namespace pindrow::testing
