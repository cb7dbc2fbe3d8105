// One full volley on a cannon stage of 30 targets (a wall of 6 × 5 blocks), fired straight at it
// from a pool of 50 balls: the swells, the firings, the flights and hits, the crossings of the net
// and the end of the turn, all through real 1/60 s headless frames. Each iteration builds a fresh
// stage (untimed) and times the frames from the lift to OnNextShot. The argument is the volley
// size; with 50 every ball of the pool is in flight at once. Counters: frames per volley and the
// mean and slowest frame (frame logic and physics), in microseconds.
#include <algorithm>
#include <chrono>
#include <memory>

#include <benchmark/benchmark.h>

#include "content/stages/cannon/cannon_stage_builder.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/physics_world.h"

namespace pindrow {
namespace {

struct TurnEnds {
    void Heard() { ++count; }
    int count = 0;
};

struct Stage {
    explicit Stage(int32_t shots) {
        scene.log.SetMinimumLevel(LogLevel::Error);
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
        GameObject& o = scene.CreateObject("GameManager");
        o.SetActive(false);
        manager = &o.AddComponent<GameManager>();
        Player& player = scene.CreateObject("Player").AddComponent<Player>();
        manager->player = player;
        o.SetActive(true);
        player.amountOfShots = shots;
        CannonStageParams params;
        params.platformSize = {9.0f, 1.0f, 3.0f};
        params.targets = CannonStageBuilder::Stack(params.platformTop, 6, 5, 1.0f, false);
        params.clockSeconds = 1000.0f;
        CannonStageBuilder::Install(scene, params);
        stage = CannonStageBuilder::Build(scene, params, nullptr, player);
        stage.root->SetActive(true);
        for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60.0f);
        manager->StartGame();
        scene.Tick(1.0f / 60.0f);
    }
    Scene scene;
    ScriptedInputSource* input = nullptr;
    GameManager* manager = nullptr;
    CannonStage stage;
};

void BM_Volley(benchmark::State& state) {
    const auto shots = static_cast<int32_t>(state.range(0));
    TurnEnds ends;
    Border::OnNextShot.Subscribe<&TurnEnds::Heard>(&ends);
    double frames = 0.0, frameSeconds = 0.0, slowest = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>(shots);
        stage->input->Tap({270.0f, 400.0f});
        ends.count = 0;
        state.ResumeTiming();
        while (ends.count == 0 && frames < 1e7) {
            const auto start = std::chrono::steady_clock::now();
            stage->scene.Tick(1.0f / 60.0f);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            frameSeconds += seconds;
            slowest = std::max(slowest, seconds);
            frames += 1.0;
        }
        state.PauseTiming();
        stage.reset();
        state.ResumeTiming();
    }
    Border::OnNextShot.Unsubscribe<&TurnEnds::Heard>(&ends);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = frames / iterations;
    state.counters["mean_frame_us"] = frames > 0.0 ? frameSeconds / frames * 1e6 : 0.0;
    state.counters["max_frame_us"] = slowest * 1e6;
}
BENCHMARK(BM_Volley)->Arg(3)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pindrow
