// Spinner: turns a purely visual object about its parent's up axis and, when asked, bobs it
// up and down — coins, gems and the pickups floating in their gates. It owns its object's local
// rotation (and local height when bobbing), so it sits on a pivot with no collider: colliders
// and triggers never move. Driven by the scene clock, so every run looks the same.
// Leans on the scene core only.
#pragma once

#include "platform/core/behaviour.h"

namespace pindrow {

class Spinner : public Behaviour<Spinner> {
public:
    // Turning speed about the parent's up axis, degrees per second (negative turns the other way).
    float degreesPerSecond = 90.0f;
    // A swing back and forth about the start angle (degrees either way; 0: no swing) and its
    // rate (swings per second).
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
