// Scenario tests of the camera chase and the win shake on a headless scene.
#include <gtest/gtest.h>

#include "movement/camera_follow.h"
#include "movement/camera_shake.h"
#include "movement_fixture.h"

namespace pindrow::testing {
namespace {

// The fixture parents both the followed model and the camera to one runner object, so all
// positions in these tests are local to it. A test adds a camera with a chosen speed and offset,
// runs one frame so that it starts, then moves the model and checks where the camera goes. The
// camera follows in x and z and keeps the height it started with.
class CameraFollowTest : public MovementTest {
protected:
    // The model is created under `root`, so `root` has to stay declared before it: members are
    // initialised in declaration order, whatever the order in this list.
    CameraFollowTest() : root(scene.CreateObject("runner")), model(scene.CreateObject("model", &root)) {
        model.GetTransform().SetLocalPosition({0, 0, 0});
    }
    CameraFollow& AddCamera(glm::vec3 at, float lerpSpeed, glm::vec3 offset = CameraFollow::kUnsetOffset) {
        // Replaces the previous camera in the fixture, so CameraAt reports on the one added last.
        camera = &scene.CreateObject("camera", &root);
        camera->GetTransform().SetLocalPosition(at);
        auto& follow = camera->AddComponent<CameraFollow>();
        // Set after the component is added but before the next frame, in which the camera starts
        // and reads them.
        follow.followCharacter = &model;
        follow.lerpSpeed = lerpSpeed;
        follow.offset = offset;
        return follow;
    }
    glm::vec3 CameraAt() const { return camera->GetTransform().LocalPosition(); }

    GameObject& root;
    GameObject& model;
    GameObject* camera = nullptr;
};

TEST_F(CameraFollowTest, AnUnsetOffsetIsMeasuredOnceAtStartAndASetOneStays) {
    model.GetTransform().SetLocalPosition({1, 0, 2});
    auto& measured = AddCamera({1, 6, -6}, 60.0f);
    Frames(1);
    // Camera minus model at the start: (1, 6, -6) - (1, 0, 2) = (0, 6, -8).
    EXPECT_EQ(measured.offset, glm::vec3(0, 6, -8));
    EXPECT_FLOAT_EQ(measured.StartY(), 6.0f);
    model.GetTransform().SetLocalPosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(measured.offset, glm::vec3(0, 6, -8));  // not measured again

    auto& preset = AddCamera({0, 4, 0}, 60.0f, {0.5f, 9.0f, -3.0f});
    Frames(1);
    EXPECT_EQ(preset.offset, glm::vec3(0.5f, 9.0f, -3.0f));
    // x is 3 + 0.5 and z is 0 - 3, while y stays at the start height of 4 instead of rising to the
    // offset's 9.
    EXPECT_EQ(CameraAt(), glm::vec3(3.5f, 4.0f, -3.0f));  // offset.y plays no part
}

TEST_F(CameraFollowTest, KeepsItsStartHeightAndCatchesUpAtOnceWhenTheRateAllows) {
    AddCamera({0, 5, -7}, 60.0f);  // 60 × 1/60 s = 1
    Frames(1);
    model.GetTransform().SetLocalPosition({2.5f, 3.0f, 1.0f});
    Frames(1);
    // The measured offset is (0, 5, -7), so x is 2.5 and z is 1 - 7 = -6. The model's height of 3
    // is ignored.
    EXPECT_EQ(CameraAt(), glm::vec3(2.5f, 5.0f, -6.0f));
    model.GetTransform().SetLocalPosition({-1.0f, -4.0f, 1.0f});
    Frames(1);
    EXPECT_EQ(CameraAt(), glm::vec3(-1.0f, 5.0f, -6.0f));
}

TEST_F(CameraFollowTest, EasesBySpeedTimesFrameTime) {
    AddCamera({0, 5, -7}, 6.0f);  // t = 0.1
    Frames(1);
    model.GetTransform().SetLocalPosition({10, 0, 0});
    Frames(1);
    ExpectNear(CameraAt(), {1.0f, 5.0f, -7.0f});
    Frames(1);
    // Each frame covers a tenth of what is left: first 0.1 × 10 = 1, then 1 + 0.1 × 9 = 1.9.
    ExpectNear(CameraAt(), {1.9f, 5.0f, -7.0f});
}

TEST_F(CameraFollowTest, RunsWhileTheGameIsOverAndSurvivesAMissingTarget) {
    manager.gameOver = true;
    auto& follow = AddCamera({0, 5, -7}, 60.0f);
    Frames(1);
    model.GetTransform().SetLocalPosition({1, 0, 0});
    Frames(1);
    EXPECT_EQ(CameraAt(), glm::vec3(1, 5, -7));
    scene.Destroy(model);
    // The model goes at the end of the first frame, so the second one runs with a dead reference.
    // The camera must then stay where it is.
    Frames(2);
    EXPECT_FALSE(follow.followCharacter.Alive());
    EXPECT_EQ(CameraAt(), glm::vec3(1, 5, -7));
}

// The shake tests use a camera without a parent that rests at (0, 5, -7). Raising the win event
// sets the duration and records the rest position, and each frame then moves the camera around
// that position and counts the duration down. What happens at the end depends on the sign of the
// duration, which several tests steer through their frame times.
class CameraShakeTest : public MovementTest {
protected:
    CameraShakeTest() : camera(scene.CreateObject("camera")) { camera.GetTransform().SetLocalPosition({0, 5, -7}); }
    CameraShake& AddShake() {
        auto& shake = camera.AddComponent<CameraShake>();
        shake.shakeAmount = 0.5f;
        return shake;
    }
    // Measures against the position stored at the last win, not against the fixture's fixed start.
    float FromRest(const CameraShake& shake) const {
        return glm::distance(camera.GetTransform().LocalPosition(), shake.OriginalPos());
    }
    GameObject& camera;
};

TEST_F(CameraShakeTest, AWinShakesAQuarterSecondWithinTheRadiusThenReturnsToRest) {
    auto& shake = AddShake();
    // No target was set, so the shake takes its own object.
    EXPECT_TRUE(shake.camTransform.Refers(&camera));
    GameManager::OnLevelWin.Raise();
    EXPECT_FLOAT_EQ(shake.shakeDuration, 0.25f);
    int shaken = 0;
    // The limit of 100 ends the loop with a failed count below, should the countdown ever stand
    // still.
    while (shake.shakeDuration > 0.0f && shaken < 100) {
        Frames(1, 0.1f);
        ++shaken;
        EXPECT_LE(FromRest(shake), 0.5f + 1e-5f);
    }
    EXPECT_EQ(shaken, 3);  // 0.25 → 0.15 → 0.05 → −0.05
    // The frame that takes the duration below zero still shakes. The return to rest needs one more
    // frame.
    EXPECT_NE(camera.GetTransform().LocalPosition(), glm::vec3(0, 5, -7));
    Frames(1);  // negative: back to rest and idle
    EXPECT_EQ(shake.shakeDuration, 0.0f);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), glm::vec3(0, 5, -7));
}

TEST_F(CameraShakeTest, ACountdownLandingOnExactlyZeroStaysAtTheLastShakenOffset) {
    auto& shake = AddShake();
    GameManager::OnLevelWin.Raise();
    // 0.125 and 0.25 are exact in binary, so two frames land on exactly 0. The return to rest runs
    // only for a negative duration, which is skipped here.
    Frames(1, 0.125f);
    Frames(1, 0.125f);
    EXPECT_EQ(shake.shakeDuration, 0.0f);
    const glm::vec3 shaken = camera.GetTransform().LocalPosition();
    EXPECT_NE(shaken, glm::vec3(0, 5, -7));
    // Idle never writes the position: another component may move the camera freely.
    Frames(3);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), shaken);
    camera.GetTransform().SetLocalPosition({4, 4, 4});
    Frames(1);
    EXPECT_EQ(camera.GetTransform().LocalPosition(), glm::vec3(4, 4, 4));
}

TEST_F(CameraShakeTest, AWinCentresOnThePositionOfTheMomentAndASecondWinRestarts) {
    auto& shake = AddShake();
    camera.GetTransform().SetLocalPosition({1, 1, 1});  // the camera moved since it was enabled
    GameManager::OnLevelWin.Raise();
    EXPECT_EQ(shake.OriginalPos(), glm::vec3(1, 1, 1));
    Frames(1, 0.1f);
    const glm::vec3 shaken = camera.GetTransform().LocalPosition();
    GameManager::OnLevelWin.Raise();
    EXPECT_FLOAT_EQ(shake.shakeDuration, 0.25f);
    // A win in the middle of a shake takes the current, displaced position as its new centre, so
    // the camera will come to rest there and not at (1, 1, 1).
    EXPECT_EQ(shake.OriginalPos(), shaken);
}

TEST_F(CameraShakeTest, ADisabledShakeIgnoresWinsAndTheDecreaseFactorScalesTheCountdown) {
    auto& shake = AddShake();
    shake.SetEnabled(false);
    GameManager::OnLevelWin.Raise();
    EXPECT_EQ(shake.shakeDuration, 0.0f);
    // The win that was missed while disabled is not made up for. It takes a new one to start the
    // countdown.
    shake.SetEnabled(true);
    shake.decreaseFactor = 2.0f;
    GameManager::OnLevelWin.Raise();
    Frames(1, 0.1f);
    // 0.25 - 0.1 × 2 = 0.05: a factor of 2 uses up the duration twice as fast.
    EXPECT_NEAR(shake.shakeDuration, 0.05f, 1e-6f);
}

TEST_F(CameraShakeTest, ShakesAnotherObjectWhenOneIsSet) {
    GameObject& rig = scene.CreateObject("rig");
    rig.GetTransform().SetLocalPosition({2, 0, 0});
    GameObject& holder = scene.CreateObject("holder");
    // Inactive until the target is set, because an activated shake with no target would choose its
    // own object.
    holder.SetActive(false);
    auto& shake = holder.AddComponent<CameraShake>();
    shake.camTransform = &rig;
    holder.SetActive(true);
    EXPECT_TRUE(shake.camTransform.Refers(&rig));
    GameManager::OnLevelWin.Raise();
    Frames(1);
    EXPECT_NE(rig.GetTransform().LocalPosition(), glm::vec3(2, 0, 0));
    // Only the chosen object moves. The one carrying the component stays put.
    EXPECT_EQ(holder.GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
}

}  // namespace
}  // namespace pindrow::testing
