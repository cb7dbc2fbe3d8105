// AnimateToCorner: the diamond routine. Its waits are real time, so a paused game still pays.
#include "ending/animate_to_corner.h"

#include <algorithm>
#include <cmath>

#include "flow/game_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {
// Eases a diamond through two phases, first in local space to a random point and then in world
// space to the meter, and turns the landing into a coin. Showing the object raises a count shared
// by all diamonds and starts the routine; hiding it lowers the count again. The landing relies on
// that order: it hides the diamond first, then pays, then looks at the count.
constexpr float kBurstScale = 30.0f;
constexpr int kScatterRange = 400;
constexpr float kScatterRate = 10.0f;
constexpr int kMinSpeed = 3;
constexpr int kMaxSpeedExclusive = 10;
constexpr float kArrivalDistance = 0.1f;
}  // namespace

void AnimateToCorner::OnEnable() {
    Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(0.0f));
    t.SetLocalPosition(glm::vec3(0.0f));
    ++flying;
    StartRoutine(DiamondAnimation());
}

void AnimateToCorner::OnDisable() { --flying; }

void AnimateToCorner::Arrive() {
    // Hiding ends this routine once it suspends again; the payment below still runs.
    GetObject().SetActive(false);
    GameManager* manager = GameManager::Instance.Get();
    if (!manager) return;
    manager->OnCoinCollect(1);
    // Hiding has already taken this diamond off the count, so zero means no other is on its way.
    // The save comes after the payment so that it includes this coin.
    if (flying == 0) manager->SaveCollectedCoins();
}

Routine AnimateToCorner::DiamondAnimation() {
    co_await waitHalfSec;

    Transform& t = GetTransform();
    t.SetLocalScale(glm::vec3(kBurstScale));
    const int rx = Rng().Int(-kScatterRange, kScatterRange);
    const int ry = Rng().Int(-kScatterRange, kScatterRange);
    randPos = {static_cast<float>(rx), static_cast<float>(ry)};

    for (i = 0; i < kScatterFrames; ++i) {
        // Each frame covers a fraction of the remaining gap: 0.02 s at rate 10 moves a fifth of
        // it. The clamp stops a frame longer than 0.1 s from overshooting the point.
        const float f = std::clamp(Time().frameTime * kScatterRate, 0.0f, 1.0f);
        glm::vec3 p = t.LocalPosition();
        p.x += (randPos.x - p.x) * f;
        p.y += (randPos.y - p.y) * f;
        p.z = 0.0f;
        t.SetLocalPosition(p);
        co_await waitFrame;
    }

    co_await waitHalfSec;
    speed = Rng().Int(kMinSpeed, kMaxSpeedExclusive);

    for (i = 0; i < kFlightFrames; ++i) {
        const GameObject* target = meter.Get();
        if (!target) co_return;
        // The goal is read again each frame, so a meter that moves is still followed. World
        // positions are used because the meter need not share the diamond's parent.
        const glm::vec3 goal = target->GetTransform().Position();
        const float f = std::clamp(Time().frameTime * static_cast<float>(speed), 0.0f, 1.0f);
        const glm::vec3 p = t.Position();
        t.SetPosition(p + (goal - p) * f);
        // Easing closes only part of the gap per frame, so arrival needs a tolerance rather than
        // equality.
        if (std::fabs(t.Position().x - goal.x) < kArrivalDistance) {
            Arrive();
            co_return;
        }
        co_await waitFrame;
    }
    // A flight that used up its frames still pays. The check leaves out a diamond that was hidden
    // during the last wait.
    if (GetObject().ActiveSelf()) Arrive();
}

}  // namespace pindrow
