// CoinsCollect: the pickup and the first-in first-out burst pool.
#include "ending/coins_collect.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace pindrow {

// Copying takes the settings and the cached manager but leaves the pool empty and unmade, so the
// copy builds its own effects on first use. From then on a pickup hides the coin, pays it, and
// sends the pool's front effect to the coin's position while the queue turns by one.
CoinsCollect::CoinsCollect(const CoinsCollect& other)
    : Behaviour<CoinsCollect>(other), coinsLayer(other.coinsLayer), collectPs(other.collectPs), game(other.game) {}

void CoinsCollect::MakePool() {
    if (poolMade) return;
    // Set before the template is checked, so a component without a template keeps an empty pool;
    // its pickups still pay but show no burst.
    poolMade = true;
    collectPool.clear();
    const ParticleSystem* effect = collectPs.Get();
    if (!effect) return;
    collectPool.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        GameObject& copy = GetScene().Copy(effect->GetObject());
        copy.SetActive(false);
        collectPool.emplace_back(copy.GetComponent<ParticleSystem>());
    }
}

void CoinsCollect::OnStart() {
    MakePool();
    game = GameManager::Instance;
}

void CoinsCollect::OnTriggerEntry(Collider& other) {
    GameObject& coin = other.GetObject();
    if (!coinsLayer.Contains(coin.Layer())) return;
    coin.SetActive(false);
    if (GameManager* manager = game.Get()) manager->OnCoinCollect(1);
    if (collectPool.empty()) return;
    // Held by value, because after the rotation the front slot names another effect. A pool of A,
    // B, C becomes B, C, A, and the fourth pickup gets A again.
    const Ref<ParticleSystem> effect = collectPool.front();
    std::rotate(collectPool.begin(), collectPool.begin() + 1, collectPool.end());
    if (ParticleSystem* ps = effect.Get()) {
        ps->GetTransform().SetPosition(coin.GetTransform().Position());
        ps->GetObject().SetActive(true);
        ps->Play();
    }
}

}  // namespace pindrow
