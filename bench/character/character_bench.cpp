// Cost of one playing frame of the character manager and its meter (judgement, easing, bar,
// holder, gradient, text and the speed parameter) with the eight models in the scene, and the
// heap allocations it makes (counted through a replaced global operator new). The component alone,
// and the frame it makes the game pay: the meter on a world-space canvas, laid out, listed for
// drawing, its bar's mesh and its label's glyphs built as the renderer asks for them.
#include <benchmark/benchmark.h>

#include <vector>

#include "alloc_counter.h"
#include "character_rig.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace pindrow {
namespace {

void Prepare(Scene& scene, testing::CharacterRig& rig) {
    scene.Tick(1.0f / 60.0f);
    auto start = testing::CharacterRig::Look(true, false, false, HairType::ShortHair, false, testing::kBlue);
    auto target = testing::CharacterRig::Look(false, true, true, HairType::LongHair, true, testing::kPink);
    rig.Prepare(start, target);
    rig.game->StartGame();
    scene.time.frameTime = 1.0f / 60.0f;
}

void SetAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(testing::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_ManagerAndMeterFrame(benchmark::State& state) {
    Scene scene(7);
    scene.log.SetMinimumLevel(LogLevel::Error);
    testing::CharacterRig rig(scene);
    Prepare(scene, rig);
    for (int i = 0; i < 120; ++i) rig.manager->OnFrame();

    const uint64_t before = testing::AllocationCount();
    for (auto _ : state) {
        rig.manager->OnFrame();
        benchmark::DoNotOptimize(rig.manager->Fill());
    }
    SetAllocations(state, before);
}
BENCHMARK(BM_ManagerAndMeterFrame);

// The same frame with the UI work it triggers: the meter's label changes with the judgement and
// its bar with the fill, so the layout pass, the draw list, the bar's mesh and the label's glyph
// quads are rebuilt as a frame of play rebuilds them.
void BM_ManagerAndMeterFrameWithUi(benchmark::State& state) {
    Scene scene(7);
    scene.log.SetMinimumLevel(LogLevel::Error);
    scene.AddSystem<UiSystem>();
    testing::CharacterRig rig(scene);
    rig.holder->AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    rig.holder->AddComponent<RectTransform>().SetSizeDelta({2.0f, 0.4f});
    rig.bar->GetObject().AddComponent<RectTransform>().SetSizeDelta({1.8f, 0.2f});
    rig.text->GetObject().AddComponent<RectTransform>().SetSizeDelta({2.0f, 0.4f});
    rig.text->SetFontSize(0.3f);
    Prepare(scene, rig);

    std::vector<UiDrawItem> drawn;
    std::vector<UiVertex> vertices;
    std::size_t quads = 0;
    auto frame = [&] {
        rig.manager->OnFrame();
        UiSystem::LayoutCanvases(scene);
        UiSystem::DrawList(scene, drawn);
        vertices.clear();
        rig.bar->BuildMesh(vertices);
        quads += rig.text->Layout().quads.size();
    };
    for (int i = 0; i < 120; ++i) frame();

    const uint64_t before = testing::AllocationCount();
    for (auto _ : state) {
        frame();
        benchmark::DoNotOptimize(quads);
    }
    SetAllocations(state, before);
    state.counters["drawn"] = static_cast<double>(drawn.size());
}
BENCHMARK(BM_ManagerAndMeterFrameWithUi);

}  // namespace
}  // namespace pindrow
