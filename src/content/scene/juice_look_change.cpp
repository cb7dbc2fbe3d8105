// JuiceLookChange: the look watch, the puff and the squash spring.
#include "content/scene/juice_look_change.h"

#include <algorithm>
#include <cmath>

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "flow/game_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {
constexpr float kThreePi = 9.424778f;
constexpr float kPeak = 1.35f;
// The squash never flattens the body further than this.
constexpr float kLowest = 0.1f;
}  // namespace

float JuiceLookChange::Height(float t, float depth) {
    if (t <= 0.0f || t >= 1.0f) return 1.0f;
    // One and a half swings of a spring that dies away: down, up past rest, a last small dip.
    // The factor brings the deepest point to `depth`.
    return std::max(kLowest, 1.0f - depth * kPeak * std::sin(kThreePi * t) * (1.0f - t) * (1.0f - t));
}

void JuiceLookChange::OnEnable() {
    GameManager::OnPrepareLevel.Unsubscribe<&JuiceLookChange::Prepared>(this);
    GameManager::OnPrepareLevel.Subscribe<&JuiceLookChange::Prepared>(this);
}

void JuiceLookChange::OnDisable() {
    GameManager::OnPrepareLevel.Unsubscribe<&JuiceLookChange::Prepared>(this);
    Restore();
}

void JuiceLookChange::Prepared() {
    Restore();
    haveLook = false;
}

void JuiceLookChange::Restore() {
    if (GameObject* hips = squashed.Get()) {
        hips->GetTransform().SetLocalScale(baseScale);
        hips->GetTransform().SetLocalPosition(basePosition);
    }
    squashed = {};
}

void JuiceLookChange::Pop() {
    const CharacterManager* manager = CharacterManager::Instance.Get();
    TransformableCharacter* shown = manager ? manager->currentCharacter.Get() : nullptr;
    if (!shown) return;
    if (ParticleSystem* p = puff.Get()) {
        cloud.Play(*p, shown->GetTransform().Position() + glm::vec3(0.0f, puffHeight, 0.0f));
    }
    // Late hooks run in the order components were enabled: enabling this one again puts the
    // squash after the animator of a model that has just been shown. (Disabling ends a squash
    // under way, on its start pose.)
    SetEnabled(false);
    SetEnabled(true);
    GameObject* hips = shown->GetObject().FindChild("Hips");
    if (!hips) return;
    squashed = *hips;
    baseScale = hips->GetTransform().LocalScale();
    basePosition = hips->GetTransform().LocalPosition();
    clock = 0.0f;
}

void JuiceLookChange::OnLateFrame() {
    if (const CharacterManager* manager = CharacterManager::Instance.Get()) {
        const CharacterStats& s = manager->currentStats;
        const LookKey look{s.man, s.muscle, s.saya, s.heels, s.hairType, s.CachedHairColor()};
        const GameManager* game = GameManager::Instance.Get();
        const bool changed = haveLook && !(look == lastLook);
        lastLook = look;
        haveLook = true;
        if (changed && game && !game->gameOver) Pop();
    }
    GameObject* hips = squashed.Get();
    if (!hips) return;
    clock += Time().frameTime;
    const float t = duration > 0.0f ? clock / duration : 1.0f;
    if (t >= 1.0f || !hips->ActiveInHierarchy()) {
        Restore();
        return;
    }
    const float h = Height(t, depth);
    // The body keeps its volume: as tall as h, as wide as 1 / sqrt(h).
    const float w = 1.0f / std::sqrt(h);
    hips->GetTransform().SetLocalScale(baseScale * glm::vec3(w, h, w));
    // The hips come down with the squash, so the feet stay on the ground.
    hips->GetTransform().SetLocalPosition({basePosition.x, basePosition.y * h, basePosition.z});
}

}  // namespace pindrow
