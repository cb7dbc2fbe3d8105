// The content files described from their schemas: the Markdown reference of every file, piece
// and field (`pindrow --level-format`, and docs/level-format.md below its introduction), the JSON
// Schemas of the three file types (`pindrow --level-schema`) and one JSON line per catalogue
// level (`pindrow --describe-levels`). Leans on the level, catalogue and tuning schemas and the
// piece registry.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "content/levels/catalogue.h"

namespace pindrow {

// The generated part of docs/level-format.md: a Markdown section per file type, one table per
// object, every piece kind, and the shared values.
std::string ContentFormatMarkdown();

// {"catalogue": {...}, "level": {...}, "tuning": {...}}: a JSON Schema (draft 2020-12) of each
// file type, keyed by it.
nlohmann::json ContentJsonSchemas();

// One line per main catalogue level: {"level":N,"file":"levels/...","name":"...","kinds":{"gate":4,
// ...},"length":L}, where kinds counts the level's pieces of each kind (kinds with none left out)
// and length is the track's length in world units.
std::string DescribeLevels(const Catalogue& catalogue);

}  // namespace pindrow
