// TrackPath: a level's track as a polyline on the ground (the waypoints' x and z), measured by
// distance along it. Pieces of a level are placed by that distance and a sideways offset.
// Leans on glm only.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace pindrow {

// A point of the track with the walking direction there.
struct TrackPlacement {
    // World position at height 0.
    glm::vec3 position{0.0f};
    // Unit walking direction on the ground.
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    // Unit sideways direction (to the walker's right).
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    // Rotation whose forward is `forward`.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class TrackPath {
public:
    // The track through `points` (x, z), in walking order. Repeated points add no length.
    explicit TrackPath(std::vector<glm::vec2> points);

    // Total length along the points (0 with fewer than two).
    float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }
    // The placement `distance` along the track, `offset` to the right of it. Distances before 0
    // or past the end are clamped to the ends.
    TrackPlacement At(float distance, float offset = 0.0f) const;
    const std::vector<glm::vec2>& Points() const { return points; }

private:
    std::vector<glm::vec2> points;
    std::vector<float> lengths;  // distance of each point from the first
};

}  // namespace pindrow
