// Distances along the track's polyline and placements at them.
#include "content/levels/track_path.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace pindrow {

// Stores a running total per point, so `lengths` never decreases and stays parallel to `points`.
// Points (0,0), (0,3), (4,3) give lengths 0, 3, 7.
TrackPath::TrackPath(std::vector<glm::vec2> pointsIn) : points(std::move(pointsIn)) {
    lengths.reserve(points.size());
    float total = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) total += glm::distance(points[i - 1], points[i]);
        lengths.push_back(total);
    }
}

TrackPlacement TrackPath::At(float distance, float offset) const {
    TrackPlacement p;
    if (points.empty()) return p;
    if (points.size() == 1) {
        p.position = {points[0].x, 0.0f, points[0].y};
        p.position += p.right * offset;
        return p;
    }
    // Clamping first means a distance of -2 gives the start and one past the end gives the last
    // point.
    const float d = std::clamp(distance, 0.0f, Length());
    // The segment that holds d; zero-length segments are skipped so the direction is defined.
    std::size_t seg = static_cast<std::size_t>(std::upper_bound(lengths.begin(), lengths.end(), d) - lengths.begin());
    // With lengths 0, 3, 7 a distance of 3 picks segment 2, the one leaving the waypoint. The full
    // length 7 finds no greater entry, so the clamp brings it back to the last segment.
    seg = std::clamp<std::size_t>(seg, 1, points.size() - 1);
    while (seg > 1 && lengths[seg] - lengths[seg - 1] <= 0.0f) --seg;
    while (seg + 1 < points.size() && lengths[seg] - lengths[seg - 1] <= 0.0f) ++seg;
    const glm::vec2 a = points[seg - 1];
    const glm::vec2 b = points[seg];
    const float segLength = lengths[seg] - lengths[seg - 1];
    const float t = segLength > 0.0f ? (d - lengths[seg - 1]) / segLength : 0.0f;
    const glm::vec2 at = a + (b - a) * std::clamp(t, 0.0f, 1.0f);
    // When all points coincide no segment has a length, so the direction falls back to +z.
    const glm::vec2 dir = segLength > 0.0f ? (b - a) / segLength : glm::vec2(0.0f, 1.0f);
    p.forward = {dir.x, 0.0f, dir.y};
    p.right = {dir.y, 0.0f, -dir.x};
    p.rotation = LookRotation(p.forward);
    p.position = glm::vec3(at.x, 0.0f, at.y) + p.right * offset;
    return p;
}

}  // namespace pindrow
