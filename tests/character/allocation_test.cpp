// A playing frame of the manager and meter makes no heap allocation, counted through a replaced
// global operator new (for this test executable).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "character_rig.h"
#include "scene_fixture.h"

// The replacement pairs malloc with free on purpose; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
    const long before = allocations.load();
    for (int i = 0; i < 600; ++i) {
        rig.manager->OnFrame();
        if (i == 100) rig.targetStats->hairType = HairType::ShortHair;
        if (i == 300) rig.targetStats->man = true;
    }
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_NEAR(rig.manager->Fill(), 2.0f / 6.0f, 1e-3f);  // two matches by then

    // Playing a pooled effect allocates nothing either.
    const long beforePlays = allocations.load();
    for (int i = 0; i < 25; ++i) rig.pool->Collect({0.0f, 0.0f, static_cast<float>(i)});
    EXPECT_EQ(allocations.load() - beforePlays, 0);
}

}  // namespace
}  // namespace pindrow::testing
