// JuiceWinBurst: the run-out's confetti.
#include "content/scene/juice_win_burst.h"

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "flow/game_manager.h"
#include "platform/core/transform.h"

namespace pindrow {

// The win event reaches Throw only while this is enabled, and dropping an earlier subscription
// before adding one keeps a repeated enable from throwing twice per win.
void JuiceWinBurst::OnEnable() {
    GameManager::OnLevelWin.Unsubscribe<&JuiceWinBurst::Throw>(this);
    GameManager::OnLevelWin.Subscribe<&JuiceWinBurst::Throw>(this);
}

void JuiceWinBurst::OnDisable() { GameManager::OnLevelWin.Unsubscribe<&JuiceWinBurst::Throw>(this); }

void JuiceWinBurst::Throw() {
    const CharacterManager* manager = CharacterManager::Instance.Get();
    const TransformableCharacter* shown = manager ? manager->currentCharacter.Get() : nullptr;
    ParticleSystem* system = confetti.Get();
    // With no model shown or no particle system, the win passes without confetti and the burst is
    // not played.
    if (!shown || !system) return;
    burst.Play(*system, shown->GetTransform().Position() + glm::vec3(0.0f, height, 0.0f));
}

}  // namespace pindrow
