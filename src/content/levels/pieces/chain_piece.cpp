// Reading and building swinging hoses.
#include "content/levels/pieces/chain_piece.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/prop_piece_kit.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "props/prop_kit.h"
#include "props/snake_parts.h"

namespace pindrow {

namespace {

// Builds a hose that hangs from a gantry and trails a nozzle sliding from side to side. Read fills
// a LevelChain and rejects a swing that would carry the nozzle off the track. Build puts a beam, a
// mover and a chain under one root at the piece's distance, so their positions are local to that
// point of the track. The mover has to be built before the chain is linked, because its "Prop"
// child is both what fails the level on touch and what the hose follows.
constexpr float kGantryHeight = 6.0f;
constexpr float kNozzleHeight = 0.8f;

}  // namespace

SchemaRef ChainPiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the hose hangs"),
         schema::Optional("x", schema::Number(-3.0, 3.0, "a sideways offset"), 0, "the middle of the nozzle's swing"),
         schema::Optional("swing", schema::Number(0.5, 4.0, "a distance"), 3, "how far the nozzle swings to either side"),
         schema::Optional("speed", schema::Number(0.05, 2.0, "passes per second"), 0.4, "one pass takes 1 / speed seconds"),
         schema::Optional("parts", schema::Integer(2, 24, "a count"), 12, "links of the hose")},
        "a chain");
    return node;
}

std::any ChainPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "a chain");
    LevelChain c;
    c.x = NumberField(*Schema(), value, "x");
    c.swing = NumberField(*Schema(), value, "swing");
    c.speed = NumberField(*Schema(), value, "speed");
    c.parts = Schema()->ValueOf(value, "parts").get<int>();
    // Without a position the read ends here, so the swing isn't checked until the position is
    // right.
    if (!at) return {};
    // The schema bounds x and swing separately, but their sum matters: x 1 with swing 3 reaches 4
    // and passes, x 2 with swing 3 reaches 5 and is a fault. An omitted swing counts as its
    // default of 3, so x 2 alone is a fault too, and the message then shows that default.
    if (std::abs(c.x) + c.swing > kTrackHalfWidth - 0.5f) {
        ctx.checker.Fault(path + "/swing", "a swing that keeps the nozzle on the track (|x| + swing at most 4.5)",
                          ctx.checker.Found(Schema()->ValueOf(value, "swing"), path + "/swing"));
        return {};
    }
    c.at = *at;
    return c;
}

std::size_t ChainPiece::Weight(const std::any& value) const {
    return static_cast<std::size_t>(std::any_cast<const LevelChain&>(value).parts) + 4;
}

void ChainPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelChain& c = std::any_cast<const LevelChain&>(value);
    GameObject& root = PropPieceRoot(ctx, "chain " + std::to_string(ctx.index), c.at);
    // The gantry over the track the hose hangs from.
    GameObject& beam = ctx.scene.CreateObject("Gantry", &root);
    // The beam is 0.4 thick, so a centre 0.2 above the gantry height puts its underside at 6,
    // where the hose's first link is fixed.
    beam.GetTransform().SetLocalPosition({0.0f, kGantryHeight + 0.2f, 0.0f});
    beam.AddComponent<MeshRenderer>(MeshBuilder::Box({2.0f * kTrackHalfWidth + 1.0f, 0.4f, 0.4f}),
                                    std::make_shared<Material>("Gantry", Color{0.35f, 0.38f, 0.45f, 1.0f}));
    // The nozzle slides across the track; touching it fails the level.
    MoverParams nozzle;
    nozzle.left = {c.x - c.swing, kNozzleHeight, 0.0f};
    nozzle.right = {c.x + c.swing, kNozzleHeight, 0.0f};
    // In passes per second, not units: 0.4 gives one pass from left to right in 2.5 seconds,
    // however wide the swing is.
    nozzle.moveSpeed = c.speed;
    nozzle.size = {1.2f, 1.2f, 1.2f};
    nozzle.color = {0.95f, 0.3f, 0.2f, 1.0f};
    nozzle.layer = LevelLayers::kObstacle;
    nozzle.trigger = true;
    GameObject& mover = BuildMover(ctx.scene, nozzle, &root);
    // Found by name, so the mover must keep calling its body "Prop". If there is none, the touch
    // handler and the hose's link are both left out.
    GameObject* head = mover.FindChild("Prop");
    if (head) FailOnTouch(*head);
    // The hose from the gantry to the nozzle, lagging behind it.
    ChainParams hose;
    hose.first = {c.x, kGantryHeight, 0.0f};
    hose.target = {c.x, kNozzleHeight, 0.0f};
    hose.parts = c.parts;
    hose.minDistance = 1.0f;
    hose.followSpeed = 10.0f;
    hose.partRadius = 0.18f;
    hose.color = {0.2f, 0.55f, 0.95f, 1.0f};
    GameObject& chain = BuildChain(ctx.scene, hose, &root);
    // Ties the hose's end to the moving nozzle; hose.target above is a fixed point at the middle
    // of the swing.
    if (SnakeParts* parts = chain.GetComponent<SnakeParts>(); parts && head) parts->targetPart = *head;
}

}  // namespace pindrow
