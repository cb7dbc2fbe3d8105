// LevelEndingMultipl: one multiplier step of the run-out. The first contact by a body on
// playerLayer shows the confetti there, freezes the step and asks the game manager to pay the
// level's coins times multiPl. Leans on the physics contacts, a UI label and GameManager.
#pragma once

#include <cstdint>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text.h"

namespace pindrow {

class LevelEndingMultipl : public Behaviour<LevelEndingMultipl> {
public:
    // Shows "x" followed by the value; written by the run-out builder.
    Ref<Text> text;
    // The step's multiplier value, written by the run-out builder.
    int32_t multiPl = 0;
    // Layers whose bodies count as the character.
    LayerMask playerLayer;
    // The step's own body; made kinematic and gravity-free on the first qualifying contact.
    Ref<Rigidbody> rb;
    // False on creation; set on the first qualifying contact and never cleared.
    bool hit = false;
    // Confetti shown where the character touched the step.
    Ref<GameObject> lvlEndConfetti;

    // A body on playerLayer touching a step not yet hit: confetti at that body, the step frozen,
    // then GameManager::LevelEndingCoins(multiPl) once. Every other contact is ignored.
    void OnCollisionEntry(const Collision& collision) override;

    void VisitRefs(RefVisitor& visitor) override {
        visitor(text);
        visitor(rb);
        visitor(lvlEndConfetti);
    }
};

}  // namespace pindrow
