// The stair probes: three directions, a low hit without a high hit lifts once each.
#include "movement/stair_climb.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/core/scene.h"

namespace pindrow {

void StairClimb::OnCreate() { rb = GetComponent<Rigidbody>(); }

void StairClimb::VisitRefs(RefVisitor& visitor) {
    visitor(stepRayUpper);
    visitor(stepRayLower);
    visitor(rb);
}

void StairClimb::OnPhysicsStep() { stepClimb(); }

void StairClimb::stepClimb() {
    Rigidbody* body = rb.Get();
    const GameObject* lower = stepRayLower.Get();
    const GameObject* upper = stepRayUpper.Get();
    PhysicsWorld* physics = GetScene().GetSystem<PhysicsWorld>();
    liftsLastStep = 0;
    if (!body || !lower || !upper || !physics) return;
    static constexpr glm::vec3 kProbes[] = {{0.0f, 0.0f, 1.0f}, {1.5f, 0.0f, 1.0f}, {-1.5f, 0.0f, 1.0f}};
    for (const glm::vec3& local : kProbes) {
        const glm::vec3 direction = GetTransform().TransformDirection(local);
        if (!physics->Raycast(lower->GetTransform().Position(), direction, maxDist, groundLayer, QueryTriggers::Ignore)) continue;
        if (physics->Raycast(upper->GetTransform().Position(), direction, maxDist, groundLayer, QueryTriggers::Ignore)) continue;
        // Every finding probe issues the move; they all aim at the same spot, so one step lifts once.
        body->MovePosition(body->Position() + glm::vec3(0.0f, stepHeight * Time().physicsStep, 0.0f));
        ++liftsLastStep;
    }
}

}  // namespace pindrow
