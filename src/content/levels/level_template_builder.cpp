// Building a level template from a level file, piece by piece, along the track.
#include "content/levels/level_template_builder.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "character/choice_portal.h"
#include "content/levels/choice_gate_trigger.h"
#include "content/levels/level_layers.h"
#include "content/levels/track_path.h"
#include "ending/coin.h"
#include "ending/level_ending.h"
#include "ending/level_fail_trigger.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky_gradient.h"

namespace pindrow {
namespace {

constexpr float kRoadThickness = 0.2f;
constexpr float kRunOutFloorWidth = 18.0f;
// How far the road's look reaches back behind the first waypoint.
constexpr float kLeadIn = 30.0f;
// Pickup trigger: wide and tall enough that the model passing through it cannot miss it.
constexpr glm::vec3 kPickupTrigger{2.4f, 3.0f, 1.0f};
constexpr float kPickupHeight = 1.5f;
constexpr glm::vec3 kPanelSize{2.8f, 4.0f, 0.15f};
// The panel and its frame stand a little behind the pickup; the frame's bars are this thick.
constexpr float kPanelBehind = 0.6f;
constexpr float kFrameBar = 0.22f;
// The label's centre above the frame's top.
constexpr float kLabelAbove = 0.85f;
// The choice trigger stands behind the pickups, so the pickup is always taken first.
constexpr float kChoiceTriggerDepth = 0.5f;
constexpr float kChoiceTriggerBehind = 1.75f;

void Place(GameObject& object, const TrackPlacement& at) {
    object.GetTransform().SetLocalPosition(at.position);
    object.GetTransform().SetLocalRotation(at.rotation);
}

CharacterStats MakeLook(const LevelLook& piece, const std::string& what) {
    CharacterStats s;
    s.man = piece.man;
    s.hairType = static_cast<HairType>(piece.hairType);
    s.muscle = piece.muscle;
    s.saya = piece.saya;
    s.heels = piece.heels;
    s.hairColMat = std::make_shared<Material>(what + " hair", piece.hairColor);
    s.SetHairColor(piece.hairColor);
    return s;
}

// A box from `a` to `b` on the ground (both at height 0), `width` across and `height` tall,
// its bottom `lift` above the ground; `overlap` more at each end closes the joints of a bend.
void Span(Scene& scene, GameObject& parent, const char* name, const std::shared_ptr<Mesh>& mesh,
          const std::shared_ptr<Material>& material, glm::vec3 a, glm::vec3 b, float width, float height, float lift,
          float overlap) {
    const float length = glm::distance(a, b);
    if (length <= 0.0f) return;
    const glm::vec3 dir = (b - a) / length;
    GameObject& piece = scene.CreateObject(name, &parent);
    const glm::vec3 mid = (a + b) * 0.5f;
    piece.GetTransform().SetLocalPosition({mid.x, lift + height * 0.5f, mid.z});
    piece.GetTransform().SetLocalRotation(LookRotation(dir));
    piece.GetTransform().SetLocalScale({width, height, length + 2.0f * overlap});
    piece.AddComponent<MeshRenderer>(mesh, material);
}

void BuildRoad(Scene& scene, LevelKit& kit, GameObject& root, const TrackPath& path, float railEnd) {
    const TrackStyle& style = kit.Style();
    GameObject& road = scene.CreateObject("road", &root);
    const auto& points = path.Points();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const glm::vec2 a = points[i - 1], b = points[i];
        const float length = glm::distance(a, b);
        if (length <= 0.0f) continue;
        const glm::vec2 mid = (a + b) * 0.5f;
        GameObject& piece = scene.CreateObject("road " + std::to_string(i), &road);
        piece.SetLayer(LevelLayers::kGround);
        const glm::vec2 dir = (b - a) / length;
        piece.GetTransform().SetLocalPosition({mid.x, -kRoadThickness * 0.5f, mid.y});
        piece.GetTransform().SetLocalRotation(LookRotation({dir.x, 0.0f, dir.y}));
        // Overlap the joints a little so that a turn leaves no gap.
        piece.GetTransform().SetLocalScale({2.0f * kTrackHalfWidth, kRoadThickness, length + kTrackHalfWidth});
        piece.AddComponent<MeshRenderer>(kit.box, kit.roadMaterial);
        piece.AddComponent<BoxCollider>();
        // The slab under the road, a little narrower, so the road reads as a solid track.
        Span(scene, road, "road slab", kit.box, kit.sideMaterial, {a.x, 0.0f, a.y}, {b.x, 0.0f, b.y}, 2.0f * kTrackHalfWidth - 0.2f,
             style.slabDepth, -kRoadThickness - style.slabDepth, kTrackHalfWidth * 0.5f - 0.1f);
    }

    // The road reaches back behind the start (a look only: the walk begins at the first
    // waypoint), so the camera behind the runner never sees its cut end.
    const TrackPlacement start = path.At(0.0f);
    const glm::vec3 back = start.position - start.forward * kLeadIn;
    Span(scene, road, "road lead-in", kit.box, kit.roadMaterial, back, start.position - start.forward * (kTrackHalfWidth * 0.5f),
         2.0f * kTrackHalfWidth, kRoadThickness, -kRoadThickness, 0.0f);
    Span(scene, road, "road slab", kit.box, kit.sideMaterial, back, start.position, 2.0f * kTrackHalfWidth - 0.2f, style.slabDepth,
         -kRoadThickness - style.slabDepth, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 x = start.right * (side * (kTrackHalfWidth + style.railWidth * 0.5f));
        Span(scene, road, "rail", kit.box, kit.railMaterial, back + x, start.position + x, style.railWidth,
             style.railHeight + kRoadThickness + 0.4f, -kRoadThickness - 0.4f, 0.0f);
    }

    // Rails along both edges and stripes across the road, up to the run-out's wide floor.
    const float end = std::min(railEnd, path.Length());
    constexpr float kRailStep = 4.0f;
    for (float d = 0.0f; d < end; d += kRailStep) {
        const float next = std::min(d + kRailStep, end);
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (kTrackHalfWidth + style.railWidth * 0.5f);
            Span(scene, road, "rail", kit.box, kit.railMaterial, path.At(d, x).position, path.At(next, x).position, style.railWidth,
                 style.railHeight + kRoadThickness + 0.4f, -kRoadThickness - 0.4f, 0.25f);
        }
    }
    if (style.stripeSpacing > 0.0f) {
        for (float d = style.stripeSpacing; d + style.stripeLength < end; d += style.stripeSpacing) {
            Span(scene, road, "stripe", kit.box, kit.stripeMaterial, path.At(d).position, path.At(d + style.stripeLength).position,
                 2.0f * kTrackHalfWidth, 0.03f, -0.015f, 0.0f);
        }
    }
}

// Water far below the whole level, tinted by the level's lower sky.
void BuildWater(Scene& scene, LevelKit& kit, GameObject& root, const TrackPath& path, const LevelSky& sky) {
    const TrackStyle& style = kit.Style();
    if (style.waterDepth <= 0.0f) return;
    glm::vec2 lo(0.0f), hi(0.0f);
    for (std::size_t i = 0; i < path.Points().size(); ++i) {
        const glm::vec2 p = path.Points()[i];
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    lo -= glm::vec2(style.waterMargin);
    hi += glm::vec2(style.waterMargin);
    const glm::vec4 tint = glm::mix(glm::vec4(style.water), sky.bottom, style.waterSkyMix);
    GameObject& water = scene.CreateObject("water", &root);
    const glm::vec2 mid = (lo + hi) * 0.5f;
    water.GetTransform().SetLocalPosition({mid.x, -style.waterDepth, mid.y});
    water.GetTransform().SetLocalScale({hi.x - lo.x, 1.0f, hi.y - lo.y});
    water.AddComponent<MeshRenderer>(kit.waterMesh, kit.Tinted(Color(tint.r, tint.g, tint.b, 1.0f)));
}

GameObject& BuildPickup(Scene& scene, LevelKit& kit, GameObject& parent, const GatePickup& piece, float x) {
    GameObject& pickup = scene.CreateObject(std::string(PickupKindName(piece.kind)), &parent);
    pickup.SetLayer(LevelLayers::PickupLayer(piece.kind));
    pickup.GetTransform().SetLocalPosition({x, kPickupHeight, 0.0f});
    BoxCollider& trigger = pickup.AddComponent<BoxCollider>();
    trigger.size = kPickupTrigger;
    trigger.isTrigger = true;
    // A hair pickup's material colour is the hair colour it gives. The pickup's own renderer
    // carries the colour for whoever takes it and draws nothing: the model under it turns.
    std::shared_ptr<Material> material = piece.color ? kit.Tinted(*piece.color) : kit.PickupMaterial(piece.kind);
    const Color color = material->BaseColor();
    pickup.AddComponent<MeshRenderer>(nullptr, std::move(material));
    kit.DressPickup(scene, pickup, piece.kind, color);
    return pickup;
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
            post.GetTransform().SetLocalPosition({x + side * (kPanelSize.x * 0.5f + kFrameBar * 0.5f), kPanelSize.y * 0.5f, kPanelBehind});
            post.GetTransform().SetLocalScale({kFrameBar, kPanelSize.y + kFrameBar, kFrameBar});
            post.AddComponent<MeshRenderer>(kit.box, frame);
        }
        GameObject& beam = scene.CreateObject("frame beam", &root);
        beam.GetTransform().SetLocalPosition({x, kPanelSize.y + kFrameBar * 0.5f, kPanelBehind});
        beam.GetTransform().SetLocalScale({kPanelSize.x + 2.0f * kFrameBar, kFrameBar, kFrameBar});
        beam.AddComponent<MeshRenderer>(kit.box, frame);
        // The label rides on the pickup, so it goes when the pickup is taken.
        const float labelScale = count <= 2 ? kit.Style().wideLabelScale : 1.0f;
        kit.AddLabel(scene, pickup, LevelKit::Label(piece.kind), {0.0f, kPanelSize.y + kLabelAbove * labelScale - kPickupHeight, kPanelBehind},
                     labelScale);
    }
    if (!gate.choice) return;
    ChoicePortal& portal = root.AddComponent<ChoicePortal>();
    portal.disableObjects = {Ref<GameObject>(group)};
    portal.transparentMeshes = panels;
    GameObject& across = scene.CreateObject("choice trigger", &root);
    across.SetLayer(LevelLayers::kGateTrigger);
    across.GetTransform().SetLocalPosition({0.0f, kPickupHeight, kChoiceTriggerBehind});
    BoxCollider& box = across.AddComponent<BoxCollider>();
    box.size = {2.0f * kTrackHalfWidth, kPickupTrigger.y, kChoiceTriggerDepth};
    box.isTrigger = true;
    ChoiceGateTrigger& trigger = across.AddComponent<ChoiceGateTrigger>();
    trigger.portal = portal;
    trigger.playerLayer = LayerMask::Of({LevelLayers::kPlayer});
}

void BuildMuscleRow(Scene& scene, LevelKit& kit, GameObject& parent, const LevelRow& row, const TrackPath& path,
                    int index) {
    GameObject& group = scene.CreateObject("muscle row " + std::to_string(index), &parent);
    for (int i = 0; i < row.count; ++i) {
        GameObject& slot = scene.CreateObject("slot " + std::to_string(i), &group);
        Place(slot, path.At(row.at + row.spacing * static_cast<float>(i), row.x));
        BuildPickup(scene, kit, slot, {PickupKind::Muscle, std::nullopt}, 0.0f);
    }
}

void BuildCoinRow(Scene& scene, LevelKit& kit, GameObject& parent, const LevelRow& row, const TrackPath& path,
                  int index) {
    GameObject& group = scene.CreateObject("coins " + std::to_string(index), &parent);
    for (int i = 0; i < row.count; ++i) {
        GameObject& coin = scene.CreateObject("coin " + std::to_string(i), &group);
        TrackPlacement at = path.At(row.at + row.spacing * static_cast<float>(i), row.x);
        at.position.y = 1.0f;
        Place(coin, at);
        coin.SetLayer(LevelLayers::kCoin);
        coin.AddComponent<SphereCollider>().isTrigger = true;
        coin.AddComponent<Coin>();
        kit.DressCoin(scene, coin);
    }
}

void BuildObstacle(Scene& scene, LevelKit& kit, GameObject& parent, const LevelObstacle& piece, const TrackPath& path,
                   int index) {
    GameObject& wall = scene.CreateObject("obstacle " + std::to_string(index), &parent);
    TrackPlacement at = path.At(piece.at, piece.x);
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
        band.GetTransform().SetLocalScale({1.02f, 0.16f, 1.04f});
        band.AddComponent<MeshRenderer>(kit.box, kit.obstacleBandMaterial);
    }
    LevelFailTrigger& trigger = wall.AddComponent<LevelFailTrigger>();
    trigger.fail = true;
    trigger.collisionLayer = LayerMask::Of({LevelLayers::kPlayer});
}

void BuildLevelEnd(Scene& scene, LevelKit& kit, GameObject& parent, float distance, const TrackPath& path) {
    GameObject& arch = scene.CreateObject("level end", &parent);
    Place(arch, path.At(distance));
    arch.SetLayer(LevelLayers::PickupLayer(PickupKind::LevelEnd));
    BoxCollider& trigger = arch.AddComponent<BoxCollider>();
    trigger.size = {2.0f * kTrackHalfWidth, 6.0f, 1.0f};
    trigger.center = {0.0f, 3.0f, 0.0f};
    trigger.isTrigger = true;
    for (float side : {-1.0f, 1.0f}) {
        GameObject& pillar = scene.CreateObject(side < 0 ? "left pillar" : "right pillar", &arch);
        pillar.GetTransform().SetLocalPosition({side * (kTrackHalfWidth + 0.25f), 3.0f, 0.0f});
        pillar.GetTransform().SetLocalScale({0.5f, 6.0f, 0.5f});
        pillar.AddComponent<MeshRenderer>(kit.box, kit.archMaterial);
    }
    GameObject& beam = scene.CreateObject("beam", &arch);
    beam.GetTransform().SetLocalPosition({0.0f, 6.25f, 0.0f});
    beam.GetTransform().SetLocalScale({2.0f * kTrackHalfWidth + 1.0f, 0.5f, 0.5f});
    beam.AddComponent<MeshRenderer>(kit.box, kit.archMaterial);
}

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
        for (int i = row % 2; i < kChecks; i += 2) {
            GameObject& tile = scene.CreateObject("finish check", &goal);
            tile.GetTransform().SetLocalPosition({-kTrackHalfWidth + check * (static_cast<float>(i) + 0.5f), 0.025f, (static_cast<float>(row) - 0.5f) * 0.75f});
            tile.GetTransform().SetLocalScale({check, 0.02f, 0.75f});
            tile.AddComponent<MeshRenderer>(kit.box, kit.goalDarkMaterial);
        }
    }
}

void BuildRunOut(Scene& scene, LevelKit& kit, GameObject& parent, const LevelRunOut& piece, const TrackPath& path) {
    GameObject& root = scene.CreateObject("run-out", &parent);
    Place(root, path.At(piece.at));
    // A wide floor under the steps, which reach past the road's edges.
    GameObject& floor = scene.CreateObject("run-out floor", &root);
    floor.SetLayer(LevelLayers::kGround);
    const float length = piece.Extent();
    floor.GetTransform().SetLocalPosition({0.0f, -kRoadThickness * 0.5f - 0.01f, length * 0.5f});
    floor.GetTransform().SetLocalScale({kRunOutFloorWidth, kRoadThickness, length});
    floor.AddComponent<MeshRenderer>(kit.box, kit.runOutFloorMaterial);
    floor.AddComponent<BoxCollider>();
    // Its slab hangs from the floor (a child keeps the run-out's own children to the floor and
    // the steps).
    GameObject& slab = scene.CreateObject("run-out slab", &floor);
    const float depth = kit.Style().slabDepth / kRoadThickness;
    slab.GetTransform().SetLocalPosition({0.0f, -0.5f - depth * 0.5f, 0.0f});
    slab.GetTransform().SetLocalScale({0.98f, depth, 1.0f});
    slab.AddComponent<MeshRenderer>(kit.box, kit.sideMaterial);

    LevelEnding& ending = root.AddComponent<LevelEnding>();
    ending.colors = piece.colors;
    ending.levelEndingMultipl = kit.stepTemplate;
    ending.diamond = kit.diamondTemplate;
    ending.maxX = piece.maxX;
    ending.minX = piece.minX;
    ending.minDz = piece.minDz;
    ending.maxDz = piece.maxDz;
    ending.maxZ = piece.maxZ;
    ending.minScale = piece.minScale;
    ending.maxScale = piece.maxScale;
    ending.minMultipl = piece.minMultipl;
    ending.maxMultipl = piece.maxMultipl;
}

}  // namespace

Sprite DefaultTargetPicture(Scene& scene, const LevelFile& level, const CharacterStats& target) {
    (void)scene;
    (void)target;
    return Sprite::Texture("target/" + level.file);
}

float GatePickupOffset(int count, int index) {
    if (count <= 1) return 0.0f;
    if (count == 2) return index == 0 ? -2.5f : 2.5f;
    return -3.3f + 3.3f * static_cast<float>(index);
}

LevelTemplateBuilder::LevelTemplateBuilder(Scene& sceneIn, const TrackStyle& style) : scene(sceneIn), kit(sceneIn, style) {
    LevelLayers::Install(scene);
}

Waypoints& LevelTemplateBuilder::BuildTemplate(const LevelFile& level) {
    const TrackPath path(level.waypoints);
    // Named after the file's stem: object names stay free of the path separator FindChild uses.
    GameObject& root = scene.CreateTemplate("level " + std::filesystem::path(level.file).stem().string());
    Waypoints& waypoints = root.AddComponent<Waypoints>();

    GameObject& points = scene.CreateObject("waypoints", &root);
    for (std::size_t i = 0; i < level.waypoints.size(); ++i) {
        GameObject& w = scene.CreateObject("waypoint " + std::to_string(i), &points);
        w.GetTransform().SetLocalPosition({level.waypoints[i].x, 0.0f, level.waypoints[i].y});
        waypoints.waypoints.emplace_back(w);
    }

    // The rails stop where the run-out's wider floor begins.
    BuildRoad(scene, kit, root, path, level.runOut ? level.runOut->at : path.Length());
    BuildWater(scene, kit, root, path, level.sky);
    GameObject& pieces = scene.CreateObject("pieces", &root);
    for (std::size_t i = 0; i < level.gates.size(); ++i) {
        BuildGate(scene, kit, pieces, level.gates[i], path, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < level.muscleRows.size(); ++i) {
        BuildMuscleRow(scene, kit, pieces, level.muscleRows[i], path, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < level.coins.size(); ++i) {
        BuildCoinRow(scene, kit, pieces, level.coins[i], path, static_cast<int>(i));
    }
    for (std::size_t i = 0; i < level.obstacles.size(); ++i) {
        BuildObstacle(scene, kit, pieces, level.obstacles[i], path, static_cast<int>(i));
    }
    if (level.levelEnd) BuildLevelEnd(scene, kit, pieces, *level.levelEnd, path);
    BuildGoal(scene, kit, pieces, level.goal, path);
    if (level.runOut) BuildRunOut(scene, kit, pieces, *level.runOut, path);
    return waypoints;
}

std::shared_ptr<ScriptableLevelPrefabs> LevelTemplateBuilder::BuildEntry(const LevelFile& level) {
    auto entry = std::make_shared<ScriptableLevelPrefabs>();
    entry->levelPrefab = BuildTemplate(level);

    auto sky = std::make_shared<Material>("sky " + level.file);
    sky->receivesFog = false;
    sky->SetColor(SkyGradient::kTopColor, level.sky.top);
    sky->SetColor(SkyGradient::kBottomColor, level.sky.bottom);
    if (level.sky.middle) sky->SetColor(SkyGradient::kMiddleColor, *level.sky.middle);
    entry->skybox = std::move(sky);

    entry->fog = level.fog.enabled;
    entry->fogColor = level.fog.color;
    entry->fogStartDistance = level.fog.start;
    entry->fogEndDistance = level.fog.end;

    entry->startStats = MakeLook(level.startLook, "start");
    *entry->targetStats = MakeLook(level.targetLook, "target");
    entry->OnValuesEdited();
    entry->targetImage = paintTargetPicture ? paintTargetPicture(scene, level, *entry->targetStats)
                                            : DefaultTargetPicture(scene, level, *entry->targetStats);
    return entry;
}

void LevelTemplateBuilder::Install(const Catalogue& catalogue, LevelPrefabs& loader) {
    std::map<std::string, std::shared_ptr<ScriptableLevelPrefabs>> built;
    auto fill = [&](const std::vector<LevelFile>& files, LevelPrefabs::Entries& out) {
        out.clear();
        for (const LevelFile& level : files) {
            auto it = built.find(level.file);
            if (it == built.end()) it = built.emplace(level.file, BuildEntry(level)).first;
            out.push_back(it->second);
        }
    };
    fill(catalogue.levels, loader.levelPrefabs);
    fill(catalogue.tutorials, loader.tutorialPrefabs);
    fill(catalogue.videos, loader.videoPrefabs);
    loader.m = static_cast<int32_t>(loader.levelPrefabs.size());
}

}  // namespace pindrow
