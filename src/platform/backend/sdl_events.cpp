// SDL event translation. SDL mirrors real touches as mouse events and, when asked
// (SDL_MOUSE_TOUCH_EVENTS), the mouse as touches: each is taken from one side only, so one finger
// or one mouse never counts twice.
#include "platform/backend/sdl_events.h"

#include <algorithm>

#include <SDL2/SDL.h>

#include "platform/backend/sdl_window.h"

namespace pindrow {

namespace {

// Scancodes name physical key positions, so the result does not depend on the keyboard layout. The
// range arithmetic needs Key's letters and its digits 1 to 9 to be consecutive and in order:
// SDL_SCANCODE_C becomes Key::A + 2.
Key MapKey(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    switch (code) {
        // SDL places 0 after 9, outside the range handled above.
        case SDL_SCANCODE_0: return Key::Digit0;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        // Handle drops keys that map to None, so they never reach the pending queue.
        default: return Key::None;
    }
}

// Leaves `out` untouched when it returns false, so callers must check the result before reading
// it.
bool MapButton(Uint8 button, GamepadButton& out) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::A; return true;
        case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::B; return true;
        case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::X; return true;
        case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::Y; return true;
        case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
        case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: out = GamepadButton::DPadUp; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: out = GamepadButton::DPadDown; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DPadLeft; return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DPadRight; return true;
        default: return false;
    }
}

float Axis(SDL_GameController* c, SDL_GameControllerAxis axis) {
    // SDL's axis runs from -32768 to 32767; the lowest value divides to slightly below -1, which
    // the clamp brings back.
    return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(c, axis)) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

// Opens the first joystick that SDL knows as a game controller and can open. With none present,
// `controller` stays null until a device-added event arrives. The window is kept by pointer and
// must outlive this object.
SdlEvents::SdlEvents(SdlWindow& window) : window(&window) {
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    }
}

SdlEvents::~SdlEvents() {
    // The controller is closed while its subsystem is still running.
    if (controller) SDL_GameControllerClose(controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEvents::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void SdlEvents::WaitAndPump(int milliseconds) {
    SDL_Event e;
    // The wait removes the event it returns from SDL's queue, so it must be handled here; Pump
    // then drains whatever else has arrived.
    if (SDL_WaitEventTimeout(&e, milliseconds)) Handle(e);
    Pump();
}

std::vector<RawInputEvent> SdlEvents::TakeInput() {
    std::vector<RawInputEvent> out;
    // The swap hands over the events in arrival order and leaves the queue empty, so each is
    // delivered once.
    out.swap(pending);
    return out;
}

// Drawable pixels, the same units that ToScreen gives to pointer positions.
glm::vec2 SdlEvents::ScreenSize() const { return glm::vec2(window->DrawableSize()); }

glm::vec2 SdlEvents::LeftStick() const {
    if (!controller) return glm::vec2(0.0f);
    // SDL's stick Y grows downwards; the negation makes up positive.
    return {Axis(controller, SDL_CONTROLLER_AXIS_LEFTX), -Axis(controller, SDL_CONTROLLER_AXIS_LEFTY)};
}

// Turns window points, with y down from the top, into drawable pixels with y up from the bottom.
// For an 800 by 600 window with a 1600 by 1200 drawable, (100, 50) becomes (200, 1100). A window
// side of zero uses a scale of 1 instead of dividing by it.
glm::vec2 SdlEvents::ToScreen(float windowX, float windowY) const {
    const glm::vec2 drawable(window->DrawableSize());
    const glm::vec2 points(window->WindowSize());
    const glm::vec2 scale = glm::vec2(points.x > 0 ? drawable.x / points.x : 1.0f, points.y > 0 ? drawable.y / points.y : 1.0f);
    return {windowX * scale.x, drawable.y - windowY * scale.y};
}

// Gives a finger a small pointer id that it keeps until it lifts. An unknown finger yields -1
// unless `allocate` is set.
int32_t SdlEvents::FingerPointer(int64_t fingerId, bool allocate) {
    auto it = fingers.find(fingerId);
    if (it != fingers.end()) return it->second;
    if (!allocate) return -1;
    // Searches upwards for the lowest free id, starting at 1 because the mouse is pointer 0. If
    // ids 1 and 2 are held and 1 lifts, the next finger gets 1. The break leaves before the
    // increment, so `id` is still the free one.
    int32_t id = 1;
    for (bool taken = true; taken; ++id) {
        taken = std::any_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.second == id; });
        if (!taken) break;
    }
    fingers[fingerId] = id;
    return id;
}

void SdlEvents::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN: minimized = false; break;
                case SDL_WINDOWEVENT_CLOSE: quit = true; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key reports one press; the system's auto-repeats are dropped.
            if (e.key.repeat) break;
            const Key key = MapKey(e.key.keysym.scancode);
            if (key == Key::None) break;
            pending.push_back(e.type == SDL_KEYDOWN ? RawInputEvent::KeyDown(key) : RawInputEvent::KeyUp(key));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button counts, so pointer 0 going down or up means that button alone.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pending.push_back(e.type == SDL_MOUSEBUTTONDOWN
                                  ? RawInputEvent::PointerDown(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)))
                                  : RawInputEvent::PointerUp(0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Sent whether or not a button is held, so moves of pointer 0 can arrive without a
            // press.
            pending.push_back(RawInputEvent::PointerMove(0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse, already pointer 0
            // SDL gives finger positions as fractions of the window, so they are scaled to points
            // before ToScreen: 0.5 across an 800-point window is 400.
            const glm::vec2 points(window->WindowSize());
            const glm::vec2 at = ToScreen(e.tfinger.x * points.x, e.tfinger.y * points.y);
            // Only a touch-down may claim an id; a motion or lift from a finger not seen going
            // down is ignored.
            const int32_t id = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                pending.push_back(RawInputEvent::PointerDown(id, at));
            } else if (e.type == SDL_FINGERMOTION) {
                pending.push_back(RawInputEvent::PointerMove(id, at));
            } else {
                pending.push_back(RawInputEvent::PointerUp(id, at));
                // Erased only after the lift is queued under its id, which frees the id for the
                // next finger.
                fingers.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, as SDL_GameControllerOpen expects. Further
            // controllers are ignored while one is open.
            if (!controller) controller = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal `which` is an instance id instead, so it is compared with that of the
            // open controller; unplugging another device changes nothing.
            if (controller && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == e.cdevice.which) {
                SDL_GameControllerClose(controller);
                // Null makes LeftStick return zero and lets the next added controller take over.
                controller = nullptr;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            GamepadButton b;
            if (!MapButton(e.cbutton.button, b)) break;
            pending.push_back(e.type == SDL_CONTROLLERBUTTONDOWN ? RawInputEvent::PadDown(b) : RawInputEvent::PadUp(b));
            break;
        }
        default: break;
    }
}

}  // namespace pindrow
