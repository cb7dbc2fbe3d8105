// Cost of one playing frame of the character manager and its meter (judgement, easing, bar,
// holder, gradient, text and the speed parameter) with the eight models in the scene, and the
// heap allocations it makes (counted through a replaced global operator new).
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "character_rig.h"

namespace pindrow {
namespace {

void BM_ManagerAndMeterFrame(benchmark::State& state) {
    Scene scene(7);
    scene.log.SetMinimumLevel(LogLevel::Error);
    testing::CharacterRig rig(scene);
    scene.Tick(1.0f / 60.0f);
    auto start = testing::CharacterRig::Look(true, false, false, HairType::ShortHair, false, testing::kBlue);
    auto target = testing::CharacterRig::Look(false, true, true, HairType::LongHair, true, testing::kPink);
    rig.Prepare(start, target);
    rig.game->StartGame();
    scene.time.frameTime = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) rig.manager->OnFrame();

    const long before = static_cast<long>(pindrow::testing::AllocationCount());
    for (auto _ : state) {
        rig.manager->OnFrame();
        benchmark::DoNotOptimize(rig.manager->Fill());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(static_cast<long>(pindrow::testing::AllocationCount()) - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ManagerAndMeterFrame);

}  // namespace
}  // namespace pindrow
