// ArmBot: how the bot plays an arm stage, from plain data: the drag of this frame that brings the
// paddle under the fruit to catch. The answer is input only: pixels to move the finger sideways.
#pragma once

namespace pindrow {

class ArmBot {
public:
    // The sideways drag, pixels this frame, that moves a paddle at `armX` toward `targetX` (stage
    // space) in one frame of `dt` seconds, for a paddle of `damping` (drag pixels per frame over
    // speed); at most `maxDrag` either way. Zero when the paddle is near enough already.
    static float Drag(float armX, float targetX, float damping, float dt, float maxDrag);
};

}  // namespace pindrow
