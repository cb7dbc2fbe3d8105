// ArmStageBuilder: the stage's objects.
#include "content/stages/arm/arm_stage_builder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "character/colors.h"
#include "content/stages/common/stage_goal.h"
#include "content/stages/common/stage_hold.h"
#include "content/stages/common/stage_screen.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "progress/levels/level_handler.h"

namespace pindrow {

namespace {
// Lays the stage out as children of one root: a frame that is only drawn, a paddle with a body and
// a collider, and one hidden fruit per drop. Positions are in the root's space, but the paddle's
// limits are world x. The judge gets its own copy of the rules and of each fruit's time and x, and
// from then on it alone releases, moves and hides the fruit. Judge and goal must sit on the same
// object, since the judge looks for the goal beside itself.
const Color kFrameColor{0.42f, 0.32f, 0.62f, 1.0f};
const Color kBoardColor{0.93f, 0.9f, 1.0f, 0.35f};
const Color kPaddleColor{1.0f, 0.42f, 0.62f, 1.0f};
const Color kFruitColors[] = {{1.0f, 0.55f, 0.15f, 1.0f}, {0.4f, 0.85f, 0.3f, 1.0f}, {0.95f, 0.25f, 0.3f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}};
constexpr float kPaddleDepth = 1.0f;
constexpr float kPaddleThickness = 0.4f;

// The part gets a mesh and a material of its own but no collider, so the frame stops nothing; a
// caller that needs physics adds it.
GameObject& Part(Scene& scene, const std::string& name, GameObject& parent, glm::vec3 at, glm::vec3 size, Color color) {
    GameObject& o = scene.CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    o.AddComponent<MeshRenderer>(MeshBuilder::RoundedBox(size, 0.08f), std::make_shared<Material>(name, color));
    return o;
}
}  // namespace

ArmStage ArmStageBuilder::Build(Scene& scene, const ArmStageParams& p, GameObject* parent, glm::vec3 position, float worldX) {
    ArmStage stage;
    GameObject& root = scene.CreateObject("ArmStage", parent);
    root.GetTransform().SetLocalPosition(position);
    stage.root = root;
    root.AddComponent<StageHold>();
    root.AddComponent<LevelHandler>();
    // The fruit's materials, which the fruit take in turn.
    Colors& palette = root.AddComponent<Colors>();
    for (std::size_t i = 0; i < std::size(kFruitColors); ++i) {
        palette.rainbowColors.push_back(std::make_shared<Material>("Fruit " + std::to_string(i), kFruitColors[i]));
    }

    // The frame: a glass board behind the fall (the sea and the sky show through it), two posts at
    // the paddle's limits and a beam across their tops.
    const float span = 2.0f * p.limit + 1.0f;
    GameObject& board =
        Part(scene, "Board", root, {0.0f, 0.5f * p.dropHeight, p.armZ + 1.2f}, {span, p.dropHeight + 1.0f, 0.3f}, kBoardColor);
    // Part() made this material for the board alone, so the changes below touch no other part. The
    // blend mode is what lets the colour's alpha of 0.35 show.
    Material& glass = *board.GetComponent<MeshRenderer>()->SharedMaterial();
    glass.blendMode = BlendMode::Transparent;
    glass.castsShadows = false;
    // Board and posts end at dropHeight + 0.5, where the beam's underside begins: for a drop of 9
    // the beam spans 9.5 to 9.9.
    Part(scene, "Beam", root, {0.0f, p.dropHeight + 0.7f, p.armZ}, {span + 0.8f, 0.4f, 0.5f}, kFrameColor);
    for (float side : {-1.0f, 1.0f}) {
        Part(scene, side < 0.0f ? "Left post" : "Right post", root, {side * (p.limit + 0.35f), 0.5f * p.dropHeight, p.armZ},
             {0.4f, p.dropHeight + 1.0f, 0.4f}, kFrameColor);
    }
    Part(scene, "Rail", root, {0.0f, 0.1f, p.armZ}, {span, 0.2f, 0.6f}, kFrameColor);

    // The paddle: a rigid body that nothing but the drag moves.
    const glm::vec3 paddleSize(p.armWidth, kPaddleThickness, kPaddleDepth);
    GameObject& paddle = Part(scene, "Arm", root, {0.0f, p.armHeight, p.armZ}, paddleSize, kPaddleColor);
    paddle.AddComponent<BoxCollider>().size = paddleSize;
    Rigidbody& body = paddle.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.freezeRotation = true;
    body.mass = 50.0f;
    ArmControl& control = paddle.AddComponent<ArmControl>();
    // The limits hold the paddle's centre, so half its width comes off: limit 4 and width 2.4
    // leave 2.8 either way. A paddle wider than the frame gets 0 and stays at the middle, with the
    // minimum never above the maximum.
    const float reach = std::max(0.0f, p.limit - 0.5f * p.armWidth);
    control.minLimit = worldX - reach;
    control.maxLimit = worldX + reach;
    control.damping = p.damping;
    stage.arm = control;

    ArmStageJudge& judge = root.AddComponent<ArmStageJudge>();
    judge.arm = paddle;
    judge.armHalfWidth = 0.5f * p.armWidth;
    // The top face of the paddle, not its centre: 0.5 + 0.2 = 0.7 with the default height.
    judge.catchHeight = p.armHeight + 0.5f * kPaddleThickness;
    judge.dropHeight = p.dropHeight;
    judge.fallSpeed = p.fallSpeed;
    judge.fruitRadius = p.fruitRadius;
    judge.need = p.need;
    judge.clockSeconds = p.clockSeconds;
    judge.coinsPerCatch = p.coinsPerCatch;
    judge.pointsPerCatch = p.pointsPerCatch;
    std::shared_ptr<Mesh> sphere = MeshBuilder::Sphere(p.fruitRadius, 16, 10);
    for (std::size_t i = 0; i < p.drops.size(); ++i) {
        const ArmDrop& d = p.drops[i];
        GameObject& fruit = scene.CreateObject("Fruit " + std::to_string(i), &root);
        // The same height the judge starts its own count from, so a fruit doesn't jump when it is
        // released.
        fruit.GetTransform().SetLocalPosition({d.x, p.dropHeight, p.armZ});
        // The fruit share one mesh, and the colours wrap round: with four of them, fruit 4 looks
        // like fruit 0.
        fruit.AddComponent<MeshRenderer>(sphere, palette.rainbowColors[i % palette.rainbowColors.size()]);
        fruit.SetActive(false);
        // These three lists are read by the same index, so each drop must add to all of them.
        judge.fruit.emplace_back(fruit);
        judge.times.push_back(d.time);
        judge.xs.push_back(d.x);
    }
    stage.judge = judge;
    StageGoal& goal = root.AddComponent<StageGoal>();
    goal.caption = "Catch " + std::to_string(p.need) + " fruit";
    goal.need = p.need;
    goal.clock = p.clockSeconds;

    GameObject& screen = StageScreen::Canvas(scene, root);
    StageScreen::Hint(scene, screen, {0.5f, 0.22f}, StageHint::Gesture::Sway, "Drag to catch the fruit");
    return stage;
}

}  // namespace pindrow
