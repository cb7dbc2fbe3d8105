// The riser piece: a barrier hidden in the track that rises when the character comes within `warn` of
// it, closing part of the track; touching it fails the level. A yellow plate marks where it will rise.
// Leans on the piece kind and the props' riser and sensor.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// A barrier `width` wide at `at`, `x` to the side, rising `height` when the character is `warn` away.
struct LevelRiser {
    float at = 0.0f;
    float x = 0.0f;
    float width = 3.0f;
    float height = 2.0f;
    float warn = 14.0f;
};

class RiserPiece : public PieceKind {
public:
    const char* Name() const override { return "riser"; }
    const char* Key() const override { return "risers"; }
    const char* Meaning() const override {
        return "a barrier that rises out of the track as the character nears and fails the level when touched";
    }
    std::size_t MaxCount() const override { return 40; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    std::optional<BotRole> Sight(const GameObject& object) const override;
    float AvoidHalfWidth(const GameObject& object) const override;
};

}  // namespace pindrow
