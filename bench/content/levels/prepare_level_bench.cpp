// A whole level change to the largest level of the shipped catalogue, as the main menu makes it:
// OnPrepareLevel (a fresh copy of its template, the run-out built as it lands, the previous copy
// queued for removal, sky, fog, the track and both looks handed over) and the frame after it,
// which removes the old copy and starts the new one, with what the frames after it pay beyond a
// menu frame while the old copy's memory is freed. The argument is the number of preparations in
// the change's frame: 1 after a loss, 2 after a win (the next level is prepared, then prepared
// again as the main menu opens, and both copies before it are removed). Beside it, in the same
// run, a frame of the menu that follows: the level change is the hitch a player feels against
// that frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "content/levels/catalogue.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/level_row.h"
#include "content/levels/pieces/obstacle_piece.h"
#include "play_rig.h"

namespace pindrow {
namespace {

std::size_t ObjectCount(const LevelFile& level) {
    std::size_t n = level.All<LevelGate>().size() * 8 + level.All<LevelRow>("coinRow").size() * 4 + level.All<LevelObstacle>().size() +
                    level.Waypoints().size() * 2;
    for (const LevelRow* r : level.All<LevelRow>("muscleRow")) n += static_cast<std::size_t>(r->count) * 2;
    for (const LevelRow* r : level.All<LevelRow>("coinRow")) n += static_cast<std::size_t>(r->count);
    return n + static_cast<std::size_t>(level.TrackLength());
}

int Descendants(GameObject& root) {
    int n = 1;
    for (GameObject* child : root.Children()) n += Descendants(*child);
    return n;
}

void BM_PrepareLargestLevel(benchmark::State& state) {
    CatalogueLoad load = LoadCatalogue(std::filesystem::path(PINDROW_SOURCE_DIR) / "assets");
    if (!load.Ok()) {
        state.SkipWithError(load.faults.front().Message().c_str());
        return;
    }
    const LevelFile* largest = &load.catalogue.levels.front();
    for (const LevelFile& level : load.catalogue.levels) {
        if (ObjectCount(level) > ObjectCount(*largest)) largest = &level;
    }
    Scene scene(3);
    scene.log.SetMinimumLevel(LogLevel::Error);
    testing::PlayRig rig(scene);
    Catalogue one;
    one.levels = {*largest};
    rig.Install(one);

    using Clock = std::chrono::steady_clock;
    constexpr int kSteadyFrames = 8;
    const int preparations = static_cast<int>(state.range(0));
    GameManager::OnPrepareLevel.Raise();
    scene.Tick(1.0f / 60.0f);
    double changeSeconds = 0.0;
    double steadySeconds = 0.0;
    while (scene.PendingFrees() > 0) scene.Tick(1.0f / 60.0f);
    double frameSeconds = 0.0;
    double spreadFrames = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < preparations; ++i) GameManager::OnPrepareLevel.Raise();
        scene.Tick(1.0f / 60.0f);  // removes the previous copies, starts the new one
        const auto end = Clock::now();
        // The frames after it that still free the previous copy's memory: what they pay beyond
        // a menu frame is part of the change.
        int spread = 0;
        while (scene.PendingFrees() > 0) {
            scene.Tick(1.0f / 60.0f);
            ++spread;
        }
        const auto settled = Clock::now();
        // Menu frames after the change: its peer.
        for (int i = 0; i < kSteadyFrames; ++i) scene.Tick(1.0f / 60.0f);
        const double steady = std::chrono::duration<double>(Clock::now() - settled).count() / kSteadyFrames;
        const double frame = std::chrono::duration<double>(end - start).count();
        const double extra = std::max(0.0, std::chrono::duration<double>(settled - end).count() - spread * steady);
        state.SetIterationTime(frame + extra);
        changeSeconds += frame + extra;
        frameSeconds += frame;
        steadySeconds += steady;
        spreadFrames += spread;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.SetLabel(largest->file);
    state.counters["change_us"] = changeSeconds / iterations * 1e6;
    state.counters["hitch_frame_us"] = frameSeconds / iterations * 1e6;
    state.counters["spread_frames"] = spreadFrames / iterations;
    state.counters["steady_us"] = steadySeconds / iterations * 1e6;
    state.counters["objects_per_copy"] = Descendants(*rig.loader->currentStreet);
}

BENCHMARK(BM_PrepareLargestLevel)->ArgName("preparations")->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pindrow
