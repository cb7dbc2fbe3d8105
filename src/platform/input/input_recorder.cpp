// Writing recorded-input files.
#include "platform/input/input_recorder.h"

#include <cerrno>
#include <cstring>

#include "platform/input/input_recording_format.h"

namespace pindrow {

// Streams raw frames as text through a stream pointer; Open builds on this constructor, then gives
// the recorder ownership of the file behind it. The header goes out here, ahead of any frame.
InputRecorder::InputRecorder(std::ostream& stream) : out(&stream) { *out << InputRecordingHeader() << std::flush; }

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::string& path, std::string& error) {
    // Cleared so that a stale code is not reported as the reason.
    errno = 0;
    auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file) {
        error = path + ": cannot open for writing" + (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
        return nullptr;
    }
    auto recorder = std::make_unique<InputRecorder>(*file);
    // Moving the unique_ptr leaves the stream at its address, so `out` stays valid.
    recorder->file = std::move(file);
    if (recorder->Failed()) {
        error = path + ": cannot write";
        return nullptr;
    }
    return recorder;
}

bool InputRecorder::Write(const RawInputFrame& frame, float frameSeconds) {
    if (!out->good()) return false;
    *out << EncodeInputFrame(frame, frameSeconds) << '\n' << std::flush;
    if (!out->good()) return false;
    // Reached only after a successful flush.
    ++frames;
    return true;
}

}  // namespace pindrow
