// What a level change costs the scene next to a frame of steady play, for scenes of N objects:
// removing half of them in one frame (every other object, so the holes are spread over the
// object list, each with a ticked component), and a whole level change: the old level's copy
// (half of the scene, under one root) destroyed, the template copied in its place and the first
// frame that removes the old copy and starts the new one. Removal should grow with what is
// removed, so the per-object figures should stay flat as N grows.
#include <benchmark/benchmark.h>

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
    refill();
    for (auto _ : state) {
        for (int i = 0; i < count; i += 2) scene.Destroy(*objects[static_cast<std::size_t>(i)]);
        scene.Tick(kFrame);  // the frame that removes them
        state.PauseTiming();
        for (int i = 1; i < count; i += 2) scene.Destroy(*objects[static_cast<std::size_t>(i)]);
        scene.Tick(kFrame);
        refill();
        state.ResumeTiming();
    }
    state.counters["removed"] = count / 2;
    // Seconds per removed object, printed with its own unit prefix.
    state.counters["time_per_removed"] = benchmark::Counter(static_cast<double>(count / 2),
                                                          benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}

void BM_LevelChange(benchmark::State& state) {
    // Half of the scene stays (the runner, the pages, pools), half is the level's copy.
    using Clock = std::chrono::steady_clock;
    constexpr int kSteadyFrames = 4;
    const int count = static_cast<int>(state.range(0));
    Scene scene(1);
    BuildLevel(scene, scene.CreateObject("kept"), count / 2);
    GameObject& level = BuildLevel(scene, scene.CreateTemplate("level template"), count / 2);
    GameObject* copy = &scene.Copy(level);
    scene.Tick(kFrame);
    double changeSeconds = 0.0;
    double steadySeconds = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        scene.Destroy(*copy);
        copy = &scene.Copy(level);
        scene.Tick(kFrame);  // removal of the old copy, starts of the new one
        changeSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        // Frames of play on the new copy: the peer of the change, outside the measured time.
        state.PauseTiming();
        const auto steadyStart = Clock::now();
        for (int i = 0; i < kSteadyFrames; ++i) scene.Tick(kFrame);
        steadySeconds += std::chrono::duration<double>(Clock::now() - steadyStart).count() / kSteadyFrames;
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["objects"] = scene.ObjectCount();
    state.counters["change_us"] = changeSeconds / iterations * 1e6;
    state.counters["steady_us"] = steadySeconds / iterations * 1e6;
}

BENCHMARK(BM_SteadyFrame)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RemoveHalfInOneFrame)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelChange)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pindrow
