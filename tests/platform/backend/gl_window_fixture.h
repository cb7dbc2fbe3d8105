// GlWindowTest: a headless scene plus a hidden window with a GL 3.3 context (SDL's offscreen
// driver, EGL on Mesa, when there is no display). Tests skip with the reason only when no GL
// context can be made at all. The window outlives the scene, whose renderer needs the context.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/backend/sdl_window.h"
#include "scene_fixture.h"

namespace pindrow::testing {

class GlWindowTest : public SceneTest {
protected:
    void OpenWindow(int width = 160, int height = 240) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.hidden = true;
        options.vsync = false;
        options.allowOffscreen = true;
        window = SdlWindow::Open(options, error);
    }

    std::string error;
    std::unique_ptr<SdlWindow> window;
};

}  // namespace pindrow::testing
