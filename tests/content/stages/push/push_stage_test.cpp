// The push stage built from its parameters and played headless: a finger on the floating joystick
// walks the pusher the way it points (through the walk axes), a crate at rest on its pad is placed
// and pays, and the last one wins the level through the goal while the trophy flies; an idle
// player loses on the clock; the bot's steering gets behind a crate before it pushes.
#include <cmath>

#include <gtest/gtest.h>

#include "content/stages/push/push_bot.h"
#include "content/stages/push/push_stage_builder.h"
#include "flow/game_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/ui_system.h"
#include "progress/player.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

// Plays a push stage through real scene frames. The fixture owns the scene's input and UI systems,
// and Play adds a manager with a player, builds the stage, lets it settle and starts the level.
// After that a test acts only through the scripted pointer, a crate's body or the passing of time,
// and reads the outcome from the stage's judge and the manager. The bot cases need no scene,
// because they hand a view to PushBot::Steer and look at the stick it returns.
class PushStageTest : public SceneTest {
protected:
    PushStageTest() {
        auto source = std::make_unique<ScriptedInputSource>();
        // The raw pointer has to be taken before the move below, which leaves `source` empty. From
        // then on the scene's Input system owns the object and the fixture only borrows it.
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
        scene.AddSystem<UiSystem>();
    }

    void Play(const PushStageParams& params) {
        GameObject& o = scene.CreateObject("GameManager");
        // Inactive while it is put together, so the manager's hooks first run when its player is
        // already set.
        o.SetActive(false);
        manager = &o.AddComponent<GameManager>();
        manager->player = scene.CreateObject("Player").AddComponent<Player>();
        o.SetActive(true);
        PushStageBuilder::Install(scene, params);
        stage = PushStageBuilder::Build(scene, params, nullptr, glm::vec3(0.0f));
        Frames(20);  // the pusher and the crates settle
        manager->StartGame();
        Frames(1);
    }
    // Stage coordinates: x is sideways and y is the way ahead, which is world z for a stage built
    // at the origin.
    glm::vec2 Pusher() const { return stage.judge->Local(stage.pusher->GetTransform().Position()); }

    ScriptedInputSource* input = nullptr;
    GameManager* manager = nullptr;
    PushStage stage;
};

PushStageParams OneCrate() {
    PushStageParams params;
    params.groundLayer = 6;
    // The crate's start comes first, then its pad: 4 units straight ahead on the same x.
    params.crates = {{{2.0f, 8.0f}, {2.0f, 12.0f}}};
    params.clockSeconds = 10.0f;
    return params;
}

TEST_F(PushStageTest, TheJoystickWalksThePusherWhereItPoints) {
    Play(OneCrate());
    const glm::vec2 start = Pusher();
    input->PointerDown({270.0f, 200.0f});
    // 60 straight up with x unchanged, so the walk should have next to no sideways part.
    input->PointerMove({270.0f, 260.0f}, 0, 1);
    Frames(40);
    EXPECT_TRUE(stage.joystick->IsHeld());
    EXPECT_GT(stage.joystick->Vertical(), 0.5f);
    const glm::vec2 walked = Pusher() - start;
    EXPECT_GT(walked.y, 1.0f) << "up on the joystick walks away from the runner";
    EXPECT_LT(std::abs(walked.x), 0.2f);
    input->PointerUp({270.0f, 260.0f});
    // The release needs frames to reach the joystick before the resting place is sampled.
    Frames(2);
    EXPECT_FALSE(stage.joystick->IsHeld());
    const glm::vec2 stopped = Pusher();
    Frames(20);
    EXPECT_LT(glm::length(Pusher() - stopped), 0.05f) << "the pusher stops when the finger lifts";
}

TEST_F(PushStageTest, TheLastCrateOnItsPadWinsThroughTheGoalAndTheTrophyFlies) {
    Play(OneCrate());
    const int coins = manager->player->coins;
    Rigidbody& crate = *stage.judge->crates[0];
    // 0.1 past the pad's centre, so a crate need not be exactly centred to count. The velocity is
    // cleared as well, because a moving crate is not at rest.
    crate.GetTransform().SetPosition({2.0f, 0.5f, 12.1f});
    crate.velocity = glm::vec3(0.0f);
    Frames(3);
    EXPECT_TRUE(stage.judge->Placed(0));
    EXPECT_TRUE(crate.isKinematic) << "a placed crate is pinned";
    EXPECT_TRUE(stage.judge->Decided());
    EXPECT_TRUE(manager->gameOver);
    EXPECT_EQ(manager->player->level, 2) << "the level was won";
    EXPECT_GT(manager->player->coins, coins);
    const MoveToTarget& trophy = *stage.judge->trophy;
    EXPECT_TRUE(trophy.move);
    EXPECT_TRUE(trophy.GetObject().ActiveInHierarchy());
}

TEST_F(PushStageTest, AnIdlePlayerLosesOnTheClock) {
    Play(OneCrate());
    const double start = scene.time.sinceStart;
    // The bound of 720 frames ends the loop even if the judge never decides; at 60 frames a second
    // it is 12 s, past the 10 s clock.
    for (int i = 0; i < 60 * 12 && !stage.judge->Decided(); ++i) Frames(1);
    EXPECT_TRUE(stage.judge->Decided());
    EXPECT_NEAR(scene.time.sinceStart - start, 10.0, 0.1);
    EXPECT_EQ(manager->player->level, 1);
    EXPECT_FALSE(stage.joystick->GetObject().ActiveInHierarchy()) << "the joystick goes when the level ends";
}

TEST(PushBotTest, GetsBehindTheCrateBeforeItPushesTowardThePad) {
    struct Case {
        const char* what;
        glm::vec2 pusher;
        glm::vec2 expected;  // the sign of each component (0: either)
    };
    // The crate at (0, 8), its pad straight ahead at (0, 12).
    const Case cases[] = {
        {"behind and on the line: push ahead", {0.0f, 7.05f}, {0.0f, 1.0f}},
        {"behind but far: walk up to it", {0.0f, 4.0f}, {0.0f, 1.0f}},
        {"behind and to the left: walk to the line", {-2.0f, 5.0f}, {1.0f, 1.0f}},
        {"past the crate on the line: step aside first", {0.1f, 9.2f}, {1.0f, -1.0f}},
        {"beside the crate: walk back past it", {1.5f, 8.0f}, {0.0f, -1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PushBotView view;
        view.pusher = c.pusher;
        view.crate = {0.0f, 8.0f};
        view.pad = {0.0f, 12.0f};
        const glm::vec2 stick = PushBot::Steer(view);
        EXPECT_LE(glm::length(stick), 1.0f + 1e-4f);
        for (int axis = 0; axis < 2; ++axis) {
            // Only the demanded direction is checked, with 0.05 as the least push that counts. A 0
            // in the table leaves that axis free, so the bot may still correct its line there.
            if (c.expected[axis] > 0.0f) {
                EXPECT_GT(stick[axis], 0.05f) << axis;
            } else if (c.expected[axis] < 0.0f) {
                EXPECT_LT(stick[axis], -0.05f) << axis;
            }
        }
    }
    PushBotView home;
    // With no distance left to the pad there is no direction to normalise. The exact comparison
    // also fails on NaN.
    home.crate = home.pad = {1.0f, 1.0f};
    EXPECT_EQ(PushBot::Steer(home), glm::vec2(0.0f)) << "a crate on its pad asks for nothing";
}

}  // namespace
}  // namespace pindrow::testing
