// PlayOnMouseUp: plays a particle effect in every frame in which the player lifts the primary
// pointer (anywhere, over interface controls too). Leans on the input snapshot and particles.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/particles/particle_system.h"

namespace pindrow {

class PlayOnMouseUp : public Behaviour<PlayOnMouseUp> {
public:
    // The effect to play; missing: nothing happens.
    Ref<ParticleSystem> ps;

    void OnFrame() override;

    void VisitRefs(RefVisitor& visitor) override { visitor(ps); }
};

}  // namespace pindrow
