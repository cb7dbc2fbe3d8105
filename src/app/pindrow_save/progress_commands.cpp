// ShowProgress and SetProgress over Preferences, with the key names of the game's Player.
#include "progress_commands.h"

#include <iostream>
#include <system_error>

#include "platform/storage/data_folder.h"
#include "platform/storage/preferences.h"
#include "progress/player.h"
#include "tool_output.h"

namespace pindrow::save_tool {
namespace {

// The stored keys, in the order they are shown.
constexpr std::string_view kKeys[] = {Player::levelKey, Player::highscoreKey, Player::coinsKey, Player::tutorialPlayedKey,
                                      Player::amountOfShotsKey};

std::string ProgressJson(const Preferences& store) {
    std::string out = "{";
    for (std::string_view key : kKeys) {
        // A length above 1 means something already follows the opening brace, so only the first
        // key goes without a comma.
        out += (out.size() > 1 ? ",\"" : "\"") + std::string(key) + "\":";
        // Has is asked first, so the fallback 0 of Get never shows up as if it were stored: a
        // stored zero prints 0, a missing key prints null.
        out += store.Has(key) ? std::to_string(store.Get(key, 0)) : "null";
    }
    return out + "}";
}

// Opens the store of `dataFolder`; empty (with the fault printed) when the folder is not one.
std::optional<std::filesystem::path> StoreFileOf(const std::filesystem::path& dataFolder, int& status) {
    // The error_code overload reports trouble without throwing. A path that names an ordinary file
    // gives no error, so the message then has no reason in brackets. `status` is written only on
    // failure.
    std::error_code error;
    if (!std::filesystem::is_directory(dataFolder, error)) {
        status = Fail("no data folder at " + dataFolder.string() + (error ? " (" + error.message() + ")" : ""));
        return std::nullopt;
    }
    return DataFolder::PreferencesPath(dataFolder);
}

}  // namespace

int ShowProgress(const std::filesystem::path& dataFolder) {
    int status = 0;
    const std::optional<std::filesystem::path> file = StoreFileOf(dataFolder, status);
    if (!file) return status;
    // The store's own messages go to stderr through Warn, which leaves stdout with nothing but the
    // JSON line for a script to read.
    Preferences store(*file, [](std::string_view line) { Warn(std::string(line)); }, Preferences::SaveMode::Synchronous);
    std::cout << ProgressJson(store) << '\n';
    return 0;
}

int SetProgress(const std::filesystem::path& dataFolder, const ProgressChange& change) {
    int status = 0;
    const std::optional<std::filesystem::path> file = StoreFileOf(dataFolder, status);
    if (!file) return status;
    Preferences store(*file, [](std::string_view line) { Warn(std::string(line)); }, Preferences::SaveMode::Synchronous);
    // Tested before the first Set, so the command stops with status 1 before any value is changed.
    if (store.IsReadOnly()) return Fail("progress not changed: " + file->string() + " cannot be read");
    // The second half of each pair is a reference into `change`, which outlives the loop, so an
    // empty optional can be told from a given value.
    const std::pair<std::string_view, const std::optional<int32_t>&> values[] = {
        {Player::levelKey, change.level},
        {Player::highscoreKey, change.highscore},
        {Player::coinsKey, change.coins},
        {Player::tutorialPlayedKey, change.tutorialPlayed},
        {Player::amountOfShotsKey, change.amountOfShots},
    };
    for (const auto& [key, value] : values) {
        if (value) store.Set(key, *value);
    }
    // Saving comes before printing, so JSON on stdout means the save succeeded. The line is built
    // from the store and therefore also shows the keys this call left alone.
    if (IoStatus saved = store.Save(); !saved) return Fail("cannot save the progress: " + saved.message);
    std::cout << ProgressJson(store) << '\n';
    return 0;
}

}  // namespace pindrow::save_tool
