// Cost of one frame of logic and physics (headless, 1/60 s) of a level's worth of moving props:
// 20 movers, 2 chains of 12 parts, 2 sweeping water jets and a falling ragdoll, with the 99th
// percentile frame time and the heap allocations per frame (counted through a replaced global
// operator new).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "alloc_counter.h"
#include "prop_field.h"

namespace pindrow {
namespace {

void BM_PropFieldFrame(benchmark::State& state) {
    Scene scene(7);
    scene.log.SetMinimumLevel(LogLevel::Error);
    testing::PropField field(scene);
    for (int i = 0; i < 60; ++i) field.Step();
    field.Fail();  // the ragdoll falls while the frames are timed
    for (int i = 0; i < 5; ++i) field.Step();

    std::vector<double> micros;
    micros.reserve(1 << 16);
    const auto before = testing::AllocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        field.Step();
        const auto end = std::chrono::steady_clock::now();
        if (micros.size() < micros.capacity()) micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    const auto allocations = testing::AllocationCount() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    if (!micros.empty()) {
        std::sort(micros.begin(), micros.end());
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}
BENCHMARK(BM_PropFieldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pindrow
