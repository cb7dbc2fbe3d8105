// SdlWindow: the game's window with its OpenGL 3.3 core context (libepoxy resolves the GL
// functions). Portrait 540×960 by default, resizable and high-DPI aware; the drawable size is in
// pixels. The only owner of SDL's video subsystem. Leans on SDL2.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace pindrow {

struct WindowOptions {
    std::string title = "Pindrow";
    int width = 540;
    int height = 960;
    bool hidden = false;
    bool resizable = true;
    // Swap interval 1 (wait for the display) when true.
    bool vsync = true;
    // SDL falls back to its offscreen driver when there is no display; a game window refuses it
    // unless SDL_VIDEODRIVER=offscreen asks for it or this is set (tests, benchmarks).
    bool allowOffscreen = false;
};

class SdlWindow {
public:
    // Opens the window and makes its GL context current. On failure (no display, no GL 3.3)
    // returns nullptr and puts one line saying why in `error`.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Shows the frame drawn into the back buffer.
    void Present();
    // Swap interval: 0 off, 1 every display refresh, n every n-th. False when the driver refuses.
    bool SetSwapInterval(int interval);
    // The display's refresh rate in Hz, or 0 when unknown.
    int RefreshRate() const;
    // Size in pixels of what GL draws into (larger than the window on high-DPI screens).
    glm::ivec2 DrawableSize() const;
    // Size in window (screen) coordinates, as mouse events report positions.
    glm::ivec2 WindowSize() const;
    // The video driver SDL uses ("x11", "wayland", "offscreen" ...).
    std::string VideoDriver() const;
    // A string naming the GL version and renderer, for the log.
    std::string GlDescription() const;
    SDL_Window* Handle() const { return window; }

private:
    SdlWindow() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
};

}  // namespace pindrow
