// The runner's arrangement as one: the follower on the root walks and turns, the steered model
// below it slides within its corridor, the camera below it follows at its height, a win shakes it.
#include <gtest/gtest.h>

#include "movement/camera_follow.h"
#include "movement/camera_shake.h"
#include "movement/interpolation.h"
#include "movement/rigidbody_character.h"
#include "movement_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pindrow::testing {
namespace {

class RunnerTest : public MovementTest {
protected:
    RunnerTest()
        : root(scene.CreateObject("runner")),
          model(scene.CreateObject("model", &root)),
          camera(scene.CreateObject("camera", &root)) {
        PhysicsWorld::Of(scene);
        GameObject& ground = scene.CreateObject("ground");
        ground.SetLayer(8);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {400, 1, 400};

        follower = &root.AddComponent<Interpolation>();
        follower->speed = 6.0f;
        follower->rotationSpeed = 60.0f;  // faces each waypoint at once
        for (glm::vec3 p : {glm::vec3(0, 3, 10), glm::vec3(10, -2, 10)}) follower->waypoints.emplace_back(Point(p));

        scene.CreateObject("ground checker", &model).GetTransform().SetLocalPosition({0, 0.1f, 0});
        model.AddComponent<Rigidbody>().freezeRotation = true;
        model.AddComponent<CapsuleCollider>().center = {0, 1, 0};
        steering = &RigidbodyCharacter::AddTo(model);
        steering->Ground = LayerMask::Of({8});
        steering->maxRot = 8.0f;
        steering->rotationSpeed = 600.0f;

        camera.GetTransform().SetLocalPosition({0, 6, -8});
        follow = &camera.AddComponent<CameraFollow>();
        follow->followCharacter = &model;
        follow->lerpSpeed = 60.0f;
        shake = &camera.AddComponent<CameraShake>();
        shake->shakeAmount = 0.3f;
        Frames(1);
        PrepareLevel();
        StartPlay();
    }

    GameObject& root;
    GameObject& model;
    GameObject& camera;
    Interpolation* follower = nullptr;
    RigidbodyCharacter* steering = nullptr;
    CameraFollow* follow = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(RunnerTest, WalksTurnsSteersInTheFollowersFrameFollowsAndShakesOnTheWin) {
    RaiseCounter finished(Interpolation::OnLevelFinished);
    finished.onHit = [this] { manager.LevelFinish(true, 1.0f); };  // the character manager's judgement
    RaiseCounter won(GameManager::OnLevelWin);

    KeyDown(Key::D);
    Frames(30);  // half a second: 3 units ahead, 2.5 units to the right
    KeyUp(Key::D);
    EXPECT_NEAR(root.GetTransform().Position().z, 3.0f, 1e-3f);
    EXPECT_EQ(root.GetTransform().Position().y, 0.0f);
    const glm::vec3 local = model.GetTransform().LocalPosition();
    EXPECT_NEAR(local.x, 2.5f, 1e-3f);
    ExpectNear(model.GetTransform().Position(), root.GetTransform().TransformPoint(local), 1e-4f);
    EXPECT_GT(steering->CurrentRot(), 0.0f);
    EXPECT_NEAR(camera.GetTransform().LocalPosition().x, local.x, 1e-4f);
    EXPECT_EQ(camera.GetTransform().LocalPosition().y, 6.0f);

    // Past the first waypoint the follower faces +x, so "right" in its frame is world −z.
    Frames(90);
    EXPECT_EQ(follower->currentIndex, 1);
    // It arrived within half a unit of the first waypoint and now faces the second from there.
    const glm::vec3 at = root.GetTransform().Position();
    ExpectNear(root.GetTransform().Forward(), glm::normalize(glm::vec3(10 - at.x, 0, 10 - at.z)), 1e-4f);
    EXPECT_LT(root.GetTransform().Right().z, -0.99f);
    KeyDown(Key::D);
    Frames(60);
    KeyUp(Key::D);
    EXPECT_EQ(model.GetTransform().LocalPosition().x, 4.0f);  // the corridor edge
    const glm::vec3 world = model.GetTransform().Position();
    ExpectNear(world, root.GetTransform().TransformPoint(model.GetTransform().LocalPosition()), 1e-4f);
    EXPECT_NEAR(world.z, root.GetTransform().Position().z - 4.0f, 0.1f);
    EXPECT_EQ(camera.GetTransform().LocalPosition().y, 6.0f);

    // The end of the track finishes the level once; the win shakes the camera.
    Frames(120);
    EXPECT_EQ(finished.count, 1);
    EXPECT_TRUE(manager.gameOver);
    EXPECT_EQ(won.count, 1);
    const glm::vec3 end = root.GetTransform().Position();
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(10, 10)), 0.5f);
    EXPECT_EQ(end.y, 0.0f);
}

TEST_F(RunnerTest, AWinShakesTheCameraAroundWhereItStood) {
    Frames(20);
    manager.LevelFinish(true, 1.0f);
    EXPECT_FLOAT_EQ(shake->shakeDuration, 0.25f);
    const glm::vec3 rest = shake->OriginalPos();
    Frames(1);
    EXPECT_NE(camera.GetTransform().LocalPosition(), rest);
    EXPECT_LE(glm::distance(camera.GetTransform().LocalPosition(), rest), 0.3f + 1e-5f);
    Frames(20);
    EXPECT_EQ(shake->shakeDuration, 0.0f);
    // Back at rest, and the follow keeps the fixed height.
    EXPECT_EQ(camera.GetTransform().LocalPosition().y, 6.0f);
}

}  // namespace
}  // namespace pindrow::testing
