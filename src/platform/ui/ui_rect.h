// UiRect: an axis-aligned rectangle by its bottom-left corner and size (y up).
#pragma once

#include <glm/glm.hpp>

namespace pindrow {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    // True when `p` lies inside or on the border.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace pindrow
