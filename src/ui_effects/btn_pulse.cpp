// BtnPulse: the pulse phases, first matching case per frame.
#include "ui_effects/btn_pulse.h"

#include <cmath>

#include "platform/core/frame_time.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {
// `current` moved toward `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

void BtnPulse::OnCreate() { targetObject = GetObject(); }

void BtnPulse::OnEnable() {
    timer = 0.0f;
    counter = 0;
    if (combo) currentRatio = 0.0f;
    scaleVector = otherScale ? GetTransform().LocalScale() : glm::vec3(1.0f);
}

void BtnPulse::StepToward(float bound) {
    currentRatio = MoveTowards(currentRatio, bound, approachSpeed);
    if (GameObject* target = targetObject.Get()) target->GetTransform().SetLocalScale(scaleVector * currentRatio);
}

void BtnPulse::OnFrame() {
    // Tested before the phases, since the frame that completes a burst has already set shrink.
    // With the default waitCounter of 3, the third top leaves counter at 3, the next frame starts
    // the pause, and shrinking goes on after it.
    if (wait && counter >= waitCounter) {
        // The pause holds the size of the last grow phase: nothing is scaled.
        timer += Time().frameTime;
        if (timer > waitSeconds) {
            timer = 0.0f;
            counter = 0;
            GetObject().SetActive(!combo);
        }
    } else if (wait && grow) {
        StepToward(growthBound);
        // Growing from 1 by the default 0.02 takes about 50 frames to reach 2. The margin ends the
        // phase even if rounding in the sums leaves the ratio just short of the bound.
        if (currentRatio > growthBound - epsilon) {
            grow = false;
            shrink = true;
            ++counter;
        }
    } else if (grow) {
        StepToward(growthBound);
        if (currentRatio > growthBound - epsilon) {
            grow = false;
            shrink = true;
        }
    } else if (shrink) {
        StepToward(shrinkBound);
        // After a combo burst shrink is still set, so the first step after re-enabling goes from 0
        // up to 0.02 with the defaults; that is below 0.51, and growing starts on the next frame.
        if (currentRatio < shrinkBound + epsilon) {
            grow = true;
            shrink = false;
        }
    } else {
        if (GameObject* target = targetObject.Get()) target->GetTransform().SetLocalScale(scaleVector * shrinkBound);
        grow = true;
        shrink = false;
    }
}

}  // namespace pindrow
