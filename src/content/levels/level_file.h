// LevelFile: one level as its JSON file describes it (schema 1; the format is written up in
// docs/level-format.md), and the parser that validates a file and reports every fault with the
// file, the JSON path and what was expected. Plain data: nothing here touches a scene.
// Leans on nlohmann-json (inside the parser only) and glm.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/schema/level_fault.h"
#include "content/levels/pickup_kind.h"

namespace pindrow {

// The level file schema this code reads.
constexpr int kLevelSchema = 1;
// Half the width of the track: pieces must lie within it.
constexpr float kTrackHalfWidth = 5.0f;

// Sky gradient from the top of the screen to the bottom (the middle colour is optional).
struct LevelSky {
    glm::vec4 top{0.35f, 0.6f, 0.95f, 1.0f};
    glm::vec4 bottom{0.95f, 0.97f, 1.0f, 1.0f};
    std::optional<glm::vec4> middle;
};

// Linear fog; `enabled` false leaves the other values at their defaults.
struct LevelFog {
    bool enabled = false;
    glm::vec4 color{1.0f};
    int32_t start = 200;
    int32_t end = 2000;
};

// A look: the six attributes of the character record. hairType holds a HairType value.
struct LevelLook {
    bool man = true;
    int32_t hairType = 0;
    bool muscle = false;
    bool saya = false;
    bool heels = false;
    glm::vec4 hairColor{1.0f};
};

// One pickup of a gate; `color` is the hair colour for hair kinds, the pickup's tint otherwise.
struct GatePickup {
    PickupKind kind = PickupKind::Hair;
    std::optional<glm::vec4> color;
};

// Two or three pickups side by side across the track, `at` along it.
struct LevelGate {
    float at = 0.0f;
    // A choice gate fades its portals and removes the other pickups once one is taken.
    bool choice = false;
    std::vector<GatePickup> pickups;
};

// `count` objects in a line along the track from `at`, `spacing` apart, `x` to the side.
struct LevelRow {
    float at = 0.0f;
    float x = 0.0f;
    int32_t count = 1;
    float spacing = 3.0f;
};

// A fail volume `width` wide, centred `x` to the side of the track at `at`.
struct LevelObstacle {
    float at = 0.0f;
    float x = 0.0f;
    float width = 3.0f;
};

// The multiplier run-out: where it starts and the builder's tuning.
struct LevelRunOut {
    float at = 0.0f;
    float maxX = 7.0f;
    float minX = 3.0f;
    float minDz = 8.0f;
    float maxDz = 12.0f;
    float maxZ = 80.0f;
    float minScale = 4.0f;
    float maxScale = 7.0f;
    int32_t minMultipl = 1;
    int32_t maxMultipl = 10;
    std::vector<glm::vec4> colors;

    // How far past `at` the runway can reach: the ordinary steps, the final step and its half size.
    float Extent() const;
};

struct LevelFile {
    // The file as the catalogue names it.
    std::string file;
    int32_t schema = kLevelSchema;
    std::string name;
    LevelSky sky;
    LevelFog fog;
    LevelLook startLook;
    LevelLook targetLook;
    // The track's waypoints (x, z), curves already sampled into points.
    std::vector<glm::vec2> waypoints;
    std::vector<LevelGate> gates;
    std::vector<LevelRow> muscleRows;
    std::vector<LevelRow> coins;
    std::vector<LevelObstacle> obstacles;
    // Where the level-end arch stands, when the level has one.
    std::optional<float> levelEnd;
    // Where the goal marker ("Meta") stands.
    float goal = 0.0f;
    std::optional<LevelRunOut> runOut;

    // Length of the track along its waypoints.
    float TrackLength() const;
};

// Parses and validates one level file. Every fault found is appended to `faults` (the parser
// goes on after a fault to find the others); the level comes back only when there were none.
std::optional<LevelFile> ParseLevelFile(std::string_view text, const std::string& file, LevelFaults& faults);

// The named hair colours level files may use instead of numbers ("pink", "blue", ...).
std::optional<glm::vec4> PaletteColor(std::string_view name);

}  // namespace pindrow
