// JsonLinesAnalyticsBackend: one append per flush (O_APPEND), no fsync (reports are not worth a
// stall). A line left half-written by a crash is closed with a newline before the next append,
// so every later line stays whole. Bytes written before a failure are not written twice.
#include "platform/services/json_lines_analytics_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace pindrow {
namespace {

std::string IsoTime(int64_t unixMillis) {
    int64_t seconds = unixMillis / 1000;
    int64_t millis = unixMillis % 1000;
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return buffer;
}

}  // namespace

JsonLinesAnalyticsBackend::JsonLinesAnalyticsBackend(std::filesystem::path file, Log* log)
    : file(std::move(file)), log(log) {}

JsonLinesAnalyticsBackend::~JsonLinesAnalyticsBackend() { Flush(); }

std::string JsonLinesAnalyticsBackend::FormatLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json line;
    line["time"] = IsoTime(event.unixMillis);
    if (event.kind == AnalyticsEvent::Kind::GameStarted) {
        line["event"] = "game_started";
    } else {
        line["event"] = "game_finished";
        line["win"] = event.win;
        line["score"] = event.score;
    }
    line["level"] = event.level;
    // Replace invalid UTF-8 rather than throw: the level text comes from game code.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void JsonLinesAnalyticsBackend::Record(const AnalyticsEvent& event) {
    std::string line = FormatLine(event);
    line.push_back('\n');
    if (pending.size() + line.size() > kMaxPendingBytes) {
        // The file has been failing for a long time: keep the newest reports.
        const size_t cut = pending.find('\n', pending.size() / 2);
        pending.erase(0, cut == std::string::npos ? pending.size() : cut + 1);
    }
    pending += line;
}

void JsonLinesAnalyticsBackend::Flush() {
    if (pending.empty()) return;
    auto fail = [&](const char* operation, int code) {
        if (!failing && log != nullptr) {
            log->Warning(std::string("analytics: ") + operation + " " + file.string() + ": " + std::strerror(code) +
                         "; reports are kept in memory");
        }
        failing = true;
    };
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return fail("opening", errno);
    if (!checkedTail) {
        struct stat info {};
        char last = '\n';
        if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
            pending.insert(pending.begin(), '\n');
        }
        checkedTail = true;
    }
    size_t done = 0;
    while (done < pending.size()) {
        const ssize_t n = ::write(fd, pending.data() + done, pending.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            pending.erase(0, done);
            ::close(fd);
            return fail("writing", code);
        }
        done += static_cast<size_t>(n);
    }
    pending.clear();
    if (::close(fd) != 0) return fail("closing", errno);
    failing = false;
}

}  // namespace pindrow
