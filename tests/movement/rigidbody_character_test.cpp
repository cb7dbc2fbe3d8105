// Scenario tests of the runner's steering on the real physics world and input snapshot.
#include "movement/rigidbody_character.h"

#include <cmath>

#include <gtest/gtest.h>

#include "movement_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pindrow::testing {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kGroundLayer = 8;

class SteeringTest : public MovementTest {
protected:
    SteeringTest() : root(scene.CreateObject("runner")), model(scene.CreateObject("model", &root)) {
        PhysicsWorld::Of(scene);
        scene.layers.SetName(kGroundLayer, "Ground");
        GameObject& ground = scene.CreateObject("ground");
        ground.SetLayer(kGroundLayer);
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {200, 1, 200};

        scene.CreateObject("ground checker", &model).GetTransform().SetLocalPosition({0, 0.1f, 0});
        body = &model.AddComponent<Rigidbody>();
        body->freezeRotation = true;
        auto& capsule = model.AddComponent<CapsuleCollider>();
        capsule.center = {0, 1, 0};
        steering = &RigidbodyCharacter::AddTo(model);
        steering->Ground = scene.layers.Mask({"Ground"});
        steering->maxRot = 8.0f;
        steering->rotationSpeed = 600.0f;  // a full input asks for 10° per frame: beyond maxRot
        Frames(1);
        PrepareLevel();
        StartPlay();
    }
    float X() const { return model.GetTransform().LocalPosition().x; }

    GameObject& root;
    GameObject& model;
    Rigidbody* body = nullptr;
    RigidbodyCharacter* steering = nullptr;
};

TEST_F(SteeringTest, ADAndTheKeysPriorityMoveSidewaysBySpeedTimesFrameTime) {
    EXPECT_EQ(steering->Body(), body);
    KeyDown(Key::D);
    Frames(1);
    EXPECT_NEAR(X(), 5.0f * kDt, 1e-4f);
    KeyDown(Key::A);  // A and D together: A wins
    Frames(2);
    EXPECT_NEAR(X(), -5.0f * kDt, 1e-4f);
    KeyUp(Key::A);
    KeyUp(Key::D);
    Frames(3);
    EXPECT_NEAR(X(), -5.0f * kDt, 1e-4f);  // no key, no finger: x = 0
}

TEST_F(SteeringTest, ADragSteersByPixelsAndTheLateClampStopsExactlyOnTheCorridorEdge) {
    FingerDown();
    Drag({30, 0});  // 30 px × 5 × 1/60 s = 2.5 units
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
    Drag({30, 0});
    EXPECT_EQ(X(), 4.0f);
    Drag({-300, 0});
    EXPECT_EQ(X(), -4.0f);
    // A held A key wins over the finger.
    KeyDown(Key::A);
    Drag({300, 0});
    EXPECT_EQ(X(), -4.0f);
    // The clamp also runs while the game is over; within the corridor nothing is written.
    manager.LevelFinish(true, 1.0f);
    model.GetTransform().SetLocalPosition({9, 0, 0});
    Frames(1);
    EXPECT_EQ(X(), 4.0f);
}

TEST_F(SteeringTest, TheLeanEasesTowardTheClampedTargetAndBack) {
    KeyDown(Key::D);
    Frames(1);
    EXPECT_NEAR(steering->CurrentRot(), 8.0f * 5.0f * kDt, 1e-4f);
    float largest = 0.0f;
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        largest = std::max(largest, steering->CurrentRot());
    }
    EXPECT_LE(largest, 8.0f);
    EXPECT_NEAR(steering->CurrentRot(), 8.0f, 1e-3f);
    const glm::quat lean = EulerToQuat({0, steering->CurrentRot(), 0});
    EXPECT_NEAR(std::abs(glm::dot(model.GetTransform().LocalRotation(), lean)), 1.0f, 1e-5f);
    KeyUp(Key::D);
    Frames(200);
    EXPECT_NEAR(steering->CurrentRot(), 0.0f, 1e-3f);
}

TEST_F(SteeringTest, TheJumpNeedsTheGroundInTheSameFrame) {
    Frames(10);  // settle on the ground
    ASSERT_TRUE(steering->IsGrounded());
    input->KeyPress(Key::Space);
    Frames(1);
    EXPECT_NEAR(body->velocity.y, std::sqrt(2.0f * 2.0f * 9.81f), 0.1f);
    Frames(10);
    EXPECT_FALSE(steering->IsGrounded());
    const float rising = body->velocity.y;
    input->KeyPress(Key::Space);
    Frames(1);
    EXPECT_LT(body->velocity.y, rising);  // a press in the air does nothing
    Frames(120);
    EXPECT_TRUE(steering->IsGrounded());
}

TEST_F(SteeringTest, TheLifecycleCapturesHomeOnceAndSwitchesPhysics) {
    EXPECT_FALSE(body->isKinematic);
    const glm::vec3 home = steering->StartPos();
    ExpectNear(home, glm::vec3(0.0f), 1e-3f);
    KeyDown(Key::D);
    Frames(5);
    manager.LevelFinish(true, 1.0f);  // OnLevelEnd: kinematic again
    EXPECT_TRUE(body->isKinematic);
    const float stopped = X();
    Frames(3);
    EXPECT_EQ(X(), stopped);  // no steering while the game is over
    PrepareLevel();
    EXPECT_TRUE(body->isKinematic);
    EXPECT_EQ(model.GetTransform().LocalPosition(), home);
    EXPECT_EQ(steering->StartPos(), home);

    // A disabled model hears none of the lifecycle.
    steering->SetEnabled(false);
    StartPlay();
    EXPECT_TRUE(body->isKinematic);
}

TEST_F(SteeringTest, AddingTheSteeringGivesAColliderOnlyWhereThereIsNone) {
    GameObject& bare = scene.CreateObject("bare model");
    RigidbodyCharacter::AddTo(bare);
    EXPECT_NE(bare.GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(model.GetComponentsInChildren<Collider>().size(), 1u);
}

}  // namespace
}  // namespace pindrow::testing
