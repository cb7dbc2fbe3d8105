// ScaleOnAble: when its object is enabled, scales it from 1 up to 1.5 × targetScale and then down
// to targetScale, an overshoot pop eased by the frame time. Leans on the scene core only.
#pragma once

#include <glm/glm.hpp>

#include "platform/core/behaviour.h"

namespace pindrow {

class ScaleOnAble : public Behaviour<ScaleOnAble> {
public:
    // Fraction of the remaining gap closed per second.
    float scaleSpeed = 0.0f;
    // The final scale.
    glm::vec3 targetScale{1.0f};

    // Starts the pop: scale (1, 1, 1), growing toward 1.5 × targetScale.
    void OnEnable() override;
    // Grows, then shrinks; each phase ends within 0.02 squared distance of its goal.
    void OnFrame() override;

    // True while growing toward the overshoot, and while settling toward the target.
    bool ScalingUp() const { return scaleUp; }
    bool ScalingDown() const { return scaleDown; }

private:
    // Eases the local scale toward `goal`; true when it is now within the tolerance.
    bool Approach(glm::vec3 goal);

    glm::vec3 maxScale{1.5f};
    bool scaleUp = false;
    bool scaleDown = false;
};

}  // namespace pindrow
