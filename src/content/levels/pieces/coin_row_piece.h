// The coin row piece: coins in a line along the track, each worth one coin when the character
// runs through it. Leans on the row fields and the level kit.
#pragma once

#include "content/levels/pieces/level_row.h"

namespace pindrow {

class CoinRowPiece : public PieceKind {
public:
    const char* Name() const override { return "coinRow"; }
    const char* Key() const override { return "coins"; }
    const char* Meaning() const override { return "coins in a line along the track"; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    std::size_t Weight(const std::any& value) const override {
        return static_cast<std::size_t>(std::any_cast<const LevelRow&>(value).count);
    }
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    // Collect for an object on the coin layer (the run-out's diamonds too).
    std::optional<BotRole> Sight(const GameObject& object) const override;
};

}  // namespace pindrow
