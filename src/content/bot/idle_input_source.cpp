/*
 * Presses one finger on the twentieth poll, then holds it by sending no further events.
 */
#include "content/bot/idle_input_source.h"

namespace pindrow {

void IdleInputSource::Poll(RawInputFrame& frame) {
    frame.screenSize = screen;
    if (down || ++frames < kSettleFrames) return;
    frame.events.push_back(RawInputEvent::PointerDown(0, {screen.x * 0.5f, screen.y * 0.3f}));
    down = true;
}

}  // namespace pindrow
