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

TEST(BallisticVelTest, UnreachableTargetsAreNaNAndTargetsAboveAreZero) {
    // A target far below a shallow arc makes the radicand negative.
    const glm::vec3 nan = PindrowUtils::BallisticVel({0, 0, 0}, {10, -40, 0}, 30.0f, kGravity);
    EXPECT_TRUE(std::isnan(nan.x) && std::isnan(nan.y) && std::isnan(nan.z));
    EXPECT_EQ(PindrowUtils::BallisticVel({1, 0, 1}, {1, 5, 1}, 45.0f, kGravity), glm::vec3(0.0f));
    EXPECT_EQ(PindrowUtils::BallisticVel({1, 0, 1}, {1, 0, 1}, 45.0f, kGravity), glm::vec3(0.0f));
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
