// ReplayInputSource: plays a recorded-input file back frame by frame. The whole file is parsed
// when it is loaded, so a damaged file is refused up front with the line and what was expected.
// After the last frame it delivers empty frames (same window size, no events) and says Finished.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"

namespace pindrow {

class ReplayInputSource : public InputSource {
public:
    explicit ReplayInputSource(std::vector<RawInputFrame> frames) : frames(std::move(frames)) {}
    // Parses a whole file's text; nullptr with `error` ("line N: ...") when it is not a valid
    // version-1 recording. `name` prefixes the message.
    static std::unique_ptr<ReplayInputSource> Parse(std::string_view text, std::string& error, std::string_view name = "input");
    // Reads and parses `path`; nullptr with `error` set when it cannot be read or parsed.
    static std::unique_ptr<ReplayInputSource> Load(const std::string& path, std::string& error);

    void Poll(RawInputFrame& frame) override;
    // True once every recorded frame has been delivered.
    bool Finished() const { return next >= frames.size(); }
    int FrameCount() const { return static_cast<int>(frames.size()); }
    const std::vector<RawInputFrame>& Frames() const { return frames; }

private:
    std::vector<RawInputFrame> frames;
    std::size_t next = 0;
};

}  // namespace pindrow
