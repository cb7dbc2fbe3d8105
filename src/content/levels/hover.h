// Hover: swings a purely visual object back and forth about its parent's up axis and bobs it up
// and down — the pickups floating in their gates and the run-out's gems. It owns its object's
// local rotation while it swings and its local height while it bobs, so it sits on a pivot with
// no collider: colliders and triggers never move. A steady turn is Rotate's. Driven by the scene
// clock, so every run looks the same. Leans on the scene core only.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class Hover : public Behaviour<Hover> {
public:
    // The swing about the start angle (degrees either way; 0: no swing, the rotation is left
    // alone) and its rate (swings per second).
    float swingDegrees = 0.0f;
    float swingRate = 0.35f;
    // Phase of the swing and the bob in degrees, so that neighbours do not move in lockstep.
    float phaseDegrees = 0.0f;
    // Height of the pivot in its parent, and the bob above and below it (0: no bob).
    float baseHeight = 0.0f;
    float bobHeight = 0.0f;
    // Bobs per second.
    float bobRate = 0.8f;

    void OnFrame() override;
};

}  // namespace pindrow
