// StoreFile: the staged write, the backup link, the rename and the folder sync of one store file.
#include "platform/storage/store_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/file_io.h"

namespace pindrow {

StoreFile::StoreFile(std::filesystem::path file, size_t reservedBytes) : file(std::move(file)) {
    stagedPath = StagingPathFor(this->file);
    backupPath = this->file;
    backupPath += ".bak";
    backupStagedPath = backupPath;
    backupStagedPath += ".tmp";
    folder = FolderOf(this->file);
    goodBytes.reserve(reservedBytes);
}

void StoreFile::KnowGood(std::span<const uint8_t> bytes) {
    goodBytes.assign(bytes.begin(), bytes.end());  // into the reserved room
    fileIsGood = true;
}

IoStatus StoreFile::RefreshBackup() {
    ::unlink(backupStagedPath.c_str());
    // A hard link costs no copy; where links are not possible, write the known bytes instead.
    if (::link(file.c_str(), backupStagedPath.c_str()) != 0) {
        if (IoStatus status = WriteFileDurably(backupStagedPath, goodBytes); !status) return status;
    }
    if (IoStatus status = RenameFile(backupStagedPath, backupPath); !status) {
        ::unlink(backupStagedPath.c_str());
        return status;
    }
    return IoStatus::Ok();
}

StoreFile::Outcome StoreFile::Replace(std::vector<uint8_t>& bytes) {
    Outcome outcome;
    // The staging name is ours: whatever a crash or someone else left there (a FIFO, say) goes.
    ::unlink(stagedPath.c_str());
    outcome.status = WriteFileDurably(stagedPath, bytes);
    if (outcome.status && fileIsGood) outcome.status = RefreshBackup();
    if (outcome.status) outcome.status = RenameFile(stagedPath, file);
    if (!outcome.status) {
        ::unlink(stagedPath.c_str());
        struct stat info {};
        if (fileIsGood) {
            outcome.onDisk = "the previous file is kept";
        } else if (::lstat(file.c_str(), &info) == 0) {
            outcome.onDisk = "the file there is left as it is";
        } else {
            outcome.onDisk = "no file has been written yet";
        }
        return outcome;
    }
    outcome.replaced = true;
    fileIsGood = true;
    goodBytes.swap(bytes);
    outcome.status = SyncFolder(folder);
    if (!outcome.status) outcome.onDisk = "the new file may not be durable yet";
    return outcome;
}

}  // namespace pindrow
