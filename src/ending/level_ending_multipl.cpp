// LevelEndingMultipl: the step's one payout.
#include "ending/level_ending_multipl.h"

#include "flow/game_manager.h"
#include "platform/core/transform.h"
#include "platform/physics/collision.h"

namespace pindrow {

// Pays a step's multiplier once, on the first contact from an accepted layer. The confetti, the
// body and the manager are each optional, and a missing one skips only its own part.
void LevelEndingMultipl::OnCollisionEntry(const Collision& collision) {
    GameObject& other = collision.Object();
    if (!playerLayer.Contains(other.Layer()) || hit) return;
    if (GameObject* confetti = lvlEndConfetti.Get()) {
        confetti->GetTransform().SetPosition(other.GetTransform().Position());
        confetti->SetActive(true);
    }
    // Set before the payout call, so a contact that arises during it finds the step already used.
    hit = true;
    if (Rigidbody* body = rb.Get()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    if (GameManager* manager = GameManager::Instance.Get()) manager->LevelEndingCoins(multiPl);
}

}  // namespace pindrow
