// Building a level template from a level file, piece by piece, along the track.
#include "content/levels/level_template_builder.h"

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
// Pickup trigger: wide and tall enough that the model passing through it cannot miss it.
constexpr glm::vec3 kPickupTrigger{2.4f, 3.0f, 1.0f};
constexpr float kPickupHeight = 1.5f;
constexpr glm::vec3 kPanelSize{2.8f, 4.0f, 0.15f};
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

void BuildRoad(Scene& scene, LevelKit& kit, GameObject& root, const TrackPath& path) {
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
    }
}

GameObject& BuildPickup(Scene& scene, LevelKit& kit, GameObject& parent, const GatePickup& piece, float x) {
    GameObject& pickup = scene.CreateObject(std::string(PickupKindName(piece.kind)), &parent);
    pickup.SetLayer(LevelLayers::PickupLayer(piece.kind));
    pickup.GetTransform().SetLocalPosition({x, kPickupHeight, 0.0f});
    BoxCollider& trigger = pickup.AddComponent<BoxCollider>();
    trigger.size = kPickupTrigger;
    trigger.isTrigger = true;
    // A hair pickup's material colour is the hair colour it gives.
    std::shared_ptr<Material> material = piece.color ? kit.Tinted(*piece.color) : kit.PickupMaterial(piece.kind);
    pickup.AddComponent<MeshRenderer>(kit.PickupMesh(piece.kind), std::move(material));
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
        BuildPickup(scene, kit, group, piece, x);
        GameObject& panel = scene.CreateObject("panel " + std::to_string(i), &root);
        panel.GetTransform().SetLocalPosition({x, kPanelSize.y * 0.5f, 0.6f});
        panel.GetTransform().SetLocalScale(kPanelSize);
        panels.emplace_back(panel.AddComponent<MeshRenderer>(kit.box, kit.PanelMaterial(piece.kind)));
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
        // Upright disc facing the walker.
        at.rotation = at.rotation * glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        Place(coin, at);
        coin.SetLayer(LevelLayers::kCoin);
        coin.AddComponent<SphereCollider>().isTrigger = true;
        coin.AddComponent<Coin>();
        coin.AddComponent<MeshRenderer>(kit.coinMesh, kit.coinMaterial);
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
        pillar.AddComponent<MeshRenderer>(kit.PickupMesh(PickupKind::LevelEnd), kit.archMaterial);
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
    floor.AddComponent<MeshRenderer>(kit.box, kit.roadMaterial);
    floor.AddComponent<BoxCollider>();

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

LevelTemplateBuilder::LevelTemplateBuilder(Scene& sceneIn) : scene(sceneIn), kit(sceneIn) { LevelLayers::Install(scene); }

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

    BuildRoad(scene, kit, root, path);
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
