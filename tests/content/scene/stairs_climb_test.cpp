// The runner on a flight of stairs in the assembled game: its stair probes lift it step by step
// onto the raised stretch in time, it walks that stretch at its height without being shoved back
// from its path, and after the steps down (or the drop) gravity has it back on the road.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "character/character_manager.h"
#include "character/transformable_character.h"
#include "content/bot/idle_input_source.h"
#include "content/levels/pieces/stairs_piece.h"
#include "movement/stair_climb.h"
#include "headless_game.h"
#include "scene_fixture.h"
#include "temp_folder.h"

namespace pindrow::testing {
namespace {

struct Flight {
    const char* name;
    const char* piece;  // the level file's stairs piece, at 30 along a straight track
    LevelStairs stairs;
};

class StairsClimbTest : public SceneTest, public ::testing::WithParamInterface<Flight> {
protected:
    // A one-level catalogue with the shipped tuning; the idle player starts it and never steers.
    GameScene Build(const std::string& piece) {
        std::filesystem::create_directories(assets / "levels");
        std::filesystem::copy_file(std::filesystem::path(PINDROW_SOURCE_DIR) / "assets" / "tuning.json", assets / "tuning.json");
        std::ofstream(assets / "catalogue.json") << R"({"schema": 1, "levels": ["levels/stairs.json"], "tutorials": [], "videos": []})";
        std::ofstream(assets / "levels" / "stairs.json") << R"({
          "schema": 1, "name": "Stairs",
          "sky": {"top": [0.3, 0.5, 0.9], "bottom": [1, 1, 1]},
          "startLook": {"man": true, "hairType": "ShortHair", "muscle": false, "saya": false, "heels": false, "hairColor": "black"},
          "targetLook": {"man": true, "hairType": "ShortHair", "muscle": false, "saya": false, "heels": false, "hairColor": "black"},
          "track": {"waypoints": [[0, 0], [0, 160]]},
          "stairs": [)" + piece + R"(],
          "goal": {"at": 90},
          "runOut": {"at": 95, "minDz": 8, "maxDz": 12, "maxZ": 30, "colors": ["blue"]}
        })";
        return BuildHeadlessGame(scene, 1, std::make_unique<IdleInputSource>(), nullptr, assets.path.string());
    }

    TempFolder assets;
};

TEST_P(StairsClimbTest, TheRunnerClimbsOntoTheRaisedStretchAndIsBackOnTheRoadAfter) {
    const LevelStairs& s = GetParam().stairs;
    GameScene game = Build(GetParam().piece);
    const float topFrom = s.at + static_cast<float>(s.steps - 1) * s.tread;
    const float topTo = topFrom + s.top;
    const float end = s.at + s.Length();

    float highest = 0.0f, furthestBack = 0.0f;
    int lifts = 0, onTop = 0, after = 0, liftsAfter = 0;
    float along = 0.0f;
    // On past the goal (90) onto the run-out's floor (from 95): nothing but steps lifts the runner.
    for (int frame = 0; frame < 60 * 30 && along < 100.0f; ++frame) {
        Frames(1);
        const GameObject& model = game.characters->currentCharacter->GetObject();
        along = game.runner->GetTransform().Position().z;
        const float y = model.GetTransform().Position().y;
        highest = std::max(highest, y);
        furthestBack = std::max(furthestBack, std::abs(model.GetTransform().LocalPosition().z));
        const int lifted = model.GetComponent<StairClimb>()->LiftsLastStep();
        lifts += lifted;
        if (along > end + 1.0f) liftsAfter += lifted;
        if (along > topFrom + 1.0f && along < topTo) {
            ++onTop;
            EXPECT_NEAR(y, s.Height(), 0.03f) << "on the raised stretch, " << along << " along";
        }
        // A drop of 1.8 takes the walk 7 units along the track to fall.
        if (along > end + 10.0f && along < 94.0f) {
            ++after;
            EXPECT_NEAR(y, 0.0f, 0.01f) << "back on the road, " << along << " along";
        }
    }
    EXPECT_GT(onTop, 20) << "the runner walked the raised stretch";
    EXPECT_GT(after, 30) << "the runner walked on after the stairs";
    EXPECT_GT(lifts, 0) << "the stair probes did the lifting";
    EXPECT_EQ(liftsAfter, 0) << "the road and the run-out's floor are no steps";
    EXPECT_LT(highest, s.Height() + 0.2f) << "it never rose well above the stretch";
    EXPECT_LT(furthestBack, 0.05f) << "the steps never shoved the model back from its path";
}

INSTANTIATE_TEST_SUITE_P(
    Flights, StairsClimbTest,
    ::testing::Values(Flight{"ThreeStepsUpAndDown", R"({"at": 30})", LevelStairs{30.0f, 3, 0.3f, 1.5f, 10.0f, false}},
                      Flight{"SteepestFlightAndADrop", R"({"at": 30, "steps": 6, "rise": 0.3, "tread": 1.2, "top": 6, "down": "drop"})",
                             LevelStairs{30.0f, 6, 0.3f, 1.2f, 6.0f, true}}),
    [](const ::testing::TestParamInfo<Flight>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pindrow::testing
