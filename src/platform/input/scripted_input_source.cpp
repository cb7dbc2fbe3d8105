// The scripted source's frame queue and gesture helpers.
#include "platform/input/scripted_input_source.h"

#include <algorithm>

namespace pindrow {

// Keeps a queue whose front is the next frame to poll, so each pop brings the remaining entries
// one offset closer. The gesture helpers append events through FrameAt, which grows the queue on
// demand. Only the events of a queued entry are delivered; size and gamepad state come from the
// source's own members.
void ScriptedInputSource::Poll(RawInputFrame& frame) {
    frame.screenSize = screenSize;
    frame.gamepadConnected = gamepadConnected;
    frame.leftStick = leftStick;
    if (queued.empty()) return;
    for (const RawInputEvent& e : queued.front().events) frame.events.push_back(e);
    queued.pop_front();
}

RawInputFrame& ScriptedInputSource::FrameAt(int offset) {
    // Negative offsets count as 0. Offset 3 on an empty queue creates four entries, and the gaps
    // poll as frames without events.
    const auto index = static_cast<std::size_t>(std::max(0, offset));
    while (queued.size() <= index) queued.emplace_back();
    return queued[index];
}

void ScriptedInputSource::KeyPress(Key key, int offset, int holdFrames) {
    KeyDown(key, offset);
    KeyUp(key, offset + std::max(0, holdFrames));
}

void ScriptedInputSource::Tap(glm::vec2 p, int32_t id, int offset, int holdFrames) {
    PointerDown(p, id, offset);
    PointerUp(p, id, offset + std::max(0, holdFrames));
}

void ScriptedInputSource::Drag(glm::vec2 from, glm::vec2 to, int frames, int32_t id, int offset, bool release) {
    PointerDown(from, id, offset);
    // At least one move keeps the division below valid. Four frames from x 0 to 100 move to 25,
    // 50, 75 and 100, with the release at offset + 5.
    const int n = std::max(1, frames);
    for (int i = 1; i <= n; ++i) {
        PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)), id, offset + i);
    }
    if (release) PointerUp(to, id, offset + n + 1);
}

}  // namespace pindrow
