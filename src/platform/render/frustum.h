// Frustum: the six planes of what a camera sees, taken from its view-projection matrix, for
// skipping objects that cannot appear on screen. Leans on glm only.
#pragma once

#include <array>

#include <glm/glm.hpp>

namespace pindrow {

class Frustum {
public:
    // The volume that `viewProjection` maps into OpenGL's clip cube.
    static Frustum FromViewProjection(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool Overlaps(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes{};  // (normal pointing inside, distance), normals of length 1
};

}  // namespace pindrow
