// MoveBetweenPoints: the ping-pong travel and its two stopping causes.
#include "props/move_between_points.h"

#include <algorithm>
#include <cmath>

#include "flow/game_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "platform/physics/collision.h"

namespace pindrow {

void MoveBetweenPoints::OnEnable() {
    GameManager::OnLevelWin.Unsubscribe<&MoveBetweenPoints::Remove>(this);
    GameManager::OnLevelWin.Subscribe<&MoveBetweenPoints::Remove>(this);
}

void MoveBetweenPoints::OnDisable() { GameManager::OnLevelWin.Unsubscribe<&MoveBetweenPoints::Remove>(this); }

void MoveBetweenPoints::OnStart() {
    if (!randomStart) return;
    t = Rng().Value();
    Place();
}

void MoveBetweenPoints::OnFrame() {
    // Removed: the prop stays where it stopped until the removal lands at the end of the frame.
    if (IsDestroyPending()) return;
    // The ping-pong repeats every 2, so the parameter is kept in [0, 2): the same fractions, and no
    // precision lost to a sum that grows for as long as the level stays open.
    t = std::fmod(t + Time().frameTime * moveSpeed, 2.0f);
    if (t < 0.0f) t += 2.0f;
    Place();
}

float MoveBetweenPoints::Fraction() const { return std::clamp(1.0f - std::abs(t - 1.0f), 0.0f, 1.0f); }

void MoveBetweenPoints::Place() {
    GameObject* left = leftBoundary.Get();
    GameObject* right = rightBoundary.Get();
    if (!left || !right) return;
    const glm::vec3 a = left->GetTransform().Position();
    const glm::vec3 b = right->GetTransform().Position();
    GetTransform().SetPosition(a + (b - a) * Fraction());
}

void MoveBetweenPoints::OnCollisionEntry(const Collision& collision) {
    if (stopLayer.Contains(collision.Object().Layer())) Remove();
}

void MoveBetweenPoints::Remove() {
    if (IsDestroyPending()) return;
    GameManager::OnLevelWin.Unsubscribe<&MoveBetweenPoints::Remove>(this);
    GetScene().Destroy(*this);
}

}  // namespace pindrow
