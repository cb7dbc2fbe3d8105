// The shared look of level pieces: one simple mesh and colour per pickup kind, and the run-out's
// step and diamond templates.
#include "content/levels/level_kit.h"

#include "content/levels/level_layers.h"
#include "ending/coin.h"
#include "ending/level_ending_multipl.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"

namespace pindrow {
namespace {

struct KindLook {
    Color color;
    const char* name;
};

// Tints a player reads at a glance; hair pickups take the colour of the level file instead.
constexpr std::array<KindLook, kPickupKindCount> kLooks = {{
    {{0.55f, 0.35f, 0.2f, 1.0f}, "long hair"},
    {{0.55f, 0.35f, 0.2f, 1.0f}, "short hair"},
    {{0.55f, 0.35f, 0.2f, 1.0f}, "undercut"},
    {{1.0f, 0.45f, 0.75f, 1.0f}, "skirt"},
    {{0.25f, 0.45f, 0.85f, 1.0f}, "jeans"},
    {{0.55f, 0.58f, 0.62f, 1.0f}, "dumbbell"},
    {{0.85f, 0.6f, 0.4f, 1.0f}, "doughnut"},
    {{1.0f, 0.85f, 0.2f, 1.0f}, "level end"},
    {{0.9f, 0.15f, 0.2f, 1.0f}, "high heel"},
    {{0.97f, 0.97f, 0.97f, 1.0f}, "sneaker"},
    {{0.45f, 0.2f, 0.6f, 1.0f}, "eggplant"},
    {{1.0f, 0.7f, 0.5f, 1.0f}, "peach"},
}};

constexpr float kPanelAlpha = 0.6f;

}  // namespace

LevelKit::LevelKit(Scene& scene) {
    box = MeshBuilder::Box();
    coinMesh = MeshBuilder::Cylinder(0.6f, 0.15f, 20);
    pickupMeshes = {
        MeshBuilder::Capsule(0.6f, 2.0f, 16, 6),           // long hair: a wig that falls down
        MeshBuilder::Sphere(0.75f, 16, 10),                // short hair: a close cap
        MeshBuilder::RoundedBox({1.4f, 0.9f, 1.2f}, 0.3f),  // undercut with its fringe
        MeshBuilder::Cone(0.9f, 1.3f, 20),                 // flared skirt
        MeshBuilder::Box({1.1f, 1.8f, 0.5f}),              // trousers
        MeshBuilder::Capsule(0.3f, 1.8f, 12, 4),           // dumbbell bar
        MeshBuilder::Cylinder(0.8f, 0.35f, 20),            // doughnut
        MeshBuilder::Box({0.5f, 6.0f, 0.5f}),              // arch pillar
        MeshBuilder::Cone(0.35f, 1.2f, 12),                // heel
        MeshBuilder::RoundedBox({0.7f, 0.5f, 1.4f}, 0.2f),  // sneaker
        MeshBuilder::Capsule(0.45f, 1.8f, 14, 5),          // eggplant
        MeshBuilder::Sphere(0.7f, 16, 10),                 // peach
    };
    for (PickupKind kind : kAllPickupKinds) {
        const KindLook& look = kLooks[Index(kind)];
        pickupMaterials[Index(kind)] = std::make_shared<Material>(look.name, look.color);
        auto panel = std::make_shared<Material>(std::string(look.name) + " panel",
                                                Color(look.color.r, look.color.g, look.color.b, kPanelAlpha));
        panel->blendMode = BlendMode::Transparent;
        panelMaterials[Index(kind)] = std::move(panel);
    }
    roadMaterial = std::make_shared<Material>("road", Color(0.82f, 0.84f, 0.88f, 1.0f));
    coinMaterial = std::make_shared<Material>("coin", Color(1.0f, 0.8f, 0.2f, 1.0f));
    obstacleMaterial = std::make_shared<Material>("obstacle", Color(0.85f, 0.15f, 0.15f, 1.0f));
    goalMaterial = std::make_shared<Material>("goal", Color(1.0f, 1.0f, 1.0f, 1.0f));
    archMaterial = pickupMaterials[Index(PickupKind::LevelEnd)];
    BuildRunOutTemplates(scene);
}

std::shared_ptr<Material> LevelKit::Tinted(Color color) {
    auto key = std::make_tuple(color.r, color.g, color.b, color.a);
    auto it = tinted.find(key);
    if (it != tinted.end()) return it->second;
    auto material = std::make_shared<Material>("tint", color);
    tinted.emplace(key, material);
    return material;
}

void LevelKit::BuildRunOutTemplates(Scene& scene) {
    // A floating step: a thin box the character runs over, a label and its confetti.
    GameObject& root = scene.CreateTemplate("run-out step");
    root.SetActive(false);
    root.SetLayer(LevelLayers::kRunOutStep);
    root.AddComponent<BoxCollider>();
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    root.AddComponent<MeshRenderer>(box, std::make_shared<Material>("step", Color(1.0f)));
    GameObject& label = scene.CreateObject("label", &root);
    label.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    GameObject& confetti = scene.CreateObject("confetti", &root);
    confetti.SetActive(false);
    confetti.AddComponent<ParticleSystem>();
    LevelEndingMultipl& step = root.AddComponent<LevelEndingMultipl>();
    step.text = label.AddComponent<Text>();
    step.rb = body;
    step.lvlEndConfetti = confetti;
    step.playerLayer = LayerMask::Of({LevelLayers::kPlayer});
    stepTemplate = step;

    // Diamonds in the gaps are coins.
    GameObject& gem = scene.CreateTemplate("run-out diamond");
    gem.SetLayer(LevelLayers::kCoin);
    gem.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    gem.AddComponent<SphereCollider>().isTrigger = true;
    gem.AddComponent<Coin>();
    gem.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.45f, 8, 6),
                                   std::make_shared<Material>("diamond", Color(0.45f, 0.85f, 1.0f, 1.0f)));
    diamondTemplate = gem;
}

}  // namespace pindrow
