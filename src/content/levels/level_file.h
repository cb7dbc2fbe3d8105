// LevelFile: one level as its JSON file describes it (schema 1; the format is written up in
// docs/level-format.md, generated from the same tables): its name, the start and target looks,
// and its pieces — the track, the sky, the fog, gates, rows, obstacles, the goal, the run-out —
// each read by its kind (PieceRegistry). The parser checks the file against the schema and
// reports every fault with the file, the JSON path and what was expected. Plain data: nothing
// here touches a scene. Leans on the schema checker and the piece kinds.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/levels/pickup_kind.h"
#include "content/levels/pieces/piece_kind.h"
#include "content/schema/color_palette.h"
#include "content/schema/level_fault.h"

namespace pindrow {

// The level file schema this code reads.
constexpr int kLevelSchema = 1;

// A look: the six attributes of the character record. hairType holds a HairType value.
struct LevelLook {
    bool man = true;
    int32_t hairType = 0;
    bool muscle = false;
    bool saya = false;
    bool heels = false;
    glm::vec4 hairColor{1.0f};
};

// One piece of a level: its kind, where the file holds it, and its value (the kind's own struct,
// LevelGate for a gate).
struct LevelPiece {
    const PieceKind* kind = nullptr;
    std::string path;
    std::any value;
};

struct LevelFile {
    // The file as the catalogue names it.
    std::string file;
    int32_t schema = kLevelSchema;
    std::string name;
    LevelLook startLook;
    LevelLook targetLook;
    // In the registry's order of kinds, then in file order.
    std::vector<LevelPiece> pieces;

    // The first piece whose value is a T, or nullptr.
    template <class T>
    const T* Find() const {
        for (const LevelPiece& p : pieces) {
            if (const T* v = std::any_cast<T>(&p.value)) return v;
        }
        return nullptr;
    }
    // Every piece whose value is a T, in order.
    template <class T>
    std::vector<const T*> All() const {
        std::vector<const T*> all;
        for (const LevelPiece& p : pieces) {
            if (const T* v = std::any_cast<T>(&p.value)) all.push_back(v);
        }
        return all;
    }
    // Every piece of the kind named `kind` ("muscleRow"), whose value is a T, in order.
    template <class T>
    std::vector<const T*> All(std::string_view kind) const {
        std::vector<const T*> all;
        for (const LevelPiece& p : pieces) {
            const T* v = std::any_cast<T>(&p.value);
            if (v && kind == p.kind->Name()) all.push_back(v);
        }
        return all;
    }
    // About how many objects the level's pieces place (their kinds' Weight).
    std::size_t Weight() const;
    // How many pieces of `kind` the level has.
    std::size_t Count(const PieceKind& kind) const;
    // The track's waypoints (x, z), curves already sampled into points.
    const std::vector<glm::vec2>& Waypoints() const;
    // Length of the track along its waypoints.
    float TrackLength() const;
};

// The schema of a level file: the level's own fields and one member per piece kind.
SchemaRef LevelFileSchema();

// Parses and validates one level file. Every fault found is appended to `faults` (the parser
// goes on after a fault to find the others); the level comes back only when there were none.
std::optional<LevelFile> ParseLevelFile(std::string_view text, const std::string& file, LevelFaults& faults);

}  // namespace pindrow
