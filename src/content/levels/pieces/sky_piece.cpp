// Reading the sky and making its material.
#include "content/levels/pieces/sky_piece.h"

#include <memory>

#include "content/levels/level_file.h"
#include "content/schema/color_palette.h"
#include "platform/render/material.h"
#include "platform/render/sky_gradient.h"
#include "progress/levels/scriptable_level_prefabs.h"

namespace pindrow {

// Carries a level's sky colours from JSON to a material. Read resolves each colour through
// ColorValue into a LevelSky, and Dress writes them onto a new Material that becomes the catalogue
// entry's skybox, so this piece adds no objects to the scene. The colour schema here is shared:
// the run-out uses it for its steps.
SchemaRef LevelColorSchema() {
    static const SchemaRef color = schema::Named("colour", schema::Color(PaletteNames()));
    return color;
}

SchemaRef SkyPiece::Schema() const {
    static const SchemaRef node = schema::Object({schema::Required("top", LevelColorSchema(), "the colour at the top of the screen"),
                                                  schema::Optional("middle", LevelColorSchema(), nullptr, "the colour halfway down"),
                                                  schema::Required("bottom", LevelColorSchema(), "the colour at the horizon")},
                                                 "the sky: an object with top and bottom colours");
    return node;
}

std::any SkyPiece::Read(const nlohmann::json& value, const std::string&, PieceReadContext&) const {
    LevelSky sky;
    sky.top = ColorValue(value.at("top"));
    sky.bottom = ColorValue(value.at("bottom"));
    // The key is tested first because at() throws on a missing one; top and bottom are required,
    // so they need no test. Without it `middle` stays empty and Dress leaves that colour unset.
    if (value.contains("middle")) sky.middle = ColorValue(value.at("middle"));
    return sky;
}

void SkyPiece::Dress(ScriptableLevelPrefabs& entry, const LevelFile& level, const std::any& value) const {
    const LevelSky& s = std::any_cast<const LevelSky&>(value);
    // A new material for each call keeps one level's colours from changing another's.
    auto sky = std::make_shared<Material>("sky " + level.file);
    sky->receivesFog = false;
    sky->SetColor(SkyGradient::kTopColor, s.top);
    sky->SetColor(SkyGradient::kBottomColor, s.bottom);
    if (s.middle) sky->SetColor(SkyGradient::kMiddleColor, *s.middle);
    entry.skybox = std::move(sky);
}

}  // namespace pindrow
