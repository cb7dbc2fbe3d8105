// MoveUp: the rise.
#include "props/move_up.h"

#include <algorithm>

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"

namespace pindrow {

void MoveUp::OnEnable() { startPos = GetTransform().Position(); }

void MoveUp::OnFrame() {
    Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::vec3 target = startPos + glm::vec3(0.0f, dy, 0.0f);
    if (position.y >= target.y) return;
    // Each frame covers a share of the distance still left: at moveSpeed 3 and a 0.02 s frame the
    // step is 0.06, so the rise slows toward the top. The upper clamp keeps a long frame from
    // overshooting.
    const float step = std::clamp(Time().frameTime * moveSpeed, 0.0f, 1.0f);
    transform.SetPosition(position + (target - position) * step);
}

}  // namespace pindrow
