// Ray: a half line from an origin along a unit direction, as the camera casts them from screen
// points. Leans on glm only.
#pragma once

#include <glm/glm.hpp>

namespace pindrow {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    // The point `distance` units along the ray.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace pindrow
