// Transform conventions: axes, Euler angles in degrees (z, x, y), parenting, look-at.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public SceneTest {};

TEST_F(TransformTest, EulerAnglesRoundTripAndTurnAsExpected) {
    const glm::vec3 angles[] = {{0, 90, 0}, {30, 0, 0}, {0, 0, 45}, {10, 200, 350}, {80, 45, 20}};
    for (glm::vec3 e : angles) ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-2f);
    // Turning +90° about y turns forward (+z) into right (+x); +30° about x pitches forward down.
    ExpectNear(EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(EulerToQuat({30, 0, 0}) * glm::vec3(0, 0, 1), {0, -0.5f, 0.8660254f});
    ExpectNear(QuatToEuler(EulerToQuat({0, -90, 0})), {0, 270, 0}, 1e-3f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalPlacement) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& a = scene.CreateObject("a");
    a.GetTransform().SetLocalPosition({0, 0, 4});
    a.SetParent(&parent, true);
    ExpectNear(a.GetTransform().Position(), {0, 0, 4});
    ExpectNear(a.GetTransform().LossyScale(), {1, 1, 1});
    GameObject& b = scene.CreateObject("b");
    b.GetTransform().SetLocalPosition({0, 0, 1});
    b.SetParent(&parent, false);
    ExpectNear(b.GetTransform().LocalPosition(), {0, 0, 1});
    ExpectNear(b.GetTransform().Position(), {12, 0, 0});  // forward of the parent is +x, scale 2
    ExpectNear(b.GetTransform().Forward(), {1, 0, 0});
    // Moving the parent moves the child's world placement and bumps its version.
    uint64_t before = b.GetTransform().Version();
    parent.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NE(b.GetTransform().Version(), before);
    ExpectNear(b.GetTransform().Position(), {2, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({2, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    GameObject& o = scene.CreateObject("o");
    o.GetTransform().SetPosition({0, 12, -14});
    o.GetTransform().LookAt({0, 0, 0});
    ExpectNear(o.GetTransform().Forward(), glm::normalize(glm::vec3(0, -12, 14)));
    ExpectNear(o.GetTransform().Right(), {1, 0, 0});
    // Looking at its own position changes nothing.
    glm::quat q = o.GetTransform().Rotation();
    o.GetTransform().LookAt(o.GetTransform().Position());
    EXPECT_EQ(o.GetTransform().Rotation(), q);
}

}  // namespace
}  // namespace pindrow::testing
