// The scene's feedback effects: the pop-in's curve and its exact resting scale, the camera punch
// that always returns to the view it found, bursts that leave the game's random stream alone,
// and, through a level the bot plays, the squash, the flying coins, the punch on the run-out,
// the confetti and the gems of the win page.
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "content/bot/bot_input_source.h"
#include "content/scene/game_scene.h"
#include "content/scene/juice_burst.h"
#include "content/scene/juice_camera_punch.h"
#include "content/scene/juice_coin_flight.h"
#include "content/scene/juice_confetti.h"
#include "content/scene/juice_look_change.h"
#include "content/scene/juice_scale_in.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/services/haptics.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "progress/player.h"
#include "headless_game.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

using JuiceTest = testing::SceneTest;

TEST(JuiceCurves, PopInAndPunchStartAndEndAtRestAndPeakBetween) {
    struct Case {
        float t, pop, punch;
    };
    // The last two cases lie outside the range 0 to 1 and must give the values of the nearer end,
    // so a frame that oversteps the duration still lands at rest.
    for (const Case c : {Case{0.0f, 0.0f, 0.0f}, Case{1.0f, 1.0f, 0.0f}, Case{-1.0f, 0.0f, 0.0f}, Case{2.0f, 1.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(JuiceScaleIn::Ease(c.t), c.pop) << c.t;
        EXPECT_FLOAT_EQ(JuiceCameraPunch::Strength(c.t), c.punch) << c.t;
    }
    float highest = 0.0f;
    // The curve is sampled in steps of a hundredth, as its peak lies somewhere inside and not at a
    // known time. The highest value must overshoot by more than 5 and less than 20 percent.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) highest = std::max(highest, JuiceScaleIn::Ease(t));
    EXPECT_GT(highest, 1.05f) << "the pop overshoots";
    EXPECT_LT(highest, 1.2f);
    EXPECT_FLOAT_EQ(JuiceCameraPunch::Strength(0.15f), 1.0f);
    // The squash presses down first, stretches later, never inverts, and rests at both ends.
    const float depth = 0.22f;
    EXPECT_FLOAT_EQ(JuiceLookChange::Height(0.0f, depth), 1.0f);
    EXPECT_FLOAT_EQ(JuiceLookChange::Height(1.0f, depth), 1.0f);
    // With a depth of 0.22 the bound is 1 - 0.198 = 0.802, so at this moment at least nine tenths
    // of the full squash must be reached.
    EXPECT_LT(JuiceLookChange::Height(0.15f, depth), 1.0f - depth * 0.9f);
    EXPECT_GT(JuiceLookChange::Height(0.5f, depth), 1.0f);
    // At a depth of 0.9 the lowest height allowed is about 0.1. The bound of 0.09 leaves room for
    // rounding and still shows that the body is never flattened to nothing or turned over.
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) EXPECT_GE(JuiceLookChange::Height(t, 0.9f), 0.09f) << t;
}

TEST_F(JuiceTest, ScaleInWaitsItsDelayOvershootsAndRestsOnItsScale) {
    GameObject& o = scene.CreateObject("Popped");
    // The object is hidden before the component is added, so each pop begins at the
    // SetActive(true) in the loop.
    o.SetActive(false);
    JuiceScaleIn& pop = o.AddComponent<JuiceScaleIn>();
    pop.targetScale = glm::vec3(2.0f);
    pop.delay = 0.1f;
    pop.duration = 0.3f;
    // The second round shows that hiding and showing the object plays the whole pop again, delay
    // included, and does not leave it at its finished scale.
    for (int showing = 0; showing < 2; ++showing) {
        o.SetActive(true);
        // Checked before any tick: the scale must drop to zero on activation itself, or the object
        // would flash at full size.
        EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(0.0f));
        Frames(5);
        EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(0.0f)) << "still in its delay";
        float highest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            highest = std::max(highest, o.GetTransform().LocalScale().x);
        }
        EXPECT_GT(highest, 2.0f);
        // Exact equality is meant here. The pop must end on the target itself, not on the last
        // value its curve happened to give.
        EXPECT_EQ(o.GetTransform().LocalScale(), glm::vec3(2.0f));
        EXPECT_TRUE(pop.Done());
        o.SetActive(false);
    }
}

TEST_F(JuiceTest, CameraPunchNarrowsTheViewAtEachNewFigureAndAlwaysReturnsToIt) {
    GameObject& cameraObject = scene.CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = 60.0f;
    GameObject& labelObject = scene.CreateObject("Payout");
    Text& label = labelObject.AddComponent<Text>();
    JuiceCameraPunch& punch = cameraObject.AddComponent<JuiceCameraPunch>();
    punch.camera = camera;
    punch.payoutLabel = label;
    punch.degrees = 5.0f;
    punch.duration = 0.3f;

    Frames(10);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f) << "an empty label is no payout";
    float narrowest = 60.0f;
    for (const char* figure : {"x2", "x3"}) {
        label.SetText(figure);
        // The second figure lands in the middle of the first punch.
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            narrowest = std::min(narrowest, camera.fieldOfView);
        }
    }
    EXPECT_LT(narrowest, 57.0f);
    // The deepest view allowed is 60 - 5 = 55. If the second punch took the already narrowed view
    // as its resting one, say 57, it would go down to 52 and fail here.
    EXPECT_GE(narrowest, 55.0f);
    Frames(30);
    EXPECT_FALSE(punch.Punching());
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f) << "back on the view it found, not on a punched one";
    Frames(10);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f) << "the same figure does not punch again";
}

TEST_F(JuiceTest, BurstsLeaveTheScenesRandomStreamAndStayInTheirCapacity) {
    GameObject& o = scene.CreateObject("Puff");
    ParticleSystem& ps = o.AddComponent<ParticleSystem>(8);
    // The system emits no particles of its own, so those counted below come from the burst alone.
    ps.burstCount = 0;
    ps.simulationSpace = ParticleSpace::World;
    JuiceBurst burst(32, 42);
    // Four times what the system can hold, so the capacity limit is really put to the test.
    burst.count = 32;
    burst.radius = 1.0f;
    burst.colors = {Color(1.0f), Color(0.5f, 0.5f, 1.0f, 1.0f)};
    // This is a copy of the random state. Comparing the next draw of both at the end reveals a
    // number taken in between, by the burst or by the particles as they live and die.
    Random before = scene.random;
    burst.Play(ps, {10.0f, 2.0f, 0.0f});
    EXPECT_EQ(ps.ParticleCount(), 8) << "no more than the system holds";
    for (const Particle& p : ps.Particles()) {
        EXPECT_LE(glm::distance(p.position, glm::vec3(10.0f, 2.0f, 0.0f)), 1.0f + 1e-4f);
        EXPECT_GT(p.remainingLifetime, 0.0f);
    }
    Frames(60);
    EXPECT_EQ(ps.ParticleCount(), 0) << "every particle dies of age";
    EXPECT_EQ(scene.random.Next(), before.Next()) << "the game's random draws are where they were";
}

// Builds the full game at level 1 with the bot at the controls. The scripted source only holds the
// place until the game exists, because the bot's source is made from the finished game.
class JuiceSceneTest : public testing::SceneTest {
protected:
    GameScene Build(glm::vec2 screen) {
        auto source = std::make_unique<ScriptedInputSource>();
        source->SetScreenSize(screen);
        GameScene game = testing::BuildHeadlessGame(scene, 1, std::move(source));
        scene.GetSystem<Input>()->SetSource(std::make_unique<BotInputSource>(scene, game, screen));
        return game;
    }
};

// One level played by the bot, watched frame by frame.
TEST_F(JuiceSceneTest, APlayedLevelSquashesFliesCoinsPunchesOnTheRunOutAndCelebratesTheWin) {
    GameScene game = Build({540.0f, 960.0f});
    Camera& camera = *game.runner->FindChild("Main Camera")->GetComponent<Camera>();
    // Read before the first tick, while no punch can have narrowed the view yet.
    const float restFov = camera.fieldOfView;
    JuiceCoinFlight* coins = scene.FindObjectOfType<JuiceCoinFlight>();
    JuiceLookChange* look = scene.FindObjectOfType<JuiceLookChange>();
    // On the win page, hidden until the page opens.
    GameObject* confettiObject = game.winPage->FindChild("Backdrop/Confetti");
    JuiceConfetti* confetti = confettiObject ? confettiObject->GetComponent<JuiceConfetti>() : nullptr;
    ASSERT_TRUE(coins && look && confetti);

    // Both start at values that fail their checks, so if no squash or punch is ever sampled the
    // test does not pass by accident.
    float lowestHips = 10.0f, narrowest = restFov;
    int mostCoins = 0;
    bool squashed = false;
    const int level = game.player->level;
    for (int i = 0; i < 60 * 60 && game.player->level == level; ++i) {
        Frames(1);
        mostCoins = std::max(mostCoins, coins->Flying());
        narrowest = std::min(narrowest, camera.fieldOfView);
        if (look->Squashing()) {
            squashed = true;
            // The character is looked up afresh in each frame, because a change of look can put
            // another one in its place.
            if (GameObject* hips = game.characters->currentCharacter->GetObject().FindChild("Hips")) {
                lowestHips = std::min(lowestHips, hips->GetTransform().LocalScale().y);
            }
        }
    }
    ASSERT_EQ(game.player->level, level + 1);
    // Kept now, since the bot plays on during the frames below and the meter may by then belong to
    // the next level.
    const float fillAtTheWin = game.characters->Fill();
    EXPECT_TRUE(squashed);
    EXPECT_LT(lowestHips, 0.9f) << "the squash is seen after the animator has posed the body";
    EXPECT_GT(mostCoins, 0);
    EXPECT_LT(narrowest, restFov - 1.0f);

    ASSERT_TRUE(game.winPage->ActiveInHierarchy());
    Frames(20);
    EXPECT_GT(confetti->Flying(), 0);
    for (const Ref<GameObject>& d : game.diamonds) EXPECT_TRUE(d->FindChild("Gem stone"));
    // Long enough for the confetti to fall and for a squash or punch to end, so the checks that
    // follow look at the scene back at rest.
    Frames(60 * 4);
    EXPECT_EQ(confetti->Flying(), 0);
    EXPECT_FALSE(look->Squashing());
    EXPECT_FLOAT_EQ(camera.fieldOfView, restFov);
    // The bot's win is unchanged by the effects: its look filled the meter past the line.
    EXPECT_GT(fillAtTheWin, 0.6f);
}

}  // namespace
}  // namespace pindrow
