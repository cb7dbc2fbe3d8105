// Preferences: load with fallback to the backup, the file format, and the hand-over of encoded
// snapshots to the writer, which runs the save sequence of StoreFile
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

Preferences::Preferences(std::filesystem::path file, WarningSink warning, SaveMode mode)
    : file(std::move(file)), warning(std::move(warning)) {
    backupPath = this->file;
    backupPath += ".bak";
    encoded.reserve(kReservedBytes);
    Values made;
    for (size_t i = 0; i < kSpareEntries; ++i) made.emplace(std::to_string(i), 0);
    spareEntries.reserve(kSpareEntries);
    while (!made.empty()) {
        spareEntries.push_back(made.extract(made.begin()));
        spareEntries.back().key().reserve(kMaxKeyLength);
    }
    // The writer is made (and its thread started) before anything is loaded, so that it can be
    // told which bytes the file holds; it writes nothing until the first Submit.
    writer = std::make_unique<StoreWriter>(this->file, mode, kReservedBytes);
    const std::string& name = this->file.string();

    std::string fault;
    const Loaded main = LoadFrom(this->file, fault);
    if (main == Loaded::Yes) {
        origin = Origin::File;
        return;
    }
    if (main == Loaded::Unreadable) {
        // Never replace what could not be read: it may hold the newest progress.
        origin = Origin::Unreadable;
        readOnlyReason = "preferences " + name + " cannot be read (" + fault + ")";
        std::string backupFault;
        const bool fromBackup = LoadFrom(BackupPath(), backupFault) == Loaded::Yes;
        if (!fromBackup) values.clear();
        Warn(readOnlyReason + (fromBackup ? "; using the last good copy " + BackupPath().string() + " for this run" : "") +
             "; nothing is saved in this run");
        return;
    }
    const std::string problem = main == Loaded::Missing ? "is missing" : "is damaged (" + fault + ")";
    std::string backupFault;
    const Loaded backup = LoadFrom(BackupPath(), backupFault);
    if (backup == Loaded::Yes) {
        origin = Origin::Backup;
        Warn("preferences " + name + " " + problem + "; using the last good copy " + BackupPath().string());
        // Write the recovered values back over the bad file at the next save. The writer does
        // not know the damaged file as good, so it never becomes the backup.
        revision = 1;
        return;
    }
    values.clear();
    if (backup == Loaded::Unreadable) {
        origin = Origin::Unreadable;
        readOnlyReason = "the copy " + BackupPath().string() + " of preferences " + name + " cannot be read (" + backupFault + ")";
        Warn("preferences " + name + " " + problem + " and the copy " + BackupPath().string() + " cannot be read (" +
             backupFault + "); starting with empty preferences; nothing is saved in this run");
        return;
    }
    if (main == Loaded::Missing && backup == Loaded::Missing) {
        origin = Origin::Fresh;
        return;
    }
    origin = Origin::LostAfterDamage;
    Warn("preferences " + name + " " + problem + " and the copy " + BackupPath().string() +
         (backup == Loaded::Missing ? " is missing" : " is damaged (" + backupFault + ")") + "; starting with empty preferences");
}

Preferences::~Preferences() { writer->Flush(); }

Preferences::Loaded Preferences::LoadFrom(const std::filesystem::path& path, std::string& fault) {
    FileContents contents = ReadWholeFile(path, kMaxFileBytes);
    // A plain file where a folder of the path should be: no store file can be there.
    if (contents.missing || contents.status.code == ENOTDIR) {
        fault = contents.status.message;
        return Loaded::Missing;
    }
    if (!contents.status) {
        // Something that is not a file, or a file too long to be ours, is damage that a save
        // may replace; anything else the system refused to read is not.
        if (contents.notRegular != nullptr) {
            fault = std::string("not a regular file: ") + contents.notRegular;
            return Loaded::Damaged;
        }
        if (contents.status.code == EFBIG) {
            fault = contents.status.message;
            return Loaded::Damaged;
        }
        fault = std::strerror(contents.status.code);
        return Loaded::Unreadable;
    }
    if (!Decode(contents.bytes, values, fault)) return Loaded::Damaged;
    if (path == file) writer->KnowGood(contents.bytes);
    return Loaded::Yes;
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

void Preferences::TakeProgress() {
    if (!writer->TakeProgress(written)) return;
    savedRevision = written.savedRevision;
    if (written.failureToReport) {
        written.failureToReport = false;
        Warn("could not save preferences: " + written.failure.message + "; " + written.failureOnDisk);
    }
}

IoStatus Preferences::Save() {
    if (IsReadOnly()) {
        TakeProgress();
        IoStatus refused = IoStatus::Failure("not saved: " + readOnlyReason);
        refused.code = EACCES;
        return refused;
    }
    // Values already handed to the writer are not handed over again, unless that write failed.
    const bool handedOver = attemptedRevision == revision;
    if (HasUnsavedChanges() && !handedOver) Submit();
    IoStatus status = Flush();
    if (HasUnsavedChanges() && handedOver) {
        Submit();
        status = Flush();
    }
    return HasUnsavedChanges() ? status : IoStatus::Ok();
}

void Preferences::Submit() {
    attemptedRevision = revision;
    EncodeInto(values, encoded);
    writer->Submit(encoded, revision);
}

void Preferences::SaveNewChanges() {
    TakeProgress();
    if (IsReadOnly() || revision == attemptedRevision || !HasUnsavedChanges()) return;
    Submit();
}

IoStatus Preferences::Flush() {
    writer->Flush();
    TakeProgress();
    if (written.finished == 0) return IoStatus::Ok();
    return written.lastStatus;
}

}  // namespace pindrow
