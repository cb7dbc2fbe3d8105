// JsonLinesAnalyticsBackend: one append per flush (O_APPEND), no fsync (reports are not worth a
// stall). A line left half-written, by a crash or by a write that failed part way (a full disk),
// is closed with a newline before the next append and its report written again whole, so every
// later line stays whole. Whole lines written before a failure are not written twice.
#include "platform/services/json_lines_analytics_backend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace pindrow {
namespace {

// Writes the ISO-8601 UTC time into `buffer` and returns its length.
int IsoTime(int64_t unixMillis, char (&buffer)[96]) {
    int64_t seconds = unixMillis / 1000;
    int64_t millis = unixMillis % 1000;
    if (millis < 0) {
        millis += 1000;
        seconds -= 1;
    }
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    ::gmtime_r(&t, &utc);
    return std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                         utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
}

// True when `text` is written into a JSON string as it stands (printable ASCII, no quote or
// backslash), so the line can be built without the JSON library.
bool PlainText(std::string_view text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') return false;
    }
    return true;
}


// The line through the JSON library: escapes any text and writes any number.
std::string LibraryLine(const AnalyticsEvent& event, std::string_view time) {
    nlohmann::ordered_json line;
    line["time"] = std::string(time);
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

}  // namespace

JsonLinesAnalyticsBackend::JsonLinesAnalyticsBackend(std::filesystem::path file, Log* log)
    : file(std::move(file)), log(log) {
    // Room for a line and for a flush's worth of lines, so reporting in play allocates nothing.
    lineBuffer.reserve(256);
    pending.reserve(4096);
}

JsonLinesAnalyticsBackend::~JsonLinesAnalyticsBackend() { Flush(); }

std::string JsonLinesAnalyticsBackend::FormatLine(const AnalyticsEvent& event) {
    std::string line;
    AppendLine(event, line);
    return line;
}

void JsonLinesAnalyticsBackend::AppendLine(const AnalyticsEvent& event, std::string& out) {
    char time[96];
    const int timeLength = IsoTime(event.unixMillis, time);
    const std::string_view timeText(time, static_cast<size_t>(std::clamp(timeLength, 0, static_cast<int>(sizeof time) - 1)));
    const bool finished = event.kind != AnalyticsEvent::Kind::GameStarted;
    if (!PlainText(timeText) || !PlainText(event.level) || (finished && !std::isfinite(event.score))) {
        out += LibraryLine(event, timeText);
        return;
    }
    // The common case, written directly (the same bytes the library writes) so that a report
    // allocates nothing once the buffers have grown.
    out += "{\"time\":\"";
    out += timeText;
    if (finished) {
        // The library's own number writer (shortest text that reads back the same), into a buffer.
        char score[64];
        const char* end = nlohmann::detail::to_chars(score, score + sizeof score, event.score);
        out += "\",\"event\":\"game_finished\",\"win\":";
        out += event.win ? "true" : "false";
        out += ",\"score\":";
        out.append(score, static_cast<size_t>(end - score));
        out += ",\"level\":\"";
    } else {
        out += "\",\"event\":\"game_started\",\"level\":\"";
    }
    out += event.level;
    out += "\"}";
}

void JsonLinesAnalyticsBackend::Record(const AnalyticsEvent& event) {
    std::string& line = lineBuffer;
    line.clear();
    AppendLine(event, line);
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
    auto fail = [&](const char* operation, const std::string& reason) {
        if (!failing && log != nullptr) {
            log->Warning(std::string("analytics: ") + operation + " " + file.string() + ": " + reason +
                         "; reports are kept in memory");
        }
        failing = true;
    };
    // Non-blocking, and only a regular file is appended to: a FIFO in the file's place would
    // otherwise stall a frame once its buffer is full.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return fail("opening", std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("appending to", "not a regular file");
    }
    auto writeAll = [fd](const char* bytes, size_t size, size_t& done) {
        while (done < size) {
            const ssize_t n = ::write(fd, bytes + done, size - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += static_cast<size_t>(n);
        }
        return 0;
    };
    if (!checkedTail) {
        // A line left unfinished (by a crash, or a write that failed part way) is closed first,
        // so that every line appended after it is whole.
        char last = '\n';
        if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
            size_t done = 0;
            if (const int code = writeAll("\n", 1, done); code != 0) {
                ::close(fd);
                return fail("writing", std::strerror(code));
            }
        }
        checkedTail = true;
    }
    size_t done = 0;
    if (const int code = writeAll(pending.data(), pending.size(), done); code != 0) {
        // Whole lines written are done; a line written part way is written again whole, after
        // the next check of the file's end (the torn part stays behind as a line of its own).
        const size_t lineStart = done == 0 ? 0 : pending.rfind('\n', done - 1) + 1;
        if (done > lineStart) checkedTail = false;
        pending.erase(0, lineStart);
        ::close(fd);
        return fail("writing", std::strerror(code));
    }
    pending.clear();
    if (::close(fd) != 0) return fail("closing", std::strerror(errno));
    failing = false;
}

}  // namespace pindrow
