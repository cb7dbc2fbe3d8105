// Ray casts and sphere tests: layer masks, the trigger switch, nearest hits and bad input.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "physics_scene.h"

namespace pindrow::testing {
namespace {

// The queries run straight after the objects are built, moved or relayered, with no physics step
// in between, so the expected results also depend on the world taking in scene changes by the time
// it is asked. Ray distances follow from the box layout: the centre along z minus half the depth.
// The ray tests share one row of boxes, while the later tests build their own scenes on the plain
// fixture.
constexpr int kNear = 3;
constexpr int kFar = 4;

class RayTest : public PhysicsTest {
protected:
    // Seen from the origin along +z, the front faces lie at 1.5 (Mist), 4.5 (NearWall) and 9.5
    // (FarWall). Mist shares NearWall's layer, so only the trigger switch can tell those two
    // apart.
    void SetUp() override {
        Box("NearWall", {0, 0, 5}, {4, 4, 1}).SetLayer(kNear);
        Box("FarWall", {0, 0, 10}, {4, 4, 1}).SetLayer(kFar);
        Box("Mist", {0, 0, 2}, {4, 4, 1}, true).SetLayer(kNear);
    }
};

TEST_F(RayTest, MaskAndTriggerSwitchPickTheNearestAcceptedCollider) {
    struct Case {
        LayerMask mask;
        QueryTriggers triggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {LayerMask::All(), QueryTriggers::Collide, 100.0f, "Mist", 1.5f},
        {LayerMask::All(), QueryTriggers::Ignore, 100.0f, "NearWall", 4.5f},
        {LayerMask::Of({kFar}), QueryTriggers::Collide, 100.0f, "FarWall", 9.5f},  // skips the near layer
        {LayerMask::Of({kNear}), QueryTriggers::Ignore, 100.0f, "NearWall", 4.5f},
        {LayerMask::Of({0}), QueryTriggers::Collide, 100.0f, nullptr, 0.0f},
        {LayerMask::Of({kFar}), QueryTriggers::Collide, 9.0f, nullptr, 0.0f},  // too short
        {LayerMask::Of({kFar}), QueryTriggers::Collide, std::numeric_limits<float>::infinity(), "FarWall", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected ? c.expected : "no hit");
        // The direction has length 2 on purpose: distances must still come back in world units, so
        // Mist is at 1.5, not 0.75. Starting at the origin along z also makes the hit point's z
        // equal the distance.
        auto hit = world.Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->GetObject().Name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    }
}

TEST_F(RayTest, BadRaysHitNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(world.Raycast({nan, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
}

TEST_F(PhysicsTest, SphereTestIgnoresTriggersWhenAsked) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10}).SetLayer(1);
    Box("Coin", {5, 0.5f, 0}, {1, 1, 1}, true).SetLayer(1);
    struct Case {
        glm::vec3 center;
        LayerMask mask;
        QueryTriggers triggers;
        bool expected;
    };
    // With radius 0.2, a centre at y = 0.1 reaches down to -0.1, into the ground whose top is at
    // 0, while 0.3 stops at 0.1. At y = 0.9 the sphere ends at 0.7, inside the coin but clear of
    // the ground.
    const Case cases[] = {
        {{0, 0.1f, 0}, LayerMask::Of({1}), QueryTriggers::Ignore, true},    // the ground is solid
        {{0, 0.1f, 0}, LayerMask::Of({2}), QueryTriggers::Ignore, false},   // on another layer
        {{5, 0.9f, 0}, LayerMask::Of({1}), QueryTriggers::Collide, true},   // only the coin there
        {{5, 0.9f, 0}, LayerMask::Of({1}), QueryTriggers::Ignore, false},
        {{0, 0.3f, 0}, LayerMask::All(), QueryTriggers::Ignore, false},     // just above the ground
    };
    for (const Case& c : cases) {
        EXPECT_EQ(world.CheckSphere(c.center, 0.2f, c.mask, c.triggers), c.expected)
            << c.center.x << "," << c.center.y;
    }
    std::vector<Collider*> found;
    EXPECT_EQ(world.OverlapSphere({4.5f, 0.1f, 0}, 0.3f, LayerMask::All(), QueryTriggers::Collide, found), 2);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0]->GetObject().Name(), "Ground");  // in creation order
    EXPECT_EQ(found[1]->GetObject().Name(), "Coin");
    // The vector still holds two entries here, so the returned count must cover this call alone.
    EXPECT_EQ(world.OverlapSphere({4.5f, 0.1f, 0}, 0.3f, LayerMask::All(), QueryTriggers::Ignore, found), 1);
}

TEST_F(PhysicsTest, QueriesSeeCollidersAddedAndMovedThisFrame) {
    GameObject& wall = Box("Wall", {0, 0, 5}, {2, 2, 1});
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f));
    // The front face moves from 4.5 to 7.5; a stale pose would still report 4.5.
    wall.GetTransform().SetPosition({0, 0, 8});
    auto hit = world.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
    // The wall stays within the ray's 10 units, so only the new layer can make it miss.
    wall.SetLayer(7);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, LayerMask::All().Without(7)));
}

}  // namespace
}  // namespace pindrow::testing
