// Firing from the pool allocates nothing: whole volleys, with aiming, swells, firings, crossings
// and ends of turn, counted by the test binary's replaced global operator new.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "shooting_fixture.h"

namespace pindrow::testing {
namespace {

TEST_F(ShootingTest, VolleysFromThePoolAllocateNothingPerFrame) {
    Build(3);
    manager->StartGame();
    // One volley first: the scene's routine frames are kept from then on (steady play).
    Tap();
    ASSERT_TRUE(RunUntil([&] { return !nexts.times.empty(); }, 4.0f));
    Frames(2);
    // The whole script is queued and the logs have room before counting starts.
    // Two fresh balls of the pool and seven reused ones are fired.
    for (int volley = 0; volley < 3; ++volley) input->Drag({270, 480}, {282, 480}, 3, 0, volley * 200);
    shots.times.reserve(16);
    prepares.times.reserve(16);
    nexts.times.reserve(16);
    AllocationScope scope;
    Frames(600);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(shots.times.size(), 12u);
    EXPECT_EQ(nexts.times.size(), 4u);
}

}  // namespace
}  // namespace pindrow::testing
