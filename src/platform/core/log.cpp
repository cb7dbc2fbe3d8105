// Log lines go to stderr as "[level] text" unless a sink is installed.
#include "platform/core/log.h"

#include <cstdio>

namespace pindrow {

// Counts each line by level, drops those below the minimum, and passes the rest to the sink or
// stderr.
std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

Log::Log() = default;

void Log::Write(LogLevel level, std::string_view line) {
    // Counted before the filter, so a Debug line under an Info minimum still shows in Count.
    ++counts[static_cast<int>(level)];
    if (level < minimum) return;
    if (sink) {
        sink(level, line);
        return;
    }
    std::string_view name = LogLevelName(level);
    // A string_view need not end in a null, so the precision bounds each read.
    std::fprintf(stderr, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink s) { sink = std::move(s); }

}  // namespace pindrow
