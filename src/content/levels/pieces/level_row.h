// LevelRow: pieces in a line along the track — `count` objects from `at`, `spacing` apart, `x` to
// the side — as the muscle and coin rows have them: their fields and their reading, with the
// check that the last object still stands on the track. Leans on the piece kind.
#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "content/levels/pieces/piece_kind.h"

namespace pindrow {

struct LevelRow {
    float at = 0.0f;
    float x = 0.0f;
    int32_t count = 1;
    float spacing = 3.0f;
};

// The most objects in one row.
constexpr int32_t kMaxRowCount = 200;

// The fields of a row whose objects stand `defaultSpacing` apart unless it says otherwise.
SchemaRef RowSchema(float defaultSpacing, const char* title);
// Reads a row that passed `schema`; a LevelRow, or nothing after a fault.
std::any ReadRow(const SchemaNode& schema, const nlohmann::json& value, const std::string& path, PieceReadContext& ctx);

}  // namespace pindrow
