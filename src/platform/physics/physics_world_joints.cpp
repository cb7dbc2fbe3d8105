// Joints of the physics world: cone-twist constraints built for CharacterJoints once both
// bodies are in the world, dropped with either body and built again when it returns. Dropped
// joints' records are kept for the next ones, so a ragdoll shown again allocates none.
#include "platform/physics/physics_world_impl.h"

#include <algorithm>
#include <cmath>

namespace pindrow {

// Keeps one slot per CharacterJoint, whose constraint can come and go while the slot stays until
// RemoveJoint. Adding a joint or dropping its constraint only raises jointsPending; BuildJoints
// later tries each slot that has none, so a joint may be added before its bodies are in the world.
// Bullet's constraint refers to both bodies, so DropJoints has to run while they still exist. A
// component's `joint` pointer is set and cleared together with its slot's `built`.
void PhysicsWorld::Impl::AddJoint(CharacterJoint& joint) {
    joints.push_back(JointSlot{&joint, nullptr});
    jointsPending = true;
}

void PhysicsWorld::Impl::RemoveJoint(CharacterJoint& joint) {
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].component != &joint) continue;
        if (joints[i].built) {
            // The world holds a raw pointer to the constraint, so it is taken out before
            // RecycleJoint frees it.
            world.removeConstraint(joints[i].built->constraint.get());
            RecycleJoint(joints[i].built);
        }
        joint.joint = nullptr;
        joints.erase(joints.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void PhysicsWorld::Impl::DropJoints(PhysicsBody& body) {
    for (JointSlot& slot : joints) {
        if (!slot.built || (slot.built->a != &body && slot.built->b != &body)) continue;
        world.removeConstraint(slot.built->constraint.get());
        RecycleJoint(slot.built);
        slot.component->joint = nullptr;
        jointsPending = true;
    }
}

bool PhysicsWorld::Impl::BuildJoint(CharacterJoint& joint, std::unique_ptr<PhysicsJoint>& out) {
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    PhysicsBody* a = own ? own->body : nullptr;
    if (!a || !a->inWorld || !a->Simulated()) return false;
    PhysicsBody* b = nullptr;
    if (!joint.connectedBody.IsEmpty()) {
        Rigidbody* other = joint.connectedBody.Get();
        b = other ? other->body : nullptr;
        // A connected body that is named but not ready fails the build and leaves the joint for a
        // later try. Only an empty connectedBody leaves b null, which ties the joint to the world.
        if (!b || !b->inWorld || !b->Simulated() || b == a) return false;
    }
    const Transform& t = joint.GetTransform();
    glm::vec3 twist = t.TransformDirection(joint.axis);
    glm::vec3 swing = t.TransformDirection(joint.swingAxis);
    if (glm::length(twist) < 1e-6f) twist = t.Up();
    twist = glm::normalize(twist);
    // Takes out the part of swing along twist, so the two are perpendicular: twist (1,0,0) and
    // swing (1,1,0) leave (0,1,0). Parallel axes leave nothing to normalize, so a world axis well
    // away from twist stands in, here y because |twist.x| is not below 0.9.
    swing = swing - twist * glm::dot(swing, twist);
    if (glm::length(swing) < 1e-6f) {
        swing = std::abs(twist.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        swing = swing - twist * glm::dot(swing, twist);
    }
    swing = glm::normalize(swing);
    const glm::vec3 third = glm::cross(twist, swing);
    // Bullet's cone twist uses the frame's x axis as the twist axis.
    btMatrix3x3 basis(twist.x, swing.x, third.x, twist.y, swing.y, third.y, twist.z, swing.z, third.z);
    const btTransform frameWorld(basis, ToBt(t.TransformPoint(joint.anchor)));
    // One world frame is written in each body's own space, so both halves coincide at the pose the
    // joint is built in. The fixed body sits at the origin and takes the world frame unchanged.
    const btTransform frameA = a->rb->getWorldTransform().inverse() * frameWorld;
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    const btTransform frameB = b ? b->rb->getWorldTransform().inverse() * frameWorld : frameWorld;
    std::unique_ptr<PhysicsJoint> built;
    if (!spareJoints.empty()) {
        built = std::move(spareJoints.back());
        spareJoints.pop_back();
    } else {
        built = std::make_unique<PhysicsJoint>();
    }
    built->constraint = std::make_unique<btConeTwistConstraint>(*a->rb, rbB, frameA, frameB);
    auto radians = [](float degrees) { return glm::radians(std::clamp(degrees, 0.0f, 180.0f)); };
    built->constraint->setLimit(radians(joint.swingLimit1), radians(joint.swingLimit2), radians(joint.twistLimit));
    built->a = a;
    built->b = b;
    // Bullet's flag turns collisions between the linked bodies off, hence the negation.
    world.addConstraint(built->constraint.get(), !joint.enableCollision);
    joint.joint = built.get();
    out = std::move(built);
    return true;
}

void PhysicsWorld::Impl::RecycleJoint(std::unique_ptr<PhysicsJoint>& built) {
    built->constraint.reset();
    built->a = nullptr;
    built->b = nullptr;
    // The spare list never grows past the room reserved for it.
    if (spareJoints.size() < spareJoints.capacity()) spareJoints.push_back(std::move(built));
    // Frees the record when the spare list had no room; after a move it is null already. Either
    // way the slot ends up empty, which is what BuildJoints looks for.
    built.reset();
}

void PhysicsWorld::Impl::BuildJoints() {
    if (!jointsPending) return;
    // Cleared before the walk so that a joint that still cannot be built raises it again.
    jointsPending = false;
    for (JointSlot& slot : joints) {
        if (slot.built) continue;
        if (!BuildJoint(*slot.component, slot.built)) jointsPending = true;
    }
}

}  // namespace pindrow
