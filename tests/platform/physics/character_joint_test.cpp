// Ragdoll joints: a capsule hanging from another by a cone-twist joint stays inside its swing
// limit, and the joint survives its bodies leaving and coming back.
#include <cmath>

#include <gtest/gtest.h>

#include "physics_scene.h"
#include "platform/physics/character_joint.h"

namespace pindrow::testing {
namespace {

class JointTest : public PhysicsTest {
protected:
    // An upper arm held still (kinematic) and a forearm hanging from its lower end at y = 2.
    void SetUp() override {
        upper = &scene.CreateObject("Upper");
        upper->GetTransform().SetPosition({0, 3, 0});
        upper->AddComponent<CapsuleCollider>().radius = 0.2f;
        Body(*upper).isKinematic = true;
        lower = &scene.CreateObject("Lower");
        lower->GetTransform().SetPosition({0, 1, 0});
        lower->AddComponent<CapsuleCollider>().radius = 0.2f;
        forearm = &Body(*lower);
        joint = &lower->AddComponent<CharacterJoint>();
        joint->connectedBody = upper->GetComponent<Rigidbody>();
        joint->anchor = {0, 1, 0};
        joint->axis = {0, 1, 0};
        joint->swingLimit1 = joint->swingLimit2 = 25.0f;
        joint->twistLimit = 10.0f;
    }
    // Angle in degrees between the forearm and the vertical.
    float Swing() const {
        return glm::degrees(std::acos(std::clamp(glm::dot(lower->GetTransform().Up(), glm::vec3(0, 1, 0)), -1.0f, 1.0f)));
    }
    GameObject* upper = nullptr;
    GameObject* lower = nullptr;
    Rigidbody* forearm = nullptr;
    CharacterJoint* joint = nullptr;
};

TEST_F(JointTest, TwoCapsuleJointHoldsItsSwingLimit) {
    Steps(1);
    ASSERT_TRUE(joint->IsBuilt());
    forearm->AddForce({8, 0, 0}, ForceMode::VelocityChange);  // kicked hard sideways
    float widest = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        widest = std::max(widest, Swing());
    }
    EXPECT_GT(widest, 20.0f);  // it did swing out to the limit
    EXPECT_LT(widest, 25.0f + 4.0f);
    // The anchor stays together: the forearm's top end is still at the upper arm's bottom.
    const glm::vec3 top = lower->GetTransform().TransformPoint({0, 1, 0});
    EXPECT_NEAR(glm::length(top - glm::vec3(0, 2, 0)), 0.0f, 0.05f);
}

TEST_F(JointTest, JointIsRebuiltAfterABodyLeavesAndReturns) {
    Steps(2);
    ASSERT_TRUE(joint->IsBuilt());
    upper->SetActive(false);
    EXPECT_FALSE(joint->IsBuilt());
    Steps(5);  // the forearm falls freely meanwhile
    EXPECT_LT(lower->GetTransform().Position().y, 1.0f);
    lower->GetTransform().SetPosition({0, 1, 0});
    lower->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    forearm->velocity = glm::vec3(0.0f);
    upper->SetActive(true);
    Steps(100);
    EXPECT_TRUE(joint->IsBuilt());
    EXPECT_NEAR(lower->GetTransform().Position().y, 1.0f, 0.05f);
}

}  // namespace
}  // namespace pindrow::testing
