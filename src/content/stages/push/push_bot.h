// PushBot: how the bot plays a push stage, from plain data: the joystick direction of this frame
// that walks the pusher behind the next crate (around it when it stands in the way) and then
// pushes the crate along the line to its pad, steering back onto the line as it drifts.
#pragma once

#include <glm/glm.hpp>

namespace pindrow {

// What the bot sees of a push stage, x and z in stage space.
struct PushBotView {
    glm::vec2 pusher{0.0f};
    glm::vec2 crate{0.0f};
    glm::vec2 pad{0.0f};
    float crateHalf = 0.5f;
    float pusherRadius = 0.4f;
};

class PushBot {
public:
    // The joystick input (x across, y away from the runner; length at most 1) for this frame.
    static glm::vec2 Steer(const PushBotView& view);
};

}  // namespace pindrow
