// The controller's push: a horizontal velocity along its move direction.
#include "movement/rigidbody_interaction.h"

#include "platform/physics/collider.h"
#include "platform/physics/controller_hit.h"
#include "platform/physics/rigidbody.h"

namespace pindrow {

void RigidbodyInteraction::OnControllerHit(const ControllerHit& hit) {
    Rigidbody* body = hit.collider ? hit.collider->AttachedRigidbody() : nullptr;
    if (!body || body->isKinematic) return;
    if (hit.moveDirection.y < -0.3f) return;
    const float power = static_cast<float>(pushPower);
    body->velocity = glm::vec3(hit.moveDirection.x * power, 0.0f, hit.moveDirection.z * power);
}

}  // namespace pindrow
