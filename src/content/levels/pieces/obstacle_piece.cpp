// Reading and building fail obstacles.
#include "content/levels/pieces/obstacle_piece.h"

#include <string>

#include "content/levels/level_kit.h"
#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "ending/level_fail_trigger.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {
namespace {

// Reads a barrier's distance, offset and width and builds it as a scaled trigger box that fails
// the level when the player touches it. The build stores the width in the wall's local scale and
// puts the wall on the obstacle layer. Sight and AvoidHalfWidth later read those two back from the
// object, so a change to how the wall is built must keep both.
void BuildObstacle(Scene& scene, LevelKit& kit, GameObject& parent, const LevelObstacle& piece, const TrackPath& path,
                   int index) {
    GameObject& wall = scene.CreateObject("obstacle " + std::to_string(index), &parent);
    TrackPlacement at = path.At(piece.at, piece.x);
    // Replaces the path's height with half the wall's height of 2, so the wall stands on ground
    // level 0.
    at.position.y = 1.0f;
    Place(wall, at);
    wall.GetTransform().SetLocalScale({piece.width, 2.0f, 1.0f});
    wall.SetLayer(LevelLayers::kObstacle);
    wall.AddComponent<BoxCollider>().isTrigger = true;
    wall.AddComponent<MeshRenderer>(kit.box, kit.obstacleMaterial);
    // White bands across the barrier (children share its scale).
    for (float y : {-0.22f, 0.22f}) {
        GameObject& band = scene.CreateObject("band", &wall);
        band.GetTransform().SetLocalPosition({0.0f, y, 0.0f});
        // Fractions of the wall's size: a band is 0.16 * 2 = 0.32 high, and the factors above 1
        // make it stick out of the faces instead of being hidden inside.
        band.GetTransform().SetLocalScale({1.02f, 0.16f, 1.04f});
        band.AddComponent<MeshRenderer>(kit.box, kit.obstacleBandMaterial);
    }
    LevelFailTrigger& trigger = wall.AddComponent<LevelFailTrigger>();
    trigger.fail = true;
    trigger.collisionLayer = LayerMask::Of({LevelLayers::kPlayer});
}

}  // namespace

SchemaRef ObstaclePiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the barrier stands"),
         schema::Optional("x", schema::Number(-(kTrackHalfWidth - 0.25), kTrackHalfWidth - 0.25, "a sideways offset"), 0,
                          "its centre, to the walker's right of the middle; |x| + width / 2 at most 5"),
         schema::Optional("width", schema::Number(0.5, 2.0 * kTrackHalfWidth, "a width"), 3, "across the track")},
        "an obstacle");
    return node;
}

std::any ObstaclePiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "an obstacle");
    // Read before the offset, because half the width is the margin the centre must keep from the
    // edge. With a half width of 5, a barrier 4 wide can be centred at most 3 from the middle,
    // which is tighter than the schema's range for x.
    const float width = static_cast<float>(Schema()->ValueOf(value, "width").get<double>());
    const std::optional<float> x = ctx.Offset(value, path, width * 0.5f);
    if (!at || !x) return {};
    return LevelObstacle{*at, *x, width};
}

void ObstaclePiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    BuildObstacle(ctx.scene, ctx.kit, ctx.parent, std::any_cast<const LevelObstacle&>(value), ctx.path, ctx.index);
}

std::optional<BotRole> ObstaclePiece::Sight(const GameObject& object) const {
    // The layer alone decides, so any object on the obstacle layer is reported as one to avoid.
    if (object.Layer() != LevelLayers::kObstacle) return std::nullopt;
    return BotRole::Avoid;
}

// Holds because Build puts the width in scale x: a barrier 3 wide gives 1.5.
float ObstaclePiece::AvoidHalfWidth(const GameObject& object) const { return object.GetTransform().LocalScale().x * 0.5f; }

}  // namespace pindrow
