// Rotate on a headless scene: the turn per physics step about the world's or the object's axes.
#include "props/rotate.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

class RotateTest : public SceneTest {
protected:
    // An object tilted 30° about x that spins at `rate` × `speed` about `space`'s axes.
    Rotate& Tilted(glm::vec3 rate, int32_t speed, Space space) {
        GameObject& o = scene.CreateObject("prop");
        o.GetTransform().SetRotation(tilt);
        Rotate& r = o.AddComponent<Rotate>();
        r.directionVector = rate;
        r.speed = speed;
        r.space = space;
        return r;
    }
    // Frames of exactly one 0.02 s physics step each.
    void Steps(int steps) { Frames(steps, 0.02f); }

    const glm::quat tilt = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
};

void ExpectSameRotation(glm::quat actual, glm::quat expected) {
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST_F(RotateTest, WorldAxesKeepSpinningAboutWorldUpWhateverTheTilt) {
    Rotate& r = Tilted({0, 45, 0}, 2, Space::World);
    Steps(50);  // one second at 90° per second
    const glm::quat expected = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)) * tilt;
    ExpectSameRotation(r.GetTransform().Rotation(), expected);
    // The tilted up axis circles world up at its 30°.
    EXPECT_NEAR(glm::dot(r.GetTransform().Up(), glm::vec3(0, 1, 0)), std::cos(glm::radians(30.0f)), 1e-5f);
}

TEST_F(RotateTest, OwnAxesSpinAboutTheTiltedUpAndADisabledOneStands) {
    Rotate& r = Tilted({0, 90, 0}, 1, Space::Self);
    const glm::vec3 up = r.GetTransform().Up();
    Steps(50);
    ExpectSameRotation(r.GetTransform().Rotation(), tilt * glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_NEAR(glm::distance(r.GetTransform().Up(), up), 0.0f, 1e-5f);

    r.SetEnabled(false);
    const glm::quat stopped = r.GetTransform().Rotation();
    Steps(10);
    EXPECT_EQ(r.GetTransform().Rotation(), stopped);
}

}  // namespace
}  // namespace pindrow::testing
