// Misuse reporting: one message format for every checked error of the platform layer.
#include "platform/core/check.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"

namespace pindrow {

namespace {
// Prints the message and aborts in development builds; in release builds one entry point throws,
// while the other logs, or writes to stderr when given no log, and returns.
[[noreturn]] void AbortWith(std::string_view what) {
    // A string_view need not be zero-terminated, so its length goes along.
    std::fprintf(stderr, "pindrow: misuse: %.*s\n", static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}
}  // namespace

void MisuseFatal(std::string_view what) {
    if constexpr (kDevelopmentBuild) AbortWith(what);
    throw MisuseError("pindrow: misuse: " + std::string(what));
}

void MisuseIgnored(Log* log, std::string_view what) {
    if constexpr (kDevelopmentBuild) AbortWith(what);
    if (log) {
        log->Error("misuse: " + std::string(what));
    } else {
        std::fprintf(stderr, "pindrow: misuse: %.*s\n", static_cast<int>(what.size()), what.data());
    }
}

}  // namespace pindrow
