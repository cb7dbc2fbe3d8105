// JuiceScaleIn: the delayed, overshooting pop of an element.
#include "content/scene/juice_scale_in.h"

#include <algorithm>

#include "platform/core/frame_time.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {
// How far the pop overshoots (the classic "back" easing constant: about 10 % over).
constexpr float kOvershoot = 1.70158f;
}  // namespace

float JuiceScaleIn::Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = t - 1.0f;
    return 1.0f + (kOvershoot + 1.0f) * u * u * u + kOvershoot * u * u;
}

void JuiceScaleIn::OnEnable() {
    clock = 0.0f;
    done = false;
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void JuiceScaleIn::OnFrame() {
    if (done) return;
    clock += Time().unscaledFrameTime;
    const float t = duration > 0.0f ? (clock - delay) / duration : 1.0f;
    if (t >= 1.0f) {
        GetTransform().SetLocalScale(targetScale);
        done = true;
        return;
    }
    GetTransform().SetLocalScale(targetScale * Ease(t));
}

}  // namespace pindrow
