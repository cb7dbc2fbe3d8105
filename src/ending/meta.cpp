// Meta: the finish line's win.
#include "ending/meta.h"

namespace pindrow {

void Meta::OnStart() { game = GameManager::Instance; }

void Meta::WinAnimation() {
    for (const Ref<ParticleSystem>& effect : particles) {
        if (ParticleSystem* ps = effect.Get()) ps->Play();
    }
    if (GameManager* manager = game.Get()) manager->LevelFinish(true, 0.0f);
}

}  // namespace pindrow
