// Steady play of every prop makes no heap allocation, counted through a replaced global operator
// new (for this test executable): movers, chains, jets sweeping over obstacles, the rising barrier,
// the bursts on finger lift, and a ragdoll falling after a fail; and fails whose ragdoll was made
// ready beforehand, each followed by the next level's preparation.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "flow/game_manager.h"
#include "prop_field.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

class PropsAllocationTest : public SceneTest {};

TEST_F(PropsAllocationTest, SteadyPlayOfEveryPropDoesNotAllocate) {
    PropField field(scene);
    // Taps queued up front (queueing allocates): each press sends a chain's tip home, each
    // release plays the burst.
    for (int i = 0; i < 12; ++i) field.input->Tap({270.0f, 480.0f}, 0, 40 + 50 * i, 5);
    for (int i = 0; i < 60; ++i) field.Step();
    field.Fail();
    for (int i = 0; i < 30; ++i) field.Step();  // the ragdoll's first contacts with the ground

    const AllocationScope scope;
    for (int i = 0; i < 600; ++i) field.Step();
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_TRUE(field.activator->Spawned());
}

TEST_F(PropsAllocationTest, FailsWithAReadyRagdollAndThePreparationsAfterThemDoNotAllocate) {
    PropField field(scene);
    GameObject& holder = scene.CreateObject("Ready ragdolls");
    holder.SetActive(false);
    field.activator->Ready(*field.activator->Ragdoll, holder);
    holder.SetActive(true);
    for (int i = 0; i < 60; ++i) field.Step();
    // The world's first fall makes the body records of the ragdoll's bones; later falls reuse
    // them (in the game, records freed by the levels removed before).
    field.Fail();
    field.Step();
    GameManager::OnPrepareLevel.Raise();
    field.Step();

    const AllocationScope scope;
    for (int round = 0; round < 3; ++round) {
        field.Fail();
        for (int i = 0; i < 90; ++i) field.Step();
        GameManager::OnPrepareLevel.Raise();
        for (int i = 0; i < 10; ++i) field.Step();
    }
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_FALSE(field.activator->Spawned());
}

}  // namespace
}  // namespace pindrow::testing
