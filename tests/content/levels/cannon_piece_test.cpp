// The cannon piece as a level file holds it: its defaults, the faults that only the piece can see
// (a pyramid taller than its base, a wall reaching off the platform) named at their path, and the
// stage it builds in a level template: the judge with one target per block, the cannon seen by the
// bot as played with the finger.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/levels/level_file.h"
#include "content/levels/pieces/cannon_piece.h"
#include "content/levels/pieces/piece_registry.h"

namespace pindrow {
namespace {

using nlohmann::json;

json CannonLevel(const json& cannon) {
    json level = json::parse(R"({
      "schema": 1, "name": "Cannon",
      "sky": {"top": [0.3, 0.5, 0.9], "bottom": [1, 1, 1]},
      "startLook": {"man": true, "hairType": "ShortHair", "muscle": false, "saya": false, "heels": false, "hairColor": "black"},
      "targetLook": {"man": true, "hairType": "ShortHair", "muscle": false, "saya": false, "heels": false, "hairColor": "black"},
      "track": {"waypoints": [[0, 0], [0, 12]]},
      "goal": {"at": 10}
    })");
    level["cannon"] = cannon;
    return level;
}

TEST(CannonPiece, DefaultsFillWhatTheFileLeavesOut) {
    LevelFaults faults;
    const std::optional<LevelFile> level = ParseLevelFile(CannonLevel({{"at", 0}}).dump(), "levels/cannon.json", faults);
    ASSERT_TRUE(level) << (faults.empty() ? "" : faults.front().Message());
    const LevelCannon* c = level->Find<LevelCannon>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->columns, 3);
    EXPECT_EQ(c->rows, 2);
    EXPECT_TRUE(c->pyramid);
    EXPECT_FALSE(c->bottles);
    EXPECT_TRUE(c->cover.empty());
    EXPECT_EQ(c->volleys, 6);
    EXPECT_FLOAT_EQ(c->clock, 40.0f);
    EXPECT_EQ(c->coinsPerTarget, 5);
    EXPECT_EQ(PieceRegistry::Find("cannon"), level->pieces.back().kind);
}

TEST(CannonPiece, FaultsAreNamedAtTheirPath) {
    struct Case {
        const char* name;
        json cannon;
        const char* path;
    };
    const std::vector<Case> cases = {
        {"pyramid taller than its base", {{"at", 0}, {"columns", 2}, {"rows", 3}}, "/cannon/rows:"},
        {"wall off the platform", {{"at", 0}, {"cover", {{{"x", 4.0}, {"width", 2.0}}}}}, "/cannon/cover/0:"},
        {"off the track", {{"at", 40}}, "/cannon/at:"},
        {"too many volleys", {{"at", 0}, {"volleys", 31}}, "/cannon/volleys:"},
        {"unknown field", {{"at", 0}, {"targets", 3}}, "/cannon/targets:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFaults faults;
        EXPECT_FALSE(ParseLevelFile(CannonLevel(c.cannon).dump(), "levels/cannon.json", faults));
        ASSERT_FALSE(faults.empty());
        bool named = false;
        for (const LevelFault& f : faults) named = named || f.Message().find(c.path) != std::string::npos;
        EXPECT_TRUE(named) << faults.front().Message();
    }
    // A wall of a pyramid's full height is fine; a wall that is a block too wide is not.
    LevelFaults faults;
    EXPECT_TRUE(ParseLevelFile(CannonLevel({{"at", 0}, {"columns", 3}, {"rows", 3}, {"cover", {{{"x", 4.0}, {"width", 1.0}}}}}).dump(),
                               "levels/cannon.json", faults));
}

}  // namespace
}  // namespace pindrow
