// Tests of the ballistic helpers and the arc preview's layout.
#include "shooting/pindrow_utils.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/random.h"

namespace pindrow::testing {
namespace {

const glm::vec3 kGravity(0.0f, -9.81f, 0.0f);

TEST(BallisticVelTest, FortyFiveDegreesToTenUnitsAhead) {
    const glm::vec3 v = PindrowUtils::BallisticVel({0, 0, 0}, {10, 0, 0}, 45.0f, kGravity);
    EXPECT_NEAR(glm::length(v), std::sqrt(10.0f * 9.81f), 1e-3f);
    EXPECT_NEAR(v.x, 7.004f, 1e-3f);
    EXPECT_NEAR(v.y, 7.004f, 1e-3f);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
    // The two-point form measures from the launch point.
    const glm::vec3 moved = PindrowUtils::BallisticVel({5, 2, -3}, {15, 2, -3}, 45.0f, kGravity);
    EXPECT_NEAR(glm::distance(moved, v), 0.0f, 1e-5f);
}

TEST(BallisticVelTest, AHigherTargetNeedsMoreSpeedAndTheArcFollowsTheBearing) {
    const float level = glm::length(PindrowUtils::BallisticVel({0, 0, 0}, {0, 0, 10}, 60.0f, kGravity));
    const glm::vec3 up = PindrowUtils::BallisticVel({0, 0, 0}, {0, 3, 10}, 60.0f, kGravity);
    EXPECT_GT(glm::length(up), level);
    EXPECT_FLOAT_EQ(up.x, 0.0f);
    EXPECT_NEAR(glm::degrees(std::atan2(up.y, up.z)), 60.0f, 1e-3f);
}

struct ArcCase {
    glm::vec3 start;
    glm::vec3 target;
    float angle;
};

// Where the closed-form arc launched at `v` from `start` stands when it has covered the
// horizontal distance to `target`: p(t) = start + v·t + ½·gravity·t².
glm::vec3 ArcAtTargetDistance(const ArcCase& c, glm::vec3 v) {
    const float distance = glm::length(glm::vec2(c.target.x - c.start.x, c.target.z - c.start.z));
    const float t = distance / glm::length(glm::vec2(v.x, v.z));
    return c.start + v * t + 0.5f * kGravity * t * t;
}

TEST(BallisticVelTest, TheArcPassesThroughTargetsAboveLevelAndBelow) {
    const ArcCase cases[] = {
        {{0, 0, 0}, {0, 3, 10}, 60.0f},     // above
        {{0, 0, 0}, {10, 0, 0}, 45.0f},     // level
        {{0, 0, 0}, {10, -20, 0}, 45.0f},   // far below
        {{2, 1, -3}, {-6, 5, 4}, 70.0f},    // above, off the axes
        {{0, 10, 0}, {3, 0, 4}, 10.0f},     // below at a shallow angle
        {{0, 0, 0}, {30, -15, 30}, -10.0f}, // below, thrown downward
    };
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "target " << c.target.x << "," << c.target.y << "," << c.target.z
                                          << " at " << c.angle);
        const glm::vec3 v = PindrowUtils::BallisticVel(c.start, c.target, c.angle, kGravity);
        ASSERT_FALSE(std::isnan(v.x));
        const glm::vec3 reached = ArcAtTargetDistance(c, v);
        EXPECT_NEAR(glm::distance(reached, c.target), 0.0f, 2e-3f * glm::distance(c.start, c.target));
        // Launched at the chosen elevation.
        EXPECT_NEAR(glm::degrees(std::atan2(v.y, glm::length(glm::vec2(v.x, v.z)))), c.angle, 1e-3f);
    }
}

TEST(BallisticVelTest, NaNExactlyWhenTheAngleCannotReachTheTarget) {
    const ArcCase unreachable[] = {
        {{0, 0, 0}, {10, 15, 0}, 45.0f},   // above the line of the launch
        {{0, 0, 0}, {10, 10, 0}, 45.0f},   // on it: an infinite speed
        {{0, 0, 0}, {10, 0, 0}, -5.0f},    // level but thrown downward
        {{0, 0, 0}, {0, 5, 10}, 0.0f},     // above a flat throw
    };
    for (const ArcCase& c : unreachable) {
        const glm::vec3 v = PindrowUtils::BallisticVel(c.start, c.target, c.angle, kGravity);
        EXPECT_TRUE(std::isnan(v.x) && std::isnan(v.y) && std::isnan(v.z)) << c.target.y << " at " << c.angle;
    }
    // Just below the line it is reachable (and fast).
    EXPECT_FALSE(std::isnan(PindrowUtils::BallisticVel({0, 0, 0}, {10, 9.9f, 0}, 45.0f, kGravity).x));
}

TEST(BallisticVelTest, NoHorizontalDistanceGivesTheZeroVector) {
    EXPECT_EQ(PindrowUtils::BallisticVel({1, 0, 1}, {1, 5, 1}, 45.0f, kGravity), glm::vec3(0.0f));
    EXPECT_EQ(PindrowUtils::BallisticVel({1, 0, 1}, {1, 0, 1}, 45.0f, kGravity), glm::vec3(0.0f));
    EXPECT_EQ(PindrowUtils::BallisticVel({1, 0, 1}, {1, -5, 1}, 45.0f, kGravity), glm::vec3(0.0f));
}

TEST(FutureRigidbodyPositionTest, IsAStraightLine) {
    EXPECT_EQ(PindrowUtils::FutureRigidbodyPosition(2.0f, {1, -2, 3}, {0, 10, 0}), glm::vec3(2, 6, 6));
}

TEST(PlotArcTest, FillsGroupsOfConsecutiveSubStepsAfterRandomGaps) {
    const float t = 0.02f / 6.0f;
    const glm::vec3 velocity(3, 8, 0);
    Random random(7);
    const auto points = PindrowUtils::PlotArc(random, kGravity, t, 0.1f, {0, 1, 0}, velocity, 3, 2);
    ASSERT_EQ(points.size(), 6u);

    // Replay the sub-steps and find each group after a gap of 40–79 unrecorded sub-steps.
    const glm::vec3 g = t * (t * kGravity);
    const float f = 1.0f - t * 0.1f;
    glm::vec3 s = velocity * t, pos(0, 1, 0);
    std::vector<glm::vec3> path;
    for (int i = 0; i < 400; ++i) {
        s = (s + g) * f;
        pos += s;
        path.push_back(pos);
    }
    auto indexOf = [&](glm::vec3 p) {
        for (std::size_t i = 0; i < path.size(); ++i)
            if (path[i] == p) return static_cast<int>(i);
        return -1;
    };
    const int first = indexOf(points[0]);
    const int second = indexOf(points[3]);
    ASSERT_GE(first, 40);
    EXPECT_LE(first, 79);
    for (int k = 1; k < 3; ++k) {
        EXPECT_EQ(indexOf(points[static_cast<std::size_t>(k)]), first + k);
        EXPECT_EQ(indexOf(points[static_cast<std::size_t>(3 + k)]), second + k);
    }
    EXPECT_GE(second - (first + 2), 41);
    EXPECT_LE(second - (first + 2), 80);
}

TEST(PlotArcTest, NoGroupsGivesAnEmptyList) {
    Random random(1);
    EXPECT_TRUE(PindrowUtils::PlotArc(random, kGravity, 0.01f, 0.0f, {}, {1, 1, 0}, 3, 0).empty());
    EXPECT_TRUE(PindrowUtils::PlotArc(random, kGravity, 0.01f, 0.0f, {}, {1, 1, 0}, -2, 4).empty());
}

}  // namespace
}  // namespace pindrow::testing
