// The play page's top row in each kind of level, in the assembled game: a stage shows its goal
// card (with the stage clock counting down at its foot) in place of the target look and fills the
// level progress bar as the goal is met; the bar starts empty whenever a level is prepared, and
// the next runner level has its target card and its walk-driven bar back. The first cannon stage
// of the catalogue shows the hint that drags to aim until the player aims, and no cannon stage
// shows it after that; the arm and push stages' own hints outlive the tap to play and hide with
// their captions at the first press, and a lost one says its goal on the game-over page.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/bot/bot_input_source.h"
#include "content/levels/pieces/arm_stage_piece.h"
#include "content/levels/pieces/cannon_piece.h"
#include "content/levels/pieces/push_stage_piece.h"
#include "content/scene/cannon_stage_view.h"
#include "content/scene/game_scene.h"
#include "content/scene/stage_hud.h"
#include "content/stages/common/stage_hint.h"
#include "flow/game_manager.h"
#include "flow/update_progress_bar.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/ui/image.h"
#include "progress/player.h"
#include "headless_game.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

struct StageKind {
    std::string name;
    // Catalogue levels of this kind, from 1.
    std::vector<int> numbers;
};

void PrintTo(const StageKind& kind, std::ostream* os) { *os << kind.name; }

std::vector<StageKind> StageKinds() {
    std::vector<StageKind> kinds{{"arm", {}}, {"cannon", {}}, {"push", {}}};
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    for (std::size_t i = 0; i < content.catalogue.levels.size(); ++i) {
        const LevelFile& level = content.catalogue.levels[i];
        const int number = static_cast<int>(i) + 1;
        if (level.Find<LevelArmStage>()) kinds[0].numbers.push_back(number);
        if (level.Find<LevelCannon>()) kinds[1].numbers.push_back(number);
        if (level.Find<LevelPushStage>()) kinds[2].numbers.push_back(number);
    }
    return kinds;
}

class StageHudTest : public testing::SceneTest {
protected:
    void Build(int level, bool bot) {
        number = level;
        auto source = std::make_unique<ScriptedInputSource>();
        script = source.get();
        game = testing::BuildHeadlessGame(scene, level, std::move(source));
        if (bot) {
            scene.GetSystem<Input>()->SetSource(std::make_unique<BotInputSource>(scene, game));
            script = nullptr;
        }
        hud = scene.FindObjectOfType<StageHud>();
        ASSERT_NE(hud, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60.0f);
    }
    // Frames until `done` holds, at most `seconds` of them; whether it held.
    template <typename Done>
    bool Until(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            scene.Tick(1.0f / 60.0f);
        }
        return done();
    }
    // The idle player's tap to play: down and up, then a few frames.
    void TapToPlay() {
        Frames(30);
        script->PointerDown({270.0f, 600.0f});
        script->PointerUp({270.0f, 600.0f}, 0, 1);
        Frames(5);
        ASSERT_FALSE(game.game->gameOver);
    }
    float Fill() const { return game.playPage->FindChild("Progress/Bar fill")->GetComponent<Image>()->FillAmount(); }
    bool TargetShown() const { return game.playPage->FindChild("Target")->ActiveSelf(); }
    bool GoalShown() const { return game.playPage->FindChild("Goal")->ActiveSelf(); }
    std::string GoalText() const { return game.playPage->FindChild("Goal/Goal text")->GetComponent<Text>()->GetText(); }
    std::string ClockText() const { return game.playPage->FindChild("Goal/Stage clock/Stage clock text")->GetComponent<Text>()->GetText(); }
    bool WalkBarOn() const { return scene.FindObjectOfType<UpdateProgressBar>()->IsEnabled(); }

    GameScene game;
    StageHud* hud = nullptr;
    ScriptedInputSource* script = nullptr;
    int number = 0;
};

class StageHudByKind : public StageHudTest, public ::testing::WithParamInterface<StageKind> {};

TEST_P(StageHudByKind, TheGoalCardReplacesTheTargetAndTheBarFillsWithTheGoalThenTheRunnerGetsBothBack) {
    ASSERT_FALSE(GetParam().numbers.empty()) << "no " << GetParam().name << " stage in the catalogue";
    Build(GetParam().numbers.front(), true);
    ASSERT_TRUE(Until([&] { return !game.game->gameOver; }, 5.0f)) << "the bot never started the level";
    const StageGoal* goal = hud->Goal();
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(GoalShown());
    EXPECT_FALSE(TargetShown());
    EXPECT_FALSE(GoalText().empty());
    EXPECT_EQ(GoalText(), goal->caption);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(WalkBarOn()) << "the runner stands still: its walk must not drive the bar";
    // The stage clock at the card's foot counts down from the stage's seconds.
    const GameObject* clock = game.playPage->FindChild("Goal/Stage clock");
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->ActiveSelf());
    const int whole = static_cast<int>(goal->clock);
    ASSERT_TRUE(whole >= 10 && whole < 60) << "the first stages last between 10 s and a minute";
    EXPECT_EQ(ClockText(), "0:" + std::to_string(whole));
    Frames(90);
    EXPECT_EQ(ClockText(), "0:" + std::to_string(whole - 1));

    // Part way: the bar shows the share of the goal met.
    ASSERT_TRUE(Until([&] { return goal->done > 0; }, 60.0f)) << "the bot met none of the goal";
    Frames(1);
    if (!game.game->gameOver) {
        EXPECT_GT(Fill(), 0.0f);
        EXPECT_FLOAT_EQ(Fill(), goal->Progress());
        EXPECT_FLOAT_EQ(goal->Progress(), static_cast<float>(goal->done) / static_cast<float>(goal->need));
    }
    // Won: the goal is met and the bar full.
    ASSERT_TRUE(Until([&] { return game.player->level == number + 1; }, 90.0f)) << "the bot did not win";
    Frames(1);
    EXPECT_EQ(goal->done, goal->need);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);

    // The next level is a run: the target card and the walk's bar are back, empty.
    game.game->NextLevel();
    Frames(2);
    EXPECT_EQ(hud->Goal(), nullptr);
    EXPECT_TRUE(TargetShown());
    EXPECT_FALSE(GoalShown());
    EXPECT_TRUE(WalkBarOn());
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    ASSERT_TRUE(Until([&] { return !game.game->gameOver; }, 5.0f));
    EXPECT_TRUE(Until([&] { return Fill() > 0.02f; }, 8.0f)) << "the walk no longer fills the bar after a stage";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, StageHudByKind, ::testing::ValuesIn(StageKinds()),
                         [](const ::testing::TestParamInfo<StageKind>& info) { return info.param.name; });

TEST_F(StageHudTest, AStagePlayedAgainStartsWithAnEmptyBar) {
    const std::vector<StageKind> kinds = StageKinds();
    ASSERT_FALSE(kinds[0].numbers.empty());
    Build(kinds[0].numbers.front(), true);
    ASSERT_TRUE(Until([&] { return hud->Goal() && hud->Goal()->done > 0; }, 60.0f));
    Frames(1);
    ASSERT_GT(Fill(), 0.0f);
    game.game->LevelFinish(false, 0.0f);
    game.game->PlayAgain();
    Frames(2);
    ASSERT_NE(hud->Goal(), nullptr);
    EXPECT_EQ(hud->Goal()->done, 0);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_TRUE(GoalShown());
    EXPECT_FALSE(TargetShown());
}

class CannonHintTest : public StageHudTest {
protected:
    GameObject* Hint() const { return scene.FindObjectOfType<CannonStageView>()->hint.Get(); }
    // On screen: its object is shown and its DragHint shows its shapes for this level.
    bool HintShown() const {
        const GameObject* hint = Hint();
        return hint && hint->ActiveInHierarchy() && hint->FindChild("Drag hint shapes")->ActiveSelf();
    }
};

TEST_F(CannonHintTest, TheFirstCannonStageShowsTheAimHintUntilThePlayerAimsAndNotAgain) {
    const std::vector<int> cannons = StageKinds()[1].numbers;
    ASSERT_FALSE(cannons.empty());
    Build(cannons.front(), false);
    EXPECT_FALSE(HintShown()) << "shown before the level is played";
    TapToPlay();
    EXPECT_TRUE(HintShown());
    Frames(120);
    EXPECT_TRUE(HintShown()) << "an idle player still needs the hint";
    // The player puts a finger down to aim.
    script->PointerDown({270.0f, 400.0f});
    Frames(2);
    EXPECT_FALSE(HintShown());
    script->PointerUp({270.0f, 400.0f});
    Frames(2);

    // The same stage played again: the player has aimed before.
    game.game->LevelFinish(false, 0.0f);
    game.game->PlayAgain();
    TapToPlay();
    EXPECT_FALSE(HintShown());
}

TEST_F(CannonHintTest, ALaterCannonStageShowsNoHint) {
    const std::vector<int> cannons = StageKinds()[1].numbers;
    ASSERT_GE(cannons.size(), 2u);
    Build(cannons[1], false);
    TapToPlay();
    EXPECT_FALSE(HintShown());
}

class ArmAndPushStage : public StageHudTest, public ::testing::WithParamInterface<StageKind> {};

TEST_P(ArmAndPushStage, TheHintOutlivesTheTapToPlayAndHidesWithItsCaptionAtTheFirstPress) {
    ASSERT_FALSE(GetParam().numbers.empty());
    Build(GetParam().numbers.front(), false);
    TapToPlay();
    const StageHint* hint = scene.FindObjectOfType<StageHint>();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(hint->group);
    const GameObject* caption = hint->group->FindChild("Hint caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->ActiveInHierarchy());
    EXPECT_TRUE(hint->GetObject().ActiveInHierarchy());
    script->PointerDown({270.0f, 300.0f});
    Frames(2);
    EXPECT_FALSE(caption->ActiveInHierarchy());
    EXPECT_FALSE(hint->GetObject().ActiveInHierarchy());
}

TEST_P(ArmAndPushStage, AStageLostSaysItsGoalOnTheGameOverPage) {
    ASSERT_FALSE(GetParam().numbers.empty());
    Build(GetParam().numbers.front(), false);
    TapToPlay();
    const std::string goal = hud->Goal()->caption;
    ASSERT_TRUE(Until([&] { return game.gameOverPage->ActiveInHierarchy(); }, 90.0f)) << "the idle player never lost";
    EXPECT_EQ(game.gameOverPage->FindChild("Reason")->GetComponent<Text>()->GetText(), goal + " to win");
}

// The stages with a hint of their own (the cannon's is the play page's).
std::vector<StageKind> HintedKinds() {
    std::vector<StageKind> kinds = StageKinds();
    return {kinds[0], kinds[2]};
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ArmAndPushStage, ::testing::ValuesIn(HintedKinds()),
                         [](const ::testing::TestParamInfo<StageKind>& info) { return info.param.name; });

}  // namespace
}  // namespace pindrow
