// The scene's debug log: levelled lines to a sink (stderr by default, a recorder in tests).
// Owned by the Scene; reach it as GetScene().log. Counts what it saw so tests can fail on errors.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace pindrow {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// Name of a level as written in log lines ("debug", "info", "warning", "error").
std::string_view LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // A log that writes lines at `minimum` and above to stderr.
    Log();

    // Writes one line through the sink when `level` is at least the minimum; always counts it.
    void Write(LogLevel level, std::string_view line);
    void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    void Info(std::string_view line) { Write(LogLevel::Info, line); }
    void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // Replaces where lines go; an empty sink restores stderr.
    void SetSink(Sink sink);
    void SetMinimumLevel(LogLevel level) { minimum = level; }
    LogLevel MinimumLevel() const { return minimum; }

    // Lines written at `level` since construction (or the last ResetCounts).
    int Count(LogLevel level) const { return counts[static_cast<int>(level)]; }
    void ResetCounts() { counts = {}; }

private:
    Sink sink;
    LogLevel minimum = LogLevel::Info;
    std::array<int, 4> counts{};
};

}  // namespace pindrow
