// JuiceWinBurst: on every won level, confetti shoots up from the shown model on the run-out's
// steps, in the scene's own space, so it is seen before and behind the win page. One particle
// system made with the scene, filled by a JuiceBurst on its own random stream.
// Leans on GameManager's win event, the character manager's shown model and the particle layer.
#pragma once

#include "content/scene/juice_burst.h"
#include "platform/core/behaviour.h"
#include "platform/particles/particle_system.h"

namespace pindrow {

class JuiceWinBurst : public Behaviour<JuiceWinBurst> {
public:
    Ref<ParticleSystem> confetti;
    JuiceBurst burst{256, 0xc0ffee5eedULL};
    // How high above the model's feet the confetti leaves, world units.
    float height = 3.0f;

    // Throws the confetti from the shown model.
    void Throw();

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(RefVisitor& visitor) override { visitor(confetti); }
};

}  // namespace pindrow
