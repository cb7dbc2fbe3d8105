// SdlAudioDevice: the sound device, opened through SDL's audio, whose callback pulls each buffer
// from an AudioMixer. Open has the shape of an AudioDeviceOpener, so the audio system takes it
// as its device backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/audio_device.h"

namespace pindrow {

class AudioMixer;

class SdlAudioDevice : public AudioDevice {
public:
    // Opens the device (`driver` empty: SDL's choice, which honours SDL_AUDIODRIVER) as 32-bit
    // float stereo at the mixer's frequency, and starts pulling from `mixer`, which must outlive
    // the device. On failure returns nullptr and puts the reason in `error`. One device at a time.
    // The sound library's own diagnostics are kept off stderr: the caller reports the failure.
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, const std::string& driver, int bufferFrames, std::string& error);
    // Stops the callback, then closes the device and SDL's audio (waiting for a close that
    // BeginClose started).
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The driver SDL chose ("pulseaudio", "alsa", "dummy" ...).
    const std::string& Driver() const override { return driverName; }
    // Stops the callback now and closes the device on a thread of its own.
    void BeginClose() override;

private:
    explicit SdlAudioDevice(AudioMixer& mixer) : mixer(&mixer) {}
    static void Pull(void* self, unsigned char* stream, int bytes);

    AudioMixer* mixer;
    uint32_t id = 0;  // SDL's device
    std::string driverName;
    std::thread closer;
    bool closing = false;
};

}  // namespace pindrow
