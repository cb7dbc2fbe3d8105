// Building the level-end arch.
#include "content/levels/pieces/level_end_piece.h"

#include "content/levels/level_kit.h"
#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {
namespace {

// Builds the arch as one trigger box with two pillars and a beam as its visible children, placed
// together on the path. Read stores only the distance and returns an empty any if it is invalid,
// so Build needs the LevelEndArch of a successful Read.
void BuildLevelEnd(Scene& scene, LevelKit& kit, GameObject& parent, float distance, const TrackPath& path) {
    GameObject& arch = scene.CreateObject("level end", &parent);
    Place(arch, path.At(distance));
    // The layer marks the trigger as a level end; no component that ends the level is attached
    // here.
    arch.SetLayer(LevelLayers::PickupLayer(PickupKind::LevelEnd));
    BoxCollider& trigger = arch.AddComponent<BoxCollider>();
    trigger.size = {2.0f * kTrackHalfWidth, 6.0f, 1.0f};
    // Half the height, so the box reaches from the ground to 6, and its full track width leaves no
    // gap at the sides.
    trigger.center = {0.0f, 3.0f, 0.0f};
    trigger.isTrigger = true;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& pillar = scene.CreateObject(side < 0 ? "left pillar" : "right pillar", &arch);
        // A pillar is 0.5 wide and centred 0.25 beyond the edge, so its inner face meets the edge
        // without narrowing the track.
        pillar.GetTransform().SetLocalPosition({side * (kTrackHalfWidth + 0.25f), 3.0f, 0.0f});
        pillar.GetTransform().SetLocalScale({0.5f, 6.0f, 0.5f});
        pillar.AddComponent<MeshRenderer>(kit.box, kit.archMaterial);
    }
    GameObject& beam = scene.CreateObject("beam", &arch);
    // The beam's underside is at 6.25 - 0.25 = 6, on the pillar tops, and its extra unit of length
    // covers both pillars.
    beam.GetTransform().SetLocalPosition({0.0f, 6.25f, 0.0f});
    beam.GetTransform().SetLocalScale({2.0f * kTrackHalfWidth + 1.0f, 0.5f, 0.5f});
    beam.AddComponent<MeshRenderer>(kit.box, kit.archMaterial);
}

}  // namespace

SchemaRef LevelEndPiece::Schema() const {
    static const SchemaRef node = schema::Object({AtField("where the arch stands")}, "the level-end arch");
    return node;
}

std::any LevelEndPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "the level-end arch");
    if (!at) return {};
    return LevelEndArch{*at};
}

void LevelEndPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    BuildLevelEnd(ctx.scene, ctx.kit, ctx.parent, std::any_cast<const LevelEndArch&>(value).at, ctx.path);
}

}  // namespace pindrow
