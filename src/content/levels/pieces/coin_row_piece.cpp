// Building a row of coins.
#include "content/levels/pieces/coin_row_piece.h"

#include <string>

#include "content/levels/level_kit.h"
#include "content/levels/level_layers.h"
#include "content/levels/pieces/piece_placement.h"
#include "ending/coin.h"
#include "platform/core/scene.h"
#include "platform/physics/sphere_collider.h"

namespace pindrow {
namespace {

// Lays out a row of coins under one group object, stepping along the track from the row's start.
// Schema and Read hand the fields to the shared row helpers, Build passes the resulting LevelRow
// here, and Sight tells the bot to collect whatever lies on the coin layer.
void BuildCoinRow(Scene& scene, LevelKit& kit, GameObject& parent, const LevelRow& row, const TrackPath& path,
                  int index) {
    GameObject& group = scene.CreateObject("coins " + std::to_string(index), &parent);
    for (int i = 0; i < row.count; ++i) {
        GameObject& coin = scene.CreateObject("coin " + std::to_string(i), &group);
        // The distance grows by the spacing for each coin: a start of 10 with spacing 2 gives 10,
        // 12, 14.
        TrackPlacement at = path.At(row.at + row.spacing * static_cast<float>(i), row.x);
        // Replaces the height from the path, so coins sit at 1 whatever the path's own height is
        // there.
        at.position.y = 1.0f;
        Place(coin, at);
        coin.SetLayer(LevelLayers::kCoin);
        coin.AddComponent<SphereCollider>().isTrigger = true;
        coin.AddComponent<Coin>();
        kit.DressCoin(scene, coin);
    }
}

}  // namespace

SchemaRef CoinRowPiece::Schema() const {
    static const SchemaRef node = RowSchema(2.0f, "a row of coins");
    return node;
}

std::any CoinRowPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    return ReadRow(*Schema(), value, path, ctx);
}

void CoinRowPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    BuildCoinRow(ctx.scene, ctx.kit, ctx.parent, std::any_cast<const LevelRow&>(value), ctx.path, ctx.index);
}

std::optional<BotRole> CoinRowPiece::Sight(const GameObject& object) const {
    if (object.Layer() != LevelLayers::kCoin) return std::nullopt;
    return BotRole::Collect;
}

}  // namespace pindrow
