// ShapeCache: the collision shapes of one physics world, shared by every body whose collider has
// the same kind and scaled dimensions. Inside of the physics folder (it includes Bullet).
#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/collider.h"

namespace pindrow {

// A shape as the cache shares it: the kind and its scaled, clamped dimensions.
struct ShapeKey {
    ColliderShape shape = ColliderShape::Box;
    int direction = 1;
    float a = 0.0f, b = 0.0f, c = 0.0f;
    friend bool operator<(const ShapeKey& l, const ShapeKey& r) {
        if (l.shape != r.shape) return l.shape < r.shape;
        if (l.direction != r.direction) return l.direction < r.direction;
        if (l.a != r.a) return l.a < r.a;
        if (l.b != r.b) return l.b < r.b;
        return l.c < r.c;
    }
};

// Collision shapes shared by every body with the same key. A shape whose last user let go is
// kept for the next body with its key (colliders that switch on and off build nothing again), up
// to kMaxUnused such shapes; beyond that a shape is freed with its last user. The entries are a
// sorted list with room reserved up front, so a key seen for the first time adds no list node.
class ShapeCache {
public:
    static constexpr int kMaxUnused = 256;
    // Entries the list has room for before it grows.
    static constexpr int kReserved = 1024;

    ShapeCache() { shapes.reserve(kReserved); }

    btCollisionShape* Acquire(const ShapeKey& key);
    void Release(const ShapeKey& key);
    // Shapes held, with users or kept for reuse.
    int Count() const { return static_cast<int>(shapes.size()); }

private:
    struct Entry {
        ShapeKey key;
        std::unique_ptr<btCollisionShape> shape;
        int users = 0;
    };
    // The entry of `key`, or the place where it belongs.
    std::vector<Entry>::iterator Find(const ShapeKey& key);

    std::vector<Entry> shapes;  // sorted by key
    int unused = 0;             // entries with no users, kept for reuse
};

}  // namespace pindrow
