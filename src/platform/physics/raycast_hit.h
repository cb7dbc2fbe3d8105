// Results and options of the physics world's queries (ray casts, sphere tests).
#pragma once

#include <glm/glm.hpp>

namespace pindrow {

class Collider;

// Whether trigger colliders take part in a query.
enum class QueryTriggers { Ignore, Collide };

// The nearest hit of a ray cast.
struct RaycastHit {
    glm::vec3 point{0.0f};   // world point where the ray met the surface
    glm::vec3 normal{0.0f};  // unit surface normal there
    float distance = 0.0f;   // from the ray's origin to the point
    Collider* collider = nullptr;  // the collider hit; valid until the end of the frame
};

}  // namespace pindrow
