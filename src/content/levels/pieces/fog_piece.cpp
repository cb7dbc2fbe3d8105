// Reading the fog and setting it on the catalogue entry.
#include "content/levels/pieces/fog_piece.h"

#include "content/levels/pieces/sky_piece.h"
#include "content/schema/color_palette.h"
#include "progress/levels/scriptable_level_prefabs.h"

namespace pindrow {

// Reads a level's fog and copies it onto the catalogue entry, with no scene objects involved.
// Schema describes the object form and MemberSchema adds the choice of `false`. Read gives an
// empty std::any both for `false` and for a faulted range, and Dress needs a filled LevelFog.
SchemaRef FogPiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {schema::Required("color", LevelColorSchema(), "the fog's colour"),
         schema::Required("start", schema::Integer(0, 100000, "a distance"), "where the fog begins, from the camera"),
         schema::Required("end", schema::Integer(0, 100000, "a distance"), "where the fog is full; beyond start")},
        "the fog: an object with color, start and end");
    return node;
}

SchemaRef FogPiece::MemberSchema() const {
    static const SchemaRef node = schema::AnyOf({schema::False("false (no fog)"), Schema()}, "false or an object with color, start and end");
    return node;
}

std::any FogPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    LevelFog fog;
    // `false` is the same as no fog at all: no piece.
    if (value.is_boolean()) return {};
    fog.enabled = true;
    fog.color = ColorValue(value.at("color"));
    fog.start = value.at("start").get<int32_t>();
    fog.end = value.at("end").get<int32_t>();
    // Equal distances are refused too: start 200 needs an end of at least 201, which keeps the
    // fog's range from being zero or negative.
    if (fog.end <= fog.start) {
        ctx.checker.Fault(path + "/end", "a distance greater than fog start (" + std::to_string(fog.start) + ")",
                          "the number " + std::to_string(fog.end));
        return {};
    }
    return fog;
}

void FogPiece::Dress(ScriptableLevelPrefabs& entry, const LevelFile&, const std::any& value) const {
    const LevelFog& fog = std::any_cast<const LevelFog&>(value);
    entry.fog = fog.enabled;
    entry.fogColor = fog.color;
    entry.fogStartDistance = fog.start;
    entry.fogEndDistance = fog.end;
}

}  // namespace pindrow
