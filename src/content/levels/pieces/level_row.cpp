// Reading rows of pickups and coins.
#include "content/levels/pieces/level_row.h"

#include "content/levels/pieces/gate_piece.h"

namespace pindrow {

// Gives row pieces a common set of fields and a reader that checks the whole row against the
// track. Each call builds a new schema node, because spacing and title differ by caller; a caller
// should keep its node and pass that one to ReadRow, so that the default spacing matches.
SchemaRef RowSchema(float defaultSpacing, const char* title) {
    return schema::Object(
        {AtField("where the first object stands"),
         schema::Optional("x", schema::Number(-(kTrackHalfWidth - 0.5), kTrackHalfWidth - 0.5, "a sideways offset"), 0,
                          "to the walker's right of the middle; the objects stay on the track"),
         schema::Required("count", schema::Integer(1, kMaxRowCount, "a whole number"), "how many objects"),
         schema::Optional("spacing", schema::Number(0.5, 100, "a distance"), defaultSpacing, "from one object to the next")},
        title);
}

std::any ReadRow(const SchemaNode& schema, const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) {
    const std::optional<float> at = ctx.At(value, path, "a row");
    const std::optional<float> x = ctx.Offset(value, path, 0.5f);
    if (!at || !x) return {};
    // The count is required and is read directly; a missing spacing falls back to the schema's
    // default.
    LevelRow row{*at, *x, value.at("count").get<int32_t>(), static_cast<float>(schema.ValueOf(value, "spacing").get<double>())};
    // The first object uses no gap: 5 objects from 10, 3 apart, end at 22.
    const float last = row.at + row.spacing * static_cast<float>(row.count - 1);
    if (ctx.track && last > ctx.track->Length()) {
        ctx.checker.Fault(path + "/count", "a row that ends on the track (its last object would stand at " + ShortNumber(last) +
                                               ", past the end at " + ShortNumber(ctx.track->Length()) + ")",
                          "the number " + std::to_string(row.count));
        return {};
    }
    return row;
}

}  // namespace pindrow
