// Preferences: load with fallback to the backup, and the save sequence
//   stage new file (fsync) -> backup := current good file -> rename stage over file -> fsync folder
// so that the file name always refers to a complete good file and the backup to the one before.
#include "platform/storage/preferences.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/storage/crc32.h"
#include "platform/storage/file_io.h"

namespace pindrow {
namespace {

constexpr uint8_t kMagic[4] = {'P', 'N', 'P', 'F'};
constexpr size_t kHeaderBytes = 12;  // magic, version, count
constexpr size_t kChecksumBytes = 4;

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t GetU32(std::span<const uint8_t> bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return v;
}

}  // namespace

std::vector<uint8_t> Preferences::Encode(const std::map<std::string, int32_t, std::less<>>& values) {
    std::vector<uint8_t> out;
    EncodeInto(values, out);
    return out;
}

void Preferences::EncodeInto(const std::map<std::string, int32_t, std::less<>>& values, std::vector<uint8_t>& out) {
    size_t size = kHeaderBytes + kChecksumBytes;
    for (const auto& entry : values) size += 2 + entry.first.size() + 4;
    out.clear();
    out.reserve(size);
    out.assign(std::begin(kMagic), std::end(kMagic));
    PutU32(out, kFormatVersion);
    PutU32(out, static_cast<uint32_t>(values.size()));
    for (const auto& [key, value] : values) {
        out.push_back(static_cast<uint8_t>(key.size()));
        out.push_back(static_cast<uint8_t>(key.size() >> 8));
        out.insert(out.end(), key.begin(), key.end());
        PutU32(out, static_cast<uint32_t>(value));
    }
    PutU32(out, Crc32(out));
}

bool Preferences::Decode(std::span<const uint8_t> bytes, std::map<std::string, int32_t, std::less<>>& values,
                         std::string& fault) {
    values.clear();
    if (bytes.size() < kHeaderBytes + kChecksumBytes) {
        fault = "only " + std::to_string(bytes.size()) + " bytes, shorter than the header";
        return false;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        fault = "not a preferences file (wrong magic)";
        return false;
    }
    if (uint32_t version = GetU32(bytes, 4); version != kFormatVersion) {
        fault = "format version " + std::to_string(version) + " is not supported";
        return false;
    }
    const size_t bodyEnd = bytes.size() - kChecksumBytes;
    if (Crc32(bytes.first(bodyEnd)) != GetU32(bytes, bodyEnd)) {
        fault = "checksum mismatch";
        return false;
    }
    const uint32_t count = GetU32(bytes, 8);
    size_t at = kHeaderBytes;
    for (uint32_t i = 0; i < count; ++i) {
        if (bodyEnd - at < 2) {
            fault = "entry " + std::to_string(i) + " runs past the end";
            return false;
        }
        const size_t keyLength = bytes[at] | (static_cast<size_t>(bytes[at + 1]) << 8);
        at += 2;
        if (keyLength == 0 || keyLength > kMaxKeyLength || bodyEnd - at < keyLength + 4) {
            fault = "entry " + std::to_string(i) + " has a bad key length";
            return false;
        }
        std::string key(reinterpret_cast<const char*>(bytes.data() + at), keyLength);
        at += keyLength;
        const int32_t value = static_cast<int32_t>(GetU32(bytes, at));
        at += 4;
        if (!values.emplace(std::move(key), value).second) {
            fault = "entry " + std::to_string(i) + " repeats a key";
            return false;
        }
    }
    if (at != bodyEnd) {
        fault = std::to_string(bodyEnd - at) + " stray bytes after the entries";
        return false;
    }
    return true;
}

Preferences::Preferences(std::filesystem::path file, WarningSink warning)
    : file(std::move(file)), warning(std::move(warning)) {
    stagedPath = StagingPathFor(this->file);
    backupPath = this->file;
    backupPath += ".bak";
    backupStagedPath = backupPath;
    backupStagedPath += ".tmp";
    folder = FolderOf(this->file);
    goodBytes.reserve(kReservedBytes);
    encoded.reserve(kReservedBytes);
    Values made;
    for (size_t i = 0; i < kSpareEntries; ++i) made.emplace(std::to_string(i), 0);
    spareEntries.reserve(kSpareEntries);
    while (!made.empty()) {
        spareEntries.push_back(made.extract(made.begin()));
        spareEntries.back().key().reserve(kMaxKeyLength);
    }
    std::string fault;
    bool missing = false;
    if (LoadFrom(this->file, fault, missing)) {
        origin = Origin::File;
        fileIsGood = true;
        return;
    }
    const std::string problem = missing ? "is missing" : "is damaged (" + fault + ")";
    std::string backupFault;
    bool backupMissing = false;
    if (LoadFrom(BackupPath(), backupFault, backupMissing)) {
        origin = Origin::Backup;
        Warn("preferences " + this->file.string() + " " + problem + "; using the last good copy " +
             BackupPath().string());
        // Write the recovered values back over the bad file at the next save.
        revision = 1;
        return;
    }
    if (missing && backupMissing) {
        origin = Origin::Fresh;
        return;
    }
    origin = Origin::LostAfterDamage;
    Warn("preferences " + this->file.string() + " " + problem + " and the copy " + BackupPath().string() +
         (backupMissing ? " is missing" : " is damaged (" + backupFault + ")") + "; starting with empty preferences");
}

bool Preferences::LoadFrom(const std::filesystem::path& path, std::string& fault, bool& missing) {
    FileContents contents = ReadWholeFile(path, kMaxFileBytes);
    missing = contents.missing;
    if (!contents.status) {
        fault = contents.status.message;
        return false;
    }
    if (!Decode(contents.bytes, values, fault)) return false;
    goodBytes.assign(contents.bytes.begin(), contents.bytes.end());  // into the reserved room
    return true;
}

std::filesystem::path Preferences::BackupPath() const { return backupPath; }

void Preferences::Warn(std::string_view line) const {
    if (warning) warning(line);
}

bool Preferences::Has(std::string_view key) const { return values.find(key) != values.end(); }

int32_t Preferences::Get(std::string_view key, int32_t fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

bool Preferences::Set(std::string_view key, int32_t value) {
    if (key.empty() || key.size() > kMaxKeyLength) {
        Warn("preference key of " + std::to_string(key.size()) + " bytes refused (1 to " +
             std::to_string(kMaxKeyLength) + " allowed)");
        return false;
    }
    auto it = values.find(key);
    if (it == values.end()) {
        if (spareEntries.empty()) {
            values.emplace(std::string(key), value);
        } else {
            Values::node_type entry = std::move(spareEntries.back());
            spareEntries.pop_back();
            entry.key().assign(key);
            entry.mapped() = value;
            values.insert(std::move(entry));
        }
    } else if (it->second == value) {
        return true;
    } else {
        it->second = value;
    }
    ++revision;
    return true;
}

void Preferences::Delete(std::string_view key) {
    auto it = values.find(key);
    if (it == values.end()) return;
    if (spareEntries.size() < kSpareEntries) {
        spareEntries.push_back(values.extract(it));
    } else {
        values.erase(it);
    }
    ++revision;
}

IoStatus Preferences::RefreshBackup() {
    const std::filesystem::path& backup = backupPath;
    const std::filesystem::path& staged = backupStagedPath;
    ::unlink(staged.c_str());
    // A hard link costs no copy; where links are not possible, write the known bytes instead.
    if (::link(file.c_str(), staged.c_str()) != 0) {
        if (IoStatus status = WriteFileDurably(staged, goodBytes); !status) return status;
    }
    if (IoStatus status = RenameFile(staged, backup); !status) {
        ::unlink(staged.c_str());
        return status;
    }
    return IoStatus::Ok();
}

IoStatus Preferences::Save() {
    if (!HasUnsavedChanges()) return IoStatus::Ok();
    attemptedRevision = revision;
    EncodeInto(values, encoded);
    const std::filesystem::path& staged = stagedPath;

    IoStatus status = WriteFileDurably(staged, encoded);
    if (status && fileIsGood) status = RefreshBackup();
    if (status) status = RenameFile(staged, file);
    const bool replaced = status.ok;
    if (!replaced) {
        ::unlink(staged.c_str());
    } else {
        fileIsGood = true;
        goodBytes.swap(encoded);
        ++writeCount;
        status = SyncFolder(folder);
    }
    if (!status) {
        if (!failing) {
            Warn("could not save preferences: " + status.message +
                 (replaced ? "; the new file may not be durable yet" : "; the previous file is kept"));
        }
        failing = true;
        return status;
    }
    failing = false;
    savedRevision = attemptedRevision;
    return status;
}

IoStatus Preferences::SaveNewChanges() {
    if (revision == attemptedRevision) return IoStatus::Ok();
    return Save();
}

}  // namespace pindrow
