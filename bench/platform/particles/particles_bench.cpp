// Cost per frame of the presentation's CPU side: simulating particle systems and evaluating
// character animators, in a headless scene stepped like the game's frame loop.
#include <benchmark/benchmark.h>

#include "platform/animation/animator.h"
#include "platform/animation/character_animation.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"

namespace pindrow {
namespace {

// `systems` looping systems of 200 particles each, kept full.
void BM_ParticleFrame(benchmark::State& state) {
    Scene scene(1);
    for (int i = 0; i < state.range(0); ++i) {
        ParticleSystem& ps = scene.CreateObject("fx").AddComponent<ParticleSystem>(200);
        ps.loop = true;
        ps.duration = 0.5f;
        ps.burstCount = 100;
        ps.startLifetime = {0.8f, 1.2f};
        ps.startSpeed = {1.0f, 4.0f};
        ps.gravityModifier = 1.0f;
        ps.simulationSpace = ParticleSpace::World;
        ps.Play();
    }
    for (int i = 0; i < 120; ++i) scene.Tick(1.0f / 60.0f);
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 200);
}
BENCHMARK(BM_ParticleFrame)->Arg(1)->Arg(20);

// `models` running character models with the seven limbs.
void BM_AnimatorFrame(benchmark::State& state) {
    Scene scene(1);
    auto controller = MakeCharacterController();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& root = scene.CreateObject("model");
        GameObject& hips = scene.CreateObject("Hips", &root);
        GameObject& torso = scene.CreateObject("Torso", &hips);
        for (const char* n : {"Head", "ArmL", "ArmR"}) scene.CreateObject(n, &torso);
        for (const char* n : {"LegL", "LegR"}) scene.CreateObject(n, &hips);
        Animator& a = root.AddComponent<Animator>(controller);
        a.SetFloat(Animator::StringToHash("Speed"), 1.5f);
    }
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
    for (auto _ : state) scene.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_AnimatorFrame)->Arg(1)->Arg(8);

}  // namespace
}  // namespace pindrow
