// JsonLinesAnalyticsBackend: appends each report as one JSON line
//   {"time":"2025-01-31T12:00:00.250Z","event":"game_finished","win":true,"score":0.75,"level":"3"}
// to a file (analytics.jsonl in the data folder). Lines are buffered and written on Flush.
#pragma once

#include <filesystem>
#include <string>

#include "platform/services/analytics_backend.h"

namespace pindrow {

class Log;

class JsonLinesAnalyticsBackend : public AnalyticsBackend {
public:
    // Most bytes kept waiting while the file cannot be written; older lines are dropped beyond.
    static constexpr size_t kMaxPendingBytes = 256 * 1024;

    // Appends to `file`; failures are warned once per run of failures to `log` (may be null;
    // must outlive the backend).
    JsonLinesAnalyticsBackend(std::filesystem::path file, Log* log);
    ~JsonLinesAnalyticsBackend() override;

    void Record(const AnalyticsEvent& event) override;
    void Flush() override;

    // The JSON line for `event`, without the newline.
    static std::string FormatLine(const AnalyticsEvent& event);
    // Bytes waiting to be written.
    size_t PendingBytes() const { return pending.size(); }

private:
    // Appends the line for `event` (no newline) to `out`.
    static void AppendLine(const AnalyticsEvent& event, std::string& out);

    std::filesystem::path file;
    Log* log;
    std::string pending;
    // The line being recorded; kept so that its capacity is reused.
    std::string lineBuffer;
    bool checkedTail = false;
    bool failing = false;
};

}  // namespace pindrow
