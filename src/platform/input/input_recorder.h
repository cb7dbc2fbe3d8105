// InputRecorder: writes the raw frames the Input system polls to a recorded-input file (format in
// input_recording_format.h), one line per frame, flushed as it goes so a crash keeps what was played.
#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/input/raw_input_frame.h"

namespace pindrow {

class InputRecorder {
public:
    // Writes to `out` (borrowed; must outlive the recorder). The header is written at once.
    explicit InputRecorder(std::ostream& out);
    // Opens (truncates) `path`; nullptr with `error` set when it cannot be opened.
    static std::unique_ptr<InputRecorder> Open(const std::string& path, std::string& error);

    // Appends one frame and the time it was stepped by (seconds). Returns false (and keeps
    // failing) once the stream has failed.
    bool Write(const RawInputFrame& frame, float frameSeconds);
    // Frames written so far.
    int FrameCount() const { return frames; }
    bool Failed() const { return !out->good(); }

private:
    std::unique_ptr<std::ofstream> file;
    std::ostream* out;
    int frames = 0;
};

}  // namespace pindrow
