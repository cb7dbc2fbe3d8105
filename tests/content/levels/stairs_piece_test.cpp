// The stairs piece as a level file gives it: its fields and defaults, its length along the track,
// and the faults of a flight that would leave the track, bend with it or outgrow the steps the
// runner can climb.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/levels/level_file.h"
#include "content/levels/pieces/stairs_piece.h"

namespace pindrow::testing {
namespace {

using nlohmann::json;

// A straight track to 60, a bend to (10, 90), then straight on to 220.
json LevelWith(const json& stairs) {
    json level = json::parse(R"({
      "schema": 1, "name": "Test",
      "sky": {"top": [0.3, 0.5, 0.9], "bottom": [1, 1, 1]},
      "startLook": {"man": true, "hairType": "ShortHair", "muscle": false, "saya": false, "heels": false, "hairColor": "black"},
      "targetLook": {"man": true, "hairType": "LongHair", "muscle": false, "saya": false, "heels": false, "hairColor": "pink"},
      "track": {"waypoints": [[0, 0], [0, 60], {"via": [0, 80], "to": [10, 90], "samples": 4}, [10, 220]]},
      "goal": {"at": 150}
    })");
    // Wrapped in a list of one, which is why the fault paths expected below begin with /stairs/0.
    level["stairs"] = json::array({stairs});
    return level;
}

TEST(StairsPiece, ReadsTheFlightWithItsDefaultsAndLength) {
    // The piece gives only some fields; expected lists at, steps, rise, tread, top and drop in
    // that order, with defaults filled in.
    struct Case {
        json piece;
        LevelStairs expected;
        float length;
    };
    // The last rise lands on the top, so each stepped side has one tread fewer than steps. The
    // defaults give 2 sides of 2 treads of 1.5 plus a top of 10, or 16. With a drop only the climb
    // counts: 4 treads of 2 plus 4 is 12. A single step has no treads, so its length is the top
    // alone, and 40 + 20 ends exactly at 60, which is still accepted.
    const std::vector<Case> cases = {
        {{{"at", 10}}, {10.0f, 3, 0.3f, 1.5f, 10.0f, false}, 2.0f * 2.0f * 1.5f + 10.0f},
        {{{"at", 20}, {"steps", 5}, {"rise", 0.1}, {"tread", 2}, {"top", 4}, {"down", "drop"}}, {20.0f, 5, 0.1f, 2.0f, 4.0f, true}, 4.0f * 2.0f + 4.0f},
        // One rise up and one down, ending where the bend begins.
        {{{"at", 40}, {"steps", 1}, {"top", 20}}, {40.0f, 1, 0.3f, 1.5f, 20.0f, false}, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.piece.dump());
        LevelFaults faults;
        std::optional<LevelFile> level = ParseLevelFile(LevelWith(c.piece).dump(), "levels/test.json", faults);
        // Reported before the assertion below ends the test, so a failed read shows its reasons.
        for (const LevelFault& f : faults) ADD_FAILURE() << f.Message();
        ASSERT_TRUE(level);
        const LevelStairs* s = level->Find<LevelStairs>();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->at, c.expected.at);
        EXPECT_EQ(s->steps, c.expected.steps);
        EXPECT_FLOAT_EQ(s->rise, c.expected.rise);
        EXPECT_FLOAT_EQ(s->tread, c.expected.tread);
        EXPECT_FLOAT_EQ(s->top, c.expected.top);
        EXPECT_EQ(s->drop, c.expected.drop);
        EXPECT_FLOAT_EQ(s->Length(), c.length);
        EXPECT_FLOAT_EQ(s->Height(), static_cast<float>(c.expected.steps) * c.expected.rise);
    }
}

TEST(StairsPiece, AFlightThatLeavesTheTrackBendsOrOutgrowsTheClimbIsAFault) {
    // A null path marks a flight that must be accepted; otherwise path and expected describe the
    // one fault it must raise.
    struct Case {
        const char* name;
        json piece;
        const char* path;
        const char* expected;
    };
    // The first three use the default length of 16: from 210 the flight ends at 226, beyond the
    // track; from 50 it ends at 66, past the bend's start at 60; from 100 it ends at 116, wholly
    // on the second straight.
    const std::vector<Case> cases = {
        {"PastTheEnd", {{"at", 210}}, "/stairs/0/at", "stairs that end on the track"},
        {"IntoTheBend", {{"at", 50}}, "/stairs/0/at", "on one straight stretch"},
        {"AfterTheBendIsStraight", {{"at", 100}}, nullptr, nullptr},
        {"RiseTooHigh", {{"at", 10}, {"rise", 0.5}}, "/stairs/0/rise", "[0.05, 0.3]"},
        {"TreadTooShort", {{"at", 10}, {"tread", 0.5}}, "/stairs/0/tread", "[1.2, 4]"},
        {"NoWayDown", {{"at", 10}, {"down", "slide"}}, "/stairs/0/down", "a way down"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelFaults faults;
        const bool read = ParseLevelFile(LevelWith(c.piece).dump(), "levels/test.json", faults).has_value();
        if (!c.path) {
            EXPECT_TRUE(read);
            EXPECT_TRUE(faults.empty()) << faults[0].Message();
            continue;
        }
        EXPECT_FALSE(read);
        // Exactly one fault, so a single mistake must not set off further reports. The assertion
        // also stops the test before the lines below index an empty list.
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults[0].Message());
        EXPECT_EQ(faults[0].path, c.path) << faults[0].Message();
        // Matches a part of the text, so the wording around it can change without breaking the
        // test.
        EXPECT_NE(faults[0].expected.find(c.expected), std::string::npos) << faults[0].Message();
    }
}

}  // namespace
}  // namespace pindrow::testing
