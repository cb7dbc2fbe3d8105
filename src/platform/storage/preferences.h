// Preferences: integers under string keys, kept in one checksummed file that is replaced
// atomically, with the previous good file kept beside it (".bak") as the fallback. The file work
// runs on a background writer (StoreWriter), so that a save never holds up the caller's frame.
// Leans on file_io for reads, StoreWriter for writes; warnings go to a caller-supplied sink.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/io_status.h"
#include "platform/storage/store_writer.h"

namespace pindrow {

class Preferences {
public:
    using WarningSink = std::function<void(std::string_view)>;

    // Longest key accepted by Set, in bytes.
    static constexpr size_t kMaxKeyLength = 256;
    // Largest store file read back; a longer file counts as damaged.
    static constexpr size_t kMaxFileBytes = 1 << 20;
    // Format version written into the file header.
    static constexpr uint32_t kFormatVersion = 1;
    // Bytes each encode buffer has room for from the start, and entries kept ready for keys set
    // for the first time, so that saving and a first Set of a key in play allocate nothing.
    static constexpr size_t kReservedBytes = 1024;
    static constexpr size_t kSpareEntries = 8;

    // Where the values in memory came from when the store was opened.
    enum class Origin {
        Fresh,           // neither the file nor its backup exists: an empty store
        File,            // the file itself
        Backup,          // the file was missing or damaged; the backup was used (warned)
        LostAfterDamage, // the file and the backup were both damaged or missing: empty (warned)
        Unreadable       // a file the store needed exists but cannot be read (permissions, a
                         // folder in its place, an I/O error): the backup's values when it could
                         // be read, else empty; nothing is ever written (warned once)
    };

    // Where the file work of saves runs: a writer thread (the default unless the build sets
    // PINDROW_SYNCHRONOUS_SAVES, as a build without threads must: the browser build always does),
    // or the calling thread.
    using SaveMode = StoreWriter::Mode;
#if defined(PINDROW_SYNCHRONOUS_SAVES) || defined(__EMSCRIPTEN__)
    static constexpr SaveMode kDefaultSaveMode = SaveMode::Synchronous;
#else
    static constexpr SaveMode kDefaultSaveMode = SaveMode::Background;
#endif

    // Opens the store kept in `file` (its folder must exist) and loads it. A damaged file falls
    // back to the backup with a warning through `warning`; nothing is written until a save.
    // A file that exists but cannot be read is never replaced: the store warns once and does
    // not save. A FIFO, socket or device in the file's place counts as a damaged file.
    explicit Preferences(std::filesystem::path file, WarningSink warning = {}, SaveMode mode = kDefaultSaveMode);
    // Waits for the writes already handed to the writer (it does not save new changes).
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // True when `key` has a value.
    bool Has(std::string_view key) const;
    // The value under `key`, or `fallback` when it has none.
    int32_t Get(std::string_view key, int32_t fallback) const;
    // Stores `value` under `key` in memory (written by the next Save). Refuses, with a warning
    // and false, an empty key or one longer than kMaxKeyLength.
    bool Set(std::string_view key, int32_t value);
    // Removes `key` (nothing happens when it has no value).
    void Delete(std::string_view key);
    // Number of keys with a value.
    size_t Count() const { return values.size(); }

    // True while changes are not yet known to be on disk.
    bool HasUnsavedChanges() const { return revision != savedRevision; }
    // Writes the store when it has unsaved changes (a success otherwise) and waits until the
    // write is done: for suspend, exit and tools, never for a frame. On failure the file on disk
    // is untouched, the changes stay pending, and the first failure of a run of failures is
    // also reported through the warning sink.
    IoStatus Save();
    // Hands the values to the background writer when something changed since the last attempt,
    // and returns at once: a store that failed to save is not retried every frame, only at its
    // next change (or an explicit Save). Outcomes of earlier writes are taken in first (a
    // failure reaches the warning sink here, on the caller's thread). Allocates nothing.
    void SaveNewChanges();
    // Waits for the writes handed to the writer and takes in their outcomes; the status of the
    // last one (a success when nothing was ever written).
    IoStatus Flush();

    // Number of times the file has been replaced by this store (as known from finished writes).
    uint64_t WriteCount() const { return written.replaced; }

    Origin GetOrigin() const { return origin; }
    // True when the store never saves (Origin::Unreadable).
    bool IsReadOnly() const { return origin == Origin::Unreadable; }
    SaveMode GetSaveMode() const { return writer->GetMode(); }
    const std::filesystem::path& FilePath() const { return file; }
    // The backup kept beside the file: the last good contents before the latest save.
    std::filesystem::path BackupPath() const;

    // The file format, exposed for tests and tools: magic "PNPF", version, count, entries
    // (u16 key length, key, i32 value), CRC-32 of all before it; little-endian.
    static std::vector<uint8_t> Encode(const std::map<std::string, int32_t, std::less<>>& values);
    // Decodes a store file; on failure returns false and sets `fault` to what is wrong.
    static bool Decode(std::span<const uint8_t> bytes, std::map<std::string, int32_t, std::less<>>& values,
                       std::string& fault);

private:
    enum class Loaded { Yes, Missing, Damaged, Unreadable };

    void Warn(std::string_view line) const;
    // Loads `path` into `values`; otherwise says why in `fault` (the system's reason when the
    // file could not be read).
    Loaded LoadFrom(const std::filesystem::path& path, std::string& fault);
    // Takes in the outcomes of finished writes, warning about the first failure of a run.
    void TakeProgress();
    // Encodes the values and hands them to the writer.
    void Submit();
    // Encode into `out`, reusing its capacity.
    static void EncodeInto(const std::map<std::string, int32_t, std::less<>>& values, std::vector<uint8_t>& out);

    std::filesystem::path file;
    std::filesystem::path backupPath;
    WarningSink warning;
    using Values = std::map<std::string, int32_t, std::less<>>;
    Values values;
    // Map entries not in use (their keys have room for kMaxKeyLength bytes): a new key takes one,
    // a deleted key gives its entry back.
    std::vector<Values::node_type> spareEntries;
    Origin origin = Origin::Fresh;
    // Why the store does not save (Origin::Unreadable).
    std::string readOnlyReason;
    // The bytes being handed to the writer; it swaps them for a spare buffer of the same room.
    std::vector<uint8_t> encoded;
    // Owned through a pointer: its thread holds its address.
    std::unique_ptr<StoreWriter> writer;
    StoreWriter::Progress written;
    uint64_t revision = 0;
    uint64_t savedRevision = 0;
    uint64_t attemptedRevision = 0;
};

}  // namespace pindrow
