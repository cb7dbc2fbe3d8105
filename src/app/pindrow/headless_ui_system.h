// HeadlessUiSystem: the UI system of a run without a renderer. It lays the canvases out and
// delivers pointer events at the start of each frame like the windowed game, and skips the second
// layout that only the renderer reads. Leans on UiSystem.
#pragma once

#include "platform/ui/ui_system.h"

namespace pindrow {

class HeadlessUiSystem : public UiSystem {
public:
    // Nothing draws, so nothing needs the layout again this frame.
    void OnRender(Scene&) override {}
};

}  // namespace pindrow
