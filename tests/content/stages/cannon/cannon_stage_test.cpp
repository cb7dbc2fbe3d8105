// The cannon stage built from its parameters and played headless through the scripted input:
// the bot's plans win it, a player who never touches it or who shoots wide loses it in bounded
// time, volleys into the stack allocate nothing once warm, the barrel recoils and its mesh carries
// its swell.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "content/stages/cannon/cannon_bot.h"
#include "content/stages/cannon/cannon_mesh.h"
#include "content/stages/cannon/cannon_recoil.h"
#include "content/stages/cannon/cannon_stage_builder.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/physics_world.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// Counts the events instead of keeping a flag, so a stage that reports its end twice fails the
// tests that expect exactly one.
struct Outcome {
    void Won() { ++wins; }
    void Lost() { ++fails; }
    int wins = 0;
    int fails = 0;
};

class CannonStageTest : public SceneTest {
protected:
    CannonStageTest() {
        auto source = std::make_unique<ScriptedInputSource>();
        // The raw pointer is taken before the move hands the source over. The fixture uses it to
        // script input but does not own it.
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
        GameManager::OnLevelWin.Subscribe<&Outcome::Won>(&outcome);
        GameManager::OnLevelFail.Subscribe<&Outcome::Lost>(&outcome);
    }
    ~CannonStageTest() override {
        // The events are static and outlive the fixture, so they must let go of `outcome` here,
        // while the member still exists. Otherwise a later test would raise them into a dead
        // object.
        GameManager::OnLevelWin.Unsubscribe<&Outcome::Won>(&outcome);
        GameManager::OnLevelFail.Unsubscribe<&Outcome::Lost>(&outcome);
    }

    // The manager and player, the stage built and shown, the level started.
    void Play(const CannonStageParams& params) {
        GameObject& o = scene.CreateObject("GameManager");
        // The manager stays inactive until its player is set, so whatever it runs on activation
        // finds the player there.
        o.SetActive(false);
        manager = &o.AddComponent<GameManager>();
        player = &scene.CreateObject("Player").AddComponent<Player>();
        manager->player = *player;
        o.SetActive(true);
        // Three balls a volley; the count of six after two wide volleys rests on this.
        player->amountOfShots = 3;
        CannonStageBuilder::Install(scene, params);
        stage = CannonStageBuilder::Build(scene, params, nullptr, *player);
        stage.root->SetActive(true);
        Frames(30);  // the targets settle on the platform
        manager->StartGame();
    }

    // Plays as the bot until the stage is decided or `limit` seconds pass; `turnAway` adds to
    // every planned turn (a player who shoots wide).
    void BotPlays(float limit, float turnAway = 0.0f) {
        std::vector<glm::vec3> targets;
        // Frames still to wait for the gesture already scripted. No new plan is made before it
        // reaches zero, or two gestures would overlap.
        int busy = 0;
        const double end = scene.time.sinceStart + limit;
        while (!stage.judge->Decided() && scene.time.sinceStart < end) {
            const Shooting& cannon = *stage.cannon;
            if (busy > 0) {
                --busy;
            } else if (!cannon.shot && cannon.IsEnabled() && !manager->gameOver) {
                // Planned only when no volley is under way, the cannon is enabled and the game
                // runs. The targets are read afresh each time, since the last volley may have
                // felled some.
                targets.clear();
                stage.judge->RemainingTargetPositions(targets);
                CannonBotView view;
                view.cannonPosition = cannon.GetTransform().Position();
                view.cannonForward = cannon.GetTransform().Forward();
                view.moveDamping = cannon.moveDamping;
                view.targets = targets;
                view.volleysFired = stage.judge->VolleysFired();
                CannonBotPlan plan = CannonBot::Plan(view);
                // The cannon scales pointer travel by its damping, so the extra turn is divided by
                // it to get pixels. With a damping of 0.5, a turn of 60 would take 120 pixels
                // more.
                if (turnAway != 0.0f) plan.release.x += turnAway / cannon.moveDamping;
                // The whole gesture is written ahead, one scripted input frame for each frame of
                // the plan, and the loop then plays it out.
                for (int f = 0; f < plan.Frames(); ++f) plan.AppendFrame(f, input->FrameAt(f));
                // Two frames more than the gesture. A plan of 5 frames sets 7, and with the frame
                // run in this same pass the next plan comes 8 frames later.
                busy = plan.Frames() + 2;
            }
            Frames(1);
        }
    }

    ScriptedInputSource* input = nullptr;
    GameManager* manager = nullptr;
    Player* player = nullptr;
    CannonStage stage;
    Outcome outcome;
};

struct StageCase {
    const char* name;
    int columns;
    int rows;
    bool pyramid;
    int volleys;
};

class BotWins : public CannonStageTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(BotWins, EveryTargetDownPaysAndWins) {
    const StageCase c = GetParam();
    CannonStageParams params;
    params.targets = CannonStageBuilder::Stack(params.platformTop, c.columns, c.rows, 1.0f, c.pyramid);
    params.volleys = c.volleys;
    Play(params);
    const int32_t coinsBefore = player->coins;
    // The limit lies a second past the stage's clock, so a bot that fails is seen to lose by the
    // clock and not left undecided.
    BotPlays(params.clockSeconds + 1.0f);
    EXPECT_EQ(outcome.wins, 1);
    EXPECT_EQ(outcome.fails, 0);
    EXPECT_EQ(stage.judge->RemainingTargets(), 0);
    // Each target pays once: being hit by several balls must not add coins.
    EXPECT_EQ(player->coins - coinsBefore, static_cast<int32_t>(params.targets.size()) * params.coinsPerTarget);
    EXPECT_LE(stage.judge->VolleysFired(), params.volleys);
    EXPECT_LT(stage.judge->Elapsed(), params.clockSeconds);
    // The barrel kicked back with the shots and came home again.
    const GameObject& barrel = *stage.cannon->GetObject().FindChild("Barrel");
    // Exactly zero, so the easing has to finish and not merely come close.
    EXPECT_EQ(barrel.GetComponent<CannonRecoil>()->Offset(), 0.0f);
    EXPECT_NEAR(barrel.GetTransform().LocalPosition().z, 0.0f, 1e-5f);
}

// The names become part of the test names, so they may hold only letters, digits and underscores,
// and must differ.
INSTANTIATE_TEST_SUITE_P(Stacks, BotWins,
                         ::testing::Values(StageCase{"Pyramid", 3, 2, true, 6}, StageCase{"Wall", 4, 2, false, 8},
                                           StageCase{"Tower", 5, 3, true, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CannonStageTest, AnIdlePlayerLosesWhenTheClockRunsOut) {
    CannonStageParams params;
    params.targets = CannonStageBuilder::Stack(params.platformTop, 3, 2, 1.0f, true);
    params.clockSeconds = 12.0f;
    Play(params);
    // 12 seconds are 720 frames. The stage must be undecided after 710 and lost by 730, which also
    // shows that the 30 settling frames before the start do not count against the clock.
    Frames(static_cast<int>(params.clockSeconds * 60.0f) - 10);
    EXPECT_FALSE(stage.judge->Decided());
    Frames(20);
    EXPECT_EQ(outcome.fails, 1);
    EXPECT_EQ(outcome.wins, 0);
    EXPECT_EQ(stage.judge->VolleysFired(), 0);
    EXPECT_TRUE(manager->gameOver);
}

TEST_F(CannonStageTest, ShootingWideSpendsTheVolleysAndLosesBeforeTheClock) {
    CannonStageParams params;
    params.targets = CannonStageBuilder::Stack(params.platformTop, 3, 2, 1.0f, true);
    params.volleys = 2;
    Play(params);
    const int32_t coinsBefore = player->coins;
    // Adding 60 to every turn sends all balls past the stack, so the loss has to come from the
    // spent volleys, ahead of the clock.
    BotPlays(params.clockSeconds + 1.0f, 60.0f);
    EXPECT_EQ(outcome.fails, 1);
    EXPECT_EQ(stage.judge->VolleysFired(), 2);
    EXPECT_LT(stage.judge->Elapsed(), params.clockSeconds);
    EXPECT_EQ(player->coins, coinsBefore);
    EXPECT_FALSE(stage.cannon->IsEnabled());  // no third volley
    // Every ball of both volleys ended in the net or the floor.
    int caught = 0;
    // The holder keeps the pooled balls, used or not. A ball counts when it is active and on layer
    // 0; two volleys of three make six.
    for (int i = 0; i < stage.cannon->PoolHolder()->ChildCount(); ++i) {
        const GameObject& ball = stage.cannon->PoolHolder()->Child(i);
        if (ball.ActiveSelf() && ball.Layer() == 0) ++caught;
    }
    EXPECT_EQ(caught, 6);
}

TEST_F(CannonStageTest, EachShotKicksTheBarrelBackAndItEasesHome) {
    CannonStageParams params;
    params.targets = CannonStageBuilder::Stack(params.platformTop, 3, 1, 1.0f, false);
    Play(params);
    GameObject& barrel = *stage.cannon->GetObject().FindChild("Barrel");
    // Taken before the tap, since all later offsets are measured from it.
    const glm::vec3 rest = barrel.GetTransform().LocalPosition();
    CannonRecoil& recoil = *barrel.GetComponent<CannonRecoil>();
    input->Tap({270, 400});
    float deepest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        deepest = std::max(deepest, glm::distance(barrel.GetTransform().LocalPosition(), rest));
    }
    EXPECT_GT(deepest, 0.5f * recoil.kick);
    // The kick is a ceiling: further shots of the same volley must not push the barrel beyond it.
    EXPECT_LE(deepest, recoil.kick + 1e-4f);
    // Backward: against the barrel's own forward.
    Shooting::OnShot.Raise();
    // The event alone has to start the recoil, without a ball fired. One frame later the barrel is
    // still on its way, so its direction can be read.
    Frames(1);
    const glm::vec3 back = barrel.GetTransform().LocalPosition() - rest;
    // The barrel's own +z, turned into its parent's space, is its forward. A negative product
    // means that it moved the other way.
    EXPECT_LT(glm::dot(back, barrel.GetTransform().LocalRotation() * glm::vec3(0, 0, 1)), 0.0f);
    Frames(120);
    EXPECT_EQ(recoil.Offset(), 0.0f);
}

TEST_F(CannonStageTest, VolleysIntoTheStackAllocateNothingInSteadyPlay) {
    CannonStageParams params;
    // Six columns by five rows make the 30 targets that the last check compares with. The volleys
    // and the clock are generous so that the stage does not end while allocations are counted.
    params.targets = CannonStageBuilder::Stack(params.platformTop, 6, 5, 1.0f, false);
    params.volleys = 10;
    params.clockSeconds = 100.0f;
    Play(params);
    // One volley first: routine frames and contact lists have grown to their working size.
    input->Tap({270, 400});
    Frames(200);
    // The warm-up volley must be over, or the first drag below would come while it is still
    // running and might not count as a volley of its own.
    ASSERT_FALSE(stage.cannon->shot);
    // Scripted at frames 0, 200 and 400, and before the scope opens, so that whatever the script
    // allocates is not counted. With the warm-up shot they make the four volleys expected below.
    for (int volley = 0; volley < 3; ++volley) input->Drag({270, 400}, {290, 400}, 2, 0, volley * 200);
    AllocationScope scope;
    Frames(600);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(stage.judge->VolleysFired(), 4);
    EXPECT_LT(stage.judge->RemainingTargets(), 30);  // it did hit the stack
}

TEST(CannonMeshTest, TheSwellWidensTheBreechMoreThanTheMuzzle) {
    const auto mesh = CannonMesh::Build(0.5f, 2.0f);
    ASSERT_EQ(mesh->BlendShapeCount(), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Swell"), 0);
    std::vector<glm::vec3> vertices, normals;
    // Blend shape weights run to 100, so this is the full swell.
    const float full[] = {100.0f};
    mesh->ApplyBlendShapes(full, vertices, normals);
    float breech = 0.0f, muzzle = 0.0f;
    for (const glm::vec3& v : vertices) {
        // Distance from the barrel's axis, which runs along z from the breech at 0 to the muzzle
        // at 2.
        const float r = glm::length(glm::vec2(v.x, v.y));
        if (v.z < 1e-4f) breech = std::max(breech, r);
        if (v.z > 2.0f - 1e-4f) muzzle = std::max(muzzle, r);
    }
    EXPECT_NEAR(breech, 0.5f * (1.0f + CannonMesh::kSwell), 1e-4f);
    // The muzzle takes half the swell. With a kSwell of 0.2, the radius of 0.5 would grow to 0.6
    // at the breech and 0.55 here.
    EXPECT_NEAR(muzzle, 0.5f * (1.0f + 0.5f * CannonMesh::kSwell), 1e-4f);
    EXPECT_NEAR(mesh->GetBounds().Size().z, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace pindrow::testing
