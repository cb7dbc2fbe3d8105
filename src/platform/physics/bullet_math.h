// Conversions between glm and Bullet values, and the checks the physics world applies to
// numbers from content. Included by the physics folder's .cpp files only (it includes Bullet).
#pragma once

#include <cmath>

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pindrow {

inline btVector3 ToBt(glm::vec3 v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(glm::quat q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Smallest size, radius or mass the world accepts from content.
constexpr float kMinPhysicsValue = 1e-3f;

// True when every component is a finite number.
inline bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace pindrow
