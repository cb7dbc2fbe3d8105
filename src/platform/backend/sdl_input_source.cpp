// The SDL input source.
#include "platform/backend/sdl_input_source.h"

#include "platform/backend/sdl_events.h"

namespace pindrow {

// Fills the caller's frame from SdlEvents; taking the events empties their list, so a second poll
// gets only newer ones.
void SdlInputSource::Poll(RawInputFrame& frame) {
    frame.events = events->TakeInput();
    frame.screenSize = events->ScreenSize();
    frame.gamepadConnected = events->GamepadConnected();
    frame.leftStick = events->LeftStick();
}

}  // namespace pindrow
