// IoStatus: builds failure messages from errno values.
#include "platform/storage/io_status.h"

#include <cstring>

namespace pindrow {

IoStatus IoStatus::Failure(std::string_view operation, const std::filesystem::path& path, int code) {
    IoStatus status;
    status.ok = false;
    status.code = code;
    // Code ENOENT with operation "opening" and path /a reads "opening /a: No such file or
    // directory" on Linux.
    status.message = std::string(operation) + " " + path.string() + ": " + std::strerror(code);
    return status;
}

IoStatus IoStatus::Failure(std::string message) {
    IoStatus status;
    status.ok = false;
    // The code stays 0 here; WriteFileDurably sets EINVAL on the result itself.
    status.message = std::move(message);
    return status;
}

}  // namespace pindrow
