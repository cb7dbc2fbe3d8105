// Cost of one Scene::Tick over N objects that each carry one per-frame component
// (target: under 50 µs for 1,000 objects).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"

namespace pindrow {
namespace {

class Mover : public Behaviour<Mover> {
public:
    void OnFrame() override {
        glm::vec3 p = GetTransform().LocalPosition();
        p.x += Time().frameTime;
        GetTransform().SetLocalPosition(p);
    }
};

class Idle : public Behaviour<Idle> {
public:
    void OnCreate() override {}
};

void BM_SceneTick(benchmark::State& state) {
    Scene scene(1);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& o = scene.CreateObject("o" + std::to_string(i));
        o.AddComponent<Mover>();
        o.AddComponent<Idle>();  // never ticked
    }
    scene.Tick(1.0f / 60.0f);
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_SceneTick)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pindrow
