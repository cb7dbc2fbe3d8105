// The catalogue's arm and push levels in the assembled game: the bot wins each through input
// alone, and a player who taps to play and then never touches the screen loses each within its
// stage clock. The runner stands still throughout: the stage, not the track, decides the level.
// A bumper of a runner level makes the runner pulse and the level goes on.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/bot/bot_input_source.h"
#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "content/levels/pieces/arm_stage_piece.h"
#include "content/levels/pieces/bumper_piece.h"
#include "content/levels/pieces/push_stage_piece.h"
#include "content/scene/game_scene.h"
#include "flow/game_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/render_settings.h"
#include "platform/services/haptics.h"
#include "platform/ui/ui_system.h"
#include "progress/player.h"
#include "ui_effects/btn_pulse.h"
#include "headless_game.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// The catalogue is scanned once for arm and push stages, and each one found becomes a parameter of
// the stage tests. The fixture builds that level with either the bot or a scripted pointer as
// input, and counts wins and fails through the game manager's static events. Ticks then run until
// one of the counts moves or the time allowed is used up. The bumper test stands apart: it
// searches the catalogue itself and judges the result by the player's level number.
struct StageLevel {
    int number = 0;
    std::string name;
    // The stage clock, seconds.
    float clock = 0.0f;
};

std::vector<StageLevel> StageLevels() {
    std::vector<StageLevel> found;
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    for (std::size_t i = 0; i < content.catalogue.levels.size(); ++i) {
        const LevelFile& level = content.catalogue.levels[i];
        const int number = static_cast<int>(i) + 1;
        // A level is expected to hold at most one of the two pieces; one with both would be listed
        // twice and give two tests the same name, which GoogleTest rejects.
        if (const LevelArmStage* arm = level.Find<LevelArmStage>()) found.push_back({number, level.file, arm->params.clockSeconds});
        if (const LevelPushStage* push = level.Find<LevelPushStage>()) found.push_back({number, level.file, push->params.clockSeconds});
    }
    return found;
}

// Counts rather than flags, so a result signalled twice in one frame shows up as 2 and fails the
// checks for exactly 1.
struct Outcome {
    void Won() { ++wins; }
    void Lost() { ++fails; }
    int wins = 0;
    int fails = 0;
};

class StageLevelsTest : public testing::SceneTest, public ::testing::WithParamInterface<StageLevel> {
protected:
    StageLevelsTest() {
        GameManager::OnLevelWin.Subscribe<&Outcome::Won>(&outcome);
        GameManager::OnLevelFail.Subscribe<&Outcome::Lost>(&outcome);
    }
    // The events are static and outlive the fixture, so a subscription left behind would call into
    // a destroyed `outcome` in a later test.
    ~StageLevelsTest() override {
        GameManager::OnLevelWin.Unsubscribe<&Outcome::Won>(&outcome);
        GameManager::OnLevelFail.Unsubscribe<&Outcome::Lost>(&outcome);
    }

    GameScene Build(bool bot) {
        auto source = std::make_unique<ScriptedInputSource>();
        script = source.get();
        GameScene game = testing::BuildHeadlessGame(scene, GetParam().number, std::move(source));
        if (bot) {
            // The bot needs the finished game, so the scripted source serves for the build and is
            // replaced here; `script` is then cleared because its source is no longer the one in
            // use.
            scene.GetSystem<Input>()->SetSource(std::make_unique<BotInputSource>(scene, game));
            script = nullptr;
        }
        return game;
    }
    // Frames until the level is decided or `seconds` pass.
    void PlayUntilDecided(float seconds) {
        // Seconds become ticks of 1/60: a limit of 40 s is at most 2400 ticks.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && outcome.wins + outcome.fails == 0; ++i) scene.Tick(1.0f / 60.0f);
    }

    Outcome outcome;
    ScriptedInputSource* script = nullptr;
};

TEST_P(StageLevelsTest, TheBotWinsItThroughInputAlone) {
    GameScene game = Build(true);
    const glm::vec3 start = game.runner->GetTransform().Position();
    const CharacterManager* characters = scene.FindObjectOfType<CharacterManager>();
    ASSERT_NE(characters, nullptr);
    // The drag plays the stage; the hidden model (which the camera follows) keeps its place.
    float sway = 0.0f;
    // Ticks here instead of calling PlayUntilDecided because the model's sideways offset has to be
    // sampled after each frame. The ten extra seconds cover the time before the stage clock
    // starts.
    for (int i = 0; i < static_cast<int>((GetParam().clock + 10.0f) * 60.0f) && outcome.wins + outcome.fails == 0; ++i) {
        scene.Tick(1.0f / 60.0f);
        if (const TransformableCharacter* model = characters->currentCharacter.Get())
            sway = std::max(sway, std::abs(model->GetTransform().LocalPosition().x));
    }
    EXPECT_EQ(outcome.wins, 1);
    EXPECT_EQ(outcome.fails, 0);
    EXPECT_LT(glm::length(game.runner->GetTransform().Position() - start), 0.5f) << "the runner walked during the stage";
    EXPECT_LT(sway, 0.05f) << "the stage's drag steered the hidden model";
}

TEST_P(StageLevelsTest, AnIdlePlayerLosesItWithinTheStageClock) {
    GameScene game = Build(false);
    // Tap to play once, then nothing.
    for (int i = 0; i < 30; ++i) scene.Tick(1.0f / 60.0f);
    script->PointerDown({270.0f, 600.0f});
    script->PointerUp({270.0f, 600.0f}, 0, 1);
    // Read before the tap has been through a tick, so the measured time includes starting the
    // level.
    const double started = scene.time.sinceStart;
    PlayUntilDecided(GetParam().clock + 10.0f);
    EXPECT_EQ(outcome.fails, 1);
    EXPECT_EQ(outcome.wins, 0);
    // Tighter than the loop's own limit: with a 20 s clock, a loss after 23 s still ends the loop
    // with one fail but breaks this bound.
    EXPECT_LE(scene.time.sinceStart - started, GetParam().clock + 1.0);
    EXPECT_TRUE(game.game->gameOver);
}

class BumperLevelTest : public testing::SceneTest {};

TEST_F(BumperLevelTest, ABumperMakesTheRunnerPulseAndTheLevelGoesOn) {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    // Zero means not found, which works because level numbers start at 1.
    int number = 0;
    for (std::size_t i = 0; i < content.catalogue.levels.size() && number == 0; ++i) {
        if (content.catalogue.levels[i].Find<LevelBumper>()) number = static_cast<int>(i) + 1;
    }
    ASSERT_GT(number, 0) << "no level of the catalogue has a bumper";
    GameScene game = testing::BuildHeadlessGame(scene, number);
    scene.GetSystem<Input>()->SetSource(std::make_unique<BotInputSource>(scene, game));
    // A missing model or a missing BtnPulse counts as not pulsing, and so does a pulse component
    // that is present but disabled.
    const auto pulsing = [&] {
        const TransformableCharacter* model = game.characters->currentCharacter.Get();
        const BtnPulse* pulse = model ? model->GetObject().GetComponent<BtnPulse>() : nullptr;
        return pulse && pulse->IsEnabled();
    };
    EXPECT_FALSE(pulsing());
    bool pulsed = false;
    // At most 3600 ticks, one minute of game time; a change of the player's level ends it sooner.
    for (int i = 0; i < 60 * 60 && game.player->level == number; ++i) {
        scene.Tick(1.0f / 60.0f);
        // Remembered across frames, since the pulse may be over long before the level is.
        pulsed = pulsed || pulsing();
    }
    EXPECT_TRUE(pulsed) << "no bumper made the runner pulse";
    EXPECT_EQ(game.player->level, number + 1) << "a bumper must not fail the level";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, StageLevelsTest, ::testing::ValuesIn(StageLevels()),
                         [](const ::testing::TestParamInfo<StageLevel>& info) { return "level_" + std::to_string(info.param.number); });

}  // namespace
}  // namespace pindrow
