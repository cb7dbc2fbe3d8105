// Loud failures for programmer misuse (a dead reference dereferenced, a list changed while it is
// walked, an object destroyed twice). Development builds print how to fix it and abort; release
// builds never run into undefined behaviour: they throw MisuseError, or log and ignore the call.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pindrow {

class Log;

// Thrown in release builds where carrying on would be undefined behaviour.
class MisuseError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// True in development builds (PINDROW_DEVELOPMENT), where misuse aborts with its message.
constexpr bool kDevelopmentBuild =
#if defined(PINDROW_DEVELOPMENT)
    true;
#else
    false;
#endif

// Misuse that cannot go on: aborts (development) or throws MisuseError (release).
[[noreturn]] void MisuseFatal(std::string_view what);

// Misuse whose call can simply be ignored: aborts (development) or logs an error to `log`
// (release, when given) and returns.
void MisuseIgnored(Log* log, std::string_view what);

}  // namespace pindrow
