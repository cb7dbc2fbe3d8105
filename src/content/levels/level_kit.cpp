// The shared look of level pieces: a small model per pickup kind, the coin, the gate label and
// the run-out's step and diamond templates.
#include "content/levels/level_kit.h"

#include <cmath>

#include "content/levels/hover.h"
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
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "props/rotate.h"

namespace pindrow {
namespace {

struct KindLook {
    Color color;
    const char* name;
    const char* label;
};

// Colours a player reads at a glance; hair pickups take the colour of the level file instead.
constexpr std::array<KindLook, kPickupKindCount> kLooks = {{
    {{0.55f, 0.35f, 0.2f, 1.0f}, "long hair", "Long hair"},
    {{0.55f, 0.35f, 0.2f, 1.0f}, "short hair", "Short hair"},
    {{0.55f, 0.35f, 0.2f, 1.0f}, "undercut", "Undercut"},
    {{1.0f, 0.42f, 0.72f, 1.0f}, "skirt", "Skirt"},
    {{0.22f, 0.42f, 0.85f, 1.0f}, "jeans", "Jeans"},
    // The dumbbell in a bright gym colour: dark weights on a bar across the track read as a barrier.
    {{0.12f, 0.8f, 0.62f, 1.0f}, "dumbbell", "Muscle"},
    {{0.88f, 0.62f, 0.36f, 1.0f}, "doughnut", "Slim"},
    {{1.0f, 0.8f, 0.25f, 1.0f}, "level end", "Finish"},
    {{0.92f, 0.12f, 0.2f, 1.0f}, "high heel", "Heels"},
    {{0.98f, 0.98f, 0.98f, 1.0f}, "sneaker", "Sneakers"},
    {{0.5f, 0.22f, 0.68f, 1.0f}, "eggplant", "Man"},
    {{1.0f, 0.62f, 0.45f, 1.0f}, "peach", "Woman"},
}};

// Fixed accents of the pickup models.
constexpr Color kLeafGreen{0.3f, 0.7f, 0.3f, 1.0f};
constexpr Color kStemBrown{0.45f, 0.3f, 0.18f, 1.0f};
constexpr Color kSteel{0.78f, 0.8f, 0.84f, 1.0f};
constexpr Color kIcing{1.0f, 0.5f, 0.75f, 1.0f};
constexpr Color kSole{0.62f, 0.64f, 0.7f, 1.0f};
constexpr Color kSneakerStripe{0.2f, 0.55f, 1.0f, 1.0f};
constexpr Color kBelt{0.35f, 0.24f, 0.15f, 1.0f};
constexpr Color kSkin{0.98f, 0.8f, 0.68f, 1.0f};
constexpr Color kEyes{0.16f, 0.14f, 0.2f, 1.0f};
constexpr Color kCollar{0.96f, 0.97f, 1.0f, 1.0f};
// Degrees the dumbbell leans from level.
constexpr float kDumbbellSlant = 28.0f;

// The label plate, in canvas units.
constexpr glm::vec2 kLabelPlate{310.0f, 76.0f};
// The run-out step's tile, in the step's own units (the step is 1 tall, scaled to 0.1): from
// its body's bottom to 2.2 above its centre.
constexpr float kStepTileCentre = 0.85f;
constexpr float kStepTileHeight = 2.7f;

// The gate label leans back toward the camera, which looks down on it.
constexpr float kLabelTilt = 15.0f;

Color Shade(Color c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

// A ring doughnut around y: `major` from the axis to the tube's centre, `minor` the tube's radius.
std::shared_ptr<Mesh> Torus(float major, float minor, int segments, int sides) {
    auto mesh = std::make_shared<Mesh>("torus");
    std::vector<glm::vec3> vertices, normals;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> triangles;
    for (int i = 0; i <= segments; ++i) {
        const float u = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        for (int j = 0; j <= sides; ++j) {
            const float v = 6.2831853f * static_cast<float>(j) / static_cast<float>(sides);
            const glm::vec3 n{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
            vertices.push_back(glm::vec3(major * std::cos(u), 0.0f, major * std::sin(u)) + minor * n);
            normals.push_back(n);
            uv.emplace_back(static_cast<float>(i) / static_cast<float>(segments), static_cast<float>(j) / static_cast<float>(sides));
        }
    }
    const auto row = static_cast<uint32_t>(sides + 1);
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        for (uint32_t j = 0; j < static_cast<uint32_t>(sides); ++j) {
            const uint32_t a = i * row + j, b = (i + 1) * row + j, c = (i + 1) * row + j + 1, d = i * row + j + 1;
            // Outward: the tube's direction (v) crossed with the way around the axis (u).
            triangles.insert(triangles.end(), {a, d, c, a, c, b});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUv(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateBounds();
    return mesh;
}

GameObject& Child(Scene& scene, GameObject& parent, const char* name, glm::vec3 position, glm::vec3 degrees = glm::vec3(0.0f),
                  glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject& o = scene.CreateObject(name, &parent);
    Transform& t = o.GetTransform();
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(degrees);
    t.SetLocalScale(scale);
    return o;
}

}  // namespace

LevelKit::LevelKit(Scene& scene, TrackStyle styleIn) : style(styleIn) {
    BuildMeshes();
    for (PickupKind kind : kAllPickupKinds) {
        const KindLook& look = kLooks[Index(kind)];
        pickupMaterials[Index(kind)] = std::make_shared<Material>(look.name, look.color);
    }
    roadMaterial = Tinted(style.road);
    stripeMaterial = Tinted(style.roadStripe);
    sideMaterial = Tinted(style.roadSide);
    railMaterial = Tinted(style.rail);
    runOutFloorMaterial = Tinted(style.runOutFloor);
    obstacleMaterial = Tinted(style.obstacle);
    obstacleBandMaterial = Tinted(style.obstacleBand);
    goalMaterial = Tinted(style.goalLight);
    goalDarkMaterial = Tinted(style.goalDark);
    archMaterial = Tinted(style.arch);
    BuildRunOutTemplates(scene);
}

void LevelKit::BuildMeshes() {
    box = MeshBuilder::Box();
    sphere = MeshBuilder::Sphere(0.5f, 18, 12);
    capsule = MeshBuilder::Capsule(0.5f, 2.0f, 16, 6);
    cylinder = MeshBuilder::Cylinder(0.5f, 1.0f, 20);
    cone = MeshBuilder::Cone(0.5f, 1.0f, 24);
    roundedBox = MeshBuilder::RoundedBox(glm::vec3(1.0f), 0.3f, 3);
    torus = Torus(0.6f, 0.28f, 24, 12);
    disc = MeshBuilder::Cylinder(0.6f, 0.16f, 24);
    // Four sides and two rings of a sphere make a cut gem.
    gem = MeshBuilder::Sphere(0.5f, 4, 2);
}

Color LevelKit::KindColor(PickupKind kind) const { return kLooks[Index(kind)].color; }

const char* LevelKit::Label(PickupKind kind) { return kLooks[Index(kind)].label; }

std::shared_ptr<Material> LevelKit::Tinted(Color color) {
    auto key = std::make_tuple(color.r, color.g, color.b, color.a);
    auto it = tinted.find(key);
    if (it != tinted.end()) return it->second;
    auto material = std::make_shared<Material>("tint", color);
    tinted.emplace(key, material);
    return material;
}

std::shared_ptr<Material> LevelKit::Panel(Color color) {
    const float w = style.panelLighten;
    color = Color(color.r + (1.0f - color.r) * w, color.g + (1.0f - color.g) * w, color.b + (1.0f - color.b) * w, style.panelAlpha);
    auto key = std::make_tuple(color.r, color.g, color.b, color.a);
    auto it = panels.find(key);
    if (it != panels.end()) return it->second;
    auto material = std::make_shared<Material>("panel", color);
    material->blendMode = BlendMode::Transparent;
    panels.emplace(key, material);
    return material;
}

std::vector<LevelKit::Part> LevelKit::PartsOf(PickupKind kind, Color color) {
    // Hair is worn by a head with two eyes, so that a wig reads as hair and not as a ball.
    auto WithHead = [this](std::vector<Part> hair) {
        std::vector<Part> parts{{sphere, Tinted(kSkin), {}, {}, glm::vec3(1.2f)},
                                {sphere, Tinted(kEyes), {-0.2f, -0.05f, -0.55f}, {}, glm::vec3(0.12f)},
                                {sphere, Tinted(kEyes), {0.2f, -0.05f, -0.55f}, {}, glm::vec3(0.12f)}};
        parts.insert(parts.end(), hair.begin(), hair.end());
        return parts;
    };
    const auto main = Tinted(color);
    const auto dark = Tinted(Shade(color, 0.72f));
    switch (kind) {
        case PickupKind::Hair:  // a head wearing long hair that frames the face and falls below the chin
            return WithHead({{sphere, main, {0.0f, 0.3f, 0.05f}, {}, {1.32f, 0.85f, 1.32f}},
                             {capsule, main, {0.0f, -0.4f, 0.28f}, {}, {1.4f, 0.72f, 0.6f}}});
        case PickupKind::ShortHair:  // a head with a close cap
            return WithHead({{sphere, main, {0.0f, 0.26f, 0.04f}, {}, {1.3f, 0.85f, 1.3f}}});
        case PickupKind::LesbianHair:  // shaved sides under a short top and a fringe swept to one side
            return WithHead({{sphere, Tinted(Shade(color, 0.5f)), {0.0f, 0.2f, 0.03f}, {}, {1.25f, 0.78f, 1.26f}},
                             {sphere, main, {0.08f, 0.48f, 0.05f}, {}, {1.05f, 0.55f, 1.12f}},
                             {roundedBox, main, {-0.15f, 0.34f, -0.5f}, {0.0f, 0.0f, 25.0f}, {0.9f, 0.24f, 0.3f}}});
        case PickupKind::Skirt:  // a flared cone under a waistband
            return {{cone, main, {0.0f, -0.05f, 0.0f}, {}, {2.1f, 1.6f, 2.1f}},
                    {cylinder, dark, {0.0f, 0.55f, 0.0f}, {}, {0.72f, 0.24f, 0.72f}}};
        case PickupKind::Jeans:  // trousers: a waist and two legs
            return {{roundedBox, main, {0.0f, 0.75f, 0.0f}, {}, {1.25f, 0.45f, 0.55f}},
                    {roundedBox, main, {-0.33f, -0.2f, 0.0f}, {0.0f, 0.0f, -4.0f}, {0.56f, 1.7f, 0.52f}},
                    {roundedBox, main, {0.33f, -0.2f, 0.0f}, {0.0f, 0.0f, 4.0f}, {0.56f, 1.7f, 0.52f}},
                    {box, Tinted(kBelt), {0.0f, 0.92f, 0.0f}, {}, {1.27f, 0.1f, 0.57f}}};
        case PickupKind::Muscle: {  // a dumbbell held up at a slant: a steel bar, two heavy weights with white collars
            std::vector<Part> parts{{cylinder, Tinted(kSteel), {}, {0.0f, 0.0f, 90.0f}, {0.2f, 1.9f, 0.2f}},
                                    {cylinder, main, {-0.72f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 0.32f, 1.0f}},
                                    {cylinder, main, {0.72f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, {1.0f, 0.32f, 1.0f}},
                                    {cylinder, Tinted(kCollar), {-0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, {0.7f, 0.14f, 0.7f}},
                                    {cylinder, Tinted(kCollar), {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, {0.7f, 0.14f, 0.7f}}};
            // Slanted, it reads as a thing to take rather than a bar across the way.
            const float slant = glm::radians(kDumbbellSlant);
            for (Part& part : parts) {
                const glm::vec3 p = part.position;
                part.position = {p.x * std::cos(slant) - p.y * std::sin(slant), p.x * std::sin(slant) + p.y * std::cos(slant), p.z};
                part.degrees.z += kDumbbellSlant;
            }
            return parts;
        }
        case PickupKind::LoseMuscle:  // a doughnut standing up, pink icing on its face
            return {{torus, main, {}, {90.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}},
                    {torus, Tinted(kIcing), {0.0f, 0.0f, -0.1f}, {90.0f, 0.0f, 0.0f}, {1.03f, 0.75f, 1.03f}}};
        case PickupKind::LevelEnd:  // a small arch
            return {{box, main, {-0.55f, 0.0f, 0.0f}, {}, {0.25f, 1.6f, 0.25f}},
                    {box, main, {0.55f, 0.0f, 0.0f}, {}, {0.25f, 1.6f, 0.25f}},
                    {box, main, {0.0f, 0.85f, 0.0f}, {}, {1.4f, 0.25f, 0.3f}}};
        case PickupKind::HighHeels:  // a shoe in profile: a raised sole, a toe, a slim heel
            return {{roundedBox, main, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 22.0f}, {1.5f, 0.14f, 0.5f}},
                    {roundedBox, main, {-0.5f, -0.12f, 0.0f}, {0.0f, 0.0f, 22.0f}, {0.62f, 0.4f, 0.52f}},
                    {roundedBox, main, {0.52f, 0.42f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.32f, 0.42f, 0.5f}},
                    {cylinder, dark, {0.6f, -0.15f, 0.0f}, {}, {0.13f, 0.75f, 0.13f}}};
        case PickupKind::Sneaker:  // a chunky sole, a white upper with a coloured stripe
            return {{roundedBox, main, {0.0f, 0.08f, 0.0f}, {}, {1.4f, 0.55f, 0.62f}},
                    {roundedBox, main, {0.38f, 0.42f, 0.0f}, {}, {0.55f, 0.4f, 0.55f}},
                    {roundedBox, Tinted(kSole), {0.0f, -0.28f, 0.0f}, {}, {1.5f, 0.26f, 0.68f}},
                    {box, Tinted(kSneakerStripe), {0.0f, 0.1f, 0.0f}, {0.0f, 0.0f, -18.0f}, {0.75f, 0.12f, 0.64f}}};
        case PickupKind::Eggplant:  // a long purple body with a round end and a green cap
            return {{capsule, main, {0.05f, 0.1f, 0.0f}, {0.0f, 0.0f, -18.0f}, {0.75f, 0.75f, 0.75f}},
                    {sphere, main, {-0.15f, -0.45f, 0.0f}, {}, {1.0f, 1.0f, 1.0f}},
                    {cone, Tinted(kLeafGreen), {0.3f, 0.85f, 0.0f}, {0.0f, 0.0f, 162.0f}, {0.7f, 0.35f, 0.7f}},
                    {cylinder, Tinted(kLeafGreen), {0.38f, 1.1f, 0.0f}, {0.0f, 0.0f, -18.0f}, {0.12f, 0.35f, 0.12f}}};
        case PickupKind::Peach:  // two round halves, a stem and a leaf
            return {{sphere, main, {-0.22f, 0.0f, 0.0f}, {}, {1.2f, 1.3f, 1.2f}},
                    {sphere, main, {0.22f, 0.0f, 0.0f}, {}, {1.2f, 1.3f, 1.2f}},
                    {cylinder, Tinted(kStemBrown), {0.0f, 0.72f, 0.0f}, {}, {0.1f, 0.3f, 0.1f}},
                    {sphere, Tinted(kLeafGreen), {0.28f, 0.8f, 0.0f}, {0.0f, 0.0f, -30.0f}, {0.6f, 0.14f, 0.35f}}};
    }
    return {};
}

void LevelKit::DressPickup(Scene& scene, GameObject& pickup, PickupKind kind, Color color) {
    GameObject& pivot = Child(scene, pickup, "model", glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(style.pickupScale));
    Hover& hover = pivot.AddComponent<Hover>();
    hover.swingDegrees = style.pickupSwing;
    hover.bobHeight = style.pickupBob;
    // Neighbours move out of step.
    hover.phaseDegrees = 40.0f * static_cast<float>(Index(kind));
    for (const Part& part : PartsOf(kind, color)) {
        GameObject& o = Child(scene, pivot, "part", part.position, part.degrees, part.scale);
        o.AddComponent<MeshRenderer>(part.mesh, part.material);
    }
}

void LevelKit::AddLabel(Scene& scene, GameObject& parent, const std::string& text, glm::vec3 localPosition, float scale) {
    RectTransform& rect = CreateUiObject(scene, "label", &parent);
    GameObject& holder = rect.GetObject();
    holder.GetTransform().SetLocalPosition(localPosition);
    holder.GetTransform().SetLocalEulerAngles({kLabelTilt, 0.0f, 0.0f});
    holder.GetTransform().SetLocalScale(glm::vec3(style.labelScale * scale));
    holder.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    rect.SetSizeDelta(kLabelPlate);

    RectTransform& plateRect = CreateUiObject(scene, "label plate", &holder);
    plateRect.Set(glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
    Image& plate = plateRect.GetObject().AddComponent<Image>();
    plate.sprite = Sprite::RoundedRect(kLabelPlate.y * 0.5f);
    plate.SetColor(style.labelBack);
    plate.raycastTarget = false;

    RectTransform& textRect = CreateUiObject(scene, "label text", &holder);
    textRect.Set(glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
    Text& label = textRect.GetObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(style.labelSize);
    label.SetFontStyle(FontStyle::Bold);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetColor(style.labelText);
    label.raycastTarget = false;
}

void LevelKit::DressCoin(Scene& scene, GameObject& coin) {
    GameObject& pivot = Child(scene, coin, "model", glm::vec3(0.0f));
    pivot.AddComponent<Rotate>().directionVector = glm::vec3(0.0f, style.coinSpin, 0.0f);
    // Upright discs facing the walker, a raised face on each side.
    Child(scene, pivot, "disc", glm::vec3(0.0f), {90.0f, 0.0f, 0.0f}).AddComponent<MeshRenderer>(disc, Tinted(style.coin));
    Child(scene, pivot, "face", glm::vec3(0.0f), {90.0f, 0.0f, 0.0f}, {0.68f, 1.35f, 0.68f})
        .AddComponent<MeshRenderer>(disc, Tinted(style.coinFace));
}

void LevelKit::BuildRunOutTemplates(Scene& scene) {
    // A floating step: a thin box the character runs over, its "xN" lying on it, and its confetti.
    GameObject& root = scene.CreateTemplate("run-out step");
    root.SetActive(false);
    root.SetLayer(LevelLayers::kRunOutStep);
    root.AddComponent<BoxCollider>();
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    // The visible tile stands higher than the step's body: a step the character lands on sinks a
    // little into the floor before it is frozen, and the tile still shows above the road. The
    // run-out colours the first renderer it finds under the step, this one.
    GameObject& tile = Child(scene, root, "tile", {0.0f, kStepTileCentre, 0.0f}, glm::vec3(0.0f), {1.0f, kStepTileHeight, 1.0f});
    tile.AddComponent<MeshRenderer>(box, std::make_shared<Material>("step", Color(1.0f)));
    // The step is scaled (size, 0.1, size): a canvas lying flat on it, 100 units across, grows
    // with the step and stays square.
    RectTransform& labelRect = CreateUiObject(scene, "label", &root);
    GameObject& label = labelRect.GetObject();
    label.GetTransform().SetLocalPosition({0.0f, kStepTileCentre + kStepTileHeight * 0.5f + 0.2f, 0.0f});
    label.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    label.GetTransform().SetLocalScale({0.01f, 0.01f, 1.0f});
    label.AddComponent<Canvas>().renderMode = CanvasRenderMode::WorldSpace;
    labelRect.SetSizeDelta({100.0f, 100.0f});
    RectTransform& textRect = CreateUiObject(scene, "label text", &label);
    textRect.Set(glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
    Text& text = textRect.GetObject().AddComponent<Text>();
    text.SetFontSize(style.stepTextSize);
    text.SetFontStyle(FontStyle::Bold);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetColor(style.stepText);
    text.raycastTarget = false;
    GameObject& confetti = scene.CreateObject("confetti", &root);
    confetti.SetActive(false);
    confetti.AddComponent<ParticleSystem>();
    LevelEndingMultipl& step = root.AddComponent<LevelEndingMultipl>();
    step.text = text;
    step.rb = body;
    step.lvlEndConfetti = confetti;
    step.playerLayer = LayerMask::Of({LevelLayers::kPlayer});
    stepTemplate = step;

    // Diamonds in the gaps are coins: turning gems floating over the floor.
    GameObject& diamond = scene.CreateTemplate("run-out diamond");
    diamond.SetLayer(LevelLayers::kCoin);
    diamond.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    diamond.AddComponent<SphereCollider>().isTrigger = true;
    diamond.AddComponent<Coin>();
    GameObject& pivot = Child(scene, diamond, "model", {0.0f, 1.0f, 0.0f});
    pivot.AddComponent<Rotate>().directionVector = glm::vec3(0.0f, style.coinSpin, 0.0f);
    Hover& hover = pivot.AddComponent<Hover>();
    hover.baseHeight = 1.0f;
    hover.bobHeight = style.pickupBob;
    Child(scene, pivot, "gem", glm::vec3(0.0f), glm::vec3(0.0f), {0.9f, 1.3f, 0.9f}).AddComponent<MeshRenderer>(gem, Tinted(style.gem));
    diamondTemplate = diamond;
}

}  // namespace pindrow
