// What a level change costs the scene next to a frame of steady play, for scenes of N objects:
// removing half of them in one frame (every other object, so the holes are spread over the
// object list, each with a ticked component), and a whole level change: the old level's copy
// (half of the scene, under one root) destroyed, the template copied in its place and the first
// frame that removes the old copy and starts the new one, with what the following frames pay for
// freeing its memory. Removal should grow with what is removed, so the per-object figures should
// stay flat as N grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"

namespace pindrow {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A piece of a level: ticked every frame and moved a little, as pickups and props are.
class Piece : public Behaviour<Piece> {
public:
    void OnFrame() override {
        glm::vec3 p = GetTransform().LocalPosition();
        p.y += 0.001f * Time().frameTime;
        GetTransform().SetLocalPosition(p);
    }
};

// A piece with nothing to tick (colliders, renderers): it is only on the object list.
class Inert : public Behaviour<Inert> {
public:
    void OnCreate() override {}
};

// A level-sized tree: `count` objects below one root, in rows of eight children.
GameObject& BuildLevel(Scene& scene, GameObject& root, int count) {
    GameObject* row = nullptr;
    for (int i = 0; i < count - 1; ++i) {
        if (i % 9 == 0) {
            row = &scene.CreateObject("row", &root);
        } else {
            GameObject& o = scene.CreateObject("piece", row);
            o.GetTransform().SetLocalPosition({static_cast<float>(i % 9), 0.0f, static_cast<float>(i / 9)});
            if (i % 2 == 0) {
                o.AddComponent<Piece>();
            } else {
                o.AddComponent<Inert>();
            }
        }
    }
    return root;
}

void BM_SteadyFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(1);
    BuildLevel(scene, scene.CreateObject("level"), count);
    scene.Tick(kFrame);
    for (auto _ : state) scene.Tick(kFrame);
    state.counters["objects"] = scene.ObjectCount();
}

void BM_RemoveHalfInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Scene scene(1);
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count));
    auto refill = [&] {
        objects.clear();
        for (int i = 0; i < count; ++i) {
            GameObject& o = scene.CreateObject("o" + std::to_string(i));
            o.AddComponent<Piece>();
            objects.push_back(&o);
        }
        scene.Tick(kFrame);  // components started and on the hook lists
    };
    auto settle = [&] {
        while (scene.PendingFrees() > 0) scene.Tick(kFrame);
    };
    using Clock = std::chrono::steady_clock;
    refill();
    settle();
    double removalSeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < count; i += 2) scene.Destroy(*objects[static_cast<std::size_t>(i)]);
        scene.Tick(kFrame);  // the frame that removes them
        const auto removed = Clock::now();
        // The frames after it free the memory: their cost beyond a frame of the half that stays
        // belongs to the removal.
        int spread = 0;
        while (scene.PendingFrees() > 0) {
            scene.Tick(kFrame);
            ++spread;
        }
        const auto freed = Clock::now();
        scene.Tick(kFrame);
        const double steady = std::chrono::duration<double>(Clock::now() - freed).count();
        const double extra = std::chrono::duration<double>(freed - removed).count() - spread * steady;
        const double removal = std::chrono::duration<double>(removed - start).count() + std::max(0.0, extra);
        state.SetIterationTime(removal);
        removalSeconds += removal;
        for (int i = 1; i < count; i += 2) scene.Destroy(*objects[static_cast<std::size_t>(i)]);
        scene.Tick(kFrame);
        settle();
        refill();
    }
    state.counters["removed"] = count / 2;
    // The measured time per removed object (the counter's rate flags would divide the CPU time of
    // the whole loop, set-up included).
    state.counters["ns_per_removed"] = removalSeconds / static_cast<double>(state.iterations()) / (count / 2) * 1e9;
}

void BM_LevelChange(benchmark::State& state) {
    // Half of the scene stays (the runner, the pages, pools), half is the level's copy. The
    // change is the frame that removes the old copy and starts the new one, plus what the frames
    // after it pay beyond a steady frame while the old copy's memory is freed: work spread over
    // later frames is counted, not hidden.
    using Clock = std::chrono::steady_clock;
    constexpr int kSteadyFrames = 4;
    const int count = static_cast<int>(state.range(0));
    Scene scene(1);
    BuildLevel(scene, scene.CreateObject("kept"), count / 2);
    GameObject& level = BuildLevel(scene, scene.CreateTemplate("level template"), count / 2);
    GameObject* copy = &scene.Copy(level);
    scene.Tick(kFrame);
    while (scene.PendingFrees() > 0) scene.Tick(kFrame);
    double changeSeconds = 0.0;
    double frameSeconds = 0.0;
    double steadySeconds = 0.0;
    double spreadFrames = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.Destroy(*copy);
        copy = &scene.Copy(level);
        scene.Tick(kFrame);  // removal of the old copy, starts of the new one
        const auto changed = Clock::now();
        // The frames that still free the old copy's memory.
        int spread = 0;
        while (scene.PendingFrees() > 0) {
            scene.Tick(kFrame);
            ++spread;
        }
        const auto settled = Clock::now();
        // Frames of play on the new copy: the peer of the change.
        for (int i = 0; i < kSteadyFrames; ++i) scene.Tick(kFrame);
        const double steady = std::chrono::duration<double>(Clock::now() - settled).count() / kSteadyFrames;
        const double frame = std::chrono::duration<double>(changed - start).count();
        const double extra = std::max(0.0, std::chrono::duration<double>(settled - changed).count() - spread * steady);
        state.SetIterationTime(frame + extra);
        changeSeconds += frame + extra;
        frameSeconds += frame;
        steadySeconds += steady;
        spreadFrames += spread;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["objects"] = scene.ObjectCount();
    // The whole change: its frame and what the later frames pay beyond a steady one.
    state.counters["change_us"] = changeSeconds / iterations * 1e6;
    state.counters["hitch_frame_us"] = frameSeconds / iterations * 1e6;
    state.counters["spread_frames"] = spreadFrames / iterations;
    state.counters["steady_us"] = steadySeconds / iterations * 1e6;
}

BENCHMARK(BM_SteadyFrame)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveHalfInOneFrame)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelChange)->Arg(1000)->Arg(4000)->Arg(16000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pindrow
