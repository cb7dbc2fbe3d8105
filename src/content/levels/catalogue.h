// The level catalogue as the assets folder holds it: catalogue.json names the level files in
// order, and a tutorial list and a video list (either may be empty). LoadCatalogue reads and
// validates all of them before the game starts. Leans on the level file parser and file reads.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/schema/level_fault.h"
#include "content/levels/level_file.h"

namespace pindrow {

// The catalogue schema this code reads.
constexpr int kCatalogueSchema = 1;
// The most files one list of the catalogue may name, and the most objects (LevelFile::Weight)
// all its different files together may place: every level's template is built at start.
constexpr std::size_t kMaxCatalogueEntries = 1000;
constexpr std::size_t kMaxCatalogueWeight = 50000;
// The exit code of a game run whose content failed validation (one fault message per line on
// stderr before it).
constexpr int kContentFaultExitCode = 2;

struct Catalogue {
    // The main catalogue, in level order.
    std::vector<LevelFile> levels;
    // Used for every level while it is not empty.
    std::vector<LevelFile> tutorials;
    // Used while the loader's debug switch is set.
    std::vector<LevelFile> videos;
};

struct CatalogueLoad {
    // Complete only when `faults` is empty.
    Catalogue catalogue;
    // One entry per fault, in the order found: catalogue.json first, then each file it names.
    LevelFaults faults;

    bool Ok() const { return faults.empty(); }
};

// Reads `assetsDir`/catalogue.json and every level file it lists (paths relative to `assetsDir`;
// absolute paths and ".." are refused), validating them all. A file named twice is read once.
CatalogueLoad LoadCatalogue(const std::filesystem::path& assetsDir);

// The schema of catalogue.json.
SchemaRef CatalogueSchema();

// Parses and validates one level file on disk; `name` is how messages call it.
std::optional<LevelFile> LoadLevelFile(const std::filesystem::path& path, const std::string& name,
                                       LevelFaults& faults);

}  // namespace pindrow
