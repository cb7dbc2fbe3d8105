// SaveSystem: the save file "Pindrow.save" in the data folder, holding one PlayerData as a binary
// serialisation message. A second store of the progress, next to the preferences; the level flow
// does not use it. Leans on the storage layer's codec, data folder and file routines.
#pragma once

#include <filesystem>
#include <optional>

#include "platform/storage/io_status.h"
#include "progress/player_data.h"

namespace pindrow {

class Player;

class SaveSystem {
public:
    SaveSystem() = delete;

    // Largest save file LoadPlayer reads; anything longer is not a save file it can decode.
    static constexpr size_t kMaxSaveFileBytes = 1 << 20;

    // Writes PlayerData(player) to `dataFolder`/Pindrow.save, replacing the file atomically (a
    // crash leaves the old or the new file, never a torn one). Creates the folder if needed.
    // The outcome says whether the file was written.
    static IoStatus SavePlayer(const Player& player, const std::filesystem::path& dataFolder);

    // Reads `dataFolder`/Pindrow.save: the record when its root object is a PlayerData, empty when
    // it is of another class. With no file, first writes the record of a fresh player (level 1,
    // vibration on) and returns it as read back. A file that cannot be decoded throws the codec's
    // NrbfError; a file that cannot be read or written throws std::filesystem::filesystem_error.
    static std::optional<PlayerData> LoadPlayer(const std::filesystem::path& dataFolder);
};

}  // namespace pindrow
