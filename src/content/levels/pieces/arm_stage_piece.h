// The arm stage piece: a stage of its own where the runner stops and the player drags a paddle to
// catch falling fruit. Its objects come from ArmStageBuilder; the bot plays it with the finger.
// Leans on the piece kind and the arm stage.
#pragma once

#include "content/levels/pieces/piece_kind.h"
#include "content/stages/arm/arm_stage_params.h"

namespace pindrow {

struct LevelArmStage {
    float at = 0.0f;
    ArmStageParams params;
};

class ArmStagePiece : public PieceKind {
public:
    const char* Name() const override { return "armStage"; }
    const char* Key() const override { return "armStage"; }
    const char* Meaning() const override { return "a catching stage: the runner stops and a dragged paddle catches falling fruit"; }
    PieceCount Count() const override { return PieceCount::Optional; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    std::size_t Weight(const std::any& value) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    std::optional<BotRole> Sight(const GameObject& object) const override;
    BotPress Press(const GameObject& object, const GameObject& runner) const override;
};

}  // namespace pindrow
