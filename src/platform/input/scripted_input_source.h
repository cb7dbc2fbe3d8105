// ScriptedInputSource: input for tests and bots. Queue what happens in each coming frame (offset
// 0 is the next frame the Input system polls) — key presses, taps, drags, gamepad state — and the
// source delivers it frame by frame. Positions are window pixels, origin bottom-left, y up.
#pragma once

#include <deque>

#include "platform/input/input_source.h"

namespace pindrow {

class ScriptedInputSource : public InputSource {
public:
    void Poll(RawInputFrame& frame) override;

    // The events queued for the frame `offset` frames from now (created on demand).
    RawInputFrame& FrameAt(int offset = 0);
    // Frames queued and not yet delivered.
    int Pending() const { return static_cast<int>(queued.size()); }

    // Window size from the next frame on (540×960 until set).
    void SetScreenSize(glm::vec2 size) { screenSize = size; }
    // Gamepad presence and stick from the next frame on.
    void SetGamepad(bool connected, glm::vec2 stick = glm::vec2(0.0f)) { gamepadConnected = connected; leftStick = stick; }

    void KeyDown(Key key, int offset = 0) { Add(offset, RawInputEvent::KeyDown(key)); }
    void KeyUp(Key key, int offset = 0) { Add(offset, RawInputEvent::KeyUp(key)); }
    // Down in frame `offset`, up `holdFrames` frames later.
    void KeyPress(Key key, int offset = 0, int holdFrames = 1);
    void PadDown(GamepadButton b, int offset = 0) { Add(offset, RawInputEvent::PadDown(b)); }
    void PadUp(GamepadButton b, int offset = 0) { Add(offset, RawInputEvent::PadUp(b)); }

    void PointerDown(glm::vec2 p, int32_t id = 0, int offset = 0) { Add(offset, RawInputEvent::PointerDown(id, p)); }
    void PointerMove(glm::vec2 p, int32_t id = 0, int offset = 0) { Add(offset, RawInputEvent::PointerMove(id, p)); }
    void PointerUp(glm::vec2 p, int32_t id = 0, int offset = 0) { Add(offset, RawInputEvent::PointerUp(id, p)); }
    void PointerCancel(int32_t id = 0, int offset = 0) { Add(offset, RawInputEvent::PointerCancel(id)); }
    // Down at `p` in frame `offset`, up at `p` `holdFrames` frames later.
    void Tap(glm::vec2 p, int32_t id = 0, int offset = 0, int holdFrames = 1);
    // Down at `from` in frame `offset`, then `frames` moves along the straight line ending at `to`
    // (one per frame), then, when `release`, up at `to` in the frame after the last move.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, int32_t id = 0, int offset = 0, bool release = true);

private:
    void Add(int offset, const RawInputEvent& e) { FrameAt(offset).events.push_back(e); }

    std::deque<RawInputFrame> queued;
    glm::vec2 screenSize{540.0f, 960.0f};
    bool gamepadConnected = false;
    glm::vec2 leftStick{0.0f};
};

}  // namespace pindrow
