// SdlAudioDevice: the sound device, opened through SDL2_mixer, whose callback pulls each buffer
// from an AudioMixer. The only file of the audio folder that includes SDL.
#pragma once

#include <memory>
#include <string>

namespace pindrow {

class AudioMixer;

class SdlAudioDevice {
public:
    // Opens the device (`driver` empty: SDL's choice, which honours SDL_AUDIODRIVER) as 32-bit
    // float stereo at the mixer's frequency, and starts pulling from `mixer`, which must outlive
    // the device. On failure returns nullptr and puts the reason in `error`. One device at a time.
    static std::unique_ptr<SdlAudioDevice> Open(AudioMixer& mixer, const std::string& driver, int bufferFrames, std::string& error);
    // Stops the callback, then closes the device and SDL's audio.
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // The driver SDL chose ("pulseaudio", "alsa", "dummy" ...).
    const std::string& Driver() const { return driverName; }

private:
    explicit SdlAudioDevice(AudioMixer& mixer) : mixer(&mixer) {}
    static void Pull(void* self, unsigned char* stream, int bytes);

    AudioMixer* mixer;
    std::string driverName;
};

}  // namespace pindrow
