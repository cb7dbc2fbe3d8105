// The swing and the bob of a visual pivot, from the scene's running time.
#include "content/levels/hover.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/frame_time.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace pindrow {

namespace {
constexpr float kTurn = 6.2831853f;
}  // namespace

void Hover::OnFrame() {
    const float t = static_cast<float>(Time().sinceStart);
    Transform& transform = GetTransform();
    const float phase = glm::radians(phaseDegrees);
    if (swingDegrees != 0.0f) {
        const float angle = glm::radians(swingDegrees * std::sin(phase + kTurn * swingRate * t));
        transform.SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (bobHeight != 0.0f) {
        transform.SetLocalPosition({0.0f, baseHeight + bobHeight * std::sin(phase + kTurn * bobRate * t), 0.0f});
    }
}

}  // namespace pindrow
