// Planes from the rows of the clip matrix: a point is inside when -w <= x, y, z <= w.
#include "platform/render/frustum.h"

namespace pindrow {

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
    const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    Frustum f;
    f.planes = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& p : f.planes) {
        const float length = glm::length(glm::vec3(p));
        if (length > 0.0f) p /= length;
    }
    return f;
}

bool Frustum::Overlaps(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes) {
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

}  // namespace pindrow
