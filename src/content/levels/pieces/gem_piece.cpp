// Reading and building rows of gems.
#include "content/levels/pieces/gem_piece.h"

#include <string>

#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "content/levels/pieces/prop_piece_kit.h"
#include "platform/core/scene.h"
#include "props/prop_kit.h"
#include "props/rotate.h"

namespace pindrow {

// Turns one JSON entry into a LevelGem and later into a row of scene objects. The schema sets the
// ranges and defaults, Read checks the entry against the track and packs it into a std::any, and
// Build and Weight cast it back to the same type. Read returns an empty any when the row can't be
// placed, and the casts throw on that, so both need a value Read has filled.
SchemaRef GemPiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the first gem floats"),
         schema::Optional("x", schema::Number(-(kTrackHalfWidth - 0.5), kTrackHalfWidth - 0.5, "a sideways offset"), 0,
                          "to the walker's right of the middle"),
         schema::Optional("count", schema::Integer(1, 20, "a count"), 3, "gems in the row"),
         schema::Optional("spacing", schema::Number(1.0, 20.0, "a distance"), 3, "between neighbours")},
        "a row of gems");
    return node;
}

std::any GemPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "a row of gems");
    const std::optional<float> x = ctx.Offset(value, path, 0.5f);
    LevelGem g;
    g.count = Schema()->ValueOf(value, "count").get<int>();
    g.spacing = NumberField(*Schema(), value, "spacing");
    // Tested only after both fields are read, so a bad distance doesn't keep the offset from being
    // checked.
    if (!at || !x) return {};
    g.at = *at;
    g.x = *x;
    // The last gem stands count - 1 gaps after the first: 5 gems from 90, 3 apart, end at 102 and
    // fail on a track of 100. Ending exactly at the length passes, and without a track the test is
    // skipped.
    if (ctx.track && g.at + g.spacing * static_cast<float>(g.count - 1) > ctx.track->Length()) {
        ctx.checker.Fault(path + "/count", "a row of gems that ends on the track",
                          ctx.checker.Found(Schema()->ValueOf(value, "count"), path + "/count"));
        return {};
    }
    return g;
}

std::size_t GemPiece::Weight(const std::any& value) const {
    return static_cast<std::size_t>(std::any_cast<const LevelGem&>(value).count);
}

void GemPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelGem& g = std::any_cast<const LevelGem&>(value);
    GameObject& group = ctx.scene.CreateObject("gems " + std::to_string(ctx.index), &ctx.parent);
    for (int i = 0; i < g.count; ++i) {
        GameObject& spot = ctx.scene.CreateObject("gem spot " + std::to_string(i), &group);
        // Each spot asks the path for its own placement, so the row follows the path instead of
        // running straight on from the first gem.
        Place(spot, ctx.path.At(g.at + g.spacing * static_cast<float>(i), g.x));
        VanishingPickupParams params;
        params.position = {0.0f, 1.2f, 0.0f};
        params.radius = 0.55f;
        params.collisionLayer = LayerMask::Of({LevelLayers::kPlayer});
        params.color = {0.35f, 1.0f, 0.75f, 1.0f};
        // On the coin layer: the character's coin pickup pays it as a coin.
        params.layer = LevelLayers::kCoin;
        GameObject& gem = BuildVanishingPickup(ctx.scene, params, &spot);
        gem.GetTransform().SetLocalScale({0.8f, 1.3f, 0.8f});
        Rotate& spin = gem.AddComponent<Rotate>();
        spin.directionVector = {0.0f, 180.0f, 0.0f};
        spin.space = Space::World;
    }
}

}  // namespace pindrow
