// Building a row of muscle pickups.
#include "content/levels/pieces/muscle_row_piece.h"

#include <string>

#include "content/levels/pieces/piece_placement.h"
#include "platform/core/scene.h"

namespace pindrow {
namespace {

// Builds muscle pickups along the path, each in its own slot under a group named by the piece's
// index. Fields and track check come from the shared row code, so Build casts to LevelRow and
// needs a value from a successful Read.
void BuildMuscleRow(Scene& scene, LevelKit& kit, GameObject& parent, const LevelRow& row, const TrackPath& path,
                    int index) {
    GameObject& group = scene.CreateObject("muscle row " + std::to_string(index), &parent);
    for (int i = 0; i < row.count; ++i) {
        GameObject& slot = scene.CreateObject("slot " + std::to_string(i), &group);
        Place(slot, path.At(row.at + row.spacing * static_cast<float>(i), row.x));
        BuildPickup(scene, kit, slot, {PickupKind::Muscle, std::nullopt}, 0.0f);
    }
}

}  // namespace

SchemaRef MuscleRowPiece::Schema() const {
    // Kept in a static, so Read checks against the same node, with its default spacing of 3, that
    // callers get.
    static const SchemaRef node = RowSchema(3.0f, "a row of muscle pickups");
    return node;
}

std::any MuscleRowPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    return ReadRow(*Schema(), value, path, ctx);
}

void MuscleRowPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    BuildMuscleRow(ctx.scene, ctx.kit, ctx.parent, std::any_cast<const LevelRow&>(value), ctx.path, ctx.index);
}

}  // namespace pindrow
