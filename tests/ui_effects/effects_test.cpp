// The pulse, the shine sweep and the scale-in pop, stepped frame by frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "platform/ui/rect_transform.h"
#include "progress/player.h"
#include "scene_fixture.h"
#include "ui_effects/btn_pulse.h"
#include "ui_effects/scale_on_able.h"
#include "ui_effects/shine_image.h"

namespace pindrow::testing {
namespace {

class EffectsTest : public SceneTest {
protected:
    // The object stays inactive until wait and combo are set, so the pulse is first activated with
    // its final settings.
    BtnPulse& Pulse(bool wait, bool combo = false) {
        GameObject& o = scene.CreateObject("Button");
        o.SetActive(false);
        BtnPulse& p = o.AddComponent<BtnPulse>();
        p.wait = wait;
        p.combo = combo;
        o.SetActive(true);
        return p;
    }
    static float Scale(const BtnPulse& p) { return p.GetTransform().LocalScale().x; }
    // Frames until the pulse leaves its current phase; returns how many were run.
    int UntilPhaseFlips(const BtnPulse& p) {
        const bool growing = p.Growing();
        int n = 0;
        // The limit stops a pulse that never flips from hanging the run; the caller then gets
        // 1000, which fails its check for 50 or 75.
        while (p.Growing() == growing && n < 1000) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(EffectsTest, PulseWithoutWaitGrowsInFiftyFramesAndPulsesWithoutEnd) {
    BtnPulse& p = Pulse(false);
    // The ratio climbs 0.02 a frame from 1, so 49 frames give 1 + 0.98 = 1.98 and the 50th reaches
    // 2 and flips the phase.
    Frames(49);
    EXPECT_TRUE(p.Growing());
    EXPECT_NEAR(Scale(p), 1.98f, 1e-4f);
    Frames(1);
    EXPECT_FALSE(p.Growing());
    EXPECT_TRUE(p.Shrinking());
    EXPECT_NEAR(p.currentRatio, 2.0f, 1e-4f);
    // Compared exactly, since without otherScale the object's scale is the ratio itself on all
    // three axes.
    EXPECT_EQ(p.GetTransform().LocalScale(), glm::vec3(p.currentRatio));

    for (int cycle = 0; cycle < 3; ++cycle) {
        // The span is 1.5, and 1.5 / 0.02 = 75 frames each way.
        EXPECT_EQ(UntilPhaseFlips(p), 75);  // 2 → 0.5
        EXPECT_NEAR(p.currentRatio, 0.5f, 1e-4f);
        EXPECT_EQ(UntilPhaseFlips(p), 75);  // 0.5 → 2
        EXPECT_NEAR(p.currentRatio, 2.0f, 1e-4f);
    }
    EXPECT_EQ(p.Counter(), 0);  // only bursts count
}

TEST_F(EffectsTest, PulseWithWaitPausesAtFullSizeAfterThreeGrowsThenShrinks) {
    BtnPulse& p = Pulse(true);
    // Only the first grow starts at 1 and takes 50 frames; later ones start at 0.5 and take 75.
    EXPECT_EQ(UntilPhaseFlips(p), 50);
    EXPECT_EQ(p.Counter(), 1);
    // The first call runs out the shrink, the second the grow that raises the counter.
    for (int grows = 2; grows <= 3; ++grows) {
        UntilPhaseFlips(p);
        EXPECT_EQ(UntilPhaseFlips(p), 75);
        EXPECT_EQ(p.Counter(), grows);
    }
    const float top = Scale(p);
    EXPECT_NEAR(top, 2.0f, 1e-4f);

    // The pause: the size holds while the timer runs to just over 2 seconds.
    int paused = 0;
    // The counter leaves 3 when the pause ends, and the size must still be unchanged in that last
    // frame.
    while (p.Counter() == 3 && paused < 1000) {
        Frames(1);
        ++paused;
        EXPECT_EQ(Scale(p), top);
    }
    // The range leaves one frame of slack for rounding in the summed frame times.
    EXPECT_GE(paused, 121);  // 2 s of 1/60 s frames, and the one that passes it
    EXPECT_LE(paused, 122);
    // The timer is back at zero, so the next pause runs its full length.
    EXPECT_EQ(p.PauseTimer(), 0.0f);
    EXPECT_TRUE(p.GetObject().ActiveSelf());
    Frames(1);
    EXPECT_LT(Scale(p), top);  // the next burst opens with a shrink
    EXPECT_TRUE(p.Shrinking());
}

TEST_F(EffectsTest, ComboPulseHidesAfterItsBurstAndPopsInFromZeroWhenShownAgain) {
    BtnPulse& p = Pulse(true, true);
    // With combo the pulse starts at 0 instead of 1, so its first grow takes 2 / 0.02 = 100
    // frames.
    EXPECT_EQ(p.currentRatio, 0.0f);
    Frames(1);
    EXPECT_NEAR(Scale(p), 0.02f, 1e-6f);  // from nothing
    // Starts at 1 because the frame run above already belongs to the first grow.
    int frames = 1;
    while (p.GetObject().ActiveSelf() && frames < 2000) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(p.GetObject().ActiveSelf());
    // 521 frames in all. A combo pulse deactivates its object when the pause ends, where a plain
    // one starts another burst.
    EXPECT_EQ(frames, 100 + 75 + 75 + 75 + 75 + 121);  // grow 0 → 2, two shrink-grow pairs, the pause

    // Activation resets the ratio and the counter but leaves the phase flags as the last burst set
    // them.
    p.GetObject().SetActive(true);
    EXPECT_EQ(p.currentRatio, 0.0f);
    EXPECT_EQ(p.Counter(), 0);
    Frames(1);
    // The phase flags kept their values: it went on shrinking, toward 0.5 from 0.
    EXPECT_NEAR(Scale(p), 0.02f, 1e-6f);
}

TEST_F(EffectsTest, PulseOnOtherScaleUsesTheObjectsOwnScale) {
    GameObject& o = scene.CreateObject("Badge");
    o.SetActive(false);
    o.GetTransform().SetLocalScale({2, 3, 1});
    BtnPulse& p = o.AddComponent<BtnPulse>();
    p.otherScale = true;
    o.SetActive(true);
    Frames(1);
    // The first frame's ratio of 1.02 multiplies each axis, giving (2.04, 3.06, 1.02), so the
    // proportions are kept.
    EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(2, 3, 1) * 1.02f);
}

class ShineTest : public SceneTest {
protected:
    // The player is assigned while the manager is inactive, so it is in place on activation. The
    // game counts as over until StartGame.
    GameManager& Manager() {
        GameObject& o = scene.CreateObject("GameManager");
        o.SetActive(false);
        GameManager& m = o.AddComponent<GameManager>();
        m.player = scene.CreateObject("Player").AddComponent<Player>();
        o.SetActive(true);
        return m;
    }
    ShineImage& Shine(bool moveUp, bool stopOnGameOver) {
        RectTransform& parent = CreateUiObject(scene, "Button");
        RectTransform& r = CreateUiObject(scene, "Shine", &parent.GetObject());
        r.GetObject().SetActive(false);
        ShineImage& s = r.GetObject().AddComponent<ShineImage>();
        s.moveUp = moveUp;
        s.stopOnGameOver = stopOnGameOver;
        // 60 units a second at 1/60 s a frame is 1 unit a frame, so positions can be counted in
        // frames.
        s.moveSpeed = 60.0f;
        // The sweep axis starts at -10; the other axis gets 4, a nonzero value that would show any
        // drift or reset to zero.
        s.startPos = moveUp ? glm::vec2(4, -10) : glm::vec2(-10, 4);
        r.GetObject().SetActive(true);
        return s;
    }
};

class ShineSweep : public ShineTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShineSweep, HoldsAtItsStartWhileTheGameIsOverAndSweepsDuringPlay) {
    const bool up = GetParam();
    GameManager& m = Manager();
    ShineImage& s = Shine(up, true);
    const glm::vec3 start(s.startPos, 0.0f);
    EXPECT_EQ(s.GetTransform().LocalPosition(), start);
    Frames(30);  // the main menu: the game is over
    EXPECT_TRUE(m.gameOver);
    EXPECT_EQ(s.GetTransform().LocalPosition(), start);

    m.StartGame();
    // Indexes the vector: 1 is y for the upward sweep, 0 is x, and 1 - axis is the one that must
    // stay still.
    const int axis = up ? 1 : 0;
    // 1 unit a frame from −10: past the mirror point +10 after 21 frames, shown there one frame.
    std::vector<float> track;
    for (int i = 0; i < 23; ++i) {
        Frames(1);
        track.push_back(s.GetTransform().LocalPosition()[axis]);
        EXPECT_EQ(s.GetTransform().LocalPosition()[1 - axis], s.startPos[1 - axis]);
    }
    // track[i] is the position after i + 1 frames, so track[19] is -10 + 20 = 10. Standing at the
    // mirror point does not reset the sweep; being past it does, on the following frame.
    EXPECT_NEAR(track[0], -9.0f, 1e-4f);
    EXPECT_NEAR(track[19], 10.0f, 1e-3f);
    EXPECT_NEAR(track[20], 11.0f, 1e-3f);  // one frame past the mirror point
    EXPECT_NEAR(track[21], -9.0f, 1e-3f);  // reset, then moved
    // The sweep is at about -8 here, so returning to the start within one frame shows that the end
    // of the game resets it rather than freezing it.
    m.LevelFinish(false, 0.0f);
    Frames(1);
    EXPECT_EQ(s.GetTransform().LocalPosition(), start);
}

INSTANTIATE_TEST_SUITE_P(Directions, ShineSweep, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Up" : "Right"; });

// The game is over here as well, yet the shine moves from -10 to -5 in 5 frames because
// stopOnGameOver is off.
TEST_F(ShineTest, ShineWithoutStopOnGameOverSweepsOnTheMenu) {
    Manager();
    ShineImage& s = Shine(false, false);
    Frames(5);
    EXPECT_NEAR(s.GetTransform().LocalPosition().x, -5.0f, 1e-4f);
}

class ScaleTest : public SceneTest {
protected:
    ScaleOnAble& Pop(float speed, glm::vec3 target) {
        GameObject& o = scene.CreateObject("Popup");
        o.SetActive(false);
        // A scale of 5 matches no expected value, so a test that reads another one knows the
        // component has overwritten it on activation.
        o.GetTransform().SetLocalScale({5, 5, 5});
        ScaleOnAble& s = o.AddComponent<ScaleOnAble>();
        s.scaleSpeed = speed;
        s.targetScale = target;
        o.SetActive(true);
        return s;
    }
};

TEST_F(ScaleTest, PopOvershootsThenSettlesWithinTheToleranceAndStops) {
    ScaleOnAble& s = Pop(6.0f, glm::vec3(1.0f));
    EXPECT_EQ(s.GetTransform().LocalScale(), glm::vec3(1.0f));
    float peak = 0.0f;
    int frames = 0;
    // One of the two flags is set for as long as the pop is moving; the limit ends the loop if it
    // never settles.
    while ((s.ScalingUp() || s.ScalingDown()) && frames < 1000) {
        Frames(1);
        ++frames;
        peak = std::max(peak, s.GetTransform().LocalScale().x);
    }
    EXPECT_LT(frames, 1000);
    // The pop heads for 1.5 times the target but turns back just short of it, so the peak stays
    // below 1.5.
    EXPECT_GT(peak, 1.4f);
    EXPECT_LT(peak, 1.5f);
    const glm::vec3 rest = s.GetTransform().LocalScale();
    const glm::vec3 d = rest - glm::vec3(1.0f);
    // The tolerance is on the squared distance over three axes: with equal offsets, 3 * d * d <
    // 0.02 allows about 0.08 on each.
    EXPECT_LT(glm::dot(d, d), 0.02f);
    EXPECT_NE(rest, glm::vec3(1.0f));  // no snap to the exact target
    Frames(30);
    EXPECT_EQ(s.GetTransform().LocalScale(), rest);  // resting: nothing more happens

    // Showing the object again must restart the pop from its opening scale, not from where it came
    // to rest.
    s.GetObject().SetActive(false);
    s.GetObject().SetActive(true);
    EXPECT_TRUE(s.ScalingUp());
    EXPECT_EQ(s.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(ScaleTest, FullRateJumpsToTheOvershootAndThenToTheTarget) {
    // A step of 1 covers the whole remaining distance in one frame: first to the overshoot, 1.5 *
    // 2 = 3, then back to 2 exactly, where both flags clear.
    ScaleOnAble& s = Pop(60.0f, glm::vec3(2, 2, 2));  // 60 × 1/60 = 1
    Frames(1);
    EXPECT_EQ(s.GetTransform().LocalScale(), glm::vec3(3.0f));
    Frames(1);
    EXPECT_EQ(s.GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(s.ScalingUp());
    EXPECT_FALSE(s.ScalingDown());
}

}  // namespace
}  // namespace pindrow::testing
