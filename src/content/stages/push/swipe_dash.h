// SwipeDash: a quick swipe throws the walker on its object forward (the way it faces) a short
// way: the swipe reader says the direction, and a finger moving faster than `flickPixels` in one
// frame makes it a flick rather than a steer. Leans on TouchMovement, the input snapshot and the
// capsule controller.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class SwipeDash : public Behaviour<SwipeDash> {
public:
    // Pixels in one frame that make a flick; how far a dash goes and how long it takes.
    float flickPixels = 60.0f;
    float distance = 1.5f;
    float duration = 0.2f;

    void OnFrame() override;
    bool Dashing() const { return left > 0.0f; }

private:
    float left = 0.0f;
};

}  // namespace pindrow
