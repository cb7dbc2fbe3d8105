// The stairs piece: a flight of low steps across the whole track up onto a raised stretch, and
// back down by as many steps or by a drop. The steps lie on the ground layer, so the runner's
// stair probes find them and its body stands on them as on the road; gravity brings it back down
// after. StairProbes holds the probe settings the runner's models climb with, matched to the
// steps this piece may build. Leans on the piece kind, the level kit and the level layers.
#pragma once

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

// `steps` rises of `rise` from `at` up to a raised stretch `top` long, the steps between them
// `tread` deep, then as many back down (or a drop of the whole height when `drop`).
struct LevelStairs {
    float at = 0.0f;
    int steps = 3;
    float rise = 0.3f;
    float tread = 1.5f;
    float top = 10.0f;
    bool drop = false;

    // Along the track from the first step's face to the foot of the last step down (or the drop).
    float Length() const;
    // The raised stretch's height above the road.
    float Height() const { return static_cast<float>(steps) * rise; }
};

// Where the runner's models probe for steps and how fast they are lifted. The low probe sits just
// above the feet (the lift stops once it clears a step, so the lower it is the less of the step's
// edge the body meets, and it stays clear of the road's collision margin); the high one above
// twice the highest rise, so a flight never reads as a wall before the body reaches its next step;
// a reach shorter than two of the shortest treads; and a lift speed in step with the walking speed,
// three times the climb of the steepest flight.
struct StairProbes {
    // The steps this piece may build (the file's bounds, as it reads them).
    static constexpr double kMaxRise = 0.3;
    static constexpr double kMinTread = 1.2;
    static constexpr float kLowerHeight = 0.06f;
    static constexpr float kUpperHeight = 0.8f;
    static constexpr float kReach = 1.4f;
    // Lift speed per unit of walking speed.
    static constexpr float kLiftPerRun = static_cast<float>(3.0 * kMaxRise / kMinTread);
};

class StairsPiece : public PieceKind {
public:
    const char* Name() const override { return "stairs"; }
    const char* Key() const override { return "stairs"; }
    const char* Meaning() const override {
        return "a flight of low steps across the track up onto a raised stretch and back down; the runner climbs it";
    }
    std::size_t MaxCount() const override { return 20; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    std::size_t Weight(const std::any& value) const override;
    void Build(PieceBuildContext& ctx, const std::any& value) const override;
};

}  // namespace pindrow
