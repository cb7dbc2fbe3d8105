// The level format: every shipped file loads without a fault, and broken files are rejected with
// one message per fault naming the file, the JSON path and what was expected.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/levels/catalogue.h"
#include "content/levels/level_file.h"
#include "content/levels/pickup_kind.h"
#include "content/levels/pieces/cannon_piece.h"
#include "content/levels/pieces/arm_stage_piece.h"
#include "content/levels/pieces/coin_row_piece.h"
#include "content/levels/pieces/fog_piece.h"
#include "content/levels/pieces/gate_piece.h"
#include "content/levels/pieces/level_end_piece.h"
#include "content/levels/pieces/level_row.h"
#include "content/levels/pieces/muscle_row_piece.h"
#include "content/levels/pieces/obstacle_piece.h"
#include "content/levels/pieces/piece_registry.h"
#include "content/levels/pieces/push_stage_piece.h"
#include "content/levels/pieces/run_out_piece.h"
#include "content/levels/pieces/sky_piece.h"
#include "content/levels/pieces/slider_piece.h"

namespace pindrow::testing {
namespace {

using nlohmann::json;

// The tests feed level text to the parser and folders to the catalogue loader, then check the
// pieces that come out or the faults that are reported. Some read the real assets and the format
// document under the source directory; the others start from one small valid level and break it in
// a chosen way. Faults are gathered in a list that the caller passes in or that the load result
// holds, so a test can compare paths and wording. The checks on shipped content are rules for the
// level set as a whole, so adding or editing a level can make them fail.
std::filesystem::path AssetsDir() {
    return std::filesystem::path(PINDROW_SOURCE_DIR) / "assets";
}

// A small valid level: a straight track of 200 with one gate, the goal and a run-out.
json ValidLevel() {
    // Every call parses afresh, so a test may edit its copy freely. Other tests lean on these
    // values: the gate at 40 and the name are searched for as text, and the broken cases address
    // pickups and waypoints by index. The straight parts of the track are 60 and 130 long and the
    // bend spans at least 31 more, so the level end at 215 still fits.
    return json::parse(R"({
      "schema": 1, "name": "Test",
      "sky": {"top": [0.3, 0.5, 0.9], "bottom": [1, 1, 1]},
      "fog": {"color": [0.8, 0.8, 0.8], "start": 20, "end": 150},
      "startLook": {"man": true, "hairType": "ShortHair", "muscle": false, "saya": false, "heels": false, "hairColor": "black"},
      "targetLook": {"man": true, "hairType": "LongHair", "muscle": false, "saya": false, "heels": false, "hairColor": [1, 0.45, 0.75]},
      "track": {"waypoints": [[0, 0], [0, 60], {"via": [0, 80], "to": [10, 90], "samples": 4}, [10, 220]]},
      "gates": [{"at": 40, "choice": true, "pickups": [{"kind": "hair", "color": "pink"}, {"kind": "skirt"}]}],
      "muscleRows": [{"at": 50, "x": 2.5, "count": 3}],
      "coins": [{"at": 10, "count": 4}],
      "obstacles": [{"at": 30, "x": -3, "width": 3}],
      "levelEnd": {"at": 215},
      "goal": {"at": 100},
      "runOut": {"at": 105, "minDz": 8, "maxDz": 12, "maxZ": 60, "colors": [[1, 0, 0], "blue"]}
    })");
}

// The level goes through text, so the whole reader is exercised. A json object can't hold a key
// twice, nor a number beyond a double as written; tests of those pass their own text to
// ParseLevelFile.
std::optional<LevelFile> Parse(const json& level, LevelFaults& faults) {
    return ParseLevelFile(level.dump(), "levels/test.json", faults);
}

TEST(LevelFile, ShippedCatalogueLoadsWithoutAFault) {
    CatalogueLoad load = LoadCatalogue(AssetsDir());
    // Listed before the assertion below stops the test, so a broken asset shows its messages and
    // not just a failed load.
    for (const LevelFault& f : load.faults) ADD_FAILURE() << f.Message();
    ASSERT_TRUE(load.Ok());
    EXPECT_GE(load.catalogue.levels.size(), 10u);

    std::set<PickupKind> kinds;
    std::set<std::string> skies;
    // runOut starts true because it must hold for every level; the others start false because one
    // level that has the feature is enough.
    bool fog = false, noFog = false, choice = false, coins = false, obstacles = false, runOut = true, curve = false;
    float previousLength = 0.0f;
    // Runner levels: the stage levels (the runner stands while the stage decides) have a short
    // track and no run-out.
    std::vector<const LevelFile*> runners;
    // Muscle rows and coin rows are both held as LevelRow, so they are counted by kind; a lookup
    // by type would mix them up.
    const PieceKind& muscleRows = *PieceRegistry::Find("muscleRow");
    const PieceKind& coinRows = *PieceRegistry::Find("coinRow");
    for (const LevelFile& level : load.catalogue.levels) {
        for (const LevelGate* g : level.All<LevelGate>()) {
            choice = choice || g->choice;
            for (const GatePickup& p : g->pickups) kinds.insert(p.kind);
        }
        // Muscle rows and the level end are pieces of their own, so their kinds are added here
        // beside those found in gates. Without this the total below could miss them.
        if (level.Count(muscleRows) > 0) kinds.insert(PickupKind::Muscle);
        if (level.Find<LevelEndArch>()) kinds.insert(PickupKind::LevelEnd);
        (level.Find<LevelFog>() ? fog : noFog) = true;
        coins = coins || level.Count(coinRows) > 0;
        obstacles = obstacles || level.Find<LevelObstacle>();
        // Every runner level ends in a run-out; a stage of its own (cannon, arm, push) ends when
        // its judge decides.
        const bool stage = level.Find<LevelCannon>() || level.Find<LevelArmStage>() || level.Find<LevelPushStage>();
        // The pointers lead into load.catalogue.levels, so that vector must stay unchanged for as
        // long as runners is used.
        if (!stage) runners.push_back(&level);
        runOut = runOut && (stage || level.Find<LevelRunOut>());
        curve = curve || level.Waypoints().size() > 2;
        // Read without a null check: this counts on every level that loads having a sky.
        const LevelSky& sky = *level.Find<LevelSky>();
        // The colour is turned into text to serve as a key in the set. Only the top colour counts
        // here, so levels that differ just at the horizon are one sky.
        skies.insert(json(std::vector<float>{sky.top.r, sky.top.g, sky.top.b}).dump());
        previousLength = std::max(previousLength, level.TrackLength());
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kPickupKindCount)) << "every pickup kind is used";
    EXPECT_TRUE(fog && noFog && choice && coins && obstacles && runOut && curve);
    EXPECT_GE(skies.size(), 3u);
    ASSERT_GE(runners.size(), 2u);
    // Compares the last runner level with the first in catalogue order, so moving levels around
    // can break this even when no track changes.
    EXPECT_GT(runners.back()->TrackLength(), runners.front()->TrackLength() * 1.5f);
}

// Every moving prop plays a part in at least two levels of the shipped catalogue.
TEST(LevelFile, EveryMovingPropIsInAtLeastTwoShippedLevels) {
    CatalogueLoad load = LoadCatalogue(AssetsDir());
    ASSERT_TRUE(load.Ok());
    int blockers = 0, sliders = 0;
    std::map<std::string, int> levels;
    for (const LevelFile& level : load.catalogue.levels) {
        for (const char* kind : {"riser", "chain", "gem", "popper", "jet"}) {
            // Adds one per level however many of the prop it holds: three risers in one level
            // still count as one.
            if (level.Count(*PieceRegistry::Find(kind)) > 0) ++levels[kind];
        }
        bool blocker = false, slider = false;
        // Sliders that stop the runner and those that don't share one type and are told apart by
        // the flag. The conditional picks which of the two variables is set, and a level with both
        // sorts counts towards both totals.
        for (const LevelSlider* s : level.All<LevelSlider>()) (s->stop ? blocker : slider) = true;
        blockers += blocker;
        sliders += slider;
    }
    // Looking up a kind that was never counted creates it with 0, so an unused prop fails the
    // check like any other shortfall.
    for (const char* kind : {"riser", "chain", "gem", "popper", "jet"}) EXPECT_GE(levels[kind], 2) << kind;
    EXPECT_GE(sliders, 2);
    EXPECT_GE(blockers, 2);
}

// The shipped catalogue is a whole game: thirty levels or more, every pickup kind, the obstacle
// and every stage kind in two levels at least, no two levels with the same name or sky, and
// night levels dark all over (a dark sky down to the horizon and a dark fog).
TEST(LevelFile, ShippedCatalogueUsesEveryKindTwiceWithItsOwnNamesAndSkies) {
    CatalogueLoad load = LoadCatalogue(AssetsDir());
    ASSERT_TRUE(load.Ok());
    EXPECT_GE(load.catalogue.levels.size(), 30u);
    std::map<PickupKind, int> pickups;
    std::set<std::string> names;
    std::set<std::string> skies;
    int obstacles = 0, cannons = 0, runners = 0, nights = 0;
    const PieceKind& muscleRows = *PieceRegistry::Find("muscleRow");
    // The weights add up to 1, so white gives 1 and black 0. A top colour of 0.3, 0.5, 0.9 gives
    // 0.09 + 0.295 + 0.099 = 0.484, well above the 0.1 that marks a night.
    const auto brightness = [](const glm::vec3& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    for (const LevelFile& level : load.catalogue.levels) {
        // A fresh set for each level makes a kind count once per level, even if several gates
        // offer it. The totals are therefore numbers of levels, not of pickups.
        std::set<PickupKind> kinds;
        for (const LevelGate* g : level.All<LevelGate>()) {
            for (const GatePickup& p : g->pickups) kinds.insert(p.kind);
        }
        if (level.Count(muscleRows) > 0) kinds.insert(PickupKind::Muscle);
        if (level.Find<LevelEndArch>()) kinds.insert(PickupKind::LevelEnd);
        for (PickupKind k : kinds) ++pickups[k];
        obstacles += level.Find<LevelObstacle>() ? 1 : 0;
        (level.Find<LevelCannon>() ? cannons : runners) += 1;
        // insert reports false when the name is already in the set, so the message falls on the
        // later of the two levels.
        EXPECT_TRUE(names.insert(level.name).second) << level.file << ": the name " << level.name << " is taken";
        const LevelSky& sky = *level.Find<LevelSky>();
        // Both ends of the sky go into the key, so two levels may share a top colour as long as
        // their bottoms differ.
        const std::string colours = json(std::vector<float>{sky.top.r, sky.top.g, sky.top.b, sky.bottom.r, sky.bottom.g, sky.bottom.b}).dump();
        EXPECT_TRUE(skies.insert(colours).second) << level.file << ": another level has the same sky";
        if (brightness(glm::vec3(sky.top)) < 0.1f) {
            ++nights;
            EXPECT_LT(brightness(glm::vec3(sky.bottom)), 0.35f) << level.file << ": a night sky stays dark down to the horizon";
            const LevelFog* fog = level.Find<LevelFog>();
            // Cannon levels are excused from the fog rule, but the horizon check above still
            // applies to them.
            if (!level.Find<LevelCannon>()) {
                // A fatal check, because the next line reads the fog's colour. It ends the whole
                // test, so later levels aren't looked at until this one passes.
                ASSERT_TRUE(fog && fog->enabled) << level.file << ": a night runner level has a dark fog";
                EXPECT_LT(brightness(glm::vec3(fog->color)), 0.3f) << level.file;
            }
        }
    }
    // Walks the enum by number, so a newly added pickup kind fails here until two levels use it.
    for (int k = 0; k < kPickupKindCount; ++k) {
        EXPECT_GE(pickups[static_cast<PickupKind>(k)], 2) << PickupKindName(static_cast<PickupKind>(k));
    }
    EXPECT_GE(obstacles, 2);
    EXPECT_GE(cannons, 2);
    // In this test a runner level is any level without a cannon, arm and push stages included,
    // unlike the runners list in the first test.
    EXPECT_GE(runners, 2);
    EXPECT_GE(nights, 2);
}

TEST(LevelFile, ValidLevelParsesWithCurvesSampledAndDefaults) {
    LevelFaults faults;
    std::optional<LevelFile> level = Parse(ValidLevel(), faults);
    for (const LevelFault& f : faults) ADD_FAILURE() << f.Message();
    ASSERT_TRUE(level);
    // Two plain points, four samples for the curve and one last point. The curve's samples take
    // indices 2 to 5, so the last of them, index 5, must land exactly on the curve's end point.
    EXPECT_EQ(level->Waypoints().size(), 2u + 4u + 1u);
    EXPECT_EQ(level->Waypoints()[5], glm::vec2(10, 90));
    EXPECT_EQ(level->targetLook.hairType, 0);
    EXPECT_EQ(level->startLook.hairColor, *PaletteColor("black"));
    // The rows are told apart by their kind: coins and muscle rows have different default spacings.
    std::vector<const LevelRow*> rows = level->All<LevelRow>();
    // Asking for LevelRow returns the rows of both kinds in one list, in the order of the level's
    // pieces.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FLOAT_EQ(rows[0]->spacing, 3.0f);  // the muscle row comes first
    EXPECT_FLOAT_EQ(rows[1]->spacing, 2.0f);
    ASSERT_TRUE(level->Find<LevelFog>());
    EXPECT_EQ(level->Find<LevelFog>()->start, 20);
    const LevelRunOut* runOut = level->Find<LevelRunOut>();
    ASSERT_TRUE(runOut);
    EXPECT_EQ(runOut->colors[1], *PaletteColor("blue"));
    // The file gives no value for this field, so 10 is the default.
    EXPECT_EQ(runOut->maxMultipl, 10);
    // Every kind the level names is a piece; a level's pieces keep the registry's order.
    std::vector<std::string> order;
    for (const LevelPiece& p : level->pieces) order.push_back(p.kind->Name());
    // Dumping the json sorts its keys by name, which would put coins first; the expected order
    // therefore can't come from the text. A new piece kind that ValidLevel uses has to be added
    // here at its registry position.
    EXPECT_EQ(order, (std::vector<std::string>{"track", "sky", "fog", "gate", "muscleRow", "coinRow", "obstacle", "levelEnd", "goal", "runOut"}));
}

// One way to spoil ValidLevel, with the single fault it must cause. Each edit should break just
// one rule, because the test accepts exactly one fault.
struct BrokenCase {
    const char* name;
    // Edits the level in place, or replaces it with a json string, which the test then takes as
    // the raw text of the file.
    std::function<void(json&)> breakIt;
    // The JSON path of the fault; empty means the document as a whole, which messages print as a
    // slash.
    const char* path;
    const char* expected;  // a part of the message's "expected" text
};

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, IsRejectedWithThePathAndWhatWasExpected) {
    const BrokenCase& c = GetParam();
    json level = ValidLevel();
    c.breakIt(level);
    LevelFaults faults;
    // A string is passed on unquoted and unescaped. That is how cases with cut-off text, a
    // repeated key or very deep nesting reach the parser, since dumping a json value always gives
    // well-formed text.
    EXPECT_FALSE(ParseLevelFile(level.is_string() ? level.get<std::string>() : level.dump(), "levels/test.json",
                                faults));
    // Fatal, since the lines below read faults[0]. Requiring exactly one also shows that one
    // mistake doesn't set off further messages about the same field.
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults[0].Message() + " ...");
    EXPECT_EQ(faults[0].path, c.path) << faults[0].Message();
    EXPECT_NE(faults[0].expected.find(c.expected), std::string::npos) << faults[0].Message();
    // rfind with position 0 can only match at the start, so this tests that the message begins
    // with the file, the path and the word expected.
    EXPECT_EQ(faults[0].Message().rfind(std::string("levels/test.json: ") + (*c.path ? c.path : "/") + ": expected ", 0),
              0u)
        << faults[0].Message();
}

// Values are chosen so that only the named rule fails. TooManyObjects adds 60 rows of 200, 12000
// objects against a limit of 10000, yet each row ends at 10 + 199 * 0.5 = 109.5, well on the
// track. RowPastTheEnd leaves the spacing at its default of 2, so 30 coins from 200 reach 200 + 29
// * 2 = 258. The run-out needs its start plus maxZ to fit: 105 + 60 does, 180 + 60 doesn't. The
// last argument names each test after its case, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevel,
    ::testing::Values(
        BrokenCase{"NotJson", [](json& j) { j = "{\"schema\": 1,"; }, "", "a JSON document"},
        BrokenCase{"DeeplyNested", [](json& j) { j = std::string(200000, '[') + std::string(200000, ']'); }, "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0", "nested at most 32 deep"},
        BrokenCase{"MissingSchema", [](json& j) { j.erase("schema"); }, "/schema", "missing field"},
        BrokenCase{"NewerSchema", [](json& j) { j["schema"] = 2; }, "/schema", "schema version (a whole number in [1, 1])"},
        BrokenCase{"NameNotString", [](json& j) { j["name"] = 5; }, "/name", "a string"},
        BrokenCase{"UnknownField", [](json& j) { j["gtaes"] = json::array(); }, "/gtaes", "no such field"},
        BrokenCase{"SkyColourOutOfRange", [](json& j) { j["sky"]["top"] = {1.2, 0, 0}; }, "/sky/top/0", "[0, 1]"},
        BrokenCase{"ColourTooShort", [](json& j) { j["sky"]["bottom"] = {1, 1}; }, "/sky/bottom", "a colour"},
        BrokenCase{"FogAlphaOutOfRange", [](json& j) { j["fog"]["color"] = {0.5, 0.5, 0.5, 1.5}; }, "/fog/color/3", "[0, 1]"},
        BrokenCase{"FogEndBeforeStart", [](json& j) { j["fog"]["end"] = 10; }, "/fog/end", "greater than fog start"},
        BrokenCase{"FogStartNotInteger", [](json& j) { j["fog"]["start"] = 20.5; }, "/fog/start", "whole number"},
        BrokenCase{"LookFieldMissing", [](json& j) { j["startLook"].erase("man"); }, "/startLook/man", "missing field"},
        BrokenCase{"LookWrongType", [](json& j) { j["targetLook"]["heels"] = "yes"; }, "/targetLook/heels", "true or false"},
        BrokenCase{"UnknownHairType", [](json& j) { j["targetLook"]["hairType"] = "Bald"; }, "/targetLook/hairType", "hair type"},
        BrokenCase{"UnknownHairColourName", [](json& j) { j["startLook"]["hairColor"] = "teal"; }, "/startLook/hairColor", "a colour"},
        BrokenCase{"OneWaypoint", [](json& j) { j["track"]["waypoints"] = json::array({{0, 0}}); }, "/track/waypoints", "at least two"},
        BrokenCase{"CurveFirst", [](json& j) { j["track"]["waypoints"][0] = {{"via", {0, 5}}, {"to", {0, 9}}}; }, "/track/waypoints/0", "a point [x, z] first"},
        BrokenCase{"WaypointNotAPoint", [](json& j) { j["track"]["waypoints"][1] = {0, 1, 2}; }, "/track/waypoints/1", "a point [x, z]"},
        BrokenCase{"GateOffTheTrack", [](json& j) { j["gates"][0]["at"] = 900; }, "/gates/0/at", "a gate on the track"},
        BrokenCase{"GateBeforeTheStart", [](json& j) { j["gates"][0]["at"] = -1; }, "/gates/0/at", "a distance along the track"},
        BrokenCase{"SyntaxErrorHasLineAndColumn", [](json& j) { j = "{\n  \"schema\": 1,\n  \"name\": tru\n}"; }, "", "line 3, column"},
        BrokenCase{"KeyTwice", [](json& j) { j = ValidLevel().dump(); j = j.get<std::string>().insert(1, "\"name\": \"A\", "); }, "/name", "each key once"},
        BrokenCase{"TooManyGates", [](json& j) { const json g = j["gates"][0]; j["gates"] = json::array(); for (int i = 0; i < 201; ++i) j["gates"].push_back(g); }, "/gates", "0 to 200"},
        BrokenCase{"CurveSamplesUnbounded", [](json& j) { j["track"]["waypoints"][2]["samples"] = 100000; }, "/track/waypoints/2/samples", "[1, 64]"},
        BrokenCase{"TrackTooLong", [](json& j) { j["track"]["waypoints"] = json::array({{0, 0}, {0, 20000}}); }, "/track/waypoints", "at most 10000 long"},
        BrokenCase{"RowCountUnbounded", [](json& j) { j["coins"][0]["count"] = 100000000; }, "/coins/0/count", "[1, 200]"},
        BrokenCase{"TooManyObjects", [](json& j) { for (int i = 0; i < 60; ++i) j["coins"].push_back({{"at", 10}, {"count", 200}, {"spacing", 0.5}}); }, "", "at most 10000 objects"},
        BrokenCase{"RunOutStepsUnbounded", [](json& j) { j["runOut"]["minDz"] = 1e-30; }, "/runOut/minDz", "[1, 1000]"},
        BrokenCase{"UnknownPickupKind", [](json& j) { j["gates"][0]["pickups"][1]["kind"] = "wig"; }, "/gates/0/pickups/1/kind", "a pickup kind (one of hair"},
        BrokenCase{"OnePickupGate", [](json& j) { j["gates"][0]["pickups"].erase(1); }, "/gates/0/pickups", "2 or 3 pickups"},
        BrokenCase{"HairWithoutColour", [](json& j) { j["gates"][0]["pickups"][0].erase("color"); }, "/gates/0/pickups/0/color", "hair colour"},
        BrokenCase{"RowCountNotWhole", [](json& j) { j["muscleRows"][0]["count"] = 2.5; }, "/muscleRows/0/count", "whole number"},
        BrokenCase{"RowOffTheSide", [](json& j) { j["muscleRows"][0]["x"] = 6; }, "/muscleRows/0/x", "[-4.5, 4.5]"},
        BrokenCase{"RowPastTheEnd", [](json& j) { j["coins"][0] = {{"at", 200}, {"count", 30}}; }, "/coins/0/count", "ends on the track"},
        BrokenCase{"ObstacleOffTheSide", [](json& j) { j["obstacles"][0]["x"] = -4; }, "/obstacles/0/x", "[-3.5, 3.5]"},
        BrokenCase{"SliderLeavesTheTrackAtAnEnd", [](json& j) { j["sliders"] = {{{"at", 30}, {"from", -4}, {"to", 4.5}, {"width", 2}}}; }, "/sliders/0/width", "keeps the slider on the track"},
        BrokenCase{"SliderSpeedUnbounded", [](json& j) { j["sliders"] = {{{"at", 30}, {"speed", 1e9}}}; }, "/sliders/0/speed", "[0.05, 2]"},
        BrokenCase{"RiserOffTheSide", [](json& j) { j["risers"] = {{{"at", 30}, {"x", 4}, {"width", 3}}}; }, "/risers/0/x", "[-3.5, 3.5]"},
        BrokenCase{"HoseNozzleSwingsOffTheTrack", [](json& j) { j["chains"] = {{{"at", 30}, {"x", 2}, {"swing", 3}}}; }, "/chains/0/swing", "keeps the nozzle on the track"},
        BrokenCase{"HoseWithOnePart", [](json& j) { j["chains"] = {{{"at", 30}, {"parts", 1}}}; }, "/chains/0/parts", "[2, 24]"},
        BrokenCase{"GemsPastTheEnd", [](json& j) { j["gems"] = {{{"at", 200}, {"count", 20}, {"spacing", 3}}}; }, "/gems/0/count", "ends on the track"},
        BrokenCase{"JetOnNoSide", [](json& j) { j["jets"] = {{{"at", 30}, {"side", "middle"}}}; }, "/jets/0/side", "a side"},
        BrokenCase{"GoalMissing", [](json& j) { j.erase("goal"); }, "/goal", "missing field"},
        BrokenCase{"LevelEndOffTheTrack", [](json& j) { j["levelEnd"]["at"] = 1000; }, "/levelEnd/at", "on the track"},
        BrokenCase{"RunOutWithoutColours", [](json& j) { j["runOut"]["colors"] = json::array(); }, "/runOut/colors", "at least one"},
        BrokenCase{"RunOutGapsReversed", [](json& j) { j["runOut"]["minDz"] = 20; }, "/runOut/maxDz", "at least minDz"},
        BrokenCase{"RunOutPastTheEnd", [](json& j) { j["runOut"]["at"] = 180; }, "/runOut/at", "ends on the track"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(LevelFile, TheFormatDocumentsExampleIsAValidLevel) {
    std::ifstream in(AssetsDir().parent_path() / "docs" / "level-format.md");
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The heading is searched for word for word, so renaming it in the document fails the test. An
    // unreadable document gives an empty string and fails at the same check.
    const std::size_t section = doc.find("## A level file");
    ASSERT_NE(section, std::string::npos);
    // Only the first json block after the heading is tested. The 8 added below is the length of
    // the opening fence with its line break, so the parsed text starts at the first line of the
    // example.
    const std::size_t begin = doc.find("```json\n", section);
    const std::size_t end = doc.find("```", begin + 8);
    ASSERT_NE(end, std::string::npos);
    LevelFaults faults;
    EXPECT_TRUE(ParseLevelFile(doc.substr(begin + 8, end - begin - 8), "docs example", faults));
    for (const LevelFault& f : faults) ADD_FAILURE() << f.Message();
}

TEST(LevelFile, ANumberBeyondADoubleIsAFaultAtItsPathAmongTheOthers) {
    std::string text = ValidLevel().dump();
    // Matches the compact form that dump writes, without a space after the colon. It must stay in
    // step with the gate position in ValidLevel.
    const std::string at = "\"at\":40";
    ASSERT_NE(text.find(at), std::string::npos);
    // The number is put in as text because a json value would hold it as a double and lose how it
    // was written, while the message has to quote 1e400.
    text.replace(text.find(at), at.size(), "\"at\":1e400");
    const std::string name = "\"name\":\"Test\"";
    text.replace(text.find(name), name.size(), "\"name\":7");
    LevelFaults faults;
    EXPECT_FALSE(ParseLevelFile(text, "levels/test.json", faults));
    std::vector<std::string> lines;
    for (const LevelFault& f : faults) lines.push_back(f.Message());
    // Compared as a list, so the order counts as well: the name's fault comes before the gate's.
    // The overflow takes its place among the others and doesn't end the parse early.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "levels/test.json: /name: expected a level name (a string of at most 100 characters), found the number 7",
                         "levels/test.json: /gates/0/at: expected a distance along the track (a number in [0, 10000]), found the "
                         "number 1e400 (beyond the range of a double)"}));
}

TEST(LevelFile, EveryFaultOfAFileIsReported) {
    json level = ValidLevel();
    level["sky"]["top"] = "sky blue";
    level["gates"][0]["pickups"][1]["kind"] = "wig";
    level["targetLook"].erase("saya");
    // A second gate off the track: its fault is found although the first gate is broken.
    level["gates"].push_back(level["gates"][0]);
    // The copied gate brings the bad pickup kind along. Restoring it leaves this gate with its
    // position as the only fault.
    level["gates"][1]["pickups"][1]["kind"] = "skirt";
    level["gates"][1]["at"] = 900;
    LevelFaults faults;
    EXPECT_FALSE(Parse(level, faults));
    std::set<std::string> paths;
    for (const LevelFault& f : faults) paths.insert(f.path);
    // Compared as a set, so the order in which the four faults are reported doesn't matter here.
    EXPECT_EQ(paths, (std::set<std::string>{"/sky/top", "/gates/0/pickups/1/kind", "/targetLook/saya", "/gates/1/at"}));
}

// A folder of files for the catalogue loader, removed afterwards.
class CatalogueFolder : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, which keeps the tests of this fixture out of
    // each other's files. Anything left at that path by an interrupted run is deleted first, since
    // an old catalogue.json would spoil the test for a missing one.
    CatalogueFolder() {
        dir = std::filesystem::temp_directory_path() /
              ("pindrow-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "levels");
    }
    ~CatalogueFolder() override { std::filesystem::remove_all(dir); }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // loader sees the full text. Names are relative to dir, and levels is the only subfolder made
    // for them.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::filesystem::path dir;
};

TEST_F(CatalogueFolder, FaultsOfTheCatalogueAndItsFilesAreAllReported) {
    Write("levels/good.json", ValidLevel().dump());
    json bad = ValidLevel();
    bad["gates"][0]["at"] = 900;
    Write("levels/bad.json", bad.dump());
    Write("catalogue.json", R"({"schema": 1,
        "levels": ["levels/good.json", "levels/bad.json", "levels/missing.json", "../outside.json", "/etc/x.json", 7],
        "tutorials": ["levels/good.json"], "videos": 3})");
    CatalogueLoad load = LoadCatalogue(dir);
    std::vector<std::string> where;
    for (const LevelFault& f : load.faults) where.push_back(f.file + " " + f.path);
    // The order is part of the check: first entries of the wrong type in the catalogue itself,
    // then the listed files in turn, then the paths that lead outside the folder. The entry for
    // missing.json ends in a space because its path is empty.
    EXPECT_EQ(where, (std::vector<std::string>{"catalogue.json /levels/5", "catalogue.json /videos", "levels/bad.json /gates/0/at",
                                               "levels/missing.json ", "catalogue.json /levels/3", "catalogue.json /levels/4"}));
    EXPECT_FALSE(load.Ok());
    // Only good.json survives; a bad neighbour doesn't stop it from loading, though the load as a
    // whole isn't Ok.
    EXPECT_EQ(load.catalogue.levels.size(), 1u);
    EXPECT_EQ(load.catalogue.tutorials.size(), 1u);
}

// Every level's template is built at start: the catalogue as a whole has a budget of objects.
TEST_F(CatalogueFolder, TheCatalogueHasABudgetOfObjects) {
    json catalogue = {{"schema", 1}, {"levels", json::array()}};
    for (int f = 0; f < 7; ++f) {
        json level = ValidLevel();
        // 45 rows of 200 make 9000 objects, so with the few others each file stays under its own
        // limit of 10000 and only the shared budget can fail.
        for (int i = 0; i < 45; ++i) level["coins"].push_back({{"at", 10}, {"count", 200}, {"spacing", 0.5}});
        const std::string name = "levels/big" + std::to_string(f) + ".json";
        Write(name, level.dump());
        catalogue["levels"].push_back(name);
    }
    Write("catalogue.json", catalogue.dump());
    CatalogueLoad load = LoadCatalogue(dir);
    // Seven files go over the budget, yet it is reported once, not again for the seventh.
    ASSERT_EQ(load.faults.size(), 1u);
    EXPECT_EQ(load.faults[0].file, "catalogue.json");
    // Five files hold a little over 45000 objects and fit; the sixth, index 5, takes the sum past
    // 54000 and over the limit of 50000.
    EXPECT_EQ(load.faults[0].path, "/levels/5") << load.faults[0].Message();
    EXPECT_NE(load.faults[0].expected.find("at most 50000 objects"), std::string::npos) << load.faults[0].Message();
}

TEST_F(CatalogueFolder, MissingOrEmptyCatalogueIsAFault) {
    CatalogueLoad none = LoadCatalogue(dir);
    ASSERT_EQ(none.faults.size(), 1u);
    // Nothing was written, so the catalogue file itself is the fault. Its path is empty and
    // appears as a slash.
    EXPECT_EQ(none.faults[0].Message(), "catalogue.json: /: expected a file here, found no such file");

    Write("catalogue.json", R"({"schema": 1, "levels": []})");
    CatalogueLoad empty = LoadCatalogue(dir);
    // The single fault is the empty level list: leaving out tutorials and videos is allowed and
    // gives empty lists.
    ASSERT_EQ(empty.faults.size(), 1u);
    EXPECT_EQ(empty.faults[0].path, "/levels");
    EXPECT_TRUE(empty.catalogue.tutorials.empty() && empty.catalogue.videos.empty());
}

}  // namespace
}  // namespace pindrow::testing
