// Contacts of the physics world: the layer filter for broadphase pairs, the pairs that began
// touching this step (this step's sorted pairs against the last), and their dispatch to the
// components of both objects, lower body id first.
#include "platform/physics/physics_world_impl.h"

#include <algorithm>

namespace pindrow {

bool PhysicsWorld::Impl::LayerFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const PhysicsBody* a = BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const PhysicsBody* b = BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return true;
    if (!a->collider || !b->collider) return false;  // a body without a collider meets nothing
    // Two colliders that never move never meet: no pair to keep.
    if (a->kind == BodyKind::Static && b->kind == BodyKind::Static) return false;
    return impl->layerMatrix.Collides(a->layer, b->layer);
}

void PhysicsWorld::Impl::ScanContacts() {
    std::swap(previousPairs, currentPairs);
    currentPairs.clear();
    const int count = dispatcher.getNumManifolds();
    // Every pair is judged by what its Bullet bodies carry (ContactFlags, the id): the step has
    // just used that memory, while our body records would each be a fresh load.
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const int fa = a->getUserIndex3(), fb = b->getUserIndex3();
        if (fa < 0 || fb < 0 || !(fa & fb & kContactCollider)) continue;
        const int either = fa | fb;
        if (!(either & kContactTrigger)) {
            // Controllers report through OnControllerHit; collisions need a body that Bullet moves.
            if ((either & kContactController) || !(either & kContactDynamic)) continue;
        }
        const auto ia = static_cast<uint32_t>(a->getUserIndex2()), ib = static_cast<uint32_t>(b->getUserIndex2());
        const uint64_t lo = std::min(ia, ib), hi = std::max(ia, ib);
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
        return c && c->IsActiveAndEnabled() && !c->IsDestroyPending() && !Leaving(c->GetObject()) &&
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

}  // namespace pindrow
