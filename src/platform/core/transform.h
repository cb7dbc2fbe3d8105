// Placement of a game object: local position, rotation (a quaternion) and scale relative to its
// parent, with world getters and setters. Axes: +x right, +y up, +z forward; angles in degrees,
// Euler angles applied z first, then x, then y, and reported in [0, 360).
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pindrow {

class GameObject;

enum class Space { Self, World };

// Rotation from Euler angles in degrees (z, then x, then y).
glm::quat EulerToQuat(glm::vec3 eulerDegrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
glm::vec3 QuatToEuler(glm::quat rotation);
// Rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible;
// identity for a zero forward.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = {0, 1, 0});

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    glm::vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(glm::vec3 p);
    glm::quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(glm::quat q);
    glm::vec3 LocalEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    glm::vec3 LocalScale() const { return localScale; }
    void SetLocalScale(glm::vec3 s);
    // Both local values at once: one change of the placement instead of two.
    void SetLocalPositionAndRotation(glm::vec3 p, glm::quat q);

    // World placement, computed from the parents (cached until something above changes).
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 p);
    glm::quat Rotation() const;
    void SetRotation(glm::quat q);
    glm::vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
    // World scale as the product of the local scales (exact without skewed parents).
    glm::vec3 LossyScale() const;
    // Both world values at once: one change of the placement instead of two.
    void SetPositionAndRotation(glm::vec3 p, glm::quat q);

    // World axes of this object.
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

    // Turns the object so that its forward points at `worldTarget`.
    void LookAt(glm::vec3 worldTarget, glm::vec3 worldUp = {0, 1, 0});
    // Rotates by Euler angles in degrees, about its own axes or the world's.
    void Rotate(glm::vec3 eulerDegrees, Space space = Space::Self);
    // Moves by `delta`, along its own axes or the world's.
    void Translate(glm::vec3 delta, Space space = Space::Self);

    // Local point → world point (position, rotation and scale) and back.
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    // Local direction → world direction (rotation only) and back.
    glm::vec3 TransformDirection(glm::vec3 local) const { return Rotation() * local; }
    glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(Rotation()) * world; }
    // Local vector → world vector (rotation and scale) and back.
    glm::vec3 TransformVector(glm::vec3 local) const;
    glm::vec3 InverseTransformVector(glm::vec3 world) const;

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }

    // Changes whenever this object's world placement may have changed (its own or a parent's),
    // and only grows: the latest change stamp of this object and its parents.
    uint64_t Version() const { return parentTransform ? ChainVersion() : stamp; }
    // The newest stamp handed out to any transform: while it stays the same, no placement changed.
    static uint64_t LatestStamp();

private:
    friend class GameObject;
    friend class Scene;
    // Records a change of this object's own placement. Nothing below is visited: children see
    // it through Version(), which looks up the parent chain, so a change costs the same however
    // large the tree below is.
    void MarkWorldChanged();
    // Brings the cached world values of this object (and its parents) up to date; returns Version().
    uint64_t UpdateCache() const;
    static uint64_t NextStamp();
    uint64_t ChainVersion() const;

    GameObject* owner;
    const Transform* parentTransform = nullptr;  // the parent's, kept by GameObject::AddChild/RemoveChild
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    mutable glm::mat4 world{1.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale{1.0f};
    uint64_t stamp = NextStamp();      // when this object's own placement last changed
    mutable uint64_t cachedFor = 0;    // the Version() the cached world values belong to
};

}  // namespace pindrow
