// The goal piece: the finish line, tagged "Meta": the level progress bar measures the walk
// against it. Leans on the piece kind.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// Where the goal marker stands.
struct LevelGoal {
    float at = 0.0f;
};

class GoalPiece : public PieceKind {
public:
    const char* Name() const override { return "goal"; }
    const char* Key() const override { return "goal"; }
    const char* Meaning() const override { return "the finish line that the progress bar measures against"; }
    PieceCount Count() const override { return PieceCount::One; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
};

}  // namespace pindrow
