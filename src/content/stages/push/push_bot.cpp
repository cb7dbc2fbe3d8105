// PushBot: getting behind the crate and pushing it home.
#include "content/stages/push/push_bot.h"

#include <algorithm>
#include <cmath>

namespace pindrow {

namespace {
glm::vec2 Perp(glm::vec2 v) { return {-v.y, v.x}; }
}  // namespace

glm::vec2 PushBot::Steer(const PushBotView& v) {
    const glm::vec2 toPad = v.pad - v.crate;
    const float remaining = glm::length(toPad);
    if (remaining < 0.05f) return glm::vec2(0.0f);
    const glm::vec2 dir = toPad / remaining;
    const glm::vec2 side = Perp(dir);
    const glm::vec2 rel = v.pusher - v.crate;
    const float along = glm::dot(rel, dir);
    const float lateral = glm::dot(rel, side);
    const float contact = v.crateHalf + v.pusherRadius;

    // Behind the crate and on its line: push, leaning back onto the line, easing off near the pad
    // so the crate comes to rest on it.
    if (along < -contact + 0.25f && along > -contact - 0.9f && std::abs(lateral) < 0.3f) {
        const float speed = std::clamp(remaining * 1.2f, 0.35f, 1.0f);
        glm::vec2 push = dir * speed - side * (lateral * 1.5f);
        const float length = glm::length(push);
        return length > 1.0f ? push / length : push;
    }
    const glm::vec2 behind = v.crate - dir * (contact + 0.35f);
    // In the crate's way (beside it or past it): step out to the side first, then go round.
    if (along > -contact && std::abs(lateral) < contact + 0.4f) {
        const float sign = lateral >= 0.0f ? 1.0f : -1.0f;
        return glm::normalize(side * sign - dir * 0.3f);
    }
    if (along > -contact) {
        // Beside the crate: walk back past it along the side before cutting in behind.
        return glm::normalize(-dir + side * (lateral > 0.0f ? 0.2f : -0.2f));
    }
    const glm::vec2 to = behind - v.pusher;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return dir * 0.3f;
    return to / distance * std::clamp(distance * 1.5f, 0.3f, 1.0f);
}

}  // namespace pindrow
