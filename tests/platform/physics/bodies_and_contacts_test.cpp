// Rigid bodies and contact entries on a real Bullet world: resting, triggers, collisions, the
// kinematic switch, dispatch that survives handlers changing the scene, and bad content values.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "physics_scene.h"

namespace pindrow::testing {
namespace {

TEST_F(PhysicsTest, DynamicBoxComesToRestOnStaticGround) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Rigidbody& rb = Body(crate);

    Steps(150);

    const glm::vec3 p = crate.GetTransform().Position();
    EXPECT_NEAR(p.y, 0.5f, 0.03f);
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(rb.velocity), 0.05f);
    EXPECT_NEAR(std::abs(glm::dot(crate.GetTransform().Up(), glm::vec3(0, 1, 0))), 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, BodyPassingTriggerRaisesOneEntryOnBothSides) {
    GameObject& gate = Box("Gate", {5, 0, 0}, {1, 3, 3}, true);
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.5f);
    Rigidbody& rb = Body(ball);
    rb.useGravity = false;
    rb.velocity = {10, 0, 0};
    auto& gateHeard = Recorder(gate);
    auto& ballHeard = Recorder(ball);

    Steps(100);  // 20 units: in, through and out

    ASSERT_EQ(gateHeard.heard.size(), 1u);
    EXPECT_EQ(gateHeard.heard[0].kind, "trigger");
    EXPECT_EQ(gateHeard.heard[0].other, "Ball");
    ASSERT_EQ(ballHeard.heard.size(), 1u);
    EXPECT_EQ(ballHeard.heard[0].other, "Gate");
    EXPECT_GT(ball.GetTransform().Position().x, 15.0f);  // a trigger does not push
}

TEST_F(PhysicsTest, TriggerEntersAgainOnlyAfterSeparating) {
    GameObject& zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    GameObject& ball = Ball("Ball", {0, 0, 0}, 0.25f);
    Rigidbody& rb = Body(ball);
    rb.isKinematic = true;
    auto& heard = Recorder(zone);

    Steps(10);
    EXPECT_EQ(heard.Count("trigger"), 1);  // staying inside is one entry
    ball.GetTransform().SetPosition({10, 0, 0});
    Steps(3);
    ball.GetTransform().SetPosition({0.5f, 0, 0});
    Steps(3);
    EXPECT_EQ(heard.Count("trigger"), 2);
}

TEST_F(PhysicsTest, DynamicBodyLandingOnStepRaisesOneCollisionEntry) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& step = Box("Step", {0, 0.25f, 0}, {4, 0.5f, 4});
    GameObject& crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Body(crate);
    auto& stepHeard = Recorder(step);
    auto& crateHeard = Recorder(crate);

    Steps(150);

    ASSERT_EQ(crateHeard.Count("collision"), 1);
    EXPECT_EQ(crateHeard.heard[0].other, "Step");
    ASSERT_EQ(stepHeard.Count("collision"), 1);
    EXPECT_EQ(stepHeard.heard[0].other, "Crate");
    const Collision& c = crateHeard.collisions[0];
    EXPECT_EQ(c.rigidbody, nullptr);  // the step is static
    EXPECT_LT(c.relativeVelocity.y, -3.0f);
    ASSERT_GT(c.contactCount, 0);
    EXPECT_GT(c.contacts[0].normal.y, 0.9f);  // from the step toward the crate
    EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.05f);
    EXPECT_LT(stepHeard.collisions[0].contacts[0].normal.y, -0.9f);
    EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsTest, KinematicBodyMadeDynamicMidRunFalls) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rb = Body(crate);
    rb.isKinematic = true;

    Steps(30);
    EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 3.0f);
    rb.isKinematic = false;
    Steps(10);
    EXPECT_LT(crate.GetTransform().Position().y, 2.9f);
    EXPECT_LT(rb.velocity.y, -1.0f);
    Steps(150);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
    rb.isKinematic = true;  // and back: it stays where it is
    Steps(5);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_EQ(rb.velocity, glm::vec3(0.0f));
}

TEST_F(PhysicsTest, TransformsWrittenByGameCodeReachBullet) {
    // A static trigger under a moving parent, and a kinematic body moved by its transform.
    GameObject& prop = scene.CreateObject("Prop");
    GameObject& pickup = Box("Pickup", {0, 0, 0}, {1, 1, 1}, true);
    pickup.SetParent(&prop, false);
    GameObject& runner = Ball("Runner", {10, 0, 0}, 0.4f);
    Body(runner).isKinematic = true;
    auto& heard = Recorder(runner);

    Steps(5);
    EXPECT_EQ(heard.Count("trigger"), 0);
    prop.GetTransform().SetPosition({10, 0, 0});  // the parent carries the pickup onto the runner
    Steps(2);
    EXPECT_EQ(heard.Count("trigger"), 1);
    auto hit = world.Raycast({10, 5, 0}, {0, -1, 0}, 10.0f, LayerMask::All(), QueryTriggers::Collide);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().Name(), "Pickup");
}

TEST_F(PhysicsTest, EnableDisableAndDestroyMidLevel) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = Box("Crate", {0, 1, 0}, {1, 1, 1});
    Body(crate);
    Steps(60);
    const int bodies = world.BodyCount();
    crate.SetActive(false);
    EXPECT_EQ(world.BodyCount(), bodies - 1);
    EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}, 10.0f)->collider->GetObject().Name() == "Crate");
    crate.GetTransform().SetPosition({0, 3, 0});
    crate.SetActive(true);
    Steps(100);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
    scene.Destroy(crate);
    Steps(1);
    EXPECT_EQ(world.BodyCount(), bodies - 1);
}

TEST_F(PhysicsTest, ABodyMadeAfterAnotherWasTakenOutStartsFresh) {
    // The world keeps a taken-out body for the next one: nothing of the old one may carry over
    // (its motion, its trigger flag, its settings).
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& old = Box("Sweeper", {0, 3, 0}, {1, 1, 1}, true);
    Rigidbody& sweeper = Body(old);
    sweeper.useGravity = false;
    sweeper.drag = 0.5f;
    sweeper.velocity = {4, 0, 0};
    sweeper.angularVelocity = {0, 2, 0};
    Steps(10);
    old.SetActive(false);

    GameObject& crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Body(crate);
    auto& heard = Recorder(crate);
    Steps(150);

    const glm::vec3 p = crate.GetTransform().Position();
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
    EXPECT_NEAR(p.y, 0.5f, 0.03f);  // fell with gravity and rests on the ground, not through it
    EXPECT_NEAR(std::abs(glm::dot(crate.GetTransform().Forward(), glm::vec3(0, 0, 1))), 1.0f, 1e-3f);
    EXPECT_EQ(heard.Count("collision"), 1);
}

TEST_F(PhysicsTest, CopiedTemplatesSimulateOnTheirOwn) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = scene.CreateTemplate("CrateTemplate");
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    GameObject& a = scene.Copy(crate, glm::vec3(-2, 2, 0), glm::quat(1, 0, 0, 0));
    GameObject& b = scene.Copy(crate, glm::vec3(2, 4, 0), glm::quat(1, 0, 0, 0));
    Steps(200);
    EXPECT_NEAR(a.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_NEAR(b.GetTransform().Position().x, 2.0f, 0.01f);
    EXPECT_NEAR(b.GetTransform().Position().y, 0.5f, 0.03f);
    EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(0.0f));
}

TEST_F(PhysicsTest, TakingOutBodiesWithAndWithoutPairsLeavesTheRestRight) {
    // The world skips the walk over all pairs for a body that has none: bodies that touch
    // others and bodies that touch nothing go out side by side, in one frame and one by one.
    GameObject& ground = Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<GameObject*> far;
    for (int i = 0; i < 6; ++i) far.push_back(&Box("Far" + std::to_string(i), {100.0f + 3.0f * i, 0, 0}, {1, 1, 1}));
    std::vector<GameObject*> crates;
    std::vector<ContactRecorder*> heard;
    for (int i = 0; i < 4; ++i) {
        crates.push_back(&Box("Crate" + std::to_string(i), {2.0f * i, 0.5f, 0}, {1, 1, 1}));
        Body(*crates.back());
        heard.push_back(&Recorder(*crates.back()));
    }
    Steps(30);
    const int bodies = world.BodyCount();
    scene.Destroy(*far[0]);
    scene.Destroy(ground);
    scene.Destroy(*far[1]);
    scene.Destroy(*crates[3]);
    Steps(1);
    far[2]->SetActive(false);
    EXPECT_EQ(world.BodyCount(), bodies - 5);
    Steps(40);
    for (int i = 0; i < 3; ++i) EXPECT_LT(crates[i]->GetTransform().Position().y, -1.0f) << i;

    // A new floor below: each crate lands once, as on a floor that was never taken away.
    Box("Floor", {0, -20.5f, 0}, {20, 1, 20});
    Steps(150);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(crates[i]->GetTransform().Position().y, -19.5f, 0.05f) << i;
        EXPECT_EQ(heard[i]->Count("collision"), 2) << i;  // the ground at the start, the floor now
    }
    far[2]->SetActive(true);
    Steps(1);
    EXPECT_EQ(world.BodyCount(), bodies - 4 + 1);
}

TEST_F(PhysicsTest, ACopyReplacedInTheFrameItWasMadeNeverMeetsTheOneThatStays) {
    // A level prepared twice in one frame: the first copy is queued for destruction before the
    // frame's step. It is never built, so the copy that stays is not pushed out of its double.
    GameObject& level = scene.CreateTemplate("Level");
    GameObject& floor = scene.CreateObject("Floor", &level);
    floor.GetTransform().SetLocalPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {10, 1, 10};
    GameObject& crate = scene.CreateObject("Crate", &level);
    crate.GetTransform().SetLocalPosition({0.2f, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    GameObject& old = scene.Copy(level, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    Steps(30);
    const int bodies = world.BodyCount();

    GameObject& first = scene.Copy(level, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    scene.Destroy(old);
    GameObject& second = scene.Copy(level, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    scene.Destroy(first);
    auto hit = world.Raycast({0.2f, 5, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->collider->GetObject().Parent() == &first);
    EXPECT_EQ(world.BodyCount(), bodies * 2);  // the old copy and the one that stays
    Steps(1);
    EXPECT_EQ(world.BodyCount(), bodies);
    GameObject& kept = second.Child(1);
    EXPECT_LT(glm::length(kept.GetComponent<Rigidbody>()->velocity), 0.05f);
    EXPECT_NEAR(kept.GetTransform().Position().x, 0.2f, 1e-3f);
}

TEST_F(PhysicsTest, LayerCollisionMatrixLetsLayersPassThrough) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& ghost = Box("Ghost", {0, 2, 0}, {1, 1, 1});
    ghost.SetLayer(5);
    Body(ghost);
    world.SetLayerCollision(0, 5, false);
    Steps(60);
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
}

// Handlers that take the other side out of play: later entries of that side are not raised.
enum class TakeOut { Deactivate, Destroy, DisableCollider };

class DispatchTakeOutTest : public PhysicsTest, public ::testing::WithParamInterface<TakeOut> {};

TEST_P(DispatchTakeOutTest, HandlerTakingOutTheOtherSideDoesNotBreakDispatch) {
    GameObject& trap = Box("Trap", {0, 0, 0}, {4, 4, 4}, true);  // created first: hears first
    GameObject& a = Ball("A", {-1, 0, 0}, 0.3f);
    GameObject& b = Ball("B", {1, 0, 0}, 0.3f);
    for (GameObject* o : {&a, &b}) Body(*o).useGravity = false;
    auto& trapHeard = Recorder(trap);
    auto& aHeard = Recorder(a);
    auto& bHeard = Recorder(b);
    trapHeard.onTrigger = [&](Collider& other) {
        GameObject& victim = other.GetObject().Name() == "A" ? b : a;  // A's entry takes out B
        if (victim.IsDestroyPending() || !victim.ActiveSelf()) return;
        switch (GetParam()) {
            case TakeOut::Deactivate: victim.SetActive(false); break;
            case TakeOut::Destroy: scene.Destroy(victim); break;
            case TakeOut::DisableCollider: victim.GetComponent<Collider>()->SetEnabled(false); break;
        }
    };

    // Stepped by hand so that the end of the frame does not remove a destroyed B before the checks.
    for (int i = 0; i < 3; ++i) world.OnPhysicsStep(scene, kStep);

    ASSERT_EQ(trapHeard.heard.size(), 1u);
    EXPECT_EQ(trapHeard.heard[0].other, "A");
    EXPECT_EQ(aHeard.Count("trigger"), 1);
    EXPECT_EQ(bHeard.Count("trigger"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, DispatchTakeOutTest,
                         ::testing::Values(TakeOut::Deactivate, TakeOut::Destroy, TakeOut::DisableCollider));

TEST_F(PhysicsTest, HandlerDeactivatingItsOwnObjectStopsItsSide) {
    GameObject& pickup = Box("Pickup", {0, 0, 0}, {1, 1, 1}, true);
    GameObject& runner = Ball("Runner", {0, 0, 0}, 0.3f);
    Body(runner).useGravity = false;
    auto& runnerHeard = Recorder(runner);
    auto& pickupHeard = Recorder(pickup);
    pickupHeard.onTrigger = [&](Collider&) { pickup.SetActive(false); };  // the pickup removes itself

    Steps(3);
    EXPECT_EQ(pickupHeard.Count("trigger"), 1);
    EXPECT_EQ(runnerHeard.Count("trigger"), 0);
    EXPECT_FALSE(pickup.ActiveSelf());
}

struct BadValueCase {
    const char* name;
    glm::vec3 boxSize;
    float mass;
};

class BadValueTest : public PhysicsTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValueTest, ClampsWithOneWarningNamingTheObject) {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& crate = Box("BadCrate", {0, 2, 0}, GetParam().boxSize);
    Body(crate, GetParam().mass);
    Steps(100);
    crate.GetComponent<BoxCollider>()->isTrigger = false;  // a rebuild must not warn again
    crate.GetTransform().SetPosition({0, 2, 0});
    Steps(100);

    int warnings = 0;
    for (const auto& [level, line] : logged) {
        if (level == LogLevel::Warning && line.find("BadCrate") != std::string::npos) ++warnings;
    }
    EXPECT_EQ(warnings, 1);
    logged.clear();
    const glm::vec3 p = crate.GetTransform().Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_GT(p.y, -0.1f);  // still stopped by the ground
    EXPECT_LT(p.y, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadValueTest,
                         ::testing::Values(BadValueCase{"ZeroSize", {0, 1, 1}, 1.0f},
                                           BadValueCase{"NegativeSize", {1, -2, 1}, 1.0f},
                                           BadValueCase{"ZeroMass", {1, 1, 1}, 0.0f},
                                           BadValueCase{"NegativeMass", {1, 1, 1}, -3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, VelocityChangeIgnoresMassAndDragSlowsBodies) {
    GameObject& light = Ball("Light", {0, 0, 0}, 0.5f);
    GameObject& heavy = Ball("Heavy", {0, 0, 10}, 0.5f);
    Rigidbody& a = Body(light, 1.0f);
    Rigidbody& b = Body(heavy, 50.0f);
    GameObject& dragged = Ball("Dragged", {0, 0, 20}, 0.5f);
    Rigidbody& c = Body(dragged, 1.0f);
    for (Rigidbody* rb : {&a, &b, &c}) rb->useGravity = false;
    c.drag = 1.0f;
    for (Rigidbody* rb : {&a, &b, &c}) rb->AddForce({4, 0, 0}, ForceMode::VelocityChange);
    Steps(50);  // one second
    EXPECT_NEAR(a.velocity.x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.velocity.x, 4.0f, 1e-4f);
    EXPECT_NEAR(light.GetTransform().Position().x, 4.0f, 1e-3f);
    // Divided by (1 + drag × step) each step.
    EXPECT_NEAR(c.velocity.x, 4.0f * std::pow(1.0f / (1.0f + 0.02f), 50.0f), 0.02f);
}

}  // namespace
}  // namespace pindrow::testing
