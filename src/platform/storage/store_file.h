// StoreFile: the file work of a crash-safe store file: the new contents are staged and fsynced,
// the current good file becomes the backup (".bak", a hard link), the staged file is renamed over
// the file and the folder fsynced. A crash at any moment leaves a complete old or new file, and
// the backup is always a complete earlier one. Single-threaded: one owner calls it (the
// preferences' writer thread, or the caller itself in synchronous mode).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/storage/io_status.h"

namespace pindrow {

class StoreFile {
public:
    // The outcome of one Replace.
    struct Outcome {
        IoStatus status;
        // The file now holds the new bytes (status may still have failed: the folder sync).
        bool replaced = false;
        // On failure, what is true of the file on disk, for the warning: "the previous file is
        // kept", or that there is none. Static text.
        const char* onDisk = "";
    };

    // The store kept in `file`; nothing is touched until Replace. `reservedBytes`: room each
    // buffer has from the start, so that replacing allocates nothing.
    StoreFile(std::filesystem::path file, size_t reservedBytes);

    // The file on disk holds exactly `bytes` (it was just read from it): it may become the backup.
    void KnowGood(std::span<const uint8_t> bytes);

    // Replaces the file with `bytes`. On success `bytes` is swapped with the buffer of the
    // previous good contents (so both keep their capacity); on failure the file on disk and the
    // backup are untouched and the staging file is removed.
    Outcome Replace(std::vector<uint8_t>& bytes);

    const std::filesystem::path& FilePath() const { return file; }
    const std::filesystem::path& BackupPath() const { return backupPath; }

private:
    // Makes the backup a hard link to the current good file (or a copy of its last known bytes).
    IoStatus RefreshBackup();

    std::filesystem::path file;
    // Paths derived from `file`, made once so that a save builds no strings.
    std::filesystem::path stagedPath;
    std::filesystem::path backupPath;
    std::filesystem::path backupStagedPath;
    std::filesystem::path folder;
    // The file on disk holds exactly `goodBytes` (loaded from it or last written to it).
    bool fileIsGood = false;
    std::vector<uint8_t> goodBytes;
};

}  // namespace pindrow
