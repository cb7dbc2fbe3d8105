// Choosing the output and keeping silent runs in time with the frame loop.
#include "platform/audio/audio_system.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace pindrow {

// Picks what drives the mixer: a device from the given opener, or OnFrameEnd advancing the voices
// by real time when silent. A requested device starts out as Silent and OpenDevice switches the
// output on success, so a failure has nothing to undo.
AudioSystem::AudioSystem(Log& log, AudioSettings settings, const AudioDeviceOpener& open)
    : mixer(settings.frequency, settings.maxVoices),
      output(settings.output == AudioOutput::Device ? AudioOutput::Silent : settings.output),
      driver(std::move(settings.driver)),
      bufferFrames(settings.bufferFrames) {
    if (settings.output == AudioOutput::Device) OpenDevice(log, open);
}

bool AudioSystem::OpenDevice(Log& log, const AudioDeviceOpener& open) {
    if (device) return true;
    std::string error = "no device backend";
    if (open) device = open(mixer, driver, bufferFrames, error);
    if (!device) {
        log.Warning("audio: no sound device (" + error + "); running silent");
        return false;
    }
    output = AudioOutput::Device;
    return true;
}

AudioSystem::~AudioSystem() = default;

std::unique_ptr<AudioDevice> AudioSystem::DetachDevice() {
    if (device) {
        // The device has to stop pulling before the output turns Silent, or OnFrameEnd would
        // advance voices that the device is still advancing.
        device->BeginClose();
        output = AudioOutput::Silent;
    }
    return std::move(device);
}

AudioSystem& AudioSystem::Of(Scene& scene) {
    if (auto* audio = scene.GetSystem<AudioSystem>()) return *audio;
    AudioSettings silent;
    silent.output = AudioOutput::Silent;
    return scene.AddSystem<AudioSystem>(scene.log, silent);
}

void AudioSystem::OnFrameEnd(Scene& scene) {
    if (output == AudioOutput::Silent) {
        // Carries the fraction of a frame over so that rounding does not add up to drift: 0.01671
        // s at 48000 Hz is about 802.08 frames, so 802 advance now and 0.08 waits.
        silentCarry += static_cast<double>(scene.time.unscaledFrameTime) * mixer.Frequency();
        const double whole = std::floor(silentCarry);
        silentCarry -= whole;
        mixer.Advance(static_cast<int64_t>(whole));
    }
    mixer.Reap();
}

}  // namespace pindrow
