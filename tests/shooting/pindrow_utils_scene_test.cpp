// PindrowUtils on a headless scene: the singleton, the pointer drag from the real input snapshot,
// and the helpers that read the physics world's settings.
#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "scene_fixture.h"
#include "shooting/pindrow_utils.h"

namespace pindrow::testing {
namespace {

// Checks the parts of PindrowUtils that depend on a live scene. The fixture puts one instance into
// the scene before the input system and the physics world are set up, so each test starts with
// that instance as the singleton. Tests script the pointer or change world settings, step frames
// where needed, then read the results through static calls or through utils.
class PindrowUtilsSceneTest : public SceneTest {
protected:
    PindrowUtilsSceneTest() : utils(scene.CreateObject("utils").AddComponent<PindrowUtils>()) {
        auto source = std::make_unique<ScriptedInputSource>();
        // Taken before the move below, which leaves source empty; the Input system then owns the
        // object.
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
        PhysicsWorld::Of(scene);
    }
    PindrowUtils& utils;
    ScriptedInputSource* input = nullptr;
};

TEST_F(PindrowUtilsSceneTest, ASecondInstanceRemovesItsOwnObject) {
    EXPECT_EQ(PindrowUtils::Instance.Get(), &utils);
    scene.CreateObject("second utils").AddComponent<PindrowUtils>();
    Frames(1);
    EXPECT_EQ(scene.Find("second utils"), nullptr);
    EXPECT_EQ(PindrowUtils::Instance.Get(), &utils);
}

TEST_F(PindrowUtilsSceneTest, ReportsTheHeldPointersMovementAndZeroOnceReleased) {
    input->PointerDown({100, 100});
    input->PointerMove({112, 97}, 0, 1);
    Frames(2);
    const auto held = PindrowUtils::GetMouseInput();
    // 112 - 100 = 12 across and 97 - 100 = -3 down the pair.
    EXPECT_EQ(held[0], 12.0f);
    EXPECT_EQ(held[1], -3.0f);
    EXPECT_EQ(PindrowUtils::xMovement, 12.0f);
    input->PointerUp({112, 97});
    Frames(2);
    const auto released = PindrowUtils::GetMouseInput();
    EXPECT_EQ(released[0], 0.0f);
    EXPECT_EQ(released[1], 0.0f);
    EXPECT_EQ(PindrowUtils::xMovement, 0.0f);
    EXPECT_EQ(PindrowUtils::yMovement, 0.0f);
}

TEST_F(PindrowUtilsSceneTest, BallisticVelUsesTheWorldsGravity) {
    const glm::vec3 v = PindrowUtils::BallisticVel(glm::vec3(10, 0, 0), 45.0f);
    // The speed is sqrt(10 * 9.81) = 9.905, and cos 45° of that is 7.004 on both axes.
    EXPECT_NEAR(v.x, 7.004f, 1e-3f);
    EXPECT_NEAR(v.y, 7.004f, 1e-3f);
    PhysicsWorld::Of(scene).SetGravity({0, -9.81f * 4.0f, 0});
    // Speed grows with the root of gravity, so four times the pull doubles it.
    EXPECT_NEAR(glm::length(PindrowUtils::BallisticVel(glm::vec3(10, 0, 0), 45.0f)), 2.0f * std::sqrt(98.1f), 1e-3f);
}

TEST_F(PindrowUtilsSceneTest, PlotSamplesWithTheWorldsStepSolverIterationsAndTheBodysDrag) {
    auto& body = scene.CreateObject("ball").AddComponent<Rigidbody>();
    body.drag = 0.4f;
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    // Copied before Plot draws from the scene's generator, so PlotArc below gets the same random
    // gaps and the points can match exactly.
    Random replay = scene.random;
    const auto points = utils.Plot(body, {0, 1, 0}, {2, 6, 1}, 3, 2);
    ASSERT_EQ(points.size(), 6u);
    const float subStep = world.PhysicsStep() / static_cast<float>(world.DefaultSolverIterations());
    EXPECT_EQ(points, PindrowUtils::PlotArc(replay, world.Gravity(), subStep, 0.4f, {0, 1, 0}, {2, 6, 1}, 3, 2));
    // x grows from the first sub-step on, so a zero vector could only be an unfilled slot.
    for (const glm::vec3& p : points) EXPECT_NE(p, glm::vec3(0.0f));
}

}  // namespace
}  // namespace pindrow::testing
