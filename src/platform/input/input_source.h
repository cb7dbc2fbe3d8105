// InputSource: where the Input system gets each frame's raw input (SDL in a window, a script in
// tests and bots, a recorded file in replays). The game cannot tell which one is plugged in.
#pragma once

#include "platform/input/raw_input_frame.h"

namespace pindrow {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills `frame` for the frame that begins now: appends the events since the last poll and sets
    // the window size and gamepad state. `frame` arrives with no events and last frame's state.
    virtual void Poll(RawInputFrame& frame) = 0;
};

}  // namespace pindrow
