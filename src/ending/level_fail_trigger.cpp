// LevelFailTrigger: the fail or pulse reaction.
#include "ending/level_fail_trigger.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "ui_effects/btn_pulse.h"

namespace pindrow {

// Holds the manager from the start on and sends each accepted entrant down one of two paths,
// losing the level or pulsing. Entries that come before the manager is cached do nothing.
void LevelFailTrigger::OnStart() { game = GameManager::Instance; }

void LevelFailTrigger::OnTriggerEntry(Collider& other) {
    GameObject& entrant = other.GetObject();
    if (!collisionLayer.Contains(entrant.Layer())) return;
    GameManager* manager = game.Get();
    if (!manager || manager->gameOver) return;
    if (fail) {
        // The loss passes zero as its second argument. On the other path an entrant without a
        // BtnPulse on the collider's own object is left alone.
        manager->LevelFinish(false, 0.0f);
    } else if (BtnPulse* pulse = entrant.GetComponent<BtnPulse>()) {
        pulse->SetEnabled(true);
    }
}

}  // namespace pindrow
