// InputSnapshot: everything the game reads about input in one frame, computed once at the start
// of the frame by the Input system and constant until the next. Positions are window pixels,
// origin bottom-left, y up (see raw_input_frame.h).
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/key.h"

namespace pindrow {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse, on the desktop) in this frame.
struct Touch {
    int32_t id = 0;
    // Where it is now; for an ended touch, where it lifted.
    glm::vec2 position{0.0f};
    // Movement since the last frame (since it went down, for a touch that began this frame).
    glm::vec2 delta{0.0f};
    TouchPhase phase = TouchPhase::Began;

    friend bool operator==(const Touch&, const Touch&) = default;
};

// Held / went down this frame / went up this frame.
struct ButtonState {
    bool held = false;
    bool pressed = false;
    bool released = false;

    friend bool operator==(const ButtonState&, const ButtonState&) = default;
};

struct InputSnapshot {
    // The scene frame this snapshot belongs to (0 before the first frame).
    uint64_t frame = 0;
    // Window size in pixels.
    glm::vec2 screenSize{540.0f, 960.0f};
    // Active touches, oldest first; ended and canceled ones are listed in the frame they end and
    // gone in the next. While the primary pointer is held it is touches[0].
    std::vector<Touch> touches;
    // The primary pointer: the touch that went down while no other was down (the mouse on the
    // desktop). A press and a release within one frame report pressed and released, not held.
    ButtonState pointer;
    // The primary pointer's touch id (meaningful while held and in the frame it is released).
    int32_t pointerId = 0;
    // Where the primary pointer is (or last was, or hovers); its movement this frame.
    glm::vec2 pointerPosition{0.0f};
    glm::vec2 pointerDelta{0.0f};
    std::bitset<kKeyCount> keysHeld, keysPressed, keysReleased;
    bool gamepadConnected = false;
    glm::vec2 leftStick{0.0f};
    std::bitset<kGamepadButtonCount> padHeld, padPressed, padReleased;
    // Values of the named axes and buttons, by their index in the Input system's bindings.
    std::vector<float> axes;
    std::vector<ButtonState> buttons;

    bool KeyHeld(Key k) const { return keysHeld.test(static_cast<std::size_t>(k)); }
    bool KeyPressed(Key k) const { return keysPressed.test(static_cast<std::size_t>(k)); }
    bool KeyReleased(Key k) const { return keysReleased.test(static_cast<std::size_t>(k)); }
    bool PadHeld(GamepadButton b) const { return padHeld.test(static_cast<std::size_t>(b)); }
    bool PadPressed(GamepadButton b) const { return padPressed.test(static_cast<std::size_t>(b)); }
    bool PadReleased(GamepadButton b) const { return padReleased.test(static_cast<std::size_t>(b)); }
    // The primary pointer's movement this frame while it is held (the drag that steers), else
    // zero. While it is held the primary pointer is touches[0].
    glm::vec2 PrimaryDrag() const { return pointer.held && !touches.empty() ? touches[0].delta : glm::vec2(0.0f); }
    // The touch with that id in this frame, or nullptr.
    const Touch* FindTouch(int32_t id) const {
        for (const Touch& t : touches) {
            if (t.id == id) return &t;
        }
        return nullptr;
    }

    friend bool operator==(const InputSnapshot&, const InputSnapshot&) = default;
};

}  // namespace pindrow
