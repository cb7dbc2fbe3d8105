// The slider piece: a block gliding across the track between two sideways offsets and back,
// failing the level when the character touches it, so the runner passes it through a gap in
// its sweep. A stopping slider (a blocker) is solid and harmless instead: it guards the pickups
// behind it, pushes the character aside, and stops for good where the character bumps it.
// Leans on the piece kind and the props' mover.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// A block `width` wide sliding between offsets `from` and `to` at `at`; one pass takes
// 1 / `speed` seconds; `randomStart` starts it anywhere on its path.
struct LevelSlider {
    float at = 0.0f;
    float from = -3.0f;
    float to = 3.0f;
    float speed = 0.35f;
    float width = 2.0f;
    bool randomStart = true;
    // A blocker: solid, no fail, stopped for good by the character's touch.
    bool stop = false;
};

class SliderPiece : public PieceKind {
public:
    const char* Name() const override { return "slider"; }
    const char* Key() const override { return "sliders"; }
    const char* Meaning() const override {
        return "a block sliding across the track and back that fails the level when the character touches it";
    }
    std::size_t MaxCount() const override { return 40; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
    std::optional<BotRole> Sight(const GameObject& object) const override;
    float AvoidHalfWidth(const GameObject& object) const override;
};

}  // namespace pindrow
