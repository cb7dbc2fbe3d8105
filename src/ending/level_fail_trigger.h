// LevelFailTrigger: a trigger volume that ends the level as lost when something on
// collisionLayer enters it during play, or (with fail clear) makes the entering object pulse.
// Leans on the physics trigger entries, GameManager and BtnPulse.
#pragma once

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/layers.h"

namespace pindrow {

class LevelFailTrigger : public Behaviour<LevelFailTrigger> {
public:
    // True: entering ends the level as lost. False: entering enables the entrant's BtnPulse.
    bool fail = false;
    // Layers the trigger reacts to.
    LayerMask collisionLayer;

    // Caches the game manager singleton.
    void OnStart() override;
    // Ignores entrants off collisionLayer and everything while the game is over; otherwise
    // LevelFinish(false, 0) or the entrant's BtnPulse enabled.
    void OnTriggerEntry(Collider& other) override;

    // The cached game manager (empty before the trigger started).
    const Ref<GameManager>& Game() const { return game; }

    void VisitRefs(RefVisitor& visitor) override { visitor(game); }

private:
    Ref<GameManager> game;
};

}  // namespace pindrow
