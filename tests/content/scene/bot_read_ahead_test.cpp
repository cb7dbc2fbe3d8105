// The bot reads a new level's pieces ahead while the menu is up; an object added to the level
// meanwhile (while the read is under way, or after it finished) is still seen at the first frame
// of play.
#include <memory>

#include <gtest/gtest.h>

#include "content/bot/bot_input_source.h"
#include "content/levels/level_layers.h"
#include "content/scene/game_scene.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "progress/levels/level_prefabs.h"
#include "headless_game.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

class BotReadAheadTest : public testing::SceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(BotReadAheadTest, AnObstacleAddedWhileTheMenuIsUpIsAvoided) {
    const glm::vec2 screen(540.0f, 960.0f);
    auto source = std::make_unique<ScriptedInputSource>();
    source->SetScreenSize(screen);
    GameScene game = testing::BuildHeadlessGame(scene, 1, std::move(source));
    auto bot = std::make_unique<BotInputSource>(scene, game, screen);
    const BotInputSource& player = *bot;
    scene.GetSystem<Input>()->SetSource(std::move(bot));
    for (int i = 0; i < GetParam(); ++i) scene.Tick(1.0f / 60.0f);
    ASSERT_FALSE(game.playPage->ActiveInHierarchy()) << "still on the menu";

    // A wide block on the middle of the track, a few steps ahead of the runner.
    GameObject* level = game.levels->currentStreet.Get();
    ASSERT_TRUE(level);
    GameObject& block = scene.CreateObject("block", level);
    block.SetLayer(LevelLayers::kObstacle);
    block.GetTransform().SetPosition(game.runner->GetTransform().TransformPoint({0.0f, 0.0f, 6.0f}));
    block.GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});

    int playFrames = 0;
    for (int i = 0; i < 60 * 10 && playFrames < 3; ++i) {
        scene.Tick(1.0f / 60.0f);
        if (game.playPage->ActiveInHierarchy()) ++playFrames;
    }
    ASSERT_EQ(playFrames, 3) << "the level started";
    EXPECT_GT(std::abs(player.DesiredX()), 2.0f) << "the bot steers clear of the block";
}

// Added while the read is under way, and once it is done (the first level's menu lasts longer).
INSTANTIATE_TEST_SUITE_P(Frames, BotReadAheadTest, ::testing::Values(2, 18));

}  // namespace
}  // namespace pindrow
