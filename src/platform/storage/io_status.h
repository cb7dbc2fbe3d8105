// IoStatus: the outcome of a file operation, with the operation, the path and the system error.
// Plain value; used by every storage routine that touches the disk.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pindrow {

struct IoStatus {
    bool ok = true;
    int code = 0;         // errno of the failed call, 0 when ok
    std::string message;  // "writing /a/b.tmp: No space left on device"; empty when ok

    explicit operator bool() const { return ok; }

    // A success.
    static IoStatus Ok() { return {}; }
    // A failure of `operation` ("writing", "renaming ... to") on `path` with errno `code`.
    static IoStatus Failure(std::string_view operation, const std::filesystem::path& path, int code);
    // A failure with a message of its own (no errno).
    static IoStatus Failure(std::string message);
};

}  // namespace pindrow
