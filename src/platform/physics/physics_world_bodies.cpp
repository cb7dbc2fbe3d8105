// Bodies of the physics world: a record per object with a collider and/or rigid body, built
// into Bullet when it changes kind, shape or filtering, and pushed each step when game code moved
// it or changed its settings.
#include "platform/physics/physics_world_impl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/component_cast.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace pindrow {

namespace {

// The push check reads a few fields from each of a body's object, collider and Rigidbody, which
// lie scattered over the heap: asking for them a few bodies ahead lets those loads overlap
// instead of each waiting in turn.
constexpr std::size_t kPrefetchAhead = 8;

// Asks for the cache line holding the address `bytes` past `at`. The address is worked out as
// a number: it may lie past the end of the object, and is never read.
[[gnu::always_inline]] inline void PrefetchAt(const void* at, std::size_t bytes = 0) {
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(at) + bytes));
}

// Every cache line of the `Bytes` bytes at `at`. Written out and always inlined: the optimiser
// takes a loop or a function of nothing but prefetches for one without effect, and drops it.
template <std::size_t... Line>
[[gnu::always_inline]] inline void PrefetchLines(const void* at, std::index_sequence<Line...>) {
    (PrefetchAt(at, Line * 64), ...);
}

template <std::size_t Bytes>
[[gnu::always_inline]] inline void Prefetch(const void* at) {
    PrefetchLines(at, std::make_index_sequence<(Bytes + 63) / 64>{});
    PrefetchAt(at, Bytes - 1);
}

// The lines the push check reads: the body record's first (and a simulated body's second), the
// object's layer (after its tag) and, when some transform changed, its transform's parent link
// and stamp at either end, and the components' settings. Hints only: nothing is read here.
[[gnu::always_inline]] inline void PrefetchForPush(const PhysicsWorld::Impl::PushSlot& slot, bool placements) {
    PrefetchAt(slot.body);
    PrefetchAt(&slot.object->Tag(), sizeof(std::string));
    if (placements) {
        PrefetchAt(&slot.object->GetTransform());
        PrefetchAt(&slot.object->GetTransform(), sizeof(Transform) - 1);
    }
    // The collider's centre and trigger flag, and a box's, sphere's or capsule's fields after them.
    if (slot.collider) Prefetch<48>(&slot.collider->center);
    if (slot.rigidbody) {
        PrefetchAt(slot.body, 64);
        Prefetch<sizeof(Rigidbody) - sizeof(Component)>(&slot.rigidbody->mass);
    }
}

// Points the body at its collider's shape fields when the collider is one of the three shapes
// whose fields lie together (a box's size; a sphere's radius; a capsule's radius, height and
// axis); other colliders are compared through ShapeDesc.
void WatchShapeFields(PhysicsBody& body, Collider& collider) {
    body.shapeFields = nullptr;
    body.shapeBytes = 0;
    if (auto* box = ComponentCast<BoxCollider>(&collider)) {
        static_assert(sizeof(box->size) == 12);
        body.shapeFields = &box->size;
        body.shapeBytes = 12;
    } else if (auto* sphere = ComponentCast<SphereCollider>(&collider)) {
        body.shapeFields = &sphere->radius;
        body.shapeBytes = 4;
    } else if (auto* capsule = ComponentCast<CapsuleCollider>(&collider)) {
        const auto* at = reinterpret_cast<const unsigned char*>(&capsule->radius);
        if (reinterpret_cast<const unsigned char*>(&capsule->height) == at + 4 &&
            reinterpret_cast<const unsigned char*>(&capsule->direction) == at + 8) {
            body.shapeFields = at;
            body.shapeBytes = 12;
        }
    }
    if (body.shapeFields) std::memcpy(body.shapeCopy.data(), body.shapeFields, body.shapeBytes);
}

// True when the collider's shape still matches what the body was built from.
bool SameShape(const PhysicsBody& body, const Collider& collider) {
    if (body.shapeBytes == 12) return std::memcmp(body.shapeFields, body.shapeCopy.data(), 12) == 0;
    if (body.shapeBytes == 4) return std::memcmp(body.shapeFields, body.shapeCopy.data(), 4) == 0;
    return collider.ShapeDesc() == body.desc;
}

}  // namespace

PhysicsBody& PhysicsWorld::Impl::NewBody(GameObject& object) {
    std::unique_ptr<PhysicsBody> body;
    if (spareBodies.empty()) {
        body = std::make_unique<PhysicsBody>();
    } else {
        body = std::move(spareBodies.back());
        spareBodies.pop_back();
    }
    // The Bullet body is made by the first Rebuild: a body whose object leaves before it is ever
    // built costs no Bullet work.
    body->object = &object;
    body->id = nextId++;
    body->index = static_cast<int>(bodies.size());
    PhysicsBody& ref = *body;
    bodies.push_back(std::move(body));
    pushSlots.push_back(PushSlot{&ref, &object, nullptr, nullptr});
    MarkDirty(ref);
    return ref;
}

void PhysicsWorld::Impl::DestroyBody(PhysicsBody& body) {
    RemoveFromWorld(body);
    if (body.hasShapeKey) shapes.Release(body.shapeKey);
    if (body.dirty) ForgetDirty(body);
    if (body.collider) body.collider->body = nullptr;
    if (body.rigidbody) body.rigidbody->body = nullptr;
    const auto index = static_cast<std::size_t>(body.index);
    std::unique_ptr<PhysicsBody> owned = std::move(bodies[index]);
    if (index + 1 != bodies.size()) {
        bodies[index] = std::move(bodies.back());
        bodies[index]->index = static_cast<int>(index);
        pushSlots[index] = pushSlots.back();
    }
    bodies.pop_back();
    pushSlots.pop_back();
    if (spareBodies.size() >= kMaxSpareBodies) return;
    // The record is kept for the next new body, reset to its defaults; its Bullet body goes.
    *owned = PhysicsBody{};
    spareBodies.push_back(std::move(owned));
}

bool PhysicsWorld::Impl::Leaving(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (o->IsDestroyPending()) return true;
    }
    return false;
}

void PhysicsWorld::Impl::MarkDirty(PhysicsBody& body) {
    if (body.dirty) return;
    body.dirty = true;
    body.dirtyIndex = static_cast<int>(dirtyBodies.size());
    dirtyBodies.push_back(&body);
}

void PhysicsWorld::Impl::ForgetDirty(PhysicsBody& body) {
    // A hole in the list, skipped when it is worked through: a level's held bodies go one by
    // one at the end of the frame without moving the rest each time.
    dirtyBodies[static_cast<std::size_t>(body.dirtyIndex)] = nullptr;
    body.dirtyIndex = -1;
}

void PhysicsWorld::Impl::RemoveFromWorld(PhysicsBody& body) {
    if (!body.inWorld) return;
    bodiesChanged = true;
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
        if (auto* rb = ComponentCast<Rigidbody>(&c); rb && rb->body) body = rb->body;
        if (auto* other = ComponentCast<Collider>(&c); other && other != &collider && other->body) body = other->body;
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
        auto* collider = ComponentCast<Collider>(&object.ComponentAt(i));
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
    if (!body.rb) {
        // Every body starts from a Bullet body built new (from Bullet's own allocator), so
        // nothing of an earlier body's life (flags, velocities, shape, island state) carries over.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &bodyOnlyShape);
        body.rb = std::make_unique<btRigidBody>(info);
        body.rb->setUserPointer(&body);
        body.rb->setUserIndex2(static_cast<int>(body.id));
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
        WatchShapeFields(body, *collider);
        body.center = collider->center;
        body.offset = collider->center * body.scale;
        body.trigger = collider->isTrigger;  // a controller's is cleared when it enables
    } else {
        body.shapeFields = nullptr;
        body.shapeBytes = 0;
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
    int contact = 0;
    if (collider) contact |= kContactCollider;
    if (body.trigger) contact |= kContactTrigger;
    if (body.kind == BodyKind::Dynamic) contact |= kContactDynamic;
    if (body.kind == BodyKind::Controller) contact |= kContactController;
    rb.setUserIndex3(contact);
    body.parented = body.object->Parent() != nullptr;
    body.pulledAsleep = false;
    PushSlot& slot = pushSlots[static_cast<std::size_t>(body.index)];
    slot.collider = collider;
    slot.rigidbody = r;
    world.addRigidBody(&rb, 1, -1);  // filtering is the layer filter's, not group and mask
    body.inWorld = true;
    bodiesChanged = true;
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
    body.parented = body.object->Parent() != nullptr;  // reparenting changes the version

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
        if (body.dirty) ForgetDirty(body);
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

// Static colliders and dynamic bodies, the many in a level, qualify when nothing Push compares
// has changed; kinematic bodies, moved static colliders and controllers are few and always pushed.
bool PhysicsWorld::Impl::Unchanged(const PushSlot& slot, float step, bool placementsChanged) {
    const PhysicsBody& body = *slot.body;
    const GameObject& object = *slot.object;
    if (body.dirty || (body.kind != BodyKind::Static && body.kind != BodyKind::Dynamic)) return false;
    if (placementsChanged && object.GetTransform().Version() != body.syncedVersion) return false;
    if (object.Layer() != body.layer) return false;
    if (const Collider* c = slot.collider) {
        if (c->isTrigger != body.trigger || c->center != body.center || !SameShape(body, *c)) return false;
    }
    if (body.kind == BodyKind::Static) return true;
    const Rigidbody* r = slot.rigidbody;
    return r && !r->isKinematic && !r->hasMovePosition && !r->hasMoveRotation && r->pendingForce == glm::vec3(0.0f) &&
           r->velocity == body.pulledVelocity && r->angularVelocity == body.pulledAngular &&
           r->mass == body.appliedMass && r->drag == body.appliedDrag && r->angularDrag == body.appliedAngularDrag &&
           step == body.appliedStep && r->useGravity == body.appliedGravity && r->freezeRotation == body.appliedFreeze;
}

bool PhysicsWorld::Impl::PushChanged(float step) {
    bool awake = false;
    // Pushing writes no transform, so every version compared below is current at this stamp.
    const uint64_t stamp = Transform::LatestStamp();
    const bool placementsChanged = stamp != comparedStamp;
    comparedStamp = stamp;
    const std::size_t n = bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) PrefetchForPush(pushSlots[i + kPrefetchAhead], placementsChanged);
        PhysicsBody& body = *pushSlots[i].body;
        if (body.dirty) continue;  // held back: its object is on its way out
        if (!Unchanged(pushSlots[i], step, placementsChanged)) Push(body, step);
        // Static colliders stand still: no need to touch their Bullet bodies at all.
        if (body.kind != BodyKind::Static) {
            // Bullet keeps a sleeping body's velocity at zero.
            const bool active = body.rb->isActive();
            body.preStepVelocity = active ? ToGlm(body.rb->getLinearVelocity()) : glm::vec3(0.0f);
            awake = awake || active;
        }
    }
    return awake;
}

void PhysicsWorld::Impl::RebuildDirty() {
    // Built from the back, as they were always built; the held ones keep their order.
    while (!dirtyBodies.empty()) {
        PhysicsBody* b = dirtyBodies.back();
        dirtyBodies.pop_back();
        if (!b) continue;  // destroyed while dirty
        if (Leaving(*b->object)) {
            heldBodies.push_back(b);
            continue;
        }
        b->dirty = false;
        b->dirtyIndex = -1;
        Rebuild(*b);
    }
    if (heldBodies.empty()) return;
    dirtyBodies.assign(heldBodies.rbegin(), heldBodies.rend());
    heldBodies.clear();
    for (std::size_t i = 0; i < dirtyBodies.size(); ++i) dirtyBodies[i]->dirtyIndex = static_cast<int>(i);
}

void PhysicsWorld::Impl::TakeOutLeaving() {
    for (auto& body : bodies) {
        if (!body->inWorld || !Leaving(*body->object)) continue;
        RemoveFromWorld(*body);
        MarkDirty(*body);  // held out until it is destroyed
    }
}

void PhysicsWorld::Impl::SyncForQuery() {
    RebuildDirty();
    const uint64_t stamp = Transform::LatestStamp();
    if (stamp == comparedStamp) return;  // no transform changed since the last look
    comparedStamp = stamp;
    const std::size_t n = bodies.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kPrefetchAhead < n) Prefetch<sizeof(Transform)>(&pushSlots[i + kPrefetchAhead].object->GetTransform());
        PhysicsBody& body = *bodies[i];
        // A body still dirty is held back: its object is on its way out.
        if (!body.dirty && body.object->GetTransform().Version() != body.syncedVersion) Push(body, scene.time.physicsStep);
    }
}

}  // namespace pindrow
