// ScaleOnAble: the two phases of the pop.
#include "ui_effects/scale_on_able.h"

#include <algorithm>

#include "platform/core/frame_time.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {
constexpr float kReachedSquaredDistance = 0.02f;
}

void ScaleOnAble::OnEnable() {
    scaleUp = true;
    scaleDown = false;
    // Fixed at enabling: a targetScale changed during the pop moves the final goal but not the
    // overshoot.
    maxScale = 1.5f * targetScale;
    GetTransform().SetLocalScale(glm::vec3(1.0f));
}

bool ScaleOnAble::Approach(glm::vec3 goal) {
    Transform& t = GetTransform();
    // The cap at 1 makes a long frame land on the goal instead of passing it; a speed of 5 and a
    // 0.02 s frame close a tenth of the gap.
    const float a = std::clamp(Time().frameTime * scaleSpeed, 0.0f, 1.0f);
    const glm::vec3 s = t.LocalScale();
    const glm::vec3 next = s + (goal - s) * a;
    t.SetLocalScale(next);
    const glm::vec3 d = next - goal;
    return glm::dot(d, d) < kReachedSquaredDistance;
}

void ScaleOnAble::OnFrame() {
    if (scaleUp) {
        const bool reached = Approach(maxScale);
        scaleUp = !reached;
        if (reached) scaleDown = true;
    } else if (scaleDown) {
        // The scale is not snapped at the end; it keeps its last eased value.
        scaleDown = !Approach(targetScale);
    }
}

}  // namespace pindrow
