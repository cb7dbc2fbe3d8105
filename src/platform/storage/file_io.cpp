// File primitives over POSIX descriptors. Short writes and EINTR are retried; fsync errors are
// failures (the data may not be on disk).
#include "platform/storage/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

namespace pindrow {
namespace {

// Closes a descriptor once, keeping the first error.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    int Get() const { return fd; }
    // Closes now; returns 0 or the errno of close.
    int Close() {
        int result = ::close(fd);
        fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd;
};

// What kind of thing a non-regular file is, for messages.
const char* KindOfFile(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISDIR(mode)) return "a folder";
    return "an unknown kind of file";
}

}  // namespace

FileContents ReadWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    FileContents result;
    // Non-blocking, so that a FIFO or a device at the path cannot stall the open; the type is
    // checked before anything is read (O_NONBLOCK does nothing to a regular file).
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        result.missing = errno == ENOENT;
        result.status = IoStatus::Failure("opening", path, errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        result.status = IoStatus::Failure("reading", path, errno);
        return result;
    }
    if (S_ISDIR(info.st_mode)) {
        result.status = IoStatus::Failure("reading", path, EISDIR);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.notRegular = KindOfFile(info.st_mode);
        result.status = IoStatus::Failure("reading " + path.string() + ": not a regular file (" + KindOfFile(info.st_mode) + ")");
        result.status.code = EINVAL;
        return result;
    }
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        result.status = IoStatus::Failure("reading", path, EFBIG);
        return result;
    }
    // The size is a hint only (the file may change under us): read until end of file, and
    // never past the cap.
    result.bytes.resize(static_cast<size_t>(info.st_size));
    size_t used = 0;
    for (;;) {
        if (used == result.bytes.size()) {
            if (result.bytes.size() > maxBytes) {
                result.status = IoStatus::Failure("reading", path, EFBIG);
                result.bytes.clear();
                return result;
            }
            result.bytes.resize(std::min(maxBytes + 1, result.bytes.size() + 4096));
        }
        ssize_t n = ::read(fd.Get(), result.bytes.data() + used, result.bytes.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.status = IoStatus::Failure("reading", path, errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    result.bytes.resize(used);
    return result;
}

IoStatus WriteFileDurably(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    // Non-blocking for the same reason as reads: a FIFO left at the path fails (ENXIO) or is
    // refused below instead of waiting for a reader.
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0600));
    if (fd.Get() < 0) return IoStatus::Failure("creating", path, errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return IoStatus::Failure("creating", path, errno);
    if (!S_ISREG(info.st_mode)) {
        IoStatus refused = IoStatus::Failure("creating " + path.string() + ": not a regular file (" + KindOfFile(info.st_mode) + ")");
        refused.code = EINVAL;
        return refused;
    }
    auto fail = [&](std::string_view operation, int code) {
        ::unlink(path.c_str());
        return IoStatus::Failure(operation, path, code);
    };
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("writing", errno);
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.Get()) != 0) return fail("syncing", errno);
    if (int code = fd.Close(); code != 0) return fail("closing", code);
    return IoStatus::Ok();
}

IoStatus RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return IoStatus::Failure("renaming " + from.string() + " to", to, errno);
    }
    return IoStatus::Ok();
}

IoStatus SyncFolder(const std::filesystem::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) return IoStatus::Failure("opening folder", folder, errno);
    // Some file systems cannot sync a folder (EINVAL); their renames are as durable as they get.
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) return IoStatus::Failure("syncing folder", folder, errno);
#ifdef __EMSCRIPTEN__
    // In the browser the files live in memory; the page copies them to IndexedDB in one
    // transaction, so what it keeps is the folder as it stands now, whole.
    EM_ASM({ if (Module["pindrowPersist"]) Module["pindrowPersist"](); });
#endif
    return IoStatus::Ok();
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::filesystem::path StagingPathFor(const std::filesystem::path& file) {
    std::filesystem::path staged = file;
    staged += ".tmp";
    return staged;
}

IoStatus WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    const std::filesystem::path staged = StagingPathFor(path);
    if (IoStatus status = WriteFileDurably(staged, bytes); !status) return status;
    if (IoStatus status = RenameFile(staged, path); !status) {
        ::unlink(staged.c_str());
        return status;
    }
    return SyncFolder(FolderOf(path));
}

}  // namespace pindrow
