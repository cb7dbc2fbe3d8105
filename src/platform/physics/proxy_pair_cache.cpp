// ProxyPairCache: a pair count on each body record, kept by the two calls every pair passes
// through on its way in and out (the cache's own walks remove through removeOverlappingPair too).
#include "platform/physics/proxy_pair_cache.h"

#include "platform/physics/physics_body.h"

namespace pindrow {

namespace {

PhysicsBody* CountedBody(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<PhysicsBody*>(object->getUserPointer()) : nullptr;
}

void Count(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, int by) {
    if (PhysicsBody* a = CountedBody(proxy0)) a->pairCount += by;
    if (PhysicsBody* b = CountedBody(proxy1)) b->pairCount += by;
}

}  // namespace

int ProxyPairCache::PairsOf(const btBroadphaseProxy* proxy) {
    const PhysicsBody* body = CountedBody(proxy);
    return body ? body->pairCount : -1;
}

btBroadphasePair* ProxyPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    // Asked again for every pair that still overlaps: only a pair that is new counts.
    const int before = btHashedOverlappingPairCache::getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (btHashedOverlappingPairCache::getNumOverlappingPairs() != before) Count(proxy0, proxy1, 1);
    return pair;
}

void* ProxyPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                            btDispatcher* dispatcher) {
    const int before = btHashedOverlappingPairCache::getNumOverlappingPairs();
    void* data = btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
    if (btHashedOverlappingPairCache::getNumOverlappingPairs() != before) Count(proxy0, proxy1, -1);
    return data;
}

void ProxyPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (PairsOf(proxy) == 0) return;
    btHashedOverlappingPairCache::removeOverlappingPairsContainingProxy(proxy, dispatcher);
}

void ProxyPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (PairsOf(proxy) == 0) return;
    btHashedOverlappingPairCache::cleanProxyFromPairs(proxy, dispatcher);
}

}  // namespace pindrow
