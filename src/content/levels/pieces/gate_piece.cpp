// Reading a gate and building its pickups, panels, frames, labels and choice trigger.
#include "content/levels/pieces/gate_piece.h"

#include <string>

#include "character/choice_portal.h"
#include "content/levels/choice_gate_trigger.h"
#include "content/levels/level_kit.h"
#include "content/levels/level_layers.h"
#include "content/levels/pieces/piece_placement.h"
#include "content/levels/pieces/sky_piece.h"
#include "content/schema/color_palette.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {
namespace {

// Builds a gate of pickups side by side, each with a coloured panel, a frame and a label, and
// supplies the position field and pickup schema as functions other pieces can use. Read turns the
// JSON into a LevelGate and Build hands it to BuildGate. Pickups go under a group of their own,
// while panels and frames hang from the gate's root, so removing the group leaves the panels
// standing. A choice gate also gets a portal on the root and a trigger across the track, which
// holds a reference to that portal.
constexpr glm::vec3 kPanelSize{2.8f, 4.0f, 0.15f};
// The panel and its frame stand a little behind the pickup; the frame's bars are this thick.
constexpr float kPanelBehind = 0.6f;
constexpr float kFrameBar = 0.22f;
// The label's centre above the frame's top.
constexpr float kLabelAbove = 0.85f;
// The choice trigger stands behind the pickups, so the pickup is always taken first.
constexpr float kChoiceTriggerDepth = 0.5f;
constexpr float kChoiceTriggerBehind = 1.75f;

// Made from kAllPickupKinds, so the schema's choices follow that list without a second one to keep
// up.
std::vector<std::string> KindNames() {
    std::vector<std::string> names;
    for (PickupKind k : kAllPickupKinds) names.emplace_back(PickupKindName(k));
    return names;
}

void BuildGate(Scene& scene, LevelKit& kit, GameObject& parent, const LevelGate& gate, const TrackPath& path,
               int index) {
    GameObject& root = scene.CreateObject("gate " + std::to_string(index), &parent);
    Place(root, path.At(gate.at));
    // The pickups share a parent: taking a hair pickup removes the whole group.
    GameObject& group = scene.CreateObject("pickups", &root);
    const int count = static_cast<int>(gate.pickups.size());
    std::vector<Ref<MeshRenderer>> panels;
    for (int i = 0; i < count; ++i) {
        const GatePickup& piece = gate.pickups[static_cast<std::size_t>(i)];
        const float x = GatePickupOffset(count, i);
        GameObject& pickup = BuildPickup(scene, kit, group, piece, x);
        // The colour is taken from the finished pickup's material, so the panel and frame match
        // whatever BuildPickup settled on. This needs a MeshRenderer with a material on the pickup
        // itself.
        const Color color = pickup.GetComponent<MeshRenderer>()->SharedMaterial()->BaseColor();
        GameObject& panel = scene.CreateObject("panel " + std::to_string(i), &root);
        panel.GetTransform().SetLocalPosition({x, kPanelSize.y * 0.5f, kPanelBehind});
        panel.GetTransform().SetLocalScale(kPanelSize);
        panels.emplace_back(panel.AddComponent<MeshRenderer>(kit.box, kit.Panel(color)));
        // The frame around the panel, in the pickup's colour, a shade darker.
        const auto frame = kit.Tinted(Color(color.r * kit.Style().frameShade, color.g * kit.Style().frameShade,
                                            color.b * kit.Style().frameShade, 1.0f));
        for (float side : {-1.0f, 1.0f}) {
            GameObject& post = scene.CreateObject("frame post", &root);
            // Each post stands just outside the panel: half of 2.8 plus half of 0.22 puts its
            // centre 1.51 from the pickup's x.
            post.GetTransform().SetLocalPosition({x + side * (kPanelSize.x * 0.5f + kFrameBar * 0.5f), kPanelSize.y * 0.5f, kPanelBehind});
            post.GetTransform().SetLocalScale({kFrameBar, kPanelSize.y + kFrameBar, kFrameBar});
            post.AddComponent<MeshRenderer>(kit.box, frame);
        }
        GameObject& beam = scene.CreateObject("frame beam", &root);
        beam.GetTransform().SetLocalPosition({x, kPanelSize.y + kFrameBar * 0.5f, kPanelBehind});
        // Wide enough to cover both posts: 2.8 plus twice 0.22 is 3.24.
        beam.GetTransform().SetLocalScale({kPanelSize.x + 2.0f * kFrameBar, kFrameBar, kFrameBar});
        beam.AddComponent<MeshRenderer>(kit.box, frame);
        // The label rides on the pickup, so it goes when the pickup is taken.
        const float labelScale = count <= 2 ? kit.Style().wideLabelScale : 1.0f;
        // The label is a child of the pickup, so the pickup's height is taken off again. At scale
        // 1 its centre ends up 4.85 above the gate's base, and a larger label is raised in
        // proportion.
        kit.AddLabel(scene, pickup, LevelKit::Label(piece.kind), {0.0f, kPanelSize.y + kLabelAbove * labelScale - kPickupHeight, kPanelBehind},
                     labelScale);
    }
    // A gate without a choice ends here, with no portal and no trigger across the track.
    if (!gate.choice) return;
    ChoicePortal& portal = root.AddComponent<ChoicePortal>();
    portal.disableObjects = {Ref<GameObject>(group)};
    portal.transparentMeshes = panels;
    GameObject& across = scene.CreateObject("choice trigger", &root);
    across.SetLayer(LevelLayers::kGateTrigger);
    // With a depth of 0.5 centred at 1.75, the trigger begins 1.5 behind the pickups and ends at
    // 2.
    across.GetTransform().SetLocalPosition({0.0f, kPickupHeight, kChoiceTriggerBehind});
    BoxCollider& box = across.AddComponent<BoxCollider>();
    // As wide as the whole track, so the runner can't pass beside it on the way through.
    box.size = {2.0f * kTrackHalfWidth, kPickupTrigger.y, kChoiceTriggerDepth};
    box.isTrigger = true;
    ChoiceGateTrigger& trigger = across.AddComponent<ChoiceGateTrigger>();
    trigger.portal = portal;
    trigger.playerLayer = LayerMask::Of({LevelLayers::kPlayer});
}

}  // namespace

// Two pickups stand at -2.5 and 2.5, three at -3.3, 0 and 3.3. A framed panel is 3.24 wide, so
// three of them leave gaps of 0.06, and the outer frames reach 4.92, just inside the track's half
// width of 5. Wider panels would overlap.
float GatePickupOffset(int count, int index) {
    if (count <= 1) return 0.0f;
    if (count == 2) return index == 0 ? -2.5f : 2.5f;
    return -3.3f + 3.3f * static_cast<float>(index);
}

// The number schema is shared by every caller, and only the meaning differs from piece to piece.
SchemaField AtField(const char* meaning) {
    static const SchemaRef at = schema::Number(0.0, kMaxTrackLength, "a distance along the track");
    return schema::Required("at", at, meaning);
}

// Whether the colour may be left out depends on the kind, which the schema doesn't express;
// GatePiece::Read checks it.
SchemaRef PickupSchema() {
    static const SchemaRef node = schema::Named(
        "pickup", schema::Object({schema::Required("kind", schema::Choice(KindNames(), "a pickup kind"), "what taking it changes"),
                                  schema::Optional("color", LevelColorSchema(), nullptr,
                                                   "the hair colour it gives (required for hair kinds), else its tint")},
                                 "a pickup with a kind"));
    return node;
}

SchemaRef GatePiece::Schema() const {
    static const SchemaRef node = schema::Object(
        {AtField("where the gate stands"),
         schema::Optional("choice", schema::Bool(), false, "taking one pickup fades the panels and removes the others"),
         schema::Required("pickups", schema::Array(PickupSchema(), 2, 3, "a list of 2 or 3 pickups side by side"), "left to right")},
        "a gate");
    return node;
}

std::any GatePiece::Read(const nlohmann::json& value, const std::string& path, PieceReadContext& ctx) const {
    LevelGate gate;
    bool ok = true;
    const std::optional<float> at = ctx.At(value, path, "a gate");
    ok = at.has_value();
    gate.choice = Schema()->ValueOf(value, "choice").get<bool>();
    const nlohmann::json& pickups = value.at("pickups");
    for (std::size_t k = 0; k < pickups.size(); ++k) {
        const nlohmann::json& p = pickups[k];
        GatePickup pickup;
        // Dereferenced without a test because the schema admits only names from KindNames, so Read
        // must not be given a value that hasn't been checked against it.
        pickup.kind = *PickupKindFromName(p.at("kind").get<std::string>());
        if (p.contains("color")) {
            pickup.color = ColorValue(p.at("color"));
        } else if (IsHairKind(pickup.kind)) {
            ctx.checker.Fault(JsonPointer(path + "/pickups", k) + "/color", "the hair colour this pickup gives (missing field)");
            ok = false;
        }
        gate.pickups.push_back(pickup);
    }
    // Reached after all pickups are read, so each missing hair colour is reported, not just the
    // first.
    if (!ok) return {};
    gate.at = *at;
    return gate;
}

void GatePiece::Build(PieceBuildContext& ctx, const std::any& value) const {
    BuildGate(ctx.scene, ctx.kit, ctx.parent, std::any_cast<const LevelGate&>(value), ctx.path, ctx.index);
}

}  // namespace pindrow
