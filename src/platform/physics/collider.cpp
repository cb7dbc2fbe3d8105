// Collider: hands itself to the scene's physics world while enabled.
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/collision.h"
#include "platform/physics/controller_hit.h"
#include "platform/physics/physics_world_impl.h"

namespace pindrow {

// Leaves body null, since the world ties each PhysicsBody to one collider; the copy gets its own
// when enabled.
Collider::Collider(const Collider& other) : Component(other), center(other.center), isTrigger(other.isTrigger) {}

Collider::~Collider() = default;

void Collider::OnEnable() {
    if (IsController()) isTrigger = false;  // a controller always collides
    PhysicsWorld::Of(GetScene()).impl->AttachCollider(*this);
}

void Collider::OnDisable() {
    // Looks the world up without PhysicsWorld::Of, which would add a new one just to detach from
    // it.
    if (auto* world = GetScene().GetSystem<PhysicsWorld>()) world->impl->DetachCollider(*this);
}

// Static, MovingStatic and Controller kinds all give nullptr.
Rigidbody* Collider::AttachedRigidbody() const { return body && body->Simulated() ? body->rigidbody : nullptr; }

glm::vec3 Collider::WorldCenter() const {
    // The body's origin is already the shape's centre, so center is not added again; a transform
    // written since the last sync does not show here yet.
    if (body && body->inWorld) return ToGlm(body->rb->getWorldTransform().getOrigin());
    return GetTransform().TransformPoint(center);
}

GameObject& Collision::Object() const { return collider->GetObject(); }
GameObject& ControllerHit::Object() const { return collider->GetObject(); }

}  // namespace pindrow
