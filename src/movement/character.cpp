// The free character's walk, jump, dash, gravity and drag, moved through its capsule controller.
#include "movement/character.h"

#include <cmath>

#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/input/input.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace pindrow {

void Character::OnStart() {
    _controller = GetComponent<CharacterController>();
    if (GetObject().ChildCount() > 0) _groundChecker = &GetObject().Child(0);
}

void Character::VisitRefs(RefVisitor& visitor) {
    visitor(_controller);
    visitor(_groundChecker);
}

void Character::OnFrame() {
    CharacterController* controller = _controller.Get();
    if (!controller) return;
    Scene& scene = GetScene();
    const Input* input = scene.GetSystem<Input>();
    PhysicsWorld* physics = scene.GetSystem<PhysicsWorld>();
    const float dt = Time().frameTime;

    if (const GameObject* checker = _groundChecker.Get(); checker && physics) {
        _isGrounded = physics->CheckSphere(checker->GetTransform().Position(), GroundDistance, Ground, QueryTriggers::Ignore);
    }
    if (_isGrounded && _velocity.y < 0.0f) _velocity.y = 0.0f;

    const glm::vec3 walk(input ? input->GetAxis("Horizontal") : 0.0f, 0.0f, input ? input->GetAxis("Vertical") : 0.0f);
    controller->Move(walk * Speed * dt);
    if (walk != glm::vec3(0.0f)) GetTransform().SetRotation(LookRotation(walk));

    if (input && input->GetButtonDown("Jump") && _isGrounded) {
        // Under zero or upward gravity there is no jump speed (the root would be NaN).
        const float squared = JumpHeight * -2.0f * Gravity;
        if (squared > 0.0f) _velocity.y += std::sqrt(squared);
    }
    if (input && input->GetButtonDown("Dash")) {
        scene.log.Debug("Dash");
    }
    // A frozen frame (dt = 0) has no dash impulse to spread: the formula would divide by zero.
    if (input && input->GetButtonDown("Dash") && dt > 0.0f) {
        const glm::vec3 forward = GetTransform().Forward();
        _velocity += forward * glm::vec3(DashDistance * std::log(1.0f + Drag.x * dt) / dt, 0.0f,
                                         DashDistance * std::log(1.0f + Drag.z * dt) / dt);
    }
    _velocity.y += Gravity * dt;
    _velocity /= glm::vec3(1.0f) + Drag * dt;
    controller->Move(_velocity * dt);
}

}  // namespace pindrow
