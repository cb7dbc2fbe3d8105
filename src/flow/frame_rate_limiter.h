// FrameRateLimiter: paces the frame loop below 60 frames per second by blocking the main thread
// for what is left of each frame's time slice. Leans on the scene clock's blocking wait.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class FrameRateLimiter : public Behaviour<FrameRateLimiter> {
public:
    // Target frames per second; 60 and above mean no limit, below 4 is raised to 4.
    float MaxFrames = 9999.0f;

    // Blocks for 1000 / MaxFrames ms minus the last frame's duration, truncated, when that is
    // at least 1 ms.
    void OnFrame() override;
};

}  // namespace pindrow
