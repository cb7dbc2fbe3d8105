// BtnPulse: makes its object pulse by scaling it between two ratios, without end or in bursts
// with a pause after each; in combo mode it pops in from nothing and hides after a burst.
// Leans on the scene core only; its steps are per frame, not per second.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow {

class BtnPulse : public Behaviour<BtnPulse> {
public:
    // Pop-in mode: the ratio restarts from 0 at every enabling and the object hides after a burst.
    bool combo = false;
    // Largest change of the ratio per frame.
    float approachSpeed = 0.02f;
    // Ratio at the top of a pulse.
    float growthBound = 2.0f;
    // Ratio at the bottom of a pulse.
    float shrinkBound = 0.5f;
    // Current ratio; the object's scale is the base scale times this ratio.
    float currentRatio = 1.0f;
    // Pulse in bursts of waitCounter grow phases, with a pause of waitSeconds after each.
    bool wait = false;
    // Grow phases per burst.
    int32_t waitCounter = 3;
    // Length of the pause in seconds.
    float waitSeconds = 2.0f;
    // When set the base scale is the object's own local scale at enabling, else (1, 1, 1).
    bool otherScale = false;

    // Takes its own object as the one it scales.
    void OnCreate() override;
    // Clears the pause and the burst count, restarts the ratio from 0 in combo mode and captures
    // the base scale. The phase flags keep their values.
    void OnEnable() override;
    // One step of the pulse (see the phases in the source).
    void OnFrame() override;

    // Grow phases completed in the current burst.
    int32_t Counter() const { return counter; }
    // Seconds spent in the current pause.
    float PauseTimer() const { return timer; }
    // True while growing toward growthBound.
    bool Growing() const { return grow; }
    // True while shrinking toward shrinkBound.
    bool Shrinking() const { return shrink; }

    void VisitRefs(RefVisitor& visitor) override { visitor(targetObject); }

private:
    // Moves the ratio toward `bound` by at most approachSpeed and applies the scale.
    void StepToward(float bound);

    int32_t counter = 0;
    Ref<GameObject> targetObject;
    bool grow = true;
    bool shrink = false;
    float epsilon = 0.01f;
    float timer = 0.0f;
    glm::vec3 scaleVector{1.0f};
};

}  // namespace pindrow
