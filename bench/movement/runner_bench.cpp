// The runner's movement per frame: the follower, the steering and the camera on a headless scene
// with real physics and input; and, for scale, the whole frame around them.
#include <benchmark/benchmark.h>

#include "runner_scene.h"

namespace {

void BM_RunnerMovementFrame(benchmark::State& state) {
    pindrow::testing::RunnerScene runner;
    for (auto _ : state) {
        runner.MovementFrame();
        benchmark::DoNotOptimize(runner.model->GetTransform().Position());
    }
}
BENCHMARK(BM_RunnerMovementFrame);

void BM_RunnerWholeSceneTick(benchmark::State& state) {
    pindrow::testing::RunnerScene runner;
    for (auto _ : state) runner.scene.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_RunnerWholeSceneTick);

}  // namespace
