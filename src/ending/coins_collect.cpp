// CoinsCollect: the pickup and the first-in first-out burst pool.
#include "ending/coins_collect.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/collider.h"

namespace pindrow {

void CoinsCollect::OnStart() {
    collectPool.clear();
    if (const ParticleSystem* effect = collectPs.Get()) {
        for (int i = 0; i < kPoolSize; ++i) {
            GameObject& copy = GetScene().Copy(effect->GetObject());
            copy.SetActive(false);
            collectPool.emplace_back(copy.GetComponent<ParticleSystem>());
        }
    }
    game = GameManager::Instance;
}

void CoinsCollect::OnTriggerEntry(Collider& other) {
    GameObject& coin = other.GetObject();
    if (!coinsLayer.Contains(coin.Layer())) return;
    coin.SetActive(false);
    if (GameManager* manager = game.Get()) manager->OnCoinCollect(1);
    if (collectPool.empty()) return;
    Ref<ParticleSystem> effect = collectPool.front();
    collectPool.pop_front();
    if (ParticleSystem* ps = effect.Get()) {
        ps->GetTransform().SetPosition(coin.GetTransform().Position());
        ps->GetObject().SetActive(true);
        ps->Play();
    }
    collectPool.push_back(effect);
}

}  // namespace pindrow
