// SaveSystem: PlayerData to and from the save file through the storage layer's codec.
#include "progress/save_system.h"

#include <system_error>

#include "platform/storage/data_folder.h"
#include "platform/storage/file_io.h"
#include "platform/storage/nrbf_error.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "progress/player.h"

namespace pindrow {

namespace {

// Moves one progress record between memory and the save file. Writing creates the folder, encodes
// the whole record in memory and only then replaces the file, handing any failure back as a
// status. Loading instead throws on failure, and goes through the writing path first when no file
// exists yet.
IoStatus WriteRecord(const PlayerData& data, const std::filesystem::path& dataFolder) {
    if (IoStatus made = DataFolder::Create(dataFolder); !made) return made;
    const std::vector<uint8_t> bytes = WriteSaveFile(data.ToRecord());
    return WriteFileAtomically(DataFolder::SaveFilePath(dataFolder), bytes);
}

[[noreturn]] void ThrowIo(const IoStatus& status, const std::filesystem::path& path) {
    // The status carries an errno value, hence the generic category.
    throw std::filesystem::filesystem_error(status.message, path, std::error_code(status.code, std::generic_category()));
}

std::optional<PlayerData> ReadRecord(const std::filesystem::path& path) {
    FileContents file = ReadWholeFile(path, SaveSystem::kMaxSaveFileBytes);
    if (!file.status) {
        // Too long to be one of our messages: a decoding failure, not a file-system one.
        if (file.status.code == EFBIG) {
            throw NrbfError(SaveSystem::kMaxSaveFileBytes, "a save file of at most 1 MiB");
        }
        ThrowIo(file.status, path);
    }
    SaveFileContents contents = ReadSaveFile(file.bytes);
    // The message decoded but its root is another class, which is reported as empty rather than as
    // an error.
    if (!contents.record) return std::nullopt;
    return PlayerData::FromRecord(*contents.record);
}

}  // namespace

IoStatus SaveSystem::SavePlayer(const Player& player, const std::filesystem::path& dataFolder) {
    return WriteRecord(PlayerData(&player), dataFolder);
}

std::optional<PlayerData> SaveSystem::LoadPlayer(const std::filesystem::path& dataFolder) {
    const std::filesystem::path path = DataFolder::SaveFilePath(dataFolder);
    std::error_code ec;
    const bool exists = std::filesystem::exists(path, ec);
    // A missing file does not set the error code, so an error here means the lookup itself failed.
    // It must not be taken for absence, or a fresh record could replace existing progress.
    if (ec) ThrowIo(IoStatus::Failure("looking for", path, ec.value()), path);
    if (!exists) {
        if (IoStatus written = WriteRecord(PlayerData(nullptr), dataFolder); !written) ThrowIo(written, path);
    }
    // A file written just above is read back too, so a first load passes through the same decoding
    // as later ones.
    return ReadRecord(path);
}

}  // namespace pindrow
