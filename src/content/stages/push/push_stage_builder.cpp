// PushStageBuilder: the stage's objects.
#include "content/stages/push/push_stage_builder.h"

#include <memory>
#include <string>

#include "character/blend_mesh.h"
#include "content/stages/common/stage_goal.h"
#include "content/stages/common/stage_hold.h"
#include "content/stages/common/stage_screen.h"
#include "content/stages/push/joystick_axis_feed.h"
#include "content/stages/push/swipe_dash.h"
#include "ending/meta.h"
#include "ending/move_to_target.h"
#include "movement/rigidbody_interaction.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "progress/levels/level_handler.h"

namespace pindrow {

namespace {
const Color kFloorColor{0.86f, 0.92f, 0.82f, 1.0f};
const Color kWallColor{0.45f, 0.38f, 0.6f, 1.0f};
const Color kCrateColor{0.85f, 0.6f, 0.32f, 1.0f};
const Color kPadColor{1.0f, 0.42f, 0.62f, 1.0f};
const Color kPusherColor{0.3f, 0.55f, 1.0f, 1.0f};
const Color kTrophyColor{1.0f, 0.82f, 0.2f, 1.0f};
const Color kRingColor{1.0f, 1.0f, 1.0f, 0.35f};
const Color kKnobColor{1.0f, 1.0f, 1.0f, 0.8f};
constexpr float kPusherRadius = 0.4f;
constexpr float kPusherHeight = 1.6f;
constexpr float kWallHeight = 0.8f;
// The knob is sized from this as well: 0.4 of it, or 104.
constexpr float kRingSize = 260.0f;
// The yard's floor stands this far above the road it is laid on, so the two never fight.
constexpr float kFloorLift = 0.04f;

// Makes a box centred on `at`, in the parent's space, with a collider of the full size under a
// slightly rounded mesh. It has no Rigidbody: the floor and walls stay that way, and the crates
// get theirs from the caller.
GameObject& Solid(Scene& scene, const std::string& name, GameObject& parent, glm::vec3 at, glm::vec3 size, Color color, int layer) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.SetLayer(layer);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<MeshRenderer>(MeshBuilder::RoundedBox(size, 0.06f), std::make_shared<Material>(name, color));
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

FloatingJoystick& BuildJoystick(Scene& scene, GameObject& screen) {
    // The touch area is the lower two thirds of the screen; the ring shows where the finger lands.
    RectTransform& area = CreateUiObject(scene, "Joystick", &screen);
    // The anchors span the area and the size is zero, so it stretches with the screen instead of
    // having a size of its own.
    area.Set({0.0f, 0.0f}, {1.0f, 0.66f}, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
    Image& surface = area.GetObject().AddComponent<Image>();
    // Fully transparent but still a raycast target: the player sees nothing, yet touches land
    // here. The ring and the knob are not targets, so they cannot take a touch away from the area.
    surface.SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    surface.raycastTarget = true;
    RectTransform& ring = CreateUiObject(scene, "Joystick ring", &area.GetObject());
    ring.Set({0.5f, 0.5f}, {0.5f, 0.5f}, glm::vec2(0.5f), glm::vec2(kRingSize), glm::vec2(0.0f));
    Image& ringImage = ring.GetObject().AddComponent<Image>();
    ringImage.sprite = Sprite::Ring(0.12f);
    ringImage.SetColor(kRingColor);
    ringImage.raycastTarget = false;
    // A child of the ring, so it travels with the ring wherever that is placed.
    RectTransform& knob = CreateUiObject(scene, "Joystick knob", &ring.GetObject());
    knob.Set({0.5f, 0.5f}, {0.5f, 0.5f}, glm::vec2(0.5f), glm::vec2(kRingSize * 0.4f), glm::vec2(0.0f));
    Image& knobImage = knob.GetObject().AddComponent<Image>();
    knobImage.sprite = Sprite::Circle();
    knobImage.SetColor(kKnobColor);
    knobImage.raycastTarget = false;
    FloatingJoystick& joystick = area.GetObject().AddComponent<FloatingJoystick>();
    joystick.background = ring;
    joystick.handle = knob;
    joystick.deadZone = 0.1f;
    return joystick;
}
}  // namespace

void PushStageBuilder::Install(Scene& scene, const PushStageParams& params) { scene.layers.SetName(params.yardLayer, "PushYard"); }

// Builds everything under one root and wires the parts together by Ref as they come into being.
// The judge is made before the crates, so that each can be added to it in the loop, and gets its
// remaining links near the end, once the pusher, goal and trophy exist.
PushStage PushStageBuilder::Build(Scene& scene, const PushStageParams& p, GameObject* parent, glm::vec3 position) {
    PushStage stage;
    GameObject& root = scene.CreateObject("PushStage", parent);
    // All positions below are local to this root. The judge turns world positions back into the
    // same space, so the stage works wherever it is placed.
    root.GetTransform().SetLocalPosition(position);
    stage.root = root;
    StageHold& hold = root.AddComponent<StageHold>();
    root.AddComponent<LevelHandler>();

    // The joystick first: its feed on the root runs before the pusher's walk every frame.
    GameObject& screen = StageScreen::Canvas(scene, root);
    FloatingJoystick& joystick = BuildJoystick(scene, screen);
    stage.joystick = joystick;
    JoystickAxisFeed& feed = root.AddComponent<JoystickAxisFeed>();
    feed.joystick = joystick;
    // Hiding the joystick's area hides the ring and knob below it too, so this one entry covers
    // the whole control.
    hold.playControls.emplace_back(joystick.GetObject());
    // Stands inside the touch area, which reaches up to 0.66 of the screen. It is not among the
    // play controls because it hides by itself at the first press.
    StageScreen::Hint(scene, screen, {0.5f, 0.3f}, StageHint::Gesture::Circle, "Hold and drag to walk");

    // The yard: its floor (the pusher's ground) and four low walls.
    const float depth = p.farZ - p.nearZ;
    const float midZ = 0.5f * (p.nearZ + p.farZ);
    // The box is 0.2 thick and centred 0.1 below the lift, so its top lies exactly at kFloorLift.
    // The extra 1.0 in width and depth carries it 0.5 past the yard on each side, under the walls.
    Solid(scene, "Yard floor", root, {0.0f, kFloorLift - 0.1f, midZ}, {2.0f * p.halfWidth + 1.0f, 0.2f, depth + 1.0f}, kFloorColor, p.groundLayer);
    // Each pass makes one side wall and one end wall: -1 gives left and near, 1 gives right and
    // far.
    for (float side : {-1.0f, 1.0f}) {
        // The wall is 0.5 thick and its centre lies 0.25 outside the yard, so its inner face is
        // right on the edge: with a halfWidth of 3 the centre is at 3.25 and the face at 3.
        Solid(scene, side < 0.0f ? "Left wall" : "Right wall", root, {side * (p.halfWidth + 0.25f), 0.5f * kWallHeight, midZ},
              {0.5f, kWallHeight, depth + 1.0f}, kWallColor, p.yardLayer);
        // The end walls are as wide as the floor and overlap the side walls at the corners,
        // leaving no gap there.
        Solid(scene, side < 0.0f ? "Near wall" : "Far wall", root, {0.0f, 0.5f * kWallHeight, side < 0.0f ? p.nearZ - 0.25f : p.farZ + 0.25f},
              {2.0f * p.halfWidth + 1.0f, kWallHeight, 0.5f}, kWallColor, p.yardLayer);
    }

    PushStageJudge& judge = root.AddComponent<PushStageJudge>();
    // One mesh serves all the pads; each pad gets its own material.
    std::shared_ptr<Mesh> pad = MeshBuilder::Cylinder(p.padRadius, 0.04f, 24);
    for (std::size_t i = 0; i < p.crates.size(); ++i) {
        const PushCrate& c = p.crates[i];
        GameObject& mark = scene.CreateObject("Pad " + std::to_string(i), &root);
        // Pads and crates are given as x and z in a vec2, so its y goes into z here. The pad has
        // no collider, so a crate slides over it without catching on an edge.
        mark.GetTransform().SetLocalPosition({c.pad.x, kFloorLift + 0.02f, c.pad.y});
        mark.AddComponent<MeshRenderer>(pad, std::make_shared<Material>("Pad", kPadColor));
        // Starts 0.01 above the floor so that the two colliders do not overlap at first: a crate
        // of size 1 is centred at 0.55, its underside at 0.05 over a floor at 0.04.
        GameObject& crate = Solid(scene, "Crate " + std::to_string(i), root, {c.at.x, kFloorLift + 0.5f * p.crateSize + 0.01f, c.at.y},
                                  glm::vec3(p.crateSize), kCrateColor, p.yardLayer);
        Rigidbody& body = crate.AddComponent<Rigidbody>();
        // The crate slides without tipping or turning.
        body.freezeRotation = true;
        // Drag brings the crate to a stop once the pushing ends; the judge accepts only a crate
        // that has slowed down.
        body.drag = 5.0f;
        // Crate and pad are matched by index, so both lists must grow together.
        judge.crates.emplace_back(body);
        judge.pads.push_back(c.pad);
    }
    // Measured to the crate's centre: with a pad radius of 1 the centre must come within 0.6 of
    // the pad's.
    judge.padReach = 0.6f * p.padRadius;

    // The pusher: a capsule on the controller; its first child is the ground check at its feet.
    GameObject& pusher = scene.CreateObject("Pusher", &root);
    pusher.SetLayer(p.yardLayer);
    // The origin is the capsule's middle: 0.04 + 0.8 + 0.05 puts it at 0.89 and the feet at 0.09,
    // a little above the floor, so the pusher settles onto it.
    pusher.GetTransform().SetLocalPosition({p.pusherStart.x, kFloorLift + 0.5f * kPusherHeight + 0.05f, p.pusherStart.y});
    // Must be created before the body, the stout shape and the nose, or it would no longer be the
    // first child.
    GameObject& feet = scene.CreateObject("Ground check", &pusher);
    feet.GetTransform().SetLocalPosition({0.0f, -0.5f * kPusherHeight, 0.0f});
    GameObject& body = scene.CreateObject("Pusher body", &pusher);
    MeshRenderer& shape = body.AddComponent<MeshRenderer>(MeshBuilder::Capsule(kPusherRadius, kPusherHeight, 16, 6),
                                                          std::make_shared<Material>("Pusher", kPusherColor));
    // The B key morphs the pusher toward a stouter build: a capsule of the same vertices, wider
    // and shorter, kept hidden as the target shape.
    GameObject& stout = scene.CreateObject("Pusher stout shape", &pusher);
    // Comes to a radius of 0.54 and a height of 1.36. The last two arguments must match those of
    // the body's capsule, or the vertices would no longer pair up.
    MeshRenderer& stoutShape = stout.AddComponent<MeshRenderer>(MeshBuilder::Capsule(kPusherRadius * 1.35f, kPusherHeight * 0.85f, 16, 6),
                                                                std::make_shared<Material>("Pusher", kPusherColor));
    stout.SetActive(false);
    BlendMesh& blend = body.AddComponent<BlendMesh>();
    blend.meshOne = shape;
    blend.meshTwo = stoutShape;
    blend.blend = 0.5f;
    GameObject& nose = scene.CreateObject("Pusher nose", &pusher);
    // Sits at the front of the capsule, towards positive z, and shows which way the pusher faces.
    nose.GetTransform().SetLocalPosition({0.0f, 0.35f, kPusherRadius});
    nose.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.14f, 10, 6), std::make_shared<Material>("Pusher nose", kKnobColor));
    CharacterController& controller = pusher.AddComponent<CharacterController>();
    // The same size as the visible body. Nothing here ties it to the morph.
    controller.radius = kPusherRadius;
    controller.height = kPusherHeight;
    Character& walker = pusher.AddComponent<Character>();
    walker.Speed = p.speed;
    // Crates, walls and the pusher itself are on the yard's layer, so as long as the two layers
    // differ only the floor counts as ground.
    walker.Ground = LayerMask::Of({p.groundLayer});
    walker.Drag = glm::vec3(4.0f);
    walker.DashDistance = p.dashDistance;
    pusher.AddComponent<RigidbodyInteraction>().pushPower = p.pushPower;
    // The same distance as the walker's own DashDistance; change the two together.
    pusher.AddComponent<SwipeDash>().distance = p.dashDistance;
    stage.pusher = walker;

    // The goal: a burst over the yard and a trophy that flies to the pusher when the last crate
    // lands.
    GameObject& goalObject = scene.CreateObject("Goal", &root);
    goalObject.GetTransform().SetLocalPosition({0.0f, 2.0f, midZ});
    ParticleSystem& burst = goalObject.AddComponent<ParticleSystem>(60);
    burst.duration = 0.6f;
    burst.burstCount = 40;
    burst.startSpeed = {3.0f, 7.0f};
    burst.startSize = {0.2f, 0.4f};
    burst.startLifetime = {0.5f, 1.0f};
    burst.startColorA = kTrophyColor;
    burst.startColorB = kPadColor;
    burst.shape = ParticleShape::Sphere;
    burst.radius = 0.5f;
    burst.gravityModifier = 0.6f;
    // Particles already in the air keep to the world instead of following the goal object.
    burst.simulationSpace = ParticleSpace::World;
    burst.fadeOut = true;
    Meta& goal = goalObject.AddComponent<Meta>();
    goal.particles.emplace_back(burst);
    GameObject& trophy = scene.CreateObject("Trophy", &root);
    trophy.GetTransform().SetLocalPosition({0.0f, 4.0f, p.farZ});
    trophy.AddComponent<MeshRenderer>(MeshBuilder::Sphere(0.5f, 16, 10), std::make_shared<Material>("Trophy", kTrophyColor));
    MoveToTarget& flight = trophy.AddComponent<MoveToTarget>();
    flight.target = pusher;
    flight.speed = 3.0f;
    // Waits hidden above the far end until the judge activates it and starts its flight.
    trophy.SetActive(false);

    judge.pusher = pusher;
    judge.joystick = joystick;
    judge.goal = goal;
    judge.trophy = flight;
    judge.clockSeconds = p.clockSeconds;
    judge.coinsPerCrate = p.coinsPerCrate;
    judge.pointsPerCrate = p.pointsPerCrate;
    stage.judge = judge;
    // Has to be on the judge's own object: the judge looks there for it to report the crates done
    // and the time elapsed.
    StageGoal& asked = root.AddComponent<StageGoal>();
    asked.caption = p.crates.size() == 1 ? "Push the crate onto the pad" : "Push the crates onto the pads";
    // The judge counts `done` up to this same number.
    asked.need = static_cast<int32_t>(p.crates.size());
    // The same limit the judge ends the level by, so the clock given to the goal agrees with the
    // real one.
    asked.clock = p.clockSeconds;
    return stage;
}

}  // namespace pindrow
