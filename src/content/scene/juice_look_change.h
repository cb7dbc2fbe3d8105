// JuiceLookChange: a soft puff of cloud and a squash of the body whenever the runner's look
// changes during a level. The squash presses the shown model's hips down and out, springs it up
// past its height and settles it back, keeping the feet on the ground; it is written after the
// model's animator has posed the body, from the pose the squash began on, and ends on that pose
// exactly. The puff is one particle system made with the scene and filled again each time.
// Leans on the character manager, the game manager's preparation event and the particle layer.
#pragma once

#include <glm/glm.hpp>

#include "character/character_stats.h"
#include "content/scene/juice_burst.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/particles/particle_system.h"

namespace pindrow {

class JuiceLookChange : public Behaviour<JuiceLookChange> {
public:
    Ref<ParticleSystem> puff;
    // What the puff throws into `puff`, on its own random stream.
    JuiceBurst cloud{64, 0x9e3779b97f4a7c15ULL};
    // How high above the model's feet the puff blooms, world units.
    float puffHeight = 2.5f;
    // Share of the height the squash presses down, and its length in seconds.
    float depth = 0.22f;
    float duration = 0.32f;

    // The squash's height factor at `t` (0..1 of its length): 1 at both ends, below 1 first,
    // then a smaller stretch above 1.
    static float Height(float t, float depth);

    // Plays the puff at the shown model and starts its squash.
    void Pop();
    bool Squashing() const { return squashed.Get() != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;
    void VisitRefs(RefVisitor& visitor) override {
        visitor(puff);
        visitor(squashed);
    }

private:
    void Prepared();
    void Restore();
    struct LookKey {
        bool man = true, muscle = false, saya = false, heels = false;
        HairType hair = HairType::LongHair;
        Color colour{0.0f};
        bool operator==(const LookKey&) const = default;
    };
    bool haveLook = false;
    LookKey lastLook;
    // The hips being squashed and the placement they had when the squash began.
    Ref<GameObject> squashed;
    glm::vec3 baseScale{1.0f};
    glm::vec3 basePosition{0.0f};
    float clock = 0.0f;
};

}  // namespace pindrow
