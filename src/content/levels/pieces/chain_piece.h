// The chain piece: a hose hanging from a gantry over the track, its nozzle sliding across the track
// and the hose lagging and swinging behind it; touching the nozzle fails the level. Leans on the piece
// kind and the props' snake chain and mover.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// A hose over `at` whose nozzle swings `swing` to either side of `x`, one pass in 1 / `speed` s.
struct LevelChain {
    float at = 0.0f;
    float x = 0.0f;
    float swing = 3.0f;
    float speed = 0.4f;
    int parts = 12;
};

class ChainPiece : public PieceKind {
public:
    const char* Name() const override { return "chain"; }
    const char* Key() const override { return "chains"; }
    const char* Meaning() const override {
        return "a hose hanging over the track whose nozzle swings across it and fails the level when touched";
    }
    std::size_t MaxCount() const override { return 40; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    std::size_t Weight(const std::any& value) const override;
};

}  // namespace pindrow
