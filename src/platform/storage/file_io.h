// Whole-file reads with a size cap, durable writes and atomic replacement of a file.
// POSIX calls (open, write, fsync, rename); every failure comes back as an IoStatus.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/storage/io_status.h"

namespace pindrow {

struct FileContents {
    IoStatus status;            // failed when the file is missing, unreadable, not a file or over the cap
    bool missing = false;       // the file does not exist (status is failed with ENOENT)
    // What is at the path when it is a FIFO, socket or device ("a FIFO"; status failed, EINVAL);
    // null otherwise. Static text.
    const char* notRegular = nullptr;
    std::vector<uint8_t> bytes; // the whole file when status is ok
};

// Reads all of `path`, refusing (EFBIG) a file longer than `maxBytes`; never allocates more
// than the file's real length, capped. Never blocks on what sits at the path: a FIFO, socket or
// device is refused (notRegular) without reading from it, a folder fails with EISDIR.
FileContents ReadWholeFile(const std::filesystem::path& path, size_t maxBytes);

// Creates or truncates `path` (mode 0600), writes `bytes`, fsyncs and closes it. On failure the
// partial file is removed. Something other than a regular file at `path` is refused, never
// waited on.
IoStatus WriteFileDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Renames `from` over `to` (atomic on one file system); does not sync the folder.
IoStatus RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Fsyncs the folder itself so that renames and links in it are durable.
IoStatus SyncFolder(const std::filesystem::path& folder);

// The folder that holds `file` ("." for a bare name).
std::filesystem::path FolderOf(const std::filesystem::path& file);

// `file` with ".tmp" appended: where atomic replacements of `file` are staged.
std::filesystem::path StagingPathFor(const std::filesystem::path& file);

// Replaces `path` with `bytes` so that a crash at any moment leaves the old or the new
// contents: staged in StagingPathFor(path), fsynced, renamed over `path`, folder fsynced.
// On failure `path` is untouched and the staging file removed.
IoStatus WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace pindrow
