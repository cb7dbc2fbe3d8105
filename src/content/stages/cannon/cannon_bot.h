// CannonBot: how the bot plays a cannon stage, from plain data: given the cannon's pose, the drag
// rate and the targets still standing, the finger to put down, drag sideways and lift so that
// the cannon turns to a target and fires. The plan is input only: a press, moves, a lift.
#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/input/raw_input_frame.h"

namespace pindrow {

// What the bot sees of a cannon stage.
struct CannonBotView {
    // The cannon's pivot and its forward direction, in world space.
    glm::vec3 cannonPosition{0.0f};
    glm::vec3 cannonForward{0.0f, 0.0f, 1.0f};
    // Degrees of turn per pixel of drag.
    float moveDamping = 0.15f;
    // World centres of the targets still up.
    std::span<const glm::vec3> targets;
    // Volleys fired so far: a target that stood through a volley gives way to the next one.
    int volleysFired = 0;
    glm::vec2 screen{540.0f, 960.0f};
};

// Press at `press`, `moves` equal steps to `release` (one per frame), lift there the frame after.
struct CannonBotPlan {
    bool fire = false;
    glm::vec2 press{0.0f};
    glm::vec2 release{0.0f};
    int moves = 0;
    // The target aimed at (index into the view's targets) and the turn asked for, in degrees.
    int target = -1;
    float turn = 0.0f;

    // Frames the plan takes: the press, the moves, the lift.
    int Frames() const { return fire ? moves + 2 : 0; }
    // Appends the events of frame `frame` (0 to Frames() − 1) for pointer `id` to `out`.
    void AppendFrame(int frame, RawInputFrame& out, int32_t id = 0) const;
};

class CannonBot {
public:
    // Longest drag of one frame, in window pixels (a quick finger).
    static constexpr float kMaxDragPerFrame = 28.0f;

    // The plan for the next volley: aim at one of the lowest targets still up (the others fall
    // with them), taking them in turn across the stack from volley to volley. No fire without
    // targets or a drag rate.
    static CannonBotPlan Plan(const CannonBotView& view);
};

}  // namespace pindrow
