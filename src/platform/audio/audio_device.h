// AudioDevice: a sound output that pulls the mix from an AudioMixer on its own thread, opened by
// a backend (the SDL one in the real game). Destroying it stops the pulling. Without one the
// audio system runs silent, which is the null device: sounds take their time and make no noise.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pindrow {

class AudioMixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // The driver in use ("pulseaudio", "alsa", "dummy" ...).
    virtual const std::string& Driver() const = 0;
    // Stops pulling from the mixer at once (the mixer may go after this returns) and starts
    // closing the device without waiting for it: drivers let the last buffers drain, which takes
    // tens of milliseconds the caller can spend on its own shutdown. The destructor finishes.
    virtual void BeginClose() {}
};

// Opens a device that pulls from `mixer` (which outlives it), on `driver` (empty: the backend's
// choice) with buffers of `bufferFrames`. On failure returns nullptr with the reason in `error`.
using AudioDeviceOpener =
    std::function<std::unique_ptr<AudioDevice>(AudioMixer& mixer, const std::string& driver, int bufferFrames, std::string& error)>;

}  // namespace pindrow
