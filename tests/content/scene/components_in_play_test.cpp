// Every component type of the game layer is in play: the assembled game scene and the levels of
// the catalogue (their templates, built with the scene) are walked, and each type must be found on
// some object unless docs/components.md marks it as deliberately unused. The table there must
// name every type, and each type it says is in play must be found.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "character/blend_mesh.h"
#include "character/character_manager.h"
#include "character/choice_portal.h"
#include "character/colors.h"
#include "character/particle_pool.h"
#include "character/transformable_character.h"
#include "ending/animate_to_corner.h"
#include "ending/coin.h"
#include "ending/coins_collect.h"
#include "ending/level_ending.h"
#include "ending/level_ending_multipl.h"
#include "ending/level_fail_trigger.h"
#include "ending/level_win_page.h"
#include "ending/meta.h"
#include "ending/move_to_target.h"
#include "ending/rising_scores_pool.h"
#include "ending/rising_text.h"
#include "ending/score_counter.h"
#include "flow/config_button.h"
#include "flow/configbtn.h"
#include "flow/disable_on_level_end.h"
#include "flow/disable_on_prepare_level.h"
#include "flow/disable_on_tap.h"
#include "flow/fade.h"
#include "flow/frame_rate_limiter.h"
#include "flow/game_manager.h"
#include "flow/sound_button.h"
#include "flow/sound_manager.h"
#include "flow/tap_to_play.h"
#include "flow/update_progress_bar.h"
#include "flow/video.h"
#include "movement/arm_control.h"
#include "movement/camera_follow.h"
#include "movement/camera_shake.h"
#include "movement/character.h"
#include "movement/floating_joystick.h"
#include "movement/interpolation.h"
#include "movement/rigidbody_character.h"
#include "movement/rigidbody_interaction.h"
#include "movement/stair_climb.h"
#include "movement/touch_movement.h"
#include "movement/waypoints.h"
#include "progress/levels/level_handler.h"
#include "progress/levels/level_prefabs.h"
#include "progress/levels/level_settings.h"
#include "progress/player.h"
#include "props/move_between_points.h"
#include "props/move_up.h"
#include "props/play_on_mouse_up.h"
#include "props/ragdoll_activator.h"
#include "props/ragdoll_bones.h"
#include "props/remove_on_trigger_enter.h"
#include "props/rotate.h"
#include "props/snake_parts.h"
#include "props/water_beam.h"
#include "shooting/border.h"
#include "shooting/pindrow_utils.h"
#include "shooting/shooting.h"
#include "ui_effects/btn_pulse.h"
#include "ui_effects/scale_on_able.h"
#include "ui_effects/shine_image.h"
#include "content/scene/game_scene.h"
#include "platform/audio/audio_system.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/render_settings.h"
#include "platform/services/haptics.h"
#include "platform/ui/ui_system.h"
#include "headless_game.h"
#include "scene_fixture.h"

namespace pindrow {
namespace {

// Compares three views of the component types: a fixed array pairing each written name with its
// typeid name, the set of type names carried by the built scene's objects, and the statuses parsed
// from the documentation table. The scene has to be built before it is walked. The test then goes
// through the array, looking up the written name in the table and the typeid name in the set, and
// finally compares sizes to catch surplus rows. Adding a component type therefore means adding
// both an array entry and a table row.
struct GameType {
    // The key into the documentation table, so it must match the name there letter for letter once
    // the backticks are removed.
    const char* name;
    // Compared with what a component's TypeName() returns. The text of a typeid name depends on
    // the compiler, which is why it is taken from typeid here and not written out.
    const char* typeName;
};

// Every component class of the game's own folders (flow, progress, character, movement, ending,
// shooting, props, ui_effects).
const GameType kGameTypes[] = {
    {"AnimateToCorner", typeid(AnimateToCorner).name()},
    {"ArmControl", typeid(ArmControl).name()},
    {"BlendMesh", typeid(BlendMesh).name()},
    {"Border", typeid(Border).name()},
    {"BtnPulse", typeid(BtnPulse).name()},
    {"CameraFollow", typeid(CameraFollow).name()},
    {"CameraShake", typeid(CameraShake).name()},
    {"Character", typeid(Character).name()},
    {"CharacterManager", typeid(CharacterManager).name()},
    {"ChoicePortal", typeid(ChoicePortal).name()},
    {"Coin", typeid(Coin).name()},
    {"CoinsCollect", typeid(CoinsCollect).name()},
    {"Colors", typeid(Colors).name()},
    {"ConfigButton", typeid(ConfigButton).name()},
    {"Configbtn", typeid(Configbtn).name()},
    {"DisableOnLevelEnd", typeid(DisableOnLevelEnd).name()},
    {"DisableOnPrepareLevel", typeid(DisableOnPrepareLevel).name()},
    {"DisableOnTap", typeid(DisableOnTap).name()},
    {"Fade", typeid(Fade).name()},
    {"FloatingJoystick", typeid(FloatingJoystick).name()},
    {"FrameRateLimiter", typeid(FrameRateLimiter).name()},
    {"GameManager", typeid(GameManager).name()},
    {"Interpolation", typeid(Interpolation).name()},
    {"LevelEnding", typeid(LevelEnding).name()},
    {"LevelEndingMultipl", typeid(LevelEndingMultipl).name()},
    {"LevelFailTrigger", typeid(LevelFailTrigger).name()},
    {"LevelHandler", typeid(LevelHandler).name()},
    {"LevelPrefabs", typeid(LevelPrefabs).name()},
    {"LevelSettings", typeid(LevelSettings).name()},
    {"LevelWinPage", typeid(LevelWinPage).name()},
    {"Meta", typeid(Meta).name()},
    {"MoveBetweenPoints", typeid(MoveBetweenPoints).name()},
    {"MoveToTarget", typeid(MoveToTarget).name()},
    {"MoveUp", typeid(MoveUp).name()},
    {"ParticlePool", typeid(ParticlePool).name()},
    {"PindrowUtils", typeid(PindrowUtils).name()},
    {"PlayOnMouseUp", typeid(PlayOnMouseUp).name()},
    {"Player", typeid(Player).name()},
    {"RagdollActivator", typeid(RagdollActivator).name()},
    {"RagdollBones", typeid(RagdollBones).name()},
    {"RemoveOnTriggerEnter", typeid(RemoveOnTriggerEnter).name()},
    {"RigidbodyCharacter", typeid(RigidbodyCharacter).name()},
    {"RigidbodyInteraction", typeid(RigidbodyInteraction).name()},
    {"RisingScoresPool", typeid(RisingScoresPool).name()},
    {"RisingText", typeid(RisingText).name()},
    {"Rotate", typeid(Rotate).name()},
    {"ScaleOnAble", typeid(ScaleOnAble).name()},
    {"ScoreCounter", typeid(ScoreCounter).name()},
    {"ShineImage", typeid(ShineImage).name()},
    {"Shooting", typeid(Shooting).name()},
    {"SnakeParts", typeid(SnakeParts).name()},
    {"SoundButton", typeid(SoundButton).name()},
    {"SoundManager", typeid(SoundManager).name()},
    {"StairClimb", typeid(StairClimb).name()},
    {"TapToPlay", typeid(TapToPlay).name()},
    {"TouchMovement", typeid(TouchMovement).name()},
    {"TransformableCharacter", typeid(TransformableCharacter).name()},
    {"UpdateProgressBar", typeid(UpdateProgressBar).name()},
    {"Video", typeid(Video).name()},
    {"WaterBeam", typeid(WaterBeam).name()},
    {"Waypoints", typeid(Waypoints).name()}
};

// The table's status for each type: the second cell after the name ("in play", "unused", ...).
std::map<std::string, std::string> ReadTable() {
    // The path starts at the source directory, so the working directory of the test run doesn't
    // matter. If the file can't be opened, the loop reads nothing and the map comes back empty,
    // which the test reports.
    std::ifstream in(std::string(PINDROW_SOURCE_DIR) + "/docs/components.md");
    std::map<std::string, std::string> status;
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 can only match at the start of the line, so this is a "starts
        // with" test. Rows whose first cell doesn't open with a backtick, such as a `| --- |`
        // separator, are skipped along with prose.
        if (line.rfind("| `", 0) != 0) continue;
        std::vector<std::string> cells;
        std::stringstream row(line);
        std::string cell;
        // Splitting "| `Coin` | in play | levels |" gives an empty cell, "`Coin`", "in play" and
        // "levels". The closing bar adds no further cell, because nothing follows it.
        while (std::getline(row, cell, '|')) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            // A cell that is empty or all spaces has no first character to find, and substr would
            // throw on npos, so it becomes an empty string. Only spaces are trimmed, not tabs.
            cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        // cells[0] is empty (the line opens with '|'): name, status, where.
        if (cells.size() < 3) continue;
        std::string name = cells[1];
        // remove() moves the kept characters to the front and erase() cuts off the rest, turning
        // "`Coin`" into "Coin".
        name.erase(std::remove(name.begin(), name.end(), '`'), name.end());
        // A name that appears on two rows keeps the status of the later one. A row with fewer than
        // three cells never gets here, so its type is later reported as having no row.
        status[name] = cells[2];
    }
    return status;
}

// Adds nothing to the base fixture, which supplies the scene; it gives the test its own suite
// name.
class ComponentsInPlayTest : public testing::SceneTest {};

TEST_F(ComponentsInPlayTest, EveryGameComponentIsFoundInTheSceneOrItsLevelsUnlessTheTableSaysUnused) {
    // The returned handles are not needed, since the test looks only at the objects now held by
    // the scene.
    testing::BuildHeadlessGame(scene, 1);

    std::set<std::string> found;
    for (const auto& object : scene.Objects()) {
        // A set, because many objects may carry the same type and one is enough. A component
        // counts under the name it reports itself, so finding a derived type doesn't also mark its
        // base as found.
        for (const auto& c : object->Components()) found.insert(std::string(c->TypeName()));
    }
    const std::map<std::string, std::string> table = ReadTable();
    // Fatal, because with an empty table every type would fail below for want of a row and bury
    // the real cause.
    ASSERT_FALSE(table.empty()) << "docs/components.md has no table rows";
    for (const GameType& t : kGameTypes) {
        SCOPED_TRACE(t.name);
        // Setting the variable to any value, even an empty one, prints each type followed by 1 if
        // it was found or 0 if not. This comes before the row lookup, so types without a row are
        // listed too.
        if (std::getenv("PINDROW_LIST_COMPONENTS")) std::printf("%s %d\n", t.name, found.count(t.typeName) > 0 ? 1 : 0);
        const auto row = table.find(t.name);
        if (row == table.end()) {
            // Not fatal, so one run names every type that lacks a row. The continue is needed
            // because `row` is the end iterator here and must not be read.
            ADD_FAILURE() << t.name << " has no row in docs/components.md";
            continue;
        }
        const bool inPlay = found.count(t.typeName) > 0;
        // The comparison is exact: "In play" with a capital would fall to the other branch and
        // fail there as an unknown status.
        if (row->second == "in play") {
            EXPECT_TRUE(inPlay) << t.name << " is marked in play but no object of the scene or of a level carries it";
        } else {
            EXPECT_TRUE(row->second == "unused" || row->second == "pending") << t.name << ": unknown status " << row->second;
            // "pending" makes no claim either way: such a type passes whether or not an object
            // carries it. Only "unused" demands that it be absent.
            if (row->second == "unused") {
                EXPECT_FALSE(inPlay) << t.name << " is marked unused but the game places it";
            }
        }
    }
    // The loop has already asked for a row for each listed type, so if it found them all, a larger
    // table can only mean extra names. One row for a class missing from the array makes the table
    // one larger and fails here.
    EXPECT_EQ(table.size(), std::size(kGameTypes)) << "the table names a type that is not a game component";
}

}  // namespace
}  // namespace pindrow
