// CharacterController: collide-and-slide by Bullet convex sweeps of the controller's capsule, in
// three passes (up by the step offset, across, down), then OnControllerHit for what it met.
#include "platform/physics/character_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/scene.h"
#include "platform/physics/physics_world_impl.h"

namespace pindrow {

namespace {

constexpr int kMaxSlides = 4;
constexpr int kMaxHits = 8;

// The nearest solid collider that the capsule would run into, ignoring the controller itself,
// triggers, layers that do not collide with it, and surfaces that it is moving away from.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const PhysicsBody& me, const LayerCollisionMatrix& m)
        : ClosestConvexResultCallback(from, to), self(&me), matrix(&m), direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const PhysicsBody* other = PhysicsWorld::Impl::BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return other && other != self && other->collider && other->inWorld && !other->trigger &&
               matrix->Collides(self->object->Layer(), other->object->Layer());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                     result.m_hitNormalLocal;
        if (n.dot(direction) >= -1e-4f) return 1.0f;  // touching but moving away or along it
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const PhysicsBody* self;
    const LayerCollisionMatrix* matrix;
    btVector3 direction;
};

struct SweepResult {
    bool hit = false;
    float travel = 0.0f;  // how far the capsule may go, keeping the skin gap
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    PhysicsBody* body = nullptr;
};

}  // namespace

uint32_t CharacterController::Move(glm::vec3 motion) {
    if (!body || !IsActiveAndEnabled() || !std::isfinite(motion.x) || !std::isfinite(motion.y) ||
        !std::isfinite(motion.z)) {
        return kControllerCollidedNone;
    }
    PhysicsWorld::Impl& w = *PhysicsWorld::Of(GetScene()).impl;
    w.SyncForQuery();
    if (!body || !body->inWorld) return kControllerCollidedNone;
    PhysicsBody& me = *body;
    auto* capsule = static_cast<btConvexShape*>(me.shape);
    const float skin = std::max(skinWidth, 1e-4f);
    const float cosSlope = std::cos(glm::radians(std::clamp(slopeLimit, 0.0f, 90.0f)));

    std::array<ControllerHit, kMaxHits> hits{};
    int hitCount = 0;
    const glm::vec3 start = ToGlm(me.rb->getWorldTransform().getOrigin());
    glm::vec3 c = start;
    float travelled = 0.0f;
    const float moveLength = glm::length(motion);
    const glm::vec3 moveDirection = moveLength > 1e-7f ? motion / moveLength : glm::vec3(0.0f);

    auto sweep = [&](glm::vec3 from, glm::vec3 delta) {
        SweepResult r;
        const float length = glm::length(delta);
        if (length < 1e-6f) return r;
        const btTransform a(btQuaternion::getIdentity(), ToBt(from));
        const btTransform b(btQuaternion::getIdentity(), ToBt(from + delta));
        SweepCallback cb(a.getOrigin(), b.getOrigin(), me, w.layerMatrix);
        w.world.convexSweepTest(capsule, a, b, cb, 0.0f);
        if (!cb.hasHit()) {
            r.travel = length;
            return r;
        }
        r.hit = true;
        r.travel = std::max(0.0f, cb.m_closestHitFraction * length - skin);
        r.point = ToGlm(cb.m_hitPointWorld);
        r.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
        r.body = PhysicsWorld::Impl::BodyOf(cb.m_hitCollisionObject);
        return r;
    };
    auto record = [&](const SweepResult& r) {
        if (!r.hit || !r.body || !r.body->collider) return;
        for (int i = 0; i < hitCount; ++i) {
            if (hits[static_cast<std::size_t>(i)].collider == r.body->collider) return;  // once per collider
        }
        if (hitCount == kMaxHits) return;
        ControllerHit& h = hits[static_cast<std::size_t>(hitCount++)];
        h.controller = this;
        h.collider = r.body->collider;
        h.point = r.point;
        h.normal = r.normal;
        h.moveDirection = moveDirection;
        h.moveLength = travelled + r.travel;
    };

    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 across(motion.x, 0.0f, motion.z);
    const bool walking = glm::length(across) > 1e-6f;
    const float halfHeight = me.shapeKey.b * 0.5f + me.shapeKey.a;
    const float stepTop = start.y - halfHeight + std::max(stepOffset, 0.0f) + 1e-3f;
    uint32_t flags = kControllerCollidedNone;
    bool onGround = false;

    // One try of the three passes. With a step it fails when the capsule runs into or lands on
    // something higher than the step offset above its feet; the move is then redone without,
    // so the capsule never ends perched on an obstacle's edge.
    auto attempt = [&](float stepUp) {
        c = start;
        travelled = 0.0f;
        hitCount = 0;
        flags = kControllerCollidedNone;
        onGround = false;
        bool stepFailed = false;

        // 1. Up: the upward part of the motion plus the step, stopped by ceilings.
        float raised = 0.0f;
        const float rise = std::max(motion.y, 0.0f);
        if (rise + stepUp > 0.0f) {
            SweepResult r = sweep(c, up * (rise + stepUp));
            c += up * r.travel;
            travelled += std::min(r.travel, rise);
            raised = std::max(0.0f, r.travel - rise);
            if (r.hit) {
                flags |= kControllerCollidedAbove;
                record(r);
            }
        }

        // 2. Across: collide and slide. Steep surfaces and anything above the step height are
        // walls: their normal is flattened so that the slide never climbs them.
        glm::vec3 remaining = across;
        for (int i = 0; i < kMaxSlides && glm::length(remaining) > 1e-6f; ++i) {
            SweepResult r = sweep(c, remaining);
            const float length = glm::length(remaining);
            const glm::vec3 dir = remaining / length;
            c += dir * r.travel;
            travelled += r.travel;
            if (!r.hit) break;
            record(r);
            glm::vec3 n = r.normal;
            if (n.y < cosSlope || r.point.y > stepTop) {
                flags |= kControllerCollidedSides;
                stepFailed = stepFailed || r.point.y > stepTop;
                n.y = 0.0f;
                n = glm::length(n) > 1e-5f ? glm::normalize(n) : -dir;
            }
            remaining = dir * (length - r.travel);
            remaining -= n * glm::dot(remaining, n);
        }

        // 3. Down: the downward part of the motion plus what the step raised, probing a little
        // further so that a character standing on the ground reads as grounded.
        const float drop = std::max(-motion.y, 0.0f) + raised;
        const float probe = drop + 2.0f * skin;
        SweepResult r = sweep(c, -up * probe);
        const float down = std::min(r.travel, drop);
        c -= up * down;
        travelled += std::max(0.0f, down - raised);
        if (r.hit && r.travel <= drop + skin) {
            const bool walkable = r.normal.y >= cosSlope;
            if (raised > 0.0f && (!walkable || r.point.y > stepTop)) stepFailed = true;
            if (walkable) {
                onGround = true;
                flags |= kControllerCollidedBelow;
            }
            record(r);
        }
        return !(stepUp > 0.0f && stepFailed);
    };
    // Only a character standing on something steps up; one in the air must not climb ledges.
    const float stepUp = grounded && walking ? std::max(stepOffset, 0.0f) : 0.0f;
    if (!attempt(stepUp)) attempt(0.0f);

    grounded = onGround;
    lastFlags = flags;
    const float dt = GetScene().time.frameTime;
    lastVelocity = dt > 0.0f ? (c - start) / dt : glm::vec3(0.0f);

    // Place the object and the Bullet capsule now, so later queries in this frame see it.
    Transform& t = GetTransform();
    t.SetPosition(c - me.offset);
    w.SetBodyPose(me, btTransform(btQuaternion::getIdentity(), ToBt(c)));
    me.syncedVersion = t.Version();

    // Hits go out after the move is done, each only while both sides are still live.
    for (int i = 0; i < hitCount; ++i) {
        const ControllerHit& h = hits[static_cast<std::size_t>(i)];
        Ref<Collider> target(h.collider);
        GameObject& object = GetObject();
        for (int k = 0; k < object.ComponentCount(); ++k) {
            Collider* hitCollider = target.Get();
            if (!hitCollider || !hitCollider->IsActiveAndEnabled() || !IsActiveAndEnabled()) break;
            Component& comp = object.ComponentAt(k);
            if (!comp.IsActiveAndEnabled() || !(comp.HookMask() & kHookContacts)) continue;
            comp.OnControllerHit(h);
        }
    }
    return flags;
}

}  // namespace pindrow
