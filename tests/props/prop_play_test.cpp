// The props as levels play them: a blocker pushed against by the runner's body stops for good, a
// sensor raises a barrier once the runner enters it, and a sweeping jet shoves the runner's model
// sideways along the water with the "Soaked!" label, once per cooldown, then dissolves and is
// removed when the level ends.
#include <gtest/gtest.h>

#include "flow/game_manager.h"
#include "movement/rigidbody_character.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "props/activate_on_trigger_enter.h"
#include "props/jet_sweep.h"
#include "props/move_between_points.h"
#include "props/move_up.h"
#include "props/prop_kit.h"
#include "props/water_beam.h"
#include "props_fixture.h"

namespace pindrow::testing {
namespace {

constexpr int kPlayer = 7;

class PropPlayTest : public PropsTest {};

// The runner's body in play is dynamic (the steering's body after the level starts); Bullet
// reports the contact of a code-moved kinematic prop with it.
TEST_F(PropPlayTest, ABlockerBumpedByTheRunnersBodyStopsForGoodWhereItWas) {
    MoverParams params;
    params.left = {-3.0f, 1.0f, 0.0f};
    params.right = {3.0f, 1.0f, 0.0f};
    params.moveSpeed = 0.5f;
    params.stopLayer = LayerMask::Of({kPlayer});
    GameObject& mover = BuildMover(scene, params);
    GameObject& prop = *mover.FindChild("Prop");
    Box("runner", {1.5f, 1.0f, 0.0f}, {1.0f, 2.0f, 1.0f}, kPlayer, true);
    int frames = 0;
    while (prop.GetComponent<MoveBetweenPoints>() && frames < 200) {
        Steps(1);
        ++frames;
    }
    ASSERT_EQ(prop.GetComponent<MoveBetweenPoints>(), nullptr) << "never stopped";
    const glm::vec3 stoppedAt = prop.GetTransform().Position();
    EXPECT_LT(stoppedAt.x, 1.5f);
    Steps(60);
    EXPECT_EQ(prop.GetTransform().Position(), stoppedAt);

    // A body on another layer only pushes: the mover runs on.
    GameObject& other = BuildMover(scene, params);
    Box("crate", {1.5f, 1.0f, 4.0f}, {1.0f, 2.0f, 1.0f}, 3, true).GetTransform().SetPosition({1.5f, 1.0f, 0.0f});
    other.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    Steps(150);
    EXPECT_NE(other.FindChild("Prop")->GetComponent<MoveBetweenPoints>(), nullptr);
}

TEST_F(PropPlayTest, ASensorRaisesTheBarrierOnceTheRunnerEntersIt) {
    RiserParams params;
    params.position = {0.0f, -2.0f, 5.0f};
    params.dy = 2.0f;
    params.moveSpeed = 4.0f;
    GameObject& riser = BuildRiser(scene, params);
    GameObject& sensor = Object("sensor", {0.0f, 1.0f, 0.0f});
    sensor.AddComponent<BoxCollider>().isTrigger = true;
    sensor.GetComponent<BoxCollider>()->size = {10.0f, 2.0f, 1.0f};
    ActivateOnTriggerEnter& rise = sensor.AddComponent<ActivateOnTriggerEnter>();
    rise.target = riser;
    rise.collisionLayer = LayerMask::Of({kPlayer});

    // Something off the runner's layer passes through without raising it.
    GameObject& crate = Box("crate", {0.0f, 1.0f, -3.0f}, {1.0f, 1.0f, 1.0f}, 3, true);
    crate.GetComponent<Rigidbody>()->velocity = {0.0f, 0.0f, 10.0f};
    Steps(40);
    EXPECT_FALSE(riser.ActiveSelf());

    GameObject& runner = Box("runner", {3.0f, 1.0f, -3.0f}, {1.0f, 2.0f, 1.0f}, kPlayer, true);
    runner.GetComponent<Rigidbody>()->velocity = {0.0f, 0.0f, 10.0f};
    Steps(30);
    ASSERT_TRUE(riser.ActiveSelf());
    Steps(60);
    EXPECT_NEAR(riser.GetTransform().Position().y, 0.0f, 0.02f);
}

class JetSweepTest : public PropsTest {
protected:
    JetSweepTest() {
        // The runner: a path-following frame with the steered model in it, 3 to the jet's right.
        GameObject& frame = Object("runner", {0.0f, 0.0f, 0.0f});
        model = &Object("model", {0.0f, 0.0f, 0.0f}, &frame);
        model->SetLayer(kPlayer);
        model->AddComponent<CapsuleCollider>();
        Rigidbody& body = model->AddComponent<Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        RigidbodyCharacter::AddTo(*model).maxX = 4.0f;

        GameObject& root = Object("jet", {-6.0f, 0.0f, 0.0f});
        WaterBeamParams params;
        params.position = {0.0f, 1.0f, 0.0f};
        params.forward = {1.0f, 0.0f, 0.0f};
        params.maxLength = 12.0f;
        GameObject& jetObject = BuildWaterBeam(scene, params, &root);
        label = &Object("label", {0.0f, 0.0f, 0.0f}, &root);
        label->SetActive(false);
        sweep = &root.AddComponent<JetSweep>();
        sweep->beam = *jetObject.GetComponent<WaterBeam>();
        sweep->baseYaw = 90.0f;
        sweep->sweepDegrees = 0.0f;
        sweep->runnerLayer = LayerMask::Of({kPlayer});
        sweep->label = *label;
        jet = jetObject.GetComponent<WaterBeam>();
    }

    GameObject* model = nullptr;
    GameObject* label = nullptr;
    JetSweep* sweep = nullptr;
    WaterBeam* jet = nullptr;
};

TEST_F(JetSweepTest, TheWaterShovesTheModelTwoUnitsAlongTheJetOncePerCooldownWithTheLabel) {
    Steps(3);
    ASSERT_TRUE(sweep->Shoving());
    EXPECT_TRUE(label->ActiveSelf());
    const float labelStart = label->GetTransform().Position().y;
    EXPECT_NEAR(labelStart, sweep->labelHeight, 0.5f);
    // A third of a second at one physics step a frame, then it stands.
    Steps(20);
    EXPECT_FALSE(sweep->Shoving());
    const float shoved = model->GetTransform().LocalPosition().x;
    EXPECT_NEAR(shoved, 2.0f, 0.05f);
    // Still in the water, but within the cooldown: no second shove.
    Steps(10);
    EXPECT_FLOAT_EQ(model->GetTransform().LocalPosition().x, shoved);
    EXPECT_GT(label->GetTransform().Position().y, labelStart + 0.5f) << "the label rises";
    // Shown for 0.9 s.
    Steps(15);
    EXPECT_FALSE(label->ActiveSelf());
    // After the cooldown the next shove is held at the steering's corridor.
    Steps(25);
    EXPECT_NEAR(model->GetTransform().LocalPosition().x, 4.0f, 1e-4f);
    EXPECT_TRUE(label->ActiveSelf());
}

TEST_F(JetSweepTest, TheEndOfTheLevelDissolvesTheJetAndRemovesItLater) {
    Steps(2);
    Ref<GameObject> jetObject = jet->GetObject();
    GameManager::OnLevelFail.Raise();
    EXPECT_EQ(jetObject->Parent(), nullptr) << "detached where it was";
    const glm::vec3 at = model->GetTransform().LocalPosition();
    Steps(10);
    EXPECT_TRUE(jetObject.Alive());
    EXPECT_FALSE(sweep->Shoving());
    EXPECT_EQ(model->GetTransform().LocalPosition(), at);
    Steps(20);
    EXPECT_FALSE(jetObject.Alive());
}

}  // namespace
}  // namespace pindrow::testing
