// CannonBot: choosing a target and turning it into a drag.
#include "content/stages/cannon/cannon_bot.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pindrow {

namespace {
constexpr float kRowTolerance = 0.4f;
constexpr std::size_t kMostCandidates = 64;

// Bearing of a direction about world up, degrees, 0 along +z and 90 along +x (the cannon's yaw).
float Bearing(glm::vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

float Wrap(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}
}  // namespace

void CannonBotPlan::AppendFrame(int frame, RawInputFrame& out, int32_t id) const {
    if (!fire || frame < 0 || frame >= Frames()) return;
    if (frame == 0) {
        out.events.push_back(RawInputEvent::PointerDown(id, press));
    } else if (frame <= moves) {
        const float along = static_cast<float>(frame) / static_cast<float>(moves);
        out.events.push_back(RawInputEvent::PointerMove(id, press + (release - press) * along));
    } else {
        out.events.push_back(RawInputEvent::PointerUp(id, release));
    }
}

CannonBotPlan CannonBot::Plan(const CannonBotView& view) {
    CannonBotPlan plan;
    if (view.targets.empty() || !(std::abs(view.moveDamping) > 0.0f)) return plan;

    // The lowest row still standing, ordered across by bearing.
    float lowest = view.targets[0].y;
    for (const glm::vec3& t : view.targets) lowest = std::min(lowest, t.y);
    std::array<int, kMostCandidates> candidates{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < view.targets.size() && count < kMostCandidates; ++i) {
        if (view.targets[i].y <= lowest + kRowTolerance) candidates[count++] = static_cast<int>(i);
    }
    auto bearingOf = [&](int i) { return Bearing(view.targets[static_cast<std::size_t>(i)] - view.cannonPosition); };
    std::sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(count),
              [&](int a, int b) { return bearingOf(a) < bearingOf(b); });
    // Middle first, then outward in turn: a volley that knocked nothing moves on to the next.
    const std::size_t middle = count / 2;
    const std::size_t step = static_cast<std::size_t>(std::max(view.volleysFired, 0)) % count;
    const std::size_t pick = (middle + (step % 2 == 0 ? step / 2 : count - (step + 1) / 2)) % count;
    plan.target = candidates[pick];

    plan.turn = Wrap(bearingOf(plan.target) - Bearing(view.cannonForward));
    const float pixels = plan.turn / view.moveDamping;
    plan.moves = std::max(1, static_cast<int>(std::ceil(std::abs(pixels) / kMaxDragPerFrame)));
    // Start on the side that leaves room for the drag.
    const float room = view.screen.x * 0.5f;
    const float start = view.screen.x * 0.5f - std::clamp(pixels, -room, room) * 0.5f;
    plan.press = glm::vec2(start, view.screen.y * 0.4f);
    plan.release = plan.press + glm::vec2(pixels, 0.0f);
    plan.fire = true;
    return plan;
}

}  // namespace pindrow
