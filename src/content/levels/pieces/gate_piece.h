// The gate piece: two or three pickups side by side across the track, each in front of a
// translucent panel in a frame of its colour with a label above; a choice gate also fades its
// panels and removes the other pickups once one is taken. Leans on the pickup model.
#pragma once

#include <vector>

#include "content/levels/pieces/pickup_model.h"
#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

struct LevelGate {
    float at = 0.0f;
    bool choice = false;
    std::vector<GatePickup> pickups;
};

class GatePiece : public PieceKind {
public:
    const char* Name() const override { return "gate"; }
    const char* Key() const override { return "gates"; }
    const char* Meaning() const override { return "two or three pickups side by side across the track"; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    std::size_t Weight(const std::any& value) const override { return std::any_cast<const LevelGate&>(value).pickups.size(); }
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    std::optional<BotRole> Sight(const GameObject& object) const override { return PickupSight(object); }
    void Preview(const GameObject& object, CharacterStats& look, int& muscles) const override { PreviewPickup(object, look, muscles); }
};

// Lateral offsets of the pickups of a gate with `count` (2 or 3) pickups, left to right.
float GatePickupOffset(int count, int index);

// The fields of one pickup, shared with whoever names pickups.
SchemaRef PickupSchema();
// The distance along the track every placed piece has ("at").
SchemaField AtField(const char* meaning);

}  // namespace pindrow
