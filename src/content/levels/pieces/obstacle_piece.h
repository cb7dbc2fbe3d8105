// The obstacle piece: a red barrier across part of the track that fails the level when the
// character runs into it. Leans on the piece kind and the level kit.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// A fail volume `width` wide, centred `x` to the side of the track at `at`.
struct LevelObstacle {
    float at = 0.0f;
    float x = 0.0f;
    float width = 3.0f;
};

class ObstaclePiece : public PieceKind {
public:
    const char* Name() const override { return "obstacle"; }
    const char* Key() const override { return "obstacles"; }
    const char* Meaning() const override { return "a barrier that fails the level when the character runs into it"; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    std::optional<BotRole> Sight(const GameObject& object) const override;
    float AvoidHalfWidth(const GameObject& object) const override;
};

}  // namespace pindrow
