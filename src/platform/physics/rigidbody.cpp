// Rigidbody: settings and velocities that the physics world applies before each step, and the
// few operations that act on Bullet's body directly.
#include "platform/physics/rigidbody.h"

#include "platform/core/scene.h"
#include "platform/physics/physics_world_impl.h"

namespace pindrow {

// Splits a body's control in two: forces and moves are stored here for the next step, while the
// pose getters, IsSleeping and WakeUp go straight to Bullet's body once it is in the world. Until
// then the getters fall back to the Transform. A copy starts detached, without pending forces or
// moves.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      isKinematic(other.isKinematic),
      freezeRotation(other.freezeRotation),
      velocity(other.velocity),
      angularVelocity(other.angularVelocity) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
    attached = true;
    PhysicsWorld::Of(GetScene()).impl->AttachRigidbody(*this);
}

void Rigidbody::OnDisable() {
    attached = false;
    // With no physics world in the scene there is nothing to detach from.
    if (auto* world = GetScene().GetSystem<PhysicsWorld>()) world->impl->DetachRigidbody(*this);
}

void Rigidbody::AddForce(glm::vec3 value, ForceMode mode) {
    // Keeps the Impulse division away from zero. With mass 2, an Impulse of 10 adds 5 to velocity,
    // and an Acceleration of 10 adds 20 to pendingForce.
    const float m = mass > 0.0f ? mass : kMinPhysicsValue;
    switch (mode) {
        case ForceMode::Force:
            pendingForce += value;
            break;
        case ForceMode::Acceleration:
            pendingForce += value * m;
            break;
        case ForceMode::Impulse:
            velocity += value / m;
            break;
        case ForceMode::VelocityChange:
            velocity += value;
            break;
    }
}

void Rigidbody::MovePosition(glm::vec3 position) {
    movePosition = position;
    hasMovePosition = true;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    moveRotation = glm::normalize(rotation);
    hasMoveRotation = true;
}

glm::vec3 Rigidbody::Position() const {
    if (!body || !body->inWorld) return GetTransform().Position();
    const btTransform& pose = body->rb->getWorldTransform();
    // Bullet's origin lies at the object's position plus the rotated offset, so that is taken off
    // again: origin (4,0,0), offset (0,1,0) and a quarter turn about z give (5,0,0).
    return ToGlm(pose.getOrigin()) - ToGlm(pose.getRotation()) * body->offset;
}

glm::quat Rigidbody::Rotation() const {
    if (!body || !body->inWorld) return GetTransform().Rotation();
    return ToGlm(body->rb->getWorldTransform().getRotation());
}

bool Rigidbody::IsSleeping() const {
    return body && body->inWorld && body->kind == BodyKind::Dynamic && !body->rb->isActive();
}

void Rigidbody::WakeUp() {
    // Forced, because Bullet otherwise ignores the call for static and kinematic bodies.
    if (body && body->inWorld) body->rb->activate(true);
}

Collider* Rigidbody::AttachedCollider() const { return body ? body->collider : nullptr; }

}  // namespace pindrow
