// Scenario tests of the free character, the controller's push, the stair probes and the arm, on
// the real physics world and input snapshot.
#include <cmath>

#include <gtest/gtest.h>

#include "movement/arm_control.h"
#include "movement/character.h"
#include "movement/rigidbody_interaction.h"
#include "movement/stair_climb.h"
#include "movement_fixture.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace pindrow::testing {
namespace {

// Drives movement components with scripted keys, drags and direct calls, then compares velocity,
// position and facing with values worked out by hand. The fixtures build in layers, the ground
// first and then the object under test with its tuning, so a test body starts from a ready scene.
// Key and pointer changes take effect only when a frame runs, so a test must run one before it
// checks their result. kDt has to equal the default frame length of Frames, because the expected
// speeds and distances are computed from it.
constexpr float kDt = 1.0f / 60.0f;
// Box uses this layer by default and the ground masks are built from it, so the probes and the
// boxes must keep sharing one number.
constexpr int kGroundLayer = 8;

class PhysicsCharacterTest : public MovementTest {
protected:
    PhysicsCharacterTest() {
        PhysicsWorld::Of(scene);
        // The slab is 1 thick and centred at −0.5, which puts its top at y = 0, so heights in the
        // tests are heights above the ground.
        Box("ground", {0, -0.5f, 0}, {200, 1, 200});
    }
    GameObject& Box(const char* name, glm::vec3 at, glm::vec3 size, int layer = kGroundLayer) {
        GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().size = size;
        return o;
    }
};

class CharacterTest : public PhysicsCharacterTest {
protected:
    CharacterTest() : object(scene.CreateObject("character")) {
        object.GetTransform().SetPosition({0, 1.05f, 0});
        // The checker starts at 1.05 − 1.0 = 0.05, just above the ground's top.
        scene.CreateObject("ground checker", &object).GetTransform().SetLocalPosition({0, -1.0f, 0});
        object.AddComponent<CharacterController>();
        character = &object.AddComponent<Character>();
        character->Ground = LayerMask::Of({kGroundLayer});
        Frames(30);  // settle
    }
    GameObject& object;
    Character* character = nullptr;
};

TEST_F(CharacterTest, WalksByTheAxesFacesItsWayAndStopsAtOnce) {
    ASSERT_TRUE(character->IsGrounded());
    const glm::vec3 start = object.GetTransform().Position();
    KeyDown(Key::D);
    Frames(6);
    const glm::vec3 walked = object.GetTransform().Position() - start;
    // Six frames at 5 units per second give 6 × 5 / 60 = 0.5 units.
    EXPECT_NEAR(walked.x, 6 * 5.0f * kDt, 0.02f);
    EXPECT_NEAR(walked.z, 0.0f, 1e-3f);
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0}, 1e-4f);
    KeyUp(Key::D);
    Frames(1);
    const float stopped = object.GetTransform().Position().x;
    Frames(3);
    EXPECT_NEAR(object.GetTransform().Position().x, stopped, 1e-4f);
    ExpectNear(object.GetTransform().Forward(), {1, 0, 0}, 1e-4f);  // a zero walk keeps the facing
}

TEST_F(CharacterTest, JumpsOnlyFromTheGround) {
    // The launch speed is √(2 × 2 × 9.81) ≈ 6.264, and one frame of gravity takes off 9.81 / 60 ≈
    // 0.164, leaving about 6.10.
    input->KeyPress(Key::Space);
    Frames(1);
    // The jump speed, less one frame of gravity and drag-free.
    EXPECT_NEAR(character->Velocity().y, std::sqrt(2.0f * 2.0f * 9.81f) - 9.81f * kDt, 1e-3f);
    Frames(10);
    EXPECT_FALSE(character->IsGrounded());
    // Ten more frames of gravity leave roughly 4.5, still rising. If the second press counted, the
    // speed would go back up to about 6.1 instead of losing one more frame of gravity.
    const float before = character->Velocity().y;
    input->KeyPress(Key::Space);
    Frames(1);
    EXPECT_NEAR(character->Velocity().y, before - 9.81f * kDt, 1e-3f);
}

// The dash depends on the drag along the facing. With Drag.z = 0 the logarithm is ln 1 = 0, so the
// dash is logged but adds no speed. With Drag.z = 3 the factor is 1 + 3 / 60 = 1.05, the push is 5
// × ln 1.05 × 60 ≈ 14.64, and dividing by 1.05 leaves about 13.94. Drag.x = 2 must change nothing,
// as the facing has no x part.
TEST_F(CharacterTest, ADashLogsAndPushesAlongTheFacingScaledByTheDrag) {
    struct Case {
        glm::vec3 drag;
    } cases[] = {{{0, 0, 0}}, {{2, 0, 3}}};
    for (const Case& c : cases) {
        character->Drag = c.drag;
        Frames(5);
        const glm::vec3 before = character->Velocity();
        input->KeyPress(Key::LeftShift);
        Frames(1);
        EXPECT_TRUE(ExpectLogged("Dash", LogLevel::Debug));
        // Facing +z: x gets nothing, z gets DashDistance × ln(1 + Drag.z × dt) / dt, then the drag.
        const float dash = 5.0f * std::log(1.0f + c.drag.z * kDt) / kDt;
        EXPECT_NEAR(character->Velocity().z, (before.z + dash) / (1.0f + c.drag.z * kDt), 1e-3f);
        EXPECT_NEAR(character->Velocity().x, 0.0f, 1e-4f);
    }
}

// The push is a velocity written during Move itself: the checks follow the call with no frame
// between. A level move sets the crate's speed to direction × pushPower, here 1 × 2. The diving
// move normalises to about (0.45, −0.89), well below the −0.3 limit, so the crate stays at rest.
TEST_F(PhysicsCharacterTest, TheControllerPushesDynamicBodiesSidewaysButNotWhenDivingOrKinematic) {
    struct Case {
        glm::vec3 move;
        bool kinematic;
        bool pushed;
    } cases[] = {
        {{0.6f, 0, 0}, false, true},
        {{0.6f, 0, 0}, true, false},
        {{0.3f, -0.6f, 0}, false, false},  // steeper down than y = −0.3
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // Objects of earlier cases stay in the scene, so each case gets its own lane, 10 units
        // from the last.
        const float z = 10.0f * static_cast<float>(n++);
        GameObject& pusher = scene.CreateObject("pusher");
        pusher.GetTransform().SetPosition({0, 1.5f, z});
        auto& controller = pusher.AddComponent<CharacterController>();
        pusher.AddComponent<RigidbodyInteraction>().pushPower = 2;
        GameObject& crate = Box("crate", {1.2f, 1.0f, z}, {1, 1, 1}, 0);
        auto& body = crate.AddComponent<Rigidbody>();
        body.isKinematic = c.kinematic;
        // The crate hangs half a unit above the ground. Without gravity it stays there, and a
        // velocity of zero really means that nothing pushed it.
        body.useGravity = false;
        Frames(1);
        controller.Move(c.move);
        const glm::vec3 dir = glm::normalize(c.move);
        if (c.pushed) {
            EXPECT_NEAR(body.velocity.x, dir.x * 2.0f, 1e-4f);
            EXPECT_EQ(body.velocity.y, 0.0f);
        } else {
            EXPECT_EQ(body.velocity, glm::vec3(0.0f));
        }
    }
}

class StairClimbTest : public PhysicsCharacterTest {
protected:
    StairClimbTest() : object(scene.CreateObject("climber")) {
        object.GetTransform().SetPosition({0, 0.5f, 0});
        object.AddComponent<BoxCollider>().size = {0.5f, 1, 0.5f};
        body = &object.AddComponent<Rigidbody>();
        // With gravity off and rotation frozen, height changes come from the lifts and the probes
        // keep pointing the same way.
        body->useGravity = false;
        body->freezeRotation = true;
        climb = &object.AddComponent<StairClimb>();
        GameObject& lower = scene.CreateObject("low ray", &object);
        // With the body's centre at y = 0.5 the low ray starts at 0.1 and the high ray at 0.5. An
        // obstacle whose top lies between them counts as a step, a taller one as a wall.
        lower.GetTransform().SetLocalPosition({0, -0.4f, 0});
        GameObject& upper = scene.CreateObject("high ray", &object);
        upper.GetTransform().SetLocalPosition({0, 0.0f, 0});
        climb->stepRayLower = &lower;
        climb->stepRayUpper = &upper;
        climb->groundLayer = LayerMask::Of({kGroundLayer});
        climb->maxDist = 1.0f;
    }
    float Height() const { return object.GetTransform().Position().y; }
    GameObject& object;
    Rigidbody* body = nullptr;
    StairClimb* climb = nullptr;
};

TEST_F(StairClimbTest, ALowStepAheadLiftsByStepHeightPerPhysicsStepOncePerFindingProbe) {
    // The top is at 0.3, between the two rays, and the near face at z = 0.6 is within maxDist. The
    // box reaches only 0.2 to each side, too narrow for the diagonals.
    Box("step", {0, 0.15f, 0.8f}, {0.4f, 0.3f, 0.4f});  // only the straight-ahead probe meets it
    Frames(1, 0.02f);
    EXPECT_EQ(climb->LiftsLastStep(), 1);
    Frames(1, 0.02f);
    // One step lifts by 0.3 × 0.02 = 0.006, so two steps end at 0.512.
    EXPECT_NEAR(Height(), 0.5f + 2 * 0.3f * 0.02f, 1e-4f);
}

TEST_F(StairClimbTest, TwoFindingProbesIssueTwoLiftsOfTheSameTarget) {
    // The near face is now at z = 0.35 and the box spans 1.5 to each side, so the slanted probes
    // reach it too.
    Box("wide step", {0, 0.15f, 0.55f}, {3.0f, 0.3f, 0.4f});  // ahead and both diagonals
    Frames(1, 0.02f);
    EXPECT_EQ(climb->LiftsLastStep(), 3);
    Frames(1, 0.02f);
    // Three lifts per step that added up would reach 0.5 + 2 × 3 × 0.006 = 0.536, far outside the
    // tolerance.
    EXPECT_NEAR(Height(), 0.5f + 2 * 0.3f * 0.02f, 1e-4f);  // the moves aim at one spot
}

TEST_F(StairClimbTest, AnObstacleThatAlsoBlocksTheHighRayNeverLifts) {
    Box("wall", {0, 1.0f, 0.8f}, {0.4f, 2.0f, 0.4f});
    Frames(5, 0.02f);
    EXPECT_EQ(climb->LiftsLastStep(), 0);
    // The lift count covers only the last step, while the unchanged height covers all five.
    EXPECT_NEAR(Height(), 0.5f, 1e-4f);
}

class ArmControlTest : public MovementTest {
protected:
    ArmControlTest() : arm(scene.CreateObject("arm")) {
        PhysicsWorld::Of(scene);
        arm.AddComponent<BoxCollider>();
        body = &arm.AddComponent<Rigidbody>();
        body->useGravity = false;
        control = &arm.AddComponent<ArmControl>();
        control->minLimit = -2.0f;
        control->maxLimit = 2.0f;
        Frames(1);
    }
    GameObject& arm;
    Rigidbody* body = nullptr;
    ArmControl* control = nullptr;
};

// A drag of 30 px gives a speed of 3, a divisor of 10, and only x is written: the z speed set
// beforehand survives. The level is never started here, so the arm moves while the manager is
// still in the main menu.
TEST_F(ArmControlTest, FollowsTheDragDividedByDampingAndClampsTheWorldX) {
    EXPECT_TRUE(control->canMove);
    body->velocity = {0, 1, -1};
    FingerDown();
    Drag({30, 0});
    EXPECT_FLOAT_EQ(control->xMovement, 30.0f);
    EXPECT_FLOAT_EQ(body->velocity.x, 3.0f);
    EXPECT_FLOAT_EQ(body->velocity.z, -1.0f);
    // At 3 units per second, 60 frames would carry the arm 3 units, past the limit of 2.
    for (int i = 0; i < 60; ++i) Drag({30, 0});
    EXPECT_EQ(arm.GetTransform().Position().x, 2.0f);
    EXPECT_FLOAT_EQ(body->velocity.x, 3.0f);  // the clamp leaves the velocity alone
    FingerUp();
    Frames(1);
    EXPECT_EQ(body->velocity.x, 0.0f);

    control->canMove = false;
    FingerDown();
    Drag({-50, 0});
    // With canMove still set this drag would give −5.
    EXPECT_EQ(body->velocity.x, 0.0f);
}

}  // namespace
}  // namespace pindrow::testing
