// The sky piece: the level's sky gradient from the top of the screen to the bottom (the middle
// colour is optional), made into the catalogue entry's sky material. A dark top colour makes the
// level a night level (LevelSky::IsNight). Leans on the piece kind.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

struct LevelSky {
    glm::vec4 top{0.35f, 0.6f, 0.95f, 1.0f};
    glm::vec4 bottom{0.95f, 0.97f, 1.0f, 1.0f};
    std::optional<glm::vec4> middle;

    // A night sky: the top colour's luminance below kNightLuminance. Night levels get stars, a
    // moon light and lamps along the track.
    static constexpr float kNightLuminance = 0.12f;
    bool IsNight() const { return 0.2126f * top.r + 0.7152f * top.g + 0.0722f * top.b < kNightLuminance; }
};

class SkyPiece : public PieceKind {
public:
    const char* Name() const override { return "sky"; }
    const char* Key() const override { return "sky"; }
    const char* Meaning() const override { return "the sky's colours, top to bottom"; }
    PieceCount Count() const override { return PieceCount::One; }
    PieceStage Stage() const override { return PieceStage::Entry; }
    SchemaRef Schema() const override;
    std::any Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const override;
    void Dress(ScriptableLevelPrefabs& entry, const LevelFile& level, const std::any& value) const override;
};

// The colour values level files use: numbers or the palette's names.
SchemaRef LevelColorSchema();

}  // namespace pindrow
