// SDL window and GL context creation, with the checks that turn a missing display or an old GPU
// into one readable error instead of a crash later.
#include "platform/backend/sdl_window.h"

#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>
#include "platform/backend/gl_api.h"

namespace pindrow {

// Starts SDL's video subsystem, then creates the window, then its GL context, and hands the caller
// one object that owns all three. Each failing step fills the error text and returns null, and
// once the object exists its destructor undoes whatever was already set up. The other methods are
// thin calls on that window or on the current context, so they count on a successful Open.
std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
#ifdef __EMSCRIPTEN__
    // Keys are read only while the canvas has the focus: the page's own keys stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
#endif
    // No object exists yet, so a failed start is not followed by the destructor's
    // SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. From here on every early
    // return runs the destructor, which balances the init above.
    std::unique_ptr<SdlWindow> self(new SdlWindow());
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // The offscreen driver passes only when the options allow it or the environment names exactly
    // that driver.
    if (driver && std::strcmp(driver, "offscreen") == 0 && !options.allowOffscreen && !(asked && std::strcmp(asked, "offscreen") == 0)) {
        error = "no display: set DISPLAY or WAYLAND_DISPLAY (or SDL_VIDEODRIVER=offscreen to draw without one)";
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // WebGL2: OpenGL ES 3.0 on the page's canvas.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // Like the version and profile above, these are requests SDL reads while creating the window
    // and context, so they must be set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    self->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, flags);
    if (!self->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    self->context = SDL_GL_CreateContext(self->window);
    if (!self->context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(self->window, self->context) != 0) {
        error = std::string("cannot use the OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    if (!glGetString(GL_VERSION)) {
        error = "the browser offers no WebGL2";
        return nullptr;
    }
#else
    // libepoxy reports major times ten plus minor for the current context: 3.3 is 33, while 2.1
    // gives 21 and is printed as "2.1" by the division and remainder.
    if (epoxy_gl_version() < 33) {
        error = "the GPU offers OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10) +
                ", the game needs 3.3 core";
        return nullptr;
    }
#endif
#ifndef __EMSCRIPTEN__
    // In the browser the page's animation callback paces the frames.
    self->SetSwapInterval(options.vsync ? 1 : 0);
#endif
    return self;
}

// The context goes before its window, and both before the video subsystem; either may be null
// after a failed Open.
SdlWindow::~SdlWindow() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window); }

bool SdlWindow::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    // A negative index means SDL could not tell the display, and mode is filled only when the
    // query succeeds.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

std::string SdlWindow::VideoDriver() const {
    const char* d = SDL_GetCurrentVideoDriver();
    // SDL returns null when no video driver is initialised, and a std::string must not be built
    // from null.
    return d ? d : "";
}

// Needs the GL context current on the calling thread; a string GL does not supply shows as "?".
std::string SdlWindow::GlDescription() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace pindrow
