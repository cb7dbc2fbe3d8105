// Building the finish line.
#include "content/levels/pieces/goal_piece.h"

#include "content/levels/level_kit.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/piece_placement.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {
namespace {

// Lays the finish line as a flat box with raised checks, all children of one object placed on the
// path, so they share its position and heading. Read keeps just the distance, because the line
// spans the whole track, and returns an empty any if that fails; Build needs the LevelGoal from a
// successful Read.
void BuildGoal(Scene& scene, LevelKit& kit, GameObject& parent, float distance, const TrackPath& path) {
    GameObject& goal = scene.CreateObject("goal", &parent);
    goal.SetTag("Meta");
    Place(goal, path.At(distance));
    GameObject& line = scene.CreateObject("finish line", &goal);
    line.GetTransform().SetLocalPosition({0.0f, 0.01f, 0.0f});
    line.GetTransform().SetLocalScale({2.0f * kTrackHalfWidth, 0.02f, 1.5f});
    line.AddComponent<MeshRenderer>(kit.box, kit.goalMaterial);
    // Dark checks on the white line, two rows.
    constexpr int kChecks = 10;
    const float check = 2.0f * kTrackHalfWidth / static_cast<float>(kChecks);
    for (int row = 0; row < 2; ++row) {
        // Row 0 starts at column 0 and row 1 at column 1, both stepping by two, which gives the
        // alternating pattern of five tiles a row.
        for (int i = row % 2; i < kChecks; i += 2) {
            GameObject& tile = scene.CreateObject("finish check", &goal);
            // With a half width of 5 a check is 1 wide and column 0 is centred at -4.5. The rows
            // sit at z -0.375 and 0.375, filling the line's 1.5 depth, and the higher y keeps the
            // tiles' tops above the line.
            tile.GetTransform().SetLocalPosition({-kTrackHalfWidth + check * (static_cast<float>(i) + 0.5f), 0.025f, (static_cast<float>(row) - 0.5f) * 0.75f});
            tile.GetTransform().SetLocalScale({check, 0.02f, 0.75f});
            tile.AddComponent<MeshRenderer>(kit.box, kit.goalDarkMaterial);
        }
    }
}

}  // namespace

SchemaRef GoalPiece::Schema() const {
    static const SchemaRef node = schema::Object({AtField("where the finish line lies")}, "the goal marker");
    return node;
}

std::any GoalPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "the goal marker");
    if (!at) return {};
    return LevelGoal{*at};
}

void GoalPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    BuildGoal(ctx.scene, ctx.kit, ctx.parent, std::any_cast<const LevelGoal&>(value).at, ctx.path);
}

}  // namespace pindrow
