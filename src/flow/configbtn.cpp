// Configbtn: the per-frame scale animation of a settings button.
#include "flow/configbtn.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {

// Moves a scale ratio by a fixed step towards its bound each frame, landing exactly on the bound
// once within one step. Growing is handled before shrinking, so a set shrink flag waits until grow
// clears.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void Configbtn::OnEnable() {
    scaleVector = glm::vec3(1.0f);
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    timer = 0.0f;
    grow = true;
}

void Configbtn::OnFrame() {
    if (grow) {
        currentRatio = MoveTowards(currentRatio, growthBound, approachSpeed);
        GetTransform().SetLocalScale(scaleVector * currentRatio);
        // With the defaults growth ends once the ratio exceeds 0.99.
        grow = currentRatio <= growthBound - epsilon;
    } else if (shrink) {
        currentRatio = MoveTowards(currentRatio, shrinkBound, approachSpeed);
        GetTransform().SetLocalScale(scaleVector * currentRatio);
        // From 1.0 in steps of 0.2, the fifth frame gets here.
        if (currentRatio < shrinkBound + epsilon) {
            shrink = false;
            GetObject().SetActive(false);
        }
    }
}

}  // namespace pindrow
