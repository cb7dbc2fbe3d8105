// The arm's drag drive and its world-x clamp.
#include "movement/arm_control.h"

#include "platform/physics/rigidbody.h"
#include "platform/input/input.h"
#include "platform/core/scene.h"

namespace pindrow {

void ArmControl::OnStart() {
    rb = GetComponent<Rigidbody>();
    canMove = true;
}

void ArmControl::VisitRefs(RefVisitor& visitor) { visitor(rb); }

float ArmControl::GetInput() {
    const InputSnapshot& input = Input::Current(GetScene());
    xMovement = input.PrimaryDrag().x;
    return xMovement;
}

void ArmControl::OnFrame() {
    if (!canMove) return;
    // Read before the body check, so xMovement stays current even when there is no rigid body.
    const float x = GetInput();
    Rigidbody* body = rb.Get();
    if (!body) return;
    const glm::vec3 v = body->velocity;
    // Only x is replaced, so vertical and forward motion carry on. A 50 pixel drag at damping 10
    // gives speed 5, and a frame without drag gives 0, stopping the arm sideways.
    body->velocity = glm::vec3(x / damping, v.y, v.z);
}

// Runs after the frame updates and writes the position only when it lies outside the limits. The
// body's velocity is left as it is.
void ArmControl::OnLateFrame() {
    Transform& transform = GetTransform();
    glm::vec3 p = transform.Position();
    if (p.x < minLimit) {
        p.x = minLimit;
        transform.SetPosition(p);
    } else if (p.x > maxLimit) {
        p.x = maxLimit;
        transform.SetPosition(p);
    }
}

}  // namespace pindrow
