// UiTest: a headless scene with the Input system (fed by a scripted source) and the UiSystem, and
// helpers that build canvases and elements.
#pragma once

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "scene_fixture.h"

namespace pindrow::testing {

class UiTest : public SceneTest {
protected:
    UiTest() {
        auto source = std::make_unique<ScriptedInputSource>();
        script = source.get();
        scene.AddSystem<Input>(std::move(source));
        scene.AddSystem<UiSystem>();
    }

    // A screen-space canvas, scaled from 1080 × 1920 matching the width unless told otherwise.
    RectTransform& MakeCanvas(int sortingOrder = 0, bool scaled = true, float match = 0.0f) {
        RectTransform& rect = CreateUiObject(scene, "Canvas " + std::to_string(sortingOrder));
        rect.GetObject().AddComponent<Canvas>().sortingOrder = sortingOrder;
        if (scaled) rect.GetObject().AddComponent<CanvasScaler>().matchWidthOrHeight = match;
        return rect;
    }
    // An element with an Image, anchored at `anchor` with pivot `pivot`.
    RectTransform& MakeImage(RectTransform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 size,
                             glm::vec2 position) {
        RectTransform& rect = CreateUiObject(scene, name, &parent.GetObject());
        rect.Set(anchor, anchor, pivot, size, position);
        rect.GetObject().AddComponent<Image>();
        return rect;
    }
    // Runs one frame at `screen` pixels so the canvases are laid out for it.
    void Screen(glm::vec2 screen) {
        script->SetScreenSize(screen);
        Frames(1);
    }

    ScriptedInputSource* script;
};

}  // namespace pindrow::testing
