// Reading and building confetti posts.
#include "content/levels/pieces/popper_piece.h"

#include <memory>
#include <string>

#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/prop_piece_kit.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "props/prop_kit.h"

namespace pindrow {

// Turns a popper's JSON into a LevelPopper and that into a post, a cap and a burst under one root
// on the track. Read leaves x to the schema and asks only At about the track; Build then needs the
// value Read returned. No Sight is overridden, so the bot gets no role for these objects.
SchemaRef PopperPiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the post stands"),
         schema::Optional("x", schema::Number(-kTrackHalfWidth, kTrackHalfWidth, "a sideways offset"), 4.6,
                          "beside the track's edge or on it")},
        "a popper");
    return node;
}

std::any PopperPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "a popper");
    // The empty value means a fault was added; it must not reach Build, where the any_cast would
    // throw.
    if (!at) return {};
    // A missing x comes back as the schema's 4.6. Offset is not used, so x may be anything up to
    // the track's edge at 5, with no margin for the post's own width.
    return LevelPopper{*at, NumberField(*Schema(), value, "x")};
}

void PopperPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelPopper& p = std::any_cast<const LevelPopper&>(value);
    GameObject& root = PropPieceRoot(ctx, "popper " + std::to_string(ctx.index), p.at, p.x);
    GameObject& post = ctx.scene.CreateObject("Post", &root);
    // Half the post's height of 2, so that its foot stands at the root's height and its top at 2,
    // just under the cap's centre.
    post.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    post.AddComponent<MeshRenderer>(MeshBuilder::Box({0.3f, 2.0f, 0.3f}),
                                    std::make_shared<Material>("Popper post", Color{0.95f, 0.95f, 1.0f, 1.0f}));
    GameObject& cap = ctx.scene.CreateObject("Cap", &root);
    cap.GetTransform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    cap.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.35f, 12, 8),
                                   std::make_shared<Material>("Popper cap", Color{1.0f, 0.45f, 0.75f, 1.0f}));
    BurstOnLiftParams params;
    // Measured from the root like the cap, 0.2 above the cap's centre.
    params.position = {0.0f, 2.4f, 0.0f};
    params.burstCount = 32;
    BuildBurstOnLift(ctx.scene, params, &root);
}

}  // namespace pindrow
