// Reading and building sweeping water jets.
#include "content/levels/pieces/jet_piece.h"

#include <memory>
#include <string>

#include "content/levels/level_layers.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/prop_piece_kit.h"
#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "props/jet_sweep.h"
#include "props/prop_kit.h"
#include "props/water_beam.h"

namespace pindrow {

// Reads a jet entry into a LevelJet, then builds a nozzle beside the track, a water beam aimed
// across it and a hidden label, all under one root. Build creates the beam and label first and
// hands both to the JetSweep on the root, together with the swing settings from the entry. The
// sign of the side decides where the root stands and which way the beam points.
SchemaRef JetPiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the nozzle stands"),
         schema::Optional("side", schema::Choice({"left", "right"}, "a side"), "right", "the edge of the track it stands on"),
         schema::Optional("sweep", schema::Number(0.0, 60.0, "an angle in degrees"), 30, "how far the jet swings to either side"),
         schema::Optional("speed", schema::Number(0.05, 2.0, "swings per second"), 0.35, "full swings a second"),
         schema::Optional("phase", schema::Number(0.0, 1.0, "a share of a swing"), 0, "where in its swing it starts")},
        "a jet");
    return node;
}

std::any JetPiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    const std::optional<float> at = ctx.At(value, path, "a jet");
    // Only the distance is checked against the track here; the other fields rely on the schema's
    // ranges and defaults.
    if (!at) return {};
    LevelJet j;
    j.at = *at;
    // The side becomes a sign so that Build can multiply with it: -1 for left, 1 for right.
    j.side = Schema()->ValueOf(value, "side").get<std::string>() == "left" ? -1 : 1;
    j.sweep = NumberField(*Schema(), value, "sweep");
    j.speed = NumberField(*Schema(), value, "speed");
    j.phase = NumberField(*Schema(), value, "phase");
    return j;
}

void JetPiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    const LevelJet& j = std::any_cast<const LevelJet&>(value);
    const float side = static_cast<float>(j.side);
    // The root stands 0.4 outside the edge, so the nozzle's position and the beam's length both
    // depend on this offset.
    GameObject& root = PropPieceRoot(ctx, "jet " + std::to_string(ctx.index), j.at, side * (kTrackHalfWidth + 0.4f));
    GameObject& nozzle = ctx.scene.CreateObject("Nozzle", &root);
    nozzle.GetTransform().SetLocalPosition({0.0f, 0.7f, 0.0f});
    nozzle.AddComponent<MeshRenderer>(MeshBuilder::Box({0.8f, 1.4f, 0.8f}),
                                      std::make_shared<Material>("Jet nozzle", Color{0.25f, 0.45f, 0.8f, 1.0f}));
    // The jet points across the track, toward the other edge.
    WaterBeamParams params;
    params.position = {0.0f, 1.1f, 0.0f};
    params.forward = {-side, 0.0f, 0.0f};
    // With a half width of 5 the beam starts 5.4 from the middle and is 11 long, so straight
    // across it reaches 0.6 past the far edge. Swung by 60 degrees it covers only 5.5 sideways,
    // just past the middle.
    params.maxLength = 2.0f * kTrackHalfWidth + 1.0f;
    params.laserScale = 0.55f;
    params.characterWater = true;
    params.waterLayer = LayerMask::Of({LevelLayers::kPlayer, LevelLayers::kObstacle});
    GameObject& jet = BuildWaterBeam(ctx.scene, params, &root);

    // "Soaked!" over the shoved character: a small world-space canvas, hidden until then.
    GameObject& label = ctx.scene.CreateObject("Soaked label", &root);
    label.SetActive(false);
    // Canvas units are scaled down to world size: 420 by 120 becomes about 5 by 1.4 units under an
    // unscaled root.
    label.GetTransform().SetLocalScale(glm::vec3(0.012f));
    Canvas& canvas = label.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    canvas.sortingOrder = 2;
    label.AddComponent<RectTransform>().SetSizeDelta({420.0f, 120.0f});
    GameObject& textObject = ctx.scene.CreateObject("Soaked text", &label);
    RectTransform& textRect = textObject.AddComponent<RectTransform>();
    textRect.SetSizeDelta({420.0f, 120.0f});
    Text& text = textObject.AddComponent<Text>();
    text.SetText("Soaked!");
    text.SetFontSize(84.0f);
    text.SetFontStyle(FontStyle::Bold);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor({0.55f, 0.85f, 1.0f, 1.0f});
    text.raycastTarget = false;

    JetSweep& sweep = root.AddComponent<JetSweep>();
    // Relies on BuildWaterBeam returning the object that itself carries the WaterBeam.
    sweep.beam = *jet.GetComponent<WaterBeam>();
    // The same resting direction as params.forward, given as an angle: a yaw of -90 turns +z to
    // -x, which is across the track from the right side. Change the two together.
    sweep.baseYaw = side > 0.0f ? -90.0f : 90.0f;
    sweep.sweepDegrees = j.sweep;
    sweep.sweepSpeed = j.speed;
    sweep.phase = j.phase;
    // Narrower than the beam's own mask, which also holds obstacles.
    sweep.runnerLayer = LayerMask::Of({LevelLayers::kPlayer});
    sweep.label = label;
}

}  // namespace pindrow
