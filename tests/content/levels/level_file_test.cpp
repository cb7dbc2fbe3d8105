// The level format: every shipped file loads without a fault, and broken files are rejected with
// one message per fault naming the file, the JSON path and what was expected.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/levels/catalogue.h"
#include "content/levels/level_file.h"
#include "content/levels/pickup_kind.h"

namespace pindrow::testing {
namespace {

using nlohmann::json;

std::filesystem::path AssetsDir() {
    return std::filesystem::path(PINDROW_SOURCE_DIR) / "assets";
}

// A small valid level: a straight track of 200 with one gate, the goal and a run-out.
json ValidLevel() {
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

std::optional<LevelFile> Parse(const json& level, LevelFaults& faults) {
    return ParseLevelFile(level.dump(), "levels/test.json", faults);
}

TEST(LevelFile, ShippedCatalogueLoadsWithoutAFault) {
    CatalogueLoad load = LoadCatalogue(AssetsDir());
    for (const LevelFault& f : load.faults) ADD_FAILURE() << f.Message();
    ASSERT_TRUE(load.Ok());
    EXPECT_GE(load.catalogue.levels.size(), 10u);

    std::set<PickupKind> kinds;
    std::set<std::string> skies;
    bool fog = false, noFog = false, choice = false, coins = false, obstacles = false, runOut = true, curve = false;
    float previousLength = 0.0f;
    for (const LevelFile& level : load.catalogue.levels) {
        for (const LevelGate& g : level.gates) {
            choice = choice || g.choice;
            for (const GatePickup& p : g.pickups) kinds.insert(p.kind);
        }
        if (!level.muscleRows.empty()) kinds.insert(PickupKind::Muscle);
        if (level.levelEnd) kinds.insert(PickupKind::LevelEnd);
        (level.fog.enabled ? fog : noFog) = true;
        coins = coins || !level.coins.empty();
        obstacles = obstacles || !level.obstacles.empty();
        runOut = runOut && level.runOut.has_value();
        curve = curve || level.waypoints.size() > 2;
        skies.insert(json(std::vector<float>{level.sky.top.r, level.sky.top.g, level.sky.top.b}).dump());
        previousLength = std::max(previousLength, level.TrackLength());
    }
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(kPickupKindCount)) << "every pickup kind is used";
    EXPECT_TRUE(fog && noFog && choice && coins && obstacles && runOut && curve);
    EXPECT_GE(skies.size(), 3u);
    EXPECT_GT(load.catalogue.levels.back().TrackLength(), load.catalogue.levels.front().TrackLength() * 1.5f);
}

TEST(LevelFile, ValidLevelParsesWithCurvesSampledAndDefaults) {
    LevelFaults faults;
    std::optional<LevelFile> level = Parse(ValidLevel(), faults);
    for (const LevelFault& f : faults) ADD_FAILURE() << f.Message();
    ASSERT_TRUE(level);
    EXPECT_EQ(level->waypoints.size(), 2u + 4u + 1u);
    EXPECT_EQ(level->waypoints[5], glm::vec2(10, 90));
    EXPECT_EQ(level->targetLook.hairType, 0);
    EXPECT_EQ(level->startLook.hairColor, *PaletteColor("black"));
    EXPECT_FLOAT_EQ(level->coins[0].spacing, 2.0f);
    EXPECT_FLOAT_EQ(level->muscleRows[0].spacing, 3.0f);
    EXPECT_TRUE(level->fog.enabled);
    EXPECT_EQ(level->fog.start, 20);
    ASSERT_TRUE(level->runOut);
    EXPECT_EQ(level->runOut->colors[1], *PaletteColor("blue"));
    EXPECT_EQ(level->runOut->maxMultipl, 10);
}

struct BrokenCase {
    const char* name;
    std::function<void(json&)> breakIt;
    const char* path;
    const char* expected;  // a part of the message's "expected" text
};

class BrokenLevel : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenLevel, IsRejectedWithThePathAndWhatWasExpected) {
    const BrokenCase& c = GetParam();
    json level = ValidLevel();
    c.breakIt(level);
    LevelFaults faults;
    EXPECT_FALSE(ParseLevelFile(level.is_string() ? level.get<std::string>() : level.dump(), "levels/test.json",
                                faults));
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults[0].Message() + " ...");
    EXPECT_EQ(faults[0].path, c.path) << faults[0].Message();
    EXPECT_NE(faults[0].expected.find(c.expected), std::string::npos) << faults[0].Message();
    EXPECT_EQ(faults[0].Message().rfind(std::string("levels/test.json: ") + (*c.path ? c.path : "/") + ": expected ", 0),
              0u)
        << faults[0].Message();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenLevel,
    ::testing::Values(
        BrokenCase{"NotJson", [](json& j) { j = "{\"schema\": 1,"; }, "", "a JSON document"},
        BrokenCase{"DeeplyNested", [](json& j) { j = std::string(200000, '[') + std::string(200000, ']'); }, "", "a level (an object)"},
        BrokenCase{"MissingSchema", [](json& j) { j.erase("schema"); }, "/schema", "missing field"},
        BrokenCase{"NewerSchema", [](json& j) { j["schema"] = 2; }, "/schema", "schema 1"},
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
        BrokenCase{"GateBeforeTheStart", [](json& j) { j["gates"][0]["at"] = -1; }, "/gates/0/at", "on the track"},
        BrokenCase{"UnknownPickupKind", [](json& j) { j["gates"][0]["pickups"][1]["kind"] = "wig"; }, "/gates/0/pickups/1/kind", "a pickup kind (one of hair"},
        BrokenCase{"OnePickupGate", [](json& j) { j["gates"][0]["pickups"].erase(1); }, "/gates/0/pickups", "2 or 3 pickups"},
        BrokenCase{"HairWithoutColour", [](json& j) { j["gates"][0]["pickups"][0].erase("color"); }, "/gates/0/pickups/0/color", "hair colour"},
        BrokenCase{"RowCountNotWhole", [](json& j) { j["muscleRows"][0]["count"] = 2.5; }, "/muscleRows/0/count", "whole number"},
        BrokenCase{"RowOffTheSide", [](json& j) { j["muscleRows"][0]["x"] = 6; }, "/muscleRows/0/x", "[-4.5, 4.5]"},
        BrokenCase{"RowPastTheEnd", [](json& j) { j["coins"][0] = {{"at", 200}, {"count", 30}}; }, "/coins/0/count", "ends on the track"},
        BrokenCase{"ObstacleOffTheSide", [](json& j) { j["obstacles"][0]["x"] = -4; }, "/obstacles/0/x", "[-3.5, 3.5]"},
        BrokenCase{"GoalMissing", [](json& j) { j.erase("goal"); }, "/goal", "missing field"},
        BrokenCase{"LevelEndOffTheTrack", [](json& j) { j["levelEnd"]["at"] = 1000; }, "/levelEnd/at", "on the track"},
        BrokenCase{"RunOutWithoutColours", [](json& j) { j["runOut"]["colors"] = json::array(); }, "/runOut/colors", "at least one"},
        BrokenCase{"RunOutGapsReversed", [](json& j) { j["runOut"]["minDz"] = 20; }, "/runOut/maxDz", "at least minDz"},
        BrokenCase{"RunOutPastTheEnd", [](json& j) { j["runOut"]["at"] = 180; }, "/runOut/at", "ends on the track"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

TEST(LevelFile, TheFormatDocumentsExampleIsAValidLevel) {
    std::ifstream in(AssetsDir().parent_path() / "docs" / "level-format.md");
    const std::string doc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t section = doc.find("## A level file");
    ASSERT_NE(section, std::string::npos);
    const std::size_t begin = doc.find("```json\n", section);
    const std::size_t end = doc.find("```", begin + 8);
    ASSERT_NE(end, std::string::npos);
    LevelFaults faults;
    EXPECT_TRUE(ParseLevelFile(doc.substr(begin + 8, end - begin - 8), "docs example", faults));
    for (const LevelFault& f : faults) ADD_FAILURE() << f.Message();
}

TEST(LevelFile, EveryFaultOfAFileIsReported) {
    json level = ValidLevel();
    level["sky"]["top"] = "sky blue";
    level["gates"][0]["pickups"][1]["kind"] = "wig";
    level["targetLook"].erase("saya");
    LevelFaults faults;
    EXPECT_FALSE(Parse(level, faults));
    std::set<std::string> paths;
    for (const LevelFault& f : faults) paths.insert(f.path);
    EXPECT_EQ(paths, (std::set<std::string>{"/sky/top", "/gates/0/pickups/1/kind", "/targetLook/saya"}));
}

// A folder of files for the catalogue loader, removed afterwards.
class CatalogueFolder : public ::testing::Test {
protected:
    CatalogueFolder() {
        dir = std::filesystem::temp_directory_path() /
              ("pindrow-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "levels");
    }
    ~CatalogueFolder() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    std::filesystem::path dir;
};

TEST_F(CatalogueFolder, FaultsOfTheCatalogueAndItsFilesAreAllReported) {
    Write("levels/good.json", ValidLevel().dump());
    json bad = ValidLevel();
    bad["gates"][0]["at"] = 900;
    Write("levels/bad.json", bad.dump());
    Write("catalogue.json", R"({"schema": 1,
        "levels": ["levels/good.json", "levels/bad.json", "levels/missing.json", "../outside.json", "/etc/x.json"],
        "tutorials": ["levels/good.json"], "videos": 3})");
    CatalogueLoad load = LoadCatalogue(dir);
    std::vector<std::string> where;
    for (const LevelFault& f : load.faults) where.push_back(f.file + " " + f.path);
    EXPECT_EQ(where, (std::vector<std::string>{"levels/bad.json /gates/0/at", "levels/missing.json ",
                                               "catalogue.json /levels/3", "catalogue.json /levels/4",
                                               "catalogue.json /videos"}));
    EXPECT_FALSE(load.Ok());
    EXPECT_EQ(load.catalogue.levels.size(), 1u);
    EXPECT_EQ(load.catalogue.tutorials.size(), 1u);
}

TEST_F(CatalogueFolder, MissingOrEmptyCatalogueIsAFault) {
    CatalogueLoad none = LoadCatalogue(dir);
    ASSERT_EQ(none.faults.size(), 1u);
    EXPECT_EQ(none.faults[0].Message(), "catalogue.json: /: expected a file here, found no such file");

    Write("catalogue.json", R"({"schema": 1, "levels": []})");
    CatalogueLoad empty = LoadCatalogue(dir);
    ASSERT_EQ(empty.faults.size(), 1u);
    EXPECT_EQ(empty.faults[0].path, "/levels");
    EXPECT_TRUE(empty.catalogue.tutorials.empty() && empty.catalogue.videos.empty());
}

}  // namespace
}  // namespace pindrow::testing
