// JoystickAxisFeed: hands an on-screen joystick's input to the input's "Horizontal" and
// "Vertical" axes every frame, so a walker that reads the axes (Character) walks by it as by the
// keys or a gamepad stick. It must run before the walker in the frame: put it on an ancestor of
// the walker, or on the same object before it. Leans on Joystick and the Input system.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/joystick/joystick.h"

namespace pindrow {

class JoystickAxisFeed : public Behaviour<JoystickAxisFeed> {
public:
    Ref<Joystick> joystick;

    void OnFrame() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(joystick); }
};

}  // namespace pindrow
