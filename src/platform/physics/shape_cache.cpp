// The shape cache: one Bullet collision shape per distinct key, shared by every body that has it
// and kept a while after its last user for colliders that switch on and off.
#include "platform/physics/shape_cache.h"

#include <algorithm>
#include <memory>

namespace pindrow {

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

}  // namespace pindrow
