// The joystick's feed into the walk axes.
#include "content/stages/push/joystick_axis_feed.h"

#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace pindrow {

void JoystickAxisFeed::OnFrame() {
    const Joystick* stick = joystick.Get();
    Input* input = GetScene().GetSystem<Input>();
    if (!stick || !input || !stick->IsHeld()) return;
    input->FeedAxis("Horizontal", stick->Horizontal());
    input->FeedAxis("Vertical", stick->Vertical());
}

}  // namespace pindrow
