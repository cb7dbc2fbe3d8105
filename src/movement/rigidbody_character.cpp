// The runner's sideways steering, lean, jump and corridor clamp.
#include "movement/rigidbody_character.h"

#include <algorithm>
#include <cmath>

#include "flow/game_manager.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/input/input.h"
#include "platform/core/scene.h"
#include "shooting/pindrow_utils.h"

namespace pindrow {

// Steers by writing the transform directly, while the jump goes through the rigid body. Prepare
// makes the body kinematic at the home position, StartLevel gives it back to physics and LevelEnd
// takes it away again. OnFrame works only with a live game manager whose gameOver is unset;
// OnLateFrame has no such gate, so the corridor limit also applies between levels.
RigidbodyCharacter& RigidbodyCharacter::AddTo(GameObject& object) {
    if (!object.GetComponent<Collider>()) object.AddComponent<CapsuleCollider>();
    auto& steering = object.AddComponent<RigidbodyCharacter>();
    steering._body = object.GetComponent<Rigidbody>();
    return steering;
}

void RigidbodyCharacter::OnCreate() {
    if (_body.IsEmpty()) _body = GetComponent<Rigidbody>();
}

void RigidbodyCharacter::OnEnable() {
    GameManager::OnPrepareLevel.Subscribe<&RigidbodyCharacter::Prepare>(this);
    GameManager::OnNextLevel.Subscribe<&RigidbodyCharacter::StartLevel>(this);
    GameManager::OnLevelEnd.Subscribe<&RigidbodyCharacter::LevelEnd>(this);
}

void RigidbodyCharacter::OnDisable() {
    GameManager::OnPrepareLevel.Unsubscribe<&RigidbodyCharacter::Prepare>(this);
    GameManager::OnNextLevel.Unsubscribe<&RigidbodyCharacter::StartLevel>(this);
    GameManager::OnLevelEnd.Unsubscribe<&RigidbodyCharacter::LevelEnd>(this);
}

void RigidbodyCharacter::OnStart() {
    game = GameManager::Instance;
    // The first child marks the spot of the ground test. Without a child the test is skipped and
    // _isGrounded keeps its initial true.
    if (GetObject().ChildCount() > 0) _groundChecker = &GetObject().Child(0);
}

void RigidbodyCharacter::VisitRefs(RefVisitor& visitor) {
    visitor(_body);
    visitor(_groundChecker);
    visitor(game);
}

Rigidbody* RigidbodyCharacter::Body() const { return _body.Get(); }

void RigidbodyCharacter::OnFrame() {
    const GameManager* manager = game.Get();
    if (!manager || manager->gameOver) return;
    Scene& scene = GetScene();
    const Input* input = scene.GetSystem<Input>();
    PhysicsWorld* physics = scene.GetSystem<PhysicsWorld>();
    const float dt = Time().frameTime;

    if (const GameObject* checker = _groundChecker.Get(); checker && physics) {
        _isGrounded = physics->CheckSphere(checker->GetTransform().Position(), GroundDistance, Ground, QueryTriggers::Ignore);
    }

    float x = PindrowUtils::GetMouseInput(scene)[0];
    const InputSnapshot& keys = Input::Current(scene);
    // A held key replaces the drag value instead of adding to it. A is tested first, so holding A
    // and D together steers toward negative x.
    if (keys.KeyHeld(Key::A)) {
        x = -1.0f;
    } else if (keys.KeyHeld(Key::D)) {
        x = 1.0f;
    }

    if (input && physics && input->GetButtonDown("Jump") && _isGrounded) {
        // Under zero or upward gravity there is no jump speed (the root would be NaN).
        const float squared = JumpHeight * -2.0f * physics->Gravity().y;
        Rigidbody* body = _body.Get();
        // With JumpHeight 2 and a gravity of -9.81, squared is 39.24 and the added speed about
        // 6.26 units per second.
        if (body && squared > 0.0f) body->AddForce({0.0f, std::sqrt(squared), 0.0f}, ForceMode::VelocityChange);
    }

    Transform& transform = GetTransform();
    transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(x * Speed * dt, 0.0f, 0.0f));

    // maxRot must not be negative, because std::clamp needs its lower bound to be no greater than
    // the upper one. With no input the target is 0, so the lean eases back to straight.
    const float target = std::clamp(x * dt * rotationSpeed, -maxRot, maxRot);
    // At lerpSpeed 5 a 0.02 s frame covers a tenth of the remaining angle. A 0.3 s frame would
    // give 1.5, which the limit of 1 stops from overshooting the target.
    const float t = std::clamp(dt * lerpSpeed, 0.0f, 1.0f);
    currentRot += (target - currentRot) * t;
    transform.SetLocalEulerAngles({0.0f, currentRot, 0.0f});
}

void RigidbodyCharacter::OnLateFrame() {
    Transform& transform = GetTransform();
    glm::vec3 p = transform.LocalPosition();
    // OnFrame shifts the model without a limit, so the correction has to follow it. Inside the
    // corridor the transform is not written.
    if (p.x < -maxX) {
        p.x = -maxX;
        transform.SetLocalPosition(p);
    } else if (p.x > maxX) {
        p.x = maxX;
        transform.SetLocalPosition(p);
    }
}

void RigidbodyCharacter::Prepare() {
    Transform& transform = GetTransform();
    if (startPos == kUnsetStartPos) startPos = transform.LocalPosition();
    transform.SetLocalPosition(startPos);
    if (Rigidbody* body = _body.Get()) body->isKinematic = true;
}

void RigidbodyCharacter::StartLevel() {
    if (Rigidbody* body = _body.Get()) body->isKinematic = false;
}

void RigidbodyCharacter::LevelEnd() {
    if (Rigidbody* body = _body.Get()) body->isKinematic = true;
}

}  // namespace pindrow
