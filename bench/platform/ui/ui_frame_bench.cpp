// The UI system's frame steps over a canvas the size of the game's pages (six pages of eight rows
// with labels, one shown) plus a world-space bar: a still frame, a frame after the window
// changed size (every rectangle laid out again), and a frame where one of a level's world-space
// labels hides. Leans on the UI and input layers.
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

// A level's worth of world-space labels (a canvas, a plate and words each) among a level's
// objects (plain ones, as the track and its props are to the UI): each frame one label hides, as
// the gates' labels do when the runner nears them. Once all are hidden they show again untimed
// (a new level).
void BM_UiFrameWithALabelHidden(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < 1500; ++i) rig.scene.CreateObject("prop");
    std::vector<GameObject*> labels;
    for (int i = 0; i < 24; ++i) {
        GameObject& label = rig.scene.CreateObject("label");
        label.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
        RectTransform& rect = label.AddComponent<RectTransform>();
        rect.SetSizeDelta({200, 40});
        RectTransform& plate = rig.Element(rect, {0.5f, 0.5f}, {190, 30}, {0, 0});
        CreateUiObject(rig.scene, "label text", &plate.GetObject()).GetObject().AddComponent<Text>().SetText("Long hair");
        labels.push_back(&label);
    }
    for (int i = 0; i < 3; ++i) rig.Frame();
    std::size_t next = 0;
    for (auto _ : state) {
        if (next == labels.size()) {
            state.PauseTiming();
            for (GameObject* label : labels) label->SetActive(true);
            rig.Frame();
            next = 0;
            state.ResumeTiming();
        }
        labels[next++]->SetActive(false);
        rig.Frame();
        benchmark::DoNotOptimize(rig.drawn.data());
    }
}
BENCHMARK(BM_UiFrameWithALabelHidden);

}  // namespace
}  // namespace pindrow
