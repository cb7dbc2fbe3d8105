// The simple movers and triggers on a real headless scene: the point-to-point mover's timing,
// random start and its two stopping causes, the rise, the vanishing pickup and the burst on lift.
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "platform/particles/particle_system.h"
#include "props/move_between_points.h"
#include "props/move_up.h"
#include "props/play_on_mouse_up.h"
#include "props/prop_kit.h"
#include "props/remove_on_trigger_enter.h"
#include "props_fixture.h"

namespace pindrow::testing {
namespace {

// Mover() builds a root with the boundaries and the moving "Prop" below it, and points prop at the
// latest one built. X() and the checks on prop depend on that call. Stopping removes the
// MoveBetweenPoints component, so tests look it up again through prop, because the reference
// Mover() returned is dead by then.
class MoversTest : public PropsTest {
protected:
    // A kinematic box sliding from (-5, 0, 0) to (5, 0, 0).
    MoveBetweenPoints& Mover(float speed, LayerMask stopLayer = {}, bool randomStart = false) {
        MoverParams params;
        params.left = {-5.0f, 0.0f, 0.0f};
        params.right = {5.0f, 0.0f, 0.0f};
        params.moveSpeed = speed;
        params.stopLayer = stopLayer;
        params.randomStart = randomStart;
        params.size = {1.0f, 1.0f, 1.0f};
        GameObject& root = BuildMover(scene, params);
        prop = root.FindChild("Prop");
        return *prop->GetComponent<MoveBetweenPoints>();
    }
    float X() const { return prop->GetTransform().Position().x; }

    GameObject* prop = nullptr;
};

TEST_F(MoversTest, HalfSpeedTakesTwoSecondsEachWay) {
    // The speed is a share of the way per second, not units: 50 steps of 0.02 s at 0.5 give half
    // of the 10 units, from -5 to 0.
    Mover(0.5f);
    Steps(50);  // 1 s: half way
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
    Steps(50);  // 2 s: at the right boundary
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    Steps(50);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
    Steps(50);  // 4 s: back at the left boundary
    EXPECT_NEAR(X(), -5.0f, 1e-3f);
    // One step more shows that it turns at the left boundary and does not rest there.
    Steps(1);
    EXPECT_GT(X(), -5.0f);
}

TEST_F(MoversTest, RandomStartContinuesTowardTheRightThenTurns) {
    MoveBetweenPoints& mover = Mover(0.5f, {}, true);
    // A frame of zero length lets the component start without moving on, so T() is still the value
    // drawn.
    Frames(1, 0.0f);  // starts: draws t and stands there
    const float t0 = mover.T();
    ASSERT_GE(t0, 0.0f);
    ASSERT_LE(t0, 1.0f);
    EXPECT_NEAR(X(), -5.0f + 10.0f * t0, 1e-3f);
    // It reaches the right boundary (1 − t) / speed seconds later, then comes back.
    const int toRight = static_cast<int>(std::lround((1.0f - t0) / 0.5f / kStep));
    float previous = X();
    // With t0 = 0.3 the way right takes 0.7 / 0.5 / 0.02 = 70 steps, of which 69 must rise. The
    // last is left out because rounding may put the turn inside it.
    for (int i = 0; i < toRight - 1; ++i) {
        Steps(1);
        EXPECT_GT(X(), previous);
        previous = X();
    }
    Steps(1);
    // One step covers 0.1 units, so the tolerance is a single step.
    EXPECT_NEAR(X(), 5.0f, 0.1f);
    // Rounding leaves at most half a step, 0.05 units, still to go right. Two steps cover 0.2, so
    // x ends clearly below 4.95.
    Steps(2);
    EXPECT_LT(X(), 5.0f - 0.05f);
}

TEST_F(MoversTest, BoundariesAreReadEveryFrame) {
    Mover(0.5f);
    Steps(50);
    // The way grows from 10 to 20 units at half time. The next step has t = 0.51, so x = -5 + 20 ×
    // 0.51 = 5.2, while a boundary remembered from the start would give 0.1.
    prop->Parent()->FindChild("RightBoundary")->GetTransform().SetPosition({15.0f, 0.0f, 0.0f});
    Steps(1);
    EXPECT_NEAR(X(), -5.0f + 20.0f * 0.51f, 1e-2f);
}

TEST_F(MoversTest, OnlyAStopLayerCollisionStopsIt) {
    struct Case {
        int layer;
        bool stops;
    };
    for (const Case c : {Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(c.layer);
        // Both rounds stop on layer 3 only, so the blocker's layer is all that differs between
        // them.
        MoveBetweenPoints& mover = Mover(0.5f, LayerMask::Of({3}));
        Box("Blocker", {0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, c.layer, true);
        Steps(60);  // meets the blocker half way
        const float x = X();
        Steps(10);
        if (c.stops) {
            // In this branch mover refers to a removed component, so only prop is used.
            EXPECT_EQ(prop->GetComponent<MoveBetweenPoints>(), nullptr);
            EXPECT_FLOAT_EQ(X(), x);  // stays where it stopped
        } else {
            EXPECT_EQ(prop->GetComponent<MoveBetweenPoints>(), &mover);
            EXPECT_GT(X(), x);
        }
        // Destroying the parent takes the boundaries along with the prop. The blocker goes too,
        // since the next round puts one of the same name in the same place.
        scene.Destroy(*prop->Parent());
        scene.Destroy(*scene.Find("Blocker"));
        Steps(1);
    }
}

TEST_F(MoversTest, AWinStopsItForGoodAndAFailDoesNot) {
    MoveBetweenPoints& mover = Mover(0.5f);
    Steps(10);
    GameManager::OnLevelFail.Raise();
    Steps(1);
    EXPECT_EQ(prop->GetComponent<MoveBetweenPoints>(), &mover);
    GameManager::OnLevelWin.Raise();
    GameManager::OnLevelWin.Raise();  // a second cause in the same frame removes nothing twice
    // Taken right after the win and before any further step, so the mover may not make even one
    // last move.
    const float x = X();
    Steps(20);
    EXPECT_EQ(prop->GetComponent<MoveBetweenPoints>(), nullptr);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_FALSE(ExpectLogged("twice"));
}

TEST_F(MoversTest, MoveUpRisesByDyAndANegativeDyNeverMoves) {
    struct Case {
        float dy;
        float endY;
    };
    for (const Case c : {Case{2.0f, 2.0f}, Case{-1.0f, 0.0f}}) {
        SCOPED_TRACE(c.dy);
        GameObject& o = Object("Riser", {0.0f, 0.0f, 0.0f});
        o.SetActive(false);
        MoveUp& riser = o.AddComponent<MoveUp>();
        riser.dy = c.dy;
        riser.moveSpeed = 3.0f;
        // Switched on only once dy and moveSpeed hold the case's values, so the rise begins with
        // them.
        o.SetActive(true);
        float previous = 0.0f;
        for (int i = 0; i < 300; ++i) {
            Steps(1);
            const float y = o.GetTransform().Position().y;
            EXPECT_GE(y, previous);
            // For dy = -1 the ceiling is 0 and the floor starts at 0, so the two checks together
            // pin y to exactly 0 on each step.
            EXPECT_LE(y, std::max(c.dy, 0.0f));
            previous = y;
        }
        EXPECT_NEAR(o.GetTransform().Position().y, c.endY, 1e-3f);
        scene.Destroy(o);
        Steps(1);
    }
}

TEST_F(MoversTest, MoveUpReenabledRisesAgainFromWhereItIs) {
    GameObject& o = Object("Riser", {0.0f, 1.0f, 0.0f});
    MoveUp& riser = o.AddComponent<MoveUp>();
    riser.dy = 2.0f;
    riser.moveSpeed = 50.0f;  // snaps there
    Steps(5);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 3.0f);
    // Switching it off and on sets a new goal from the present height: 3 + 2 = 5. A goal kept from
    // the first start would leave it at 3.
    riser.SetEnabled(false);
    riser.SetEnabled(true);
    Steps(5);
    EXPECT_FLOAT_EQ(o.GetTransform().Position().y, 5.0f);
}

TEST_F(MoversTest, VanishingPickupSwitchesOffOnlyForItsLayer) {
    for (const int layer : {4, 5}) {
        SCOPED_TRACE(layer);
        VanishingPickupParams params;
        params.position = {0.0f, 0.0f, 0.0f};
        params.collisionLayer = LayerMask::Of({5});
        GameObject& pickup = BuildVanishingPickup(scene, params);
        GameObject& runner = Box("Runner", {0.0f, 0.0f, -3.0f}, {1.0f, 1.0f, 1.0f}, layer, true);
        runner.GetComponent<Rigidbody>()->velocity = {0.0f, 0.0f, 10.0f};
        // At 10 units a second, 30 steps carry the runner 6 units, from z = -3 through the pickup
        // at 0 and out the other side.
        Steps(30);
        EXPECT_EQ(pickup.ActiveSelf(), layer != 5);
        EXPECT_TRUE(pickup.Parent() == nullptr);  // switched off, not destroyed
        scene.Destroy(pickup);
        scene.Destroy(runner);
        Steps(1);
    }
}

TEST_F(MoversTest, BurstPlaysOnTheReleaseNotThePress) {
    GameObject& root = BuildBurstOnLift(scene, {});
    ParticleSystem& burst = *root.GetComponent<ParticleSystem>();
    // Both events are queued ahead, the press for frame 0 and the release for frame 3. The first
    // step sees the press, the next two the held finger, and the fourth the release.
    input->PointerDown({100.0f, 100.0f}, 0, 0);
    input->PointerUp({100.0f, 100.0f}, 0, 3);
    Steps(1);
    EXPECT_FALSE(burst.IsPlaying());
    Steps(2);
    EXPECT_FALSE(burst.IsPlaying());
    Steps(1);
    EXPECT_TRUE(burst.IsPlaying());
    // Particles must exist in the very frame of the release, not just a playing state.
    EXPECT_GT(burst.ParticleCount(), 0);
}

}  // namespace
}  // namespace pindrow::testing
