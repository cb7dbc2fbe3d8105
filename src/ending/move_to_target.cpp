// MoveToTarget: the eased flight and the hiding on arrival.
#include "ending/move_to_target.h"

#include <algorithm>

#include "platform/core/frame_time.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {
// Each frame covers a share of the remaining gap, so the object slows as it nears the target.
// Arrival therefore needs this cut-off, about 0.03 units.
constexpr float kReachedSquaredDistance = 0.001f;
}

void MoveToTarget::OnFrame() {
    if (!move) return;
    const GameObject* goalObject = target.Get();
    if (!goalObject) return;
    Transform& t = GetTransform();
    const glm::vec3 goal = goalObject->GetTransform().Position();
    // The clamp prevents overshooting: at speed 5 a 0.1 s frame closes half the gap, and one of
    // 0.2 s or more all of it.
    const float f = std::clamp(Time().frameTime * speed, 0.0f, 1.0f);
    const glm::vec3 p = t.Position();
    t.SetPosition(p + (goal - p) * f);
    const glm::vec3 d = t.Position() - goal;
    if (glm::dot(d, d) < kReachedSquaredDistance) {
        for (const Ref<GameObject>& o : disableOnReach) {
            if (GameObject* hidden = o.Get()) hidden->SetActive(false);
        }
        GetObject().SetActive(false);
    }
}

}  // namespace pindrow
