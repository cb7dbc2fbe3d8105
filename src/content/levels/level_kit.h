// LevelKit: what every level template of a scene shares — the look of the track (a soft road slab
// with darker rails and cross stripes), the pickups (each kind a small model
// of its own shape and colour that turns in its gate, with a label above the gate), coins,
// obstacles, markers, and the run-out's step and diamond templates. Built once per scene in the
// asset container; every tuned value is in TrackStyle. Leans on the mesh builder, materials,
// physics colliders, world-space UI and the run-out components.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "content/levels/pickup_kind.h"
#include "platform/core/game_object.h"
#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace pindrow {

class Scene;
class LevelEndingMultipl;

// The tuned look of the track pieces (assets/tuning.json "track" may override each value).
struct TrackStyle {
    // The road's top, its cross stripes, the slab's sides and the edge rails.
    Color road{0.80f, 0.78f, 0.93f, 1.0f};
    Color roadStripe{0.72f, 0.69f, 0.89f, 1.0f};
    Color roadSide{0.52f, 0.46f, 0.78f, 1.0f};
    Color rail{0.40f, 0.33f, 0.68f, 1.0f};
    float railWidth = 0.4f;
    float railHeight = 0.3f;
    // How deep the road's slab reaches below its top.
    float slabDepth = 1.6f;
    // A stripe `stripeLength` long every `stripeSpacing` along the road.
    float stripeSpacing = 9.0f;
    float stripeLength = 3.0f;
    // The open water's wave crests, their colour mixed with the level's lower sky colour by
    // waterSkyMix; a waterDepth of 0 leaves the water out, and waterMargin is no longer used.
    Color water{0.32f, 0.62f, 0.88f, 1.0f};
    float waterSkyMix = 0.35f;
    float waterDepth = 18.0f;
    float waterMargin = 260.0f;
    // The run-out floor.
    Color runOutFloor{0.74f, 0.71f, 0.91f, 1.0f};
    // Coins, gems and pickups turn (degrees per second); pickups swing and bob in their gates.
    Color coin{1.0f, 0.78f, 0.15f, 1.0f};
    Color coinFace{0.96f, 0.6f, 0.08f, 1.0f};
    float coinSpin = 150.0f;
    float pickupSwing = 35.0f;
    float pickupBob = 0.15f;
    // Size of the pickup models.
    float pickupScale = 1.25f;
    // Fail obstacles: a red barrier with white bands.
    Color obstacle{0.9f, 0.18f, 0.25f, 1.0f};
    Color obstacleBand{1.0f, 1.0f, 1.0f, 1.0f};
    // Gates: the frame is the pickup's colour darkened by frameShade, the panel behind it
    // translucent.
    float frameShade = 0.75f;
    float panelAlpha = 0.35f;
    // The panel's colour is the pickup's, lightened toward white by this share, so that dark
    // hair still stands out in front of it.
    float panelLighten = 0.55f;
    // The label above a gate's pickup: world units per canvas unit, text size, colours.
    float labelScale = 0.01f;
    float labelSize = 50.0f;
    // How much larger the labels of a gate with two pickups are (they stand further apart).
    float wideLabelScale = 1.45f;
    Color labelText{1.0f, 1.0f, 1.0f, 1.0f};
    Color labelBack{0.16f, 0.11f, 0.3f, 0.78f};
    // The finish line's checks and the level-end arch.
    Color goalLight{1.0f, 1.0f, 1.0f, 1.0f};
    Color goalDark{0.16f, 0.14f, 0.22f, 1.0f};
    Color arch{1.0f, 0.8f, 0.25f, 1.0f};
    // The run-out gems and the text on each step.
    Color gem{0.45f, 0.88f, 1.0f, 1.0f};
    Color stepText{1.0f, 1.0f, 1.0f, 1.0f};
    float stepTextSize = 40.0f;
};

class LevelKit {
public:
    // Builds the shared meshes, materials and run-out templates in `scene`'s asset container.
    explicit LevelKit(Scene& scene, TrackStyle style = {});

    const TrackStyle& Style() const { return style; }

    // The default material of a pickup kind; a pickup's own renderer carries it (or its hair
    // colour), for the character and the bot to read.
    const std::shared_ptr<Material>& PickupMaterial(PickupKind kind) const { return pickupMaterials[Index(kind)]; }
    // The kind's colour (hair kinds: the colour they default to).
    Color KindColor(PickupKind kind) const;
    // A shared opaque material of colour `color` (one per colour; pickups read their colour from it).
    std::shared_ptr<Material> Tinted(Color color);
    // A shared translucent material of colour `color` at the panel alpha, for gate panels.
    std::shared_ptr<Material> Panel(Color color);
    // The short label of a pickup in a gate ("Long hair", "Skirt", … "Man" for the eggplant).
    static const char* Label(PickupKind kind);

    // Puts the visible model of a pickup of `kind` (coloured `color`) under `pickup`: a pivot
    // that swings and bobs with the kind's parts. The parts have no colliders and no layer.
    void DressPickup(Scene& scene, GameObject& pickup, PickupKind kind, Color color);
    // A gate label: a world-space canvas at `localPosition` under `parent`, upright and tilted
    // back a little toward the camera, with `text` on a dark rounded plate; `scale` enlarges it
    // where the gate has room (fewer pickups).
    void AddLabel(Scene& scene, GameObject& parent, const std::string& text, glm::vec3 localPosition, float scale = 1.0f);
    // Puts the spinning gold disc of a coin under `coin`.
    void DressCoin(Scene& scene, GameObject& coin);

    // A unit box, scaled into road pieces, panels, obstacles and markers.
    std::shared_ptr<Mesh> box;
    // Materials of the road, its slab and rails, the run-out floor and the level-end arch.
    std::shared_ptr<Material> roadMaterial;
    std::shared_ptr<Material> stripeMaterial;
    std::shared_ptr<Material> sideMaterial;
    std::shared_ptr<Material> railMaterial;
    std::shared_ptr<Material> runOutFloorMaterial;
    std::shared_ptr<Material> obstacleMaterial;
    std::shared_ptr<Material> obstacleBandMaterial;
    std::shared_ptr<Material> goalMaterial;
    std::shared_ptr<Material> goalDarkMaterial;
    std::shared_ptr<Material> archMaterial;

    // The run-out's templates (inactive step root: copies are set up before their hooks run).
    Ref<LevelEndingMultipl> stepTemplate;
    Ref<GameObject> diamondTemplate;

private:
    // One part of a pickup's model: a mesh placed under the pivot.
    struct Part {
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
        glm::vec3 position{0.0f};
        glm::vec3 degrees{0.0f};
        glm::vec3 scale{1.0f};
    };
    static std::size_t Index(PickupKind kind) { return static_cast<std::size_t>(kind); }
    void BuildMeshes();
    void BuildRunOutTemplates(Scene& scene);
    std::vector<Part> PartsOf(PickupKind kind, Color color);

    TrackStyle style;
    std::array<std::shared_ptr<Material>, kPickupKindCount> pickupMaterials;
    std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> tinted;
    std::map<std::tuple<float, float, float, float>, std::shared_ptr<Material>> panels;
    // The shapes the pickup models are made of.
    std::shared_ptr<Mesh> sphere, capsule, cylinder, cone, roundedBox, torus, disc, gem;
};

}  // namespace pindrow
