// The push stage piece: a stage of its own where the runner stops and the player walks a pusher
// with the floating joystick to push crates onto their pads. Its objects come from
// PushStageBuilder; the bot plays it with the finger. Leans on the piece kind and the push stage.
#pragma once

#include "content/levels/pieces/piece_kind.h"
#include "content/stages/push/push_stage_params.h"

namespace pindrow {

struct LevelPushStage {
    float at = 0.0f;
    PushStageParams params;
};

class PushStagePiece : public PieceKind {
public:
    const char* Name() const override { return "pushStage"; }
    const char* Key() const override { return "pushStage"; }
    const char* Meaning() const override { return "a pushing stage: the runner stops and a walker pushes crates onto their pads"; }
    PieceCount Count() const override { return PieceCount::Optional; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    std::size_t Weight(const std::any& value) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    std::optional<BotRole> Sight(const GameObject& object) const override;
    BotPress Press(const GameObject& object, const GameObject& runner) const override;
};

}  // namespace pindrow
