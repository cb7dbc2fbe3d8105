// The camera's fixed-height chase of the followed object's local position.
#include "movement/camera_follow.h"

#include <algorithm>

#include "platform/core/scene.h"

namespace pindrow {

void CameraFollow::OnStart() {
    Transform& transform = GetTransform();
    // An offset set by the scene differs from the marker value and is kept; otherwise the spacing
    // laid out in the scene is measured once.
    if (offset == kUnsetOffset) {
        if (const GameObject* followed = followCharacter.Get()) {
            offset = transform.LocalPosition() - followed->GetTransform().LocalPosition();
        }
    }
    startY = transform.LocalPosition().y;
}

void CameraFollow::OnFrame() {
    const GameObject* followed = followCharacter.Get();
    if (!followed) return;
    const glm::vec3 f = followed->GetTransform().LocalPosition();
    // Height comes from startY, so neither offset.y nor the character's vertical movement affects
    // the camera.
    const glm::vec3 target(f.x + offset.x, startY, f.z + offset.z);
    Transform& transform = GetTransform();
    // At lerpSpeed 5 and a 0.02 s frame, t is 0.1, a tenth of the remaining way. The clamp stops a
    // long frame from overshooting the target.
    const float t = std::clamp(lerpSpeed * Time().frameTime, 0.0f, 1.0f);
    transform.SetLocalPosition(t >= 1.0f ? target : glm::mix(transform.LocalPosition(), target, t));
}

}  // namespace pindrow
