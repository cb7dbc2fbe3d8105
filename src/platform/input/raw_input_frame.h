// What an input source delivers for one frame: the raw events in the order they happened, the
// window size and the gamepad stick. The Input system folds these into the frame's snapshot
// (held / pressed / released, touch phases and deltas); sources never compute those.
//
// Coordinates: window pixels with the origin at the BOTTOM-LEFT corner and y growing UPWARD
// (a backend whose y grows downward flips it: y = height − y). The UI raycast and the screen-space
// canvases use the same space. Stick values are in [−1, 1] with +y up (pushed away from the player).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/key.h"

namespace pindrow {

enum class RawInputKind : uint8_t {
    KeyDown,            // `key` went down (a repeat of a held key is ignored)
    KeyUp,              // `key` went up
    PointerDown,        // finger / mouse button `pointerId` went down at `position`
    PointerMove,        // `pointerId` moved to `position` (for a pointer that is not down: the hover position)
    PointerUp,          // `pointerId` lifted at `position`
    PointerCancel,      // `pointerId` was taken away by the system (no click)
    GamepadButtonDown,  // `button` went down
    GamepadButtonUp,    // `button` went up
};

struct RawInputEvent {
    RawInputKind kind = RawInputKind::KeyDown;
    Key key = Key::None;
    GamepadButton button = GamepadButton::A;
    int32_t pointerId = 0;
    glm::vec2 position{0.0f};

    static RawInputEvent KeyDown(Key k) { return {RawInputKind::KeyDown, k, {}, 0, {}}; }
    static RawInputEvent KeyUp(Key k) { return {RawInputKind::KeyUp, k, {}, 0, {}}; }
    static RawInputEvent PointerDown(int32_t id, glm::vec2 p) { return {RawInputKind::PointerDown, Key::None, {}, id, p}; }
    static RawInputEvent PointerMove(int32_t id, glm::vec2 p) { return {RawInputKind::PointerMove, Key::None, {}, id, p}; }
    static RawInputEvent PointerUp(int32_t id, glm::vec2 p) { return {RawInputKind::PointerUp, Key::None, {}, id, p}; }
    static RawInputEvent PointerCancel(int32_t id) { return {RawInputKind::PointerCancel, Key::None, {}, id, {}}; }
    static RawInputEvent PadDown(GamepadButton b) { return {RawInputKind::GamepadButtonDown, Key::None, b, 0, {}}; }
    static RawInputEvent PadUp(GamepadButton b) { return {RawInputKind::GamepadButtonUp, Key::None, b, 0, {}}; }

    friend bool operator==(const RawInputEvent&, const RawInputEvent&) = default;
};

struct RawInputFrame {
    // Window size in pixels. The Input system hands the source last frame's values, so a source
    // that does not know them leaves them alone.
    glm::vec2 screenSize{540.0f, 960.0f};
    bool gamepadConnected = false;
    glm::vec2 leftStick{0.0f};
    std::vector<RawInputEvent> events;

    friend bool operator==(const RawInputFrame&, const RawInputFrame&) = default;
};

}  // namespace pindrow
