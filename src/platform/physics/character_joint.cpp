// CharacterJoint: registers with the physics world, which builds the constraint once both bodies
// are simulated and drops it whenever one of them leaves Bullet.
#include "platform/physics/character_joint.h"

#include "platform/core/scene.h"
#include "platform/physics/physics_world_impl.h"

namespace pindrow {

CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Behaviour<CharacterJoint>(other),
      connectedBody(other.connectedBody),
      anchor(other.anchor),
      axis(other.axis),
      swingAxis(other.swingAxis),
      swingLimit1(other.swingLimit1),
      swingLimit2(other.swingLimit2),
      twistLimit(other.twistLimit),
      enableCollision(other.enableCollision) {}

CharacterJoint::~CharacterJoint() = default;

void CharacterJoint::OnEnable() {
    registered = true;
    PhysicsWorld::Of(GetScene()).impl->AddJoint(*this);
}

void CharacterJoint::OnDisable() {
    if (!registered) return;
    registered = false;
    if (auto* world = GetScene().GetSystem<PhysicsWorld>()) world->impl->RemoveJoint(*this);
}

}  // namespace pindrow
