// SdlEvents: the one place that pumps SDL's event queue each frame. It turns mouse, touch,
// keyboard and game-controller events into raw input events (window pixels, origin bottom-left,
// y up; the mouse is pointer 0, fingers 1 and up), tracks quit requests, focus and minimising
// (either pauses the game), and keeps the first game controller open. Leans on SDL2 and input.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/raw_input_frame.h"

struct _SDL_GameController;
union SDL_Event;

namespace pindrow {

class SdlWindow;

class SdlEvents {
public:
    // Pumps events for `window` (which must outlive this object); opens SDL's controller system.
    explicit SdlEvents(SdlWindow& window);
    ~SdlEvents();
    SdlEvents(const SdlEvents&) = delete;
    SdlEvents& operator=(const SdlEvents&) = delete;

    // Reads every pending event. Call once per frame before the scene ticks.
    void Pump();
    // Blocks up to `milliseconds` for the next event, then pumps (used while paused).
    void WaitAndPump(int milliseconds);

    // The input events since the last call, in order; the list is emptied.
    std::vector<RawInputEvent> TakeInput();
    // Drawable size in pixels (the space input positions are in).
    glm::vec2 ScreenSize() const;
    bool GamepadConnected() const { return controller != nullptr; }
    // The first controller's left stick in [−1, 1], +y pushed away from the player.
    glm::vec2 LeftStick() const;
    // The open controller (for rumble), or nullptr.
    _SDL_GameController* Controller() const { return controller; }

    // The window was closed or the program was asked to quit.
    bool QuitRequested() const { return quit; }
    // The window lost focus or is minimised: the game should pause and go silent.
    bool Paused() const { return !focused || minimized; }

    // Handles one event (tests feed synthetic ones here).
    void Handle(const SDL_Event& event);

private:
    glm::vec2 ToScreen(float windowX, float windowY) const;
    int32_t FingerPointer(int64_t fingerId, bool allocate);

    SdlWindow* window;
    _SDL_GameController* controller = nullptr;
    std::vector<RawInputEvent> pending;
    std::map<int64_t, int32_t> fingers;
    bool quit = false;
    bool focused = true;
    bool minimized = false;
};

}  // namespace pindrow
