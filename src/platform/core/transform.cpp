// World placement is cached per object and recomputed when the object or a parent has changed
// since: each change takes a stamp from one growing counter, and a cache is good while no stamp
// up the chain is newer than the one it was computed for.
#include "platform/core/transform.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"

namespace pindrow {

namespace {
// fmod keeps the sign of its input, so -90 stays -90 until the next line lifts it to 270.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative such as -1e-6 plus 360 rounds to exactly 360 in float, which would break the
    // half-open range.
    if (d >= 360.0f) d = 0.0f;
    return d;
}
}  // namespace

glm::quat EulerToQuat(glm::vec3 e) {
    glm::vec3 r = glm::radians(e);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, hence z, then x, then y. QuatToEuler takes the matrix apart
    // in this same order, so change both together.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(glm::quat q) {
    // R = Ry * Rx * Rz; glm matrices are column-major: m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis and the usual atan2
        // arguments vanish. The whole turn goes to y: (90, 50, 20) comes back as (90, 30, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // A zero `up` also makes the cross product vanish and takes this fallback.
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: pick any right axis perpendicular to forward.
        r = glm::cross(std::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
        r = glm::cross(f, glm::cross(r, f));
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::SetLocalPosition(glm::vec3 p) {
    localPosition = p;
    MarkWorldChanged();
}

void Transform::SetLocalRotation(glm::quat q) {
    // mat4_cast gives a pure rotation for unit quaternions, and repeated Rotate calls would
    // otherwise let the length drift.
    localRotation = glm::normalize(q);
    MarkWorldChanged();
}

void Transform::SetLocalScale(glm::vec3 s) {
    localScale = s;
    MarkWorldChanged();
}

void Transform::SetLocalPositionAndRotation(glm::vec3 p, glm::quat q) {
    localPosition = p;
    localRotation = glm::normalize(q);
    MarkWorldChanged();
}

namespace {
std::atomic<uint64_t> stampCounter{0};
}  // namespace

// Stamps start at 1, which leaves 0 in `cachedFor` to mean "not computed yet". Relaxed order is
// enough for unique, growing numbers.
uint64_t Transform::NextStamp() { return stampCounter.fetch_add(1, std::memory_order_relaxed) + 1; }

uint64_t Transform::LatestStamp() { return stampCounter.load(std::memory_order_relaxed); }

void Transform::MarkWorldChanged() { stamp = NextStamp(); }

uint64_t Transform::ChainVersion() const {
    uint64_t v = stamp;
    for (const Transform* p = parentTransform; p; p = p->parentTransform) v = std::max(v, p->stamp);
    return v;
}

uint64_t Transform::UpdateCache() const {
    // The parent first: one pass up the chain brings every stale cache on it up to date.
    const Transform* pt = parentTransform;
    // A child stamped 4 under a parent stamped 9 gets 9, so a cache made for 4 is rebuilt.
    // Changing parentTransform needs a fresh stamp too, since stamps are all that is compared.
    const uint64_t current = pt ? std::max(stamp, pt->UpdateCache()) : stamp;
    if (cachedFor == current) return current;
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    if (pt) {
        world = pt->world * local;
        worldRotation = glm::normalize(pt->worldRotation * localRotation);
        worldScale = pt->worldScale * localScale;
    } else {
        world = local;
        worldRotation = localRotation;
        worldScale = localScale;
    }
    cachedFor = current;
    return current;
}

// The reference points into the cache, which a later refresh overwrites; copy the matrix to keep
// it.
const glm::mat4& Transform::LocalToWorld() const {
    UpdateCache();
    return world;
}

glm::vec3 Transform::Position() const {
    UpdateCache();
    return glm::vec3(world[3]);
}

glm::quat Transform::Rotation() const {
    UpdateCache();
    return worldRotation;
}

glm::vec3 Transform::LossyScale() const {
    UpdateCache();
    return worldScale;
}

void Transform::SetPosition(glm::vec3 p) {
    if (GameObject* parent = owner->Parent()) {
        // Under an unrotated parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
        localPosition = glm::vec3(parent->GetTransform().WorldToLocal() * glm::vec4(p, 1.0f));
    } else {
        localPosition = p;
    }
    MarkWorldChanged();
}

void Transform::SetRotation(glm::quat q) {
    if (GameObject* parent = owner->Parent()) {
        // World rotation is parent * local, so the parent's inverse goes on the left.
        localRotation = glm::normalize(glm::inverse(parent->GetTransform().Rotation()) * q);
    } else {
        localRotation = glm::normalize(q);
    }
    MarkWorldChanged();
}

void Transform::SetPositionAndRotation(glm::vec3 p, glm::quat q) {
    if (GameObject* parent = owner->Parent()) {
        // Both conversions read only the parent, so neither depends on the other's result.
        const Transform& pt = parent->GetTransform();
        localRotation = glm::normalize(glm::inverse(pt.Rotation()) * q);
        localPosition = glm::vec3(pt.WorldToLocal() * glm::vec4(p, 1.0f));
    } else {
        localRotation = glm::normalize(q);
        localPosition = p;
    }
    MarkWorldChanged();
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 worldUp) {
    glm::vec3 dir = worldTarget - Position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    glm::quat delta = EulerToQuat(eulerDegrees);
    // A delta multiplied on the right turns about the object's own axes, on the left about the
    // world's.
    if (space == Space::Self) {
        SetLocalRotation(localRotation * delta);
    } else {
        SetRotation(delta * Rotation());
    }
}

void Transform::Translate(glm::vec3 delta, Space space) {
    // TransformDirection leaves scale out: a delta of length 2 moves 2 world units even at scale
    // 5.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    // This inverts the matrix on each call; for many points, fetch WorldToLocal once.
    return glm::vec3(WorldToLocal() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformVector(glm::vec3 local) const {
    // With w = 0 the translation column drops out.
    return glm::vec3(LocalToWorld() * glm::vec4(local, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(glm::vec3 worldVector) const {
    return glm::vec3(WorldToLocal() * glm::vec4(worldVector, 0.0f));
}

}  // namespace pindrow
