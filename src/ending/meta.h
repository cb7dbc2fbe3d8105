// Meta: the finish line. WinAnimation plays its celebration effects and finishes the level as
// won. Leans on ParticleSystem and GameManager (which accepts only the first finish of a level).
#pragma once

#include <vector>

#include "flow/game_manager.h"
#include "platform/core/behaviour.h"
#include "platform/particles/particle_system.h"

namespace pindrow {

class Meta : public Behaviour<Meta> {
public:
    // Finish-line effects, played in list order.
    std::vector<Ref<ParticleSystem>> particles;

    // Caches the game manager singleton.
    void OnStart() override;
    // Plays every effect, then LevelFinish(true, 0). Triggered by level content, any number of times.
    void WinAnimation();

    void VisitRefs(RefVisitor& visitor) override {
        visitor(game);
        visitor(particles);
    }

private:
    Ref<GameManager> game;
};

}  // namespace pindrow
