// CoinsCollect: sits on the character; picks up coins on coinsLayer that enter its trigger
// contacts, pays each into the game manager and plays one of three pooled burst effects there.
// Leans on the physics trigger entries, ParticleSystem and GameManager.
#pragma once

#include <vector>

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/layers.h"
#include "platform/particles/particle_system.h"

namespace pindrow {

class CoinsCollect : public Behaviour<CoinsCollect> {
public:
    // Effects kept for pickups, reused in turn.
    static constexpr int kPoolSize = 3;

    // Layers whose objects count as coins.
    LayerMask coinsLayer;
    // Template of the burst played where a coin was taken.
    Ref<ParticleSystem> collectPs;

    CoinsCollect() = default;
    // A copy shares none of the original's effects: it makes its own pool.
    CoinsCollect(const CoinsCollect& other);

    // Makes the pool (kPoolSize root copies of collectPs, hidden) unless this component has made
    // it already. OnStart calls it; a scene builder may call it earlier, so that a character
    // shown for the first time in the middle of play copies nothing.
    void MakePool();
    // Makes the pool if it is not made yet and caches the game manager.
    void OnStart() override;
    // A coin entering: hidden, GameManager::OnCoinCollect(1), the front effect of the pool
    // played at the coin and moved to the back. Entrants off coinsLayer are ignored.
    void OnTriggerEntry(Collider& other) override;

    // The pool in its current order (front first).
    const std::vector<Ref<ParticleSystem>>& CollectPool() const { return collectPool; }

    void VisitRefs(RefVisitor& visitor) override {
        visitor(game);
        visitor(collectPs);
        for (auto& effect : collectPool) visitor(effect);
    }

private:
    Ref<GameManager> game;
    // A first-in first-out queue over fixed storage: taking the front rotates it to the back.
    std::vector<Ref<ParticleSystem>> collectPool;
    bool poolMade = false;
};

}  // namespace pindrow
