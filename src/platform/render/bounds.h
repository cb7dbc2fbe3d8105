// Bounds: an axis-aligned box given by its corners, as meshes report it. Leans on glm only.
#pragma once

#include <glm/glm.hpp>

namespace pindrow {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    // Half the size.
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    // True when `p` lies inside or on the box.
    bool Contains(glm::vec3 p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
};

}  // namespace pindrow
