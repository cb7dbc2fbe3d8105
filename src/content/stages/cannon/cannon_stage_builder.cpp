// CannonStageBuilder: the stage's objects.
#include "content/stages/cannon/cannon_stage_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/stages/cannon/cannon_mesh.h"
#include "content/stages/cannon/cannon_recoil.h"
#include "content/scenery/scenery_builder.h"
#include "content/stages/common/stage_goal.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "props/rotate.h"
#include "shooting/pindrow_utils.h"

namespace pindrow {

namespace {
const Color kCannonColor{0.22f, 0.24f, 0.3f, 1.0f};
const Color kBaseColor{0.55f, 0.36f, 0.22f, 1.0f};
const Color kBallColor{0.15f, 0.15f, 0.18f, 1.0f};
const Color kAimColor{1.0f, 1.0f, 1.0f, 0.85f};
const Color kPlatformColor{0.93f, 0.88f, 0.8f, 1.0f};
const Color kCoverColor{0.5f, 0.62f, 0.75f, 1.0f};
const Color kNetColor{0.92f, 0.94f, 1.0f, 1.0f};
// The net's mesh size and rope thickness.
constexpr float kNetMesh = 1.5f;
constexpr float kNetRope = 0.06f;
const Color kPostColor{0.42f, 0.32f, 0.62f, 1.0f};
const Color kBushColor{0.24f, 0.56f, 0.3f, 1.0f};
constexpr int kBushes = 8;
constexpr float kGravity = 9.81f;
// The stage's ground shows as an island this far above the sea around it, reaching this far to
// each side, behind the cannon's deck and beyond the net (where most knocked targets land), with a
// beach this wide round its grass.
constexpr float kIslandAboveSea = 1.2f;
constexpr float kIslandHalfWidth = 16.0f;
constexpr float kIslandBehindCannon = 9.0f;
constexpr float kIslandBeyondNet = 20.0f;
constexpr float kBeachWidth = 2.0f;
// The scenery the camera sees past the net (its seed is this plus the number of targets), the
// same on every build.
constexpr uint32_t kVistaSeed = 41;

GameObject& Child(Scene& scene, const std::string& name, GameObject& parent, glm::vec3 localPosition, int layer) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.SetLayer(layer);
    o.GetTransform().SetLocalPosition(localPosition);
    return o;
}

void Solid(GameObject& o, std::shared_ptr<Mesh> mesh, glm::vec3 size, Color color) {
    o.AddComponent<MeshRenderer>(std::move(mesh), std::make_shared<Material>(o.Name(), color));
    o.AddComponent<BoxCollider>().size = size;
}

// What the stage stands in, for the eye only: its ground as a grassy island with a beach in the
// sea, the net's posts, and islands and hills out past the net.
void BuildSurroundings(Scene& scene, GameObject& root, const CannonStageParams& p, float groundTop, float zNear, float zFar) {
    SceneryParams look;
    const float netZ = p.platformTop.z + 0.5f * p.platformSize.z + p.netGap;
    const glm::vec3 grassSize(2.0f * kIslandHalfWidth, 1.0f, zFar - zNear);
    GameObject& grass = Child(scene, "Island", root, {p.platformTop.x, groundTop - 0.5f * grassSize.y, 0.5f * (zNear + zFar)}, 0);
    auto grassMaterial = std::make_shared<Material>("Island grass", look.islandGrass);
    grassMaterial->castsShadows = false;
    grass.AddComponent<MeshRenderer>(MeshBuilder::RoundedBox(grassSize, 0.45f), std::move(grassMaterial));
    const glm::vec3 sandSize = grassSize + glm::vec3(2.0f * kBeachWidth, 0.9f, 2.0f * kBeachWidth);
    GameObject& sand = Child(scene, "Beach", root, grass.GetTransform().LocalPosition() - glm::vec3(0.0f, 0.7f, 0.0f), 0);
    auto sandMaterial = std::make_shared<Material>("Island sand", look.islandSand);
    sandMaterial->castsShadows = false;
    sand.AddComponent<MeshRenderer>(MeshBuilder::RoundedBox(sandSize, 0.7f), std::move(sandMaterial));

    // Bushes along both sides of the grass, clear of the line of fire, placed from the seed.
    uint32_t state = kVistaSeed * 2654435761u + static_cast<uint32_t>(p.targets.size());
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    auto bush = MeshBuilder::Sphere(1.0f, 12, 8);
    auto bushMaterial = std::make_shared<Material>("Bush", kBushColor);
    bushMaterial->castsShadows = false;
    for (int i = 0; i < kBushes; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float size = next(0.9f, 1.8f);
        const glm::vec3 at(p.platformTop.x + side * next(7.5f, kIslandHalfWidth - 1.5f), groundTop, next(zNear + 2.0f, zFar - 2.0f));
        GameObject& o = Child(scene, "Bush", root, at, 0);
        o.GetTransform().SetLocalScale({size * next(1.0f, 1.4f), size * 0.8f, size});
        o.AddComponent<MeshRenderer>(bush, bushMaterial);
    }

    const float netTop = p.platformTop.y - p.catchDepth + p.netHeight;
    const float postHeight = netTop - groundTop;
    auto post = MeshBuilder::Cylinder(0.2f, postHeight, 10);
    auto postMaterial = std::make_shared<Material>("Net post", kPostColor);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 at(p.platformTop.x + side * 1.5f * p.platformSize.x, groundTop + 0.5f * postHeight, netZ);
        Child(scene, "Net post", root, at, 0).AddComponent<MeshRenderer>(post, postMaterial);
    }

    look.vista = true;
    look.vistaEye = {p.cannonPosition.x, p.cannonPosition.z};
    look.seed = kVistaSeed + static_cast<uint32_t>(p.targets.size());
    look.waterLevel = groundTop - kIslandAboveSea;
    look.islands = 4;
    look.islandDistance = 70.0f;
    look.islandSpread = 90.0f;
    look.hills = 3;
    look.hillDistance = 200.0f;
    look.hillHeight = 16.0f;
    // The level's own clouds stay; clouds here would not dim at night.
    look.clouds = 0;
    SceneryBuilder::BuildVista(scene, root, look);
}

// Legs from the ground up to the cannon's deck and under each end of the platform.
void BuildStands(Scene& scene, GameObject& root, const CannonStageParams& p, float groundTop) {
    auto material = std::make_shared<Material>("Stand", kPostColor);
    const float deckBottom = p.cannonPosition.y - 0.5f;
    const glm::vec3 pedestal(2.4f, deckBottom - groundTop, 2.4f);
    Child(scene, "Deck stand", root, {p.cannonPosition.x, groundTop + 0.5f * pedestal.y, p.cannonPosition.z}, 0)
        .AddComponent<MeshRenderer>(MeshBuilder::RoundedBox(pedestal, 0.2f), material);
    const float platformBottom = p.platformTop.y - p.platformSize.y;
    const glm::vec3 leg(0.8f, platformBottom - groundTop, 0.8f);
    auto legMesh = MeshBuilder::RoundedBox(leg, 0.15f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 at(p.platformTop.x + side * (0.5f * p.platformSize.x - 1.0f), groundTop + 0.5f * leg.y, p.platformTop.z);
        Child(scene, "Platform leg", root, at, 0).AddComponent<MeshRenderer>(legMesh, material);
    }
}
}  // namespace

void CannonStageBuilder::Install(Scene& scene, const CannonStageParams& params) {
    scene.layers.SetName(params.ballLayer, "CannonBall");
    scene.layers.SetName(params.netLayer, "CannonNet");
    scene.layers.SetName(params.solidLayer, "CannonStage");
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    // A caught ball lies frozen on layer 0 where it was caught: it must not stop the next ones.
    world.SetLayerCollision(params.ballLayer, 0, false);
    // Falling targets pass the net and floor volumes to the ground.
    world.SetLayerCollision(params.solidLayer, params.netLayer, false);
    // A ball that drops onto the platform or the deck falls through to the catching floor: a
    // ball at rest there would keep the turn open and prop up the blocks it knocked.
    scene.layers.SetName(params.standLayer, "CannonStand");
    world.SetLayerCollision(params.ballLayer, params.standLayer, false);
    world.SetLayerCollision(params.standLayer, params.netLayer, false);
}

float CannonStageBuilder::ShootForce(const CannonStageParams& params, float markerDistance) {
    const glm::vec3 muzzle = params.cannonPosition + glm::vec3(0.0f, params.muzzleHeight, params.muzzleForward);
    const glm::vec3 through(params.cannonPosition.x, params.platformTop.y + params.aimHeight, params.platformTop.z);
    const glm::vec3 v = PindrowUtils::BallisticVel(muzzle, through, params.launchAngle, glm::vec3(0.0f, -kGravity, 0.0f));
    const float speed = glm::length(v);
    // An arc that cannot reach (or a marker on the pivot) gives a cannon that does not shoot.
    return std::isfinite(speed) && markerDistance > 0.0f ? speed / markerDistance : 0.0f;
}

std::vector<CannonTarget> CannonStageBuilder::Stack(glm::vec3 top, int columns, int rows, float size, bool pyramid) {
    static const Color kColors[] = {{1.0f, 0.45f, 0.75f, 1.0f}, {0.25f, 0.55f, 1.0f, 1.0f}, {1.0f, 0.85f, 0.35f, 1.0f},
                                    {0.35f, 0.85f, 0.45f, 1.0f}, {0.6f, 0.35f, 0.95f, 1.0f}, {0.9f, 0.22f, 0.18f, 1.0f}};
    std::vector<CannonTarget> targets;
    const float pitch = size * 1.02f;
    for (int row = 0; row < rows; ++row) {
        const int count = pyramid ? columns - row : columns;
        for (int c = 0; c < count; ++c) {
            CannonTarget t;
            t.size = glm::vec3(size);
            t.position = top + glm::vec3((static_cast<float>(c) - 0.5f * static_cast<float>(count - 1)) * pitch,
                                         (static_cast<float>(row) + 0.5f) * size, 0.0f);
            t.color = kColors[targets.size() % std::size(kColors)];
            targets.push_back(t);
        }
    }
    return targets;
}

CannonStage CannonStageBuilder::Build(Scene& scene, const CannonStageParams& p, GameObject* parent, Ref<Player> player) {
    CannonStage stage;
    GameObject& root = scene.CreateObject("CannonStage", parent);
    root.SetActive(false);
    stage.root = root;

    // The border: a net behind the platform and a catching floor below its top, on one object so
    // that one count covers both.
    const float back = p.platformTop.z + 0.5f * p.platformSize.z;
    const float netZ = back + p.netGap;
    GameObject& net = Child(scene, "Net", root, glm::vec3(0.0f), p.netLayer);
    BoxCollider& netVolume = net.AddComponent<BoxCollider>();
    netVolume.isTrigger = true;
    netVolume.size = glm::vec3(p.catchWidth, p.netHeight, 2.0f);
    netVolume.center = glm::vec3(p.platformTop.x, p.platformTop.y - p.catchDepth + 0.5f * p.netHeight, netZ + 1.0f);
    // The floor reaches round the cannon too: a ball sent anywhere lands in it.
    const float floorStart = p.cannonPosition.z - p.catchWidth;
    BoxCollider& floorVolume = net.AddComponent<BoxCollider>();
    floorVolume.isTrigger = true;
    floorVolume.size = glm::vec3(2.0f * p.catchWidth, 2.0f, netZ + 2.0f - floorStart);
    floorVolume.center = glm::vec3(p.platformTop.x, p.platformTop.y - p.catchDepth - 1.0f, 0.5f * (floorStart + netZ + 2.0f));
    Border& border = net.AddComponent<Border>();
    border.objectLayer = LayerMask::Of({p.ballLayer});
    stage.border = border;
    // The net as a grid of thin ropes, so the sea and the scenery beyond it show between them (a
    // see-through sheet would blend over much of the screen on a software rasterizer).
    GameObject& netMesh = Child(scene, "NetMesh", net, netVolume.center + glm::vec3(0, 0, -1.0f), p.netLayer);
    auto rope = MeshBuilder::Box(glm::vec3(1.0f));
    auto ropeMaterial = std::make_shared<Material>("Net", kNetColor);
    ropeMaterial->shading = Shading::Unlit;
    ropeMaterial->castsShadows = false;
    const float netWidth = p.platformSize.x * 3.0f;
    const int strands = static_cast<int>(netWidth / kNetMesh), ropes = static_cast<int>(p.netHeight / kNetMesh);
    for (int i = 0; i <= strands; ++i) {
        const float x = -0.5f * netWidth + static_cast<float>(i) * netWidth / static_cast<float>(strands);
        GameObject& o = Child(scene, "Net rope", netMesh, {x, 0.0f, 0.0f}, p.netLayer);
        o.GetTransform().SetLocalScale({kNetRope, p.netHeight, kNetRope});
        o.AddComponent<MeshRenderer>(rope, ropeMaterial);
    }
    for (int j = 0; j <= ropes; ++j) {
        const float y = -0.5f * p.netHeight + static_cast<float>(j) * p.netHeight / static_cast<float>(ropes);
        GameObject& o = Child(scene, "Net rope", netMesh, {0.0f, y, 0.0f}, p.netLayer);
        o.GetTransform().SetLocalScale({netWidth, kNetRope, kNetRope});
        o.AddComponent<MeshRenderer>(rope, ropeMaterial);
    }

    // The ground the targets fall to, below the catching floor, and the deck the cannon stands on.
    // It reaches as far behind the net as the floor reaches to the sides: a block knocked hard
    // lands on it rather than falling without end. What shows of it is the island round the
    // stage.
    const float groundEnd = netZ + p.catchWidth;
    const glm::vec3 groundSize(2.0f * p.catchWidth, 2.0f, groundEnd - floorStart);
    GameObject& ground = Child(scene, "Ground", root, glm::vec3(p.platformTop.x, p.platformTop.y - p.catchDepth - 3.0f, 0.5f * (floorStart + groundEnd)), p.solidLayer);
    ground.AddComponent<BoxCollider>().size = groundSize;
    const float groundTop = p.platformTop.y - p.catchDepth - 2.0f;
    const float islandNear = p.cannonPosition.z - kIslandBehindCannon, islandFar = netZ + kIslandBeyondNet;
    BuildSurroundings(scene, root, p, groundTop, islandNear, islandFar);
    const glm::vec3 deckSize(4.0f, 0.5f, 4.0f);
    Solid(Child(scene, "Deck", root, p.cannonPosition - glm::vec3(0.0f, 0.25f, 0.0f), p.standLayer), MeshBuilder::RoundedBox(deckSize, 0.1f), deckSize, kPlatformColor);

    GameObject& platform = Child(scene, "Platform", root, p.platformTop - glm::vec3(0.0f, 0.5f * p.platformSize.y, 0.0f), p.standLayer);
    Solid(platform, MeshBuilder::RoundedBox(p.platformSize, 0.1f), p.platformSize, kPlatformColor);
    BuildStands(scene, root, p, groundTop);

    std::vector<Ref<Rigidbody>> targets;
    for (std::size_t i = 0; i < p.targets.size(); ++i) {
        const CannonTarget& t = p.targets[i];
        GameObject& block = Child(scene, "Target " + std::to_string(i), root, t.position, p.solidLayer);
        std::shared_ptr<Mesh> mesh = t.bottle ? MeshBuilder::Cylinder(0.5f * t.size.x, t.size.y, 16) : MeshBuilder::RoundedBox(t.size, 0.06f);
        Solid(block, std::move(mesh), t.size, t.color);
        Rigidbody& body = block.AddComponent<Rigidbody>();
        body.mass = p.targetMass;
        targets.emplace_back(body);
    }
    for (std::size_t i = 0; i < p.cover.size(); ++i) {
        const CannonCover& c = p.cover[i];
        Solid(Child(scene, "Cover " + std::to_string(i), root, c.position, p.solidLayer), MeshBuilder::RoundedBox(c.size, 0.1f), c.size, kCoverColor);
    }

    // The cannon: a pivot that turns, a base, the tilted barrel with its swell, the ball template
    // at the muzzle and the aim marker on the arc's launch line.
    GameObject& pivot = Child(scene, "Cannon", root, p.cannonPosition, 0);
    GameObject& base = Child(scene, "Base", pivot, {0.0f, 0.4f, 0.0f}, 0);
    base.AddComponent<MeshRenderer>(MeshBuilder::RoundedBox({1.6f, 0.8f, 1.6f}, 0.15f), std::make_shared<Material>("CannonBase", kBaseColor));
    const glm::vec3 muzzle(0.0f, p.muzzleHeight, p.muzzleForward);
    const float barrelLength = glm::length(glm::vec2(p.muzzleForward, p.muzzleHeight - 0.8f));
    GameObject& barrel = Child(scene, "Barrel", pivot, {0.0f, 0.8f, 0.0f}, 0);
    barrel.GetTransform().SetLocalEulerAngles({-glm::degrees(std::atan2(p.muzzleHeight - 0.8f, p.muzzleForward)), 0.0f, 0.0f});
    SkinnedMeshRenderer& swell = barrel.AddComponent<SkinnedMeshRenderer>(CannonMesh::Build(0.45f, barrelLength), std::make_shared<Material>("Cannon", kCannonColor));
    barrel.AddComponent<CannonRecoil>();

    GameObject& ball = Child(scene, "Ball", pivot, muzzle, p.ballLayer);
    ball.SetActive(false);
    ball.AddComponent<SphereCollider>().radius = p.ballRadius;
    Rigidbody& ballBody = ball.AddComponent<Rigidbody>();
    ballBody.mass = p.ballMass;
    Rotate& spin = ball.AddComponent<Rotate>();
    spin.directionVector = glm::vec3(p.ballSpin, 0.0f, 0.0f);
    GameObject& ballMesh = Child(scene, "BallMesh", ball, glm::vec3(0.0f), p.ballLayer);
    ballMesh.AddComponent<MeshRenderer>(MeshBuilder::Sphere(p.ballRadius, 16, 10), std::make_shared<Material>("Ball", kBallColor));

    const float theta = glm::radians(p.launchAngle);
    const float markerDistance = std::max(4.0f, 0.5f * (p.platformTop.z - p.cannonPosition.z));
    const glm::vec3 launch(0.0f, std::sin(theta), std::cos(theta));
    GameObject& aim = Child(scene, "Aim", pivot, launch * markerDistance, 0);
    aim.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.15f, 10, 6), std::make_shared<Material>("Aim", kAimColor));

    Shooting& cannon = pivot.AddComponent<Shooting>();
    cannon.border = border;
    cannon.shootPrefab = ballBody;
    cannon.aimPoint = aim;
    cannon.poolSize = p.poolSize;
    cannon.dottedAimLineSize = p.aimDots;
    cannon.moveDamping = p.moveDamping;
    cannon.player = player;
    cannon.cannonMesh = swell;
    // The velocity is (marker − pivot) × shootForce: the marker lies on the launch line.
    cannon.shootForce = ShootForce(p, markerDistance);
    stage.cannon = cannon;

    CannonStageJudge& judge = root.AddComponent<CannonStageJudge>();
    judge.targets = std::move(targets);
    judge.downHeight = p.platformTop.y - 0.5f;
    judge.cannon = cannon;
    judge.volleys = p.volleys;
    judge.clockSeconds = p.clockSeconds;
    judge.coinsPerTarget = p.coinsPerTarget;
    stage.judge = judge;
    StageGoal& goal = root.AddComponent<StageGoal>();
    goal.caption = "Knock down every target";
    goal.need = static_cast<int32_t>(judge.targets.size());
    goal.clock = p.clockSeconds;
    return stage;
}

}  // namespace pindrow
