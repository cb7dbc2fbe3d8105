// Queries of the physics world: ray casts and sphere overlaps with layer masks and the trigger
// switch, on a world brought up to date with transforms written since the last step.
#include "platform/physics/physics_world_impl.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace pindrow {

// Answers ray and sphere queries with one filter: Bullet asks the callback's needsCollision about
// each candidate, which passes the body to Accepts. Each query rejects unusable input first, then
// calls SyncForQuery, and only then asks Bullet, so a rejected call costs no sync. The sphere
// tests use a collision object on the stack that is never added to the world. OverlapSphere
// collects into the shared overlapScratch, so two such calls must not overlap in time.
bool PhysicsWorld::Impl::Accepts(const PhysicsBody* body, LayerMask mask, QueryTriggers triggers) {
    return body && body->collider && body->inWorld && mask.Contains(body->object->Layer()) &&
           (triggers == QueryTriggers::Collide || !body->trigger);
}

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    // Replaces Bullet's own group and mask test rather than adding to it, so Accepts alone decides
    // which bodies the ray can meet.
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
    // Called once per contact point, so one body can arrive several times. Bullet also reports
    // points across a small gap, with a positive distance; those are not overlaps, while exact
    // touching (0) counts.
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0.0f) return 0;
        // Bullet may pass the query sphere as either of the two objects, so the other one is found
        // by comparing pointers.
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
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negatives. An
    // infinite maxDistance passes and is capped below; a zero direction is refused because it is
    // divided by its length.
    if (!Finite(origin) || !std::isfinite(length) || length < 1e-12f || !(maxDistance > 0.0f)) return std::nullopt;
    impl->SyncForQuery();
    const float reach = std::min(maxDistance, 1e6f);  // Bullet needs a finite end point
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback cb(from, to, mask, triggers);
    // Bullet's default cast against convex shapes reports hits on a box that a ray only grazes (a
    // few hundredths above a floor's top); the GJK cast meets its faces where they are.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    impl->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    PhysicsBody* body = Impl::BodyOf(cb.m_collisionObject);
    if (!body || !body->collider) return std::nullopt;
    RaycastHit hit;
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    // The fraction runs along the capped ray, so the distance is in world units whatever the
    // length of `direction`: (0,0,2) with maxDistance 50 casts to 50 along z, and a hit at
    // fraction 0.25 is 12.5 away.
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
    // Without a list the callback only sets `any`, so no body is stored or searched for.
    SphereCallback cb(query, mask, triggers, nullptr);
    impl->world.contactTest(&query, cb);
    return cb.any;
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask mask, QueryTriggers triggers,
                                std::vector<Collider*>& out) {
    // Emptied before the input check, so a refused call does not leave an earlier query's
    // colliders in the caller's list.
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
    // Bullet reports bodies in the order its broadphase visits them; sorting by id makes the
    // result independent of that.
    std::sort(impl->overlapScratch.begin(), impl->overlapScratch.end(),
              [](const PhysicsBody* a, const PhysicsBody* b) { return a->id < b->id; });
    for (PhysicsBody* body : impl->overlapScratch) out.push_back(body->collider);
    return static_cast<int>(out.size());
}

}  // namespace pindrow
