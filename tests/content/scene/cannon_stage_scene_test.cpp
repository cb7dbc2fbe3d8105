// Every cannon stage of the shipped catalogue in the assembled game scene: the bot wins it
// through input alone (the walker stands hidden, the volley counter replaces the meter, the
// stack pays its coins), and a player who taps to play and never touches the screen again loses
// it within its clock, the lift of the starting tap firing nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/bot/bot_input_source.h"
#include "content/levels/pieces/cannon_piece.h"
#include "content/scene/cannon_stage_view.h"
#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "content/scene/game_scene.h"
#include "flow/game_manager.h"
#include "movement/interpolation.h"
#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input_source.h"
#include "platform/render/render_settings.h"
#include "platform/services/haptics.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "progress/player.h"
#include "headless_game.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// Runs catalogue levels that hold a LevelCannon piece inside the assembled scene. The catalogue
// scan yields one CannonLevel per stage, and each parameter of the suite is an index into that
// list. The fixture builds the game at the stage's level, installs a bot or keeps a scripted
// source, and steps the scene by fixed sixtieths of a second, so limits in seconds become frame
// counts. One plain test checks how the stages are spread; the parameterised ones play a stage to
// its win or its loss.
struct CannonLevel {
    int number = 0;  // in the catalogue, from 1
    LevelCannon stage;
    std::string file;
};

// Blocks in a stage's stack.
int Targets(const LevelCannon& c) { return c.pyramid ? c.rows * (2 * c.columns - c.rows + 1) / 2 : c.columns * c.rows; }

// The cannon stages of the shipped catalogue.
std::vector<CannonLevel> CatalogueCannonLevels() {
    const GameContent content = LoadGameContent(DefaultAssetsDir());
    std::vector<CannonLevel> found;
    for (std::size_t i = 0; i < content.catalogue.levels.size(); ++i) {
        if (const LevelCannon* c = content.catalogue.levels[i].Find<LevelCannon>()) {
            // Copies the piece and the file name, because `c` points into `content`, which is
            // destroyed on return. The index becomes a level number by adding one: index 0 is
            // level 1.
            found.push_back({static_cast<int>(i) + 1, *c, content.catalogue.levels[i].file});
        }
    }
    return found;
}

// The parameter is a position in the list of cannon stages, not a level number; Level() translates
// it.
class CannonStageScene : public testing::SceneTest, public ::testing::WithParamInterface<int> {
protected:
    GameScene Build(int level, bool bot) {
        auto source = std::make_unique<ScriptedInputSource>();
        // The raw pointer is taken before the move, which leaves `source` empty. The fixture
        // doesn't own the object.
        script = source.get();
        GameScene game = testing::BuildHeadlessGame(scene, level, std::move(source));
        if (bot) {
            scene.GetSystem<Input>()->SetSource(std::make_unique<BotInputSource>(scene, game, screen));
            // The bot has taken over as the input source, so the scripted one must not be used any
            // more.
            script = nullptr;
        }
        return game;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Tick(1.0f / 60.0f);
    }
    const CannonLevel& Level() const {
        // Read once and shared by the cases in this process; being static, it also keeps the
        // returned reference valid. An index past the end throws from at().
        static const std::vector<CannonLevel> levels = CatalogueCannonLevels();
        return levels.at(static_cast<std::size_t>(GetParam()));
    }

    glm::vec2 screen{540.0f, 960.0f};
    ScriptedInputSource* script = nullptr;
};

TEST(CannonStageCatalogue, HoldsAtLeastThreeStagesSpreadThroughTheLevelsWithMoreTargetsLater) {
    const std::vector<CannonLevel> levels = CatalogueCannonLevels();
    // Fatal on purpose: front() and back() below need a list that isn't empty.
    ASSERT_GE(levels.size(), 3u);
    const int catalogue = static_cast<int>(LoadGameContent(DefaultAssetsDir()).catalogue.levels.size());
    EXPECT_LT(levels.front().number, catalogue / 2) << "the first stage comes early";
    EXPECT_LT(levels.back().number, catalogue) << "the last level is a run";
    for (std::size_t i = 1; i < levels.size(); ++i) {
        // The extra one demands a gap: after a stage at level 5, the next may come at level 7 but
        // not at 6.
        EXPECT_GT(levels[i].number, levels[i - 1].number + 1) << "runs between the stages";
        // Targets sums the rows of a pyramid, each one block shorter: 5 columns and 3 rows give 3
        // * (10 - 3 + 1) / 2 = 12, that is 5 + 4 + 3.
        EXPECT_GT(Targets(levels[i].stage), Targets(levels[i - 1].stage)) << levels[i].file;
    }
}

TEST_P(CannonStageScene, TheBotWinsItThroughInputWithTheWalkerStandingHidden) {
    const CannonLevel& level = Level();
    GameScene game = Build(level.number, true);
    const glm::vec3 home = game.runner->GetTransform().Position();
    const int32_t coinsBefore = game.player->coins;
    const CannonStageView* view = scene.FindObjectOfType<CannonStageView>();
    ASSERT_NE(view, nullptr);
    // These flags latch: one frame is enough to set them. The counter has to show at least once,
    // while the meter and walker must stay hidden in every frame of play.
    bool counterSeen = false;
    bool meterSeen = false;
    bool walkerSeen = false;
    int frames = 0;
    // The ten extra seconds leave room for frames outside the stage's clock, since menu frames
    // count too. A 20 second clock allows 1800 frames.
    const int limit = static_cast<int>((level.stage.clock + 10.0f) * 60.0f);
    while (game.player->level == level.number && frames < limit) {
        Frames(1);
        ++frames;
        if (!game.playPage->ActiveInHierarchy()) continue;
        GameObject* counter = game.playPage->FindChild("Volleys");
        counterSeen = counterSeen || (counter && counter->ActiveInHierarchy());
        meterSeen = meterSeen || game.runner->FindChild("Meter")->ActiveInHierarchy();
        for (GameObject* child : game.runner->Children()) {
            // Children with an Interpolation, the meter and the camera are left out; whatever else
            // hangs on the runner counts as the walker. ActiveSelf reads the child's own switch,
            // whatever its parents' state.
            if (child->GetComponent<Interpolation>() == nullptr && child->Name() != "Meter" && child->Name() != "Main Camera")
                walkerSeen = walkerSeen || child->ActiveSelf();
        }
        EXPECT_NEAR(glm::distance(game.runner->GetTransform().Position(), home), 0.0f, 1e-4f) << "the walker stands";
        // Stops at the first failure, or a runner that moved would be reported again on each
        // remaining frame.
        if (HasFailure()) break;
    }
    ASSERT_EQ(game.player->level, level.number + 1) << level.file << " not won in " << frames << " frames";
    EXPECT_GE(game.player->coins - coinsBefore, Targets(level.stage) * level.stage.coinsPerTarget) << "every block paid";
    EXPECT_TRUE(counterSeen);
    EXPECT_FALSE(meterSeen);
    EXPECT_FALSE(walkerSeen);

    // Into the next level: the walker the stage hid does not come back beside the model that
    // level starts with (a second body on the track would run into its obstacles).
    const CharacterManager* characters = scene.FindObjectOfType<CharacterManager>();
    ASSERT_NE(characters, nullptr);
    int playing = 0;
    // Allows 15 seconds to gather two seconds of play. The check on shown models also covers the
    // frames before play begins.
    for (int frame = 0; frame < 900 && playing < 120; ++frame) {
        Frames(1);
        if (game.playPage->ActiveInHierarchy()) ++playing;
        int shown = 0;
        for (const Ref<TransformableCharacter>& model : characters->transformableCharacters) {
            if (const TransformableCharacter* m = model.Get(); m && m->GetObject().ActiveSelf()) ++shown;
        }
        ASSERT_LE(shown, 1) << "two models shown " << frame << " frames after " << level.file;
    }
    EXPECT_EQ(playing, 120) << "the next level is played";
}

TEST_P(CannonStageScene, APlayerWhoNeverTouchesTheScreenLosesWithinTheClock) {
    const CannonLevel& level = Level();
    GameScene game = Build(level.number, false);
    Frames(30);
    // The button's rectangle is read right after this, so the layout has to be done first for the
    // tap to land on it.
    UiSystem::LayoutCanvases(scene);
    const glm::vec2 tap = game.tapToPlay->GetComponent<RectTransform>()->ScreenRect().Center();
    script->Tap(tap, 0, 0, 3);
    const CannonStageView* view = scene.FindObjectOfType<CannonStageView>();
    ASSERT_NE(view, nullptr);
    int frames = 0;
    const int limit = static_cast<int>((level.stage.clock + CannonStageJudge::kSettleSeconds + 2.0f) * 60.0f);
    while (!game.gameOverPage->ActiveInHierarchy() && frames < limit) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(game.gameOverPage->ActiveInHierarchy()) << level.file << " still open after " << frames << " frames";
    // Guards against losing too early, with five frames of tolerance: a 20 second clock must last
    // at least 1195 frames.
    EXPECT_GE(frames, static_cast<int>(level.stage.clock * 60.0f) - 5) << "lost on the clock";
    ASSERT_NE(view->Judge(), nullptr);
    EXPECT_EQ(view->Judge()->VolleysFired(), 0) << "the lift of the tap to play fires nothing";
    EXPECT_EQ(game.player->level, level.number);
}

// The range excludes its end, so parameters run from 0 to the number of stages less one, and
// parameter 0 is named stage_1. With no stages there are no cases here, and the catalogue test
// above is the one that fails.
INSTANTIATE_TEST_SUITE_P(Catalogue, CannonStageScene, ::testing::Range(0, static_cast<int>(CatalogueCannonLevels().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return "stage_" + std::to_string(info.param + 1); });

}  // namespace
}  // namespace pindrow
