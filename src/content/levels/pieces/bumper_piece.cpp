// Reading and building the bumpers.
#include "content/levels/pieces/bumper_piece.h"

#include <memory>
#include <string>

#include "content/levels/level_kit.h"
#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "ending/level_fail_trigger.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {

namespace {
// Reads a bumper from the level's JSON and builds it as a trigger volume with a visible pad
// beneath it. Read needs both a valid distance and a valid sideways offset, or it gives back an
// empty std::any; Build casts the value to LevelBumper and so needs a successful Read. The root
// object carries the collider and the trigger component, while a child carries the mesh, so the
// mesh's scale never touches the collider.
const Color kBumperColor{1.0f, 0.62f, 0.85f, 1.0f};
}  // namespace

SchemaRef BumperPiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the pad lies"),
         schema::Optional("x", schema::Number(-(kTrackHalfWidth - 0.25), kTrackHalfWidth - 0.25, "a sideways offset"), 0,
                          "its centre, to the walker's right of the middle; |x| + width / 2 at most 5"),
         schema::Optional("width", schema::Number(0.5, 2.0 * kTrackHalfWidth, "a width"), 2, "across the track")},
        "a bumper");
    return node;
}

std::any BumperPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "a bumper");
    const float width = static_cast<float>(Schema()->ValueOf(value, "width").get<double>());
    // The width is read first because the offset's limit depends on it: with width 2 the half
    // width is 1, so x may reach 4 to either side, and a pad of width 10 fits at x 0 alone.
    const std::optional<float> x = ctx.Offset(value, path, width * 0.5f);
    if (!at || !x) return {};
    return LevelBumper{*at, *x, width};
}

void BumperPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelBumper& piece = std::any_cast<const LevelBumper&>(value);
    ctx.scene.layers.SetName(kLayer, "Bumper");
    GameObject& pad = ctx.scene.CreateObject("bumper " + std::to_string(ctx.index), &ctx.parent);
    Place(pad, ctx.path.At(piece.at, piece.x));
    pad.SetLayer(kLayer);
    // The trigger stands as tall as the runner, over the low pad that shows it.
    BoxCollider& volume = pad.AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {piece.width, 2.0f, 1.2f};
    // Centred at 1 with a height of 2, the volume runs from the pad's base up to 2. The visible
    // pad below covers 0 to 0.3 in the same way.
    volume.center = {0.0f, 1.0f, 0.0f};
    GameObject& look = ctx.scene.CreateObject("bumper pad", &pad);
    look.GetTransform().SetLocalPosition({0.0f, 0.15f, 0.0f});
    look.GetTransform().SetLocalScale({piece.width, 0.3f, 1.2f});
    look.AddComponent<MeshRenderer>(ctx.kit.box, std::make_shared<Material>("Bumper", kBumperColor));
    // Pulse only: the entrant's own pulse starts, the level goes on.
    LevelFailTrigger& trigger = pad.AddComponent<LevelFailTrigger>();
    trigger.fail = false;
    // Limits the trigger to objects on the player layer.
    trigger.collisionLayer = LayerMask::Of({LevelLayers::kPlayer});
}

}  // namespace pindrow
