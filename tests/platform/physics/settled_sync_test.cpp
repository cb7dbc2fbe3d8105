// What game code changes in a scene that has come to rest still reaches Bullet: the world skips
// bodies that did not change, sleeping bodies' write-back and the contact scan of an idle step,
// and none of that may swallow a move, an edit or a contact.
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "physics_scene.h"

namespace pindrow::testing {
namespace {

constexpr int kGhostLayer = 5;

// A crate asleep on the ground, a static post and a kinematic lift beside it, everything at rest.
class SettledSceneTest : public PhysicsTest {
protected:
    SettledSceneTest() {
        world.SetLayerCollision(0, kGhostLayer, false);
        Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
        Body(crate);
        post.GetTransform().SetPosition({5, 0.5f, 0});
        lift.GetTransform().SetPosition({-5, 0.5f, 0});
        Body(lift).isKinematic = true;
        Steps(250);
    }

public:  // for the edit cases below
    // The height where a ray straight down at x meets the first solid collider.
    std::optional<float> TopAt(float x) {
        auto hit = world.Raycast({x, 10, 0}, {0, -1, 0}, 20.0f, LayerMask::All(), QueryTriggers::Ignore);
        if (!hit) return std::nullopt;
        return hit->point.y;
    }

    GameObject& crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    GameObject& post = Box("Post", {0, 0, 0}, {1, 1, 1});
    GameObject& lift = Box("Lift", {0, 0, 0}, {1, 1, 1});
    Rigidbody& CrateBody() { return *crate.GetComponent<Rigidbody>(); }
    BoxCollider& PostBox() { return *post.GetComponent<BoxCollider>(); }
};

TEST_F(SettledSceneTest, SleepingBodiesAreNotWrittenBack) {
    ASSERT_TRUE(CrateBody().IsSleeping());
    const Transform& t = crate.GetTransform();
    const uint64_t version = t.Version();
    const glm::vec3 at = t.Position();
    Steps(20);
    EXPECT_EQ(t.Version(), version);  // nothing moved it, so nothing rewrote it
    EXPECT_EQ(t.Position(), at);
    EXPECT_EQ(CrateBody().velocity, glm::vec3(0.0f));
    EXPECT_EQ(CrateBody().angularVelocity, glm::vec3(0.0f));
    EXPECT_NEAR(at.y, 0.5f, 0.03f);
}

struct EditCase {
    const char* name;
    std::function<void(SettledSceneTest&)> edit;
    int steps;
    std::function<void(SettledSceneTest&)> check;
};

class SettledEditTest : public SettledSceneTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(SettledEditTest, EditReachesBullet) {
    ASSERT_TRUE(CrateBody().IsSleeping());
    GetParam().edit(*this);
    Steps(GetParam().steps);
    GetParam().check(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, SettledEditTest,
    ::testing::Values(
        EditCase{"CrateMovedByItsTransformWakesAndFalls",
                 [](SettledSceneTest& s) { s.crate.GetTransform().SetPosition({0, 3, 0}); }, 10,
                 [](SettledSceneTest& s) {
                     EXPECT_FALSE(s.CrateBody().IsSleeping());
                     EXPECT_LT(s.crate.GetTransform().Position().y, 2.9f);
                     EXPECT_GT(s.crate.GetTransform().Position().y, 1.5f);
                 }},
        EditCase{"CrateGivenAVelocityWakesAndRises",
                 [](SettledSceneTest& s) { s.CrateBody().velocity = {0, 4, 0}; }, 5,
                 [](SettledSceneTest& s) { EXPECT_GT(s.crate.GetTransform().Position().y, 0.8f); }},
        EditCase{"CrateGivenAForceWakesAndRises",
                 [](SettledSceneTest& s) { s.CrateBody().AddForce({0, 20, 0}, ForceMode::VelocityChange); }, 1,
                 [](SettledSceneTest& s) { EXPECT_GT(s.CrateBody().velocity.y, 10.0f); }},
        EditCase{"CrateColliderGrownStandsTaller",
                 [](SettledSceneTest& s) { s.crate.GetComponent<BoxCollider>()->size = {2, 2, 2}; }, 100,
                 [](SettledSceneTest& s) { EXPECT_NEAR(s.crate.GetTransform().Position().y, 1.0f, 0.05f); }},
        EditCase{"CrateMovedToAGhostLayerFallsThrough",
                 [](SettledSceneTest& s) { s.crate.SetLayer(kGhostLayer); }, 50,
                 [](SettledSceneTest& s) { EXPECT_LT(s.crate.GetTransform().Position().y, -1.0f); }},
        EditCase{"StaticPostMovedIsFollowed", [](SettledSceneTest& s) { s.post.GetTransform().SetPosition({5, 3, 0}); },
                 1, [](SettledSceneTest& s) { EXPECT_NEAR(s.TopAt(5.0f).value_or(-1), 3.5f, 1e-3f); }},
        EditCase{"StaticPostResized", [](SettledSceneTest& s) { s.PostBox().size = {1, 4, 1}; }, 1,
                 [](SettledSceneTest& s) { EXPECT_NEAR(s.TopAt(5.0f).value_or(-1), 2.5f, 1e-3f); }},
        EditCase{"StaticPostCentreMoved", [](SettledSceneTest& s) { s.PostBox().center = {0, 2, 0}; }, 1,
                 [](SettledSceneTest& s) { EXPECT_NEAR(s.TopAt(5.0f).value_or(-1), 3.0f, 1e-3f); }},
        EditCase{"StaticPostMadeATrigger", [](SettledSceneTest& s) { s.PostBox().isTrigger = true; }, 1,
                 [](SettledSceneTest& s) { EXPECT_NEAR(s.TopAt(5.0f).value_or(-1), 0.0f, 1e-3f); }},
        EditCase{"KinematicLiftMovedIsSeen", [](SettledSceneTest& s) { s.lift.GetTransform().SetPosition({-5, 3, 0}); },
                 1, [](SettledSceneTest& s) { EXPECT_NEAR(s.TopAt(-5.0f).value_or(-1), 3.5f, 1e-3f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerRebuiltWhileEverythingSleepsIsANewTouchOnWaking) {
    // While every body sleeps the world does not rescan contacts; a trigger rebuilt in that time
    // (its touches dropped, as for any rebuilt collider) must still count as touched anew once the
    // body inside moves again.
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& zone = Box("Zone", {0, 1, 0}, {3, 3, 3}, true);
    GameObject& crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Rigidbody& rb = Body(crate);
    auto& heard = Recorder(zone);
    Steps(250);
    ASSERT_TRUE(rb.IsSleeping());
    ASSERT_EQ(heard.Count("trigger"), 1);

    zone.GetComponent<BoxCollider>()->size = {3.5f, 3, 3};
    Steps(5);
    EXPECT_EQ(heard.Count("trigger"), 1);  // a sleeping body and a static one do not meet
    rb.WakeUp();
    Steps(3);
    EXPECT_EQ(heard.Count("trigger"), 2);
}

}  // namespace
}  // namespace pindrow::testing
