// ProxyPairCache: the broadphase's pair cache, counting each body's pairs as they come and go.
// Bullet takes every removed body out of the pairs by walking all of them, twice; a body with no
// pair (most static colliders of a level) skips both walks, which is what makes taking a whole
// level out cost its own size rather than its size times the world's pairs. Inside of the physics
// folder (it includes Bullet).
#pragma once

#include <btBulletCollisionCommon.h>

namespace pindrow {

class ProxyPairCache : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

    // The pairs that hold `proxy`, or -1 when its body is not one of the world's (not counted).
    static int PairsOf(const btBroadphaseProxy* proxy);
};

}  // namespace pindrow
