// Reading and building sliding obstacles.
#include "content/levels/pieces/slider_piece.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/prop_piece_kit.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "props/move_between_points.h"
#include "props/prop_kit.h"

namespace pindrow {

namespace {

// Reads and builds blocks that glide across the track. Read checks that the block stays on the
// track at both ends of its path, and Build turns the result into MoverParams for BuildMover.
// Build then splits on `stop`: a blocker is solid and halts on the player's layer, while an
// ordinary slider is a trigger on the obstacle layer that fails the level. Sight reports both
// kinds as things to avoid. The constant bounds the centre's offset, leaving room for a block 1
// wide.
constexpr float kReach = kTrackHalfWidth - 0.5f;

}  // namespace

SchemaRef SliderPiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the block slides across"),
         schema::Optional("from", schema::Number(-kReach, kReach, "a sideways offset"), -3, "one end of its path (its centre)"),
         schema::Optional("to", schema::Number(-kReach, kReach, "a sideways offset"), 3, "the other end of its path"),
         schema::Optional("speed", schema::Number(0.05, 2.0, "passes per second"), 0.35, "one pass takes 1 / speed seconds"),
         schema::Optional("width", schema::Number(0.5, 4.0, "a width"), 2, "across the track; its edges stay on the track"),
         schema::Optional("randomStart", schema::Bool(), true, "start anywhere on its path"),
         schema::Optional("stop", schema::Bool(), false,
                          "a blocker: solid and harmless, it stops for good where the character bumps it")},
        "a slider");
    return node;
}

std::any SliderPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "a slider");
    LevelSlider s;
    s.from = NumberField(*Schema(), value, "from");
    s.to = NumberField(*Schema(), value, "to");
    s.speed = NumberField(*Schema(), value, "speed");
    s.width = NumberField(*Schema(), value, "width");
    s.randomStart = Schema()->ValueOf(value, "randomStart").get<bool>();
    s.stop = Schema()->ValueOf(value, "stop").get<bool>();
    bool ok = at.has_value();
    // The end farther from the middle decides. From -3 to 3 at width 2 reaches 3 + 1 = 4 and fits
    // within 5, while an end at 4.5 allows a width of 1 at most. Nothing requires `from` to be the
    // smaller of the two.
    if (std::max(std::abs(s.from), std::abs(s.to)) + s.width * 0.5f > kTrackHalfWidth) {
        ctx.checker.Fault(path + "/width", "a width that keeps the slider on the track at both ends of its path",
                          ctx.checker.Found(Schema()->ValueOf(value, "width"), path + "/width"));
        ok = false;
    }
    if (!ok) return {};
    s.at = *at;
    return s;
}

void SliderPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelSlider& s = std::any_cast<const LevelSlider&>(value);
    GameObject& root = PropPieceRoot(ctx, "slider " + std::to_string(ctx.index), s.at);
    MoverParams params;
    params.left = {s.from, 1.0f, 0.0f};
    params.right = {s.to, 1.0f, 0.0f};
    params.moveSpeed = s.speed;
    params.randomStart = s.randomStart;
    params.size = {s.width, 2.0f, 1.0f};
    if (s.stop) {
        // Solid: the character's body meets it, and the contact stops it.
        params.color = {0.3f, 0.55f, 0.95f, 1.0f};
        params.stopLayer = LayerMask::Of({LevelLayers::kPlayer});
        // Height and centre change together: 0.8 is half of 1.6, so the lower block still stands
        // on the road.
        params.size.y = 1.6f;
        params.left.y = params.right.y = 0.8f;
        BuildMover(ctx.scene, params, &root);
        // Leaving here skips the obstacle layer, the trigger flag and FailOnTouch, which is what
        // keeps a blocker harmless.
        return;
    }
    params.color = {0.95f, 0.35f, 0.15f, 1.0f};
    params.layer = LevelLayers::kObstacle;
    params.trigger = true;
    GameObject& mover = BuildMover(ctx.scene, params, &root);
    // FailOnTouch goes on the child named "Prop", so that name must match the one BuildMover
    // gives.
    if (GameObject* prop = mover.FindChild("Prop")) FailOnTouch(*prop);
}

// Goes by the mover component and not by the layer, because a blocker is never put on the obstacle
// layer here.
std::optional<BotRole> SliderPiece::Sight(const GameObject& object) const {
    // A fail block, or a blocker (which would push the character off its line).
    if (!object.GetComponent<MoveBetweenPoints>()) return std::nullopt;
    return BotRole::Avoid;
}

float SliderPiece::AvoidHalfWidth(const GameObject& object) const {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    // Without a collider, falls back to half the default width of 2.
    return box ? box->size.x * 0.5f : 1.0f;
}

}  // namespace pindrow
