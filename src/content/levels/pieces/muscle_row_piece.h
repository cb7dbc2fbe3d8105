// The muscle row piece: muscle pickups in a line along the track; five make a body muscular.
// Leans on the row fields and the pickup model.
#pragma once

#include "content/levels/pieces/level_row.h"
#include "content/levels/pieces/pickup_model.h"

namespace pindrow {

class MuscleRowPiece : public PieceKind {
public:
    const char* Name() const override { return "muscleRow"; }
    const char* Key() const override { return "muscleRows"; }
    const char* Meaning() const override { return "muscle pickups in a line along the track"; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    std::size_t Weight(const std::any& value) const override {
        return static_cast<std::size_t>(std::any_cast<const LevelRow&>(value).count);
    }
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    std::optional<BotRole> Sight(const GameObject& object) const override { return PickupSight(object); }
    void Preview(const GameObject& object, CharacterStats& look, int& muscles) const override { PreviewPickup(object, look, muscles); }
};

}  // namespace pindrow
