// The path follower's walk: horizontal distances, a capped straight step at height 0, and a
// smoothed turn toward the waypoint ahead.
#include "movement/interpolation.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "flow/game_manager.h"
#include "platform/core/scene.h"

namespace pindrow {

namespace {
constexpr float kArrivalDistance = 0.5f;
}  // namespace

void Interpolation::OnEnable() {
    GameManager::OnPrepareLevel.Subscribe<&Interpolation::Prepare>(this);
    GameManager::OnNextLevel.Subscribe<&Interpolation::NextLevel>(this);
}

void Interpolation::OnDisable() {
    GameManager::OnPrepareLevel.Unsubscribe<&Interpolation::Prepare>(this);
    GameManager::OnNextLevel.Unsubscribe<&Interpolation::NextLevel>(this);
}

void Interpolation::OnStart() { game = GameManager::Instance; }

void Interpolation::VisitRefs(RefVisitor& visitor) {
    visitor(waypoints);
    visitor(wp);
    visitor(game);
}

void Interpolation::OnFrame() {
    const GameManager* manager = game.Get();
    if (!manager || manager->gameOver) return;
    Interpolate();
}

bool Interpolation::WaypointPosition(int32_t index, glm::vec3& out) const {
    if (waypoints.empty()) return false;
    const int32_t last = static_cast<int32_t>(waypoints.size()) - 1;
    const GameObject* point = waypoints[static_cast<std::size_t>(std::min(index, last))].Get();
    if (!point) return false;
    out = point->GetTransform().Position();
    return true;
}

void Interpolation::Interpolate() {
    Transform& transform = GetTransform();
    if (currentIndex < 0) {
        transform.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    if (currentIndex >= static_cast<int32_t>(waypoints.size())) OnLevelFinished.Raise();

    // A listener may have torn the track down; a missing waypoint is a setup fault: stand still.
    glm::vec3 target;
    if (!WaypointPosition(currentIndex, target)) return;
    const glm::vec3 p = transform.Position();
    const glm::vec3 from(p.x, 0.0f, p.z);
    const glm::vec3 to(target.x, 0.0f, target.z);
    const float remaining = glm::distance(from, to);
    if (remaining < kArrivalDistance) {
        ++currentIndex;
        return;
    }

    const float step = speed * Time().frameTime;
    const glm::vec3 next = step >= remaining ? to : from + (to - from) * (step / remaining);
    // One combined set: the move and the turn are one change of the runner's subtree.
    transform.SetPositionAndRotation(next, HandleLookRotation(next, target));
}

glm::quat Interpolation::HandleLookRotation(glm::vec3 position, glm::vec3 target) const {
    const glm::quat current = GetTransform().Rotation();
    glm::vec3 direction = target - position;
    direction.y = 0.0f;
    // Landing exactly on the waypoint leaves no direction to face: keep the current heading
    // rather than snapping toward an arbitrary one.
    const float length = glm::length(direction);
    if (length <= 1e-6f) return current;
    const glm::quat facing = LookRotation(direction / length, glm::vec3(0.0f, 1.0f, 0.0f));
    const float t = std::clamp(rotationSpeed * Time().frameTime, 0.0f, 1.0f);
    return t >= 1.0f ? facing : glm::slerp(current, facing, t);
}

void Interpolation::Prepare() {
    Transform& transform = GetTransform();
    // Captured once. A flag, not the zero vector, marks "not captured": a runner whose home is
    // the origin would otherwise capture the end of the last track as its home at every level.
    if (!startCaptured) {
        startPosition = transform.Position();
        startCaptured = true;
    }
    transform.SetPositionAndRotation(startPosition, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Interpolation::NextLevel() { currentIndex = 0; }

}  // namespace pindrow
