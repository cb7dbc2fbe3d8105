// Loading and playing recorded-input files.
#include "platform/input/replay_input_source.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/input/input_recording_format.h"

namespace pindrow {

// Turns recorded text into a list of frames and hands them out one per Poll. Load reads a file's
// bytes into a string and passes it to Parse, which requires a version header on the very first
// line, then decodes one frame from each later line that is neither empty nor a comment. The first
// failure fills the error and yields null, so no partly read recording is returned. Poll then
// walks the list with a cursor that only moves forward.
std::unique_ptr<ReplayInputSource> ReplayInputSource::Parse(std::string_view text, std::string& error, std::string_view name) {
    std::vector<RawInputFrame> frames;
    std::vector<float> seconds;
    std::size_t pos = 0;
    int lineNumber = 0;
    int version = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // A last line without a newline takes end from the text's size, so pos lands one past it
        // and the loop stops: "ab\ncd" gives lines at 0 and 3, then pos 6 against a size of 5.
        pos = end + 1;
        ++lineNumber;
        // Load opens the file in binary, so CRLF lines keep their carriage return, which would
        // otherwise fail the version number's end-of-line check.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fail = [&](const std::string& what) {
            error = std::string(name) + ": line " + std::to_string(lineNumber) + ": " + what;
            return nullptr;
        };
        if (version == 0) {
            const std::string expected = std::string(kInputRecordingMagic) + " ";
            if (line.substr(0, expected.size()) != expected)
                return fail("expected \"pindrow-input N\" with a format version N (not a recorded-input file)");
            std::string_view v = line.substr(expected.size());
            int number = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), number);
            // Parsing must also use up the whole rest of the line, so "1x" is refused instead of
            // being read as 1.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return fail("expected a format version number");
            if (number < 1 || number > kInputRecordingVersion)
                return fail("format version " + std::to_string(number) + " is not supported (this build reads versions 1 to " +
                            std::to_string(kInputRecordingVersion) + ")");
            version = number;
            continue;
        }
        if (line.empty() || line.front() == '#') continue;
        RawInputFrame frame;
        std::optional<float> frameSeconds;
        std::string why;
        if (!DecodeInputFrame(line, version, frame, frameSeconds, why)) return fail(why);
        frames.push_back(std::move(frame));
        if (frameSeconds) seconds.push_back(*frameSeconds);
    }
    if (version == 0) {
        error = std::string(name) + ": empty file (expected \"pindrow-input N\" with a format version N)";
        return nullptr;
    }
    return std::make_unique<ReplayInputSource>(std::move(frames), std::move(seconds));
}

std::unique_ptr<ReplayInputSource> ReplayInputSource::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": read error";
        return nullptr;
    }
    return Parse(text.str(), error, path);
}

void ReplayInputSource::Poll(RawInputFrame& frame) {
    if (next >= frames.size()) return;  // keeps last frame's size and stick, no events
    // The copy replaces the caller's whole frame. Past the end nothing is written, so the caller
    // has to empty old events before polling.
    frame = frames[next++];
}

}  // namespace pindrow
