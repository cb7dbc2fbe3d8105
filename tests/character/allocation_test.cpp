// A playing frame of the manager and meter makes no heap allocation, counted through a replaced
// global operator new (for this test executable).
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "character_rig.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

class AllocationTest : public SceneTest {};

TEST_F(AllocationTest, PlayingFramesOfTheManagerAndMeterDoNotAllocate) {
    CharacterRig rig(scene);
    Frames(1);
    rig.Prepare(CharacterRig::Look(true, false, false, HairType::ShortHair, false, kBlue),
                CharacterRig::Look(false, true, true, HairType::LongHair, true, kPink));
    rig.game->StartGame();
    scene.time.frameTime = 1.0f / 60.0f;
    rig.manager->OnFrame();

    // The meter glides through several texts and gradient steps in these frames.
    const long before = static_cast<long>(pindrow::testing::AllocationCount());
    for (int i = 0; i < 600; ++i) {
        rig.manager->OnFrame();
        if (i == 100) rig.targetStats->hairType = HairType::ShortHair;
        if (i == 300) rig.targetStats->man = true;
    }
    EXPECT_EQ(static_cast<long>(pindrow::testing::AllocationCount()) - before, 0);
    EXPECT_NEAR(rig.manager->Fill(), 2.0f / 6.0f, 1e-3f);  // two matches by then

    // Playing a pooled effect allocates nothing either.
    const long beforePlays = static_cast<long>(pindrow::testing::AllocationCount());
    for (int i = 0; i < 25; ++i) rig.pool->Collect({0.0f, 0.0f, static_cast<float>(i)});
    EXPECT_EQ(static_cast<long>(pindrow::testing::AllocationCount()) - beforePlays, 0);
}

}  // namespace
}  // namespace pindrow::testing
