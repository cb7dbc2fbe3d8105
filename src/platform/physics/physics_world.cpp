// PhysicsWorld: body bookkeeping, transform sync, the step, contact diffing and dispatch, and the
// ray and sphere queries, on Bullet's discrete dynamics world. See physics_world_impl.h.
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "platform/core/scene.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world_impl.h"

namespace pindrow {

namespace {

// True when `object` or one of its parents is queued for destruction.
bool DestroyPendingUp(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (o->IsDestroyPending()) return true;
    }
    return false;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shape cache
// ---------------------------------------------------------------------------------------------

std::vector<ShapeCache::Entry>::iterator ShapeCache::Find(const ShapeKey& key) {
    return std::lower_bound(shapes.begin(), shapes.end(), key, [](const Entry& e, const ShapeKey& k) { return e.key < k; });
}

btCollisionShape* ShapeCache::Acquire(const ShapeKey& key) {
    auto it = Find(key);
    if (it == shapes.end() || key < it->key) {
        it = shapes.insert(it, Entry{key, nullptr, 0});
    }
    Entry& e = *it;
    if (e.shape && e.users == 0) --unused;  // a kept shape taken back into use
    if (!e.shape) {
        switch (key.shape) {
            case ColliderShape::Box: {
                auto box = std::make_unique<btBoxShape>(btVector3(key.a, key.b, key.c));
                // The default margin would eat thin boxes from the inside.
                box->setMargin(std::min(0.04f, 0.2f * std::min({key.a, key.b, key.c})));
                e.shape = std::move(box);
                break;
            }
            case ColliderShape::Sphere:
                e.shape = std::make_unique<btSphereShape>(key.a);
                break;
            case ColliderShape::Capsule:
                if (key.direction == 0) {
                    e.shape = std::make_unique<btCapsuleShapeX>(key.a, key.b);
                } else if (key.direction == 2) {
                    e.shape = std::make_unique<btCapsuleShapeZ>(key.a, key.b);
                } else {
                    e.shape = std::make_unique<btCapsuleShape>(key.a, key.b);
                }
                break;
        }
    }
    ++e.users;
    return e.shape.get();
}

void ShapeCache::Release(const ShapeKey& key) {
    auto it = Find(key);
    if (it == shapes.end() || key < it->key) return;
    if (--it->users > 0) return;
    it->users = 0;
    if (unused < kMaxUnused) {
        ++unused;
    } else {
        shapes.erase(it);
    }
}

// ---------------------------------------------------------------------------------------------
// World
// ---------------------------------------------------------------------------------------------

bool PhysicsWorld::Impl::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    if (!a->collider || !b->collider) return false;  // a body without a collider meets nothing
    // Two colliders that never move never meet: no pair to keep.
    if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
    return impl->layerMatrix.Collides(a->layer, b->layer);
}

PhysicsWorld::Impl::Impl(Scene& owner) : scene(owner) {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    world.getSolverInfo().m_numIterations = solverIterations;
    bodies.reserve(256);
    spareBodies.reserve(kMaxSpareBodies);
    currentPairs.reserve(256);
    previousPairs.reserve(256);
    entries.reserve(64);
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
}

void PhysicsWorld::Impl::Warn(const GameObject& object, const std::string& what) {
    scene.log.Warning("physics: '" + object.Name() + "': " + what);
}

PhysicsBody& PhysicsWorld::Impl::NewBody(GameObject& object) {
    std::unique_ptr<PhysicsBody> body;
    if (spareBodies.empty()) {
        body = std::make_unique<PhysicsBody>();
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &bodyOnlyShape);
        body->rb = std::make_unique<btRigidBody>(info);
    } else {
        body = std::move(spareBodies.back());
        spareBodies.pop_back();
    }
    body->object = &object;
    body->id = nextId++;
    body->rb->setUserPointer(body.get());
    body->index = static_cast<int>(bodies.size());
    PhysicsBody& ref = *body;
    bodies.push_back(std::move(body));
    MarkDirty(ref);
    return ref;
}

void PhysicsWorld::Impl::DestroyBody(PhysicsBody& body) {
    RemoveFromWorld(body);
    if (body.hasShapeKey) shapes.Release(body.shapeKey);
    if (body.dirty) dirtyBodies.erase(std::find(dirtyBodies.begin(), dirtyBodies.end(), &body));
    if (body.collider) body.collider->body = nullptr;
    if (body.rigidbody) body.rigidbody->body = nullptr;
    const auto index = static_cast<std::size_t>(body.index);
    std::unique_ptr<PhysicsBody> owned = std::move(bodies[index]);
    if (index + 1 != bodies.size()) {
        bodies[index] = std::move(bodies.back());
        bodies[index]->index = static_cast<int>(index);
    }
    bodies.pop_back();
    if (spareBodies.size() >= kMaxSpareBodies) return;
    // Kept for the next new body: a default record around a Bullet body built afresh in the same
    // storage, so nothing of this body's life (flags, velocities, shape) carries over.
    std::unique_ptr<btRigidBody> rb = std::move(owned->rb);
    *owned = PhysicsBody{};
    rb->~btRigidBody();
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &bodyOnlyShape);
    new (rb.get()) btRigidBody(info);
    owned->rb = std::move(rb);
    spareBodies.push_back(std::move(owned));
}

void PhysicsWorld::Impl::MarkDirty(PhysicsBody& body) {
    if (body.dirty) return;
    body.dirty = true;
    dirtyBodies.push_back(&body);
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& body) {
    if (!body.inWorld) return;
    DropJoints(body);
    world.removeRigidBody(body.rb.get());
    body.inWorld = false;
}

void PhysicsWorld::Impl::AttachCollider(Collider& collider) {
    GameObject& object = collider.GetObject();
    PhysicsBody* body = nullptr;
    // An enabled Rigidbody may already hold a body without a collider; other colliders of the
    // object may hold one of their own.
    for (int i = 0; i < object.ComponentCount() && !body; ++i) {
        Component& c = object.ComponentAt(i);
        if (auto* rb = dynamic_cast<Rigidbody*>(&c); rb && rb->body) body = rb->body;
        if (auto* other = dynamic_cast<Collider*>(&c); other && other != &collider && other->body) body = other->body;
    }
    if (body && body->collider && body->rigidbody) {
        Warn(object, "only the first collider of a Rigidbody is simulated; this " +
                         std::string(collider.IsController() ? "controller" : "collider") + " is left out");
        return;
    }
    if (body && !body->collider && !collider.IsController()) {
        body->collider = &collider;
        collider.body = body;
        MarkDirty(*body);
        return;
    }
    PhysicsBody& fresh = NewBody(object);
    fresh.collider = &collider;
    collider.body = &fresh;
}

void PhysicsWorld::Impl::DetachCollider(Collider& collider) {
    PhysicsBody* body = collider.body;
    if (!body) return;
    collider.body = nullptr;
    body->collider = nullptr;
    if (body->rigidbody) {
        MarkDirty(*body);
        RemoveFromWorld(*body);  // gone from contacts and queries at once
    } else {
        DestroyBody(*body);
    }
}

void PhysicsWorld::Impl::AttachRigidbody(Rigidbody& rigidbody) {
    GameObject& object = rigidbody.GetObject();
    for (int i = 0; i < object.ComponentCount(); ++i) {
        auto* collider = dynamic_cast<Collider*>(&object.ComponentAt(i));
        if (collider && collider->body && !collider->IsController()) {
            PhysicsBody* body = collider->body;
            if (body->rigidbody) return;  // a second Rigidbody on one object is ignored
            body->rigidbody = &rigidbody;
            rigidbody.body = body;
            MarkDirty(*body);
            return;
        }
    }
    PhysicsBody& fresh = NewBody(object);
    fresh.rigidbody = &rigidbody;
    rigidbody.body = &fresh;
}

void PhysicsWorld::Impl::DetachRigidbody(Rigidbody& rigidbody) {
    PhysicsBody* body = rigidbody.body;
    if (!body) return;
    rigidbody.body = nullptr;
    body->rigidbody = nullptr;
    if (body->collider) {
        RemoveFromWorld(*body);
        MarkDirty(*body);
    } else {
        DestroyBody(*body);
    }
}

ShapeKey PhysicsWorld::Impl::KeyFor(PhysicsBody& body, glm::vec3 scale) {
    const ColliderShapeDesc d = body.collider->ShapeDesc();
    const glm::vec3 s = glm::abs(scale);
    bool bad = false;
    auto positive = [&](float v) {
        if (!(v > 0.0f) || !std::isfinite(v)) {
            bad = true;
            return kMinPhysicsValue;
        }
        return v;
    };
    // Scale may pass through zero while an effect animates it: clamped without a warning.
    auto scaled = [](float v, float by) { return std::max(v * by, kMinPhysicsValue); };
    ShapeKey key;
    key.shape = d.shape;
    switch (d.shape) {
        case ColliderShape::Box:
            key.a = scaled(0.5f * positive(d.dims.x), s.x);
            key.b = scaled(0.5f * positive(d.dims.y), s.y);
            key.c = scaled(0.5f * positive(d.dims.z), s.z);
            break;
        case ColliderShape::Sphere:
            key.a = scaled(positive(d.dims.x), std::max({s.x, s.y, s.z}));
            break;
        case ColliderShape::Capsule: {
            const int axis = d.direction >= 0 && d.direction <= 2 ? d.direction : 1;
            const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
            key.direction = axis;
            key.a = scaled(positive(d.dims.x), across);
            const float full = scaled(positive(d.dims.y), s[axis]);
            key.b = std::max(full - 2.0f * key.a, 0.0f);  // Bullet wants the straight part only
            break;
        }
    }
    if (bad && !body.collider->warnedBadShape) {
        body.collider->warnedBadShape = true;
        Warn(*body.object, "collider size or radius is not positive; clamped to " + std::to_string(kMinPhysicsValue));
    }
    return key;
}

btTransform PhysicsWorld::Impl::ObjectPose(const PhysicsBody& body) const {
    const Transform& t = body.object->GetTransform();
    glm::vec3 position = t.Position();
    glm::quat rotation = t.Rotation();
    if (body.rigidbody && body.rigidbody->hasMovePosition) position = body.rigidbody->movePosition;
    if (body.rigidbody && body.rigidbody->hasMoveRotation) rotation = body.rigidbody->moveRotation;
    if (body.kind == BodyKind::Controller) return btTransform(btQuaternion::getIdentity(), ToBt(position + body.offset));
    return btTransform(ToBt(rotation), ToBt(position + rotation * body.offset));
}

void PhysicsWorld::Impl::SetBodyPose(PhysicsBody& body, const btTransform& pose) {
    btRigidBody& rb = *body.rb;
    rb.setWorldTransform(pose);
    // Kinematic bodies keep their previous pose as the interpolation pose: Bullet derives their
    // velocity from it and pushes what they move into. Others are placed.
    if (body.kind == BodyKind::Dynamic || body.kind == BodyKind::Static) rb.setInterpolationWorldTransform(pose);
    if (body.kind == BodyKind::Dynamic) rb.activate(true);
    if (body.inWorld) world.updateSingleAabb(&rb);
}

void PhysicsWorld::Impl::ApplyBodySettings(PhysicsBody& body, float step) {
    Rigidbody* r = body.rigidbody;
    btRigidBody& rb = *body.rb;
    if (!r || body.kind != BodyKind::Dynamic) return;
    if (r->mass != body.appliedMass) {
        body.appliedMass = r->mass;
        float mass = r->mass;
        if (!(mass > 0.0f) || !std::isfinite(mass)) {
            mass = kMinPhysicsValue;
            if (!r->warnedBadMass) {
                r->warnedBadMass = true;
                Warn(*body.object, "Rigidbody mass is not positive; clamped to " + std::to_string(kMinPhysicsValue));
            }
        }
        btVector3 inertia(0, 0, 0);
        if (body.collider) {
            rb.getCollisionShape()->calculateLocalInertia(mass, inertia);
        } else {
            inertia = btVector3(mass, mass, mass);
        }
        rb.setMassProps(mass, inertia);
        rb.updateInertiaTensor();
    }
    if (r->drag != body.appliedDrag || r->angularDrag != body.appliedAngularDrag || step != body.appliedStep) {
        body.appliedDrag = r->drag;
        body.appliedAngularDrag = r->angularDrag;
        body.appliedStep = step;
        // Bullet scales velocity by (1 - d)^dt; the game's drag divides it by (1 + drag × dt).
        auto damping = [step](float drag) {
            if (!(drag > 0.0f) || !(step > 0.0f)) return 0.0f;
            const float d = 1.0f - std::pow(1.0f + drag * step, -1.0f / step);
            return std::clamp(d, 0.0f, 1.0f);
        };
        rb.setDamping(damping(r->drag), damping(r->angularDrag));
    }
    if (r->useGravity != body.appliedGravity) {
        body.appliedGravity = r->useGravity;
        if (r->useGravity) {
            rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(ToBt(gravity));
        } else {
            rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
        rb.activate(true);
    }
    if (r->freezeRotation != body.appliedFreeze) {
        body.appliedFreeze = r->freezeRotation;
        rb.setAngularFactor(r->freezeRotation ? 0.0f : 1.0f);
        if (r->freezeRotation) rb.setAngularVelocity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::Impl::Rebuild(PhysicsBody& body) {
    RemoveFromWorld(body);
    body.dirty = false;
    Collider* collider = body.collider;
    Rigidbody* r = body.rigidbody;
    if (collider && collider->IsController()) {
        body.kind = BodyKind::Controller;
    } else if (collider && r) {
        body.kind = r->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    } else if (r) {
        body.kind = r->isKinematic ? BodyKind::Kinematic : BodyKind::Dynamic;
    } else {
        body.kind = body.moved ? BodyKind::MovingStatic : BodyKind::Static;
    }
    btRigidBody& rb = *body.rb;
    const Transform& t = body.object->GetTransform();
    body.scale = t.LossyScale();

    // Shape: take the new one before giving the old back, so a shared shape is not rebuilt.
    if (collider) {
        ShapeKey key = KeyFor(body, body.scale);
        btCollisionShape* shape = shapes.Acquire(key);
        if (body.hasShapeKey) shapes.Release(body.shapeKey);
        body.shapeKey = key;
        body.hasShapeKey = true;
        body.shape = shape;
        body.desc = collider->ShapeDesc();
        body.center = collider->center;
        body.offset = collider->center * body.scale;
        body.trigger = collider->isTrigger;  // a controller's is cleared when it enables
    } else {
        if (body.hasShapeKey) shapes.Release(body.shapeKey);
        body.hasShapeKey = false;
        body.shape = &bodyOnlyShape;
        body.offset = glm::vec3(0.0f);
        body.trigger = false;
    }
    rb.setCollisionShape(body.shape);

    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    rb.setMassProps(0.0f, btVector3(0, 0, 0));
    body.appliedMass = -1.0f;
    body.appliedDrag = -1.0f;
    body.appliedStep = -1.0f;
    body.appliedGravity = true;
    body.appliedFreeze = false;
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setAngularFactor(1.0f);
    rb.setDamping(0.0f, 0.0f);
    switch (body.kind) {
        case BodyKind::Static:
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            break;
        case BodyKind::MovingStatic:
        case BodyKind::Kinematic:
        case BodyKind::Controller:
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
        case BodyKind::Dynamic:
            break;
    }
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rb.setCollisionFlags(flags);
    if (body.kind == BodyKind::Static) {
        rb.forceActivationState(ACTIVE_TAG);
    } else if (body.kind == BodyKind::Dynamic) {
        rb.forceActivationState(ACTIVE_TAG);
        rb.setDeactivationTime(0.0f);
    } else {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    }

    const btTransform pose = ObjectPose(body);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    if (r && body.kind == BodyKind::Dynamic) {
        ApplyBodySettings(body, scene.time.physicsStep);
        rb.setLinearVelocity(ToBt(r->velocity));
        rb.setAngularVelocity(ToBt(r->freezeRotation ? glm::vec3(0.0f) : r->angularVelocity));
        body.pulledVelocity = r->velocity;
        body.pulledAngular = r->angularVelocity;
    } else {
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
        if (r) {
            r->velocity = glm::vec3(0.0f);
            r->angularVelocity = glm::vec3(0.0f);
            body.pulledVelocity = glm::vec3(0.0f);
            body.pulledAngular = glm::vec3(0.0f);
        }
    }
    rb.clearForces();
    body.layer = body.object->Layer();
    rb.setUserIndex(body.layer);
    world.addRigidBody(&rb, 1, -1);  // filtering is the layer filter's, not group and mask
    body.inWorld = true;
    body.syncedVersion = t.Version();
    if (r) {
        r->hasMovePosition = false;
        r->hasMoveRotation = false;
    }
    if (!joints.empty()) jointsPending = true;
}

void PhysicsWorld::Impl::Push(PhysicsBody& body, float step) {
    Collider* collider = body.collider;
    Rigidbody* r = body.rigidbody;
    const Transform& t = body.object->GetTransform();
    const bool moved = t.Version() != body.syncedVersion;

    // Anything that changes the body's kind, shape or filtering rebuilds it.
    bool rebuild = body.object->Layer() != body.layer;
    if (collider) {
        rebuild = rebuild || collider->isTrigger != body.trigger || collider->center != body.center ||
                  !(collider->ShapeDesc() == body.desc) || (moved && t.LossyScale() != body.scale);
    }
    if (r && !(collider && collider->IsController())) {
        const bool wantKinematic = r->isKinematic;
        rebuild = rebuild || (wantKinematic ? body.kind != BodyKind::Kinematic : body.kind != BodyKind::Dynamic);
    }
    if (moved && body.kind == BodyKind::Static) {
        body.moved = true;  // a static collider that moves follows from now on
        rebuild = true;
    }
    if (rebuild || body.dirty) {
        if (body.dirty) dirtyBodies.erase(std::find(dirtyBodies.begin(), dirtyBodies.end(), &body));
        Rebuild(body);
        return;
    }

    btRigidBody& rb = *body.rb;
    if (r && body.kind == BodyKind::Dynamic) {
        ApplyBodySettings(body, step);
        if (r->velocity != body.pulledVelocity) {
            rb.setLinearVelocity(ToBt(r->velocity));
            body.pulledVelocity = r->velocity;
            rb.activate(true);
        }
        if (r->angularVelocity != body.pulledAngular) {
            rb.setAngularVelocity(ToBt(r->angularVelocity));
            body.pulledAngular = r->angularVelocity;
            rb.activate(true);
        }
        if (r->pendingForce != glm::vec3(0.0f)) {
            rb.applyCentralForce(ToBt(r->pendingForce));
            r->pendingForce = glm::vec3(0.0f);
            rb.activate(true);
        }
    }
    const bool moveRequested = r && (r->hasMovePosition || r->hasMoveRotation);
    if (moved || moveRequested) {
        SetBodyPose(body, ObjectPose(body));
        body.syncedVersion = t.Version();
    }
}

void PhysicsWorld::Impl::SyncForQuery() {
    while (!dirtyBodies.empty()) {
        PhysicsBody* b = dirtyBodies.back();
        dirtyBodies.pop_back();
        b->dirty = false;
        Rebuild(*b);
    }
    for (auto& body : bodies) {
        if (body->object->GetTransform().Version() != body->syncedVersion) Push(*body, scene.time.physicsStep);
    }
}

// ---------------------------------------------------------------------------------------------
// Joints
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::AddJoint(CharacterJoint& joint) {
    joints.push_back(JointSlot{&joint, nullptr});
    jointsPending = true;
}

void PhysicsWorld::Impl::RemoveJoint(CharacterJoint& joint) {
    for (std::size_t i = 0; i < joints.size(); ++i) {
        if (joints[i].component != &joint) continue;
        if (joints[i].built) world.removeConstraint(joints[i].built->constraint.get());
        joint.joint = nullptr;
        joints.erase(joints.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void PhysicsWorld::Impl::DropJoints(PhysicsBody& body) {
    for (JointSlot& slot : joints) {
        if (!slot.built || (slot.built->a != &body && slot.built->b != &body)) continue;
        world.removeConstraint(slot.built->constraint.get());
        slot.built.reset();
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
        if (!b || !b->inWorld || !b->Simulated() || b == a) return false;
    }
    const Transform& t = joint.GetTransform();
    glm::vec3 twist = t.TransformDirection(joint.axis);
    glm::vec3 swing = t.TransformDirection(joint.swingAxis);
    if (glm::length(twist) < 1e-6f) twist = t.Up();
    twist = glm::normalize(twist);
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
    const btTransform frameA = a->rb->getWorldTransform().inverse() * frameWorld;
    btRigidBody& rbB = b ? *b->rb : btTypedConstraint::getFixedBody();
    const btTransform frameB = b ? b->rb->getWorldTransform().inverse() * frameWorld : frameWorld;
    auto built = std::make_unique<PhysicsJoint>();
    built->constraint = std::make_unique<btConeTwistConstraint>(*a->rb, rbB, frameA, frameB);
    auto radians = [](float degrees) { return glm::radians(std::clamp(degrees, 0.0f, 180.0f)); };
    built->constraint->setLimit(radians(joint.swingLimit1), radians(joint.swingLimit2), radians(joint.twistLimit));
    built->a = a;
    built->b = b;
    world.addConstraint(built->constraint.get(), !joint.enableCollision);
    joint.joint = built.get();
    out = std::move(built);
    return true;
}

void PhysicsWorld::Impl::BuildJoints() {
    if (!jointsPending) return;
    jointsPending = false;
    for (JointSlot& slot : joints) {
        if (slot.built) continue;
        if (!BuildJoint(*slot.component, slot.built)) jointsPending = true;
    }
}

// ---------------------------------------------------------------------------------------------
// Step
// ---------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::Step(float step) {
    if (!(step > 0.0f)) return;
    if (matrixChanged) {
        matrixChanged = false;
        for (auto& body : bodies) MarkDirty(*body);
    }
    while (!dirtyBodies.empty()) {
        PhysicsBody* b = dirtyBodies.back();
        dirtyBodies.pop_back();
        b->dirty = false;
        Rebuild(*b);
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        PhysicsBody& body = *bodies[i];
        Push(body, step);
        // Static colliders stand still: no need to touch their Bullet bodies at all.
        if (body.kind != BodyKind::Static) body.preStepVelocity = ToGlm(body.rb->getLinearVelocity());
    }
    BuildJoints();
    world.getSolverInfo().m_numIterations = solverIterations;
    world.stepSimulation(step, 0, step);
    PullPoses();
    ScanContacts();
    DispatchContacts();
}

void PhysicsWorld::Impl::PullPoses() {
    // Poses first, then the versions of every body that Bullet owns: a written parent bumps its
    // children, which must not read as game code moving them.
    for (auto& ptr : bodies) {
        PhysicsBody& body = *ptr;
        if (!body.inWorld || !body.rigidbody) continue;
        Rigidbody& r = *body.rigidbody;
        Transform& t = body.object->GetTransform();
        const btTransform& pose = body.rb->getWorldTransform();
        if (body.kind == BodyKind::Dynamic) {
            if (body.rb->isActive()) {
                const glm::quat rotation = ToGlm(pose.getRotation());
                t.SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * body.offset, rotation);
            }
            r.velocity = ToGlm(body.rb->getLinearVelocity());
            r.angularVelocity = ToGlm(body.rb->getAngularVelocity());
            body.pulledVelocity = r.velocity;
            body.pulledAngular = r.angularVelocity;
        } else if (body.kind == BodyKind::Kinematic) {
            if (r.hasMovePosition || r.hasMoveRotation) {
                const glm::quat rotation = ToGlm(pose.getRotation());
                t.SetPositionAndRotation(ToGlm(pose.getOrigin()) - rotation * body.offset, rotation);
                r.hasMovePosition = false;
                r.hasMoveRotation = false;
                body.syncedVersion = t.Version();
            }
            r.velocity = ToGlm(body.rb->getLinearVelocity());
            r.angularVelocity = ToGlm(body.rb->getAngularVelocity());
        }
        if (body.kind == BodyKind::Dynamic) {
            r.hasMovePosition = false;
            r.hasMoveRotation = false;
        }
    }
    for (auto& ptr : bodies) {
        if (ptr->kind == BodyKind::Dynamic && ptr->inWorld) ptr->syncedVersion = ptr->object->GetTransform().Version();
    }
}

void PhysicsWorld::Impl::ScanContacts() {
    std::swap(previousPairs, currentPairs);
    currentPairs.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const PhysicsBody* a = BodyOf(m->getBody0());
        const PhysicsBody* b = BodyOf(m->getBody1());
        if (!a || !b || !a->collider || !b->collider) continue;
        const bool trigger = a->trigger || b->trigger;
        if (!trigger) {
            // Controllers report through OnControllerHit; collisions need a body that Bullet moves.
            if (a->kind == BodyKind::Controller || b->kind == BodyKind::Controller) continue;
            if (a->kind != BodyKind::Dynamic && b->kind != BodyKind::Dynamic) continue;
        }
        const uint64_t lo = std::min(a->id, b->id), hi = std::max(a->id, b->id);
        currentPairs.push_back(Pair{(lo << 32) | hi, m});
    }
    std::sort(currentPairs.begin(), currentPairs.end());

    // New pairs: in this step's list and not in the last one (both sorted).
    entries.clear();
    auto last = previousPairs.begin();
    for (const Pair& pair : currentPairs) {
        while (last != previousPairs.end() && last->key < pair.key) ++last;
        if (last != previousPairs.end() && last->key == pair.key) continue;
        if (!entries.empty() && entries.back().first.id == static_cast<uint32_t>(pair.key >> 32) &&
            entries.back().second.id == static_cast<uint32_t>(pair.key)) {
            continue;  // two manifolds for one pair
        }
        btPersistentManifold* m = pair.manifold;
        PhysicsBody* a = BodyOf(m->getBody0());
        PhysicsBody* b = BodyOf(m->getBody1());
        const bool aFirst = a->id < b->id;
        Entry e;
        e.trigger = a->trigger || b->trigger;
        auto fill = [&](Side& side, PhysicsBody& self, PhysicsBody& other, bool selfIsBody0) {
            side.collider = Ref<Collider>(self.collider);
            side.id = self.id;
            Collision& c = side.collision;
            c.collider = other.collider;
            c.rigidbody = other.Simulated() ? other.rigidbody : nullptr;
            c.relativeVelocity = self.preStepVelocity - other.preStepVelocity;
            c.contactCount = std::min(m->getNumContacts(), Collision::kMaxContacts);
            for (int j = 0; j < c.contactCount; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                ContactPoint& cp = c.contacts[static_cast<std::size_t>(j)];
                cp.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                // Bullet's normal points from body 1 toward body 0.
                const glm::vec3 n = ToGlm(pt.m_normalWorldOnB);
                cp.normal = selfIsBody0 ? n : -n;
                cp.separation = pt.getDistance();
            }
        };
        if (aFirst) {
            fill(e.first, *a, *b, true);
            fill(e.second, *b, *a, false);
        } else {
            fill(e.first, *b, *a, false);
            fill(e.second, *a, *b, true);
        }
        entries.push_back(std::move(e));
    }
}

void PhysicsWorld::Impl::DispatchContacts() {
    // A side still counts when its collider lives, is enabled on an active object, is not queued
    // for destruction, and still holds the body the pair was found with.
    auto live = [](const Side& side) {
        Collider* c = side.collider.Get();
        return c && c->IsActiveAndEnabled() && !c->IsDestroyPending() && !DestroyPendingUp(c->GetObject()) &&
               c->body && c->body->id == side.id;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& e = entries[i];
        for (int turn = 0; turn < 2; ++turn) {
            Side& self = turn == 0 ? e.first : e.second;
            Side& other = turn == 0 ? e.second : e.first;
            if (!live(self) || !live(other)) break;
            GameObject& object = self.collider.Get()->GetObject();
            for (int k = 0; live(self) && live(other) && k < object.ComponentCount(); ++k) {
                Component& c = object.ComponentAt(k);
                if (!c.IsActiveAndEnabled() || !(c.HookMask() & kHookContacts)) continue;
                if (e.trigger) {
                    c.OnTriggerEntry(*other.collider.Get());
                } else {
                    c.OnCollisionEntry(self.collision);
                }
            }
        }
    }
    entries.clear();
}

bool PhysicsWorld::Impl::Accepts(const PhysicsBody* body, LayerMask mask, QueryTriggers triggers) {
    return body && body->collider && body->inWorld && mask.Contains(body->object->Layer()) &&
           (triggers == QueryTriggers::Collide || !body->trigger);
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

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::Impl::Accepts(
            PhysicsWorld::Impl::BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    LayerMask mask;
    QueryTriggers triggers;
};

struct SphereCallback : btCollisionWorld::ContactResultCallback {
    SphereCallback(const btCollisionObject& q, LayerMask m, QueryTriggers t, std::vector<PhysicsBody*>* out)
        : query(&q), mask(m), triggers(t), found(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::Impl::Accepts(
            PhysicsWorld::Impl::BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObject* other = w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
        PhysicsBody* body = PhysicsWorld::Impl::BodyOf(other);
        if (!body) return 0;
        any = true;
        if (found && std::find(found->begin(), found->end(), body) == found->end()) found->push_back(body);
        return 0;
    }
    const btCollisionObject* query;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<PhysicsBody*>* found;
    bool any = false;
};

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask, QueryTriggers triggers) {
    const float length = glm::length(direction);
    if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || !(maxDistance > 0.0f)) return std::nullopt;
    impl->SyncForQuery();
    const float reach = std::min(maxDistance, 1e6f);  // Bullet needs a finite end point
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback cb(from, to, mask, triggers);
    impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    PhysicsBody* body = Impl::BodyOf(cb.m_collisionObject);
    if (!body || !body->collider) return std::nullopt;
    RaycastHit hit;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = body->collider;
    return hit;
}

bool PhysicsWorld::CheckSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers) {
    if (!Finite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return false;
    impl->SyncForQuery();
    btSphereShape shape(radius);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    SphereCallback cb(query, mask, triggers, nullptr);
    impl->world.contactTest(&query, cb);
    return cb.any;
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                std::vector<Collider*>& out) {
    out.clear();
    if (!Finite(center) || !(radius > 0.0f) || !std::isfinite(radius)) return 0;
    impl->SyncForQuery();
    btSphereShape shape(radius);
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    impl->overlapScratch.clear();
    SphereCallback cb(query, mask, triggers, &impl->overlapScratch);
    impl->world.contactTest(&query, cb);
    std::sort(impl->overlapScratch.begin(), impl->overlapScratch.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; });
    for (PhysicsBody* body : impl->overlapScratch) out.push_back(body->collider);
    return static_cast<int>(out.size());
}

}  // namespace pindrow
