// The bumper piece: a soft pad across part of the track that makes the runner pulse when it runs
// over it, without failing the level (a pulse-only fail trigger). Leans on the piece kind.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// A pad `width` wide, centred `x` to the side of the track at `at`.
struct LevelBumper {
    float at = 0.0f;
    float x = 0.0f;
    float width = 2.0f;
};

class BumperPiece : public PieceKind {
public:
    // The bumpers' layer: a trigger the player's models enter.
    static constexpr int kLayer = 28;

    const char* Name() const override { return "bumper"; }
    const char* Key() const override { return "bumpers"; }
    const char* Meaning() const override { return "a soft pad that makes the runner pulse when it runs over it, without failing"; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
};

}  // namespace pindrow
