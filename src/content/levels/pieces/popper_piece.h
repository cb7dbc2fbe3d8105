// The popper piece: a post beside the track topped with confetti that bursts whenever the finger
// leaves the screen, so the player sees the release. Leans on the piece kind and the props' burst on
// lift.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// A post at `at`, `x` to the side.
struct LevelPopper {
    float at = 0.0f;
    float x = 4.6f;
};

class PopperPiece : public PieceKind {
public:
    const char* Name() const override { return "popper"; }
    const char* Key() const override { return "poppers"; }
    const char* Meaning() const override {
        return "a confetti post beside the track that bursts whenever the finger lifts";
    }
    std::size_t MaxCount() const override { return 40; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
};

}  // namespace pindrow
