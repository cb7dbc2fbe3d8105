// ReplayInputSource: plays a recorded-input file back frame by frame. The whole file is parsed
// when it is loaded, so a damaged file is refused up front with the line and what was expected.
// After the last frame it delivers empty frames (same window size, no events) and says Finished.
// A version-2 file also gives each frame's recorded time, for the frame loop to step by.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"

namespace pindrow {

class ReplayInputSource : public InputSource {
public:
    // `seconds` holds one time per frame, or nothing (a recording without frame times).
    explicit ReplayInputSource(std::vector<RawInputFrame> frames, std::vector<float> seconds = {})
        : frames(std::move(frames)), seconds(std::move(seconds)) {}
    // Parses a whole file's text; nullptr with `error` ("line N: ...") when it is not a valid
    // recording of a known version. `name` prefixes the message.
    static std::unique_ptr<ReplayInputSource> Parse(std::string_view text, std::string& error, std::string_view name = "input");
    // Reads and parses `path`; nullptr with `error` set when it cannot be read or parsed.
    static std::unique_ptr<ReplayInputSource> Load(const std::string& path, std::string& error);

    void Poll(RawInputFrame& frame) override;
    // True once every recorded frame has been delivered.
    bool Finished() const { return next >= frames.size(); }
    int FrameCount() const { return static_cast<int>(frames.size()); }
    const std::vector<RawInputFrame>& Frames() const { return frames; }
    // The recorded time of the frame the next Poll delivers; empty past the last frame or when
    // the recording holds no frame times.
    std::optional<float> NextFrameSeconds() const {
        if (next >= seconds.size()) return std::nullopt;
        return seconds[next];
    }

private:
    std::vector<RawInputFrame> frames;
    std::vector<float> seconds;
    std::size_t next = 0;
};

}  // namespace pindrow
