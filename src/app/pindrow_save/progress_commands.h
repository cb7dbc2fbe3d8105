// The progress commands of pindrow-save: the game's real progress, the integers of the
// preferences store (preferences.bin) in a data folder, shown and changed through the same
// crash-safe store the game uses.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace pindrow::save_tool {

// New values for the stored keys; unset ones stay as they are.
struct ProgressChange {
    std::optional<int32_t> level;
    std::optional<int32_t> highscore;
    std::optional<int32_t> coins;
    std::optional<int32_t> tutorialPlayed;
    std::optional<int32_t> amountOfShots;

    bool Empty() const { return !level && !highscore && !coins && !tutorialPlayed && !amountOfShots; }
};

// Prints the stored keys of `dataFolder` as one line of JSON, null for a key not stored yet.
// Returns the exit status.
int ShowProgress(const std::filesystem::path& dataFolder);
// Stores `change` in `dataFolder` (which must exist) and prints the result as ShowProgress
// does. A store whose file cannot be read is not written. Returns the exit status.
int SetProgress(const std::filesystem::path& dataFolder, const ProgressChange& change);

}  // namespace pindrow::save_tool
