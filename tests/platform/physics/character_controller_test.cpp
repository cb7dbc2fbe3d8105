// The capsule character controller: sliding along walls, steps below and above the step
// offset, slopes, grounding and the hits it reports.
#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/character_controller.h"

namespace pindrow::testing {
namespace {

class ControllerTest : public PhysicsTest {
protected:
    void SetUp() override { Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    // A controller of radius 0.5 and height 2 standing on the ground at (x, 0, z).
    CharacterController& Character(glm::vec3 feet) {
        GameObject& o = scene.CreateObject("Hero");
        o.GetTransform().SetPosition(feet + glm::vec3(0, 1.03f, 0));
        recorder = &Recorder(o);
        auto& cc = o.AddComponent<CharacterController>();
        cc.stepOffset = 0.3f;
        cc.Move({0, -0.1f, 0});  // settle onto the ground
        return cc;
    }
    // Walks by `perFrame` for `frames` frames with a little gravity, as a game would.
    void Walk(CharacterController& cc, glm::vec3 perFrame, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc.Move(perFrame + glm::vec3(0, -0.05f, 0));
            Steps(1);
        }
    }
    ContactRecorder* recorder = nullptr;
};

TEST_F(ControllerTest, StandsGroundedOnTheGround) {
    CharacterController& cc = Character({0, 0, 0});
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(cc.GetTransform().Position().y, 1.0f, 0.05f);
    ASSERT_FALSE(recorder->hits.empty());
    EXPECT_EQ(recorder->hits[0].collider->GetObject().Name(), "Ground");
}

TEST_F(ControllerTest, SlidesAlongAWallAndReportsTheHit) {
    Box("Wall", {2, 1, 0}, {1, 4, 40});  // face at x = 1.5
    CharacterController& cc = Character({0, 0, 0});
    recorder->hits.clear();
    Walk(cc, {0.1f, 0, 0.1f}, 40);  // diagonally into the wall

    const glm::vec3 p = cc.GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f, 0.05f);   // radius 0.5 off the wall face
    EXPECT_GT(p.z, 3.5f);            // kept moving along it
    EXPECT_TRUE(cc.IsGrounded());
    bool wallHit = false;
    for (const ControllerHit& h : recorder->hits) {
        if (h.collider->GetObject().Name() != "Wall") continue;
        wallHit = true;
        EXPECT_NEAR(h.normal.x, -1.0f, 1e-3f);
        EXPECT_NEAR(h.point.x, 1.5f, 0.03f);
        EXPECT_EQ(h.controller, &cc);
        EXPECT_NEAR(glm::length(h.moveDirection), 1.0f, 1e-4f);
    }
    EXPECT_TRUE(wallHit);
}

TEST_F(ControllerTest, ClimbsStepsUpToTheStepOffsetAndStopsAtHigherOnes) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    for (const Case c : {Case{0.2f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.stepHeight);
        GameObject& step = Box("Step", {0, c.stepHeight * 0.5f, 3}, {6, c.stepHeight, 2});  // front at z = 2
        CharacterController& cc = Character({0, 0, 0});
        Walk(cc, {0, 0, 0.1f}, 40);
        const glm::vec3 p = cc.GetTransform().Position();
        if (c.climbs) {
            EXPECT_GT(p.z, 2.5f);
            EXPECT_NEAR(p.y, 1.0f + c.stepHeight, 0.06f);
        } else {
            EXPECT_NEAR(p.z, 1.5f, 0.05f);  // against the step's front
            EXPECT_NEAR(p.y, 1.0f, 0.06f);
            EXPECT_TRUE(cc.LastCollisionFlags() & kControllerCollidedSides);
        }
        EXPECT_TRUE(cc.IsGrounded());
        scene.Destroy(cc.GetObject());
        scene.Destroy(step);
        Steps(1);
    }
}

TEST_F(ControllerTest, SteepSlopesBlockAndGentleOnesAreWalked) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{20.0f, true}, Case{60.0f, false}}) {
        SCOPED_TRACE(c.degrees);
        GameObject& ramp = Box("Ramp", {0, 0, 0}, {6, 0.2f, 20});
        // Tilted up toward +z, its lower edge crossing the ground near z = 2.
        ramp.GetTransform().SetRotation(glm::angleAxis(glm::radians(-c.degrees), glm::vec3(1, 0, 0)));
        const float halfLen = 10.0f;
        ramp.GetTransform().SetPosition({0, std::sin(glm::radians(c.degrees)) * halfLen,
                                         2.0f + std::cos(glm::radians(c.degrees)) * halfLen});
        CharacterController& cc = Character({0, 0, 0});
        Walk(cc, {0, 0, 0.1f}, 50);
        const float y = cc.GetTransform().Position().y;
        if (c.climbs) {
            EXPECT_GT(y, 1.5f);
        } else {
            EXPECT_LT(y, 1.4f);
        }
        scene.Destroy(cc.GetObject());
        scene.Destroy(ramp);
        Steps(1);
    }
}

TEST_F(ControllerTest, EntersTriggersAndFallsWhenNotSupported) {
    GameObject& coin = Box("Coin", {0, 1, 2}, {1, 1, 1}, true);
    auto& coinHeard = Recorder(coin);
    CharacterController& cc = Character({0, 0, 0});
    Walk(cc, {0, 0, 0.1f}, 30);  // walks through the coin: triggers do not block
    EXPECT_GT(cc.GetTransform().Position().z, 2.5f);
    EXPECT_EQ(coinHeard.Count("trigger"), 1);
    EXPECT_EQ(recorder->Count("trigger"), 1);

    cc.GetTransform().SetPosition({30, 5, 0});  // beyond the ground's edge
    cc.Move({0, -0.5f, 0});
    EXPECT_FALSE(cc.IsGrounded());
    EXPECT_NEAR(cc.GetTransform().Position().y, 4.5f, 1e-4f);
}

}  // namespace
}  // namespace pindrow::testing
