// The runner's per-frame movement allocates nothing, counted by the test binary's replaced global
// operator new on the real scene, physics and input.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "runner_scene.h"

namespace pindrow::testing {
namespace {

TEST(RunnerAllocationTest, TheFollowerSteeringAndCameraAllocateNothingPerFrame) {
    RunnerScene runner;
    for (int i = 0; i < 10; ++i) runner.scene.Tick(1.0f / 60.0f);
    const float before = runner.follower->GetTransform().Position().z;
    AllocationScope scope;
    for (int i = 0; i < 600; ++i) runner.MovementFrame();
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_GT(runner.follower->GetTransform().Position().z, before);  // it did walk
    EXPECT_EQ(runner.model->GetTransform().LocalPosition().x, runner.steering->maxX);
}

}  // namespace
}  // namespace pindrow::testing
