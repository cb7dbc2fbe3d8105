// The UI system's frame steps over a canvas the size of the game's pages (six pages of eight rows
// with labels, one shown) plus a world-space bar: a still frame, and a frame after the window
// changed size (every rectangle laid out again). Leans on the UI and input layers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace pindrow {
namespace {

struct Rig {
    Rig() {
        auto source = std::make_unique<ScriptedInputSource>();
        script = source.get();
        scene.AddSystem<Input>(std::move(source));
        ui = &scene.AddSystem<UiSystem>();
        script->SetScreenSize({540, 960});
        RectTransform& canvas = CreateUiObject(scene, "UI");
        canvas.GetObject().AddComponent<Canvas>();
        canvas.GetObject().AddComponent<CanvasScaler>();
        for (int p = 0; p < 6; ++p) {
            RectTransform& page = Element(canvas, {0.5f, 0.5f}, {900, 1600}, {0, 0});
            for (int i = 0; i < 8; ++i) {
                RectTransform& row = Element(page, {0.5f, 1.0f}, {800, 120}, {0, -150.0f * static_cast<float>(i)});
                CreateUiObject(scene, "label", &row.GetObject()).GetObject().AddComponent<Text>().SetText("Level 12");
            }
            if (p > 0) page.GetObject().SetActive(false);
        }
        GameObject& holder = scene.CreateObject("Meter");
        holder.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
        holder.AddComponent<RectTransform>().SetSizeDelta({200, 30});
        Element(*holder.GetComponent<RectTransform>(), {0.5f, 0.5f}, {190, 20}, {0, 0});
        for (int i = 0; i < 3; ++i) Frame();
    }
    RectTransform& Element(RectTransform& parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 position) {
        RectTransform& rect = CreateUiObject(scene, "element", &parent.GetObject());
        rect.Set(anchor, anchor, anchor, size, position);
        rect.GetObject().AddComponent<Image>();
        return rect;
    }
    // The UI's part of a frame: both frame steps, the draw list and a raycast.
    void Frame() {
        ui->OnFrameBegin(scene);
        UiSystem::RaycastAll(scene, {270, 480}, hits);
        ui->OnRender(scene);
        UiSystem::DrawList(scene, drawn);
    }

    Scene scene{1};
    ScriptedInputSource* script = nullptr;
    UiSystem* ui = nullptr;
    std::vector<UiHit> hits;
    std::vector<UiDrawItem> drawn;
};

void BM_StillUiFrame(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.Frame();
        benchmark::DoNotOptimize(rig.drawn.data());
    }
    state.counters["items"] = static_cast<double>(rig.drawn.size());
}
BENCHMARK(BM_StillUiFrame);

void BM_UiFrameAfterResize(benchmark::State& state) {
    Rig rig;
    bool wide = false;
    for (auto _ : state) {
        state.PauseTiming();
        wide = !wide;
        rig.script->SetScreenSize(wide ? glm::vec2(1080, 1920) : glm::vec2(540, 960));
        rig.scene.Tick(1.0f / 60.0f);  // the input snapshot takes the new size
        state.ResumeTiming();
        rig.Frame();
        benchmark::DoNotOptimize(rig.drawn.data());
    }
}
BENCHMARK(BM_UiFrameAfterResize);

}  // namespace
}  // namespace pindrow
