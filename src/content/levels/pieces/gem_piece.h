// The gem piece: a row of spinning gems floating over the track, each worth a coin and vanishing when
// the character touches it. Leans on the piece kind, the props' vanishing pickup and Rotate.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// `count` gems from `at`, `spacing` apart, `x` to the side.
struct LevelGem {
    float at = 0.0f;
    float x = 0.0f;
    int count = 3;
    float spacing = 3.0f;
};

class GemPiece : public PieceKind {
public:
    const char* Name() const override { return "gem"; }
    const char* Key() const override { return "gems"; }
    const char* Meaning() const override {
        return "spinning gems worth a coin each that vanish when the character touches them";
    }
    std::size_t MaxCount() const override { return 40; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    std::size_t Weight(const std::any& value) const override;
};

}  // namespace pindrow
