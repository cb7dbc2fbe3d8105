// JuiceScaleIn: whenever its object is enabled, grows it from nothing to its resting scale with a
// short overshoot, after an optional delay, on real time (a page that opens while the game runs
// slow still pops at full speed). Leans on the scene core only.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"

namespace pindrow {

class JuiceScaleIn : public Behaviour<JuiceScaleIn> {
public:
    // Seconds of real time before the pop starts, and its length.
    float delay = 0.0f;
    float duration = 0.45f;
    // The resting scale the pop ends on.
    glm::vec3 targetScale{1.0f};

    // The pop's shape: 0 at 0, 1 at 1, above 1 on the way (an eased overshoot).
    static float Ease(float t);

    // Scale 0, the clock at the start.
    void OnEnable() override;
    // Ends on targetScale exactly.
    void OnFrame() override;
    bool Done() const { return done; }

private:
    float clock = 0.0f;
    bool done = true;
};

}  // namespace pindrow
