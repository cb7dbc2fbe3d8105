// The jet piece: a nozzle at the track's edge whose water jet sweeps back and forth across the track;
// the water shoves the character two units along the jet with a "Soaked!" label, which can carry it
// into an obstacle or past the wanted gate. Leans on the piece kind and the props' water beam and jet
// sweep.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// A nozzle at `at` on the `side` (-1 left, 1 right) sweeping `sweep` degrees either way, `speed`
// swings a second.
struct LevelJet {
    float at = 0.0f;
    int side = 1;
    float sweep = 30.0f;
    float speed = 0.35f;
    float phase = 0.0f;
};

class JetPiece : public PieceKind {
public:
    const char* Name() const override { return "jet"; }
    const char* Key() const override { return "jets"; }
    const char* Meaning() const override {
        return "a water jet from the track's edge sweeping across it that shoves the character sideways";
    }
    std::size_t MaxCount() const override { return 40; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
};

}  // namespace pindrow
