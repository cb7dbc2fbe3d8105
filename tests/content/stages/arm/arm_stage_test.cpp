// The arm stage built from its parameters and played headless: fruit over the paddle are caught
// and fruit beyond its reach missed, the stage is won at `need` catches and lost as soon as too few
// fruit are left or the clock runs out; a long drag stops the paddle at its limit; the bot's drag.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/stages/arm/arm_bot.h"
#include "content/stages/arm/arm_stage_builder.h"
#include "flow/game_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "progress/player.h"
#include "scene_fixture.h"

namespace pindrow::testing {
namespace {

class ArmStageTest : public SceneTest {
protected:
    ArmStageTest() {
        auto source = std::make_unique<ScriptedInputSource>();
        input = source.get();
        scene.AddSystem<Input>(std::move(source));
    }

    void Play(const ArmStageParams& params) {
        GameObject& o = scene.CreateObject("GameManager");
        o.SetActive(false);
        manager = &o.AddComponent<GameManager>();
        manager->player = scene.CreateObject("Player").AddComponent<Player>();
        o.SetActive(true);
        stage = ArmStageBuilder::Build(scene, params, nullptr, glm::vec3(0.0f), 0.0f);
        Frames(2);
        manager->StartGame();
    }
    void PlayFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !stage.judge->Decided(); ++i) Frames(1);
    }

    ScriptedInputSource* input = nullptr;
    GameManager* manager = nullptr;
    ArmStage stage;
};

struct DecideCase {
    const char* what;
    std::vector<ArmDrop> drops;
    int need;
    float clock;
    bool won;
    int caught, missed;
    // The stage is decided within this many seconds.
    float within;
};

class ArmStageDecides : public ArmStageTest, public ::testing::WithParamInterface<DecideCase> {};

TEST_P(ArmStageDecides, CatchesMissesAndTheClock) {
    const DecideCase& c = GetParam();
    ArmStageParams params;
    params.drops = c.drops;
    params.need = c.need;
    params.clockSeconds = c.clock;
    Play(params);
    const double start = scene.time.sinceStart;
    PlayFor(c.within + 1.0f);
    ASSERT_TRUE(stage.judge->Decided());
    EXPECT_LE(scene.time.sinceStart - start, c.within);
    EXPECT_EQ(stage.judge->Caught(), c.caught);
    EXPECT_EQ(stage.judge->Missed(), c.missed);
    EXPECT_TRUE(manager->gameOver);
    EXPECT_EQ(manager->player->level > 1, c.won);
}

// The paddle rests at x = 0, 2.4 wide; a fruit reaches it within 1.2 + 0.45 of its centre.
INSTANTIATE_TEST_SUITE_P(Cases, ArmStageDecides,
                         ::testing::Values(DecideCase{"caught", {{0.5f, 0.3f}}, 1, 30.0f, true, 1, 0, 4.0f},
                                           DecideCase{"missed", {{0.5f, 3.5f}, {20.0f, 0.0f}}, 2, 30.0f, false, 0, 1, 4.0f},
                                           DecideCase{"edge", {{0.5f, 1.6f}}, 1, 30.0f, true, 1, 0, 4.0f},
                                           DecideCase{"clock", {{50.0f, 0.0f}}, 1, 5.0f, false, 0, 0, 5.5f}),
                         [](const ::testing::TestParamInfo<DecideCase>& info) { return std::string(info.param.what); });

TEST_F(ArmStageTest, ALongDragStopsThePaddleAtItsLimitAndTheBotClosesTheGap) {
    ArmStageParams params;
    params.drops = {{60.0f, 0.0f}};
    params.clockSeconds = 100.0f;
    Play(params);
    input->PointerDown({100.0f, 300.0f});
    for (int i = 1; i <= 60; ++i) input->PointerMove({100.0f + 7.0f * static_cast<float>(i), 300.0f}, 0, i);
    Frames(62);
    EXPECT_NEAR(stage.judge->ArmX(), params.limit - 0.5f * params.armWidth, 1e-3f);

    const float dt = 1.0f / 60.0f;
    EXPECT_EQ(ArmBot::Drag(1.0f, 1.0f, 2.0f, dt, 28.0f), 0.0f);
    EXPECT_NEAR(ArmBot::Drag(0.0f, 0.1f, 2.0f, dt, 28.0f), 12.0f, 1e-3f);
    EXPECT_EQ(ArmBot::Drag(0.0f, -3.0f, 2.0f, dt, 28.0f), -28.0f);
    EXPECT_EQ(ArmBot::Drag(0.0f, 3.0f, 2.0f, 0.0f, 28.0f), 0.0f);
}

}  // namespace
}  // namespace pindrow::testing
