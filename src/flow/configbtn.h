// Configbtn: one button of the fold-out settings menu, growing into view and shrinking out of it
// by a fixed step of its scale per frame. Driven by ConfigButton; leans on the scene core only.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"

namespace pindrow {

class Configbtn : public Behaviour<Configbtn> {
public:
    // Largest change of currentRatio per frame (not scaled by frame time).
    float approachSpeed = 0.2f;
    // Scale factor of the fully open button.
    float growthBound = 1.0f;
    // Scale factor at which a closing button disappears.
    float shrinkBound = 0.0f;
    // Current scale factor; kept across hide and show, so a reopened button grows from it.
    float currentRatio = 1.0f;
    bool grow = true;
    bool shrink = false;
    // Tolerance at both bounds.
    float epsilon = 0.01f;
    // Full-size local scale; (1, 1, 1) from the first enable on.
    glm::vec3 scaleVector{0.0f};
    // Reset on enable; nothing reads it.
    float timer = 0.0f;
    // Set by the scene; nothing reads it.
    float delay = 0.0f;

    // Collapses the button to scale 0 and starts growing it.
    void OnEnable() override;
    // One step of the grow or shrink animation; a finished shrink hides the button's object.
    void OnFrame() override;
};

}  // namespace pindrow
