// Scenario tests of the path follower on a headless scene, frame by frame.
#include "movement/interpolation.h"

#include <gtest/gtest.h>

#include "movement_fixture.h"

namespace pindrow::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class InterpolationTest : public MovementTest {
protected:
    InterpolationTest() : root(scene.CreateObject("runner")), follower(root.AddComponent<Interpolation>()) {
        follower.speed = 6.0f;
        follower.rotationSpeed = 3.0f;
    }
    void Track(std::initializer_list<glm::vec3> points) {
        follower.waypoints.clear();
        for (glm::vec3 p : points) follower.waypoints.emplace_back(Point(p));
    }
    glm::vec3 Position() const { return root.GetTransform().Position(); }

    GameObject& root;
    Interpolation& follower;
};

TEST_F(InterpolationTest, ArrivalBelowHalfAUnitCostsOneStandingFramePerWaypoint) {
    struct Case {
        float distance;
        bool moves;
    } cases[] = {{0.5f, true}, {0.75f, true}, {0.499f, false}, {0.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        root.GetTransform().SetPosition({0, 0, 0});
        Track({{0, 0, c.distance}, {0, 0, 20}});
        PrepareLevel();
        StartPlay();
        Frames(1);
        EXPECT_EQ(follower.currentIndex, c.moves ? 0 : 1);
        if (c.moves) {
            EXPECT_GT(Position().z, 0.0f);
        } else {
            EXPECT_EQ(Position(), glm::vec3(0.0f));
        }
    }
}

TEST_F(InterpolationTest, WaypointHeightsAreIgnoredAndTheFollowerWalksAtHeightZero) {
    root.GetTransform().SetPosition({0, 3, 0});
    Track({{0, 7, 0.4f}, {0, -5, 10}});
    PrepareLevel();
    StartPlay();
    Frames(1);  // horizontally 0.4 away although 7.4 in space: arrival, no move
    EXPECT_EQ(follower.currentIndex, 1);
    EXPECT_FLOAT_EQ(Position().y, 3.0f);
    Frames(1);
    ExpectNear(Position(), {0, 0, 6.0f * kDt});
}

TEST_F(InterpolationTest, AStepLongerThanTheRestEndsExactlyOnTheWaypointAndKeepsTheHeading) {
    follower.speed = 600.0f;  // 10 units in one frame
    follower.rotationSpeed = 1000.0f;  // faces the waypoint at once
    Track({{3, 2, 4}});
    PrepareLevel();
    StartPlay();
    // The step lands on the waypoint: no direction is left, so the rotation stays as it was.
    Frames(1);
    EXPECT_EQ(Position(), glm::vec3(3, 0, 4));
    EXPECT_EQ(root.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(follower.currentIndex, 0);
}

TEST_F(InterpolationTest, TurnsTowardTheWaypointAtOnceOrSmoothly) {
    Track({{10, 0, 0}});
    follower.rotationSpeed = 60.0f;  // × 1/60 s = 1: faces at once
    PrepareLevel();
    StartPlay();
    Frames(1);
    ExpectNear(root.GetTransform().Forward(), {1, 0, 0});

    root.GetTransform().SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
    follower.rotationSpeed = 6.0f;  // t = 0.1 per frame
    Frames(1);
    const glm::vec3 forward = root.GetTransform().Forward();
    const float degrees = glm::degrees(std::atan2(forward.x, forward.z));
    EXPECT_NEAR(degrees, 9.0f, 1e-3f);  // a tenth of the 90° turn
}

TEST_F(InterpolationTest, EndOfTrackRaisesOnTheFollowingFrameAndOncePerLevel) {
    RaiseCounter finished(Interpolation::OnLevelFinished);
    finished.onHit = [this] { manager.LevelFinish(true, 1.0f); };  // as the character manager does
    follower.speed = 60.0f;  // one unit per frame
    Track({{0, 0, 2}});
    PrepareLevel();
    StartPlay();
    Frames(2);  // walks 2 units and lands on the waypoint
    EXPECT_EQ(follower.currentIndex, 0);
    Frames(1);  // the arrival frame: the index passes the end
    EXPECT_EQ(follower.currentIndex, 1);
    EXPECT_EQ(finished.count, 0);
    Frames(1);
    EXPECT_EQ(finished.count, 1);
    Frames(5);
    EXPECT_EQ(finished.count, 1);

    // A new round starts the walk again from waypoint 0 of whatever track is installed, from the
    // home captured at the first preparation (the origin here).
    Track({{0, 0, 10}});
    PrepareLevel();
    StartPlay();
    Frames(1);
    EXPECT_EQ(follower.currentIndex, 0);
    ExpectNear(Position(), {0, 0, 1});
}

TEST_F(InterpolationTest, WithGameOverLeftClearTheEndIsRaisedEveryFrame) {
    RaiseCounter finished(Interpolation::OnLevelFinished);
    Track({{0, 0, 0}});
    PrepareLevel();
    StartPlay();
    Frames(4);  // arrival, then three frames past the end
    EXPECT_EQ(finished.count, 3);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
}

TEST_F(InterpolationTest, AnEmptyTrackEndsAtOnceAndDoesNothingElse) {
    RaiseCounter finished(Interpolation::OnLevelFinished);
    root.GetTransform().SetPosition({1, 2, 3});
    PrepareLevel();
    root.GetTransform().SetPosition({1, 2, 3});
    StartPlay();
    Frames(1);
    EXPECT_EQ(finished.count, 1);
    EXPECT_EQ(follower.currentIndex, 0);
    EXPECT_EQ(Position(), glm::vec3(1, 2, 3));
}

TEST_F(InterpolationTest, StandsStillWhileGameOverOrHeldByANegativeIndex) {
    Track({{0, 0, 10}});
    PrepareLevel();
    Frames(3);
    EXPECT_EQ(Position(), glm::vec3(0.0f));

    StartPlay();
    root.GetTransform().SetEulerAngles({0, 40, 0});
    follower.currentIndex = -1;
    Frames(2);
    EXPECT_EQ(Position(), glm::vec3(0.0f));
    EXPECT_EQ(root.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
}

TEST_F(InterpolationTest, HomePositionIsCapturedOnceEvenWhenItIsTheOrigin) {
    root.GetTransform().SetPosition({2, 1, -3});
    root.GetTransform().SetEulerAngles({0, 90, 0});
    PrepareLevel();
    EXPECT_EQ(follower.StartPosition(), glm::vec3(2, 1, -3));
    EXPECT_EQ(root.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    root.GetTransform().SetPosition({9, 0, 9});
    PrepareLevel();
    EXPECT_EQ(Position(), glm::vec3(2, 1, -3));

    // A home at the origin is captured like any other: a later preparation returns there.
    GameObject& other = scene.CreateObject("runner at origin");
    auto& second = other.AddComponent<Interpolation>();
    PrepareLevel();
    EXPECT_EQ(second.StartPosition(), glm::vec3(0.0f));
    other.GetTransform().SetPosition({5, 0, 5});
    PrepareLevel();
    EXPECT_EQ(second.StartPosition(), glm::vec3(0.0f));
    EXPECT_EQ(other.GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(InterpolationTest, ADisabledFollowerHearsNoLifecycleEvents) {
    follower.SetEnabled(false);
    follower.currentIndex = 7;
    GameManager::OnNextLevel.Raise();
    EXPECT_EQ(follower.currentIndex, 7);
    follower.SetEnabled(true);
    GameManager::OnNextLevel.Raise();
    EXPECT_EQ(follower.currentIndex, 0);
}

}  // namespace
}  // namespace pindrow::testing
