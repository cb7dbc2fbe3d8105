// Preferences: integers under string keys, kept in one checksummed file that is replaced
// atomically, with the previous good file kept beside it (".bak") as the fallback.
// Leans on file_io (durable writes, renames); warnings go to a caller-supplied sink.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/io_status.h"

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
        Fresh,          // neither the file nor its backup exists: an empty store
        File,           // the file itself
        Backup,         // the file was missing or damaged; the backup was used (warned)
        LostAfterDamage // the file and the backup were both damaged or missing: empty (warned)
    };

    // Opens the store kept in `file` (its folder must exist) and loads it. A damaged file falls
    // back to the backup with a warning through `warning`; nothing is written until Save.
    explicit Preferences(std::filesystem::path file, WarningSink warning = {});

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

    // True while changes are not yet on disk.
    bool HasUnsavedChanges() const { return revision != savedRevision; }
    // Writes the store when it has unsaved changes (a success otherwise). On failure the file on
    // disk is untouched, the changes stay pending, and the first failure of a run of failures is
    // also reported through the warning sink.
    IoStatus Save();
    // Save, but only when something changed since the last attempt: a store that failed to
    // save is not retried every frame, only at its next change (or an explicit Save).
    IoStatus SaveNewChanges();

    // Number of times the file has been replaced by this store.
    uint64_t WriteCount() const { return writeCount; }

    Origin GetOrigin() const { return origin; }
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
    void Warn(std::string_view line) const;
    // Loads `path` into `values`; false with `fault` set when missing or damaged.
    bool LoadFrom(const std::filesystem::path& path, std::string& fault, bool& missing);
    // Makes the backup a hard link to the current good file (or a copy of its last known bytes).
    IoStatus RefreshBackup();
    // Encode into `out`, reusing its capacity.
    static void EncodeInto(const std::map<std::string, int32_t, std::less<>>& values, std::vector<uint8_t>& out);

    std::filesystem::path file;
    // Paths derived from `file`, made once so that a save builds no strings.
    std::filesystem::path stagedPath;
    std::filesystem::path backupPath;
    std::filesystem::path backupStagedPath;
    std::filesystem::path folder;
    WarningSink warning;
    using Values = std::map<std::string, int32_t, std::less<>>;
    Values values;
    // Map entries not in use (their keys have room for kMaxKeyLength bytes): a new key takes one,
    // a deleted key gives its entry back.
    std::vector<Values::node_type> spareEntries;
    Origin origin = Origin::Fresh;
    // The file on disk holds exactly `goodBytes` (loaded from it or last written to it).
    bool fileIsGood = false;
    std::vector<uint8_t> goodBytes;
    // The bytes being saved; swapped with goodBytes on success so both keep their capacity.
    std::vector<uint8_t> encoded;
    uint64_t revision = 0;
    uint64_t savedRevision = 0;
    uint64_t attemptedRevision = 0;
    uint64_t writeCount = 0;
    bool failing = false;
};

}  // namespace pindrow
