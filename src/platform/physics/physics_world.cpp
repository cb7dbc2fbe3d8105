// PhysicsWorld: the settings, the world's construction and teardown, and the fixed step (push
// written transforms, step Bullet, pull poses back, then contacts). Bodies, contacts, queries and
// joints have their own files (physics_world_*.cpp); the shared inside is physics_world_impl.h.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scene.h"
#include "platform/physics/physics_world_impl.h"

namespace pindrow {

PhysicsWorld::Impl::Impl(Scene& owner) : scene(owner) {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    world.getSolverInfo().m_numIterations = solverIterations;
    bodies.reserve(256);
    pushSlots.reserve(256);
    spareBodies.reserve(kMaxSpareBodies);
    heldBodies.reserve(256);
    currentPairs.reserve(256);
    previousPairs.reserve(256);
    entries.reserve(64);
    // Room for a ragdoll's joints and their records, so that the first fall allocates none.
    joints.reserve(32);
    spareJoints.reserve(32);
    while (spareJoints.size() < 16) spareJoints.push_back(std::make_unique<PhysicsJoint>());
    overlapScratch.reserve(64);
}

PhysicsWorld::Impl::~Impl() {
    // Components normally leave before the world (the scene disables them first); whatever is
    // left is taken apart here, constraints before the bodies they join.
    for (JointSlot& slot : joints) {
        if (slot.built) world.removeConstraint(slot.built->constraint.get());
        if (slot.component) slot.component->joint = nullptr;
        slot.built.reset();
    }
    for (auto& body : bodies) {
        if (body->inWorld) world.removeRigidBody(body->rb.get());
        if (body->collider) body->collider->body = nullptr;
        if (body->rigidbody) body->rigidbody->body = nullptr;
        body->rb.reset();
    }
    bodies.clear();
    pushSlots.clear();
}

void PhysicsWorld::Impl::Warn(const GameObject& object, const std::string& what) {
    scene.log.Warning("physics: '" + object.Name() + "': " + what);
}

void PhysicsWorld::Impl::Step(float step) {
    if (!(step > 0.0f)) return;
    if (matrixChanged) {
        matrixChanged = false;
        for (auto& body : bodies) MarkDirty(*body);
    }
    if (scene.PendingDestroys() > 0) TakeOutLeaving();
    RebuildDirty();
    const bool awake = PushChanged(step);
    if (jointsPending) bodiesChanged = true;
    BuildJoints();
    world.getSolverInfo().m_numIterations = solverIterations;
    world.stepSimulation(step, 0, step);
    // Bullet only moves and collides awake bodies: when none was awake and no body came or went,
    // this step moved nothing and changed no contact, so poses, velocities and the touching
    // pairs are what the last step left.
    if (!awake && !bodiesChanged) return;
    PullPoses();
    ScanContacts();
    bodiesChanged = false;
    DispatchContacts();
}

void PhysicsWorld::Impl::PullPoses() {
    // Poses first, then the versions of the bodies that Bullet owns below a parent: a written
    // parent bumps its children, which must not read as game code moving them. A body that was
    // already asleep at the last write-back is skipped: Bullet has not moved it and keeps its
    // velocities at zero (anything game code changes wakes it in the push), unless it hangs
    // below a parent that may just have been written.
    bool wrote = false;
    for (auto& ptr : bodies) {
        PhysicsBody& body = *ptr;
        if (!body.inWorld || !body.rigidbody) continue;
        if (body.kind == BodyKind::Dynamic) {
            const bool awake = body.rb->isActive();
            if (!awake && body.pulledAsleep && !body.parented) continue;
            body.pulledAsleep = !awake;
        }
        Rigidbody& r = *body.rigidbody;
        Transform& t = body.object->GetTransform();
        const btTransform& pose = body.rb->getWorldTransform();
        if (body.kind == BodyKind::Dynamic) {
            if (body.rb->isActive()) {
                const glm::quat rotation = ToGlm(pose.getRotation());
                t.SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * body.offset, rotation);
                if (!body.parented) body.syncedVersion = t.Version();  // nothing later in this loop moves it
                wrote = true;
            }
            r.velocity = ToGlm(body.rb->getLinearVelocity());
            r.angularVelocity = ToGlm(body.rb->getAngularVelocity());
            body.pulledVelocity = r.velocity;
            body.pulledAngular = r.angularVelocity;
            r.hasMovePosition = false;
            r.hasMoveRotation = false;
        } else if (body.kind == BodyKind::Kinematic) {
            if (r.hasMovePosition || r.hasMoveRotation) {
                const glm::quat rotation = ToGlm(pose.getRotation());
                t.SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * body.offset, rotation);
                r.hasMovePosition = false;
                r.hasMoveRotation = false;
                body.syncedVersion = t.Version();
                wrote = true;
            }
            r.velocity = ToGlm(body.rb->getLinearVelocity());
            r.angularVelocity = ToGlm(body.rb->getAngularVelocity());
        }
    }
    if (!wrote) return;  // no pose written: no version moved
    for (auto& ptr : bodies) {
        PhysicsBody& body = *ptr;
        if (body.kind == BodyKind::Dynamic && body.inWorld && body.parented) {
            body.syncedVersion = body.object->GetTransform().Version();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// PhysicsWorld
// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : impl(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (auto* w = scene.GetSystem<PhysicsWorld>()) return *w;
    return scene.AddSystem<PhysicsWorld>(scene);
}

glm::vec3 PhysicsWorld::Gravity() const { return impl->gravity; }

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) return;
    impl->gravity = gravity;
    impl->world.setGravity(ToBt(gravity));  // bodies that use gravity follow
    for (auto& body : impl->bodies) {
        if (body->kind == BodyKind::Dynamic && body->inWorld) body->rb->activate(true);
    }
}

int PhysicsWorld::DefaultSolverIterations() const { return impl->solverIterations; }
void PhysicsWorld::SetDefaultSolverIterations(int iterations) { impl->solverIterations = std::max(1, iterations); }
float PhysicsWorld::PhysicsStep() const { return impl->scene.time.physicsStep; }
const LayerCollisionMatrix& PhysicsWorld::LayerCollisions() const { return impl->layerMatrix; }

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (impl->layerMatrix.Collides(layerA, layerB) == collide) return;
    impl->layerMatrix.Set(layerA, layerB, collide);
    impl->matrixChanged = true;
}

int PhysicsWorld::BodyCount() const {
    int n = 0;
    for (auto& body : impl->bodies) n += body->inWorld ? 1 : 0;
    return n;
}

void PhysicsWorld::OnPhysicsStep(Scene& scene, float step) {
    (void)scene;
    impl->Step(step);
}

}  // namespace pindrow
