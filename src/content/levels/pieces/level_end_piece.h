// The level-end piece: an arch across the track that ends the level when the character passes
// under it (the level is then judged as at the end of the waypoints). Leans on the piece kind.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// Where the arch stands.
struct LevelEndArch {
    float at = 0.0f;
};

class LevelEndPiece : public PieceKind {
public:
    const char* Name() const override { return "levelEnd"; }
    const char* Key() const override { return "levelEnd"; }
    const char* Meaning() const override { return "an arch that ends the level when the character passes under it"; }
    PieceCount Count() const override { return PieceCount::Optional; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
};

}  // namespace pindrow
