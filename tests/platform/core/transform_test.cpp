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

TEST_F(TransformTest, ChangesAboveReachEveryDescendantReadOrNot) {
    // A chain root > a > b > c. Versions are taken without reading positions in between, as the
    // physics sync does after it writes a pose.
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root);
    GameObject& b = scene.CreateObject("b", &a);
    GameObject& c = scene.CreateObject("c", &b);
    for (GameObject* o : {&a, &b, &c}) o->GetTransform().SetLocalPosition({1, 0, 0});
    Transform& leaf = c.GetTransform();
    uint64_t seen = leaf.Version();
    for (int i = 1; i <= 3; ++i) {
        // Two moves above, no read between: each one changes the leaf's version.
        root.GetTransform().SetLocalPosition({0, static_cast<float>(i), 0});
        EXPECT_NE(leaf.Version(), seen) << "move " << i;
        seen = leaf.Version();
        a.GetTransform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(i), 0});
        EXPECT_NE(leaf.Version(), seen) << "turn " << i;
        seen = leaf.Version();
    }
    // a turned by 270° about y: its +x children lie along +z.
    ExpectNear(leaf.Position(), {1, 3, 2});
    // Reading does not change the version; moving a sibling branch does not either.
    leaf.Position();
    GameObject& other = scene.CreateObject("other", &root);
    const uint64_t read = leaf.Version();
    other.GetTransform().SetLocalPosition({5, 5, 5});
    EXPECT_EQ(leaf.Version(), read);
    // A move of the leaf itself is seen by the leaf and not by its parent.
    const uint64_t parentBefore = b.GetTransform().Version();
    leaf.SetLocalPosition({2, 0, 0});
    EXPECT_NE(leaf.Version(), read);
    EXPECT_EQ(b.GetTransform().Version(), parentBefore);
}

TEST_F(TransformTest, CombinedSetsMatchTheSeparateOnes) {
    GameObject& parent = scene.CreateObject("parent");
    parent.GetTransform().SetPositionAndRotation({3, 1, -2}, EulerToQuat({10, 40, 0}));
    parent.GetTransform().SetLocalScale({2, 1, 0.5f});
    GameObject& one = scene.CreateObject("one", &parent);
    GameObject& two = scene.CreateObject("two", &parent);
    const glm::vec3 p{1, 2, 3};
    const glm::quat q = EulerToQuat({0, 30, 15});
    one.GetTransform().SetRotation(q);
    one.GetTransform().SetPosition(p);
    const uint64_t before = two.GetTransform().Version();
    two.GetTransform().SetPositionAndRotation(p, q);
    EXPECT_EQ(two.GetTransform().LocalPosition(), one.GetTransform().LocalPosition());
    EXPECT_EQ(two.GetTransform().LocalRotation(), one.GetTransform().LocalRotation());
    ExpectNear(two.GetTransform().Position(), p);
    EXPECT_GT(two.GetTransform().Version(), before);

    two.GetTransform().SetLocalPositionAndRotation({0, 1, 0}, q);
    EXPECT_EQ(two.GetTransform().LocalPosition(), glm::vec3(0, 1, 0));
    EXPECT_EQ(two.GetTransform().LocalRotation(), glm::normalize(q));
}

}  // namespace
}  // namespace pindrow::testing
