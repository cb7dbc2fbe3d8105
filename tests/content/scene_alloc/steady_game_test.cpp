// Play of the assembled game makes no heap allocation of its own outside the frames that prepare
// a level (those copy it): the bot winning a level through its end and payout, and a runner that
// stops steering and fails, its ragdoll falling under the fail page. The first level warms up
// what is made once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "alloc_counter.h"
#include "content/bot/bot_input_source.h"
#include "content/bot/idle_input_source.h"
#include "flow/game_manager.h"
#include "headless_game.h"
#include "progress/levels/level_prefabs.h"
#include "progress/player.h"
#include "props/ragdoll_activator.h"

namespace pindrow::testing {
namespace {

class SteadyGameTest : public ::testing::Test {
protected:
    SteadyGameTest() : scene(7) {
        scene.log.SetMinimumLevel(LogLevel::Warning);
        game = BuildHeadlessGame(scene, 1);
        scene.GetSystem<Input>()->SetSource(std::make_unique<BotInputSource>(scene, game, glm::vec2(540.0f, 960.0f)));
    }

    // Runs frames until `done` (at most `limit`); adds the allocations of every frame that did not
    // prepare a level to `steady`.
    void PlayUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) {
            const GameObject* street = game.levels->currentStreet.Get();
            const uint64_t before = AllocationCount();
            scene.Tick(1.0f / 60.0f);
            const uint64_t made = AllocationCount() - before;
            if (game.levels->currentStreet.Get() == street) steady += made;
        }
        ASSERT_TRUE(done()) << "not reached in " << limit << " frames";
    }
    // From the menu (the game is over until the tap to play) plays a level to its end.
    void PlayLevel() {
        PlayUntil([&] { return !game.game->gameOver; }, 2000);
        PlayUntil([&] { return game.game->gameOver; }, 20000);
    }
    // Plays a level, then on to the next level's menu.
    void PlayLevelAndPayout() {
        PlayLevel();
        const GameObject* ended = game.levels->currentStreet.Get();
        PlayUntil([&] { return game.levels->currentStreet.Get() != ended; }, 2000);
    }

    Scene scene;
    GameScene game;
    uint64_t steady = 0;
};

TEST_F(SteadyGameTest, AWonLevelAndAFailWithItsRagdollAllocateNothingOutsideThePreparations) {
    PlayLevelAndPayout();
    ASSERT_EQ(game.player->level, 2);
    steady = 0;

    PlayLevelAndPayout();
    EXPECT_EQ(game.player->level, 3) << "the bot wins level 2";
    EXPECT_EQ(steady, 0u) << "level 2 played, won and paid out";

    const uint64_t beforeFail = steady;
    scene.GetSystem<Input>()->SetSource(std::make_unique<IdleInputSource>());
    PlayLevel();
    ASSERT_TRUE(RagdollActivator::Instance && RagdollActivator::Instance->Spawned()) << "the runner that stops steering fails";
    const int shown = 180;
    int frames = 0;
    PlayUntil([&] { return ++frames > shown; }, shown + 1);
    EXPECT_EQ(steady - beforeFail, 0u) << "level 3 lost, its ragdoll falling under the fail page";
}

}  // namespace
}  // namespace pindrow::testing
