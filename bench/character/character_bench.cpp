// Cost of one playing frame of the character manager and its meter (judgement, easing, bar,
// holder, gradient, text and the speed parameter) with the eight models in the scene, and the
// heap allocations it makes (counted through a replaced global operator new).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "character_rig.h"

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

    const long before = allocations.load();
    for (auto _ : state) {
        rig.manager->OnFrame();
        benchmark::DoNotOptimize(rig.manager->Fill());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ManagerAndMeterFrame);

}  // namespace
}  // namespace pindrow
