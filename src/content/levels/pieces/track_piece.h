// The track piece: the level's waypoints (points and sampled quadratic curves, in walking order),
// built as the Waypoints list of the template, the road along them (a slab with rails and cross
// stripes, from a lead-in behind the start to the run-out's floor) and the water far below.
// Leans on the piece kind, the level kit and the track path.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// The sampled track: the waypoints (x, z) as the walker follows them.
struct LevelTrack {
    std::vector<glm::vec2> waypoints;
};

class TrackPiece : public PieceKind {
public:
    // The most waypoints a track may have once its curves are sampled.
    static constexpr std::size_t kMaxPoints = 4096;

    const char* Name() const override { return "track"; }
    const char* Key() const override { return "track"; }
    const char* Meaning() const override { return "the waypoints the character walks, and the road along them"; }
    PieceCount Count() const override { return PieceCount::One; }
    PieceStage Stage() const override { return PieceStage::Ground; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    // The waypoints and the road's pieces (a rail span every 4 units on each side, a stripe every 9).
    std::size_t Weight(const std::any& value) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
};

}  // namespace pindrow
