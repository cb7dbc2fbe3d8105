// Reading and building rising barriers.
#include "content/levels/pieces/riser_piece.h"

#include <memory>
#include <string>

#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/prop_piece_kit.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "props/activate_on_trigger_enter.h"
#include "props/move_up.h"
#include "props/prop_kit.h"

namespace pindrow {

// Turns a riser's JSON entry into a LevelRiser and then into scene objects. Read yields an empty
// value when the position or the offset is refused; otherwise Build casts the value back and hangs
// a plate, a sunken barrier and a sensor under one root. The sensor's ActivateOnTriggerEnter
// targets the riser, which is the only link between the character coming near and the barrier
// moving. Sight and AvoidHalfWidth later work from the built objects alone, by layer, parent and
// collider.
SchemaRef RiserPiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the barrier rises"),
         schema::Optional("x", schema::Number(-(kTrackHalfWidth - 0.25), kTrackHalfWidth - 0.25, "a sideways offset"), 0,
                          "its centre; |x| + width / 2 at most 5"),
         schema::Optional("width", schema::Number(0.5, 2.0 * kTrackHalfWidth, "a width"), 3, "across the track"),
         schema::Optional("height", schema::Number(0.5, 4.0, "a height"), 2, "how high it rises"),
         schema::Optional("warn", schema::Number(4.0, 40.0, "a distance"), 14, "how near the character comes before it rises")},
        "a riser");
    return node;
}

std::any RiserPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "a riser");
    LevelRiser r;
    r.width = NumberField(*Schema(), value, "width");
    r.height = NumberField(*Schema(), value, "height");
    r.warn = NumberField(*Schema(), value, "warn");
    // Width has to be read first, because the allowed offset shrinks as the barrier widens: at
    // width 3 the half width is 1.5, which leaves |x| up to 3.5. The schema's own bound on x fits
    // only the narrowest barrier, 0.5 wide.
    const std::optional<float> x = ctx.Offset(value, path, r.width * 0.5f);
    if (!at || !x) return {};
    r.at = *at;
    r.x = *x;
    return r;
}

void RiserPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelRiser& r = std::any_cast<const LevelRiser&>(value);
    GameObject& root = PropPieceRoot(ctx, "riser " + std::to_string(ctx.index), r.at, r.x);
    // The plate that marks where the barrier will rise.
    GameObject& plate = ctx.scene.CreateObject("Warning plate", &root);
    plate.GetTransform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    plate.AddComponent<MeshRenderer>(MeshBuilder::Box({r.width, 0.04f, 1.0f}),
                                     std::make_shared<Material>("Riser plate", Color{1.0f, 0.8f, 0.15f, 1.0f}));
    // Built below the road, switched off: it rises by its own height once the sensor switches it on.
    RiserParams params;
    // The start offset and dy cancel out, so a barrier of height 2 goes from -2 to 0. The speed
    // grows with the height (4 here), so tall and low barriers take equally long to rise.
    params.position = {0.0f, -r.height, 0.0f};
    params.dy = r.height;
    params.moveSpeed = 2.0f * r.height;
    params.size = {r.width, r.height, 0.8f};
    params.color = {0.9f, 0.25f, 0.2f, 1.0f};
    params.layer = LevelLayers::kObstacle;
    GameObject& riser = BuildRiser(ctx.scene, params, &root);
    // The child is found by name, so "Barrier" must match what BuildRiser calls it; otherwise
    // touching it would not fail the level. The child must also carry a BoxCollider.
    if (GameObject* barrier = riser.FindChild("Barrier")) {
        barrier->GetComponent<BoxCollider>()->isTrigger = true;
        FailOnTouch(*barrier);
    }
    GameObject& sensor = ctx.scene.CreateObject("Rise sensor", &root);
    // The root is already shifted by x, so -r.x brings the sensor back to the middle of the track,
    // where its full-width box catches the character on any line. At warn 14 the box, 1 deep,
    // covers 14.5 to 13.5 before the barrier.
    sensor.GetTransform().SetLocalPosition({-r.x, 1.5f, -r.warn});
    BoxCollider& box = sensor.AddComponent<BoxCollider>();
    box.size = {2.0f * kTrackHalfWidth, 3.0f, 1.0f};
    box.isTrigger = true;
    ActivateOnTriggerEnter& rise = sensor.AddComponent<ActivateOnTriggerEnter>();
    rise.target = riser;
    rise.collisionLayer = LayerMask::Of({LevelLayers::kPlayer});
}

std::optional<BotRole> RiserPiece::Sight(const GameObject& object) const {
    const GameObject* parent = object.Parent();
    // The obstacle layer alone is not enough, since sliders use it too; a MoveUp on the parent is
    // what tells a riser's barrier apart.
    if (object.Layer() != LevelLayers::kObstacle || !parent || !parent->GetComponent<MoveUp>()) return std::nullopt;
    return BotRole::Avoid;
}

float RiserPiece::AvoidHalfWidth(const GameObject& object) const {
    const BoxCollider* box = object.GetComponent<BoxCollider>();
    // Without a collider, falls back to half the default width of 3.
    return box ? box->size.x * 0.5f : 1.5f;
}

}  // namespace pindrow
