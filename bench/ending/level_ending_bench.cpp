// Building a run-out with the default tuning, maxZ = 300 and gaps of 10 to 14 units (the range the
// levels use), from step and diamond templates like the game's: a body, a box collider, a mesh
// with its own material, a label and a confetti effect per step; a trigger and a mesh per
// diamond. Each iteration builds one run-out into a live physics scene; removing it again is
// untimed. The reported time is one build; the budget is under 1 ms.
#include <memory>

#include <benchmark/benchmark.h>

#include "ending/level_ending.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace pindrow {
namespace {

LevelEndingMultipl& StepTemplate(Scene& scene) {
    GameObject& root = scene.CreateTemplate("Step");
    root.SetActive(false);
    root.AddComponent<BoxCollider>();
    Rigidbody& rb = root.AddComponent<Rigidbody>();
    root.AddComponent<MeshRenderer>(MeshBuilder::Box(), std::make_shared<Material>("step"));
    GameObject& label = scene.CreateObject("Label", &root);
    GameObject& confetti = scene.CreateObject("Confetti", &root);
    confetti.SetActive(false);
    confetti.AddComponent<ParticleSystem>(64);
    LevelEndingMultipl& step = root.AddComponent<LevelEndingMultipl>();
    step.text = label.AddComponent<Text>();
    step.rb = rb;
    step.lvlEndConfetti = confetti;
    step.playerLayer = LayerMask::Of({8});
    return step;
}

GameObject& DiamondTemplate(Scene& scene) {
    GameObject& gem = scene.CreateTemplate("Diamond");
    gem.AddComponent<BoxCollider>().isTrigger = true;
    gem.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.5f, 8, 6), std::make_shared<Material>("gem"));
    return gem;
}

void BM_BuildRunOut(benchmark::State& state) {
    Scene scene;
    scene.log.SetMinimumLevel(LogLevel::Error);
    PhysicsWorld::Of(scene);
    LevelEndingMultipl& step = StepTemplate(scene);
    GameObject& gem = DiamondTemplate(scene);
    int children = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject& holder = scene.CreateObject("RunOut");
        holder.SetActive(false);
        LevelEnding& e = holder.AddComponent<LevelEnding>();
        e.levelEndingMultipl = step;
        e.diamond = gem;
        e.colors = {{1, 0.3f, 0.3f, 1}, {0.3f, 1, 0.3f, 1}, {0.3f, 0.3f, 1, 1}, {1, 0.8f, 0.2f, 1}};
        e.minDz = 10;
        e.maxDz = 14;
        e.maxZ = 300;
        state.ResumeTiming();

        holder.SetActive(true);  // builds the run-out

        state.PauseTiming();
        children = holder.ChildCount();
        scene.Destroy(holder);
        scene.Tick(0.02f);  // removes it (and runs a physics step with it)
        state.ResumeTiming();
    }
    state.counters["children"] = children;  // steps and diamonds of the last build
}
BENCHMARK(BM_BuildRunOut)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pindrow
